// The relationships windows at scale, each beside the sqlite3 shell running the same
// statements on the same file in the same run (best of 3 each):
//  * the links window's workers grid (every worker with count and share; goal <= 1.5x), the
//    name list's fill (timed on its own) and one worker's linked people (goal <= 1.5x);
//  * the telephone book's prefix search, with its query plan (goal <= 2x);
//  * the contacts of one person and the pending list of the contacts window (goal <= 1.5x).
//   bench_relationships [people] [--contatos N] [--folder DIR]   (defaults: 1000000, 100000)
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "Rivo_Text.h"
#include "contatos/Frm_Relacionamentos.h"
#include "db/Base.h"
#include "db/Database.h"
#include "telefones/Frm_Agenda_Telefonica.h"
#include "ui/Grade.h"
#include "vinculos/Frm_Vinculos.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace jov;

namespace {

// The extension is loaded for each of these runs, so its loading time is part of every reference
// figure here.
double melhorDe3Shell(const QString &arquivo, const QString &sql)
{
    return melhorDe3([&] { return shell(arquivo, sql, true); });
}

// Contacts for `pessoas` people (one to three each, a third resolved), in one transaction.
void gerarContatos(db::Database &base, int pessoas, qint64 total)
{
    // A fixed seed gives the same contacts on every run with the same arguments, which keeps
    // figures comparable.
    QRandomGenerator g(7);
    sqlite3 *h = base.handle();
    // One transaction and one prepared statement serve all the rows; a commit for each row would
    // make filling the table very slow.
    base.execRaw("BEGIN IMMEDIATE");
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Relacao (Id_Eleitor, Data, OPT, Assunto, Solucao, Enc_PARA, Executado) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &s, nullptr);
    static const char *assuntos[] = {"Pedido de emprego", "Buraco na rua", "Vaga na creche", "Consulta médica",
                                     "Iluminação pública", "Convite para reunião"};
    for (int i = 0; i < pessoas; ++i) {
        // bounded() leaves out its upper limit, so this gives 1 to `total`, which must be above
        // zero. The same person can be drawn again and so end up with more than three contacts.
        const qint64 p = 1 + g.bounded(int(total));
        // Gives 1, 2 or 3, two on average, so 100000 draws make about 200000 rows.
        const int n = 1 + g.bounded(3);
        for (int k = 0; k < n; ++k) {
            // The offset runs from 0 to 359, so dates fall between 2026-01-01 and 2026-12-26,
            // stored as ISO text.
            const QByteArray data = QDate(2026, 1, 1).addDays(g.bounded(360)).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_int64(s, 1, p);
            // Copied by SQLite because `data` lasts only for this pass; the subjects are string
            // constants and can be bound without a copy.
            sqlite3_bind_text(s, 2, data.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 3, 1 + g.bounded(2));
            sqlite3_bind_text(s, 4, assuntos[g.bounded(6)], -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 5, "", -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 6, g.bounded(3));
            // bounded(3) gives 0 in about one case of three, and that is the share marked 1.
            sqlite3_bind_int(s, 7, g.bounded(3) == 0 ? 1 : 0);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
    base.execRaw("COMMIT");
}

// Short form for statements with a single parameter, whose value is written into the text for the
// shell.
QString com(const QString &sql, const char *param, const QString &valor)
{
    return bench::comLiterais(sql, {{QString::fromLatin1(param), valor}});
}

void linha(const char *o_que, int linhas, double janela, double ref, double meta, const QString &extra = {})
{
    // A `meta` of 0 means the figure has no goal: the times and their ratio are printed without a
    // verdict.
    if (meta > 0)
        std::printf("%s (%d rows): %s", o_que, linhas, qPrintable(bench::beiraShell("window", janela, ref, meta)));
    else
        std::printf("%s (%d rows): window %.4f s, sqlite3 shell %.4f s, ratio %.2f", o_que, linhas, janela, ref, janela / ref);
    if (!extra.isEmpty())
        std::printf(" | %s", extra.toUtf8().constData());
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "contatos"});
    const int pessoas = args.numero(1000000), contatos = args.inteiro("contatos", 100000);
    QTemporaryDir tmp;
    const QString pasta = args.texto("folder", tmp.path());
    if (!bench::criarBases(pasta))
        return 1;
    const QString jov = pasta + QStringLiteral("/jov.mdb");
    // Declared outside the block because the counts are still needed after the generating
    // connection has been released.
    bench::Geradas geradas;
    {
        auto db = db::Database::open(jov, senhaBase());
        geradas = bench::gerarPessoas(*db, pessoas);
        // Must follow gerarPessoas, whose count of people sets the range from which the contacts
        // draw theirs.
        gerarContatos(*db, contatos, geradas.pessoas);
        // The statistics are stored in the file, so the windows and the shell, which open it
        // later, plan their queries from the same numbers.
        db->execRaw("ANALYZE");
    }
    // Has to come before Abre_Base, so that the program's own opening code finds the generated
    // databases in this folder.
    definirPastaPrograma(pasta);
    if (!Abre_Base())
        return 1;
    db::Database &db = Db_Principal();
    std::printf("people %lld, workers %lld, linked %lld, contacts %lld\n", geradas.pessoas, geradas.cabos,
                geradas.vinculadas, db.openSql(QStringLiteral("SELECT count(*) AS n FROM Relacao")).integer(QStringLiteral("n")));

