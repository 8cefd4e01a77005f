// Every window of the relationships and the agenda answers exactly its own keys, keeps its
// border and boxes, and shows its captions, grid headers and fields whole.
#include "vinculos_comum.h"

#include "JanelasTeste.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "agenda/Frm_Agenda_Print.h"
#include "contatos/Frm_Rel_Contatos.h"
#include "contatos/Frm_Relacionamentos.h"
#include "telefones/Frm_Agenda_Telefonica.h"
#include "vinculos/Frm_Vinculos.h"

#include <QApplication>

namespace jov::relationships::teste {
namespace {

struct Caso {
    const char *janela;
    std::function<QWidget *()> fabrica;
    const char *teclas;  // of Enter, Esc, F1, F3, F5, and F4 where `tambem` has it
    const char *borda;
    QList<int> tambem = {Qt::Key_F1};  // keys pressed besides Enter, Esc, F3 and F5
    const char *campo = "";  // the field the keys are pressed in; default: the first
};

struct JanelasDosRelacionamentos : RelacoesFixture {
    void SetUp() override
    {
        RelacoesFixture::SetUp();
        // A worker with a link, a contact and a day with an entry, so that the grids show rows.
        const qint64 cabo = pessoa(QStringLiteral("MARIA DA CONCEIÇÃO SOUZA"));
        const qint64 ana = vinculado(QStringLiteral("ANA COSTA"), cabo);
        contato(ana, QStringLiteral("2026-12-10"), 3, QStringLiteral("Pediu uma vaga na creche"), 3);
        exec("INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs) "
             "VALUES ('Câmara', '10/12', '2026', '__:__', 3, '')");
    }
    void limparJanelas()
    {
        msgs->limpar();
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
    }

    static std::vector<Caso> casos()
    {
        const char *fixa = "fixa título fechar";
        const char *fixaFora = "fixa título fechar fora da barra de tarefas";
        const QList<int> f1f4{Qt::Key_F1, Qt::Key_F4};
        return {
            {"Frm_Vinculos", [] { return new Frm_Vinculos; }, "Enter Esc", fixa},
            // The person search opens only from its button.
            {"Frm_Relacionamentos", [] { return new Frm_Relacionamentos; }, "Enter Esc F3 F5", fixa},
            {"Frm_Rel_Contatos", [] { return new Frm_Rel_Contatos; }, "Enter Esc", fixaFora},
            // Enter in the search box moves to the grid only when it lists someone.
            {"Frm_Agenda_Telefonica", [] { return new Frm_Agenda_Telefonica; }, "Esc F3", fixa},
            {"Frm_Agenda", [] { return new Frm_Agenda; }, "Enter Esc F4", fixa, f1f4},
            {"Frm_Agenda_Inclui", [] { return new Frm_Agenda_Inclui; }, "Enter Esc F5", fixa, f1f4},
            {"Frm_Agenda_Print", [] { return new Frm_Agenda_Print; }, "Enter Esc", fixaFora, f1f4},
        };
    }
};

TEST_F(JanelasDosRelacionamentos, TeclasQueCadaJanelaAtende)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        EXPECT_EQ(s(::jov::testing::teclasUsadas(c.fabrica, QString::fromLatin1(c.campo), c.tambem)),
                  c.teclas);
        limparJanelas();
    }
}

TEST_F(JanelasDosRelacionamentos, BordaECaixas)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(s(::jov::testing::descreverBorda(j.get())), c.borda);
    }
}

TEST_F(JanelasDosRelacionamentos, LegendasInteirasNaFontePadrao)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        QApplication::processEvents();
        // The month calendar's own pieces are the control's business, not this window's.
        QStringList cortados = ::jov::testing::textosCortados(j.get());
        cortados.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("TitMesAno:")); });
        EXPECT_EQ(s(cortados.join(u'|')), "");
    }
}

}  // namespace
}  // namespace jov::relationships::teste
