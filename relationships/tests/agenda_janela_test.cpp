// The agenda window: the day grid with and without the commemorative rows, the monthly
// counts, marking, delete, add and edit, the jumps and the keys.
#include "agenda_comum.h"

#include "Murelon.h"
#include "Rivo_Text.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "shell/Frm_Principal.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"
#include "ui/Tessid.h"
#include "ui/MaskedEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <sqlite3.h>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace jov::relationships::teste {
namespace {

// Sets the table up around the fixture's today, 10/12/2026: one birthday, one meeting and two
// commemorative days fall on it, with other rows in another year, on the next day and in the next
// month. The tests open the agenda only after any further changes to the data, because the window
// posts the automatic entries and fills its grids as it opens. They then drive its handlers
// directly and read the grids back as text through the helpers below.
struct Janela : AgendaFixture {
    // Codes of the person and of the meeting entry, kept because the rows are later checked or
    // changed by them.
    qint64 bia = 0, camara = 0;
    void SetUp() override
    {
        AgendaFixture::SetUp();
        exec("INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (3, 'Reunião')");
        exec("INSERT INTO profissao (Cod_profissao, desc_profissao, data_com) VALUES (4, 'Palhaço', '10/12')");
        exec("INSERT INTO Datas_Comemorativas (desc_profissao, data_com) VALUES ('Direitos Humanos', '10/12'), ('Natal', '25/12')");
        // Her birthday is 10/12, and her profession, code 2, has its day on 15/10, so she can
        // appear in the agenda through either.
        bia = pessoa("Bia Souza", "Nasc = '1991-12-10', Cel = '98887777', Cod_profissao = 2");
        camara = entrada("Câmara", "10/12", "2026", 3, "09:00", "pauta");
        entrada("Festa antiga", "10/12", "2025", 3);
        entrada("Visita", "11/12", "2026", 3);
        entrada("Posse", "01/01", "2027", 3);
    }
    // One grid row as text: the mark comes first and the entry's ID last.
    static QStringList linha(Frm_Agenda &w, int l)
    {
        QStringList r;
        for (int c = 0; c < w.Grid_Agenda->colunas(); ++c)
            r << w.Grid_Agenda->texto(l, c);
        return r;
    }
    // Takes any list grid, so it serves the day grid and the two count grids alike.
    static QStringList coluna(ui::GradeLista *g, int c)
    {
        QStringList r;
        for (int l = 0; l < g->linhas(); ++l)
            r << g->texto(l, c);
        return r;
    }
    // Selecting a date from code is not a click, so the click handler is called by hand to make
    // the window follow.
    static void clicar(Frm_Agenda &w, const QDate &d)
    {
        w.Calendario->setSelectedDate(d);
        w.calendarioClicado();
    }
    // Finds the first row with exactly this name, or -1. Commemorative rows have an empty name and
    // cannot be found this way.
    static int linhaDe(Frm_Agenda &w, const QString &nome)
    {
        for (int l = 0; l < w.Grid_Agenda->linhas(); ++l)
            if (w.Grid_Agenda->texto(l, Frm_Agenda::ColNome) == nome)
                return l;
        return -1;
    }
};

TEST_F(Janela, OpeningShowsTodayWithItsEntriesAndCommemorativeDaysAndTheMonthCounts)
{
    Frm_Agenda w;
    EXPECT_EQ(s(w.windowTitle()), "Agendamento de eventos- 10/12/2026- quinta-feira");
    EXPECT_EQ(w.Calendario->SelectedDate(), QDate(2026, 12, 10));
    ASSERT_EQ(w.Grid_Agenda->linhas(), 4);
    // Leaves out the ID, which is not known here because the window created this entry itself; the
    // next check only requires that there is one.
    EXPECT_EQ(linha(w, 0).mid(0, 5), (QStringList{"", "", "Aniversário", "Bia Souza", "Cel - 9888-7777"}));
    EXPECT_FALSE(w.Grid_Agenda->texto(0, 5).isEmpty());
    EXPECT_EQ(linha(w, 1), (QStringList{"", "09:00", "Reunião", "Câmara", "pauta", QString::number(camara)}));
    // A commemorative row has text in the event column only. Its empty ID is what later keeps
    // delete and edit from taking it for an entry.
    EXPECT_EQ(linha(w, 2), (QStringList{"", "", "Palhaço", "", "", ""}));
    EXPECT_EQ(linha(w, 3), (QStringList{"", "", "Direitos Humanos", "", "", ""}));
    EXPECT_EQ(w.Grid_Agenda->modelo()->corTexto(2, Frm_Agenda::ColEvento), QColor(255, 0, 0));
    // Rows alternate between white and grey, starting with white.
    EXPECT_EQ(w.Grid_Agenda->modelo()->corFundo(0, 1), QColor(255, 255, 255));
    EXPECT_EQ(w.Grid_Agenda->modelo()->corFundo(1, 1), QColor(0xE0, 0xE0, 0xE0));
    // Counts the entries and not the commemorative rows: 2, although the grid has 4 rows.
    EXPECT_EQ(s(w.Label6->text()), "2");

    // The month by date: two entries on 10/12 and one on 11/12 make the total of 3. The 2025 party
    // and the January entry stay out. The grid by type splits the same 3 as 1 birthday and 2
    // meetings.
    EXPECT_EQ(coluna(w.Grid_Eventos, 1), (QStringList{"10/12", "11/12"}));
    EXPECT_EQ(coluna(w.Grid_Eventos, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(s(w.Lbl_Total->text()), "3");
    EXPECT_EQ(coluna(w.Grid_tipo_evento, 1), (QStringList{"Aniversário", "Reunião"}));
    EXPECT_EQ(coluna(w.Grid_tipo_evento, 0), (QStringList{"1", "2"}));
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_FALSE(w.Check2->isChecked());
}

TEST_F(Janela, ALockedDatabaseLeavesTheEntriesForLaterAndStillShowsTheDay)
{
    auto outra = db::Database::open(bases().Caminho_Base, senhaBase());
    // Takes the write lock at once from a second connection. The window can still read but cannot
    // post the automatic entries.
    outra->execRaw("BEGIN IMMEDIATE");
    // Shortens the wait for the lock to 50 ms, so the window gives up quickly instead of holding
    // up the test.
    sqlite3_busy_timeout(Db_Principal().handle(), 50);
    {
        Frm_Agenda w;
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_TRUE(msgs->registro[0].texto.startsWith(
            "Não foi possível lançar os aniversários e os dias de profissão na agenda."));
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Aviso);
        // Bia's birthday is absent because it could not be written; the stored meeting and the two
        // commemorative rows are shown all the same.
        EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), (QStringList{"Câmara", "", ""}));
    }
    outra->execRaw("ROLLBACK");
    sqlite3_busy_timeout(Db_Principal().handle(), 5000);
    msgs->limpar();
    // Opening the agenda again after the lock is gone catches up on the entries, this time without
    // a message.
    Frm_Agenda w;
    EXPECT_TRUE(msgs->registro.isEmpty());
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), (QStringList{"Bia Souza", "Câmara", "", ""}));
}