    // ---- links window ------------------------------------------------------------------------
    QElapsedTimer abertura;
    // The opening is timed once, as building the window happens once; the fills below are repeated
    // on that same window. It is not shown here, so painting on screen is not part of the figures.
    abertura.start();
    relationships::Frm_Vinculos v;
    const double abrir = abertura.nsecsElapsed() / 1e9;
    const double grade = melhorTempoDe3([&] { v.Monta_Grid_Vinculo(); });
    const QString sqlTotal = db.query(QStringLiteral("SP_CONTAR_TOTAL_ELEITORES")).sql();
    const QString sqlCabos = db.query(QStringLiteral("SP_CONTAR_POR_CABO_ELEITORAL")).sql();
    // Both statements go to one shell process, so its start-up is counted once against the grid
    // that shows counts and shares together.
    const double gradeShell = melhorDe3Shell(jov, sqlTotal + QStringLiteral(";\n") + sqlCabos);
    linha("links window: workers grid with counts and shares", v.Grid_Vinculo->linhas(), grade, gradeShell, 1.5,
          QStringLiteral("whole opening %1 s").arg(abrir, 0, 'f', 3));
    const double lista = melhorTempoDe3([&] { v.Carrega_Lista(); });
    const double listaShell = melhorDe3Shell(jov, db.query(QStringLiteral("SP_LISTA_RELACAO")).sql());
    // The count is read after the timed runs, so it describes the last fill. The closing 0 leaves
    // this figure without a goal.
    linha("links window: name list fill (names with their codes, List1)", v.Cbo_Eleitor->count(), lista, listaShell, 0);

    // The worker with the most links.
    const qint64 cabo = db.openSql(QStringLiteral("SELECT Cabo_eleitoral AS c FROM eleitor WHERE Cabo_eleitoral IS NOT NULL "
                                                  "GROUP BY Cabo_eleitoral ORDER BY count(*) DESC LIMIT 1"))
                            .integer(QStringLiteral("c"));
    // Set before the clock starts, so only the grid's fill is timed. Taking the worker with the
    // most links makes this the largest such list in the registry.
    v.Txtcod->setText(QString::number(cabo));
    const double ligados = melhorTempoDe3([&] { v.Monta_Grid(); });
    const double ligadosShell = melhorDe3Shell(
        jov, com(db.query(QStringLiteral("SP_CONSULTAR_VINCULOS_POR_CABO")).sql(), "pCabo_eleitoral", QString::number(cabo)));
    linha("links window: one worker's linked people", v.Grid_Relac->linhas(), ligados, ligadosShell, 1.5);

    // ---- telephone book --------------------------------------------------------------------
    relationships::Frm_Agenda_Telefonica t;
    const QString digitado = QStringLiteral("MARIA DA S");
    t.txtnome->setText(digitado);
    const double busca = melhorTempoDe3([&] { t.Pesquisa(); });
    // The window searches with the typed text, while the shell gets the same statement with its
    // key written in.
    const QString sqlBusca = bench::comChave(db.query(QStringLiteral("SP_AGENDA_TELEFONICA_NOME")).sql(), digitado);
    // Asked for with the extension loaded, as in the timed run below, so the plan printed is for
    // the same set-up.
    const QString planoBusca = bench::planoShell(jov, sqlBusca, true);
    const double buscaShell = melhorDe3Shell(jov, sqlBusca);
    linha("telephone book: name prefix \"MARIA DA S\"", t.msgrid->linhas(), busca, buscaShell, 2.0,
          QStringLiteral("plan: ") + planoBusca.simplified());

    // ---- contacts window ---------------------------------------------------------------------
    relationships::Frm_Relacionamentos c;
    // Picks the person with the most contacts, the heaviest case for this grid; the generator's
    // repeated draws make such people likely.
    const qint64 pessoa = db.openSql(QStringLiteral("SELECT Id_Eleitor AS p FROM Relacao GROUP BY Id_Eleitor "
                                                    "ORDER BY count(*) DESC LIMIT 1")).integer(QStringLiteral("p"));
    c.Txtcod->setTXTUSUARIO(QString::number(pessoa));
    const double dele = melhorTempoDe3([&] { c.Monta_Grid(); });
    const double deleShell = melhorDe3Shell(
        jov, com(db.query(QStringLiteral("SP_Consulta_Relac")).sql(), "pId_Eleitor", QString::number(pessoa)));
    linha("contacts window: one person's contacts", c.Grid_Relac->linhas(), dele, deleShell, 1.5);
    const double pendentes = melhorTempoDe3([&] { c.Monta_Grid_Pendencias(); });
    // This statement has no parameter to fill in, so its saved text goes to the shell unchanged.
    const double pendentesShell = melhorDe3Shell(jov, db.query(QStringLiteral("SP_Consulta_Relac_Pendencias")).sql());
    linha("contacts window: pending list", c.Grid_Pendencias->linhas(), pendentes, pendentesShell, 1.5);
    return 0;
}
