// Exporting the people table of a generated jov.mdb (default 1,000,000 people) to .xls,
// against `sqlite3 -csv` writing the same table to a file in the same run; goal: at most 3x.
//
//   bench_exportacao [people] [--folder DIR] [--repeat 3]
// The generated database is kept in DIR (default /tmp/jov-export-bench/<people>) for later runs.
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "MkDb.h"
#include "ReferenciaShell.h"
#include "db/Base.h"
#include "db/Database.h"
#include "exportacao/Exportacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace jov;

namespace {

using bench::falhar;

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "repeat"});
    // At least one round is forced, so --repeat 0 still gives one real time for each side and a
    // filled r.
    const int pessoas = args.numero(1000000), repeticoes = std::max(1, args.inteiro("repeat", 3));
    QString pasta = args.texto("folder");
    if (pasta.isEmpty())
        pasta = QStringLiteral("/tmp/jov-export-bench/%1").arg(pessoas);
    QDir().mkpath(pasta);
    const QString base = QDir(pasta).filePath(QStringLiteral("jov.mdb"));
    // Building and filling are both skipped when the file is there, which makes later runs with
    // the same folder quick.
    if (!QFile::exists(base)) {
        std::printf("generating %d people in %s ...\n", pessoas, qPrintable(pasta));
        // Flushed by hand because generating can take long and the message would otherwise wait in
        // the buffer when the output is redirected.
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

    // Larger than any real time, so the first round replaces both values through std::min.
    double melhorShell = 1e300, melhorExport = 1e300;
    manutencao::ResultadoExportacao r;
    for (int i = 0; i < repeticoes; ++i) {
        // The old files go before each round, so both sides write a new one. Shell and export also
        // alternate within a round, which lets a slow spell of the machine touch both.
        QFile::remove(csv);
        melhorShell = std::min(melhorShell, bench::rodar(QStringLiteral("sqlite3"),
                                                         {QStringLiteral("-csv"), QStringLiteral("-header"),
                                                          QStringLiteral("-readonly"), base, QStringLiteral("SELECT * FROM eleitor;")},
                                                         csv));

        QFile::remove(xls);
        // r is overwritten each round and its ok flag is looked at before the time enters the
        // minimum.
        const double s = cronometrar([&] { r = manutencao::exportarTabela(*db, QStringLiteral("eleitor"), QStringLiteral("Eleitor"), xls); });
        if (!r.ok)
            falhar(QStringLiteral("export failed: ") + r.erro);
        melhorExport = std::min(melhorExport, s);
    }
    std::printf("people table: %lld rows, %d sheets; best of %d runs\n", linhas, r.planilhas, repeticoes);
    // Times are the best of all rounds, while the sizes are those of the files left by the last
    // one. 1048576 is 1024 x 1024 bytes.
    std::printf("  sqlite3 -csv to a file : %8.3f s  (%.1f MB)\n", melhorShell, QFileInfo(csv).size() / 1048576.0);
    std::printf("  export to .xls         : %8.3f s  (%.1f MB)\n", melhorExport, QFileInfo(xls).size() / 1048576.0);
    // With 6 s for the export and 2 s for the shell this prints 3.00x. The goal is only shown: the
    // exit code does not depend on it.
    std::printf("  ratio export / sqlite3 : %8.2fx  (goal: at most 3x)\n", melhorExport / melhorShell);
    return 0;
}