TEST_F(Janela, TheTicksHideTheAutomaticEntriesOrTheCommemorativeRowsWithoutTouchingTheSettings)
{
    // Set before the window is built, since the ticks take their starting state from these
    // settings.
    exec("UPDATE tab_config SET dt_com = 1, dia_com = 1");
    Frm_Agenda w;
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_TRUE(w.Check2->isChecked());
    ASSERT_EQ(w.Grid_Agenda->linhas(), 1);
    EXPECT_EQ(s(w.Grid_Agenda->texto(0, Frm_Agenda::ColNome)), "Câmara");
    EXPECT_EQ(s(w.Label6->text()), "1");

    w.Check2->setChecked(false);  // by the keyboard: no rebuild
    EXPECT_EQ(w.Grid_Agenda->linhas(), 1);
    w.marcacaoSolta();            // the mouse released on it
    // Check2 governs the commemorative rows, which are back. Check1 is still ticked, so the
    // birthday stays hidden.
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColEvento), (QStringList{"Reunião", "Palhaço", "Direitos Humanos"}));
    w.Check1->setChecked(false);
    w.Check2->setChecked(true);
    w.marcacaoSolta();
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), (QStringList{"Bia Souza", "Câmara"}));
    // The ticks were changed in the window, but the stored settings are still 1 and 1.
    EXPECT_EQ(contar("SELECT * FROM tab_config WHERE dt_com = 1 AND dia_com = 1"), 1);
}

