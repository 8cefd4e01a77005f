// Statistics benchmark over a generated registry (default 1,000,000 people), each figure beside
// the same statements run by the sqlite3 shell in the same run (best of 3 each; goal: at most
// 1.5x):
//  * every count of the statistics window (its fifteen queries), every cell read as text;
//  * the general list's fill: SP_LISTAO_Eleitor into the window's grid, row colours included.
//   bench_estatisticas [people] [--folder DIR]
#include "fontes/Fontes.h"
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "db/Base.h"
#include "db/Database.h"
#include "estatisticas/Frm_Trabalha_Eleitor.h"
#include "ui/Grade.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace jov;

namespace {

// Measures the count queries named in kContagens and the filling of the window's general list on
// one generated database, each against the sqlite3 shell running the same SQL text. main generates
// the people when the database file does not exist yet, opens it again, and stores the handle in
// bases() before the window is created. Each figure is the best of three runs, and beiraShell
// turns a pair of them into report text. A db::DbError inside the try block ends the program with
// 1.
const char *const kContagens[] = {
    "SP_CONTAR_TOTAL_ELEITORES", "SP_CONTAR_POR_BAIRRO", "SP_TOTAL_VOTOS_CONTAGEM", "SP_TOTAL_DE_SEXO_F",
    "SP_TOTAL_DE_SEXO_M",        "SP_TOTAL_DE_ADESIVO",  "SP_TOTAL_DE_placa",       "SP_TOTAL_DE_GRAU",
    "SP_TOTAL_DE_ESTADO_CIVIL",  "SP_TOTAL_DE_natural",  "SP_TOTAL_DE_Profissao",   "SP_TOTAL_DE_Quali",
    "SP_TOTAL_DE_Quali_1",       "SP_TOTAL_DE_Quali_2"};

// Converts each cell to text because the shell also has to print each one. The result is rows
// times columns: 3 rows of 2 columns give 6, an empty result 0.
qint64 ler(db::Recordset rs)
{
    qint64 celulas = 0;
    const int n = rs.columnCount();
    QString t;
    for (; !rs.EOF_(); rs.MoveNext())
        for (int c = 0; c < n; ++c) {
            t = rs.value(c).toString();
            ++celulas;
        }
    return celulas;
}

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when QApplication is constructed, so this has to come first. It
    // replaces a value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    jov::fontes::preparar();  // the program's fonts, as it maps them
    const bench::Argumentos args(argc, argv, {"folder"});
    const int n = args.numero(1000000);
    QTemporaryDir tmp;
    const QString pasta = args.texto("folder", tmp.path());
    try {
        const QString dir = QDir(pasta).filePath(QStringLiteral("estatisticas-%1").arg(n));
        const QString arquivo = QDir(dir).filePath(QStringLiteral("jov.mdb"));
        // With --folder a later run reuses the database and skips the generation. The folder name
        // carries n, so sizes do not mix.
        if (!QFile::exists(arquivo)) {
            if (!bench::criarBases(dir))
                return 1;
            auto db = db::Database::open(arquivo, senhaBase());
            const double s = cronometrar([&] { bench::gerarPessoas(*db, n); });
            // The planner statistics are stored in the database file, so they also serve the
            // connection opened below and the shell.
            db->execSql(QStringLiteral("ANALYZE"));
            std::printf("estatisticas %d: people generated in %.1f s\n", n, s);
        }
        auto db = db::Database::open(arquivo, senhaBase());  // as the program opens it
        bases().Db_Principal = db;
        std::printf("estatisticas %d: sqlite3 shell start-up alone (part of every shell figure): %.4f s\n", n,
                    melhorDe3([&] { return shell(arquivo, QStringLiteral("SELECT 1"), true); }));

        // The statements come from the same saved queries the layer runs. Joined into one script,
        // they cost the shell a single start-up.
        QStringList sql;
        for (const char *c : kContagens)
            sql << db->query(QString::fromLatin1(c)).sql();
        qint64 celulas = 0;
        const double camada = melhorTempoDe3([&] {
            // Reset in each run; otherwise the three runs would add up to three times the cells.
            celulas = 0;
            for (const char *c : kContagens)
                celulas += ler(db->query(QString::fromLatin1(c)).open());
        });
        const double ref = melhorDe3([&] { return shell(arquivo, sql.join(QStringLiteral(";\n")), true); });
        std::printf("estatisticas %d: every count of the window (%d queries, %lld cells): %s\n", n,
                    int(std::size(kContagens)), celulas, qPrintable(bench::beiraShell("layer", camada, ref, 1.5)));

        // The window is created outside the timing, so the figure covers Listar_Eleitores alone.
        // The row count is read after the last of the three fills.
        auto *w = new reports::Frm_Trabalha_Eleitor;
        const double lista = melhorTempoDe3([&] { w->Listar_Eleitores(); });
        const int linhas = w->Grid_Geral->linhas();
        const double refLista = melhorDe3([&] {
            return shell(arquivo, db->query(QStringLiteral("SP_LISTAO_Eleitor")).sql(), true);
        });
        std::printf("estatisticas %d: general list (%d rows of 11 cells into the grid): %s\n", n, linhas,
                    qPrintable(bench::beiraShell("window", lista, refLista, 1.5)));
        // The window has no parent to delete it, and it must go while the QApplication still
        // exists.
        delete w;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
