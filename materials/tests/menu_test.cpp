// The main window's materials entry and the menu window's buttons.
#include "BaseMateriais.h"

#include "Frm_Controle.h"
#include "shell/Frm_Principal.h"
#include "shell/Login.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Fornecedor.h"
#include "Frm_Pesquisa_Estoque.h"
#include "Frm_Produtos.h"
#include "Frm_Retirada.h"
#include "JanelasTeste.h"
#include "ui/QuindleButton.h"
#include <QRadioButton>
#include <Qt>

#include <QAction>

namespace jov::materials::teste {
namespace {

class Menu : public BaseMateriais {};

TEST_F(Menu, TheMainWindowOpensTheMaterialsMenuUnlessTheMaterialsFlagIsOff)
{
    {
        Frm_Principal p;
        auto *menu = qobject_cast<QAction *>(p.controle(QStringLiteral("mnuBensMateriais")));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->text(), QStringLiteral("Bens e Materiais"));
        menu->trigger();
        EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Controle")});
    }
    semPermissao("AUT_MAT");
    Frm_Principal p;
    Aplica_Permissoes(p);
    EXPECT_FALSE(p.habilitado(QStringLiteral("mnuBensMateriais")));
    EXPECT_TRUE(p.habilitado(QStringLiteral("mnuFinanceiro")));
}

TEST_F(Menu, EachButtonOpensItsWindow)
{
    Frm_Controle w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Controle de materiais"));
    EXPECT_TRUE(w.Opt_Materiais->isChecked());
    w.Cmd_Materiais->click();
    w.Cmd_Fornecedores->click();
    w.Cmd_Entrada->click();
    w.Cmd_Saida->click();
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Produtos"), QStringLiteral("Frm_Fornecedor"),
                                               QStringLiteral("Frm_Estoque_Entrada"), QStringLiteral("Frm_Retirada")}));
    EXPECT_TRUE(msgs->registro.isEmpty());
}

// Each window answers only its own keys, and its border is fixed with a close box only.
TEST_F(Menu, WindowsAnswerTheirOwnKeysAndHaveFixedBorders)
{
    struct Caso {
        const char *janela;
        testing::FabricaJanela fabrica;
        QString teclas;
    };
    const Caso casos[] = {
        {"Frm_Controle", [] { return new Frm_Controle; }, QStringLiteral("Enter Esc")},  // Enter: the focused button's click
        {"Frm_Produtos", [] { return new Frm_Produtos; }, QStringLiteral("Enter Esc F1 F3 F5")},
        {"Frm_Fornecedor", [] { return new Frm_Fornecedor; }, QStringLiteral("Enter Esc F3 F5")},
        {"Frm_Estoque_Entrada", [] { return new Frm_Estoque_Entrada; }, QStringLiteral("Enter Esc F3 F5")},
        {"Frm_Retirada", [] { return new Frm_Retirada; }, QStringLiteral("Enter Esc F1 F3 F5")},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(testing::teclasUsadas(k.fabrica, {}, {Qt::Key_F1}), k.teclas) << k.janela;
        std::unique_ptr<QWidget> w(k.fabrica());
        EXPECT_EQ(testing::descreverBorda(w.get()), QStringLiteral("fixa título fechar")) << k.janela;
    }
}

}  // namespace
}  // namespace jov::materials::teste
