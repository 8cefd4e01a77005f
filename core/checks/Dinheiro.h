#pragma once
// Amounts of money as integer cents, read and written in the Brazilian form:
// "," is the decimal mark and "." groups the thousands ("1.234,56").
// Cents never pass through floating point.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace jov::dinheiro {

// Reads an amount typed by the user into cents.
// Accepted: optional blanks around, an optional leading "-", the whole part either as plain
// digits ("1234") or grouped by "." in threes ("1.234", "12.345.678"), then optionally ","
// and one or two decimals ("10,5", "0,50", ",5"). Everything else gives no value: letters,
// a misplaced "." ("1.23,4", "12.34"), more than two decimals, a lone ",", an empty text, or
// an amount too large for 64-bit cents.
std::optional<qint64> lerValor(const QString &texto);

// Writes cents as the money pattern "###,###,##0.00" shows it in Brazilian form:
// 123456 -> "1.234,56", 5 -> "0,05", 0 -> "0,00", -100000 -> "-1.000,00".
QString formatarValor(qint64 centavos);

}  // namespace jov::dinheiro
