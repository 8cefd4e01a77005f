#pragma once
// The printed statistics: what the statistics window shows (its grids as sorted and its
// figures), drawn straight onto the default printer in character cells.
#include "print/SuperficieImpressao.h"

#include <QDate>

#include <functional>
#include <memory>

namespace jov::reports {

class Frm_Trabalha_Eleitor;

// Where the statistics print: by default the system's default printer. Tests install a PDF
// file or a recording surface. A factory returns null when no printer can be opened.
using FabricaImpressoraEstatisticas = std::function<std::unique_ptr<print::SuperficieImpressao>()>;
void definirImpressoraEstatisticas(FabricaImpressoraEstatisticas fabrica);  // empty: the default

// Lays the statistics of the window out on `superficie`; `hoje` goes into each page header.
void Imprime_Estatisticas(print::SuperficieImpressao &superficie, const Frm_Trabalha_Eleitor &janela,
                          const QDate &hoje);

// Prints on the statistics printer, then says "Aguarde sua Impressão ?". A printer that cannot
// be opened or fails gives "Problemas com a impressora, favor verificar!". Returns whether the
// job was sent.
bool Imprime_Estatisticas(const Frm_Trabalha_Eleitor &janela);

}  // namespace jov::reports
