#include "Frm_Rel_Contatos.h"

namespace jov::relationships {

void imprimirContatos(const PedidoContatos &)
{
}

}  // namespace jov::relationships
