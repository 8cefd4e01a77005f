#pragma once
// Display formats of the report layouts' bound text boxes.
//
// Digit masks ('####"-"####', '##"."###"-"###', '000#') apply to the stored digit text, never
// through a number, so leading zeros stay: placeholders are filled from the right, '0' shows a
// zero where no digit is left, '#' shows nothing, digits beyond the mask go in front of it
// ("912345678" with '####"-"####' prints "91234-5678"), and a separator with no digit before
// it is left out. A value that is not all digits prints as stored; an empty value prints empty.
//
// '"R$ "#.##0,00' reads money as stored (integer cents; a real number is taken as reais).
// 'dd/MM/yyyy' turns an ISO date ("yyyy-MM-dd", with or without a time) into "dd/MM/yyyy";
// 'DD/MM' turns an ISO date or a "dd/MM" text into "dd/MM". Other values print as stored.
#include <QString>
#include <QVariant>

namespace jov::reports {

QString formatar(const QVariant &valor, const QString &formato);

// The current date in the long form of the program's language ("%D").
QString dataPorExtenso(const QDate &dia);

}  // namespace jov::reports
