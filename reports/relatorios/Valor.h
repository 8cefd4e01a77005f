#pragma once
// A Brazilian amount read from stored text, without Qt, so that the same reading serves the
// program's connections and the sqlite3 shell used as a benchmark reference.
//
// Accepted: blanks around, an optional "-", the whole part as plain digits ("1500") or
// grouped by "." in threes ("1.500"), then optionally "," and one or two decimals
// ("900,5", "1.500,00", ",50"). Anything else is no amount.
#include <string_view>

namespace jov::reports::relatorios {

bool lerValorBr(std::string_view texto, long long &centavos);

}  // namespace jov::reports::relatorios
