// Birthdays and profession days entered by the agenda's opening pass, and cleared again by
// the person window's queries and the profession editor.
#include "agenda_comum.h"

#include "agenda/AgendaAutomatica.h"
#include "Editores.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"

#include <QLineEdit>

#include <thread>

namespace jov::relationships::teste {
namespace {

// Runs lancarAutomaticas over five people and checks the Agenda rows it writes against the marks
// it leaves in eleitor. SetUp fixes the sums used below: Ana, Bia, Caio and the second Ana have
// birth dates, giving 4 birthdays, while both Anas and Bia have a profession with a day, giving 3
// more, so 7 rows. Entries are told apart by person code and Evento_ID, 1 for a birthday and 2 for
// a profession day. Later tests clear entries and marks through the stored queries or the editor,
// then run the pass again to see what comes back.
struct Marcas : AgendaFixture {
    qint64 ana = 0, bia = 0, caio = 0, dan = 0, anaXara = 0;
    void SetUp() override
    {
        AgendaFixture::SetUp();
        ana = pessoa("Ana Lima", "Nasc = '1980-03-05', ddd = '81', Tel = '32221111', Cel = '99998888', Cod_profissao = 1");
        bia = pessoa("Bia Souza", "Nasc = '1991-12-10', Cel = '98887777', Cod_profissao = 2");
        caio = pessoa("Caio Melo", "Nasc = '2000-02-29'");
        dan = pessoa("Dan Reis", "Tel = '30001234', Cod_profissao = 3");  // no birth date, no profession day
        // Shares her name with ana and her profession with bia, so a query that matched by name
        // instead of Cod_eleitor would touch the wrong rows and upset the counts.
        anaXara = pessoa("Ana Lima", "Nasc = '1975-07-01', Cod_profissao = 2");
    }
    static qint64 automaticasDe(qint64 c) { return contar(QString("SELECT * FROM Agenda WHERE Cod_eleitor = %1").arg(c)); }
    static QString obs(qint64 c, int evento)
    {
        return Db_Principal().sql("SELECT obs FROM Agenda WHERE Cod_eleitor = :c AND Evento_ID = :e")
            .setInt("c", c).setInt("e", evento).open().text("obs");
    }
    // Gives a null QString when the person has no entry of that event, which is why the tests
    // compare with QString() to assert that an entry is gone.
    static QString dia(qint64 c, int evento)
    {
        auto rs = Db_Principal().sql("SELECT Data FROM Agenda WHERE Cod_eleitor = :c AND Evento_ID = :e")
                      .setInt("c", c).setInt("e", evento).open();
        return rs.RecordCount() ? rs.text("Data") : QString();
    }
};

TEST_F(Marcas, TheOpeningEntersEachBirthdayAndProfessionDayOnceAndMarksThePeople)
{
    const Lancamentos r = lancarAutomaticas(Db_Principal());
    EXPECT_EQ(r.aniversarios, 4);
    EXPECT_EQ(r.profissoes, 3);

    // The checks below need the birthday row first and the profession row second; MoveNext steps
    // from one to the other.
    auto a = automaticas(ana);
    ASSERT_EQ(a.RecordCount(), 2);
    EXPECT_EQ(s(a.text("Responsavel")), "Ana Lima");
    EXPECT_EQ(s(a.text("Data")), "05/03");
    EXPECT_TRUE(a.isNull("Ano"));
    EXPECT_TRUE(a.isNull("hora"));
    EXPECT_EQ(a.integer("Evento_ID"), 1);
    // The birthday note puts a hyphen before the last four digits, so 32221111 becomes 3222-1111.
    // The profession note further down carries the same numbers as stored and writes "Cel." with a
    // dot.
    EXPECT_EQ(s(a.text("obs")), "(81)  Tel - 3222-1111 Cel - 9999-8888");
    a.MoveNext();
    EXPECT_EQ(a.integer("Evento_ID"), 2);
    EXPECT_EQ(s(a.text("Data")), "18/10");
    EXPECT_TRUE(a.isNull("Ano"));
    EXPECT_EQ(s(a.text("obs")), "Dia do(a) Médico  Tel - 32221111 Cel. - 99998888");

    // Bia has neither area code nor landline, and those parts drop out together with their labels.
    // Caio has no number at all, so his note is empty although his entry exists.
    EXPECT_EQ(s(obs(bia, 1)), "Cel - 9888-7777");
    EXPECT_EQ(s(obs(bia, 2)), "Dia do(a) Professor Cel. - 98887777");
    EXPECT_EQ(s(obs(caio, 1)), "");
    // The leap day is entered as it stands. With no year in the entry there is nothing to move it
    // to 28/02 or 01/03.
    EXPECT_EQ(s(dia(caio, 1)), "29/02");
    EXPECT_EQ(automaticasDe(caio), 1);
    EXPECT_EQ(automaticasDe(dan), 0);
    EXPECT_EQ(s(dia(anaXara, 1)), "01/07");
    EXPECT_EQ(s(dia(anaXara, 2)), "15/10");

    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Nasc_Atualizado = 1"), 4);
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Profissao_Atualizado = 1"), 3);
    // Dan has neither a birth date nor a profession day: no mark, nothing to enter later.
    EXPECT_EQ(contar(QString("SELECT * FROM eleitor WHERE Cod_eleitor = %1 AND Nasc_Atualizado + Profissao_Atualizado = 0").arg(dan)), 1);

    // A repeated pass must report zero and leave the table at 4 + 3 = 7 rows, since the pass is
    // run at each opening of the agenda.
    const Lancamentos de_novo = lancarAutomaticas(Db_Principal());
    EXPECT_EQ(de_novo.aniversarios, 0);
    EXPECT_EQ(de_novo.profissoes, 0);
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 7);
}

TEST_F(Marcas, ABirthdayNoteKeepsEveryDigitOfANineDigitNumber)
{
    const qint64 eva = pessoa("Eva Dias", "Nasc = '1990-04-02', ddd = '11', Tel = '912340000', Cel = '987654321'");
    const qint64 gil = pessoa("Gil Rocha", "Nasc = '1990-04-03', Cel = '912345678'");
    lancarAutomaticas(Db_Principal());
    // The split is counted from the right, so nine digits give five and four: 912340000 becomes
    // 91234-0000. A split after the fourth digit would suit only the eight-digit numbers, like
    // Ana's below.
    EXPECT_EQ(s(obs(eva, 1)), "(11)  Tel - 91234-0000 Cel - 98765-4321");
    EXPECT_EQ(s(obs(gil, 1)), "Cel - 91234-5678");
    EXPECT_EQ(s(obs(ana, 1)), "(81)  Tel - 3222-1111 Cel - 9999-8888");
}

TEST_F(Marcas, AMarkLostAfterTheEntryWasWrittenOrAMovedEntryAddNoSecondOne)
{
    lancarAutomaticas(Db_Principal());
    // Another workstation wrote the entry but this one still sees the person unmarked.
    exec("UPDATE eleitor SET Nasc_Atualizado = 0, Profissao_Atualizado = 0");
    // Bia's birthday was moved to another day in the entry window (it keeps its person).
    const qint64 id = Db_Principal().sql("SELECT id FROM Agenda WHERE Cod_eleitor = :c AND Evento_ID = 1")
                          .setInt("c", bia).open().integer("id");
    // Changes day, hour and note but leaves person and event alone. Those two are what the next
    // pass has to recognise the entry by, because its date no longer matches the birth date.
    Db_Principal().query("SP_AGENDA_ALT").setInt("Pcod", id).setText("pResponsavel", "Bia Souza")
        .setText("Pdata", "11/12").setText("PHora", "10:00").setInt("pEvento_ID", 1).setNull("Pano")
        .setText("pObs", "festa").execute(db::WriteMode::FailOnError);

    // With all marks at 0 the existing entries alone must stop a second insert. The pass still
    // sets the marks again, hence 4 and 3 below although it reports nothing entered.
    const Lancamentos r = lancarAutomaticas(Db_Principal());
    EXPECT_EQ(r.aniversarios, 0);
    EXPECT_EQ(r.profissoes, 0);
    EXPECT_EQ(contar("SELECT * FROM Agenda"), 7);
    EXPECT_EQ(s(dia(bia, 1)), "11/12");
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Nasc_Atualizado = 1"), 4);
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Profissao_Atualizado = 1"), 3);
}

TEST_F(Marcas, TwoConnectionsOpeningAtOnceEnterEachEntryOnce)
{
    // Days run from 01 to 28, valid in January, and professions cycle through 1, 2 and 3, a
    // hundred people each. Professions 1 and 2 have a day, so these 300 people add 300 birthdays
    // and 200 profession days.
    for (int i = 0; i < 300; ++i)
        pessoa(QString("Pessoa %1").arg(i), QString("Nasc = '1990-01-%1', Cod_profissao = %2")
                                                .arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 3));
    const QString caminho = bases().Caminho_Base;
    // One slot for each thread, so they write to different elements without a lock; the main
    // thread reads them after both joins.
    std::vector<std::string> falhas(2);
    auto abrir = [&](int k) {
        // An exception that left the thread function would end the whole test program, so its text
        // is kept and compared after the join.
        try {
            // Each thread opens a connection of its own, which is what makes the two passes
            // compete as two workstations would.
            auto db = db::Database::open(caminho, senhaBase(), db::OpenOptions{false, 20000});
            lancarAutomaticas(*db);
        } catch (const std::exception &e) {
            falhas[k] = e.what();
        }
    };
    std::thread t1(abrir, 0), t2(abrir, 1);
    t1.join();
    t2.join();
    EXPECT_EQ(falhas[0], "");
    EXPECT_EQ(falhas[1], "");
    // 300 new birthdays plus the fixture's 4; the next line adds the fixture's 3 profession days
    // to the 200.
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Evento_ID = 1"), 304);
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Evento_ID = 2"), 3 + 200);
    // The totals alone could hide one missing entry behind one doubled entry, so person and event
    // pairs are grouped and none may occur twice.
    EXPECT_EQ(contar("SELECT Cod_eleitor, Evento_ID FROM Agenda GROUP BY 1, 2 HAVING count(*) > 1"), 0);
}

