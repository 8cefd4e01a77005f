// The agenda windows and locks: no message waits while this workstation holds the database,
// and a database another workstation holds is reported as busy, never as saved or deleted.
#include "agenda_comum.h"

#include "OutraEstacao.h"
#include "Rivo_Text.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/Tessid.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace jov::relationships::teste {
namespace {

// Puts one entry in the agenda, "Câmara" on 10/12/2026, and drives the list window and the entry
// window against it. The first test hands a table of actions to conferirMensagensSemTrava, each
// with the message it must show. The second has another holder lock the database and checks that
// deleting and saving both report it as busy.
struct TravasAgenda : AgendaFixture {
    void SetUp() override
    {
        AgendaFixture::SetUp();
        exec("INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (3, 'Reunião')");
        entrada("Câmara", "10/12", "2026", 3, "09:00");
    }
    // Row of the first entry with that name, or -1 when the list does not show it.
    static int linhaDe(Frm_Agenda &w, const char *nome)
    {
        for (int l = 0; l < w.Grid_Agenda->linhas(); ++l)
            if (w.Grid_Agenda->texto(l, Frm_Agenda::ColNome) == QString::fromUtf8(nome))
                return l;
        return -1;
    }
    static void preencher(Frm_Agenda_Inclui &e, const QString &data)
    {
        e.Txt_Responsavel->setText(QStringLiteral("Visita"));
        e.Cbo_Tipo_Evento->setCurrentIndex(e.Cbo_Tipo_Evento->findText(QStringLiteral("Reunião")));
        e.Txt_data->setText(data);
    }
};

TEST_F(TravasAgenda, EveryMessageIsShownWithNoLockHeld)
{
    // Each action builds its own window, so no state passes from one to the next except through
    // the database. The first removes "Câmara"; the other two do not need it.
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Agenda", "excluir um evento",
         [this] {
             Frm_Agenda w;
             w.marcarLinha(linhaDe(w, "Câmara"));
             w.excluir();
         },
         "Exclusão de evento\rDeseja excluir", {ui::Resposta::Sim}},
        {"Frm_Agenda_Inclui", "salvar um evento num dia já passado",
         [] {
             Frm_Agenda_Inclui e;
             // 09/12/2026 counts as past, while 11/12/2026 in the next case does not, so that save
             // gets beyond the date check.
             preencher(e, QStringLiteral("09/12/2026"));
             e.salvar();
         },
         "Agenda já realizada"},
        {"Frm_Agenda_Inclui", "salvar um evento que outra estação apagou",
         [] {
             Frm_Agenda_Inclui e;
             // A code in this box makes the save a change of an existing entry. No entry has 999,
             // so the change finds no row.
             e.Txt_cod->setText(QStringLiteral("999"));
             preencher(e, QStringLiteral("11/12/2026"));
             e.salvar();
         },
         "O evento não foi alterado: ele não existe mais na agenda."},
    };
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
}

TEST_F(TravasAgenda, ABusyDatabaseIsNotReportedAsSavedDeletedNorAsAMissingRight)
{
    Frm_Agenda w;
    w.marcarLinha(linhaDe(w, "Câmara"));
    // Both windows are opened and filled before the lock is taken, because their lists are read
    // from the database.
    Frm_Agenda_Inclui e;
    preencher(e, QStringLiteral("11/12/2026"));
    msgs->limpar();
    // With no waiting time a locked database is reported at once.
    Db_Principal().setBusyTimeout(0);
    {
        jov::testing::Travada travada(bases().Caminho_Base);
        // Were the question shown after all, it would be answered Yes and the deletion attempted;
        // the loop below checks that it never appears.
        msgs->responder(ui::Resposta::Sim);
        w.excluir();
        EXPECT_FALSE(e.salvar());
    }
    // Counted after the block has ended and the lock is released: the entry was not deleted and no
    // second one was saved.
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 1);
    const QStringList textos = msgs->textos();
    ASSERT_FALSE(textos.isEmpty());
    for (const QString &t : textos) {
        EXPECT_NE(t, QStringLiteral("Usuário sem Permissões"));
        EXPECT_NE(t, QStringLiteral("Exclusão de evento\rDeseja excluir"));  // refused before asking
    }
    // The first message comes from the deletion and the last from the save, so both have to name
    // the busy database.
    EXPECT_TRUE(textos.first().contains(QStringLiteral("ocupada"))) << s(textos.join(u'|'));
    EXPECT_TRUE(textos.last().contains(QStringLiteral("ocupada"))) << s(textos.join(u'|'));
}

}  // namespace
}  // namespace jov::relationships::teste