// "Datas" hides both kinds of automatic entry: the birthdays and the profession days.
TEST_F(Janela, TheDatesTickHidesProfessionDaysAsWellAsBirthdays)
{
    // Has to be there before the window opens, because that is when his birthday gets its entry.
    pessoa("Caio Melo", "Nasc = '1990-10-15'");
    entrada("Plenária", "15/10", "2026", 3, "18:00");
    Frm_Agenda w;
    clicar(w, QDate(2026, 10, 15));
    ASSERT_FALSE(w.Check1->isChecked());
    // Bia is a teacher (15/10), Caio was born on 15/10; the teachers' day itself is a red row.
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), (QStringList{"Bia Souza", "Caio Melo", "Plenária", ""}));
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColEvento),
              (QStringList{"Data comemorativa", "Aniversário", "Reunião", "Professor"}));
    // Bia, Caio and the 18:00 meeting; the red "Professor" row is not counted.
    EXPECT_EQ(s(w.Label6->text()), "3");
    w.Check1->setChecked(true);
    w.marcacaoSolta();
    // The two automatic entries go, but the "Professor" row remains, since it depends on the other
    // tick.
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), (QStringList{"Plenária", ""}));
    EXPECT_EQ(s(w.Label6->text()), "1");
}

TEST_F(Janela, ADayWithoutEntriesShowsOnlyItsCommemorativeRowsAndZero)
{
    Frm_Agenda w;
    clicar(w, QDate(2026, 12, 25));
    // A commemorative row needs no entry on its day to be shown, and it leaves the day's count at
    // 0.
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColEvento), QStringList{"Natal"});
    EXPECT_EQ(s(w.Label6->text()), "0");
    EXPECT_EQ(s(w.windowTitle()), "Agendamento de eventos- 25/12/2026- sexta-feira");
    w.Check2->setChecked(true);
    w.marcacaoSolta();
    EXPECT_EQ(w.Grid_Agenda->linhas(), 0);
}

TEST_F(Janela, CountsAreRebuiltForAnotherMonthOnlyAndShowThatMonthsTotal)
{
    Frm_Agenda w;
    entrada("Nova", "20/12", "2026", 3);  // written behind the window's back
    clicar(w, QDate(2026, 12, 11));      // same month: the counts stay
    EXPECT_EQ(s(w.Lbl_Total->text()), "3");
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), QStringList{"Visita"});
    clicar(w, QDate(2027, 1, 1));
    // Only the January entry dated 2027 is counted; the yearly birthday belongs to December.
    EXPECT_EQ(coluna(w.Grid_Eventos, 1), QStringList{"01/01"});
    EXPECT_EQ(s(w.Lbl_Total->text()), "1");
    clicar(w, QDate(2027, 2, 3));
    // A month with nothing in it must empty both count grids, or January's figures would remain on
    // screen.
    EXPECT_EQ(w.Grid_Eventos->linhas(), 0);
    EXPECT_EQ(w.Grid_tipo_evento->linhas(), 0);
    EXPECT_EQ(s(w.Lbl_Total->text()), "0");
    clicar(w, QDate(2026, 12, 1));
    // Coming back to December counts again and now finds the entry added above: 3 + 1 = 4.
    EXPECT_EQ(s(w.Lbl_Total->text()), "4");
    EXPECT_EQ(w.mesExibido(), QDate(2026, 12, 1));
}

