/*
 * Turns the worker's code into text, the lone argument of report Dr_Vinculo.
 */
#include "ImpressaoVinculos.h"

#include "motor/Relatorios.h"

namespace jov::relationships {

void imprimirVinculos(qint64 codigoCabo)
{
    reports::imprimir(QStringLiteral("Dr_Vinculo"), {QString::number(codigoCabo)});
}

}  // namespace jov::relationships
