#pragma once
// Printing helpers for the printouts the program lays out itself (financial statement,
// printed statistics, envelopes), and the printing state they share.
//
// Positions are in the surface's character cells (lines and columns, see
// SuperficieImpressao.h).
#include "SuperficieImpressao.h"

#include <QString>

namespace jov {

// ---- printing state, set at the start of each printout --------------------------------

inline int Pagina_Atual = 1;       // page being printed
inline int Margem_Esquerda = 10;   // left print column
inline int Linhas_Pagina = 65;     // last printable line of a page
inline int Ajuste_Fonte = 1;       // points added to every font size by Imprime_Texto
inline int Linha_Atual = 0;        // current print line

// The font adjustment for a device: 0 for the "Epson FX-1170", 1 for any other.
int ajusteFonteDe(const QString &nomeDispositivo);

// Sets the state for a new printout on this surface: page 1, margin 10, 65 lines per
// page, the device's font adjustment, line 0.
void iniciarImpressao(const print::SuperficieImpressao &superficie);

// ---- routines -------------------------------------------------------------------------

// Prints a text with its top at `linha`.
//   tamanho: points, 0 meaning 9 (the caller's variable is set to 9 too); the font is
//            printed at tamanho + Ajuste_Fonte;
//   fonte:   empty meaning "Arial";
//   centralizado: centred on the printable width; otherwise alinhadoDireita: the text ends
//            at `coluna`; otherwise it starts at `coluna`.
// Returns the line below the printed text, rounded to a whole line (halves to even).
int Imprime_Texto(print::SuperficieImpressao &superficie, const QString &texto, double linha,
                  double coluna, int &tamanho, bool negrito = false, bool italico = false,
                  bool centralizado = false, const QString &fonte = QString(),
                  bool alinhadoDireita = false);
// The same with a size that is not written back (a literal or a constant).
int Imprime_Texto(print::SuperficieImpressao &superficie, const QString &texto, double linha,
                  double coluna, const int &tamanho = 0, bool negrito = false,
                  bool italico = false, bool centralizado = false,
                  const QString &fonte = QString(), bool alinhadoDireita = false);

// Draws a black horizontal rule at `linha` from x to x + comprimento.
//   x: 0 meaning the surface's current horizontal position (as a number or a numeric text;
//      a text that is not a number counts as 0);
//   comprimento: 0 meaning the whole printable width;
//   largura: pen width in points, 0 meaning 1.
// Returns the surface's vertical position afterwards, rounded to a whole line.
int Imprime_Linha(print::SuperficieImpressao &superficie, double linha, double x,
                  double comprimento = 0, double largura = 0,
                  Qt::PenStyle estilo = Qt::SolidLine);
int Imprime_Linha(print::SuperficieImpressao &superficie, double linha, const QString &x,
                  double comprimento = 0, double largura = 0,
                  Qt::PenStyle estilo = Qt::SolidLine);

}  // namespace jov