TEST_F(Marcas, AChangedBirthDateOrProfessionIsEnteredAgainOnTheNewDayANamesakeUntouched)
{
    lancarAutomaticas(Db_Principal());
    auto &db = Db_Principal();
    // What the person window runs when Ana's birth date and profession change.
    db.query("SP_Exclui_NASC_MARCADO").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    db.query("SP_Atualiza_NASC_desmarca").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    db.query("SP_Atualiza_Prof_desmarca").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    db.query("SP_EXCLUI_AGENDA").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    exec(QString("UPDATE eleitor SET Nasc = '1980-04-06', Cod_profissao = 2 WHERE Cod_eleitor = %1").arg(ana));
    // Between the clearing and the next pass Ana has no entry of either kind, while her namesake
    // keeps both: the queries go by code.
    EXPECT_EQ(automaticasDe(ana), 0);
    EXPECT_EQ(automaticasDe(anaXara), 2);

    // One of each is reported, because the other people still have their entries. Ana moves from
    // profession 1 to 2, so her day goes from 18/10 to 15/10 and her note names the new
    // profession.
    const Lancamentos r = lancarAutomaticas(db);
    EXPECT_EQ(r.aniversarios, 1);
    EXPECT_EQ(r.profissoes, 1);
    EXPECT_EQ(s(dia(ana, 1)), "06/04");
    EXPECT_EQ(s(dia(ana, 2)), "15/10");
    EXPECT_EQ(s(obs(ana, 2)), "Dia do(a) Professor  Tel - 32221111 Cel. - 99998888");
    EXPECT_EQ(s(dia(anaXara, 1)), "01/07");
    EXPECT_EQ(s(dia(anaXara, 2)), "15/10");
}

