#pragma once
// Copies one table of a database, all its columns and rows, into an .xls workbook.
#include <QString>
#include <QStringList>

#include <functional>

namespace jov::db {
class Database;
}

namespace jov::manutencao {

// The tables the export window offers, spelt as it lists them.
const QStringList &tabelasExportaveis();

struct ResultadoExportacao {
    bool ok = false;
    bool vazia = false;         // the table has no rows or no columns (nothing written)
    QString erro;               // why it failed
    int planilhas = 0;
    qint64 registros = 0;
    qint64 textosCortados = 0;
};

// `tabela` is the table's name as the database holds it; `nomePlanilha` names the sheet.
// Dates of the known date columns become date cells, blob columns stay empty (header
// included), empty texts and Nulls are empty cells, and the program's own internal columns
// (search keys and the like) are left out. The workbook is written beside the target and renamed into place only when
// whole; on failure the target is left as it was. `progresso` runs now and then.
ResultadoExportacao exportarTabela(db::Database &base, const QString &tabela, const QString &nomePlanilha,
                                   const QString &destino, const std::function<void()> &progresso = {});

}  // namespace jov::manutencao
