/*
 * Defines the one copy of each shared value, with its starting state.
 */
#include "Compartilhado.h"

namespace jov::ui {

bool Tecla_Apagar = false;
bool Selecionado_Pesquisa = false;
bool Ordem_Decrescente = false;
int Modo_Pesquisa = 0;
QString Texto_Ordenacao;

}  // namespace jov::ui