// A birthday entry moved to another day in the entry window still goes when the birth date
// is corrected, and the corrected day reaches the agenda at its next opening.
TEST_F(Marcas, ACorrectedBirthDateReachesTheAgendaAfterItsEntryWasMoved)
{
    auto &db = Db_Principal();
    lancarAutomaticas(db);
    const qint64 id = db.sql("SELECT id FROM Agenda WHERE Cod_eleitor = :c AND Evento_ID = 1").setInt("c", bia).open().integer("id");
    db.query("SP_AGENDA_ALT").setInt("Pcod", id).setText("pResponsavel", "Bia Souza").setText("Pdata", "11/12")
        .setText("PHora", "10:00").setInt("pEvento_ID", 1).setNull("Pano").setText("pObs", "festa")
        .execute(db::WriteMode::FailOnError);
    // What the person window runs when Bia's birth date changes from 10/12 to 20/12.
    exec(QString("UPDATE eleitor SET Nasc = '1991-12-20' WHERE Cod_eleitor = %1").arg(bia));
    // The entry now stands on 11/12, which is neither the old birthday 10/12 nor the new one
    // 20/12. It has to be found by person and event, not by date.
    db.query("SP_Exclui_NASC_MARCADO").setInt("Pcod", bia).execute(db::WriteMode::FailOnError);
    // Deleting the entry is half the work; the mark is cleared too, so that Bia counts as not yet
    // entered when the pass runs.
    db.query("SP_Atualiza_NASC_desmarca").setInt("Pcod", bia).execute(db::WriteMode::FailOnError);
    EXPECT_EQ(dia(bia, 1), QString());
    EXPECT_EQ(s(dia(bia, 2)), "15/10");  // the profession day stays

    const Lancamentos r = lancarAutomaticas(db);
    EXPECT_EQ(r.aniversarios, 1);
    EXPECT_EQ(s(dia(bia, 1)), "20/12");
    EXPECT_EQ(contar(QString("SELECT * FROM Agenda WHERE Cod_eleitor = %1 AND Evento_ID = 1").arg(bia)), 1);
    EXPECT_EQ(contar(QString("SELECT * FROM eleitor WHERE Cod_eleitor = %1 AND Nasc_Atualizado = 1").arg(bia)), 1);
}

