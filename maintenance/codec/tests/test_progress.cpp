// The Progress event: the format's values at the format's positions, rounded half to even, raised
// only on change, within 0-100, ending with 100.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <gtest/gtest.h>

using namespace jov::backup;
namespace td = jov::backup::testdata;

namespace {

// Since last starts at 0, a leading 0 counts as unchanged, so a correct list opens with a value
// above 0. An ASSERT here leaves only this helper, before back() could touch an empty list; the
// calling test goes on.
void expectWellFormed(const std::vector<qint16> &p)
{
    ASSERT_FALSE(p.empty());
    qint16 last = 0;
    for (qint16 v : p) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 100);
        EXPECT_NE(v, last) << "raised without a change";
        EXPECT_GT(v, last) << "went backwards";
        last = v;
    }
    EXPECT_EQ(p.back(), 100);
}

}  // namespace

TEST(HuffmanProgress, EncodeAndDecodeFollowTheFormat)
{
    // Values are reported at steps of 1000 bytes, so 999, 1000 and 1001 sit on either side of the
    // first step.
    const std::vector<QByteArray> inputs = {
        QByteArray(),
        QByteArray("x"),
        QByteArray(5000, 'z'),  // stored: the counting phase only
        td::bytesOf({1, 1, 1, 1, 2, 3}),
        td::text(999, 1),
        td::text(1000, 2),
        td::text(1001, 3),
        td::text(10000, 4),
        td::randomBytes(25000, 5),
        td::databaseLike(123457, 6),
        td::text(1000003, 7),
        td::skewed(2, 0.5, 159872, 8),
    };
    for (const QByteArray &data : inputs) {
        SCOPED_TRACE(data.size());
        clsHuffman h;
        std::vector<qint16> enc;
        td::recorder(h, enc);
        // EncodeByte replaces its buffer with the container, so it works on a copy and data stays
        // available for the model.
        QByteArray c = data;
        ASSERT_TRUE(h.EncodeByte(c, qint32(c.size())).ok());
        const reference::Encoded model = reference::encode(data);
        EXPECT_EQ(enc, model.progress);
        expectWellFormed(enc);

        std::vector<qint16> dec;
        td::recorder(h, dec);
        QByteArray d = c;
        ASSERT_TRUE(h.DecodeByte(d, qint32(d.size())).ok());
        const reference::Decoded back = reference::decode(c);
        EXPECT_EQ(dec, back.progress);
        expectWellFormed(dec);

        // The number of streams and the segment size must not show in the reported values: each
        // layout has to give the same list as the one-pass model.
        for (const codec::DecoderTuning &t :
             std::vector<codec::DecoderTuning>{{1, 1 << 16}, {3, 100}, {6, 5000}}) {
            std::vector<qint16> dt;
            QByteArray out;
            ASSERT_TRUE(td::decodeWith(c, out, t, &dt).ok());
            EXPECT_EQ(dt, back.progress) << t.chains << " streams";
        }
    }
}

TEST(HuffmanProgress, SmallInputsGiveTheExpectedValues)
{
    clsHuffman h;
    std::vector<qint16> p;
    td::recorder(h, p);
    QByteArray c = td::bytesOf({1, 1, 1, 1, 2, 3});
    ASSERT_TRUE(h.EncodeByte(c, 6).ok());
    // counting at i = 0 gives 0 (no change); check byte at 0: 7; data bits at 0: 12; end: 100.
    EXPECT_EQ(p, (std::vector<qint16>{7, 12, 100}));
    // The recorder keeps appending to p, so the list is emptied before each new call.
    p.clear();
    ASSERT_TRUE(h.DecodeByte(c, qint32(c.size())).ok());
    EXPECT_EQ(p, (std::vector<qint16>{89, 100}));  // check byte at j = 0, then the end
    p.clear();
    QByteArray e;
    ASSERT_TRUE(h.EncodeByte(e, 0).ok());
    EXPECT_EQ(p, (std::vector<qint16>{100}));
    p.clear();
    QByteArray s(3000, 'q');
    ASSERT_TRUE(h.EncodeByte(s, qint32(s.size())).ok());  // stored: 1000/3000*7 = 2.33, 4.67
    EXPECT_EQ(p, (std::vector<qint16>{2, 5, 100}));
}

TEST(HuffmanProgress, HalvesRoundToEven)
{
    // 159584 bytes of two values: a container of exactly 20000 bytes (with its trailer).
    // Reading data byte p = 10000 gives 10000 / 20000 x 89 = 44.5, which must be reported as 44.
    const QByteArray data = td::skewed(2, 1.0, 159584, 9);
    clsHuffman h;
    QByteArray c = data;
    ASSERT_TRUE(h.EncodeByte(c, qint32(c.size())).ok());
    ASSERT_EQ(c.size(), 20000);
    std::vector<qint16> p;
    td::recorder(h, p);
    ASSERT_TRUE(h.DecodeByte(c, qint32(c.size())).ok());
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0], 44);
    EXPECT_EQ(p[1], 89);  // the check byte at j = 0 (p = 20000 lies in the trailer, not read as data)
    expectWellFormed(p);
}

TEST(HuffmanProgress, NoHundredAfterAnError)
{
    // The data 1 1 1 1 2 3 XORs to 1, but the fifth byte of this container says 2. Reading runs to
    // its end and reports 89; the comparison then fails before the closing 100.
    QByteArray c = td::bytesOf({0x48, 0x45, 0x33, 0x0D, 0x02, 0x06, 0x00, 0x00, 0x00, 0x03, 0x00,
                                0x01, 0x01, 0x02, 0x02, 0x03, 0x02, 0x0E, 0x70});  // bad check
    clsHuffman h;
    std::vector<qint16> p;
    td::recorder(h, p);
    EXPECT_EQ(h.DecodeByte(c, qint32(c.size())).error, HuffmanError::Checksum);
    EXPECT_EQ(p, (std::vector<qint16>{89}));
    EXPECT_EQ(p, reference::decode(c).progress);
}

TEST(HuffmanProgress, HandlerChangingProcentHasNoEffect)
{
    clsHuffman h;
    std::vector<qint16> p;
    // The handler gets the value by reference. If the encoder compared its next value with the
    // altered 0, it would raise the same number again and expectWellFormed would fail.
    h.setProgressHandler([&](qint16 &v) {
        p.push_back(v);
        v = 0;
    });
    QByteArray c = td::text(50000, 10);
    ASSERT_TRUE(h.EncodeByte(c, qint32(c.size())).ok());
    expectWellFormed(p);
    EXPECT_EQ(p, reference::encode(td::text(50000, 10)).progress);
}
