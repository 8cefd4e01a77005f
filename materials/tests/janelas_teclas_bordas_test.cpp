// The materials windows answer exactly their keys, keep their border and boxes, and show
// their captions whole.
#include "BaseMateriais.h"

#include "Frm_Controle.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Fornecedor.h"
#include "Frm_Pesquisa_Estoque.h"
#include "Frm_Produtos.h"
#include "Frm_Retirada.h"
#include "JanelasTeste.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"


namespace jov::materials::teste {
namespace {

class JanelasDosMateriais : public BaseMateriais {
protected:
    static std::vector<::jov::testing::CasoJanela> casos()
    {
        const char *fixa = "fixa título fechar";
        return {
            // Enter: the focused button's click.
            {"Frm_Controle", [] { return new Frm_Controle; }, "Enter Esc", "fixa título fechar fora da barra de tarefas"},
            {"Frm_Produtos", [] { return new Frm_Produtos; }, "Enter Esc F1 F3 F5", fixa},
            // F1 does nothing here: the supplier search is its button only.
            {"Frm_Fornecedor", [] { return new Frm_Fornecedor; }, "Enter Esc F3 F5", fixa},
            {"Frm_Estoque_Entrada", [] { return new Frm_Estoque_Entrada; }, "Enter Esc F3 F5", fixa},
            {"Frm_Retirada", [] { return new Frm_Retirada; }, "Enter Esc F1 F3 F5", fixa},
            // Enter in the empty search box does nothing; F1 lists everything.
            {"Frm_Pesquisa_Estoque", [] { return new Frm_Pesquisa_Estoque; }, "Esc F1 F3", fixa},
        };
    }
};

TEST_F(JanelasDosMateriais, TeclasQueCadaJanelaAtende)
{
    ::jov::testing::conferirTeclas(casos(), {Qt::Key_F1});
}

TEST_F(JanelasDosMateriais, BordaECaixas)
{
    ::jov::testing::conferirBordas(casos());
}

TEST_F(JanelasDosMateriais, LegendasECamposInteirosNaFontePadrao)
{
    ::jov::testing::conferirLegendasECampos(casos());
}

}  // namespace
}  // namespace jov::materials::teste

namespace jov::materials::teste {
namespace {

// The line grids show a line of realistic values whole: a quantity of a thousand, a long
// description, amounts in the thousands.
TEST_F(JanelasDosMateriais, GradesMostramLinhasReaisInteiras)
{
    const QString cod = produto(QStringLiteral("CAMISETA ESTAMPADA TAMANHO GG"), 5000);
    const QString forne = fornecedor(QStringLiteral("GRÁFICA E EDITORA CENTRAL"));
    ::jov::testing::conferirLegendasECampos({
        {"Frm_Estoque_Entrada", [=] {
             auto *w = new Frm_Estoque_Entrada;
             w->TxtCodigo->setText(forne);
             w->TxtCodigo_LostFocus();
             w->TxtCodigo_produto->setText(cod);
             w->TxtCodigo_produto_LostFocus();
             w->TxtQtd->setText(QStringLiteral("1000"));
             w->TxtValor_uni->setText(QStringLiteral("1.234,56"));
             w->incluirLinha();
             EXPECT_EQ(w->MSFGProdutos->linhas(), 1);
             return w;
         }, "", ""},
        {"Frm_Retirada", [=] {
             auto *w = new Frm_Retirada;
             w->txtref->setText(cod);
             w->txtref_LostFocus();
             w->txtqtd->setText(QStringLiteral("1000"));
             w->incluirLinha();
             EXPECT_EQ(w->msgrid_produto->linhas(), 1);
             return w;
         }, "", ""},
    });
}

}  // namespace
}  // namespace jov::materials::teste
