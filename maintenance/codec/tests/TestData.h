#pragma once
// Inputs for the codec tests: random bytes, Portuguese text, database-like pages and skewed
// distributions that give long codes. All deterministic (seeded).
#include "HuffmanCodec.h"
#include "clsHuffman.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace jov::backup::testdata {

inline QByteArray bytesOf(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(char(x));
    return b;
}

inline QByteArray randomBytes(qsizetype n, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(rng() & 0xff);
    return b;
}

inline QByteArray text(qsizetype n, unsigned seed)
{
    static const char *words[] = {
        "campanha", "eleitor", "São", "Paulo", "rua", "avenida", "José", "Maria", "da", "Silva",
        "Conceição", "telefone", "(11)", "98765-4321", "CEP", "01310-100", "apoiador", "reunião",
        "bairro", "Centro", "vereador", "prefeitura", "doação", "R$", "1.250,00", "e", "de",
        "para", "com", "não", "informações", "endereço", "número", "complemento", "Apto"};
    std::mt19937 rng(seed);
    QByteArray b;
    while (b.size() < n) {
        b.append(words[rng() % (sizeof(words) / sizeof(*words))]);
        b.append(rng() % 9 == 0 ? ".\r\n" : " ");
    }
    b.truncate(n);
    return b;
}

// Pages like a database file's: headers, cell pointers, records of text and numbers, zeros.
inline QByteArray databaseLike(qsizetype n, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray b;
    int row = 0;
    while (b.size() < n) {
        QByteArray page(4096, '\0');
        page[0] = char(0x0d);
        int at = 4096;
        for (int cell = 0; cell < 12 && at > 600; ++cell, ++row) {
            const QByteArray rec = QStringLiteral("%1\x01João da Silva %2\x02Rua das Flores, %3\x03"
                                                  "119%4\x04%5-%6")
                                       .arg(row)
                                       .arg(rng() % 1000)
                                       .arg(rng() % 4000)
                                       .arg(rng() % 100000000, 8, 10, QLatin1Char('0'))
                                       .arg(rng() % 100000, 5, 10, QLatin1Char('0'))
                                       .arg(rng() % 1000, 3, 10, QLatin1Char('0'))
                                       .toUtf8();
            at -= int(rec.size());
            page.replace(at, rec.size(), rec);
            page[8 + 2 * cell] = char(at >> 8);
            page[9 + 2 * cell] = char(at & 0xff);
        }
        b.append(page);
    }
    b.truncate(n);
    return b;
}

// Byte value v occurs about weight(v) times: Fibonacci-like weights give codes of 20 bits and
// more (past the primary table and its first subtable level).
inline QByteArray skewed(int distinct, double ratio, qsizetype n, unsigned seed)
{
    std::vector<double> w(distinct);
    double x = 1;
    for (int i = 0; i < distinct; ++i, x *= ratio)
        w[i] = x;
    std::discrete_distribution<int> pick(w.begin(), w.end());
    std::mt19937 rng(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((pick(rng) * 37 + 11) & 0xff);
    return b;
}

// Every value v in [0, distinct) exactly fib(v+1) times (1, 1, 2, 3, 5, ...), shuffled: the
// deepest tree the counts allow.
inline QByteArray fibonacci(int distinct, unsigned seed)
{
    QByteArray b;
    qint64 a = 1, c = 1;
    for (int v = 0; v < distinct; ++v) {
        b.append(QByteArray(qsizetype(a), char(v)));
        const qint64 next = a + c;
        a = c;
        c = next;
    }
    std::mt19937 rng(seed);
    std::shuffle(b.begin(), b.end(), rng);
    return b;
}

inline std::vector<qint16> *recorder(clsHuffman &h, std::vector<qint16> &into)
{
    h.setProgressHandler([&into](qint16 &p) { into.push_back(p); });
    return &into;
}

// A container read in order (as from a file), and the decoded data collected in order.
class StreamedContainer : public codec::ContainerSource {
public:
    explicit StreamedContainer(const QByteArray &c) : c_(c) {}
    qint64 read(uchar *to, std::size_t n) override
    {
        const qint64 m = std::min<qint64>(qint64(n), c_.size() - at_);
        std::memcpy(to, c_.constData() + at_, size_t(m));
        at_ += m;
        return m;
    }

private:
    const QByteArray &c_;
    qint64 at_ = 0;
};

class CollectingSink : public codec::ByteSink {
public:
    bool begin(std::uint64_t) override { return true; }
    uchar *reserve(std::size_t n) override
    {
        room_.resize(n + 8);
        return room_.data();
    }
    bool commit(std::size_t n) override
    {
        data.append(reinterpret_cast<const char *>(room_.data()), qsizetype(n));
        return true;
    }
    QByteArray data;

private:
    std::vector<uchar> room_;
};

// Decodes through the engine's window-by-window path, with windows and output chunks small
// enough that containers of a few kilobytes already slide many times.
inline HuffmanResult decodeStreamed(const QByteArray &container, QByteArray &out,
                                    codec::DecoderTuning tuning, std::vector<qint16> *progress = nullptr)
{
    clsHuffman::ProgressHandler h;
    if (progress)
        h = [progress](qint16 &p) { progress->push_back(p); };
    codec::ProgressReporter reporter(h);
    StreamedContainer in(container);
    CollectingSink sink;
    const HuffmanResult r = codec::decodeContainer(in, container.size(), sink, reporter, tuning);
    if (r.ok())
        out = sink.data;
    return r;
}

// Decodes with a given tuning through the engine, in memory; the window-by-window path must
// give the same result, data and progress.
inline HuffmanResult decodeWith(const QByteArray &container, QByteArray &out,
                                const codec::DecoderTuning &tuning,
                                std::vector<qint16> *progress = nullptr)
{
    std::vector<qint16> p1, p2;
    clsHuffman::ProgressHandler h = [&p1](qint16 &p) { p1.push_back(p); };
    codec::ProgressReporter reporter(h);
    QByteArray inMemory;
    const HuffmanResult r = codec::decode(reinterpret_cast<const uchar *>(container.constData()),
                                          qint32(container.size()), inMemory, reporter, tuning);
    codec::DecoderTuning small = tuning;
    small.windowBytes = 16384;
    small.outputBytes = 5000;
    QByteArray streamed;
    const HuffmanResult r2 = decodeStreamed(container, streamed, small, &p2);
    EXPECT_EQ(r2.error, r.error) << "window by window: " << r2.detail.toStdString();
    EXPECT_EQ(r2.detail, r.detail);
    EXPECT_TRUE(streamed == inMemory) << "window by window: other data";
    EXPECT_EQ(p2, p1) << "window by window: other progress";
    if (r.ok())
        out = inMemory;
    if (progress)
        progress->insert(progress->end(), p1.begin(), p1.end());
    return r;
}

}  // namespace jov::backup::testdata
