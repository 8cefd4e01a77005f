// The maintenance windows answer exactly their keys, keep their border and boxes, and show
// their captions whole.
#include "FreshDatabases.h"
#include "JanelasTeste.h"
#include "backup/JanelasBackup.h"
#include "download/Frm_Download.h"
#include "exportacao/Frm_exp_excel.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <gtest/gtest.h>

#include <memory>

using namespace jov;
using namespace jov::manutencao;

namespace {

struct Caso {
    const char *janela;
    std::function<QWidget *()> fabrica;
    const char *teclas;  // of Enter, Esc, F1, F3, F5
    const char *borda;
    const char *campo = "";  // the field the keys are pressed in; default: the first
};

struct JanelasDaManutencao : ::testing::Test {
    jov::testing::FreshDatabases bases_;
    ui::MensagensGravadas msgs;
    ui::ExibicaoRoteirizada exibicao;

    static std::vector<Caso> casos()
    {
        const char *fixa = "fixa título fechar";
        return {
            {"Frm_Back_UP", [] { return new Frm_Back_UP; }, "Esc", fixa},
            {"Frm_Restore", [] { return new Frm_Restore; }, "Esc", fixa},
            {"Frm_Historico1", [] { return new Frm_Historico1; }, "Enter Esc", fixa},
            // No control box: left by "&Ok" or Esc.
            {"frm_sel_path", [] { return new frm_sel_path; }, "Enter Esc", "fixa título"},
            {"Frm_exp_excel", [] { return new Frm_exp_excel; }, "Enter Esc", fixa, "txtExcelTargetSpec"},
            {"Frm_Download", [] { return new Frm_Download; }, "Enter Esc F3", "fixa título fechar fora da barra de tarefas", "CboUF"},
        };
    }
};

TEST_F(JanelasDaManutencao, TeclasQueCadaJanelaAtende)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        EXPECT_EQ(::jov::testing::teclasUsadas(c.fabrica, QString::fromLatin1(c.campo), {Qt::Key_F1}).toStdString(), c.teclas);
        msgs.limpar();
    }
}

TEST_F(JanelasDaManutencao, BordaECaixas)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(::jov::testing::descreverBorda(j.get()).toStdString(), c.borda);
    }
}

TEST_F(JanelasDaManutencao, LegendasInteirasNaFontePadrao)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(::jov::testing::textosCortados(j.get()).join(u'|').toStdString(), "");
    }
}

}  // namespace
