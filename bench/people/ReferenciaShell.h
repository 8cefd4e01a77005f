#pragma once
// Runs a statement in the sqlite3 shell as the reference figure of a benchmark.
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>

// Seconds the shell took for `sql` on `arquivo` (output thrown away unless `saida` is given).
// `extensao` loads the program's collation and functions into the shell first. Throws
// jov::db::DbError when the shell reports an error.
double shell(const QString &arquivo, const QString &sql, bool extensao, QString *saida = nullptr);

// Seconds `f` took.
inline double cronometrar(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// The best of three runs of `f` (each returning its seconds).
inline double melhorDe3(const std::function<double()> &f)
{
    double m = 1e18;
    for (int i = 0; i < 3; ++i)
        m = std::min(m, f());
    return m;
}

// The best of three timed runs of `f`.
inline double melhorTempoDe3(const std::function<void()> &f)
{
    return melhorDe3([&] { return cronometrar(f); });
}
