/*
 * Folds text so that case and accents stop mattering, then orders it, builds keys from it and
 * matches patterns against it. All of this rests on the same two steps: proximo cuts one code
 * point off the UTF-8 bytes, and base maps it to an upper-case letter plus an accent rank. Since
 * comparar, chave and like share those steps, two texts with equal keys can differ in order only
 * by their accents. No state is kept between calls.
 */
#include "Texto.h"

#include <vector>

namespace jov::db::texto {

// The caller must pass i below s.size(). Each call moves i by at least one byte, even on a broken
// or cut-off sequence, so the loops built on it end.
char32_t proximo(std::string_view s, size_t &i)
{
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = (b0 >= 0xF0) ? 4 : (b0 >= 0xE0) ? 3 : (b0 >= 0xC0) ? 2 : 1;
    if (len == 1 || i + len > s.size()) {
        ++i;
        return b0;
    }
    // The lead byte keeps 5, 4 or 3 payload bits for lengths 2, 3 and 4. For É, bytes C3 89, 0xC3
    // & 0x1F gives 3, and 3 << 6 | 9 gives 0xC9.
    char32_t c = b0 & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    return c;
}

namespace {
// Latin-1 letters U+00C0..U+00FF: base letter and accent rank.
struct Dobra { char base; char acento; };
constexpr Dobra kLatin1[64] = {
    {'A',1},{'A',2},{'A',3},{'A',4},{'A',5},{'A',6},{0,0},{'C',7},   // C0-C7 (Æ kept)
    {'E',1},{'E',2},{'E',3},{'E',5},{'I',1},{'I',2},{'I',3},{'I',5}, // C8-CF
    {0,0},{'N',4},{'O',1},{'O',2},{'O',3},{'O',4},{'O',5},{0,0},     // D0-D7 (Ð, ×)
    {'O',8},{'U',1},{'U',2},{'U',3},{'U',5},{'Y',2},{0,0},{0,0},     // D8-DF (Þ, ß)
    {'A',1},{'A',2},{'A',3},{'A',4},{'A',5},{'A',6},{0,0},{'C',7},   // E0-E7
    {'E',1},{'E',2},{'E',3},{'E',5},{'I',1},{'I',2},{'I',3},{'I',5}, // E8-EF
    {0,0},{'N',4},{'O',1},{'O',2},{'O',3},{'O',4},{'O',5},{0,0},     // F0-F7
    {'O',8},{'U',1},{'U',2},{'U',3},{'U',5},{'Y',2},{0,0},{'Y',5},   // F8-FF
};
}  // namespace

char32_t base(char32_t c, int *acento)
{
    if (acento)
        *acento = 0;
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xC0 && c <= 0xFF) {
        const Dobra &d = kLatin1[c - 0xC0];
        if (d.base) {
            if (acento)
                *acento = d.acento;
            return static_cast<char32_t>(d.base);
        }
        if (c == 0xE6) return 0xC6;  // æ
        if (c == 0xF0) return 0xD0;  // ð
        if (c == 0xFE) return 0xDE;  // þ
        return c;
    }
    if (c == 0x178)
        return 'Y';
    // Latin Extended-A: pairs of upper/lower case.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        bool pares = (c < 0x138) || (c >= 0x14A && c <= 0x177);
        if (pares)
            return (c & 1) ? c - 1 : c;
        // From 0x139 and from 0x179 the upper case is the odd code: ž (0x17E) becomes 0x17D.
        // Letters of this block fold in case only; the accent stays part of the letter.
        return (c & 1) ? c : c - 1;
    }
    return c;
}

int comparar(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    int acentos = 0;
    while (i < a.size() && j < b.size()) {
        int xa, xb;
        char32_t ca = base(proximo(a, i), &xa);
        char32_t cb = base(proximo(b, j), &xb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Only the first accent difference is kept, and it counts only when the base letters tie
        // to the end: maca sorts before maçã (rank 0 against 7 at the c), yet maçã sorts before
        // macb.
        if (acentos == 0 && xa != xb)
            acentos = xa < xb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return acentos;  // letters that differ only in case are equal
}

std::string chave(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t c = base(proximo(s, i));
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool like(std::string_view padrao, std::string_view texto, char32_t escape)
{
    // Fold both into code-point arrays; pattern items carry whether they are wildcards.
    struct Item { char32_t c; char tipo; };  // tipo: 'c' literal, '%', '_'
    std::vector<Item> p;
    p.reserve(padrao.size());
    for (size_t i = 0; i < padrao.size();) {
        char32_t c = proximo(padrao, i);
        // Tested before the wildcards, so an escaped '%' becomes a literal item. A '\' that ends
        // the pattern has nothing to escape and stands for itself.
        if (escape && c == escape && i < padrao.size()) {
            p.push_back({base(proximo(padrao, i)), 'c'});
        } else if (c == '%') {
            if (p.empty() || p.back().tipo != '%')
                p.push_back({0, '%'});
        } else if (c == '_') {
            p.push_back({0, '_'});
        } else {
            p.push_back({base(c), 'c'});
        }
    }
    std::vector<char32_t> t;
    t.reserve(texto.size());
    for (size_t i = 0; i < texto.size();)
        t.push_back(base(proximo(texto, i)));

    size_t pi = 0, ti = 0, estrela = SIZE_MAX, volta = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi].tipo == '%') {
            estrela = pi++;
            volta = ti;
        } else if (pi < p.size() && (p[pi].tipo == '_' || p[pi].c == t[ti])) {
            ++pi;
            ++ti;
        } else if (estrela != SIZE_MAX) {
            // On a mismatch the last '%' swallows one more character and matching resumes after
            // it. With %AB against AAB, B fails on the second A, so volta becomes 1 and AB then
            // matches. Earlier '%' items need no retry.
            pi = estrela + 1;
            ti = ++volta;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].tipo == '%')
        ++pi;
    // Literals or '_' left over mean the text ended too soon; an empty pattern matches only an
    // empty text.
    return pi == p.size();
}

}  // namespace jov::db::texto
