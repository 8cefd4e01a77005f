#pragma once
// What the benchmark programs share besides the shell reference: their command line, the fresh
// databases, SQL with its parameters written in for the shell, query plans, memory figures and
// the "program beside the shell" part of a report line.
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

struct sqlite3;

namespace jov::bench {

// A benchmark's command line: `--name value` for each name in `comValor` (given without the
// dashes), every other argument plain, in order.
class Argumentos {
public:
    Argumentos(int argc, char **argv, std::initializer_list<const char *> comValor);
    QString texto(const char *nome, const QString &padrao = {}) const;
    int inteiro(const char *nome, int padrao) const;
    double real(const char *nome, double padrao) const;
    // The last plain argument as a number, or `padrao` without any.
    int numero(int padrao) const;
    const QStringList &soltos() const { return soltos_; }

private:
    std::map<QString, QString> valores_;
    QStringList soltos_;
};

// "<program>: <por>" on stderr, and the program ends with 1.
[[noreturn]] void falhar(const QString &por);

// Seconds `programa` took to run with `args` (its output into the file `saida` when given);
// fails the benchmark when it cannot start or ends with an error.
double rodar(const QString &programa, const QStringList &args, const QString &saida = {});

// The program's fresh databases written into `pasta` (created when missing; files there are
// replaced). False, with the problems printed on stderr, when they could not be written.
bool criarBases(const QString &pasta);

// The template of a QTemporaryDir named after the benchmark inside `pasta` (the system's
// temporary folder when empty): "<pasta>/<nome>_XXXXXX".
QString modeloTemporario(const QString &pasta, const char *nome);

// `sql` run on the open handle as a script; throws db::DbError with SQLite's message.
void executar(sqlite3 *db, const char *sql);

using Parametros = std::vector<std::pair<QString, QVariant>>;

// `v` as an SQL literal: NULL, a number for integers, else quoted text.
QString literal(const QVariant &v);

// `sql` with every :Name replaced by its value (names matched whole, in any case) as an SQL
// literal. Throws db::DbError for a parameter without a value.
QString comLiterais(const QString &sql, const Parametros &params);

// The name search's statement for the shell: jov_chave(:pNome) replaced by the folded key of
// `digitado` as a literal.
QString comChave(QString sql, const QString &digitado);

// The steps of a query plan read through the layer (the rows of EXPLAIN QUERY PLAN), joined by "; ".
QString passosDoPlano(db::Recordset plano);

// The sqlite3 shell's query plan of `sql`, as the shell prints it.
QString planoShell(const QString &arquivo, const QString &sql, bool extensao);

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
long memoriaKb(const char *campo);

// "<quem> 0.1234 s, sqlite3 shell 0.1000 s, ratio 1.23 (goal <= 1.50)", followed by
// "  ** over goal **" past the goal; `casas` decimals for the seconds.
QString beiraShell(const char *quem, double nosso, double ref, double meta, int casas = 4);

}  // namespace jov::bench
