// The person search dialog and the postal-code look-up at scale, each beside the sqlite3
// shell running the same statement in the same run (best of 3 each):
//  * a typed name prefix: the dialog's search filling its grid (goal <= 2x the shell);
//  * "Lista todos": the first screen of rows against the shell's full read (goal <= 0.1x),
//    jumps, a walk through every row, and the peak memory;
//  * SP_PCEP over a postal-code base of 1,000,000 rows: its query plan and time.
//   bench_pesquisa [people] [--cep rows] [--folder DIR]   (defaults: 1000000, 1000000)
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "db/Base.h"
#include "db/Database.h"
#include "endereco/Enderecos.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "ui/Grade.h"
#include "pesquisa/ModeloTodos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace jov;

namespace {

void encherCep(const QString &arquivo, int linhas)
{
    auto base = db::Database::open(arquivo, senhaBase());
    sqlite3 *h = base->handle();
    base->execRaw("BEGIN IMMEDIATE");
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO CEP (CEP, ENDERECO, Bairro, cidade, UF) VALUES (?,?,?,?,?)", -1, &s, nullptr);
    static const char *ruas[] = {"RUA DAS FLORES", "AVENIDA BRASIL", "RUA SÃO JOÃO", "TRAVESSA PARAÍSO", "RUA DA PAZ"};
    static const char *ufs[] = {"SP", "RJ", "MG", "PR", "BA", "RS", "GO", "PE"};
    for (int i = 0; i < linhas; ++i) {
        const QByteArray cep = QByteArray::number(10000000 + qint64(i) * 89).right(8);
        const QByteArray rua = QByteArray(ruas[i % 5]) + ' ' + QByteArray::number(i / 5);
        sqlite3_bind_text(s, 1, cep.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, rua.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, "CENTRO", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 4, "CIDADE", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 5, ufs[i % 8], -1, SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    base->execRaw("COMMIT");
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "cep"});
    const int pessoas = args.numero(1000000), ceps = args.inteiro("cep", 1000000);
    QTemporaryDir tmp;
    const QString pasta = args.texto("folder", tmp.path());
    if (!bench::criarBases(pasta))
        return 1;
    const QString jov = pasta + QStringLiteral("/jov.mdb");
    const QString cep = pasta + QStringLiteral("/CEP.mdb");
    {
        auto db = db::Database::open(jov, senhaBase());
        bench::gerarPessoas(*db, pessoas);
    }
    encherCep(cep, ceps);
    definirPastaPrograma(pasta);
    if (!Abre_Base())
        return 1;
    db::Database &db = Db_Principal();

    // ---- typed prefix: the dialog's search into its grid ---------------------------------
    registry::Frm_Pesquisa w;
    const QString digitado = QStringLiteral("MARIA DA S");
    w.txtnome->setText(digitado);
    const double busca = melhorTempoDe3([&] { w.Pesquisa_Nome(); });
    const int achados = w.msgrid->linhas();
    const QString sql = bench::comChave(db.query(QStringLiteral("SP_PESQUISA_NOME")).sql(), digitado);
    const QString planoShell = bench::planoShell(jov, sql, false);
    const double buscaShell = melhorDe3([&] { return shell(jov, sql, false); });
    std::printf("people %d: search dialog prefix \"%s\" (%d rows): %s | plan: %s\n", pessoas,
                digitado.toUtf8().constData(), achados, qPrintable(bench::beiraShell("dialog", busca, buscaShell, 2.0)),
                planoShell.simplified().toUtf8().constData());

    // ---- "Lista todos" -------------------------------------------------------------------
    // The grid reads its rows as it shows them: the figure is the time from the click to the
    // first screen of rows, beside the shell reading the whole list.
    w.cancelar();  // empty grid first
    w.resize(400, 420);
    w.show();
    QApplication::processEvents();
    const long antes = bench::memoriaKb("VmRSS:");
    int naTela = 0;
    auto primeiraTela = [&] {
        w.Lista_Todos();
        w.msgrid->viewport()->repaint();  // the rows the user sees
        naTela = 0;
        for (int l = 0; l < w.msgrid->linhas() && w.msgrid->rowViewportPosition(l) < w.msgrid->viewport()->height(); ++l)
            naTela += w.msgrid->texto(l, 0).isEmpty() ? 0 : 1;
    };
    const double tela = melhorTempoDe3(primeiraTela);
    const double todosShell = melhorDe3([&] {
        return shell(jov, QStringLiteral("SELECT Cod_eleitor, Nome, Apelido FROM eleitor ORDER BY Nome, Cod_eleitor"), true);
    });
    // Jumps (the scroll bar dragged to the middle, then to the end) and a walk through every row.
    auto irPara = [&](int linha) {
        w.msgrid->scrollTo(w.msgrid->model()->index(linha, 0));
        w.msgrid->viewport()->repaint();
    };
    const double meio = melhorTempoDe3([&] { w.Lista_Todos(); irPara(w.msgrid->linhas() / 2); });
    const double fim = melhorTempoDe3([&] { w.Lista_Todos(); irPara(w.msgrid->linhas() - 1); });
    QElapsedTimer tudo;
    tudo.start();
    qint64 caracteres = 0;
    for (int l = 0; l < w.msgrid->linhas(); ++l)
        caracteres += w.msgrid->texto(l, 0).size();
    const double percorrer = tudo.nsecsElapsed() / 1e9;
    const long depois = bench::memoriaKb("VmRSS:");
    const long pico = bench::memoriaKb("VmHWM:");
    std::printf("people %d: \"Lista todos\" (%d rows, %d on the first screen): first screen %.4f s, sqlite3 shell "
                "full read %.4f s, ratio %.3f (goal <= 0.100)%s; jump to the middle %.4f s, to the end %.4f s; "
                "every row read in turn %.2f s (%lld characters); memory: %ld MiB before, %ld MiB after, "
                "process peak %ld MiB (the generated registry and the typed search included)\n",
                pessoas, w.msgrid->linhas(), naTela, tela, todosShell, tela / todosShell,
                tela / todosShell > 0.1 ? "  ** over goal **" : "", meio, fim, percorrer, caracteres,
                antes / 1024, depois / 1024, pico / 1024);

    // ---- SP_PCEP over the postal-code base -------------------------------------------------
    const QString codigo = QString::fromLatin1(QByteArray::number(10000000 + qint64(ceps / 2) * 89).right(8));
    db::Database &base = *bases().Db_CEP;
    const QString sqlCep = base.query(QStringLiteral("SP_PCEP")).sql();
    const QString planoCep = bench::passosDoPlano(
        base.sql(QStringLiteral("EXPLAIN QUERY PLAN ") + sqlCep).setText(QStringLiteral("Pcep"), codigo).open());
    registry::AchadoCep achado;
    const double cepLayer = melhorTempoDe3([&] { achado = registry::procurarCep(codigo); });
    const QString sqlCepShell = bench::comLiterais(sqlCep, {{QStringLiteral("Pcep"), codigo}});
    const double cepShell = melhorDe3([&] { return shell(cep, sqlCepShell, false); });
    std::printf("postal codes %d: SP_PCEP '%s' (%d row) plan: %s | look-up %.5f s (registered people first, "
                "then the base), sqlite3 shell %.4f s\n",
                ceps, codigo.toUtf8().constData(), achado.linhas, planoCep.toUtf8().constData(), cepLayer, cepShell);
    return 0;
}
