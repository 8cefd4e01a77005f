#pragma once
// The users, settings, tips, about, contact and suggestion windows are registered by name
// (the main window opens them through the window registry). ligarJanelasNucleo gives the
// settings window its hold on the main window: the side panel that "Não exibir tela de
// status" hides at once, and the background colour that "Restaurar COR padrão" restores.
namespace jov {

class Frm_Principal;

void ligarJanelasNucleo(Frm_Principal &principal);

}  // namespace jov
