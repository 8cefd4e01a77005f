/*
 * Turns a stored value into the text a report prints, choosing the treatment from the format
 * string itself. The value is first reduced to plain text, and an empty text or empty format ends
 * the work there. Otherwise the format is tested for a full date, a day and month, then money, and
 * what is left is taken as a digit mask. The date and money branches read the original value,
 * because its type decides how it is understood. A value that does not suit its branch comes back
 * as its stored text.
 */
#include "Formato.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace jov::reports {

namespace {

struct Peca {
    bool marcador = false;  // '#' or '0'
    QChar ch;               // the placeholder, or one literal character
};

// Splits a format into placeholders and literal characters ("..." and \x are literal).
std::vector<Peca> pecas(const QString &formato)
{
    // Quotes are dropped and what they enclose becomes one literal piece per character, so
    // '##"."0' gives #, #, . and 0. An unclosed quote runs to the end, and a backslash in last
    // place is itself a literal.
    std::vector<Peca> r;
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < formato.size() && formato[i] != QLatin1Char('"'); ++i)
                r.push_back({false, formato[i]});
        } else if (c == QLatin1Char('\\') && i + 1 < formato.size()) {
            r.push_back({false, formato[++i]});
        } else if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            r.push_back({true, c});
        } else {
            r.push_back({false, c});
        }
    }
    return r;
}

bool soDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString texto(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole real number is written as an integer, so 1234.0 gives "1234", which a digit mask
        // can fill.
        if (d == qint64(d))
            return QString::number(qint64(d));
    }
    return v.toString();
}

QString mascaraDigitos(const QString &valor, const QString &formato)
{
    if (!soDigitos(valor))
        return valor;
    const std::vector<Peca> ps = pecas(formato);
    // Right to left: each placeholder takes the last digit left.
    int resta = int(valor.size());
    // One output slot per piece. "1234567" with '####"-"####' fills 4567, then 123, leaving the
    // leftmost slot empty: "123-4567". With "123" the first digit lies right of the dash, so the
    // dash is dropped.
    std::vector<QString> saida(ps.size());
    int primeiroComDigito = -1;  // leftmost piece showing a digit or a zero
    int primeiroMarcador = -1;
    for (int i = int(ps.size()) - 1; i >= 0; --i) {
        const Peca &p = ps[size_t(i)];
        if (!p.marcador) {
            saida[size_t(i)] = p.ch;
            continue;
        }
        primeiroMarcador = i;
        if (resta > 0) {
            saida[size_t(i)] = valor[--resta];
            primeiroComDigito = i;
        } else if (p.ch == QLatin1Char('0')) {
            saida[size_t(i)] = QStringLiteral("0");
            primeiroComDigito = i;
        }
    }
    // A format without placeholders has nowhere to put the digits, so the value is kept.
    if (primeiroMarcador < 0)
        return valor;
    QString r = valor.left(resta);  // digits beyond the mask go in front
    if (resta > 0)
        primeiroComDigito = primeiroMarcador;
    for (size_t i = 0; i < ps.size(); ++i) {
        if (!ps[i].marcador && (primeiroComDigito < 0 || int(i) < primeiroComDigito))
            continue;  // a separator with no digit before it
        r += saida[i];
    }
    return r;
}

QString moeda(const QVariant &v)
{
    qint64 centavos = 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        centavos = v.toLongLong();
        break;
    case QMetaType::Double:
        // Rounding matters: a product such as 1234.56 * 100 may fall just below the whole cent,
        // and truncation would lose one.
        centavos = qRound64(v.toDouble() * 100.0);
        break;
    default: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        // Text counts as money only when it is a whole number of cents: "1250" gives "R$ 12,50",
        // while "12,50" is returned untouched.
        const qint64 n = s.toLongLong(&ok);
        if (!ok)
            return v.toString();
        centavos = n;
    }
    }
    const bool negativo = centavos < 0;
    // The lowest qint64 has no positive counterpart, so 1 is added before negating and again as
    // unsigned: -5 becomes 4, then 5.
    const quint64 abs = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    QString inteiro = QString::number(abs / 100);
    // Working from the right keeps the remaining positions valid after each insertion: "1234567"
    // becomes "1234.567", then "1.234.567".
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    const QString cents = QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
    return (negativo ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + inteiro
           + QLatin1Char(',') + cents;
}

QDate dataIso(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T].*)?$"));
    const auto m = iso.match(s);
    // No match, or an impossible day such as 2023-02-30, yields an invalid date, which formatar
    // tests for.
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace

QString formatar(const QVariant &valor, const QString &formato)
{
    const QString stored = texto(valor);
    if (formato.isEmpty() || stored.isEmpty())
        return stored;
    // The format only selects this branch; the output order is fixed.
    if (formato.contains(QLatin1String("yyyy"))) {
        const QDate d = dataIso(valor);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : stored;
    }
    if (formato.compare(QLatin1String("DD/MM"), Qt::CaseInsensitive) == 0) {
        const QDate d = dataIso(valor);
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM"));
        static const QRegularExpression diaMes(QStringLiteral("^(\\d{1,2})/(\\d{1,2})$"));
        const auto m = diaMes.match(stored.trimmed());
        if (m.hasMatch())
            return QStringLiteral("%1/%2").arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
                .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'));
        return stored;
    }
    if (formato.contains(QLatin1String("R$")))
        return moeda(valor);
    return mascaraDigitos(stored, formato);
}

QString dataPorExtenso(const QDate &dia)
{
    // The locale is fixed, so the machine's regional settings do not change the language.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(dia, QLocale::LongFormat);
}

}  // namespace jov::reports
