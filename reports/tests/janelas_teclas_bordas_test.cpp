// The report windows answer exactly their keys, keep their border and boxes, have their
// size, and show their captions and the longest value of each box whole.
#include "ComumRelatorios.h"

#include "JanelasTeste.h"
#include "email/Frm_Email.h"
#include "estatisticas/Frm_Trabalha_Eleitor.h"
#include "etiquetas/Frm_Etiqueta_CFG.h"
#include "relatorios/Frm_Aniversariantes.h"
#include "relatorios/Frm_Envelope.h"
#include "relatorios/Frm_Relatorios.h"
#include "ui/Formularios.h"

#include <QTabWidget>

namespace jov::reports::teste {
namespace {

using namespace etiquetas;
using namespace relatorios;

using Abas = std::vector<std::pair<QTabWidget *, int>>;

struct Caso {
    const char *janela;
    std::function<QWidget *()> fabrica;
    const char *teclas;  // of Enter, Esc, F3, F5 (no window here has F1 or F4)
    const char *borda;
    QSize twips;         // the window's size; empty where it has none of its own
    const char *campo = "";  // the field the keys are pressed in; default: the first
    bool alargada = false;   // enlarged where the program's font needs more room
};

// A window with one of its tabs shown (each pair: a tab control and the tab to show), so
// that the captions and boxes of every tab are looked at.
template <typename J>
std::function<QWidget *()> naAba(std::function<std::vector<std::pair<QTabWidget *, int>>(J *)> abas)
{
    return [abas] {
        auto *j = new J;
        for (auto [t, i] : abas(j))
            t->setCurrentIndex(i);
        return static_cast<QWidget *>(j);
    };
}

// The preview of a shipped layout on an empty registry.
QWidget *previa()
{
    Relatorio r(QStringLiteral("Dr_Profissoes"));
    return new Frm_Visualizacao(r.documento());
}

struct JanelasDosRelatorios : BaseRelatorios {
    void SetUp() override
    {
        BaseRelatorios::SetUp();
        // The label windows work on the model of the label window below them.
        ui::Janelas::obter<Frm_Etiqueta_CFG>();
    }

    static std::vector<Caso> casos()
    {
        const char *fixa = "fixa título fechar";
        return {
            {"Frm_Relatorios", [] { return new Frm_Relatorios; }, "Enter Esc", fixa, {10485, 7620}},
            {"Frm_Relatorios Relacionais", naAba<Frm_Relatorios>([](auto *j) { return Abas{{j->SSTab2, 1}}; }),
             "Enter Esc", fixa, {10485, 7620}},
            {"Frm_Relatorios Sociais", naAba<Frm_Relatorios>([](auto *j) { return Abas{{j->SSTab2, 2}}; }),
             "Enter Esc", fixa, {10485, 7620}},
            {"Frm_Relatorios Dependentes", naAba<Frm_Relatorios>([](auto *j) { return Abas{{j->SSTab2, 3}}; }),
             "Enter Esc", fixa, {10485, 7620}},
            {"Frm_Relatorios Formatação", naAba<Frm_Relatorios>([](auto *j) { return Abas{{j->SSTab1, 1}}; }),
             "Enter Esc", fixa, {10485, 7620}},
            {"Frm_Aniversariantes", [] { return new Frm_Aniversariantes; }, "Enter Esc", fixa, {10125, 6405}},
            // Only the exit button's Esc: the window has no key preview.
            {"Frm_Envelope", [] { return new Frm_Envelope; }, "Esc", fixa, {5460, 3990}},
            {"Frm_Email", [] { return new Frm_Email; }, "Enter Esc", fixa, {8760, 7665}},
            // The message text keeps Enter (a new line) and Esc (the typed text is not lost).
            {"Frm_Email", [] { return new Frm_Email; }, "Enter", fixa, {8760, 7665}, "txtMsg"},
            {"Frm_Email Configurações", naAba<Frm_Email>([](auto *j) { return Abas{{j->SSTab1, 1}}; }), "Enter Esc",
             fixa, {8760, 7665}},
            {"Frm_Trabalha_Eleitor", [] { return new Frm_Trabalha_Eleitor; }, "Enter Esc", fixa, {10380, 7635}},
            {"Frm_Trabalha_Eleitor Cadastrais", naAba<Frm_Trabalha_Eleitor>([](auto *j) { return Abas{{j->SSTab1, 1}}; }),
             "Enter Esc", fixa, {10380, 7635}},
            {"Frm_Trabalha_Eleitor Cadastro Geral", naAba<Frm_Trabalha_Eleitor>([](auto *j) { return Abas{{j->TabB, 0}}; }),
             "Enter Esc", fixa, {10380, 7635}},
            {"Frm_Etiqueta_CFG", [] { return new Frm_Etiqueta_CFG; }, "Enter Esc", fixa, {}},
            // Enter presses "Aplicar" (which closes the window).
            {"Frm_Etiqueta", [] { return new Frm_Etiqueta; }, "Enter Esc", fixa, {3510, 4320}},
            {"LabelWizard", [] { return new LabelWizard; }, "Enter Esc", fixa, {7335, 5790}, "", true},
            // Enter presses "Imprimir", which asks first.
            {"PrintManager", [] { return new PrintManager; }, "Enter Esc", fixa, {5310, 2685}, "", true},
            {"Frm_Visualizacao", previa, "Esc", "redimensionável título maximizar fechar", {}},
        };
    }
};

TEST_F(JanelasDosRelatorios, TeclasQueCadaJanelaAtende)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        EXPECT_EQ(::jov::testing::teclasUsadas(c.fabrica, QString::fromLatin1(c.campo)).toStdString(), c.teclas);
        msgs->limpar();
    }
}

TEST_F(JanelasDosRelatorios, BordaCaixasETamanho)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(::jov::testing::descreverBorda(j.get()).toStdString(), c.borda);
        const QSize tamanho(ui::twips(c.twips.width()), ui::twips(c.twips.height()));
        if (c.alargada) {
            EXPECT_GE(j->width(), tamanho.width());
            EXPECT_GE(j->height(), tamanho.height());
        } else if (!c.twips.isEmpty()) {
            EXPECT_EQ(j->size(), tamanho);
        }
    }
}

TEST_F(JanelasDosRelatorios, LegendasInteirasNaFontePadrao)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(::jov::testing::textosCortados(j.get()).join(u'|').toStdString(), "");
        EXPECT_EQ(::jov::testing::camposEstreitos(j.get()).join(u'|').toStdString(), "");
    }
}

}  // namespace
}  // namespace jov::reports::teste
