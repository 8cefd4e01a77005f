// Every way a container can be wrong gives the format's error, leaves the buffer as it was and
// reads nothing outside the container.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using namespace jov::backup;
namespace td = jov::backup::testdata;
using td::bytesOf;

namespace {

const QString kIdText = QStringLiteral(
    "The data either was not compressed with HE3 or is corrupt (identification string not found)");
const QString kCheckText =
    QStringLiteral("The data might be corrupted (checksum did not match expected value)");

// Decodes a copy of `c` (exactly sized, so a read past it is a heap overflow under ASan) and
// checks that the buffer survived the failure.
HuffmanResult decodeBad(const QByteArray &c)
{
    clsHuffman h;
    QByteArray b(c.constData(), c.size());
    const HuffmanResult r = h.DecodeByte(b, qint32(b.size()));
    if (!r.ok())
        EXPECT_TRUE(b == c) << "the buffer changed on error";
    // The engine with small segments and several streams must say the same.
    for (const codec::DecoderTuning &t :
         std::vector<codec::DecoderTuning>{{1, 1 << 16}, {3, 64}, {5, 200}}) {
        QByteArray out("untouched");
        const HuffmanResult r2 = td::decodeWith(c, out, t);
        EXPECT_EQ(r2.error, r.error);
        if (!r2.ok())
            EXPECT_EQ(out, QByteArray("untouched"));
    }
    EXPECT_EQ(reference::decode(c).error, r.error) << "the model disagrees";
    return r;
}

void expectIdentification(const QByteArray &c)
{
    const HuffmanResult r = decodeBad(c);
    EXPECT_EQ(r.error, HuffmanError::Identification) << r.detail.toStdString();
    EXPECT_EQ(r.number, qint32(0x80040000u));
    EXPECT_EQ(r.number, -2147221504);
    EXPECT_EQ(r.source, QStringLiteral("HuffmanDecode()"));
    EXPECT_EQ(r.description, kIdText);
}

void expectCorrupt(const QByteArray &c)
{
    const HuffmanResult r = decodeBad(c);
    EXPECT_EQ(r.error, HuffmanError::Corrupt) << r.detail.toStdString();
    EXPECT_EQ(r.number, kObjectError);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.Decode()"));
    EXPECT_EQ(r.description, kCheckText);
    EXPECT_FALSE(r.detail.isEmpty());
}

void expectChecksum(const QByteArray &c)
{
    const HuffmanResult r = decodeBad(c);
    EXPECT_EQ(r.error, HuffmanError::Checksum) << r.detail.toStdString();
    EXPECT_EQ(r.number, kObjectError);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.Decode()"));
    EXPECT_EQ(r.description, kCheckText);
}

QByteArray good()  // the first worked example
{
    return bytesOf({0x48, 0x45, 0x33, 0x0D, 0x01, 0x06, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x01,
                    0x02, 0x02, 0x03, 0x02, 0x0E, 0x70});
}

QByteArray withLength(QByteArray c, qint32 L)
{
    qToLittleEndian<qint32>(L, c.data() + 5);
    return c;
}

QByteArray bigContainer()
{
    clsHuffman h;
    QByteArray c = td::databaseLike(300000, 5);
    EXPECT_TRUE(h.EncodeByte(c, qint32(c.size())).ok());
    return c;
}

}  // namespace

TEST(HuffmanCorrupt, IdentificationBytes)
{
    expectIdentification(QByteArray());
    expectIdentification(QByteArray("H"));
    expectIdentification(QByteArray("HE3"));
    for (int i = 0; i < 4; ++i) {
        QByteArray c = good();
        c[i] = char(c[i] ^ 0x20);
        expectIdentification(c);
    }
    for (char digit : {'1', '2', '4', '9', 'A'}) {
        QByteArray c = good();
        c[2] = digit;
        expectIdentification(c);
    }
    expectIdentification(QByteArray("SQLite format 3\0", 16));
}

TEST(HuffmanCorrupt, CodedContainerShorterThanItsHeader)
{
    for (int n = 4; n < 11; ++n)
        expectCorrupt(good().left(n));
}

