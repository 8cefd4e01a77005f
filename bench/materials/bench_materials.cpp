// Materials benchmark (one run):
//  * data: 10,000 products, 200,000 invoice lines (20,000 invoices), 1,000,000 withdrawal
//    lines (200,000 withdrawals) by 50,000 people;
//  * opening the stock-entry and withdrawal windows (their lists), loading a 50-line
//    withdrawal, saving it as a correction (the list filled again after it) and the product
//    search, each through the windows beside the same statements in the sqlite3 shell
//    (best of 3; goal: at most 2x);
//  * two processes saving and correcting withdrawals of the same 20 products for 10 s; the
//    final balances must equal the starting balances plus every stored entry line minus every
//    stored withdrawal line.
//   bench_materials [--folder DIR] [--seconds S]
#include "Bancada.h"
#include "ReferenciaShell.h"
#include "Estoque.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Pesquisa_Estoque.h"
#include "Frm_Retirada.h"
#include "db/Base.h"
#include "db/Database.h"
#include "ui/Compartilhado.h"
#include "ui/Grade.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <random>
#include <thread>

using namespace jov;

namespace {

using bench::executar;

// Owns one prepared insert. Values are bound by position, counting from 1, and rodar then stores
// the row. Bindings stay in place after a row, so a caller has to set again each value that
// changes.
struct Inserir {
    Inserir(sqlite3 *db, const char *sql)
    {
        // When this throws, the destructor does not run, but a failed prepare leaves s null, so
        // there is nothing to release.
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Inserir() { sqlite3_finalize(s); }
    // The text is copied by SQLite because callers pass temporaries, which are gone before rodar
    // executes the statement.
    void texto(int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); }
    void numero(int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    void rodar()
    {
        // The connection is not stored here, so it is asked from the statement to get the error
        // text.
        if (sqlite3_step(s) != SQLITE_DONE)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s))));
        // Makes the statement ready for the next row; a finished statement is reset before new
        // values can be bound.
        sqlite3_reset(s);
    }
    sqlite3_stmt *s = nullptr;
};

// Totals follow from these: 20000 invoices of 10 lines give 200,000 entry lines, and 200000
// withdrawals of 5 lines give 1,000,000.
constexpr int kProdutos = 10000, kNotas = 20000, kLinhasNota = 10, kRetiradas = 200000, kLinhasRetirada = 5, kPessoas = 50000;

