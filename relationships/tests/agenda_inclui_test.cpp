// The agenda entry window: checks, insert and change, cancel, the hour buttons, the event
// type list and the refresh of an open agenda.
#include "agenda_comum.h"

#include "Rivo_Text.h"
#include "agenda/AgendaAutomatica.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QTest>

namespace jov::relationships::teste {
namespace {

// Gives each test a new entry window in w. preencher() plays the user at the fields, salvar() is
// called by the test, and entradas() reads the table back to see what was written. Tests that need
// a window without earlier state replace w or build a second one beside it.
struct Inclui : AgendaFixture {
    std::unique_ptr<Frm_Agenda_Inclui> w;
    void SetUp() override
    {
        // The third event type has to be in the table before the window is built, because the
        // window fills its type list as it opens.
        AgendaFixture::SetUp();
        exec("INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (3, 'Reunião')");
        w = std::make_unique<Frm_Agenda_Inclui>();
    }
    void TearDown() override
    {
        w.reset();
        AgendaFixture::TearDown();
    }
    // Overwrites all five fields, so an omitted time or observation clears what was there. An
    // empty type finds the blank item, and an unknown one gives -1 and selects nothing. Txt_cod is
    // left alone: if an entry was loaded before, the next save is still a change to it.
    void preencher(const QString &nome, const QString &tipo, const QString &data, const QString &hora = {},
                   const QString &obs = {})
    {
        w->Txt_Responsavel->setText(nome);
        w->Cbo_Tipo_Evento->setCurrentIndex(w->Cbo_Tipo_Evento->findText(tipo));
        w->Txt_data->setText(data);
        w->Txt_HORA_INI->setText(hora);
        w->Txtobs->setPlainText(obs);
    }
    // Sorted by id, so that tests can step through the rows in a fixed order.
    static db::Recordset entradas()
    {
        return Db_Principal().openSql("SELECT * FROM Agenda ORDER BY id");
    }
};

TEST_F(Inclui, TheListHasABlankItemThenTheTypesInTableOrder)
{
    QStringList itens;
    // Writes each item as text=id. The blank item has neither, which leaves a bare "=".
    for (int i = 0; i < w->Cbo_Tipo_Evento->count(); ++i)
        itens << w->Cbo_Tipo_Evento->itemText(i) + "=" + w->Cbo_Tipo_Evento->itemData(i).toString();
    EXPECT_EQ(itens, (QStringList{"=", "Aniversário=1", "Data comemorativa=2", "Reunião=3"}));
    EXPECT_EQ(s(w->windowTitle()), " Incluir / alterar - Agendamento de eventos");
    // With no observation typed, the counter shows the full 255 characters still available.
    EXPECT_EQ(s(w->Lbl_cont->text()), "255");
}

TEST_F(Inclui, AnEmptyTypeTableLeavesTheListEmptyAndSavingStopsAtTheType)
{
    exec("DELETE FROM tipo_evento");
    // A second window is needed, since w had already read its list in SetUp(). With no types in
    // the table even the blank item is absent.
    Frm_Agenda_Inclui v;
    EXPECT_EQ(v.Cbo_Tipo_Evento->count(), 0);
    v.Txt_Responsavel->setText("Câmara");
    v.Txt_data->setText("20/12/2026");
    // The name and date are filled in, so the type is the one thing that can stop the save.
    EXPECT_FALSE(v.salvar());
    EXPECT_EQ(msgs->textos(), QStringList{"Favor preencher o TIPO DO EVENTO"});
}

// Each case has one thing wrong. A name of spaces counts as missing, and 09/12/2026 is the day
// before the fixture's today. The last case shows that a yearly type gets no exemption from the
// past-date check, although its entry is stored without a year.
TEST_F(Inclui, EachMissingFieldAndAPastDateIsRefusedAndNothingIsWritten)
{
    struct Caso {
        const char *nome, *tipo, *data, *mensagem;
    } casos[] = {
        {"  ", "Reunião", "20/12/2026", "Favor preencher nome"},
        {"Câmara", "", "20/12/2026", "Favor preencher o TIPO DO EVENTO"},
        {"Câmara", "Reunião", "", "Favor preencher data"},
        {"Câmara", "Reunião", "09/12/2026", "Agenda já realizada"},
        {"Câmara", "Aniversário", "09/12/2026", "Agenda já realizada"},
    };
    for (const Caso &c : casos) {
        // The log is emptied on every pass, so a size of 1 means this case's message and no second
        // one.
        msgs->limpar();
        preencher(c.nome, c.tipo, c.data);
        EXPECT_FALSE(w->salvar()) << c.mensagem;
        ASSERT_EQ(msgs->registro.size(), 1) << c.mensagem;
        EXPECT_EQ(s(msgs->registro[0].texto), c.mensagem);
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
    }
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 0);
}

TEST_F(Inclui, ASaveWritesTheEntryWithItsYearOrWithoutOneForTheYearlyTypes)
{
    // Covers three edges at once: spaces around the name are trimmed, today itself is accepted as
    // a date, and an empty time is stored as the mask "__:__".
    preencher("  Câmara ", "Reunião", "10/12/2026", "", "pauta");
    EXPECT_TRUE(w->salvar());
    EXPECT_TRUE(msgs->registro.isEmpty());
    w = std::make_unique<Frm_Agenda_Inclui>();
    preencher("Zé", "Aniversário", "15/01/2027", "08:30");
    EXPECT_TRUE(w->salvar());

    auto rs = entradas();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(s(rs.text("Responsavel")), "Câmara");
    EXPECT_EQ(s(rs.text("Data")), "10/12");
    EXPECT_EQ(s(rs.text("Ano")), "2026");
    EXPECT_EQ(s(rs.text("hora")), "__:__");
    EXPECT_EQ(rs.integer("Evento_ID"), 3);
    EXPECT_EQ(s(rs.text("obs")), "pauta");
    EXPECT_TRUE(rs.isNull("Cod_eleitor"));
    rs.MoveNext();
    EXPECT_EQ(s(rs.text("Data")), "15/01");
    // The typed 2027 is dropped because of the type: Data keeps 15/01 and Ano stays null, while
    // the meeting above kept its 2026.
    EXPECT_TRUE(rs.isNull("Ano"));
    EXPECT_EQ(s(rs.text("hora")), "08:30");
    // The yearly entry shows on that day of any year.
    EXPECT_EQ(Db_Principal().query("Sp_agenda").setText("Pdata", "15/01/2031").setText("Pano", "2031").open().RecordCount(), 1);
}

TEST_F(Inclui, AChangeKeepsThePersonOfAnAutomaticEntryAndALoadedBlankTimeReadsAsTheMask)
{
    const qint64 bia = pessoa("Bia Souza", "Nasc = '1991-12-20'");
    // Creates the birthday entry from the person, with her code in Cod_eleitor. It is the only
    // row, so the next line can take the first id it finds.
    lancarAutomaticas(Db_Principal());
    const qint64 id = Db_Principal().openSql("SELECT id FROM Agenda").integer("id");
    w->Txt_cod->setText(QString::number(id));
    // Leaving the code field is what loads the entry; setting its text alone does not.
    w->saiCodigo();
    EXPECT_EQ(s(w->Txt_Responsavel->Text()), "Bia Souza");
    EXPECT_EQ(s(w->Cbo_Tipo_Evento->currentText()), "Aniversário");
    // The stored row has only 20/12 and no year, so the year on screen is the current one.
    EXPECT_EQ(s(w->Txt_data->Text()), "20/12/2026");
    EXPECT_EQ(s(w->Txt_HORA_INI->text()), "__:__");
    w->Txt_data->setText("21/12/2026");
    w->Txtobs->setPlainText("festa");
    EXPECT_TRUE(w->salvar());
    auto rs = entradas();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(s(rs.text("Data")), "21/12");
    EXPECT_EQ(s(rs.text("obs")), "festa");
    // The window offers no field for the person, yet the link has to survive the change. The
    // edited entry also stays yearly, with Ano still null.
    EXPECT_EQ(rs.integer("Cod_eleitor"), bia);
    EXPECT_TRUE(rs.isNull("Ano"));

    // Loading it again shows the blank time as the mask.
    Frm_Agenda_Inclui v;
    v.Txt_cod->setText(QString::number(id));
    v.saiCodigo();
    EXPECT_EQ(s(v.Txt_HORA_INI->text()), "__:__");
}

TEST_F(Inclui, CancelAfterLoadingTurnsTheNextSaveIntoAnInsert)
{
    const qint64 id = entrada("Câmara", "20/12", "2026", 3, "09:00");
    w->Txt_cod->setText(QString::number(id));
    w->saiCodigo();
    w->Txt_data->setText("22/12/2026");
    // Cancelling empties the code, and with it the tie to the loaded row, but keeps the date typed
    // so far. The type goes to -1, no selection, rather than to the blank item at 0.
    w->cancelar();
    EXPECT_EQ(s(w->Txt_cod->text()), "");
    EXPECT_EQ(s(w->Txt_Responsavel->Text()), "");
    EXPECT_EQ(w->Cbo_Tipo_Evento->currentIndex(), -1);
    EXPECT_EQ(s(w->Txt_HORA_INI->text()), "__:__");
    EXPECT_EQ(s(w->Txt_data->Text()), "22/12/2026");
    preencher("Visita", "Reunião", "22/12/2026");
    EXPECT_TRUE(w->salvar());
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 2);
    // The original still has 20/12: neither the 22/12 typed before cancelling nor the new entry
    // reached it.
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Responsavel = 'Câmara' AND Data = '20/12'"), 1);
}

