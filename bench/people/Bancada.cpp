/*
 * Support code for benchmarks that time something and report it against the sqlite3 shell. SQL
 * meant for the shell gets its parameters written in by comLiterais or comChave, which both quote
 * through literal, and planoShell asks the shell for its plan. Errors take two routes: executar
 * and comLiterais throw db::DbError, while rodar ends the whole process through falhar.
 */
#include "Bancada.h"

#include "MkDb.h"
#include "ReferenciaShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace jov::bench {

Argumentos::Argumentos(int argc, char **argv, std::initializer_list<const char *> comValor)
{
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // An option needs an argument after it, so a known name in last place lands among the
        // plain arguments. The value is taken unread, even when it starts with dashes, and a
        // repeated option keeps its last value.
        const bool opcao = i + 1 < argc && std::any_of(comValor.begin(), comValor.end(), [&](const char *nome) {
                               return a == QLatin1String("--") + QLatin1String(nome);
                           });
        if (opcao)
            valores_[a.mid(2)] = QString::fromLocal8Bit(argv[++i]);
        else
            soltos_ << a;
    }
}

QString Argumentos::texto(const char *nome, const QString &padrao) const
{
    const auto it = valores_.find(QString::fromLatin1(nome));
    return it == valores_.end() ? padrao : it->second;
}

int Argumentos::inteiro(const char *nome, int padrao) const
{
    const auto it = valores_.find(QString::fromLatin1(nome));
    return it == valores_.end() ? padrao : it->second.toInt();
}

double Argumentos::real(const char *nome, double padrao) const
{
    const auto it = valores_.find(QString::fromLatin1(nome));
    return it == valores_.end() ? padrao : it->second.toDouble();
}

int Argumentos::numero(int padrao) const
{
    return soltos_.isEmpty() ? padrao : soltos_.back().toInt();
}

void falhar(const QString &por)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(por));
    // std::exit does not unwind the stack, so destructors of the callers' local objects do not
    // run.
    std::exit(1);
}

double rodar(const QString &programa, const QStringList &args, const QString &saida)
{
    QProcess p;
    if (!saida.isEmpty())
        p.setStandardOutputFile(saida);
    QElapsedTimer t;
    // The clock starts before the process does, so the figure includes launching the program and
    // waiting for its exit. Starting may take 10 seconds at most; running has no limit.
    t.start();
    p.start(programa, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(-1) || p.exitCode() != 0)
        falhar(programa + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    return t.nsecsElapsed() / 1e9;
}

bool criarBases(const QString &pasta)
{
    QDir().mkpath(pasta);
    mkdb::Options o;
    o.overwrite = true;
    const QStringList problemas = mkdb::build(pasta, o);
    if (!problemas.isEmpty())
        std::fprintf(stderr, "mkdb: %s\n", problemas.join(u'\n').toUtf8().constData());
    return problemas.isEmpty();
}

QString modeloTemporario(const QString &pasta, const char *nome)
{
    return (pasta.isEmpty() ? QDir::tempPath() : pasta) + u'/' + QLatin1String(nome) + QLatin1String("_XXXXXX");
}

void executar(sqlite3 *db, const char *sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The text is copied before sqlite3_free releases SQLite's buffer; the handle's own
        // message serves when none was allocated.
        const QString m = QString::fromUtf8(erro ? erro : sqlite3_errmsg(db));
        sqlite3_free(erro);
        throw db::DbError(m);
    }
}

QString literal(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    // Other types, doubles included, go out as quoted text: 1.5 becomes '1.5'. Inner quotes are
    // doubled, so D'Ávila becomes 'D''Ávila'.
    QString t = v.toString();
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return u'\'' + t + u'\'';
}

QString comLiterais(const QString &sql, const Parametros &params)
{
    static const QRegularExpression marca(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString out;
    qsizetype de = 0;
    // Matches are found in the original text while the result grows in out, so a value that itself
    // contains something like :x is not replaced in turn.
    for (auto it = marca.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(de, m.capturedStart() - de);
        const QString nome = m.captured(1);
        auto p = std::find_if(params.begin(), params.end(),
                              [&](const auto &x) { return x.first.compare(nome, Qt::CaseInsensitive) == 0; });
        if (p == params.end())
            throw db::DbError(QStringLiteral("sem valor para :%1").arg(nome));
        out += literal(p->second);
        de = m.capturedEnd();
    }
    return out + sql.mid(de);
}

QString comChave(QString sql, const QString &digitado)
{
    return sql.replace(QStringLiteral("jov_chave(:pNome)"), literal(db::foldKey(digitado)));
}

QString passosDoPlano(db::Recordset plano)
{
    QStringList passos;
    for (; !plano.EOF_(); plano.MoveNext())
        passos << plano.text(QStringLiteral("detail"));
    return passos.join(QStringLiteral("; "));
}

QString planoShell(const QString &arquivo, const QString &sql, bool extensao)
{
    QString plano;
    shell(arquivo, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, extensao, &plano);
    return plano;
}

long memoriaKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   5120 kB" gives 5120. campo must include the colon, or the number
    // would not come first after the trim.
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString beiraShell(const char *quem, double nosso, double ref, double meta, int casas)
{
    // The mark is decided on the unrounded ratio: 1.504 against a goal of 1.5 prints as 1.50 and
    // is still marked.
    return QStringLiteral("%1 %2 s, sqlite3 shell %3 s, ratio %4 (goal <= %5)%6")
        .arg(QLatin1String(quem))
        .arg(nosso, 0, 'f', casas)
        .arg(ref, 0, 'f', casas)
        .arg(nosso / ref, 0, 'f', 2)
        .arg(meta, 0, 'f', 2)
        .arg(nosso / ref > meta ? QLatin1String("  ** over goal **") : QLatin1String());
}

}  // namespace jov::bench