TEST_F(Janela, APerDateRowIsReadInTheClocksYear)
{
    Frm_Agenda w;
    // In December 2027 the rows dated 2026 no longer count, which leaves the birthday, an entry
    // without a year.
    clicar(w, QDate(2027, 12, 5));
    ASSERT_EQ(coluna(w.Grid_Eventos, 1), QStringList{"10/12"});  // the yearly birthday only
    // The row says only 10/12. The year is taken from the clock, not from the month on display, so
    // the calendar goes from 2027 back to 2026 and the counts are those of December 2026 again.
    w.gridEventosClicado(0);
    EXPECT_EQ(w.Calendario->SelectedDate(), QDate(2026, 12, 10));
    EXPECT_EQ(s(w.windowTitle()), "Agendamento de eventos- 10/12/2026- quinta-feira");
    EXPECT_EQ(s(w.Lbl_Total->text()), "3");
    w.gridEventosClicado(-1);  // the header: the same date again
    EXPECT_EQ(w.Calendario->SelectedDate(), QDate(2026, 12, 10));
}

TEST_F(Janela, EachGridKeepsItsOwnMarkedRow)
{
    Frm_Agenda w;
    EXPECT_EQ(w.linhaMarcada(), -1);
    // Marking writes an X in the first column and colours the row yellow. A grid has one mark at a
    // time, so marking another row removes both from the old one.
    w.marcarLinha(1);
    EXPECT_EQ(w.linhaMarcada(), 1);
    EXPECT_EQ(s(w.Grid_Agenda->texto(1, 0)), "X");
    EXPECT_EQ(w.Grid_Agenda->modelo()->corFundo(1, 3), QColor(255, 255, 0));
    w.marcarLinha(3);  // a commemorative row can be marked too
    EXPECT_EQ(w.linhaMarcada(), 3);
    EXPECT_EQ(s(w.Grid_Agenda->texto(1, 0)), "");
    EXPECT_EQ(w.Grid_Agenda->modelo()->corFundo(1, 3), QColor(255, 255, 255));
    // Rebuilding the smaller count grids leaves the day grid's mark where it is.
    w.Monta_Grid_Eventos();
    w.Monta_Grid_Tipo_Eventos();
    EXPECT_EQ(w.linhaMarcada(), 3);
    w.marcarLinha(9);  // past the end: nothing
    EXPECT_EQ(w.linhaMarcada(), 3);
}

TEST_F(Janela, DeleteAsksRemovesTheEntryAndRebuildsTheCounts)
{
    Frm_Agenda w;
    w.excluir();  // nothing marked
    EXPECT_TRUE(msgs->registro.isEmpty());
    w.marcarLinha(linhaDe(w, "Câmara"));
    // Prepares a No for the next question; the row must then still be in the table.
    msgs->responder(ui::Resposta::Nao);
    w.excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(s(msgs->registro[0].texto), "Exclusão de evento\rDeseja excluir");
    EXPECT_EQ(s(msgs->registro[0].titulo), "Atenção");
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(msgs->registro[0].botoes, ui::Botoes::SimNao);
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Responsavel = 'Câmara'"), 1);

    w.marcarLinha(linhaDe(w, "Câmara"));
    // With no answer prepared, the question is answered with Yes.
    w.excluir();  // Yes
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Responsavel = 'Câmara'"), 0);
    EXPECT_EQ(coluna(w.Grid_Agenda, Frm_Agenda::ColNome), (QStringList{"Bia Souza", "", ""}));
    EXPECT_EQ(s(w.Label6->text()), "1");
    EXPECT_EQ(s(w.Lbl_Total->text()), "2");
    // The count for 10/12 falls from 2 to 1 and 11/12 keeps its 1, which gives the month total of
    // 2.
    EXPECT_EQ(coluna(w.Grid_Eventos, 0), (QStringList{"1", "1"}));
    EXPECT_EQ(coluna(w.Grid_tipo_evento, 0), (QStringList{"1", "1"}));

    msgs->limpar();
    w.marcarLinha(1);  // a commemorative row: no ID, no question
    w.excluir();
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_F(Janela, DeleteNeedsItsPermissionAndRefusesAPastDateEvenForAYearlyEntry)
{
    Frm_Agenda w;
    semPermissao("AUT_Age_Exc");
    // Row 0 is today's birthday, so the date is no obstacle and the missing right alone stops the
    // deletion.
    w.marcarLinha(0);
    w.excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(s(msgs->registro[0].texto), "Usuário sem Permissões");
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Critico);
    exec("UPDATE Passwords SET AUT_Age_Exc = 1");

    msgs->limpar();
    // Moves the birthday to yesterday, 09/12. The entry recurs next year, but the day on display
    // has passed, and that is enough for the refusal.
    exec(QString("UPDATE Agenda SET Data = '09/12' WHERE Cod_eleitor = %1").arg(bia));
    clicar(w, QDate(2026, 12, 9));
    w.marcarLinha(0);
    w.excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(s(msgs->registro[0].texto), "Agenda já realizada");
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
    // The birthday entry is still in the table after both refusals.
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Evento_ID = 1"), 1);
}

