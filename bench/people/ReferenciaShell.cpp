/*
 * Times one run of the sqlite3 program over a database file, so process start-up and opening the
 * file are part of every figure.
 */
#include "ReferenciaShell.h"

#include "db/Database.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

double shell(const QString &arquivo, const QString &sql, bool extensao, QString *saida)
{
    QStringList args;
    if (extensao)
        args << QStringLiteral("-cmd") << QStringLiteral(".load %1").arg(QStringLiteral(JOV_PT_SHELL));
    // leading comment lines would read as options
    QStringList linhas = sql.split(u'\n');
    while (!linhas.isEmpty() && linhas.front().trimmed().startsWith(QLatin1String("--")))
        linhas.removeFirst();
    args << arquivo << linhas.join(u'\n');
    QProcess p;
    // Without a caller's buffer the rows go straight to the null device, so no pipe traffic enters
    // the time.
    if (!saida)
        p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), args);
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    const QByteArray erro = p.readAllStandardError();
    // Any text on standard error counts as failure, even when the exit code is zero.
    if (p.exitCode() != 0 || !erro.isEmpty())
        throw jov::db::DbError(QStringLiteral("sqlite3: %1").arg(QString::fromUtf8(erro)));
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}
