#pragma once
// Repair of a damaged database file: a new file beside it receives the schema and every row
// that can still be read, table by table; the damaged file itself is only read.
#include <QString>
#include <QStringList>

#include <vector>

namespace jov::db {

struct TabelaReparada {
    QString nome;
    qint64 linhas = 0;        // rows written to the copy
    bool incompleta = false;  // some of its rows could not be read (or written)
};

struct ResultadoReparo {
    bool ok = false;                     // a checked copy stands at the destination
    QString erro;                        // why there is none
    std::vector<TabelaReparada> tabelas; // in the file's own order
    QStringList naoRecriados;            // indexes, views and triggers that could not be rebuilt

    // The copy holds fewer than the damaged file should have held.
    bool perdeuAlgo() const;
    // "tabela: N" for every table that received rows or lost some, and which lost some.
    QString resumo() const;
};

// Copies what can be read of `origem` into `destino` (which must not exist): the tables first,
// then each table's rows by ranges of row ids, skipping what cannot be read, then indexes,
// views and triggers. The copy is written as a working copy beside the destination and
// takes the destination's name only once it opens with `senha` and passes SQLite's integrity
// check. A file of another password is not repaired.
ResultadoReparo repararBase(const QString &origem, const QString &destino, const QString &senha);

}  // namespace jov::db
