// The agenda windows answer only their own keys, keep their borders and show their captions
// and grid headers whole.
#include "agenda_comum.h"

#include "JanelasTeste.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "agenda/Frm_Agenda_Print.h"

#include <QApplication>

using namespace jov;
using namespace jov::relationships;
using namespace jov::relationships::teste;

namespace {

// Adds nothing to AgendaFixture; the one test below runs the same checks over three windows from a
// table of factories and expected texts.
struct JanelasDaAgenda : AgendaFixture {};

TEST_F(JanelasDaAgenda, TeclasBordaELegendas)
{
    // One entry is stored before any window is built, so the windows open on an agenda that is not
    // empty.
    entrada("Câmara", "10/12", "2026", 3);
    struct Caso {
        const char *nome;
        std::function<QWidget *()> fabrica;
        const char *teclas;
        const char *borda;
    };
    const std::vector<Caso> casos = {
        {"Frm_Agenda", [] { return new Frm_Agenda; }, "Enter Esc F4", "fixa título fechar"},
        {"Frm_Agenda_Inclui", [] { return new Frm_Agenda_Inclui; }, "Enter Esc F5", "fixa título fechar"},
        {"Frm_Agenda_Print", [] { return new Frm_Agenda_Print; }, "Enter Esc", "fixa título fechar fora da barra de tarefas"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(s(::jov::testing::teclasUsadas(c.fabrica, {}, {Qt::Key_F1, Qt::Key_F4})), c.teclas);
        msgs->limpar();
        // Dialogs still open after the key probe are deleted here, so the border and the captions
        // are read from a newly built window.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        std::unique_ptr<QWidget> j(c.fabrica());
        EXPECT_EQ(s(::jov::testing::descreverBorda(j.get())), c.borda);
        // Pending events are handled before the texts are measured, so that queued layout work is
        // done.
        QApplication::processEvents();
        // The month calendar's own pieces are the control's business, not this window's.
        QStringList cortados = ::jov::testing::textosCortados(j.get());
        cortados.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("TitMesAno:")); });
        // Joining turns an empty list into "", and on failure prints the cut texts themselves.
        EXPECT_EQ(s(cortados.join(u'|')), "");
    }
}

}  // namespace
