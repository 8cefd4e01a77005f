// The person search dialog and the postal-code look-up at scale, each beside the sqlite3
// shell running the same statement in the same run (best of 3 each):
//  * a typed name prefix: the dialog's search filling its grid (goal <= 2x the shell);
//  * "Lista todos": the first screen of rows against the shell's full read (goal <= 0.1x),
//    jumps, a walk through every row, and the peak memory;
//  * SP_PCEP over a postal-code base of 1,000,000 rows: its query plan and time.
//   bench_pesquisa [people] [--cep rows] [--folder DIR]   (defaults: 1000000, 1000000)
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "MkDb.h"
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


double melhorDe3(const std::function<void()> &f)
{
    double m = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        m = std::min(m, t.nsecsElapsed() / 1e9);
    }
    return m;
}

double melhorDe3Shell(const std::function<double()> &f)
{
    double m = 1e18;
    for (int i = 0; i < 3; ++i)
        m = std::min(m, f());
    return m;
}

// VmRSS or VmHWM (the peak) of this process, in KiB.
long memoriaKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString plano(db::Database &base, const QString &sql, const char *param, const QString &valor)
{
    auto rs = base.sql(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).setText(QLatin1String(param), valor).open();
    QStringList passos;
    for (; !rs.eof(); rs.MoveNext())
        passos << rs.text(QStringLiteral("detail"));
    return passos.join(QStringLiteral("; "));
}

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
    int pessoas = 1000000, ceps = 1000000;
    QTemporaryDir tmp;
    QString pasta = tmp.path();
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--folder" && i + 1 < argc)
            pasta = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--cep" && i + 1 < argc)
            ceps = atoi(argv[++i]);
        else
            pessoas = atoi(argv[i]);
    }
    mkdb::Options o;
    o.overwrite = true;
    if (const QStringList p = mkdb::build(pasta, o); !p.isEmpty()) {
        std::fprintf(stderr, "%s\n", p.join(QLatin1Char('\n')).toUtf8().constData());
        return 1;
    }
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
    const double busca = melhorDe3([&] { w.Pesquisa_Nome(); });
    const int achados = w.msgrid->linhas();
    QString sql = db.query(QStringLiteral("SP_PESQUISA_NOME")).sql();
    QString chave = db::foldKey(digitado);
    chave.replace(QLatin1Char('\''), QLatin1String("''"));
    sql.replace(QStringLiteral("jov_chave(:pNome)"), u'\'' + chave + u'\'');
    QString planoShell;
    shell(jov, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, false, &planoShell);
    const double buscaShell = melhorDe3Shell([&] { return shell(jov, sql, false); });
    std::printf("people %d: search dialog prefix \"%s\" (%d rows): dialog %.4f s, sqlite3 shell %.4f s, "
                "ratio %.2f (goal <= 2.00) | plan: %s\n",
                pessoas, digitado.toUtf8().constData(), achados, busca, buscaShell, busca / buscaShell,
                planoShell.simplified().toUtf8().constData());

    // ---- "Lista todos" -------------------------------------------------------------------
    // The grid reads its rows as it shows them: the figure is the time from the click to the
    // first screen of rows, beside the shell reading the whole list.
    w.cancelar();  // empty grid first
    w.resize(400, 420);
    w.show();
    QApplication::processEvents();
    const long antes = memoriaKb("VmRSS:");
    int naTela = 0;
    auto primeiraTela = [&] {
        w.Lista_Todos();
        w.msgrid->viewport()->repaint();  // the rows the user sees
        naTela = 0;
        for (int l = 0; l < w.msgrid->linhas() && w.msgrid->rowViewportPosition(l) < w.msgrid->viewport()->height(); ++l)
            naTela += w.msgrid->texto(l, 0).isEmpty() ? 0 : 1;
    };
    const double tela = melhorDe3(primeiraTela);
    const double todosShell = melhorDe3Shell([&] {
        return shell(jov, QStringLiteral("SELECT Cod_eleitor, Nome, Apelido FROM eleitor ORDER BY Nome, Cod_eleitor"), true);
    });
    // Jumps (the scroll bar dragged to the middle, then to the end) and a walk through every row.
    auto irPara = [&](int linha) {
        w.msgrid->scrollTo(w.msgrid->model()->index(linha, 0));
        w.msgrid->viewport()->repaint();
    };
    const double meio = melhorDe3([&] { w.Lista_Todos(); irPara(w.msgrid->linhas() / 2); });
    const double fim = melhorDe3([&] { w.Lista_Todos(); irPara(w.msgrid->linhas() - 1); });
    QElapsedTimer tudo;
    tudo.start();
    qint64 caracteres = 0;
    for (int l = 0; l < w.msgrid->linhas(); ++l)
        caracteres += w.msgrid->texto(l, 0).size();
    const double percorrer = tudo.nsecsElapsed() / 1e9;
    const long depois = memoriaKb("VmRSS:");
    const long pico = memoriaKb("VmHWM:");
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
    const QString planoCep = plano(base, sqlCep, "Pcep", codigo);
    registry::AchadoCep achado;
    const double cepLayer = melhorDe3([&] { achado = registry::procurarCep(codigo); });
    QString sqlCepShell = sqlCep;
    sqlCepShell.replace(QStringLiteral(":Pcep"), u'\'' + codigo + u'\'');
    const double cepShell = melhorDe3Shell([&] { return shell(cep, sqlCepShell, false); });
    std::printf("postal codes %d: SP_PCEP '%s' (%d row) plan: %s | look-up %.5f s (registered people first, "
                "then the base), sqlite3 shell %.4f s\n",
                ceps, codigo.toUtf8().constData(), achado.linhas, planoCep.toUtf8().constData(), cepLayer, cepShell);
    return 0;
}
