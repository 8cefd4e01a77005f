#pragma once
// Runs a statement in the sqlite3 shell as the reference figure of a benchmark.
#include <QString>

// Seconds the shell took for `sql` on `arquivo` (output thrown away unless `saida` is given).
// `extensao` loads the program's collation and functions into the shell first. Throws
// jov::db::DbError when the shell reports an error.
double shell(const QString &arquivo, const QString &sql, bool extensao, QString *saida = nullptr);
