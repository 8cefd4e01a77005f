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

// Enter never leaves the focus on a field the user cannot see, and every stop shows it.
TEST_F(JanelasDosMateriais, OPercursoDoEnterSoParaEmCamposVisiveisQueMostramOFoco)
{
    ::jov::testing::conferirPercursoDoEnter(casos());
}

}  // namespace
}  // namespace jov::materials::teste