TEST_F(Janela, AddOpensTheEntryWindowOnTheDayButNotForAPastDay)
{
    Frm_Agenda w;
    QString data, cod;
    // Copies the fields while the entry window is open. The variables are captured by reference,
    // so they can be checked after incluir() returns.
    exibicao->roteiro("Frm_Agenda_Inclui", [&](QDialog &d) {
        auto &e = static_cast<Frm_Agenda_Inclui &>(d);
        data = e.Txt_data->Text();
        cod = e.Txt_cod->text();
    });
    clicar(w, QDate(2026, 12, 24));
    w.incluir();
    EXPECT_EQ(exibicao->exibidas, QStringList{"Frm_Agenda_Inclui"});
    EXPECT_EQ(s(data), "24/12/2026");
    // An empty code means the window opened for a new entry and not to change an existing one.
    EXPECT_EQ(s(cod), "");

    clicar(w, QDate(2026, 12, 9));
    w.incluir();
    // Still the one window from before: for a past day the message comes instead of a second one.
    EXPECT_EQ(exibicao->exibidas.size(), 1);
    EXPECT_EQ(msgs->textos(), QStringList{"Agenda já realizada"});
}

TEST_F(Janela, EnterAndF4EditTheMarkedEntryAndF5DoesNothing)
{
    Frm_Agenda w;
    QStringList vistos;
    // Records the fields of each opened entry window as one line joined by "|", so a single
    // comparison covers code, name, type, date, time and observation.
    exibicao->roteiro("Frm_Agenda_Inclui", [&](QDialog &d) {
        auto &e = static_cast<Frm_Agenda_Inclui &>(d);
        vistos << e.Txt_cod->text() + "|" + e.Txt_Responsavel->Text() + "|" + e.Cbo_Tipo_Evento->currentText() + "|"
                      + e.Txt_data->Text() + "|" + e.Txt_HORA_INI->text() + "|" + e.Txtobs->toPlainText();
    });
    auto tecla = [&](int k) {
        QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w.Grid_Agenda, &p);
    };
    tecla(Qt::Key_Return);  // nothing marked yet
    EXPECT_TRUE(vistos.isEmpty());
    w.marcarLinha(linhaDe(w, "Câmara"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F5);
    // Return and F4 each opened the marked entry once; the earlier Return without a mark and the
    // F5 added nothing.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(s(vistos[0]), s(QString::number(camara) + "|Câmara|Reunião|10/12/2026|09:00|pauta"));
    EXPECT_EQ(vistos[1], vistos[0]);

    vistos.clear();
    w.marcarLinha(2);  // a commemorative row opens a new entry for the day
    w.editar();
    ASSERT_EQ(vistos.size(), 1);
    // Only the day is filled in. The code, name, type and observation are empty, and the time
    // shows its mask.
    EXPECT_EQ(s(vistos[0]), "|||10/12/2026|__:__|");
}

