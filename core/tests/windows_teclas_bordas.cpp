// Every window of the core answers exactly the keys its design gives it, keeps its border
// and boxes, and shows its captions and fields whole.
#include "FreshDatabases.h"
#include "JanelasTeste.h"
#include "shell/Frm_Principal.h"
#include "shell/Login.h"
#include "shell/Sessao.h"
#include "ui/Encerramento.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"
#include "windows/Frm_Base_Dados.h"
#include "windows/Frm_Cadastro_Senha.h"
#include "windows/Frm_Configuracao.h"
#include "windows/Frm_Sobre.h"
#include "windows/Frm_Sugestao.h"
#include "windows/Frm_dicas.h"

#include <gtest/gtest.h>

using namespace jov;

namespace {

struct JanelasDoNucleo : ::testing::Test {
    ::jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    ui::ExibicaoRoteirizada exibicao;
    ui::TemporizadoresManuais timers;  // the start-up window's timers wait
    // The login windows end the program on every way out but an accepted login: recorded
    // here, and counted afresh for each key.
    ui::EncerramentoGravado fim;
    void SetUp() override { sessao() = Sessao{}; }

    std::vector<::jov::testing::CasoJanela> casos()
    {
        return {
            {"Frm_Principal", [] { auto *p = new Frm_Principal; p->setWindowState(Qt::WindowMaximized); return p; }, "Esc", "redimensionável título minimizar maximizar fechar"},
            {"Frm_Inicial", [this] { fim.vezes = 0; return new Frm_Inicial; }, "", "sem borda fora da barra de tarefas"},
            // A fresh database is in its factory state: the boxes come filled and OK has the focus.
            {"Frm_Senha", [this] { fim.vezes = 0; return new Frm_Senha; }, "Enter Esc F3 F5", "fixa título"},
            {"Frm_Troca_Senha", [] { return new Frm_Troca_Senha; }, "Enter Esc", "fixa título"},
            {"Frm_Cadastro_Senha", [] { return new Frm_Cadastro_Senha; }, "Enter", "fixa título fechar"},
            {"Frm_Configuracao", [] { return new Frm_Configuracao; }, "Enter Esc F5", "fixa título fechar"},
            {"Frm_Base_Dados", [] { return new Frm_Base_Dados; }, "Enter Esc F5", "fixa título fechar"},
            {"Frm_Base_Erro", [] { return new Frm_Base_Erro; }, "Esc", "fixa título fechar fora da barra de tarefas"},
            {"Frm_dicas", [] { return new Frm_dicas; }, "Enter Esc", "fixa título fechar"},
            {"Frm_Sobre", [] { return new Frm_Sobre; }, "Enter Esc", "fixa título fechar"},
            {"Frm_X_Contato", [] { return new Frm_X_Contato; }, "", "sem borda fora da barra de tarefas"},
            {"Frm_Sugestao", [] { return new Frm_Sugestao; }, "Enter Esc", "fixa título fechar"},
        };
    }
};

TEST_F(JanelasDoNucleo, TeclasQueCadaJanelaAtende)
{
    ::jov::testing::conferirTeclas(casos());
}

TEST_F(JanelasDoNucleo, BordaECaixas)
{
    ::jov::testing::conferirBordas(casos());
}

TEST_F(JanelasDoNucleo, LegendasECamposInteirosNaFontePadrao)
{
    ::jov::testing::conferirLegendasECampos(casos());
}

// Enter never leaves the focus on a field the user cannot see, and every stop shows it.
TEST_F(JanelasDoNucleo, OPercursoDoEnterSoParaEmCamposVisiveisQueMostramOFoco)
{
    ::jov::testing::conferirPercursoDoEnter(casos());
}

}  // namespace
