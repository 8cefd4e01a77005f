// A short, bounded random-mutation run of the decoder: whatever the bytes, it returns an error
// or the data, agrees with the literal model, never crashes and never reads outside the
// container (the mutated copies are exactly sized, so AddressSanitizer sees any overread).
// JOV_FUZZ_SECONDS and JOV_FUZZ_SEED make a longer or different run by hand.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace jov::backup;
namespace td = jov::backup::testdata;

TEST(HuffmanFuzz, RandomMutationsOfContainers)
{
    std::vector<QByteArray> seeds;
    for (const QByteArray &d :
         {td::bytesOf({1, 1, 1, 1, 2, 3}), QByteArray("abababbbba"), td::text(300, 1),
          td::randomBytes(700, 2), td::databaseLike(5000, 3), td::skewed(40, 0.6, 3000, 4),
          td::fibonacci(18, 5), td::text(40000, 6)}) {
        seeds.push_back(reference::encode(d).container);
    }
    seeds.push_back(QByteArray("HE0\rstored data", 15));

    bool set = false;
    const int seed = qEnvironmentVariableIntValue("JOV_FUZZ_SEED", &set);
    std::mt19937 rng(set ? unsigned(seed) : 20240601u);
    const int seconds = qEnvironmentVariableIntValue("JOV_FUZZ_SECONDS", &set);
    const qint64 budgetMs = set ? qint64(seconds) * 1000 : 3000;
    const int maxRuns = set ? std::numeric_limits<int>::max() : 200000;
    QElapsedTimer clock;
    clock.start();
    // The last one hashes on the second thread whatever the size.
    const std::vector<codec::DecoderTuning> tunings = {
        {1, 1 << 16}, {3, 64}, {5, 256}, {}, {5, 256, std::size_t(4) << 20, std::size_t(4) << 20, 0}};
    int runs = 0, accepted = 0;
    for (; runs < maxRuns && clock.elapsed() < budgetMs; ++runs) {
        QByteArray c = seeds[rng() % seeds.size()];
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = c.isEmpty() ? 0 : qsizetype(rng() % c.size());
            switch (rng() % 8) {
            case 0:  // flip a bit
            case 1:
                if (!c.isEmpty())
                    c[at] = char(c[at] ^ (1 << (rng() % 8)));
                break;
            case 2:  // set a byte
                if (!c.isEmpty())
                    c[at] = char(rng());
                break;
            case 3:  // cut the end
                c.truncate(qsizetype(rng() % (c.size() + 1)));
                break;
            case 4:  // insert or remove bytes
                if (rng() % 2)
                    c.insert(at, QByteArray(1 + int(rng() % 5), char(rng())));
                else
                    c.remove(at, 1 + int(rng() % 5));
                break;
            case 5:  // the length field
                if (c.size() >= 9)
                    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(c.constData() + 5) +
                                                 rng() % 17 - 8,  // wraps around, unsigned
                                             c.data() + 5);
                break;
            case 6:  // a code length in the table
                if (c.size() > 12)
                    c[12 + 2 * qsizetype(rng() % 8) % (c.size() - 12)] = char(rng() % 24);
                break;
            case 7:  // N
                if (c.size() >= 11)
                    c[9] = char(quint8(c[9]) + int(rng() % 5) - 2);
                break;
            }
        }
        const reference::Decoded model = reference::decode(c);
        const codec::DecoderTuning &t = tunings[size_t(runs) % tunings.size()];
        QByteArray exact(c.constData(), c.size());  // no spare capacity behind it
        QByteArray out;
        const HuffmanResult r = td::decodeWith(exact, out, t);
        ASSERT_EQ(r.error, model.error) << "run " << runs << ": " << r.detail.toStdString();
        if (r.ok()) {
            ++accepted;
            ASSERT_TRUE(out == model.data) << "run " << runs;
        } else {
            ASSERT_EQ(r.number, kObjectError);
            ASSERT_FALSE(r.description.isEmpty());
        }
    }
    EXPECT_GT(runs, 1000);
    RecordProperty("runs", runs);
    RecordProperty("accepted", accepted);
}
