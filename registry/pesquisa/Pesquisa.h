#pragma once
// The search mode and where a search dialog's pick goes.
//
// A window that opens a search sets Modo_Pesquisa to its own value first. On a pick the
// dialog sets ui::Selecionado_Pesquisa, writes the chosen code as text into the receiving
// box of the mode's window (found open in the window registry by its objectName), closes,
// and then runs the box's leave-field handler that the receiving window registered:
//
//   registry::definirSaidaPesquisa(1, [](QWidget *w) { static_cast<Frm_Eleitor *>(w)->Txtcod_LostFocus(); });
//
// Modes of the person search: 0 Frm_Retirada.Txtcod, 1 Frm_Eleitor.Txtcod,
// 2 Frm_Relacionamentos.Txtcod, 3 Frm_Eleitor.Txt_Cod_Vinculo.
#include "ui/Compartilhado.h"

#include <QString>

#include <functional>

class QWidget;

namespace jov::registry {

// The shared search mode (0-3 the person search, 4-8 the material search, 33 the voting-place pick).
using ui::Modo_Pesquisa;

struct DestinoPesquisa {
    QString janela;                            // objectName of the receiving window
    QString caixa;                             // objectName of the receiving box in it
    std::function<void(QWidget *janela)> sair;  // the box's leave-field handler
};

void definirDestinoPesquisa(int modo, DestinoPesquisa destino);
// Sets only the leave-field handler of a mode (window and box stay as registered).
void definirSaidaPesquisa(int modo, std::function<void(QWidget *janela)> sair);
DestinoPesquisa destinoPesquisa(int modo);  // empty names when the mode has no receiver

// The receiving window of `modo` when it is open.
QWidget *janelaDestino(int modo);
// Sets ui::Selecionado_Pesquisa and writes `codigo` into the receiving box; returns the
// receiving window (null when it is not open: nothing is written).
QWidget *entregarCodigo(int modo, const QString &codigo);
// Runs the receiving box's leave-field handler (nothing when none is registered).
void executarSaida(int modo, QWidget *janela);

}  // namespace jov::registry
