// The reference editors answer their keys, keep a fixed border without minimise or maximise
// boxes, and show their captions, grid headers and boxes whole.
#include "BaseReferencia.h"

#include "Editores.h"
#include "Frm_Empresa.h"
#include "Frm_Local_Votacao.h"
#include "JanelasTeste.h"

#include <memory>

using namespace jov;
using namespace jov::reference;

namespace {

class JanelasDeReferencia : public teste::BaseReferencia {};

// Every editor sees Enter, Esc, F3 and F5 before its fields, but the category editor, which
// leaves the keys to its fields and buttons; the qualification editor stays out of the task bar.
std::vector<::jov::testing::CasoJanela> casos()
{
    const char *todas = "Enter Esc F3 F5", *fixa = "fixa título fechar";
    return {
        {"Frm_Grau", [] { return new Frm_Grau; }, todas, fixa},
        {"Frm_Tipo_Bem", [] { return new Frm_Tipo_Bem; }, todas, fixa},
        {"Frm_Qualificacao", [] { return new Frm_Qualificacao; }, todas, "fixa título fechar fora da barra de tarefas"},
        {"Frm_Contatos", [] { return new Frm_Contatos; }, todas, fixa},
        {"Frm_Tipo_Evento", [] { return new Frm_Tipo_Evento; }, todas, fixa},
        {"Frm_Setor", [] { return new Frm_Setor; }, todas, fixa},
        {"Frm_Tipo_Desp_1", [] { return new Frm_Tipo_Desp_1; }, todas, fixa},
        {"Frm_Tipo_DOCU", [] { return new Frm_Tipo_DOCU; }, todas, fixa},
        {"Frm_Tipo_PAGTOS", [] { return new Frm_Tipo_PAGTOS; }, todas, fixa},
        {"Frm_Regiao", [] { return new Frm_Regiao; }, todas, fixa},
        {"Frm_Profissao", [] { return new Frm_Profissao; }, todas, fixa},
        {"Frm_Datas_Comem", [] { return new Frm_Datas_Comem; }, todas, fixa},
        {"Frm_Categoria", [] { return new Frm_Categoria; }, "", fixa},
        {"Frm_Empresa", [] { return new Frm_Empresa; }, todas, fixa},
        {"Frm_Local_Votacao", [] { return new Frm_Local_Votacao; }, todas, fixa},
    };
}

TEST_F(JanelasDeReferencia, TeclasQueCadaJanelaAtende)
{
    ::jov::testing::conferirTeclas(casos());
}

TEST_F(JanelasDeReferencia, BordaECaixas)
{
    ::jov::testing::conferirBordas(casos());
}

TEST_F(JanelasDeReferencia, LegendasECamposInteirosNaFontePadrao)
{
    ::jov::testing::conferirLegendasECampos(casos());
}

// Enter never leaves the focus on a field the user cannot see, and every stop shows it.
TEST_F(JanelasDeReferencia, OPercursoDoEnterSoParaEmCamposVisiveisQueMostramOFoco)
{
    ::jov::testing::conferirPercursoDoEnter(casos());
}

}  // namespace
