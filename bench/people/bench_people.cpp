// People registry benchmarks at 10k, 100k and 1,000,000 people, each figure beside the same
// work done by the sqlite3 shell in the same run (best of 3 each):
//  * start-up: the main window's five type-ahead lists through the layer (goal <= 1.5x);
//  * the name prefix search of the person search dialog, with its query plan (goal <= 2x);
//  * saving one person (new and changed) and putting its district, city and birthplace into
//    the type-ahead lists in place (goal <= 3x the shell running the save's statements).
// The shell loads jov_pt_shell (the program's collation and functions) wherever the statements
// need them; the prefix search runs there with the folded key as a literal.
//   bench_people [sizes...] [--folder DIR]     (default sizes: 10000 100000 1000000)
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "db/Base.h"
#include "db/Database.h"
#include "ui/Completar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace jov;

namespace {

// Times the layer against the sqlite3 shell at each size for three jobs: loading lists, searching
// by name prefix and saving a person. main fills a fresh database, reopens it and calls listas,
// prefixo and salvar; salvar comes last because it changes the data the others read. A save is
// described once, as a list of Passo, and used two ways: salvarLayer binds and runs the steps in a
// transaction, while salvarShellSql writes them out as one script with literal values.
struct Passo {
    QString consulta;  // saved query, or a fixed statement when it starts with "SELECT "
    bench::Parametros params;
    // True for steps that are opened as a query with the result dropped; the others are executed
    // as writes.
    bool leitura = false;
};

// The text still holds its :Name parameters; comLiterais fills them in for the shell. A step
// starting with "SELECT " is its own text and is not looked up among the saved queries.
QString sqlDe(db::Database &db, const Passo &p)
{
    return p.consulta.startsWith(QLatin1String("SELECT ")) ? p.consulta : db.query(p.consulta).sql();
}

void linha(int n, const char *oque, double layer, double ref, double meta)
{
    std::printf("people %d: %s: %s\n", n, oque, qPrintable(bench::beiraShell("layer", layer, ref, meta)));
    // Shows each figure at once even when the output goes to a pipe or a file; a large size can
    // take long.
    std::fflush(stdout);
}

// Pairs a saved query with the column whose values become the list's items.
struct Lista {
    const char *consulta, *coluna;
};
// In the order start-up fills them; the save refreshes districts, cities and birthplaces.
const Lista kListas[] = {{"SP_LISTA_BAIRROS", "bairro"},
                         {"SP_LISTA_CIDADES", "cidade"},
                         {"SP_LISTA_NOMES", "Nome"},
                         {"SP_LISTA_ENDERECOS", "Endereco"},
                         {"SP_LISTA_NATURALIDADES", "NATURAL"}};

// Reads a list as the main window does: every value copied into the list's items.
QStringList itensDe(db::Database &db, const Lista &l)
{
    auto rs = db.query(QString::fromLatin1(l.consulta)).open();
    QStringList itens;
    // One more than the rows, for the empty item put in front. Null values are skipped, so the
    // list can end up shorter than this.
    itens.reserve(rs.RecordCount() + 1);
    itens << QString();
    const QString col = QString::fromLatin1(l.coluna);
    for (; !rs.EOF_(); rs.MoveNext())
        if (!rs.isNull(col))
            itens << rs.text(col);
    return itens;
}

// Leaves out the empty first item: three rows with one null give a list of 3 items and a count of
// 2.
qsizetype carregar(db::Database &db, const Lista &l)
{
    return itensDe(db, l).size() - 1;
}

// Both sides do the five lists in one go: the layer reads them one after another on the open
// connection, and the shell gets them as a single script, so its start-up is counted once.
void listas(db::Database &db, const QString &arquivo, int n)
{
    qsizetype itens = 0;
    const double layer = melhorTempoDe3([&] {
        // Each of the three runs counts afresh, so the report shows the items of one load.
        itens = 0;
        for (const auto &l : kListas)
            itens += carregar(db, l);
    });
    QStringList sql;
    for (const auto &l : kListas)
        sql << db.query(QString::fromLatin1(l.consulta)).sql();
    const double ref = melhorDe3([&] { return shell(arquivo, sql.join(QStringLiteral(";\n")), true); });
    const QString oque = QStringLiteral("type-ahead lists at start-up (5 lists, %1 items)").arg(itens);
    linha(n, oque.toUtf8().constData(), layer, ref, 1.5);
}

// Runs the same search on both sides, but the layer binds the typed text while the shell gets its
// folded key as a literal. That is why the shell needs no extension here. Both query plans are
// printed, so a ratio caused by a different plan can be told from one caused by the layer.
void prefixo(db::Database &db, const QString &arquivo, int n, const QString &digitado)
{
    const QString sql = db.query(QStringLiteral("SP_PESQUISA_NOME")).sql();
    const QString passos =
        bench::passosDoPlano(db.sql(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).setText(QStringLiteral("pNome"), digitado).open());
    int linhas = 0;
    const double layer = melhorDe3([&] {
        return cronometrar([&] {
            // Making the query, binding, opening and reading all fall inside the timing, as does
            // building the strings for the grid.
            auto rs = db.query(QStringLiteral("SP_PESQUISA_NOME")).setText(QStringLiteral("pNome"), digitado).open();
            QStringList grade;  // what the search dialog puts in its grid
            grade.reserve(rs.RecordCount());
            for (; !rs.EOF_(); rs.MoveNext()) {
                const QString ap = rs.text(QStringLiteral("apelido"));
                // Each row gives two cells, the name and then the code. A row with an apelido
                // shows as "nome / apelido", one without as the name alone.
                grade << (ap.isEmpty() ? rs.text(QStringLiteral("nome")) : rs.text(QStringLiteral("nome")) + QStringLiteral(" / ") + ap);
                grade << rs.text(QStringLiteral("Cod_eleitor"));
            }
            linhas = rs.RecordCount();
        });
    });
    const QString sqlShell = bench::comChave(sql, digitado);
    const QString planoShell = bench::planoShell(arquivo, sqlShell, false);
    const double ref = melhorDe3([&] { return shell(arquivo, sqlShell, false); });
    std::printf("people %d: prefix search \"%s\" plan: %s | shell plan: %s\n", n, digitado.toUtf8().constData(),
                passos.toUtf8().constData(),
                planoShell.simplified().toUtf8().constData());
    const QString oque = QStringLiteral("name prefix search \"%1\" (%2 rows)").arg(digitado).arg(linhas);
    linha(n, oque.toUtf8().constData(), layer, ref, 2.0);
}

// The statements the person window runs for one save (photo aside), in its order.
std::vector<Passo> passosSalvar(bool novo, qint64 cod, quint32 semente)
{
    using P = std::vector<std::pair<QString, QVariant>>;
    // The code is bound as text. For a new person saved through the layer the caller passes 0,
    // which salvarLayer replaces once the insert has given the real code; the shell script needs
    // the final code here.
    const QString c = QString::number(cod);
    std::vector<Passo> s;
    s.push_back({QStringLiteral("SP_VER_PERMISSAO"), {{QStringLiteral("Puser"), QStringLiteral("1")}}, true});
    s.push_back({QStringLiteral("SELECT * FROM tab_config"), {}, true});
    P pessoa = bench::pessoaAleatoria(semente);
    if (novo) {
        // These two values belong to the insert alone; a changed person gets its code in front
        // instead. The rest of the parameters are the same for both.
        pessoa.insert(pessoa.begin(), {{QStringLiteral("Pcadastrado"), QStringLiteral("20/06/2024")},
                                       {QStringLiteral("Puser"), QStringLiteral("1")}});
        s.push_back({QStringLiteral("SP_Eleitor_Inc"), pessoa});
        // This step and the next carry an empty code for a new person, and salvarLayer leaves them
        // so, because Pcod is not among the names it rewrites.
        s.push_back({QStringLiteral("SP_Atualiza_Prof_desmarca"), {{QStringLiteral("Pcod"), QString()}}});
        s.push_back({QStringLiteral("SP_EXCLUI_AGENDA"), {{QStringLiteral("Pcod"), QString()}}});
        s.push_back({QStringLiteral("SP_Incert_SIT_VOTO"),
                     {{QStringLiteral("PID"), c}, {QStringLiteral("pObs"), QString()}, {QStringLiteral("ptipo_voto"), qint64(2)}}});
    } else {
        pessoa.insert(pessoa.begin(), {QStringLiteral("pCod_Eleitor"), c});
        s.push_back({QStringLiteral("SP_Eleitor_Alt"), pessoa});
        s.push_back({QStringLiteral("SP_Exclui_NASC_MARCADO"), {{QStringLiteral("Pcod"), c}}});
        s.push_back({QStringLiteral("SP_Atualiza_NASC_desmarca"), {{QStringLiteral("Pcod"), c}}});
        s.push_back({QStringLiteral("SP_Atualiza_Prof_desmarca"), {{QStringLiteral("Pcod"), c}}});
        s.push_back({QStringLiteral("SP_EXCLUI_AGENDA"), {{QStringLiteral("Pcod"), c}}});
        s.push_back({QStringLiteral("SP_LISTA_SIT_VOTO"), {{QStringLiteral("pId_Eleitor"), c}}, true});
        s.push_back({QStringLiteral("SP_Update_SIT_VOTO"),
                     {{QStringLiteral("PID"), c}, {QStringLiteral("pObs"), QString()}, {QStringLiteral("ptipo_voto"), qint64(2)}}});
    }
    // The steps from here on are run for new and changed people alike, all under the code c.
    s.push_back({QStringLiteral("SP_EXC_DEP"), {{QStringLiteral("pCod_Eleitor"), c}}});
    for (const char *filho : {"Pedro Henrique da Silva", "Ana Clara da Silva"})
        s.push_back({QStringLiteral("SP_INSERT_DEP"),
                     {{QStringLiteral("pCod_Eleitor"), c}, {QStringLiteral("Pnome"), QString::fromUtf8(filho)},
                      {QStringLiteral("pgrau"), QStringLiteral("Filho(a)")}, {QStringLiteral("PNasc"), QStringLiteral("12/05/2012")},
                      {QStringLiteral("PAtividade"), QStringLiteral("Estudante")}, {QStringLiteral("plocal"), QString()},
                      {QStringLiteral("pdoenca"), QString()}, {QStringLiteral("premedio"), QString()}}});
    s.push_back({QStringLiteral("SP_LISTA_DADOS_SOCIAS_P"), {{QStringLiteral("pCod_eleitor_dep"), c}}, true});
    P social{{QStringLiteral("pCod_eleitor_dep"), c}};
    // The values do not matter to the timing, so each of these fields gets the same short text.
    for (const char *k : {"pRenda", "pQtd_Pessoas", "pInstrucao", "pReligiao", "pSigno", "pEsporte", "pTime", "pHobby",
                          "pdoenca", "premedio"})
        social.emplace_back(QString::fromLatin1(k), QStringLiteral("x"));
    // Insert and update take the same parameters, so only the query name depends on novo.
    s.push_back({novo ? QStringLiteral("SP_INSERT_DADOS_SOCIAIS") : QStringLiteral("SP_UPDATE_DADOS_SOCIAIS"), social});
    s.push_back({QStringLiteral("SP_EXC_BENS"), {{QStringLiteral("pCod_Eleitor"), c}}});
    s.push_back({QStringLiteral("SP_INSERT_BENS"),
                 {{QStringLiteral("pCod_Eleitor"), c}, {QStringLiteral("Ptipo"), QStringLiteral("Casa")},
                  {QStringLiteral("PDescricao"), QStringLiteral("Própria")}, {QStringLiteral("pObs"), QString()}}});
    return s;
}

// The main window's district, city and birthplace lists, which a save updates in place.
struct ListasLugares {
    // carregar fills these once before the first save; later saves add to them, so they keep
    // growing across the runs.
    ui::ListaOculta bairros, cidades, naturalidades;
    void carregar(db::Database &db)
    {
        // The indexes follow the order of kListas: 0 is districts, 1 cities and 4 birthplaces.
        // Reordering that array would load the wrong values here without an error.
        bairros.definirItens(itensDe(db, kListas[0]));
        cidades.definirItens(itensDe(db, kListas[1]));
        naturalidades.definirItens(itensDe(db, kListas[4]));
    }
};

// Looks in the person's own step only, ignoring case, so "PBAIRRO" also finds "pBairro". Gives an
// empty string when there is no such step or parameter.
QString valorDe(const std::vector<Passo> &passos, const char *parametro)
{
    for (const auto &p : passos)
        if (p.consulta == u"SP_Eleitor_Inc" || p.consulta == u"SP_Eleitor_Alt")
            for (const auto &[k, v] : p.params)
                if (k.compare(QLatin1String(parametro), Qt::CaseInsensitive) == 0)
                    return v.toString();
    return {};
}

// Takes the steps by value because it rewrites codes in them. The time covers binding, the whole
// transaction and the list updates, but not building the steps, which the caller does beforehand.
// A failed step throws, so neither the commit nor the list updates are reached.
double salvarLayer(db::Database &db, std::vector<Passo> passos, ListasLugares &listas)
{
    return cronometrar([&] {
        {
            // The inner block ends the transaction before the lists are touched, so they receive
            // only values that were committed.
            db::Transaction t(db);
            qint64 novo = 0;
            for (auto &p : passos) {
                // novo stays 0 until the person's insert has run. If that gives 10001, each later
                // PID, pCod_Eleitor and pCod_eleitor_dep changes from "0" to "10001". When saving
                // a changed person it remains 0 and the codes stay as given.
                if (novo)  // the satellites go under the code the insert gave
                    for (auto &[k, v] : p.params)
                        if (k == u"PID" || k == u"pCod_Eleitor" || k == u"pCod_eleitor_dep")
                            v = QString::number(novo);
                const QString nome = p.consulta;
                auto q = nome.startsWith(QLatin1String("SELECT ")) ? db.sql(nome) : db.query(nome);
                for (const auto &[k, v] : p.params)
                    q.set(k, v);
                if (p.leitura) {
                    q.open();
                } else {
                    const bool pessoa = nome == u"SP_Eleitor_Inc" || nome == u"SP_Eleitor_Alt";
                    // The write mode differs between the person's row and the other steps, but a
                    // result that is not ok ends the save in both modes.
                    const auto r = q.execute(pessoa ? db::WriteMode::FailOnError : db::WriteMode::Lenient);
                    if (!r.ok)
                        throw db::DbError(r.error);
                    if (nome == u"SP_Eleitor_Inc")
                        novo = r.lastInsertId;
                }
            }
            t.commit();
        }
        // Only the saved person's three values are put in; the lists are not read again from the
        // database, so this cost does not include a query.
        listas.bairros.inserirOrdenado(valorDe(passos, "PBAIRRO").trimmed());
        listas.cidades.inserirOrdenado(valorDe(passos, "PCIDADE").trimmed());
        listas.naturalidades.inserirOrdenado(valorDe(passos, "pNatural"));
    });
}

QString salvarShellSql(db::Database &db, const std::vector<Passo> &passos)
{
    QStringList sql{QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("BEGIN IMMEDIATE")};
    for (const auto &p : passos)
        sql << bench::comLiterais(sqlDe(db, p), p.params);
    sql << QStringLiteral("COMMIT");
    return sql.join(QStringLiteral(";\n"));
}

// The shell script is written before its insert runs, so the new code has to be predicted. SQLite
// keeps the highest code given so far in sqlite_sequence: 10003 there means 10004 comes next. This
// holds only if nobody else is inserted before the script runs.
qint64 proximoCodigo(db::Database &db)
{
    return db.openSql(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'eleitor'")).integer(QStringLiteral("seq")) + 1;
}

void salvar(db::Database &db, const QString &arquivo, int n)
{
    // Raised before each save, so the first uses 1001 and no two saves in this function share a
    // seed.
    quint32 semente = 1000;
    ListasLugares listas;
    listas.carregar(db);
    std::printf("people %d: place lists in memory: %lld districts, %lld cities, %lld birthplaces\n", n,
                qint64(listas.bairros.contagem()), qint64(listas.cidades.contagem()),
                qint64(listas.naturalidades.contagem()));
    // a new person
    double layer = melhorDe3([&] { return salvarLayer(db, passosSalvar(true, 0, ++semente), listas); });
    // The next code is asked for in each run because the script before it has committed a person.
    // shell returns its own seconds, so this query and the writing of the script are not counted.
    double ref = melhorDe3([&] {
        const QString sql = salvarShellSql(db, passosSalvar(true, proximoCodigo(db), ++semente));
        return shell(arquivo, sql, true);
    });
    linha(n, "saving a new person, place lists updated in place", layer, ref, 3.0);

    // a registered person whose birth date changed
    auto alvo = [&](int k) {
        // Spreads the targets over the registry and keeps them within 1 to n: with n = 10000, k =
        // 1 gives 7920 and k = 2 gives 5839.
        const qint64 cod = 1 + (qint64(k) * 7919) % n;
        auto rs = db.query(QStringLiteral("SP_Eleitor_Consulta_PAR")).setInt(QStringLiteral("pCod_Eleitor"), cod).open();
        // Uses the code the registry returns, or the computed one when the query finds nobody.
        return rs.EOF_() ? cod : rs.integer(QStringLiteral("Cod_eleitor"));
    };
    int k = 0;
    layer = melhorDe3([&] {
        return salvarLayer(db, passosSalvar(false, alvo(++k), ++semente), listas);
    });
    // k carries on from the layer's runs, 4 to 6 after 1 to 3, so at the default sizes the shell
    // saves other people than the layer did.
    ref = melhorDe3([&] {
        return shell(arquivo, salvarShellSql(db, passosSalvar(false, alvo(++k), ++semente)), true);
    });
    linha(n, "saving a changed person, place lists updated in place", layer, ref, 3.0);
}

}  // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. The check has to come before QApplication, which
    // reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder"});
    QTemporaryDir tmp;
    const QString pasta = args.texto("folder", tmp.path());
    std::vector<int> tamanhos;
    for (const QString &a : args.soltos())
        tamanhos.push_back(a.toInt());
    if (tamanhos.empty())
        tamanhos = {10000, 100000, 1000000};
    try {
        for (int n : tamanhos) {
            const QString dir = QDir(pasta).filePath(QStringLiteral("people-%1").arg(n));
            // Files already there are replaced, so even with --folder each run starts without the
            // changes left by earlier saves.
            if (!bench::criarBases(dir))
                return 1;
            const QString arquivo = QDir(dir).filePath(QStringLiteral("jov.mdb"));
            {
                // This handle lives only in the block, so the measurements below use a newly
                // opened connection and not the one that wrote the people.
                auto db = db::Database::open(arquivo, senhaBase());
                QElapsedTimer t;
                t.start();
                const auto g = bench::gerarPessoas(*db, n);
                std::printf("people %d: generated in %.1f s: %lld people (%lld campaign workers, %lld linked), "
                            "%lld dependants, %lld vote statuses, %lld social rows, %lld assets, %lld birthday entries\n",
                            n, t.nsecsElapsed() / 1e9, g.pessoas, g.cabos, g.vinculadas, g.dependentes, g.votos,
                            g.sociais, g.bens, g.agenda);
                std::fflush(stdout);
            }
            auto db = db::Database::open(arquivo, senhaBase());  // as the program opens it
            // Printed by itself so that a reader can judge how much of a short shell time is just
            // starting the process.
            std::printf("people %d: sqlite3 shell start-up alone (part of every shell figure): %.4f s\n", n,
                        melhorDe3([&] { return shell(arquivo, QStringLiteral("SELECT 1"), true); }));
            listas(*db, arquivo, n);
            // One prefix has capitals, an accent and spaces, the other three plain letters, so the
            // search is timed for a long and a short key.
            prefixo(*db, arquivo, n, QStringLiteral("José da S"));
            prefixo(*db, arquivo, n, QStringLiteral("mar"));
            salvar(*db, arquivo, n);
        }
    } catch (const db::DbError &e) {
        // An error at one size ends the whole run; the sizes after it are not measured.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