TEST(HuffmanCorrupt, LengthZeroNegativeOrImpossible)
{
    expectCorrupt(withLength(good(), 0));  // the encoder never writes one
    expectCorrupt(withLength(good(), -1));
    expectCorrupt(withLength(good(), qint32(0x80000000u)));
    // More values than the data bits could hold (min code length 1: 8 per data byte), without
    // allocating the 2 GB that the field asks for.
    expectCorrupt(withLength(good(), 0x7fffffff));
    expectCorrupt(withLength(good(), 9));
    const QByteArray big = bigContainer();
    const qint32 L = qFromLittleEndian<qint32>(big.constData() + 5);
    // Without the trailer, twenty values more run past the data bits.
    expectCorrupt(withLength(big.chopped(36), L + 20));
    expectCorrupt(withLength(big, L * 4));
    // With it, they are decoded from the trailer's bytes, which the check then refuses.
    for (qint32 more : {1, 20}) {
        const HuffmanResult r = decodeBad(withLength(big, L + more));
        EXPECT_TRUE(r.error == HuffmanError::Checksum || r.error == HuffmanError::Corrupt) << more;
    }
}

TEST(HuffmanCorrupt, DataEndingBeforeTheLength)
{
    expectCorrupt(good().left(18));  // no data byte at all
    const QByteArray big = bigContainer();
    for (qsizetype cut : {qsizetype(1), qsizetype(7), qsizetype(1000), big.size() / 2,
                          big.size() - 600})
        expectCorrupt(big.left(big.size() - cut));
    // Fewer data bits than the length needs but enough for the impossible-length check.
    expectCorrupt(withLength(good(), 7));
}

TEST(HuffmanCorrupt, TableCountImpossible)
{
    QByteArray c = good();
    c[9] = 0;  // N = 0
    c[10] = 0;
    expectCorrupt(c);
    c[9] = 1;  // N = 1: one code cannot be a complete code
    expectCorrupt(c);
    c[9] = 1;  // N = 257
    c[10] = 1;
    expectCorrupt(c);
    c[9] = char(0xff);
    c[10] = char(0xff);
    expectCorrupt(c);
    c = good();
    c[9] = 40;  // the table runs past the container
    expectCorrupt(c);
}

TEST(HuffmanCorrupt, TableOutOfOrder)
{
    QByteArray c = good();
    std::swap(c[11], c[13]);  // values 2, 1, 3
    std::swap(c[12], c[14]);
    expectCorrupt(c);
    c = good();
    c[13] = 1;  // values 1, 1, 3: a repeated value
    expectCorrupt(c);
}

TEST(HuffmanCorrupt, ImpossibleCodeLengths)
{
    QByteArray c = good();
    c[12] = 0;  // length 0
    expectCorrupt(c);
    c = good();
    c[12] = 2;  // lengths 2, 2, 2: not complete
    expectCorrupt(c);
    c = good();
    c[12] = char(255);  // code bits run past the container
    expectCorrupt(c);
}

TEST(HuffmanCorrupt, CodesThatAreNotAPrefixCode)
{
    // Codes 0, 0 (the same), 1 -> the second is the first.
    std::vector<reference::Bits> codes(256);
    codes[1] = {false};
    codes[2] = {true, true};
    codes[3] = {true, false};
    const QByteArray data = bytesOf({1, 2, 3, 1});
    ASSERT_EQ(reference::decode(reference::writeCoded(codes, data)).error, HuffmanError::None);
    auto broken = codes;
    broken[2] = {false};  // equal to the code of 1
    expectCorrupt(reference::writeCoded(broken, bytesOf({1, 3})));
    broken = codes;
    broken[2] = {false, true};  // starts with the code of 1
    expectCorrupt(reference::writeCoded(broken, bytesOf({1, 3})));
    broken = codes;
    broken[1] = {true};  // a prefix of the codes of 2 and 3
    expectCorrupt(reference::writeCoded(broken, bytesOf({2, 3})));
    broken = codes;
    broken[3] = {true, false, true};  // leaves 10 0 unused: not complete
    expectCorrupt(reference::writeCoded(broken, bytesOf({1, 2, 3})));
}

