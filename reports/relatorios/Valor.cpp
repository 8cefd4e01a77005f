/*
 * Reads the text in one pass of integer arithmetic: trim, sign, split at the first comma, whole
 * part, decimals. The caller's value is written only after every check has passed, so a refusal
 * leaves it untouched.
 */
#include "Valor.h"

#include <cctype>
#include <limits>

namespace jov::reports::relatorios {

bool lerValorBr(std::string_view t, long long &centavos)
{
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && branco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && branco(t.back()))
        t.remove_suffix(1);
    bool negativo = false;
    if (!t.empty() && t.front() == '-') {
        negativo = true;
        t.remove_prefix(1);
    }
    std::string_view inteira = t, decimais;
    if (const size_t virgula = t.find(','); virgula != std::string_view::npos) {
        inteira = t.substr(0, virgula);
        decimais = t.substr(virgula + 1);
        if (decimais.empty() || decimais.size() > 2)
            return false;
    }
    if (inteira.empty() && decimais.empty())
        return false;
    const bool agrupada = inteira.find('.') != std::string_view::npos;
    long long reais = 0;
    int digitosGrupo = 0;
    bool primeiroGrupo = true;
    for (size_t i = 0; i < inteira.size(); ++i) {
        const char c = inteira[i];
        if (c == '.') {
            // The first group may have one to three digits, later ones exactly three: "1.500"
            // passes, "1500.000" is refused at its dot.
            if ((primeiroGrupo && (digitosGrupo < 1 || digitosGrupo > 3)) || (!primeiroGrupo && digitosGrupo != 3))
                return false;
            primeiroGrupo = false;
            digitosGrupo = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        // Keeps reais * 100 + 99 within long long even after one more digit 9 is added.
        if (reais > (std::numeric_limits<long long>::max() / 100 - 9) / 10)
            return false;
        reais = reais * 10 + (c - '0');
        ++digitosGrupo;
    }
    // No dot closes the last group, so it is checked here: "1.50" fails.
    if (agrupada && digitosGrupo != 3)
        return false;
    long long cent = 0;
    for (size_t i = 0; i < decimais.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(decimais[i])))
            return false;
        cent = cent * 10 + (decimais[i] - '0');
    }
    // A single decimal means tenths: "900,5" gives cent 50 and 90050 in all.
    if (decimais.size() == 1)
        cent *= 10;
    centavos = reais * 100 + cent;
    if (negativo)
        centavos = -centavos;
    return true;
}

}  // namespace jov::reports::relatorios
