#pragma once
// The financial statement of a period, drawn straight onto the default printer: the
// credits entry by entry with their count and total, the debits the same way, the totals,
// the balance and the balance in words. No preview, no printer dialog.
#include "print/SuperficieImpressao.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace jov::finance {

// Where statements print: by default the system's default printer. Tests install a PDF
// file or a recording surface. A factory returns null when no printer can be opened.
using FabricaImpressora = std::function<std::unique_ptr<print::SuperficieImpressao>()>;
void definirImpressoraExtrato(FabricaImpressora fabrica);  // empty restores the default
std::unique_ptr<print::SuperficieImpressao> abrirImpressoraExtrato();

struct PeriodoExtrato {
    QString textoInicio, textoFim;  // as the period boxes show them (printed in the header)
    QVariant inicio, fim;           // the bounds passed to the list queries (ISO or no value)
};

// Lays the statement out on `superficie` (the current page onward). Throws on a failing
// query. `hoje` is printed in each page header.
void Imprime_Extrato(print::SuperficieImpressao &superficie, const PeriodoExtrato &periodo,
                     const QDate &hoje);

// Prints the statement on the statement printer. A failure (no printer, a printer error, a
// failing query) ends the printout and shows "Problemas com a impressora, favor verificar!".
// Returns whether the job was sent.
bool Imprime_Totais(const PeriodoExtrato &periodo);

// The line after a half step (L + 0.5) and after a step and a half (L + 1.5), halves going
// to the even line.
int meioPasso(int linha);
int passoEMeio(int linha);
// A count with at least two digits: 5 -> "05", 123 -> "123".
QString contagem(qint64 n);

}  // namespace jov::finance