TEST(HuffmanCorrupt, CheckByteDiffers)
{
    QByteArray c = good();
    c[4] = char(c[4] ^ 0x01);
    expectChecksum(c);
    // A flipped data bit with two values swaps one a for a b: the XOR always changes.
    const QByteArray two = bytesOf({0x48, 0x45, 0x33, 0x0D, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02,
                                    0x00, 0x61, 0x01, 0x62, 0x01, 0x02, 0xEA, 0x01});
    for (int bit = 0; bit < 10; ++bit) {
        QByteArray f = two;
        f[16 + bit / 8] = char(f[16 + bit / 8] ^ (1 << (bit % 8)));
        expectChecksum(f);
    }
    const QByteArray big = bigContainer();
    QByteArray f = big;
    f[4] = char(f[4] ^ 0x80);
    expectChecksum(f);
}

TEST(HuffmanCorrupt, FlippedDataBitsAreCaught)
{
    // A flip that keeps the XOR (or shifts the code boundaries so that the XOR comes out the
    // same) still changes the data: the trailer's digest catches it.
    const QByteArray big = bigContainer();
    const int n = qFromLittleEndian<quint16>(big.constData() + 9);
    int lengthsSum = 0;
    for (int i = 0; i < n; ++i)
        lengthsSum += quint8(big[12 + 2 * i]);
    const qsizetype dataStart = 11 + 2 * n + (lengthsSum + 7) / 8;
    for (qsizetype at = dataStart; at < big.size(); at += 4099) {
        SCOPED_TRACE(at);
        QByteArray f = big;
        f[at] = char(f[at] ^ 0x10);
        const HuffmanResult r = decodeBad(f);
        EXPECT_TRUE(r.error == HuffmanError::Checksum || r.error == HuffmanError::Corrupt);
    }
    // Two flips of one bit value in two copies of one symbol's code: the XOR is unchanged.
    QByteArray two = bytesOf({0x48, 0x45, 0x33, 0x0D, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x00,
                              0x61, 0x01, 0x62, 0x01, 0x02, 0xEA, 0x01});
    const QByteArray data("abababbbba");
    two += reference::trailer(data);
    two[16] = char(two[16] ^ 0x03);  // "ba" in place of "ab": same XOR, same length
    expectChecksum(two);
}

// After the data bits: zero filler, then nothing (an older container) or exactly one trailer.
TEST(HuffmanCorrupt, WhatFollowsTheDataBits)
{
    const QByteArray data = td::text(3000, 31);
    QByteArray c = data;
    ASSERT_TRUE(clsHuffman().EncodeByte(c, qint32(c.size())).ok());
    const QByteArray bare = c.chopped(36);
    ASSERT_EQ(c.right(36), reference::trailer(data));
    QByteArray unfilled;  // a container whose data bits leave filler bits in their last byte
    qint32 fillerBits = 0;
    for (int extra = 0; extra < 8 && fillerBits == 0; ++extra) {
        const QByteArray d = data + QByteArray(extra, 'e');
        QByteArray e = d;
        ASSERT_TRUE(clsHuffman().EncodeByte(e, qint32(e.size())).ok());
        const auto codes = reference::partCodes(d);
        qint64 bits = 0;
        for (char ch : d)
            bits += qint64(codes[quint8(ch)].size());
        fillerBits = qint32((8 - bits % 8) % 8);
        unfilled = e;
    }
    ASSERT_GT(fillerBits, 0);
    const qsizetype last = unfilled.size() - 37;  // the last data byte
    QByteArray ones = unfilled;
    ones[last] = char(quint8(ones[last]) | 0x80);  // the last filler bit set

    QByteArray otherDigest = c;
    otherDigest[c.size() - 1] = char(otherDigest[c.size() - 1] ^ 0x01);
    QByteArray otherMagic = c;
    otherMagic[c.size() - 36] = 'X';
    struct Caso {
        const char *what;
        QByteArray container;
        HuffmanError error;
    };
    const Caso casos[] = {
        {"with its trailer", c, HuffmanError::None},
        {"without a trailer", bare, HuffmanError::None},
        {"one byte more", c + QByteArray(1, '\0'), HuffmanError::Corrupt},
        {"a trailer cut short", c.chopped(1), HuffmanError::Corrupt},
        {"two trailers", c + reference::trailer(data), HuffmanError::Corrupt},
        {"other bytes in place of a trailer", bare + QByteArray(36, 'Z'), HuffmanError::Corrupt},
        {"bytes without a trailer", bare + QByteArray(100, char(0x5a)), HuffmanError::Corrupt},
        {"another marker", otherMagic, HuffmanError::Corrupt},
        {"another digest", otherDigest, HuffmanError::Checksum},
        {"the trailer of other data", bare + reference::trailer(data.left(2999)), HuffmanError::Checksum},
        {"filler bits set, with a trailer", ones, HuffmanError::Corrupt},
        {"filler bits set, without a trailer", ones.chopped(36), HuffmanError::Corrupt},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.what);
        if (k.error == HuffmanError::None) {
            QByteArray out;
            ASSERT_TRUE(td::decodeWith(k.container, out, {}).ok());
            EXPECT_TRUE(out == data);
            EXPECT_EQ(reference::decode(k.container).error, HuffmanError::None);
        } else if (k.error == HuffmanError::Checksum) {
            expectChecksum(k.container);
        } else {
            expectCorrupt(k.container);
        }
    }
}

