#pragma once
// Case- and accent-folding of text as the database compares it.
#include <cstdint>
#include <string>
#include <string_view>

namespace jov::db::texto {

// Decodes one UTF-8 code point at s[i], advancing i (invalid bytes read as themselves).
char32_t proximo(std::string_view s, size_t &i);
// Base letter (upper case, accent removed) and an accent rank (0 = none) of a code point.
char32_t base(char32_t c, int *acento = nullptr);
// Collation: base letters first, then accents; case never counts.
int comparar(std::string_view a, std::string_view b);
// The folded key of a text (base letters, upper case) as UTF-8.
std::string chave(std::string_view s);
// LIKE with '%' and '_' over folded letters; `escape` (0 = none) makes the next char literal.
bool like(std::string_view padrao, std::string_view texto, char32_t escape);

}  // namespace jov::db::texto