// Fills the tables in one transaction. Every product starts at a balance of 1000000, which is not
// adjusted for the generated lines, so the later check compares changes and not absolute balances.
void gerar(db::Database &base)
{
    sqlite3 *db = base.handle();
    // A fixed seed, so every run works on the same data.
    std::mt19937 rnd(19);
    static const char *palavras[] = {"CANETA", "CAMISETA", "BANDEIRA", "BONÉ", "ADESIVO", "SANTINHO", "CARTAZ",
                                      "FAIXA", "CHAVEIRO", "CANECA", "PANFLETO", "BOTTOM"};
    static const char *cores[] = {"AZUL", "VERDE", "AMARELO", "BRANCO", "VERMELHO", "PRETO", "LARANJA"};
    executar(db, "BEGIN");
    {
        Inserir p(db, "INSERT INTO produtos (DESCRICAO, categoria, unidade, Saldo_Atual, Saldo_Min) VALUES (?, ?, 'UN', 1000000, 10)");
        for (int i = 0; i < kProdutos; ++i) {
            // The word changes with each product and the colour after every 12. Product 25 takes
            // word 25 % 12 = 1 and colour (25 / 12) % 7 = 2, giving "CAMISETA AMARELO 25". The
            // number at the end keeps descriptions distinct once the 84 pairs repeat.
            p.texto(1, QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(palavras[i % 12]), QString::fromUtf8(cores[(i / 12) % 7])).arg(i).toUtf8());
            p.texto(2, QByteArray(i % 3 ? "Gráficos" : "Vestuário"));
            p.rodar();
        }
        Inserir f(db, "INSERT INTO fornecedor (desc_forne) VALUES (?)");
        for (int i = 0; i < 200; ++i) {
            f.texto(1, QStringLiteral("FORNECEDOR %1").arg(i).toUtf8());
            f.rodar();
        }
        Inserir e(db, "INSERT INTO eleitor (Nome, Nome_Chave) VALUES (?, ?)");
        for (int i = 0; i < kPessoas; ++i) {
            const QByteArray n = QStringLiteral("PESSOA %1").arg(i).toUtf8();
            e.texto(1, n);
            e.texto(2, n);
            e.rodar();
        }
        Inserir n(db, "INSERT INTO estoque_entrada (nota_fiscal, Cod_Forne, Data_Nota, Valor_Nota, Cod_produto, QUANTIDADE, Valor_Unitario, Valor)"
                      " VALUES (?, ?, ?, NULL, ?, ?, 150, ?)");
        // Supplier and date come from the invoice number, so the ten lines of an invoice agree on
        // them, while product and quantity are drawn per line. Invoice 250 gets supplier 1 + 250 %
        // 200 = 51.
        for (int i = 1; i <= kNotas; ++i)
            for (int l = 0; l < kLinhasNota; ++l) {
                const int q = 1 + int(rnd() % 50);
                n.numero(1, i);
                n.numero(2, 1 + i % 200);
                n.texto(3, QDate(2026, 1, 1).addDays(i % 360).toString(Qt::ISODate).toUtf8());
                n.numero(4, 1 + int(rnd() % kProdutos));
                n.numero(5, q);
                // 150 is the unit price written into the statement above, so the two must change
                // together: 20 units give 3000.
                n.numero(6, 150 * q);
                n.rodar();
            }
        Inserir m(db, "INSERT INTO movimento (Id, Retirado_por_ID, Usuario, Data, Cod_Mat_ID, Qtd) VALUES (?, ?, 1, ?, ?, ?)");
        for (int i = 1; i <= kRetiradas; ++i)
            for (int l = 0; l < kLinhasRetirada; ++l) {
                m.numero(1, i);
                m.numero(2, 1 + int(rnd() % kPessoas));
                m.texto(3, QDate(2026, 1, 1).addDays(i % 360).toString(Qt::ISODate).toUtf8());
                m.numero(4, 1 + int(rnd() % kProdutos));
                m.numero(5, 1 + int(rnd() % 5));
                m.rodar();
            }
        // The counters are set to the last numbers used above. They are written as literals, so a
        // change to kNotas or kRetiradas has to be repeated here.
        executar(db, "UPDATE numeracao SET ProximoNumeronotafiscal = 20000, ProximoNumeroMovimento = 200000");
    }
    // Runs after the inner block has closed, when all the prepared inserts are already finalized.
    executar(db, "COMMIT");
}

QString comLiteral(const QString &sql, const QString &parametro, const QString &valor)
{
    return bench::comLiterais(sql, {{parametro, valor}});
}

void figura(const char *o, double janela, double ref)
{
    std::printf("materials: %-58s %s\n", o, qPrintable(bench::beiraShell("window", janela, ref, 2.0)));
}

// ---- the two-process balance check -----------------------------------------------------

constexpr int kDisputados = 20;

// The body of one worker process, with a connection of its own. It corrects only withdrawals it
// created itself, kept in minhas, so the two workers never correct the same one; what they compete
// for is the file and the balances of the first kDisputados products.
int trabalhador(const QString &arquivo, double segundos, int semente)
{
    auto db = db::Database::open(arquivo, senhaBase());
    // The workers get different seeds and therefore make different withdrawals.
    std::mt19937 rnd(semente);
    QStringList minhas;
    int novas = 0, correcoes = 0, ocupado = 0;
    QElapsedTimer t;
    t.start();
    // The clock is read only between saves, so a save that has begun is finished even when the
    // time is up.
    while (t.elapsed() < segundos * 1000) {
        materials::Retirada r{QString::number(1 + rnd() % kPessoas), QStringLiteral("1"), QDate(2026, 12, 26), {}};
        const int linhas = 1 + int(rnd() % 5);
        // Products are numbers 1 to 20 and quantities 1 to 9. The same product may be drawn for
        // two lines of one withdrawal.
        for (int l = 0; l < linhas; ++l)
            r.linhas.append({QString::number(1 + rnd() % kDisputados), qint64(1 + rnd() % 9)});
        // The first successful save is necessarily a new withdrawal; after that about half are
        // corrections.
        const bool corrige = !minhas.isEmpty() && rnd() % 2 == 0;
        // A moment between saves, as between two users' clicks: without it one process would
        // hold the file almost all the time and the other would only wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + rnd() % 8));
        try {
            // An empty number asks for a new withdrawal, and the number given back is remembered
            // for later corrections. The counters move only after the call has returned, so a save
            // that threw is not counted as done.
            const materials::Gravacao g =
                materials::gravarRetirada(*db, r, corrige ? minhas.at(int(rnd() % minhas.size())) : QString());
            if (corrige)
                ++correcoes;
            else {
                ++novas;
                minhas << g.numero;
            }
        } catch (const db::DbError &e) {
            // Only a busy file is tolerated. Any other error leaves the loop and makes the process
            // end with code 1, which the parent looks at. The next turn draws a new withdrawal
            // instead of repeating this one.
            if (!e.ocupada())
                throw;
            ++ocupado;  // the other process held the file past the wait: try again
        }
    }
    std::printf("materials: worker %d: %d new withdrawals, %d corrections, %d busy retries\n", semente, novas, correcoes, ocupado);
    return 0;
}

