#pragma once
// The one way other windows open the person window on a person given by code.
//
//   switch (registry::abrirPessoa(codigo)) {
//   case registry::AberturaPessoa::PorBaixo: ui::Janelas::esconder(this); break;  // uncover it
//   default: break;
//   }
#include <QtGlobal>

namespace jov::registry {

enum class AberturaPessoa {
    Recusada,  // no AUT_cad ("Usuário sem Permissões" shown), or the user kept unsaved typing
    Exibida,   // the person window was shown on the person (and has closed again)
    PorBaixo,  // the person window is open lower in the stack and now shows the person; the
               // caller may uncover it
};

// Checks AUT_cad, then loads the person into the person window (asking first when the window
// is already open with unsaved typing for another person) and shows it, unless it is open
// lower in the stack. A code nobody has leaves the window empty, as its code box does.
AberturaPessoa abrirPessoa(qint64 codigo);

}  // namespace jov::registry
