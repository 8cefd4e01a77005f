#pragma once
// Values shared by the helpers of every window (module-level, one for the whole program).

#include <QString>

namespace jov::ui {

// True when the last key typed in a completing box was Backspace: the change it causes
// must not complete again.
extern bool Tecla_Apagar;
// True right after a search dialog wrote its pick into a window: the next completion is
// skipped once.
extern bool Selecionado_Pesquisa;
// Direction of the next grid sort, one value for all grids of all windows.
extern bool Ordem_Decrescente;
// Which window receives a search dialog's pick: 0-3 the person search, 4-8 the material
// search, 33 the voting-place pick of the person window. The window that opens a search
// sets it first.
extern int Modo_Pesquisa;
// The description of a report's filters and order, built while printing and shown in the
// layout's header (the filtered person reports and the contacts report).
extern QString Texto_Ordenacao;

}  // namespace jov::ui
