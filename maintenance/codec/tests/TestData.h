#pragma once
// Inputs for the codec tests: random bytes, Portuguese text, database-like pages and skewed
// distributions that give long codes. All deterministic (seeded).
#include "HuffmanCodec.h"
#include "clsHuffman.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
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

// Decodes with a given tuning through the engine.
inline HuffmanResult decodeWith(const QByteArray &container, QByteArray &out,
                                const codec::DecoderTuning &tuning,
                                std::vector<qint16> *progress = nullptr)
{
    clsHuffman::ProgressHandler h;
    if (progress)
        h = [progress](qint16 &p) { progress->push_back(p); };
    codec::ProgressReporter reporter(h);
    return codec::decode(reinterpret_cast<const uchar *>(container.constData()),
                         qint32(container.size()), out, reporter, tuning);
}

}  // namespace jov::backup::testdata
