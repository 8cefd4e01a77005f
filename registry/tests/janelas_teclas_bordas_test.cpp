// The registry's windows answer exactly their keys, keep their border and boxes, and show
// their captions whole.
#include "eleitor_comum.h"

#include "JanelasTeste.h"
#include "endereco/Frm_Enderecos.h"
#include "foto/Frm_Foto.h"
#include "foto/Frm_Foto_Ampliada.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "ui/Janelas.h"
#include "voto/Frm_Voto.h"

#include <memory>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

// Holds one table of six windows that the three tests below hand to the shared checkers, so a
// window added to casos() gets its keys, border and captions checked together.
struct JanelasDoCadastro : EleitorFixture {
    // Constructed after the EleitorFixture base, so it is already in place when a test body starts
    // building windows.
    ui::ExibicaoRoteirizada exibicao;

    // The second field is a factory, so no window exists until a checker calls it. Frm_Voto alone
    // fills the optional fifth field, with the name of its box Txtobs.
    static std::vector<::jov::testing::CasoJanela> casos()
    {
        const char *fixa = "fixa título fechar";
        return {
            {"Frm_Eleitor", [] { return new Frm_Eleitor; }, "Enter Esc F1 F3 F5", fixa},
            {"Frm_Enderecos", [] { return new Frm_Enderecos; }, "Esc", fixa},
            // Enter in the empty search box does nothing; F1 lists everybody.
            {"Frm_Pesquisa", [] { return new Frm_Pesquisa; }, "Esc F1 F3", fixa},
            {"Frm_Voto", [] { return new Frm_Voto; }, "Enter Esc F3 F5", fixa, "Txtobs"},
            {"Frm_Foto", [] { return new Frm_Foto; }, "Esc", "sem borda"},
            {"Frm_Foto_Ampliada", [] { return new Frm_Foto_Ampliada; }, "", "sem borda fora da barra de tarefas"},
        };
    }
};

TEST_F(JanelasDoCadastro, TeclasQueCadaJanelaAtende)
{
    ::jov::testing::conferirTeclas(casos(), {Qt::Key_F1});
}

TEST_F(JanelasDoCadastro, BordaECaixas)
{
    ::jov::testing::conferirBordas(casos());
}

TEST_F(JanelasDoCadastro, LegendasECamposInteirosNaFontePadrao)
{
    ::jov::testing::conferirLegendasECampos(casos());
}

// Enter never leaves the focus on a field the user cannot see, and every stop shows it.
TEST_F(JanelasDoCadastro, OPercursoDoEnterSoParaEmCamposVisiveisQueMostramOFoco)
{
    ::jov::testing::conferirPercursoDoEnter(casos());
}

}  // namespace