TEST_F(Inclui, AChangeOfAnEntryDeletedMeanwhileSaysSoAndKeepsTheWindow)
{
    const qint64 id = entrada("Câmara", "20/12", "2026", 3, "09:00");
    w->Txt_cod->setText(QString::number(id));
    w->saiCodigo();
    // The row disappears between loading and saving. The save must then fail with its message,
    // without falling back to an insert, and leave the typed data in the window.
    exec("DELETE FROM Agenda");
    EXPECT_FALSE(w->salvar());
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(s(msgs->registro[0].texto), "O evento não foi alterado: ele não existe mais na agenda.");
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 0);
    EXPECT_EQ(s(w->Txt_Responsavel->Text()), "Câmara");
}

TEST_F(Inclui, InsertAndChangeEachNeedTheirOwnRight)
{
    const qint64 id = entrada("Câmara", "20/12", "2026", 3);
    semPermissao("AUT_Age_INC");
    preencher("Visita", "Reunião", "22/12/2026");
    EXPECT_FALSE(w->salvar());
    EXPECT_EQ(msgs->textos(), QStringList{"Usuário sem Permissões"});
    // Loading an entry turns the same window from insert to change, which depends on AUT_Age_ALT
    // instead of AUT_Age_INC.
    w->Txt_cod->setText(QString::number(id));
    w->saiCodigo();
    EXPECT_TRUE(w->salvar());  // a change is still allowed
    // Gives the insert right back, so that in the second half the change right is the only one
    // withheld.
    exec("UPDATE Passwords SET AUT_Age_INC = 1");
    semPermissao("AUT_Age_ALT");
    msgs->limpar();
    w = std::make_unique<Frm_Agenda_Inclui>();
    w->Txt_cod->setText(QString::number(id));
    w->saiCodigo();
    w->Txt_Responsavel->setText("Outro");
    EXPECT_FALSE(w->salvar());
    EXPECT_EQ(msgs->textos(), QStringList{"Usuário sem Permissões"});
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Responsavel = 'Câmara'"), 1);
}

