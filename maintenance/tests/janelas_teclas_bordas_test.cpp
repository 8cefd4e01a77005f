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


using namespace jov;
using namespace jov::manutencao;

namespace {

// The three tests share one table, so a window added to it is checked for keys, border and
// captions alike.
struct JanelasDaManutencao : ::testing::Test {
    jov::testing::FreshDatabases bases_;
    ui::MensagensGravadas msgs;
    ui::ExibicaoRoteirizada exibicao;

    // Each row holds a window's name, a function that builds a new one, the keys it answers, its
    // border and boxes and, in two rows, the name of one of its fields. Building by function gives
    // every check an unused window.
    static std::vector<::jov::testing::CasoJanela> casos()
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

// F1 is passed beside the table because no row lists it.
TEST_F(JanelasDaManutencao, TeclasQueCadaJanelaAtende)
{
    ::jov::testing::conferirTeclas(casos(), {Qt::Key_F1});
}

// Compares each window with the border text of its row, such as "fixa título" for the one without
// a control box.
TEST_F(JanelasDaManutencao, BordaECaixas)
{
    ::jov::testing::conferirBordas(casos());
}

TEST_F(JanelasDaManutencao, LegendasECamposInteirosNaFontePadrao)
{
    ::jov::testing::conferirLegendasECampos(casos());
}

// Enter never leaves the focus on a field the user cannot see, and every stop shows it.
TEST_F(JanelasDaManutencao, OPercursoDoEnterSoParaEmCamposVisiveisQueMostramOFoco)
{
    ::jov::testing::conferirPercursoDoEnter(casos());
}

}  // namespace