// Sums over the contested products only, taken before and after the workers run.
struct Totais {
    qint64 saldos = 0, entradas = 0, saidas = 0;
};

Totais totais(db::Database &db)
{
    Totais t;
    const QString n = QString::number(kDisputados);
    // The limit matches the workers' draw of 1 to kDisputados. The two line sums use coalesce
    // because a sum over no rows is NULL and not 0.
    t.saldos = db.openSql(QStringLiteral("SELECT sum(Saldo_Atual) AS s FROM produtos WHERE Cod_MAT <= ") + n).integer(QStringLiteral("s"));
    t.entradas = db.openSql(QStringLiteral("SELECT coalesce(sum(QUANTIDADE), 0) AS s FROM estoque_entrada WHERE Cod_produto <= ") + n).integer(QStringLiteral("s"));
    t.saidas = db.openSql(QStringLiteral("SELECT coalesce(sum(Qtd), 0) AS s FROM movimento WHERE Cod_Mat_ID <= ") + n).integer(QStringLiteral("s"));
    return t;
}

// Per product: balance - entries + withdrawals, which no save, correction or delete changes.
QMap<int, qint64> bases(db::Database &db)
{
    // Example: balance 1000000, entries 500 and withdrawals 300 give 999800. Withdrawing 4 more
    // makes it 999996 - 500 + 304, again 999800.
    QMap<int, qint64> b;
    db::Recordset rs = db.openSql(QStringLiteral(
        "SELECT p.Cod_MAT AS c, p.Saldo_Atual - coalesce((SELECT sum(QUANTIDADE) FROM estoque_entrada WHERE Cod_produto = p.Cod_MAT), 0)"
        " + coalesce((SELECT sum(Qtd) FROM movimento WHERE Cod_Mat_ID = p.Cod_MAT), 0) AS b FROM produtos p WHERE p.Cod_MAT <= %1").arg(kDisputados));
    for (; !rs.EOF_(); rs.MoveNext())
        b[int(rs.integer(QStringLiteral("c")))] = rs.integer(QStringLiteral("b"));
    return b;
}

}  // namespace

