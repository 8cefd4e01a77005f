#pragma once
// The one way other windows open the person window on a person given by code.
//
//   switch (registry::abrirPessoa(codigo, registry::SePorBaixo::Carregar)) {
//   case registry::AberturaPessoa::PorBaixo: ui::Janelas::esconder(this); break;  // uncover it
//   default: break;
//   }
#include <QtGlobal>

namespace jov::registry {

enum class AberturaPessoa {
    Recusada,  // no AUT_cad ("Usuário sem Permissões" shown), the user kept unsaved typing,
               // or the window is open lower in the stack and the opening was refused
    Exibida,   // the person window was shown on the person (and has closed again)
    PorBaixo,  // the person window is open lower in the stack and now shows the person; the
               // caller may uncover it
};

// What to do when the person window is already open lower in the stack.
enum class SePorBaixo {
    Recusar,   // tell the user (the window's one refusal) and leave it as it is
    Carregar,  // load the person into it, for a caller that then uncovers it
};

// Checks AUT_cad, then loads the person into the person window (asking first when the window
// is already open with unsaved typing for another person) and shows it, unless it is open
// lower in the stack. A code nobody has leaves the window empty, as its code box does.
AberturaPessoa abrirPessoa(qint64 codigo, SePorBaixo seAberta = SePorBaixo::Recusar);

}  // namespace jov::registry
