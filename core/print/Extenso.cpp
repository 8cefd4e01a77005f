/*
 * Turns an amount in cents into Portuguese words by splitting it into reais and cents. The whole
 * part is cut into groups of three digits, each worded from the lookup tables and joined from the
 * highest scale down. Valor_Extenso then adds the unit word, and words the cents by calling itself
 * with other unit words. Zero parts leave empty strings, which the callers test to decide on
 * separators.
 */
#include "Extenso.h"

#include <array>

namespace jov {
namespace {

const std::array<const char16_t *, 20> kUnidades = {
    u"", u"Um", u"Dois", u"Três", u"Quatro", u"Cinco", u"Seis", u"Sete", u"Oito", u"Nove",
    u"Dez", u"Onze", u"Doze", u"Treze", u"Quatorze", u"Quinze", u"Dezesseis", u"Dezessete",
    u"Dezoito", u"Dezenove"};
const std::array<const char16_t *, 10> kDezenas = {
    u"", u"", u"Vinte", u"Trinta", u"Quarenta", u"Cinqüenta", u"Sessenta", u"Setenta",
    u"Oitenta", u"Noventa"};
const std::array<const char16_t *, 10> kCentenas = {
    u"", u"Cento", u"Duzentos", u"Trezentos", u"Quatrocentos", u"Quinhentos", u"Seiscentos",
    u"Setecentos", u"Oitocentos", u"Novecentos"};

// Scale words of the six groups of three digits, from the highest; the lowest has none.
constexpr int kGrupos = 6;
// Indexed like the groups, highest first. The leading space lets a scale word be appended directly
// to the number.
const std::array<const char16_t *, kGrupos> kEscalaSingular = {
    u" Quatrilhão", u" Trilhão", u" Bilhão", u" Milhão", u" Mil", u""};
const std::array<const char16_t *, kGrupos> kEscalaPlural = {
    u" Quatrilhões", u" Trilhões", u" Bilhões", u" Milhões", u" Mil", u""};

QString s(const char16_t *t) { return QString::fromUtf16(t); }

// One group of three digits (1 to 999) in words.
QString grupoPorExtenso(int g)
{
    // Exactly 100 is "Cem"; the table's "Cento" serves 101 to 199, as in "Cento e Um".
    if (g == 100)
        return QStringLiteral("Cem");
    QString r = s(kCentenas[g / 100]);
    const int resto = g % 100;
    if (resto != 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        // Numbers up to 19 have a single word each, so only 20 to 99 are split: 45 gives
        // "Quarenta" and "Cinco".
        if (resto > 19) {
            r += s(kDezenas[resto / 10]);
            if (resto % 10 != 0)
                r += QStringLiteral(" e ") + s(kUnidades[resto % 10]);
        } else {
            r += s(kUnidades[resto]);
        }
    }
    return r;
}

// A whole amount (below 10^18) in words, without unit word; empty for 0.
QString inteiroPorExtenso(quint64 inteiro)
{
    std::array<int, kGrupos> grupos{};
    // Filled from the end, so the lowest digits land in the last group: 1234567 gives 0, 0, 0, 1,
    // 234, 567.
    for (int i = kGrupos - 1; i >= 0; --i) {
        grupos[i] = int(inteiro % 1000);
        inteiro /= 1000;
    }
    QString r;
    for (int i = 0; i < kGrupos; ++i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        const QString palavras = g == 1 ? QStringLiteral("Um") + s(kEscalaSingular[i])
                                        : grupoPorExtenso(g) + s(kEscalaPlural[i]);
        if (!r.isEmpty()) {
            const bool ultimo = i == kGrupos - 1;
            // Only the lowest group can take " e ", when it is below 100 or a round hundred: 1050
            // gives "Um Mil e Cinqüenta", 1200 "Um Mil e Duzentos", but 1234 has a comma after "Um
            // Mil".
            r += ultimo && (g < 100 || g % 100 == 0) ? QStringLiteral(" e ")
                                                      : QStringLiteral(", ");
        }
        r += palavras;
    }
    return r;
}

}  // namespace

QString Valor_Extenso(qint64 centavos, const QString &plural, const QString &singular)
{
    // Unsigned magnitude, so the most negative amount has one too.
    const quint64 a = centavos < 0 ? quint64(0) - quint64(centavos) : quint64(centavos);
    if (a == 0)
        return QString();
    const quint64 inteiro = a / 100;
    const quint64 fracao = a % 100;

    QString r = inteiroPorExtenso(inteiro);
    // Below one real there is no whole part, so the unit word is left out: 50 cents gives just
    // "Cinqüenta Centavos".
    if (!r.isEmpty()) {
        // "Um Milhão de Reais": a round amount of millions or more takes "de".
        const bool de = inteiro >= 1000000 && inteiro % 1000000 == 0;
        r += de ? QStringLiteral(" de ") : QStringLiteral(" ");
        r += inteiro == 1 ? singular : plural;
    }
    if (fracao != 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        // Multiplying by 100 makes the cents the whole part of the inner call. Its own fraction is
        // then 0, so the recursion ends after one level.
        r += Valor_Extenso(qint64(fracao) * 100, QStringLiteral("Centavos"),
                           QStringLiteral("Centavo"));
    }
    if (centavos < 0)
        r.prepend(QStringLiteral("Menos "));
    return r;
}

}  // namespace jov
