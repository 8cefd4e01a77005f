#pragma once
// The people registry's entry points and the values its windows hand to each other.
#include <QString>

namespace jov::registry {

// Registers the registry's windows by name (Frm_Eleitor, ...) with the window registry, so
// the main window's menus and buttons open them. Call once at start-up.
void registrarJanelas();

// The vote status chosen in the vote-status window for a person not yet saved: the person
// window's save files it with the new person. Clearing the person window resets
// Voto_Informado and Obs_Voto.
extern bool Voto_Informado;
extern int Voto_Escolhido;   // 0 "Em aberto", 1 "Incerto", 2 "Certo", 3 "Não"
extern QString Obs_Voto;

}  // namespace jov::registry
