#pragma once
// The printed list of a worker's links (layout Dr_Vinculo over the command Vinculos_Grouping).
#include <QtGlobal>

namespace jov::relationships {

void imprimirVinculos(qint64 codigoCabo);

}  // namespace jov::relationships
