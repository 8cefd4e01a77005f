// Finance benchmark: a campaign year of entries (default 1,000,000), then what the finance
// window reads for one period, through the layer, beside the same statements run by the
// sqlite3 shell in the same run (best of 3 each; goal: at most 1.5x):
//  * the debit and credit lists of the period, every cell read as the grids show it;
//  * the count and sum of each kind (SP_Total_FINANC);
//  * the totals per expense type of each kind (SP_Total_financeiro);
// with the query plans, which must use the index on the date.
//   bench_finance [entries] [--folder DIR] [--from yyyy-MM-dd --to yyyy-MM-dd]
#include "Bancada.h"
#include "ReferenciaShell.h"
#include "checks/Dinheiro.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace jov;

namespace {

using bench::executar;

// Types, then `n` entries spread over the year: 70% debits, amounts from 0,01 to 50.000,00.
void gerar(db::Database &base, int n, const QDate &inicio, int dias)
{
    // The rows go in through the raw SQLite handle of the layer's own connection, with one
    // prepared statement.
    sqlite3 *db = base.handle();
    // One transaction holds every insert. Without it each row would be committed on its own, which
    // is far slower for a million rows.
    executar(db, "BEGIN IMMEDIATE");
    // The order matters: the entries below refer to these rows by number, counting from 1. Places
    // 1 to 12 are used for debits and 13 to 20 for credits, so a name added or moved means
    // changing the ranges in the loop.
    const char *despesas[] = {"Aluguel", "Combustível", "Gráfica", "Alimentação", "Transporte", "Som e palco",
                              "Publicidade", "Pessoal", "Telefone", "Energia", "Água", "Material de escritório",
                              "Doação de pessoa física", "Doação de pessoa jurídica", "Recursos próprios",
                              "Fundo partidário", "Evento", "Brindes", "Assessoria", "Diversos"};
    // The text is pasted between single quotes, so a name in these lists must not hold one. The
    // five payment kinds and six document kinds that follow are also referred to by number, as 1
    // to 5 and 1 to 6.
    for (const char *d : despesas)
        executar(db, QStringLiteral("INSERT INTO tipo_despesa (desc_despesa) VALUES ('%1')").arg(QString::fromUtf8(d)).toUtf8().constData());
    for (const char *p : {"Dinheiro", "Cheque", "PIX", "Transferência", "Cartão"})
        executar(db, QStringLiteral("INSERT INTO tipo_pagto (desc_pagto) VALUES ('%1')").arg(QString::fromUtf8(p)).toUtf8().constData());
    for (const char *d : {"Nota fiscal", "Recibo", "Cupom", "Contrato", "Boleto", "Extrato"})
        executar(db, QStringLiteral("INSERT INTO tipo_documento (desc_doc) VALUES ('%1')").arg(QString::fromUtf8(d)).toUtf8().constData());

    sqlite3_stmt *s = nullptr;
    const char *sql = "INSERT INTO financeiro (Tipo, Data, Tipo_DESP, tipo_doc, Num_DOC, CNPJ, tipo_pagto, Valor, nome, obs)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    // The seed is fixed, so the same size gives the same rows on each run and figures can be
    // compared. Every draw moves the sequence on: adding or dropping one changes all the values
    // after it.
    std::mt19937 r(18);
    for (int i = 0; i < n; ++i) {
        // The remainder runs from 0 to 9, and 0 to 6 make a debit: seven in ten.
        const bool debito = r() % 10 < 7;
        // With 365 days the offset is 0 to 364, so the dates go from 2026-01-01 to 2026-12-31. ISO
        // text sorts in date order, which lets a period be compared as text.
        const QByteArray data = inicio.addDays(r() % dias).toString(Qt::ISODate).toLatin1();
        const QByteArray num = QByteArray::number(100000 + r() % 900000);
        const QByteArray nome = (debito ? QByteArray("Fornecedor ") : QByteArray("Apoiador ")) + QByteArray::number(r() % 5000);
        sqlite3_bind_text(s, 1, debito ? "D" : "C", 1, SQLITE_STATIC);
        // SQLite copies this text, since the byte array dies at the end of the turn while the
        // binding outlasts it. The string literals live as long as the program and are bound
        // without a copy.
        sqlite3_bind_text(s, 2, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        // One entry in twenty has no type. The null has to be bound explicitly, because
        // sqlite3_reset keeps the bindings and the previous row's type would be stored again.
        if (r() % 20 == 0)
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_int64(s, 3, debito ? 1 + r() % 12 : 13 + r() % 8);
        sqlite3_bind_int64(s, 4, 1 + r() % 6);
        sqlite3_bind_text(s, 5, num.constData(), int(num.size()), SQLITE_TRANSIENT);
        if (r() % 3 == 0)
            sqlite3_bind_null(s, 6);
        else
            sqlite3_bind_text(s, 6, r() % 2 ? "11.222.333/0001-81" : "529.982.247-25", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 7, 1 + r() % 5);
        // Amounts are whole cents, from 1 (0,01) to 5000000 (50.000,00).
        sqlite3_bind_int64(s, 8, 1 + qint64(r() % 5000000));
        sqlite3_bind_text(s, 9, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        if (r() % 4 == 0)
            sqlite3_bind_text(s, 10, "pagamento referente ao mês", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(s, 10);
        if (sqlite3_step(s) != SQLITE_DONE) {
            // The message is copied first, as later calls on the connection may replace it.
            const QString m = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(s);
            throw db::DbError(m);
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    executar(db, "COMMIT");
    // Done after the commit, so the planner's statistics describe the finished table.
    executar(db, "ANALYZE");
}

// One statement of the measured set. The same query name may appear twice with another kind, which
// is why the kind is kept beside it.
struct Passo {
    const char *consulta;
    const char *tipo;  // Ptipo, or null
};
// This order is followed for the plans, the layer's runs and the shell's script. The two list
// queries get no Ptipo, while each of the two totals runs once for D and once for C.
const Passo kPassos[] = {{"SP_LISTA_FINANCEIRO_DEBITO", nullptr}, {"SP_Total_FINANC", "D"},
                         {"SP_LISTA_FINANCEIRO_CREDITO", nullptr}, {"SP_Total_FINANC", "C"},
                         {"SP_Total_financeiro", "C"},           {"SP_Total_financeiro", "D"}};

// Sets the values on the query it is given and returns that same object, so the caller can go
// straight on to open(). Both the plain statement and its EXPLAIN form pass through here and so
// get the same values.
db::Query &parametros(db::Query &q, const Passo &p, const QString &de, const QString &ate)
{
    q.setText(QStringLiteral("Data1"), de).setText(QStringLiteral("Data2"), ate);
    if (p.tipo)
        q.setText(QStringLiteral("Ptipo"), QString::fromLatin1(p.tipo));
    return q;
}

// Called inside the timed runs, so looking up the query and setting its parameters count in the
// layer's figure.
db::Query montar(db::Database &db, const Passo &p, const QString &de, const QString &ate)
{
    db::Query q = db.query(QString::fromLatin1(p.consulta));
    parametros(q, p, de, ate);
    return q;
}

// The statement with its parameters written in as literals, for the shell.
QString comLiterais(const QString &sql, const Passo &p, const QString &de, const QString &ate)
{
    // The same values that parametros binds, so that shell and layer read the same period. Ptipo
    // is added only for steps that have a kind.
    bench::Parametros params{{QStringLiteral("Data1"), de}, {QStringLiteral("Data2"), ate}};
    if (p.tipo)
        params.emplace_back(QStringLiteral("Ptipo"), QString::fromLatin1(p.tipo));
    return bench::comLiterais(sql, params);
}

// Reads a result as the window does: every cell as text, amounts in the money form.
qint64 ler(db::Recordset rs)
{
    qint64 celulas = 0;
    QStringList linha;
    // The column names are fetched once, since they are the same for every row of the result.
    const QStringList colunas = rs.columns();
    for (; !rs.EOF_(); rs.MoveNext()) {
        linha.clear();
        for (const QString &c : colunas) {
            // The column name decides how a cell is read: Valor and Soma, in any case, go from
            // cents to money text, and Data, in exactly this case, goes through dateText. A row of
            // Data, Valor and nome adds 3 cells.
            if (c.compare(QLatin1String("Valor"), Qt::CaseInsensitive) == 0 || c.compare(QLatin1String("Soma"), Qt::CaseInsensitive) == 0)
                linha << dinheiro::formatarValor(rs.cents(c));
            else if (c == QLatin1String("Data"))
                linha << rs.dateText(c);
            else
                linha << rs.text(c);
        }
        celulas += linha.size();
    }
    return celulas;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "from", "to"});
    const int n = args.numero(1000000);
    QTemporaryDir tmp;
    const QString pasta = args.texto("folder", tmp.path());
    // The default period covers 31 of the 365 generated days, so about 85,000 of 1,000,000 entries
    // fall in it. Dates outside 2026 find nothing.
    const QString de = args.texto("from", QStringLiteral("2026-10-01")), ate = args.texto("to", QStringLiteral("2026-10-31"));
    try {
        const QString dir = QDir(pasta).filePath(QStringLiteral("finance-%1").arg(n));
        if (!bench::criarBases(dir))
            return 1;
        const QString arquivo = QDir(dir).filePath(QStringLiteral("jov.mdb"));
        {
            // This connection lives only in this block; the measuring starts on one opened
            // afterwards.
            auto db = db::Database::open(arquivo, senhaBase());
            const double s = cronometrar([&] { gerar(*db, n, QDate(2026, 1, 1), 365); });
            std::printf("finance %d: generated in %.1f s over 2026\n", n, s);
        }
        auto db = db::Database::open(arquivo, senhaBase());  // as the program opens it
        std::printf("finance %d: period %s to %s\n", n, de.toUtf8().constData(), ate.toUtf8().constData());
        std::printf("finance %d: sqlite3 shell start-up alone (part of every shell figure): %.4f s\n", n,
                    melhorDe3([&] { return shell(arquivo, QStringLiteral("SELECT 1"), true); }));

        bool semIndice = false;
        QStringList sqlShell;
        for (const Passo &p : kPassos) {
            const QString sql = db->query(QString::fromLatin1(p.consulta)).sql();
            // Each plan is taken the way that side runs the statement: with literals in the shell,
            // with bound parameters in the layer.
            const QString plano = bench::planoShell(arquivo, comLiterais(sql, p, de, ate), true);
            db::Query explica = db->sql(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            const QString todos = bench::passosDoPlano(parametros(explica, p, de, ate).open());
            // The index is looked for by name in the layer's plan, and one step without it is
            // enough to set the flag. The shell's plan is only printed. Renaming the index means
            // changing this text too.
            if (!todos.contains(QStringLiteral("financeiro_tipo_data")))
                semIndice = true;
            std::printf("finance %d: %s%s%s plan: %s | shell plan: %s\n", n, p.consulta, p.tipo ? " " : "",
                        p.tipo ? p.tipo : "", todos.toUtf8().constData(), plano.simplified().toUtf8().constData());
            sqlShell << comLiterais(sql, p, de, ate);
        }

        qint64 celulas = 0;
        const double layer = melhorTempoDe3([&] {
            // Cleared in each run so that the count printed is that of one run, not of three.
            celulas = 0;
            for (const Passo &p : kPassos)
                celulas += ler(montar(*db, p, de, ate).open());
        });
        // All the statements go to a single shell process, so its start-up time is counted once in
        // the figure and not once per statement.
        const double ref = melhorDe3([&] { return shell(arquivo, sqlShell.join(QStringLiteral(";\n")), true); });
        std::printf("finance %d: lists, counts, sums and totals per type of the period (%lld cells): %s\n", n, celulas,
                    qPrintable(bench::beiraShell("layer", layer, ref, 1.5)));
        if (semIndice)
            std::printf("finance %d: ** a plan does not use the index on the date **\n", n);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
