#pragma once
// The users, settings, tips, about, contact and suggestion windows are registered by name
// (the main window opens them through the window registry). ligarJanelasNucleo gives the
// settings window its hold on the main window: the side panel that "Não exibir tela de
// status" hides at once, and the background colour that "Restaurar COR padrão" restores.
class QMainWindow;

namespace jov {

// `principal` is the main window; its side panel is its child named "Painel_Lateral".
void ligarJanelasNucleo(QMainWindow &principal);

}  // namespace jov