// One bit flipped anywhere in a coded container (header, table, data bits, filler, trailer):
// not one of them decodes.
TEST(HuffmanCorrupt, NoContainerWithAFlippedBitDecodes)
{
    std::mt19937 rng(20240917u);
    int containers = 0;
    for (int i = 0; containers < 3000; ++i) {
        const qsizetype n = 2 + qsizetype(rng() % 6000);
        QByteArray data;
        switch (i % 5) {
        case 0: data = td::text(n, unsigned(i)); break;
        case 1: data = td::databaseLike(n, unsigned(i)); break;
        case 2: data = td::skewed(2 + int(rng() % 60), 0.7, n, unsigned(i)); break;
        case 3: data = td::randomBytes(n, unsigned(i)); break;
        default: data = td::skewed(2 + int(rng() % 4), 0.5, n, unsigned(i)); break;
        }
        QByteArray c = data;
        ASSERT_TRUE(clsHuffman().EncodeByte(c, qint32(c.size())).ok());
        if (quint8(c[2]) != 51)
            continue;  // stored: nothing to flip against (the restore checks the database)
        ++containers;
        // Half the flips anywhere, half in the last 40 bytes (filler and trailer).
        const qsizetype at = i % 2 ? qsizetype(rng() % c.size())
                                   : c.size() - 1 - qsizetype(rng() % std::min<qsizetype>(40, c.size()));
        const int bit = int(rng() % 8);
        QByteArray f = c;
        f[at] = char(f[at] ^ (1 << bit));
        clsHuffman h;
        const HuffmanResult r = h.DecodeByte(f, qint32(f.size()));
        ASSERT_FALSE(r.ok()) << "container " << i << " (" << c.size() << " bytes), byte " << at
                             << " bit " << bit << " flipped: restored";
        ASSERT_EQ(r.number, kObjectError);
    }
}

TEST(HuffmanCorrupt, ByteLenOutOfRange)
{
    clsHuffman h;
    QByteArray b = good();
    HuffmanResult r = h.DecodeByte(b, qint32(b.size() + 1));
    EXPECT_EQ(r.error, HuffmanError::InvalidArgument);
    EXPECT_EQ(r.number, kErrSubscript);
    r = h.DecodeByte(b, -1);
    EXPECT_EQ(r.error, HuffmanError::InvalidArgument);
    r = h.EncodeByte(b, qint32(b.size() + 1));
    EXPECT_EQ(r.error, HuffmanError::InvalidArgument);
    r = h.EncodeByte(b, -5);
    EXPECT_EQ(r.error, HuffmanError::InvalidArgument);
    EXPECT_TRUE(b == good());
}
