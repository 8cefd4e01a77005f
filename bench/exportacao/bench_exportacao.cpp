// Exporting the people table of a generated jov.mdb (default 1,000,000 people) to .xls,
// against `sqlite3 -csv` writing the same table to a file in the same run; goal: at most 3x.
//
//   bench_exportacao [people] [--folder DIR] [--repeat 3]
// The generated database is kept in DIR (default /tmp/jov-export-bench/<people>) for later runs.
#include "GeradorPessoas.h"
#include "MkDb.h"
#include "db/Base.h"
#include "db/Database.h"
#include "exportacao/Exportacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace jov;

namespace {

[[noreturn]] void falhar(const QString &por)
{
    std::fprintf(stderr, "bench_exportacao: %s\n", qPrintable(por));
    std::exit(1);
}

double segundos(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int pessoas = 1000000, repeticoes = 3;
    QString pasta;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            pasta = args[++i];
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeticoes = std::max(1, args[++i].toInt());
        else
            pessoas = args[i].toInt();
    }
    if (pasta.isEmpty())
        pasta = QStringLiteral("/tmp/jov-export-bench/%1").arg(pessoas);
    QDir().mkpath(pasta);
    const QString base = QDir(pasta).filePath(QStringLiteral("jov.mdb"));
    if (!QFile::exists(base)) {
        std::printf("generating %d people in %s ...\n", pessoas, qPrintable(pasta));
        std::fflush(stdout);
        const QStringList problemas = mkdb::build(pasta);
        if (!problemas.isEmpty())
            falhar(problemas.join(QLatin1Char('\n')));
        auto db = db::Database::open(base, senhaBase());
        bench::gerarPessoas(*db, pessoas);
    }
    auto db = db::Database::open(base, senhaBase(), db::OpenOptions{true, 5000});
    const qint64 linhas = db->openSql(QStringLiteral("SELECT count(*) FROM eleitor")).value(0).toLongLong();
    const QString csv = QDir(pasta).filePath(QStringLiteral("eleitor.csv"));
    const QString xls = QDir(pasta).filePath(QStringLiteral("Eleitor.xls"));

    double melhorShell = 1e300, melhorExport = 1e300;
    manutencao::ResultadoExportacao r;
    for (int i = 0; i < repeticoes; ++i) {
        QFile::remove(csv);
        QProcess p;
        p.setStandardOutputFile(csv);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), QStringLiteral("-header"), QStringLiteral("-readonly"), base,
                                             QStringLiteral("SELECT * FROM eleitor;")});
        if (!p.waitForStarted(10000) || !p.waitForFinished(-1) || p.exitCode() != 0)
            falhar(QStringLiteral("sqlite3 failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
        melhorShell = std::min(melhorShell, segundos(t));

        QFile::remove(xls);
        t.restart();
        r = manutencao::exportarTabela(*db, QStringLiteral("eleitor"), QStringLiteral("Eleitor"), xls);
        if (!r.ok)
            falhar(QStringLiteral("export failed: ") + r.erro);
        melhorExport = std::min(melhorExport, segundos(t));
    }
    std::printf("people table: %lld rows, %d sheets; best of %d runs\n", linhas, r.planilhas, repeticoes);
    std::printf("  sqlite3 -csv to a file : %8.3f s  (%.1f MB)\n", melhorShell, QFileInfo(csv).size() / 1048576.0);
    std::printf("  export to .xls         : %8.3f s  (%.1f MB)\n", melhorExport, QFileInfo(xls).size() / 1048576.0);
    std::printf("  ratio export / sqlite3 : %8.2fx  (goal: at most 3x)\n", melhorExport / melhorShell);
    return 0;
}
