#pragma once
// Opening the person window on a person given by code, from the windows of this library
// (which the person window's own library builds on, so it is reached by window name).
#include <QtGlobal>

namespace jov::reports {

// Checks AUT_cad ("Usuário sem Permissões" when refused), then writes the code into the
// person window's code box, runs that box's leave-field load and shows the window. Returns
// false when refused or when no person window is registered.
bool abrirPessoa(qint64 codigo);

}  // namespace jov::reports
