// The report windows answer exactly their keys, keep their border, boxes and size, and show
// their captions and the longest value of each box whole on every tab.
#include "ComumRelatorios.h"

#include "JanelasTeste.h"
#include "email/Frm_Email.h"
#include "estatisticas/Frm_Trabalha_Eleitor.h"
#include "etiquetas/Frm_Etiqueta_CFG.h"
#include "relatorios/Frm_Aniversariantes.h"
#include "relatorios/Frm_Envelope.h"
#include "relatorios/Frm_Relatorios.h"
#include "ui/Formularios.h"

namespace jov::reports::teste {
namespace {

using namespace etiquetas;
using namespace relatorios;
using jov::testing::CasoJanela;

// The preview of a shipped layout on an empty registry.
QWidget *previa()
{
    Relatorio r(QStringLiteral("Dr_Profissoes"));
    return new Frm_Visualizacao(r.documento());
}

struct Tamanho {
    const char *janela;
    jov::testing::FabricaJanela fabrica;
    QSize twips;
    bool alargada = false;  // enlarged where the program's font needs more room
};

struct JanelasDosRelatorios : BaseRelatorios {
    void SetUp() override
    {
        BaseRelatorios::SetUp();
        // The label windows work on the model of the label window below them.
        ui::Janelas::obter<Frm_Etiqueta_CFG>();
    }

    // Keys of Enter, Esc, F3, F5 (no window here has F1 or F4).
    static std::vector<CasoJanela> casos()
    {
        const char *fixa = "fixa título fechar";
        return {
            {"Frm_Relatorios", [] { return new Frm_Relatorios; }, "Enter Esc", fixa},
            {"Frm_Aniversariantes", [] { return new Frm_Aniversariantes; }, "Enter Esc", fixa},
            // Only the exit button's Esc: the window has no key preview.
            {"Frm_Envelope", [] { return new Frm_Envelope; }, "Esc", fixa},
            {"Frm_Email", [] { return new Frm_Email; }, "Enter Esc", fixa},
            // The message text keeps Enter (a new line) and Esc (the typed text is not lost).
            {"Frm_Email", [] { return new Frm_Email; }, "Enter", fixa, "txtMsg"},
            {"Frm_Trabalha_Eleitor", [] { return new Frm_Trabalha_Eleitor; }, "Enter Esc", fixa},
            {"Frm_Etiqueta_CFG", [] { return new Frm_Etiqueta_CFG; }, "Enter Esc", fixa},
            // Enter presses "Aplicar" (which closes the window).
            {"Frm_Etiqueta", [] { return new Frm_Etiqueta; }, "Enter Esc", fixa},
            {"LabelWizard", [] { return new LabelWizard; }, "Enter Esc", fixa},
            // Enter presses "Imprimir", which asks first.
            {"PrintManager", [] { return new PrintManager; }, "Enter Esc", fixa},
            {"Frm_Visualizacao", previa, "Esc", "redimensionável título maximizar fechar"},
        };
    }

    static std::vector<Tamanho> tamanhos()
    {
        return {
            {"Frm_Relatorios", [] { return new Frm_Relatorios; }, {10485, 7620}},
            {"Frm_Aniversariantes", [] { return new Frm_Aniversariantes; }, {10125, 6405}},
            {"Frm_Envelope", [] { return new Frm_Envelope; }, {5460, 3990}},
            {"Frm_Email", [] { return new Frm_Email; }, {8760, 7665}},
            {"Frm_Trabalha_Eleitor", [] { return new Frm_Trabalha_Eleitor; }, {10380, 7635}, true},
            {"Frm_Etiqueta", [] { return new Frm_Etiqueta; }, {3510, 4320}, true},  // widened for its title
            {"LabelWizard", [] { return new LabelWizard; }, {7335, 5790}, true},
            {"PrintManager", [] { return new PrintManager; }, {5310, 2685}, true},
        };
    }
};

TEST_F(JanelasDosRelatorios, TeclasQueCadaJanelaAtende) { jov::testing::conferirTeclas(casos()); }

TEST_F(JanelasDosRelatorios, BordaCaixasETamanho)
{
    jov::testing::conferirBordas(casos());
    for (const Tamanho &t : tamanhos()) {
        SCOPED_TRACE(t.janela);
        std::unique_ptr<QWidget> j(t.fabrica());
        const QSize px(ui::twips(t.twips.width()), ui::twips(t.twips.height()));
        if (t.alargada) {
            EXPECT_GE(j->width(), px.width());
            EXPECT_GE(j->height(), px.height());
        } else {
            EXPECT_EQ(j->size(), px);
        }
    }
}

TEST_F(JanelasDosRelatorios, LegendasECamposInteirosEmCadaAba) { jov::testing::conferirLegendasECampos(casos()); }

}  // namespace
}  // namespace jov::reports::teste
