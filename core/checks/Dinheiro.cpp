/*
 * Converts between typed text and integer cents. The reader trims, takes off the sign, splits at
 * the first comma and checks both halves as characters before any arithmetic, so a wrong character
 * never reaches a number. The writer starts from an unsigned magnitude and inserts the marks
 * itself. No locale is consulted, so the machine's regional settings have no effect.
 */
#include "Dinheiro.h"

#include <QList>
#include <limits>

namespace jov::dinheiro {
namespace {

// ASCII digits only. QChar::isDigit() also accepts digits of other scripts, for which subtracting
// u'0' would give a wrong value.
bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Checks the whole part: plain digits, or a first group of 1 to 3 digits followed by
// groups of exactly three, each after a ".". Fills the bare digits.
bool lerParteInteira(QStringView parte, QString &digitos)
{
    digitos.clear();
    if (!parte.contains(u'.')) {
        for (QChar c : parte) {
            if (!ehDigito(c))
                return false;
        }
        digitos = parte.toString();
        return true;
    }
    const auto grupos = parte.split(u'.');
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QStringView g = grupos[i];
        // "1.234" passes; "12.34" fails on its second group and ".234" on its empty first one.
        if (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3)
            return false;
        for (QChar c : g) {
            if (!ehDigito(c))
                return false;
        }
        digitos += g;
    }
    return true;
}

}  // namespace

std::optional<qint64> lerValor(const QString &texto)
{
    QStringView t = QStringView(texto).trimmed();
    bool negativo = false;
    // One sign is taken, directly before the amount. In "--5" or "- 5" the leftover character
    // fails the digit check, and a lone "-" leaves an empty text.
    if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1);
    }

    QStringView inteira = t;
    QStringView decimais;
    // A second comma stays among the decimals and is refused there.
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0) {
        inteira = t.left(virgula);
        decimais = t.mid(virgula + 1);
        if (decimais.isEmpty() || decimais.size() > 2)
            return std::nullopt;
        for (QChar c : decimais) {
            if (!ehDigito(c))
                return std::nullopt;
        }
    } else if (t.isEmpty()) {
        return std::nullopt;
    }

    QString digitos;
    if (!inteira.isEmpty() && !lerParteInteira(inteira, digitos))
        return std::nullopt;

    // 64-bit cents hold whole parts below 92.233.720.368.547.758.
    constexpr qint64 limite = std::numeric_limits<qint64>::max() / 100 - 1;
    qint64 reais = 0;
    for (QChar c : digitos) {
        reais = reais * 10 + (c.unicode() - u'0');
        // Checked after every digit, so the next multiplication cannot overflow and there is still
        // room for the cents.
        if (reais > limite)
            return std::nullopt;
    }
    qint64 centavos = 0;
    if (!decimais.isEmpty()) {
        // The first decimal counts tens of cents: ",5" is 50 and ",05" is 5.
        centavos = (decimais[0].unicode() - u'0') * 10;
        if (decimais.size() == 2)
            centavos += decimais[1].unicode() - u'0';
    }
    const qint64 total = reais * 100 + centavos;
    return negativo ? -total : total;
}

QString formatarValor(qint64 centavos)
{
    // Work unsigned so the most negative value has a magnitude too.
    const bool negativo = centavos < 0;
    const quint64 absoluto = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    const QString inteira = QString::number(absoluto / 100);

    QString agrupada;
    const qsizetype n = inteira.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes where a multiple of three digits remains: in "1234" that is before the 2.
        if (i > 0 && (n - i) % 3 == 0)
            agrupada += u'.';
        agrupada += inteira[i];
    }
    const QString resultado =
        agrupada + u',' + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QChar(u'0'));
    return negativo ? u'-' + resultado : resultado;
}

}  // namespace jov::dinheiro
