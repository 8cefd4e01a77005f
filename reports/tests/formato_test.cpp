// Display formats of the bound text boxes.
#include "motor/Formato.h"

#include <QDate>
#include <gtest/gtest.h>

using jov::reports::formatar;

namespace {

// Runs formatar over tables of value, format and expected text, and checks dataPorExtenso on one
// date. Each table row is a Caso, and a loop in each table test turns the two UTF-8 literals into
// QString and compares them with EXPECT_EQ, so a failing row does not stop those after it. The
// value stays a QVariant because its type changes the result: under the money format the integer 5
// gives R$ 0,05 while the double 12.5 gives R$ 12,50.
struct Caso {
    QVariant valor;
    const char *formato;
    const char *esperado;
};

TEST(Formatos, DigitMasksWorkOnTheStoredText)
{
    const QString tel = QStringLiteral("####\"-\"####");
    const QString cep = QStringLiteral("##\".\"###\"-\"###");
    // Digits fill the mask from the right and surplus ones stay in the leftmost group, so
    // 912345678 gives 91234-5678. A literal with no digit to its left is dropped: 123 stays 123.
    // Text holding anything but digits comes back as stored, and null gives an empty text even
    // under 000#.
    const Caso casos[] = {
        {QStringLiteral("12345678"), "####\"-\"####", "1234-5678"},
        {QStringLiteral("912345678"), "####\"-\"####", "91234-5678"},
        {QStringLiteral("1234567"), "####\"-\"####", "123-4567"},
        {QStringLiteral("123"), "####\"-\"####", "123"},
        {QStringLiteral(""), "####\"-\"####", ""},
        {QVariant(), "####\"-\"####", ""},
        {QStringLiteral("1234-5678"), "####\"-\"####", "1234-5678"},
        {QStringLiteral("ramal 12"), "####\"-\"####", "ramal 12"},
        {QStringLiteral("12345678"), "##\".\"###\"-\"###", "12.345-678"},
        {QStringLiteral("01310100"), "##\".\"###\"-\"###", "01.310-100"},
        {QStringLiteral("7"), "000#", "0007"},
        {qlonglong(7), "000#", "0007"},
        {qlonglong(123), "000#", "0123"},
        {qlonglong(12345), "000#", "12345"},
        {QVariant(), "000#", ""},
    };
    // The value and format go into the message because the rows share one assertion, whose
    // position does not tell which row failed.
    for (const Caso &c : casos)
        EXPECT_EQ(formatar(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " / " << c.formato;
    (void)tel;
    (void)cep;
}

TEST(Formatos, MoneyDatesAndDayMonth)
{
    // Integers count cents and doubles whole reais; the minus sign goes before the currency
    // literal. Date text may be ISO, with or without a time, or already in the printed form. DD/MM
    // pads 5/3 to 05/03 and drops the year of an ISO date.
    const Caso casos[] = {
        {qlonglong(123456), "\"R$ \"#.##0,00", "R$ 1.234,56"},
        {qlonglong(5), "\"R$ \"#.##0,00", "R$ 0,05"},
        {qlonglong(0), "\"R$ \"#.##0,00", "R$ 0,00"},
        {qlonglong(-150), "\"R$ \"#.##0,00", "-R$ 1,50"},
        {qlonglong(123456789), "\"R$ \"#.##0,00", "R$ 1.234.567,89"},
        {12.5, "\"R$ \"#.##0,00", "R$ 12,50"},
        {QStringLiteral("2026-03-09"), "dd/MM/yyyy", "09/03/2026"},
        {QStringLiteral("2026-03-09 14:30:00"), "dd/MM/yyyy", "09/03/2026"},
        {QDate(2026, 1, 2), "dd/MM/yyyy", "02/01/2026"},
        {QStringLiteral("09/03/2026"), "dd/MM/yyyy", "09/03/2026"},
        {QVariant(), "dd/MM/yyyy", ""},
        {QStringLiteral("15/10"), "DD/MM", "15/10"},
        {QStringLiteral("5/3"), "DD/MM", "05/03"},
        {QStringLiteral("2026-10-15"), "DD/MM", "15/10"},
        {QStringLiteral(""), "DD/MM", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(formatar(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " / " << c.formato;
}

TEST(Formatos, LongDateInPortuguese)
{
    // Weekday and month must come out in Portuguese and lower case, with the accent of sábado.
    EXPECT_EQ(jov::reports::dataPorExtenso(QDate(2026, 12, 26)), QStringLiteral("sábado, 26 de dezembro de 2026"));
}

}  // namespace