TEST_F(Inclui, ASaveRebuildsAnOpenAgendaButCreatesNoHiddenOne)
{
    preencher("Câmara", "Reunião", "10/12/2026");
    EXPECT_TRUE(w->salvar());
    // existente() only looks for a window and gives null if there is none, whereas obter() below
    // creates it.
    EXPECT_EQ(ui::Janelas::existente<Frm_Agenda>(), nullptr);

    auto *agenda = ui::Janelas::obter<Frm_Agenda>();
    ASSERT_EQ(agenda->Grid_Agenda->linhas(), 1);
    w = std::make_unique<Frm_Agenda_Inclui>();
    preencher("Visita", "Reunião", "10/12/2026", "10:00");
    EXPECT_TRUE(w->salvar());
    // No click or reopening happens here: the save itself makes the open agenda rebuild its day
    // grid, its day count and its month total.
    EXPECT_EQ(agenda->Grid_Agenda->linhas(), 2);
    EXPECT_EQ(s(agenda->Label6->text()), "2");
    EXPECT_EQ(s(agenda->Lbl_Total->text()), "2");
}

// A blank time counts as 00:00, so one step up gives 01:00 and one step down 23:00. Minutes are
// kept across midnight: 23:30 plus one hour is 00:30.
TEST_F(Inclui, TheHourButtonsStepOneHourAroundTheClock)
{
    struct Caso {
        const char *antes;
        int passo;
        const char *depois;
    } casos[] = {{"", 1, "01:00"}, {"", -1, "23:00"}, {"23:30", 1, "00:30"}, {"00:00", -1, "23:00"}, {"09:15", 1, "10:15"}};
    for (const Caso &c : casos) {
        w->Txt_HORA_INI->setText(c.antes);
        w->horaMais(c.passo);
        EXPECT_EQ(s(w->Txt_HORA_INI->text()), c.depois) << c.antes << " " << c.passo;
    }
}

