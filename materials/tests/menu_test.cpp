// The main window's materials entry and the menu window's buttons.
#include "BaseMateriais.h"

#include "Frm_Controle.h"
#include "shell/Frm_Principal.h"
#include "shell/Login.h"
#include "ui/QuindleButton.h"
#include <QRadioButton>

#include <QAction>

namespace jov::materials::teste {
namespace {

// Adds nothing to the base; it only groups these tests under their own name.
class Menu : public BaseMateriais {};

TEST_F(Menu, TheMainWindowOpensTheMaterialsMenuUnlessTheMaterialsFlagIsOff)
{
    {
        // The inner block destroys this window before the flag is taken away, so the second window
        // below starts fresh.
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
    // The finance entry stays enabled, which shows that the flag switches off its own entry and
    // not the whole menu.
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
    // The whole list is compared, so a wrong order, a window shown twice or an extra one fails as
    // well. The option checked at the start is left as it is.
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Produtos"), QStringLiteral("Frm_Fornecedor"),
                                               QStringLiteral("Frm_Estoque_Entrada"), QStringLiteral("Frm_Retirada")}));
    EXPECT_TRUE(msgs->registro.isEmpty());
}

}  // namespace
}  // namespace jov::materials::teste
