// Age in years, months and days, month ends and 29 February included.
#include "eleitor/Idade.h"

#include <gtest/gtest.h>

using jov::registry::CalcularIdade;

namespace {

struct CasoIdade {
    const char *nascimento, *hoje;
    int anos, meses, dias;
};

TEST(Idade, AnosMesesEDias)
{
    const CasoIdade casos[] = {
        {"15/03/1990", "20/05/2024", 34, 2, 5},     // anniversary already past this year
        {"20/05/1990", "15/03/2024", 33, 9, 24},    // not yet; days back through February
        {"15/06/2000", "15/06/2024", 24, 0, 0},     // birthday today
        {"29/02/2000", "28/02/2023", 23, 0, 0},     // leap-day birth counts on 28/02 in a common year
        {"29/02/2000", "27/02/2023", 22, 11, 29},
        {"29/02/2000", "29/02/2024", 24, 0, 0},
        {"29/02/2000", "01/03/2023", 23, 0, 1},
        {"31/01/2000", "29/02/2024", 24, 1, 0},     // the 31st in a shorter month: its last day
        {"31/03/2000", "30/04/2024", 24, 1, 0},
        {"31/05/2000", "15/06/2024", 24, 0, 15},
        {"30/12/2000", "01/03/2024", 23, 2, 1},     // monthly anniversary 30/02 is 29/02
        {"29/01/2001", "28/02/2023", 22, 1, 0},     // 29/02 of a common year is 28/02
    };
    for (const auto &c : casos) {
        const auto i = CalcularIdade(QString::fromLatin1(c.nascimento),
                                     QDate::fromString(QString::fromLatin1(c.hoje), "dd/MM/yyyy"));
        SCOPED_TRACE(std::string(c.nascimento) + " em " + c.hoje);
        ASSERT_TRUE(i.valida);
        EXPECT_EQ(i.anos, c.anos);
        EXPECT_EQ(i.meses, c.meses);
        EXPECT_EQ(i.dias, c.dias);
    }
}

TEST(Idade, TextoEDatasInvalidas)
{
    EXPECT_EQ(CalcularIdade(QStringLiteral("15/03/1990"), QDate(2024, 5, 20)).texto().toStdString(),
              "34 Ano(s) 2 Mês(es) 5 Dia(s)");
    for (const char *t : {"29/02/2023", "__/__/____", "1/2/2000", "", "31/04/2000"})
        EXPECT_FALSE(CalcularIdade(QString::fromLatin1(t), QDate(2024, 5, 20)).valida) << t;
}

}  // namespace
