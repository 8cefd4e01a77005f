#include "Compartilhado.h"

namespace jov::ui {

bool Tecla_Apagar = false;
bool Selecionado_Pesquisa = false;
bool Ordem_Decrescente = false;

}  // namespace jov::ui
