// Round trips over a table of inputs. Every container must equal the literal model's byte for
// byte, and decode (with every stream layout of the decoder) to the input.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <gtest/gtest.h>

#include <functional>

using namespace jov::backup;
namespace td = jov::backup::testdata;

namespace {

struct Input {
    const char *name;
    std::function<QByteArray()> make;
};

std::vector<Input> inputs()
{
    return {
        {"one byte", [] { return QByteArray("x"); }},
        {"random 1", [] { return td::randomBytes(1, 1); }},
        {"random 9999", [] { return td::randomBytes(9999, 2); }},
        {"random 10000", [] { return td::randomBytes(10000, 3); }},
        {"random 10001", [] { return td::randomBytes(10001, 4); }},
        {"random 300000", [] { return td::randomBytes(300000, 5); }},
        {"text 9999", [] { return td::text(9999, 6); }},
        {"text 10000", [] { return td::text(10000, 7); }},
        {"text 10001", [] { return td::text(10001, 8); }},
        {"text 1.5 MB", [] { return td::text(1500000, 9); }},
        {"database 10000", [] { return td::databaseLike(10000, 10); }},
        {"database 10001", [] { return td::databaseLike(10001, 11); }},
        {"database 2 MB", [] { return td::databaseLike(2 << 20, 12); }},
        {"two values", [] { return td::skewed(2, 0.3, 50000, 13); }},
        {"three values", [] { return td::skewed(3, 0.5, 7777, 14); }},
        {"geometric 0.6 (codes past 13 bits)", [] { return td::skewed(60, 0.6, 400000, 15); }},
        {"geometric 0.8", [] { return td::skewed(200, 0.8, 600000, 16); }},
        {"fibonacci 26 (25-bit codes)", [] { return td::fibonacci(26, 17); }},
        {"fibonacci 31 (30-bit codes)", [] { return td::fibonacci(31, 18); }},
        {"all 256 values, skewed", [] { return td::skewed(256, 0.97, 1 << 20, 19); }},
    };
}

// Decoder layouts: one stream; several streams with segments so small that they meet their
// neighbours constantly (and often fail to); and the default.
std::vector<codec::DecoderTuning> tunings()
{
    return {{1, 1 << 16}, {2, 64}, {3, 97}, {4, 1000}, {5, 4096}, {6, 333}, {}};
}

}  // namespace

TEST(HuffmanRoundTrip, MatchesTheModelAndDecodesBack)
{
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        const QByteArray data = in.make();
        clsHuffman h;
        QByteArray c = data;
        ASSERT_TRUE(h.EncodeByte(c, qint32(c.size())).ok());
        const reference::Encoded model = reference::encode(data);
        ASSERT_EQ(c.size(), model.container.size());
        ASSERT_TRUE(c == model.container) << "container differs from the model";
        const reference::Decoded back = reference::decode(c);
        ASSERT_EQ(back.error, HuffmanError::None);
        ASSERT_TRUE(back.data == data);

        QByteArray d = c;
        ASSERT_TRUE(h.DecodeByte(d, qint32(d.size())).ok());
        ASSERT_TRUE(d == data);
        for (const codec::DecoderTuning &t : tunings()) {
            QByteArray out;
            const HuffmanResult r = td::decodeWith(c, out, t);
            ASSERT_TRUE(r.ok()) << t.chains << " streams, " << t.segmentBits << " bits: "
                                << r.detail.toStdString();
            ASSERT_TRUE(out == data) << t.chains << " streams, " << t.segmentBits << " bits";
        }
    }
}

TEST(HuffmanRoundTrip, DeepestCodesThatTheTableAllows)
{
    // A caterpillar tree: value k has code 1^k 0 (k < 255), value 255 has 1^255. Codes of up to
    // 255 bits, each value present: no encoder makes this, but the decoder must take it.
    std::vector<reference::Bits> codes(256);
    for (int k = 0; k < 256; ++k) {
        codes[k].assign(size_t(std::min(k, 254)) + 1, true);
        if (k < 255)
            codes[k].back() = false;
        else
            codes[k].assign(255, true);
    }
    QByteArray data;
    for (int round = 0; round < 40; ++round)
        for (int k = 0; k < 256; ++k)
            data.append(char(round % 2 ? k : 255 - k));
    data.append(QByteArray(20000, char(0)));  // one-bit codes too
    const QByteArray c = reference::writeCoded(codes, data);
    const reference::Decoded model = reference::decode(c);
    ASSERT_EQ(model.error, HuffmanError::None);
    ASSERT_TRUE(model.data == data);
    for (const codec::DecoderTuning &t : tunings()) {
        QByteArray out;
        const HuffmanResult r = td::decodeWith(c, out, t);
        ASSERT_TRUE(r.ok()) << t.chains << ": " << r.detail.toStdString();
        ASSERT_TRUE(out == data) << t.chains << " streams, " << t.segmentBits << " bits";
    }
}

TEST(HuffmanRoundTrip, EightBitCodesDoNotFallIntoStep)
{
    // All codes 8 bits: a side stream started off a byte boundary never meets the true code
    // boundaries, so the decoder must do that part itself, and still be right.
    QByteArray data = td::randomBytes(1 << 20, 21);
    for (int v = 0; v < 256; ++v)
        data[v] = char(v);
    clsHuffman h;
    QByteArray c = data;
    ASSERT_TRUE(h.EncodeByte(c, qint32(c.size())).ok());
    for (const codec::DecoderTuning &t :
         std::vector<codec::DecoderTuning>{{2, 1001}, {4, 4099}, {5, 65537}, {}}) {
        QByteArray out;
        ASSERT_TRUE(td::decodeWith(c, out, t).ok());
        ASSERT_TRUE(out == data) << t.chains << " streams, " << t.segmentBits << " bits";
    }
}