TEST_F(Janela, JumpsGoToTheAutomaticEntrysPersonByCodeAndAreGatedByTheirRights)
{
    // A namesake with a lower code would be the one found by name.
    exec(QString("UPDATE eleitor SET Cod_eleitor = 50 WHERE Cod_eleitor = %1").arg(bia));
    // The fixture's code follows the renumbering, which is done before the agenda opens so that
    // the automatic entry is created with 50.
    bia = 50;
    exec("INSERT INTO eleitor (Cod_eleitor, Nome, Nome_Chave) VALUES (10, 'Bia Souza', jov_chave('Bia Souza'))");
    QStringList codigos;
    ui::Janelas::registrar("Frm_Teste_Salto", [](QWidget *pai) -> QDialog * {
        auto *d = new QDialog(pai);
        d->setObjectName("Frm_Teste_Salto");
        auto *c = new QLineEdit(d);
        c->setObjectName("Txtcod");
        return d;
    });
    exibicao->roteiro("Frm_Teste_Salto", [&](QDialog &d) {
        codigos << d.findChild<QLineEdit *>("Txtcod")->text();
    });
    {
        Frm_Agenda w;
        EXPECT_TRUE(w.Command5->isEnabled());
        w.marcarLinha(linhaDe(w, "Bia Souza"));
        w.saltar("Frm_Teste_Salto");
        ASSERT_EQ(codigos.size(), 1);
        // Expects 50: a search by name could have ended at the namesake with code 10.
        EXPECT_EQ(s(codigos[0]), s(QString::number(bia)));
        w.marcarLinha(linhaDe(w, "Câmara"));  // a place: the window opens empty
        w.saltar("Frm_Teste_Salto");
        ASSERT_EQ(codigos.size(), 2);
        // The meeting was entered by hand and is linked to no person, so there is no code to hand
        // over.
        EXPECT_EQ(s(codigos[1]), "");
        w.marcarLinha(2);  // no name: nothing
        w.saltar("Frm_Teste_Salto");
        EXPECT_EQ(codigos.size(), 2);
    }
    for (const char *flag : {"AUT_cad", "AUT_Con", "AUT_vin"}) {
        // Each pass first gives all three rights back and then takes one away, so exactly one of
        // the three buttons must be disabled in the window built afterwards.
        exec("UPDATE Passwords SET AUT_cad = 1, AUT_Con = 1, AUT_vin = 1");
        semPermissao(flag);
        Frm_Agenda w;
        EXPECT_EQ(w.Command1->isEnabled(), QLatin1String(flag) != "AUT_cad") << flag;
        EXPECT_EQ(w.Command5->isEnabled(), QLatin1String(flag) != "AUT_Con") << flag;
        EXPECT_EQ(w.Command3->isEnabled(), QLatin1String(flag) != "AUT_vin") << flag;
    }
}

TEST_F(Janela, TheMainWindowsMenuButtonToolbarAndEventListOpenTheAgenda)
{
    Frm_Principal p;
    qobject_cast<QAction *>(p.controle("mnuAgenda"))->trigger();
    qobject_cast<QAction *>(p.controle("tbAgenda"))->trigger();
    qobject_cast<QAbstractButton *>(p.controle("Command4"))->click();
    // Raises the list's click signal directly, which needs no visible row.
    emit p.Grid_tipo_evento->linhaClicada(0, 0);
    // Four entries, one for each way in: the menu, the toolbar, the button and the event list.
    EXPECT_EQ(exibicao->exibidas, (QStringList{"Frm_Agenda", "Frm_Agenda", "Frm_Agenda", "Frm_Agenda"}));
}

}  // namespace
}  // namespace jov::relationships::teste
