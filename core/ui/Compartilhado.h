#pragma once
// Values shared by the helpers of every window (module-level, one for the whole program).

namespace jov::ui {

// True when the last key typed in a completing box was Backspace: the change it causes
// must not complete again.
extern bool Tecla_Apagar;
// True right after a search dialog wrote its pick into a window: the next completion is
// skipped once.
extern bool Selecionado_Pesquisa;
// Direction of the next grid sort, one value for all grids of all windows.
extern bool Ordem_Decrescente;

}  // namespace jov::ui
