// Every way a container can be wrong gives the format's error, leaves the buffer as it was and
// reads nothing outside the container.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <QtEndian>

#include <gtest/gtest.h>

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
    // (One value more may decode from the zero filler bits of the last byte and, when it is a
    // zero byte, even pass the check: the format cannot tell. Twenty more cannot.)
    expectCorrupt(withLength(big, qFromLittleEndian<qint32>(big.constData() + 5) + 20));
    expectCorrupt(withLength(big, qFromLittleEndian<qint32>(big.constData() + 5) * 4));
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
    // Any flip either changes the XOR (check error) or the code boundaries (check error or the
    // data ending early); it never passes unnoticed unless the XOR happens to cancel out.
    const QByteArray big = bigContainer();
    const int n = qFromLittleEndian<quint16>(big.constData() + 9);
    int lengthsSum = 0;
    for (int i = 0; i < n; ++i)
        lengthsSum += quint8(big[12 + 2 * i]);
    const qsizetype dataStart = 11 + 2 * n + (lengthsSum + 7) / 8;
    int caught = 0, total = 0;
    for (qsizetype at = dataStart; at < big.size(); at += 4099) {
        QByteArray f = big;
        f[at] = char(f[at] ^ 0x10);
        const HuffmanResult r = decodeBad(f);
        ++total;
        caught += !r.ok();
        EXPECT_TRUE(r.ok() || r.error == HuffmanError::Checksum || r.error == HuffmanError::Corrupt);
    }
    EXPECT_GE(caught, total - 2);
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