int main(int argc, char **argv)
{
    // The program starts itself again as a worker, so this mode is recognised before any window
    // system is set up. The five arguments are program, flag, file, seconds and seed.
    if (argc >= 5 && QByteArray(argv[1]) == "--trabalhador") {
        QCoreApplication app(argc, argv);
        try {
            return trabalhador(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toDouble(), QByteArray(argv[4]).toInt());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "worker: %s\n", e.what());
            return 1;
        }
    }
    // Only a default: a platform already set in the environment is kept, so the windows can be
    // made visible.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "seconds"});
    QTemporaryDir tmp;
    const QString pasta = args.texto("folder", tmp.path());
    const double segundos = args.real("seconds", 10);
    try {
        const QString dir = QDir(pasta).filePath(QStringLiteral("materials"));
        if (!bench::criarBases(dir))
            return 1;
        const QString arquivo = QDir(dir).filePath(QStringLiteral("jov.mdb"));
        // The folder is set and written to the INI before Abre_Base_Silenciosa, which receives no
        // path of its own.
        definirPastaPrograma(dir);
        Grava_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), dir, arquivoRede());
        {
            auto db = db::Database::open(arquivo, senhaBase());
            const double s = cronometrar([&] { gerar(*db); });
            std::printf("materials: generated %d products, %d invoice lines, %d withdrawal lines in %.1f s\n", kProdutos,
                        kNotas * kLinhasNota, kRetiradas * kLinhasRetirada, s);
        }
        if (!Abre_Base_Silenciosa()) {
            std::fprintf(stderr, "could not open %s\n", arquivo.toUtf8().constData());
            return 1;
        }
        db::Database &db = Db_Principal();
        ui::MensagensGravadas msgs;
        std::printf("materials: sqlite3 shell start-up alone (part of every shell figure): %.4f s\n",
                    melhorDe3([&] { return shell(arquivo, QStringLiteral("SELECT 1"), true); }));

        // Opening both movement windows: their lists.
        const QString listaNotas = db.query(QStringLiteral("SP_CONSULTA_NOTA_ENTRADA")).sql();
        const QString listaRetiradas = db.query(QStringLiteral("SP_Mov_Em_retirados")).sql();
        int linhasListas = 0;
        // The row counts are read while the windows exist. Both windows are destroyed at the end
        // of the inner lambda, so the time covers building and closing them.
        const double abrir = melhorDe3([&] {
            return cronometrar([&] {
                materials::Frm_Estoque_Entrada e;
                materials::Frm_Retirada r;
                linhasListas = e.Grid_ent->linhas() + r.Grid_Retirados->linhas();
            });
        });
        figura(qPrintable(QStringLiteral("opening both movement windows (%1 rows listed)").arg(linhasListas)), abrir,
               melhorDe3([&] { return shell(arquivo, listaNotas + QStringLiteral(";\n") + listaRetiradas, true); }));

        // A 50-line withdrawal, loaded and saved as a correction.
        materials::Retirada r50{QStringLiteral("77"), QStringLiteral("1"), QDate(2026, 12, 26), {}};
        // Fifty different products, 100 to 149, with 2 units each. They lie outside the first 20,
        // so these saves leave the products of the balance check alone.
        for (int i = 0; i < 50; ++i)
            r50.linhas.append({QString::number(100 + i), 2});
        const QString numero = materials::gravarRetirada(db, r50, QString()).numero;
        materials::Frm_Retirada janela;
        const double carregar = melhorDe3([&] {
            return cronometrar([&] {
                // No focus moves in this run, so after the number is set the handler is called
                // directly to load the withdrawal.
                janela.Txt_Nota->setText(numero);
                janela.Txt_Nota_LostFocus();
            });
        });
        const QString consultaLinhas = db.query(QStringLiteral("SP_Movimento_CONSULTA")).sql();
        figura(qPrintable(QStringLiteral("loading a 50-line withdrawal (%1 lines shown)").arg(janela.msgrid_produto->linhas())), carregar,
               melhorDe3([&] { return shell(arquivo, comLiteral(consultaLinhas, QStringLiteral("PID"), numero), true); }));

        const double salvar = melhorDe3([&] {
            // The withdrawal is loaded again before each save but outside the stopwatch, so only
            // salvar is measured.
            janela.Txt_Nota->setText(numero);
            janela.Txt_Nota_LostFocus();
            return cronometrar([&] { janela.salvar(); });
        });
        // The shell's version of the same correction: one transaction with these statements on the
        // stored number, then an insert and a balance update per line. With 50 lines that makes 4
        // + 100 + 2 = 106 statements, counting the final commit and list.
        QStringList gravacao{QStringLiteral("BEGIN IMMEDIATE"),
                             comLiteral(db.query(QStringLiteral("SP_Movimento_CONSULTA")).sql(), QStringLiteral("PID"), numero),
                             comLiteral(db.query(QStringLiteral("SP_ESTORNA_NOTA_SAIDA")).sql(), QStringLiteral("pnota"), numero),
                             comLiteral(db.query(QStringLiteral("SP_EXCLUI_NOTA_SAIDA")).sql(), QStringLiteral("pnota"), numero)};
        const QString ins = db.query(QStringLiteral("SP_MOVIMENTO_ALT2")).sql();
        const QString menos = db.query(QStringLiteral("SP_ATUALIZA_SALDO_ESTOQUE_-")).sql();
        for (const materials::LinhaRetirada &l : r50.linhas) {
            const QString qtd = QString::number(l.quantidade);
            gravacao << bench::comLiterais(ins, {{QStringLiteral("PID"), numero},
                                                 {QStringLiteral("pRetirado_por_ID"), r50.pessoa},
                                                 {QStringLiteral("Puser"), QStringLiteral("1")},
                                                 {QStringLiteral("Pdata"), QStringLiteral("2026-12-26")},
                                                 {QStringLiteral("pCod_Mat_ID"), l.produto},
                                                 {QStringLiteral("pqtd"), qtd}});
            gravacao << bench::comLiterais(menos, {{QStringLiteral("pcod_mat"), l.produto}, {QStringLiteral("pqtd"), qtd}});
        }
        // The list query comes after the commit because the window's figure includes filling its
        // list again.
        gravacao << QStringLiteral("COMMIT") << listaRetiradas;
        figura("saving it corrected (and the list filled again)", salvar,
               melhorDe3([&] { return shell(arquivo, gravacao.join(QStringLiteral(";\n")), true); }));

        // The product search.
        ui::Modo_Pesquisa = 8;
        materials::Frm_Pesquisa_Estoque pesquisa;
        int achados = 0;
        const double buscar = melhorDe3([&] {
            return cronometrar([&] {
                // The text is the same "CA" that the shell's statement gets below, so both sides
                // search for the same products.
                pesquisa.txtnome->setText(QStringLiteral("CA"));
                pesquisa.Pesquisa_Nome();
                achados = pesquisa.msgrid->linhas();
            });
        });
        const QString busca = db.query(QStringLiteral("SP_PESQUISA_PRODUTO")).sql();
        figura(qPrintable(QStringLiteral("product search \"CA\" (%1 products)").arg(achados)), buscar,
               melhorDe3([&] { return shell(arquivo, comLiteral(busca, QStringLiteral("Pinicio"), QStringLiteral("CA")), true); }));

        // Two processes at once on the same products.
        const QMap<int, qint64> antes = bases(db);
        const Totais t0 = totais(db);
        // The starting figures have been read, so the connection is closed before the workers open
        // theirs. The db reference must not be used from here on; the final figures come from a
        // connection opened anew.
        Fecha_Bases();
        QProcess a, b;
        // The workers write straight to this program's output, so their summary lines appear among
        // its own.
        a.setProcessChannelMode(QProcess::ForwardedChannels);
        b.setProcessChannelMode(QProcess::ForwardedChannels);
        // The order has to match what main reads at its start: flag, file, seconds, then the seed
        // added for each process.
        const QStringList args{QStringLiteral("--trabalhador"), arquivo, QString::number(segundos)};
        a.start(QCoreApplication::applicationFilePath(), args + QStringList{QStringLiteral("1")});
        b.start(QCoreApplication::applicationFilePath(), args + QStringList{QStringLiteral("2")});
        // Allows the run time plus 60 s for start-up and a last save: 70000 ms for 10 s. The waits
        // follow one another, but both processes are already running.
        a.waitForFinished(int(segundos * 1000) + 60000);
        b.waitForFinished(int(segundos * 1000) + 60000);
        if (a.exitCode() != 0 || b.exitCode() != 0)
            std::printf("materials: ** a worker failed **\n");
        auto depois = db::Database::open(arquivo, senhaBase());
        const QMap<int, qint64> agora = bases(*depois);
        const Totais t1 = totais(*depois);
        int erradas = 0;
        // Each product is compared on its own. One missing afterwards reads as 0, which differs
        // from any starting figure other than 0.
        for (auto it = antes.begin(); it != antes.end(); ++it)
            if (agora.value(it.key()) != it.value())
                ++erradas;
        // Both tests must pass. The totals alone would miss two errors that cancel out, such as
        // one balance 3 too high and another 3 too low. The workers store no entry lines, so the
        // change in entries should be 0.
        std::printf("materials: balance check over %d products: start %lld, end %lld = start + entry lines %lld - withdrawal lines %lld "
                    "(change in withdrawal lines %lld): %s\n",
                    kDisputados, t0.saldos, t1.saldos, t1.entradas - t0.entradas, t1.saidas - t0.saidas, t1.saidas - t0.saidas,
                    erradas == 0 && t1.saldos == t0.saldos + (t1.entradas - t0.entradas) - (t1.saidas - t0.saidas)
                        ? "HOLDS"
                        : "** FAILS **");
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
