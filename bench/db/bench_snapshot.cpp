// Reading 1,000,000 rows through the layer's snapshot against the same query in the sqlite3
// shell, measured in the same run.
//   bench_snapshot [rows] [folder]
#include "MkDb.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// Accented names put multi-byte UTF-8 into the rows, so text conversion is part of what is
// measured.
const char *kNomes[] = {"José", "Maria", "Antônio", "Ana", "Francisco", "Francisca", "João", "Antônia",
                        "Carlos", "Adriana", "Paulo", "Juliana", "Pedro", "Márcia", "Lucas", "Fernanda"};
const char *kSobrenomes[] = {"da Silva", "dos Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira",
                             "Alves", "Pereira", "Lima", "Gomes", "Conceição", "Ribeiro", "Araújo"};
const char *kRuas[] = {"Rua das Flores", "Avenida Brasil", "Rua São João", "Travessa Paraíso",
                       "Rua XV de Novembro", "Avenida Getúlio Vargas", "Rua da Paz"};
const char *kBairros[] = {"Centro", "Jardim América", "Vila Nova", "Boa Vista", "São José"};
const char *kCidades[] = {"São Paulo", "Campinas", "Belo Horizonte", "Curitiba", "Goiânia"};

// N is deduced from the array, and bounded excludes its upper limit, so the index stays within 0
// to N-1.
template <size_t N> const char *um(const char *(&v)[N], QRandomGenerator &g) { return v[g.bounded(int(N))]; }

// Fills the table through plain sqlite3 calls, outside the timed part. The single BEGIN ... COMMIT
// around the inserts avoids a disk commit for every row.
void gerar(const QString &arquivo, int linhas)
{
    sqlite3 *db = nullptr;
    sqlite3_open(arquivo.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE bench_pessoas (cod INTEGER PRIMARY KEY, nome TEXT, endereco TEXT, "
                     "numero INTEGER, bairro TEXT, cidade TEXT, fone TEXT, nasc TEXT);"
                     "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO bench_pessoas (nome, endereco, numero, bairro, cidade, fone, nasc) "
                           "VALUES (?,?,?,?,?,?,?)", -1, &s, nullptr);
    // The fixed seed gives the same rows on each run, so figures from different runs can be
    // compared.
    QRandomGenerator g(42);
    for (int i = 0; i < linhas; ++i) {
        QByteArray nome = QByteArray(um(kNomes, g)) + ' ' + um(kSobrenomes, g) + ' ' + um(kSobrenomes, g);
        // Gives 30000000 to 99999998, so the number has eight digits without padding.
        QByteArray fone = QByteArray::number(30000000 + g.bounded(69999999));
        // Years run from 1940 to 2004, months from 01 to 09 and days from 10 to 19, so every date
        // exists in the calendar. Draws of 35, 2 and 4 give 1975-03-14.
        QByteArray nasc = QByteArray::number(1940 + g.bounded(65)) + "-0" + QByteArray::number(1 + g.bounded(9))
                          + "-1" + QByteArray::number(g.bounded(10));
        // SQLite copies the strings built in this loop (SQLITE_TRANSIENT); the array entries are
        // literals that outlive the statement, so SQLITE_STATIC passes them without a copy.
        sqlite3_bind_text(s, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, um(kRuas, g), -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, 1 + g.bounded(3000));
        sqlite3_bind_text(s, 4, um(kBairros, g), -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 5, um(kCidades, g), -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 6, fone.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 7, nasc.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        // Reset makes the compiled statement ready for the next row, whose binds replace all seven
        // values.
        sqlite3_reset(s);
    }
    // The statement must go before the connection, because sqlite3_close refuses to close while
    // one is still open.
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? atoi(argv[1]) : 1000000;
    QTemporaryDir tmp;
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    jov::mkdb::Options o;
    o.overwrite = true;
    if (!jov::mkdb::build(pasta, o).isEmpty())
        return 1;
    const QString arquivo = pasta + "/jov.mdb";
    gerar(arquivo, linhas);
    const char *sql = "SELECT * FROM bench_pessoas";

    auto db = jov::db::Database::open(arquivo, jov::senhaBase());
    double melhorLayer = 1e9, melhorShell = 1e9;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer t;
        // The clock covers both opening the snapshot and walking it. Summing the name lengths
        // makes the loop really fetch a text from each row.
        t.start();
        auto r = db->openSql(QString::fromLatin1(sql));
        qint64 soma = 0;
        for (; !r.EOF_(); r.MoveNext())
            soma += r.text("nome").size();
        melhorLayer = std::min(melhorLayer, t.nsecsElapsed() / 1e9);
        // Checked after the time is taken: a short or empty read ends the run with an error
        // instead of printing a flattering figure.
        if (r.RecordCount() != linhas || soma == 0)
            return 1;

        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        // Restarted before the process is launched, so the shell's start-up counts in its time.
        // Its output goes to the null device, which leaves out the cost of a terminal or pipe.
        t.restart();
        p.start("sqlite3", {arquivo, QString::fromLatin1(sql)});
        p.waitForFinished(-1);
        melhorShell = std::min(melhorShell, t.nsecsElapsed() / 1e9);
    }
    std::printf("snapshot of %d rows: layer %.3f s, sqlite3 shell %.3f s, ratio %.2f (goal <= 1.50)\n",
                linhas, melhorLayer, melhorShell, melhorLayer / melhorShell);
    return 0;
}