TEST_F(Marcas, ThePersonByPersonQueriesKeepTheirContract)
{
    auto &db = Db_Principal();
    auto n = db.query("SP_CONSULTA_NASC_ATUALIZADO").open();
    ASSERT_EQ(n.RecordCount(), 4);
    EXPECT_EQ(s(n.text("nasc")), "05/03/1980");
    EXPECT_EQ(s(n.text("nome")), "Ana Lima");
    EXPECT_EQ(s(n.text("ddd")), "81");
    EXPECT_EQ(n.integer("Cod_eleitor"), ana);
    auto p = db.query("SP_CONSULTA_Profissao_ATUALIZADO").open();
    ASSERT_EQ(p.RecordCount(), 3);
    EXPECT_EQ(s(p.text("data_com")), "18/10");
    EXPECT_EQ(s(p.text("desc_profissao")), "Médico");
    EXPECT_EQ(s(p.text("tel")), "32221111");
    // Takes the full date 05/03/1980, as the consulting query returns it, and stores the day and
    // month; dia reads back 05/03.
    db.query("SP_INC_AGENDA_ANIVERSARIO").setText("Pdata", "05/03/1980").setText("pResponsavel", "Ana Lima")
        .setText("pObs", "x").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    // Inserting and marking are separate calls here, so a caller that goes person by person has to
    // make both. Once marked, Ana leaves the two lists, which shrink from 4 to 3 and from 3 to 2.
    db.query("SP_Atualiza_NASC_MARCADO").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    db.query("SP_INC_AGENDA_data_comerativa").setText("Pdata", "18/10").setText("pResponsavel", "Ana Lima")
        .setText("pObs", "y").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    db.query("SP_Atualiza_Prof_MARCADO").setInt("Pcod", ana).execute(db::WriteMode::FailOnError);
    EXPECT_EQ(s(dia(ana, 1)), "05/03");
    EXPECT_EQ(s(dia(ana, 2)), "18/10");
    EXPECT_EQ(db.query("SP_CONSULTA_NASC_ATUALIZADO").open().RecordCount(), 3);
    EXPECT_EQ(db.query("SP_CONSULTA_Profissao_ATUALIZADO").open().RecordCount(), 2);
    // The pass afterwards enters only the others.
    const Lancamentos r = lancarAutomaticas(db);
    EXPECT_EQ(r.aniversarios, 3);
    EXPECT_EQ(r.profissoes, 2);
}

// ---- the profession editor -------------------------------------------------------------

struct Profissoes : Marcas {
    // Built after the first pass has run, so each editor test starts with all 7 entries and their
    // marks in place.
    std::unique_ptr<reference::Frm_Profissao> w;
    void SetUp() override
    {
        Marcas::SetUp();
        lancarAutomaticas(Db_Principal());
        w = std::make_unique<reference::Frm_Profissao>();
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture is torn down, the reverse of the order
        // in SetUp.
        w.reset();
        Marcas::TearDown();
    }
    // Selects the row whose first column holds the key, as a user would. FAIL returns from this
    // helper alone, so the calling test runs on after a missing key.
    void carregar(qint64 chave)
    {
        for (int l = 0; l < w->grid1->linhas(); ++l)
            if (w->grid1->texto(l, 0) == QString::number(chave)) {
                w->selecionarLinha(l);
                return;
            }
        FAIL() << "profession not listed";
    }
};

