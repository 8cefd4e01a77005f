// The editors whose row loads on every change of the grid's selection: what the user types
// stays in the boxes until the user picks a row, whatever a sort or the focus does to the grid.
#include "BaseReferencia.h"

#include "Editores.h"
#include "Rivo_Text.h"
#include "ui/Compartilhado.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace jov::reference::teste {
namespace {

struct CasoSelecao {
    const char *janela;
    const char *tabela;
    const char *coluna;  // the first box's column
};

void PrintTo(const CasoSelecao &c, std::ostream *os) { *os << c.janela; }

class Selecao : public BaseReferencia, public ::testing::WithParamInterface<CasoSelecao> {
protected:
    void SetUp() override
    {
        BaseReferencia::SetUp();
        registrarJanelas();
        ui::Ordem_Decrescente = false;
        w = dynamic_cast<Frm_Tabela *>(ui::Janelas::obter(QString::fromLatin1(GetParam().janela)));
        ASSERT_NE(w, nullptr);
        for (const char *t : {"Bbb", "Aaa"}) {
            w->campos()[0]->setText(QString::fromLatin1(t));
            w->salvar();
        }
        ASSERT_EQ(contar(tabela()), 2);
        w->show();
        QApplication::processEvents();
    }
    QString tabela() const { return QString::fromLatin1(GetParam().tabela); }
    QStringList gravados() const
    {
        QStringList r;
        for (auto rs = Db_Principal().openSql(QStringLiteral("SELECT %1 AS t FROM %2 ORDER BY 1")
                                                  .arg(QString::fromLatin1(GetParam().coluna), tabela()));
             !rs.EOF_(); rs.MoveNext())
            r << rs.text(QStringLiteral("t"));
        return r;
    }
    QPoint celula(int linha, int coluna) const
    {
        return w->grid1->visualRect(w->grid1->model()->index(linha, coluna)).center();
    }
    void clicar(Qt::MouseButton botao, int linha, int coluna = 1)
    {
        QTest::mouseClick(w->grid1->viewport(), botao, {}, celula(linha, coluna));
        QApplication::processEvents();
    }
    Rivo_Text *primeira() const { return w->campos()[0]; }
    Frm_Tabela *w = nullptr;
};

TEST_P(Selecao, ASortOrTheFocusArrivingInTheGridLoadsNoRow)
{
    // No row current yet: the user types a new row, then sorts the list and tabs into it.
    ASSERT_EQ(w->grid1->linhaAtual(), -1);
    primeira()->setText(QStringLiteral("Nova"));
    clicar(Qt::RightButton, 0);
    EXPECT_EQ(primeira()->Text(), QStringLiteral("Nova"));
    EXPECT_EQ(w->Txt_Matricula->text(), QString());
    EXPECT_EQ(w->grid1->texto(0, 1), QStringLiteral("Aaa"));  // it did sort
    w->grid1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(primeira()->Text(), QStringLiteral("Nova"));
    EXPECT_EQ(w->Txt_Matricula->text(), QString());
    w->salvar();
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("Aaa"), QStringLiteral("Bbb"), QStringLiteral("Nova")}));

    // A row loaded, then cleared: the sort leaves the new typing alone too.
    clicar(Qt::LeftButton, 1);
    const QString carregada = primeira()->Text();
    EXPECT_FALSE(carregada.isEmpty());
    EXPECT_FALSE(w->Txt_Matricula->text().isEmpty());
    w->cancelar();
    primeira()->setText(QStringLiteral("Outra"));
    clicar(Qt::RightButton, 0);
    clicar(Qt::RightButton, 0);
    EXPECT_EQ(primeira()->Text(), QStringLiteral("Outra"));
    EXPECT_EQ(w->Txt_Matricula->text(), QString());
    w->salvar();
    EXPECT_EQ(contar(tabela()), 4);
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_P(Selecao, AfterF3ClickingTheCurrentRowLoadsItAgain)
{
    clicar(Qt::LeftButton, 1);
    const QString chave = w->grid1->texto(1, 0);
    EXPECT_EQ(w->Txt_Matricula->text(), chave);
    EXPECT_EQ(primeira()->Text(), w->grid1->texto(1, 1));
    w->cancelar();
    ASSERT_EQ(w->grid1->linhaAtual(), 1);
    clicar(Qt::LeftButton, 1);
    EXPECT_EQ(w->Txt_Matricula->text(), chave);
    EXPECT_EQ(primeira()->Text(), w->grid1->texto(1, 1));
    // The arrow keys still load the row they move to.
    w->grid1->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w->grid1, Qt::Key_Up);
    EXPECT_EQ(w->Txt_Matricula->text(), w->grid1->texto(0, 0));
    EXPECT_EQ(primeira()->Text(), w->grid1->texto(0, 1));
}

INSTANTIATE_TEST_SUITE_P(CarregamNaSelecao, Selecao,
                         ::testing::Values(CasoSelecao{"Frm_Regiao", "tab_Regiao", "SIGLA"},
                                           CasoSelecao{"Frm_Profissao", "profissao", "desc_profissao"},
                                           CasoSelecao{"Frm_Datas_Comem", "Datas_Comemorativas", "desc_profissao"}),
                         [](const auto &i) { return std::string(i.param.janela); });

}  // namespace
}  // namespace jov::reference::teste
