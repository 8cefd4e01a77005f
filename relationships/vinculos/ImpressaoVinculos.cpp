#include "ImpressaoVinculos.h"

namespace jov::relationships {

void imprimirVinculos(qint64)
{
}

}  // namespace jov::relationships
