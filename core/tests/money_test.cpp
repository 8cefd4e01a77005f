/*
 * Checks the conversion between Brazilian money text and a qint64 count of cents, in both
 * directions. One table pairs texts that lerValor must accept with their cents, a second lists
 * texts it must refuse by returning an empty optional, and a third fixes the text formatarValor
 * gives. A round trip then feeds formatted values back to the reader, so the two functions have to
 * agree on separators and sign.
 */
#include "checks/Dinheiro.h"

#include <gtest/gtest.h>
#include <limits>

using jov::dinheiro::formatarValor;
using jov::dinheiro::lerValor;

namespace {

TEST(Dinheiro, LeCentavosNaFormaBrasileira)
{
    // A single decimal digit counts tens of cents, so "10,5" is 1050 while "10,05" is 1005.
    const struct {
        const char *texto;
        qint64 centavos;
    } casos[] = {
        {"0", 0},
        {"0,00", 0},
        {"10,5", 1050},
        {"10,05", 1005},
        {",5", 50},
        {"1234,56", 123456},
        {"1.234,56", 123456},
        {"1.234", 123400},
        {"12.345.678,90", 1234567890},
        {"999.999.999,99", 99999999999},
        {"  7,25 ", 725},
        {"-5", -500},
        {"-1.000,01", -100001},
        {"0,1", 10},   // "0,1" is ten cents, exactly
        {"0,29", 29},  // no binary rounding: 0,29 stays 29 cents
        {"92233720368547756", 9223372036854775600},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = lerValor(QString::fromUtf8(c.texto));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.centavos);
    }
}

TEST(Dinheiro, RecusaOQueNaoEValor)
{
    // 92233720368547758 is refused although its 9223372036854775800 cents would fit in a qint64:
    // the reader's limit lies a little below the type's.
    for (const char *texto :
         {"", " ", "-", ",", "abc", "1a", "1.23,4", "12.34", ".123", "1..234", "1.2345",
          "1.234.56", "1,234", "1,2,3", "10,", "1,5.0", "1 234", "+5", "--5", "1e3",
          "92233720368547758", "99999999999999999999"}) {
        SCOPED_TRACE(texto);
        EXPECT_FALSE(lerValor(QString::fromUtf8(texto)).has_value());
    }
}

TEST(Dinheiro, FormataComMilharesEDuasCasas)
{
    // The smallest qint64 has no positive counterpart, so a formatter that simply negated its
    // input would overflow on the last row.
    const struct {
        qint64 centavos;
        const char *texto;
    } casos[] = {
        {0, "0,00"},
        {5, "0,05"},
        {50, "0,50"},
        {100, "1,00"},
        {99999, "999,99"},
        {100000, "1.000,00"},
        {123456, "1.234,56"},
        {123456789, "1.234.567,89"},
        {-1, "-0,01"},
        {-123456, "-1.234,56"},
        {std::numeric_limits<qint64>::min(), "-92.233.720.368.547.758,08"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.centavos);
        EXPECT_EQ(formatarValor(c.centavos), QString::fromUtf8(c.texto));
    }
}

TEST(Dinheiro, IdaEVolta)
{
    // The last value works out to 9223372036854774800, whole reais just inside the range the
    // reader accepts.
    for (qint64 v : {qint64(0), qint64(1), qint64(999), qint64(1000), qint64(100001),
                     qint64(-98765432), std::numeric_limits<qint64>::max() / 100 * 100 - 1000}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(lerValor(formatarValor(v)), v);
    }
}

}  // namespace
