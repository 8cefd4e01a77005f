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

struct Caso {
    const char *janela;
    std::function<QWidget *()> fabrica;
    const char *teclas;  // of Enter, Esc, F1, F3, F5
    const char *borda;
    const char *campo = "";  // the field the keys are pressed in; default: the first
};

struct JanelasDoCadastro : EleitorFixture {
    ui::ExibicaoRoteirizada exibicao;

    static std::vector<Caso> casos()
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
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        EXPECT_EQ(::jov::testing::teclasUsadas(c.fabrica, QString::fromLatin1(c.campo), {Qt::Key_F1}).toStdString(), c.teclas);
        msgs.limpar();
    }
}

TEST_F(JanelasDoCadastro, BordaECaixas)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(::jov::testing::descreverBorda(j.get()).toStdString(), c.borda);
    }
}

TEST_F(JanelasDoCadastro, LegendasInteirasNaFontePadrao)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(::jov::testing::textosCortados(j.get()).join(u'|').toStdString(), "");
        EXPECT_EQ(::jov::testing::camposEstreitos(j.get()).join(u'|').toStdString(), "");
    }
}

}  // namespace