TEST_F(Profissoes, ANewDayClearsEveryPersonOfThatProfessionOnlyAndTheNextOpeningEntersIt)
{
    carregar(2);
    // The day as it was loaded, kept beside the edit box so that the old value is still known once
    // the box is changed.
    ASSERT_EQ(s(w->Data_Lembrada), "15/10");
    w->Txt_Data_Com->setText("16/10");
    w->salvar();
    EXPECT_TRUE(msgs->registro.isEmpty());
    // Bia and the second Ana share profession 2, so both lose the entry and go back to unmarked:
    // the count of 2 below.
    EXPECT_EQ(dia(bia, 2), QString());
    EXPECT_EQ(dia(anaXara, 2), QString());
    EXPECT_EQ(s(dia(bia, 1)), "10/12");  // the birthday stays
    EXPECT_EQ(s(dia(ana, 2)), "18/10");  // another profession
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Profissao_Atualizado = 0 AND Cod_profissao = 2"), 2);
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Profissao_Atualizado = 1 AND Cod_profissao = 1"), 1);

    lancarAutomaticas(Db_Principal());
    EXPECT_EQ(s(dia(bia, 2)), "16/10");
    EXPECT_EQ(s(dia(anaXara, 2)), "16/10");
}

TEST_F(Profissoes, OnlyTheNameChangedOrANewProfessionClearsNothing)
{
    carregar(1);
    w->campo("Txt_Nome")->setText("Médico(a)");
    w->salvar();
    // The profession is not selected again after the first save, so this second save adds a new
    // one. Had it changed profession 1 instead, the row "Médico(a)" with 18/10 checked at the end
    // would be gone.
    w->campo("Txt_Nome")->setText("Advogado");
    w->Txt_Data_Com->setText("11/08");
    w->salvar();
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Profissao_Atualizado = 1"), 3);
    EXPECT_EQ(contar("SELECT * FROM Agenda WHERE Evento_ID = 2"), 3);
    EXPECT_EQ(contar("SELECT * FROM profissao WHERE desc_profissao = 'Médico(a)' AND data_com = '18/10'"), 1);
}

TEST_F(Profissoes, AnEmptiedDayClearsThePeopleAndNothingIsEnteredAfterwards)
{
    carregar(1);
    w->Txt_Data_Com->setText(QString());
    w->salvar();
    // An emptied box is stored as NULL, not as empty text.
    EXPECT_EQ(contar("SELECT * FROM profissao WHERE Cod_profissao = 1 AND data_com IS NULL"), 1);
    EXPECT_EQ(dia(ana, 2), QString());
    // Ana's profession entry was cleared, yet the pass adds nothing back: without a day the
    // profession yields no entry. Her birthday is not affected.
    lancarAutomaticas(Db_Principal());
    EXPECT_EQ(dia(ana, 2), QString());
    EXPECT_EQ(s(dia(ana, 1)), "05/03");

    // A day given to a profession that had none: its people get it at the next opening.
    carregar(3);
    ASSERT_TRUE(w->Data_Lembrada.isEmpty());
    w->Txt_Data_Com->setText("11/08");
    w->salvar();
    lancarAutomaticas(Db_Principal());
    EXPECT_EQ(s(dia(dan, 2)), "11/08");
}

TEST_F(Profissoes, AFailedSaveLeavesTheMarksAndTheEntries)
{
    carregar(2);
    w->Txt_Data_Com->setText("16/10");
    // The update fails half-way (a rule refuses it): nothing of the clearing stays behind.
    exec("CREATE TEMP TRIGGER recusa BEFORE UPDATE ON profissao BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // In SQLite, ABORT undoes the failing statement but not earlier ones in the same transaction.
    // Entries and marks can therefore be intact afterwards only if the save cleared nothing before
    // this point or rolled it back.
    w->salvar();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_TRUE(msgs->registro[0].texto.startsWith("Não foi possível gravar no banco de dados."));
    EXPECT_EQ(s(dia(bia, 2)), "15/10");
    EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Profissao_Atualizado = 1"), 3);
}

}  // namespace
}  // namespace jov::relationships::teste