// The field is blanked together with the message, so leaving it a second time does not report the
// same mistake again.
TEST_F(Inclui, ABadTimeIsReportedAndBlankedOnLeaving)
{
    w->Txt_HORA_INI->setText("25:99");
    w->saiHora();
    EXPECT_EQ(msgs->textos(), QStringList{"hora Inválida"});
    EXPECT_EQ(s(w->Txt_HORA_INI->text()), "__:__");
    msgs->limpar();
    w->saiHora();  // blank passes
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_F(Inclui, F5SavesEscClosesAndF3IsNotHandled)
{
    preencher("Câmara", "Reunião", "20/12/2026");
    w->show();
    // Sends the key to the name field, as if the user were typing there. sendEvent() returns only
    // after the key was handled, so the result can be checked at once.
    auto tecla = [&](int k) {
        QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w->Txt_Responsavel, &p);
    };
    tecla(Qt::Key_F3);
    EXPECT_EQ(s(w->Txt_Responsavel->Text()), "Câmara");
    tecla(Qt::Key_F5);
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 1);
    // F5 closes the window as well as saving, which is why it is shown again before Escape is
    // tried.
    EXPECT_FALSE(w->isVisible());
    w->show();
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Inclui, IncluiNovoOpensTheEventTypeEditorAndRefillsTheList)
{
    // Selects "Reunião" first, so the -1 at the end proves that refilling the list drops the
    // selection.
    w->Cbo_Tipo_Evento->setCurrentIndex(3);
    // Plays the user adding a type while the editor is open. The list then has five items: the
    // blank one, the three types and the new one.
    exibicao->roteiro("Frm_Tipo_Evento", [](QDialog &) { exec("INSERT INTO tipo_evento (Desc_evento) VALUES ('Visita')"); });
    w->incluiNovo();
    EXPECT_EQ(exibicao->exibidas, QStringList{"Frm_Tipo_Evento"});
    EXPECT_EQ(w->Cbo_Tipo_Evento->count(), 5);
    EXPECT_EQ(s(w->Cbo_Tipo_Evento->itemText(4)), "Visita");
    EXPECT_EQ(w->Cbo_Tipo_Evento->currentIndex(), -1);
}

// The type list drops open as the focus comes to it, also after the event-type editor has
// been shown; closing the drop-down does not open it again, and a click or Alt+Down opens it.
TEST_F(Inclui, TheTypeListStillOpensAfterTheEventTypeEditor)
{
    w->show();
    // Focus changes reach a widget only in the active window, and the drop-down opens on such a
    // change.
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    // The list is shown in a top-level window of its own, whose visibility tells whether the
    // drop-down is open.
    QWidget *popup = w->Cbo_Tipo_Evento->view()->window();
    // Pending events run first, so an opening or closing that was only queued is counted too.
    auto aberta = [&] {
        QApplication::processEvents();
        return popup->isVisible();
    };
    auto fechar = [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w->Cbo_Tipo_Evento->view(), &esc);
        QApplication::processEvents();
    };
    w->Txt_Responsavel->setFocus();
    QApplication::processEvents();
    w->Cbo_Tipo_Evento->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(aberta());
    fechar();
    EXPECT_FALSE(aberta());  // back from its drop-down: no new entry
    // The focus is back on the type list itself, so the closed state above is not due to the focus
    // being elsewhere.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->Cbo_Tipo_Evento));

    // An empty script: the editor is shown and closes again without adding a type.
    exibicao->roteiro("Frm_Tipo_Evento", [](QDialog &) {});
    w->SSCommand3->setFocus();
    w->SSCommand3->click();
    ASSERT_EQ(exibicao->exibidas, QStringList{"Frm_Tipo_Evento"});
    // Coming back from the editor must not drop the list open by itself; the click and Alt+Down
    // below must still do so.
    EXPECT_FALSE(aberta());

    QTest::mouseClick(w->Cbo_Tipo_Evento, Qt::LeftButton);
    EXPECT_TRUE(aberta());
    fechar();
    EXPECT_FALSE(aberta());
    QTest::keyClick(w->Cbo_Tipo_Evento, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(aberta());
    fechar();
    EXPECT_FALSE(aberta());
}

TEST_F(Inclui, TheCounterFollowsTheObservationOnKeyRelease)
{
    // Setting the text stands in for typing. The release event inserts nothing, so three
    // characters remain and the counter shows 255 - 3 = 252.
    w->Txtobs->setPlainText("abc");
    QKeyEvent r(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(w->Txtobs, &r);
    EXPECT_EQ(s(w->Lbl_cont->text()), "252");
}

}  // namespace
}  // namespace jov::relationships::teste
