#pragma once
// Amounts of money in Portuguese words, for the financial statement.
#include <QString>
#include <QtGlobal>

namespace jov {

// Writes an amount given in cents in words, with the unit words for plural and singular:
//   Valor_Extenso(123456, "Reais", "Real")
//     -> "Um Mil, Duzentos e Trinta e Quatro Reais e Cinqüenta e Seis Centavos"
//   Valor_Extenso(100000000, ...) -> "Um Milhão de Reais"
// Zero gives an empty text; a negative amount starts with "Menos ".
QString Valor_Extenso(qint64 centavos, const QString &plural = QStringLiteral("Reais"),
                      const QString &singular = QStringLiteral("Real"));

}  // namespace jov
