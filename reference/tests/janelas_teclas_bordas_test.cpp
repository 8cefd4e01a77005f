// The reference editors answer Enter, Esc, F3 and F5, keep a fixed border without minimise
// or maximise boxes, and show their captions and grid headers whole.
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

TEST_F(JanelasDeReferencia, TeclasBordaELegendas)
{
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> janelas = {
        {"Frm_Grau", [] { return new Frm_Grau; }},
        {"Frm_Tipo_Bem", [] { return new Frm_Tipo_Bem; }},
        {"Frm_Qualificacao", [] { return new Frm_Qualificacao; }},
        {"Frm_Contatos", [] { return new Frm_Contatos; }},
        {"Frm_Tipo_Evento", [] { return new Frm_Tipo_Evento; }},
        {"Frm_Setor", [] { return new Frm_Setor; }},
        {"Frm_Tipo_Desp_1", [] { return new Frm_Tipo_Desp_1; }},
        {"Frm_Tipo_DOCU", [] { return new Frm_Tipo_DOCU; }},
        {"Frm_Tipo_PAGTOS", [] { return new Frm_Tipo_PAGTOS; }},
        {"Frm_Regiao", [] { return new Frm_Regiao; }},
        {"Frm_Profissao", [] { return new Frm_Profissao; }},
        {"Frm_Datas_Comem", [] { return new Frm_Datas_Comem; }},
        {"Frm_Empresa", [] { return new Frm_Empresa; }},
        {"Frm_Local_Votacao", [] { return new Frm_Local_Votacao; }},
    };
    for (const auto &[nome, fabrica] : janelas) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(::jov::testing::teclasUsadas(fabrica).toStdString(), "Enter Esc F3 F5");
        msgs->limpar();
        std::unique_ptr<QWidget> j(fabrica());
        EXPECT_EQ(::jov::testing::descreverBorda(j.get()).toStdString(), "fixa título fechar");
        EXPECT_EQ(::jov::testing::textosCortados(j.get()).join(u'|').toStdString(), "");
        EXPECT_EQ(::jov::testing::camposEstreitos(j.get()).join(u'|').toStdString(), "");
    }
}

}  // namespace
