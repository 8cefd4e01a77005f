// The worked examples of the container format as golden bytes (each coded container followed
// by its trailer), and its small edge cases.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <gtest/gtest.h>

using namespace jov::backup;
using testdata::bytesOf;

namespace {

QByteArray encoded(const QByteArray &data)
{
    clsHuffman h;
    QByteArray b = data;
    const HuffmanResult r = h.EncodeByte(b, qint32(b.size()));
    EXPECT_TRUE(r.ok()) << r.detail.toStdString();
    return b;
}

QByteArray decoded(const QByteArray &container)
{
    clsHuffman h;
    QByteArray b = container;
    const HuffmanResult r = h.DecodeByte(b, qint32(b.size()));
    EXPECT_TRUE(r.ok()) << r.detail.toStdString();
    return b;
}

}  // namespace

TEST(HuffmanGolden, FirstWorkedExample)
{
    const QByteArray data = bytesOf({1, 1, 1, 1, 2, 3});
    const QByteArray golden = bytesOf({0x48, 0x45, 0x33, 0x0D, 0x01, 0x06, 0x00, 0x00, 0x00, 0x03,
                                       0x00, 0x01, 0x01, 0x02, 0x02, 0x03, 0x02, 0x0E, 0x70});
    EXPECT_EQ(encoded(data).toHex(' '), (golden + reference::trailer(data)).toHex(' '));
    EXPECT_EQ(decoded(golden + reference::trailer(data)), data);
    EXPECT_EQ(decoded(golden), data) << "a container written before the trailer existed";
}

TEST(HuffmanGolden, SecondWorkedExample)
{
    // a: 4 times, b: 6 times. Two values: a (lower) is the left leaf, code 0; b code 1.
    // Check byte: four a's and six b's XOR to 0. Data bits 0101011110 -> EA 01.
    const QByteArray data("abababbbba");
    const QByteArray golden = bytesOf({0x48, 0x45, 0x33, 0x0D, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02,
                                       0x00, 0x61, 0x01, 0x62, 0x01, 0x02, 0xEA, 0x01});
    EXPECT_EQ(encoded(data).toHex(' '), (golden + reference::trailer(data)).toHex(' '));
    EXPECT_EQ(decoded(golden + reference::trailer(data)), data);
    EXPECT_EQ(decoded(golden), data);
}

TEST(HuffmanGolden, EmptyInputIsFourByteStoredContainer)
{
    EXPECT_EQ(encoded(QByteArray()), QByteArray("HE0\r", 4));
    EXPECT_EQ(decoded(QByteArray("HE0\r", 4)), QByteArray());
}

TEST(HuffmanGolden, EncodeByteCodesOnlyTheFirstByteLenBytes)
{
    clsHuffman h;
    QByteArray b = bytesOf({1, 1, 1, 1, 2, 3, 9, 9, 9});
    ASSERT_TRUE(h.EncodeByte(b, 6).ok());
    EXPECT_EQ(b, encoded(bytesOf({1, 1, 1, 1, 2, 3})));
    QByteArray z = bytesOf({5, 6, 7});
    ASSERT_TRUE(h.EncodeByte(z, 0).ok());
    EXPECT_EQ(z, QByteArray("HE0\r", 4));
}

TEST(HuffmanGolden, DecodeByteReadsOnlyTheFirstByteLenBytes)
{
    clsHuffman h;
    QByteArray b = QByteArray("HE0\rxyz", 7) + QByteArray("trailing");
    ASSERT_TRUE(h.DecodeByte(b, 7).ok());
    EXPECT_EQ(b, QByteArray("xyz"));
}

TEST(HuffmanGolden, OneRepeatedValueIsStored)
{
    for (qsizetype n : {1, 2, 5, 9999, 10000, 100001}) {
        for (char v : {'\0', 'A', char(0xff)}) {
            const QByteArray data(n, v);
            const QByteArray c = encoded(data);
            EXPECT_EQ(c, QByteArray("HE0\r", 4) + data) << n;
            EXPECT_EQ(decoded(c), data);
        }
    }
}

TEST(HuffmanGolden, TwoValuesGetOneBitCodesLowerValueLeft)
{
    // Whatever the counts: the lower value has code 0, the higher code 1.
    for (const QByteArray &data :
         {QByteArray("baaaaaaaaaaaaaaa"), QByteArray("abbbbbbbbbbbbbbbbbbbbb"), QByteArray("ab"),
          QByteArray("zzzzzzzzzy")}) {
        const auto codes = reference::partCodes(data);
        int seen = 0;
        for (int v = 0; v < 256; ++v) {
            if (codes[v].empty())
                continue;
            ASSERT_EQ(codes[v].size(), 1u);
            EXPECT_EQ(codes[v][0], seen == 1) << v;
            ++seen;
        }
        EXPECT_EQ(seen, 2);
        const QByteArray c = encoded(data);
        ASSERT_EQ(quint8(c[2]), 51) << "coded kind";
        EXPECT_EQ(quint8(c[12]), 1);  // code length of the lower value
        EXPECT_EQ(quint8(c[14]), 1);  // code length of the higher value
        EXPECT_EQ(quint8(c[15]), 2) << "code bits: 0 then 1, then zero filler";
        EXPECT_EQ(decoded(c), data);
    }
}

TEST(HuffmanGolden, TwoBytesOfTwoValuesAreCodedInOneByte)
{
    // "ab": 2 bits -> 1 byte, not more than the 2 input bytes: coded.
    const QByteArray golden = bytesOf({0x48, 0x45, 0x33, 0x0D, 0x03, 0x02, 0x00, 0x00, 0x00, 0x02,
                                       0x00, 0x61, 0x01, 0x62, 0x01, 0x02, 0x02});
    EXPECT_EQ(encoded("ab").toHex(' '), (golden + reference::trailer("ab")).toHex(' '));
}

TEST(HuffmanGolden, StoredKindOnlyWhenCodingGivesNoDataBits)
{
    // A Huffman code never needs more bits than 8 per byte, so "more data bytes than ByteLen"
    // cannot happen; the header and table are not counted, so incompressible data is still
    // coded (its container is larger than the input).
    QByteArray all;
    for (int v = 0; v < 256; ++v)
        all.append(char(v));
    const QByteArray c = encoded(all);
    EXPECT_EQ(quint8(c[2]), 51);
    EXPECT_EQ(c.size(), 11 + 2 * 256 + 256 + 256 + 36);  // all codes 8 bits, then the trailer
    EXPECT_EQ(decoded(c), all);
    const QByteArray noise = testdata::randomBytes(1000, 7);
    const QByteArray cn = encoded(noise);
    EXPECT_EQ(quint8(cn[2]), 51);
    EXPECT_GT(cn.size(), noise.size() + 4);
    EXPECT_EQ(decoded(cn), noise);
    EXPECT_EQ(quint8(encoded(bytesOf({7, 8, 9}))[2]), 51);  // 5 bits: one byte
}

TEST(HuffmanGolden, ContainerWithFillerBitsDecodesToExactlyTheLength)
{
    // 9 symbols of 1 bit: the second data byte holds 1 bit and 7 filler bits.
    const QByteArray data("aabbabbab");
    const QByteArray c = encoded(data);
    ASSERT_EQ(c.size(), 11 + 4 + 1 + 2 + 36);
    EXPECT_EQ(decoded(c), data);
    EXPECT_EQ(decoded(c.chopped(36)), data) << "without the trailer";
}
