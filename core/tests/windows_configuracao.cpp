// Settings window and tips window.
#include "FreshDatabases.h"
#include "OutraEstacao.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "windows/Frm_Configuracao.h"
#include "windows/Frm_dicas.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace jov;

namespace {

// Drives the settings window and the tips window against a fresh database and checks both what the
// user sees and what is stored. One fixture serves both suites: it resets the session and installs
// hooks that note each side-panel and background-colour call in painel and cores, while msgs
// records messages and supplies the answers to questions. The tests set widgets, press buttons,
// then read the tables back through Db_Principal(), so a value is taken from the database and not
// from the window that wrote it.
std::string s(const QString &t) { return t.toStdString(); }

struct Base : ::testing::Test {
    ::jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    // One entry for each call of the hook, in order, so a test can check the sequence of calls and
    // also that none was made.
    QList<bool> painel;
    QList<QColor> cores;
    void SetUp() override
    {
        // The session is global; without the reset a user set by an earlier test would decide the
        // permissions here.
        sessao() = Sessao{};
        // Both hooks capture this fixture and live in a global object, so they must not outlast
        // it: TearDown replaces them with empty ones.
        ganchosConfiguracao().painelLateral = [this](bool esconder) { painel.append(esconder); };
        ganchosConfiguracao().corFundo = [this](const QColor &c) { cores.append(c); };
    }
    void TearDown() override { ganchosConfiguracao() = {}; }
    // Runs the query anew on each call. A recordset kept from before a save would not serve to
    // check that save.
    db::Recordset config() { return Db_Principal().openSql("SELECT * FROM tab_config"); }
    // A saved query for the test (left alone when the database already has one by that name).
    void consulta(const QString &nome, const QString &sql)
    {
        // On a conflict over a unique name, OR REPLACE drops the stored row and this SQL takes its
        // place.
        Db_Principal().sql("INSERT OR REPLACE INTO jov_queries (name, sql) VALUES (:n, :s)")
            .setText("n", nome).setText("s", sql).execute(db::WriteMode::FailOnError);
    }
};

using ConfiguracaoWindow = Base;
using DicasWindow = Base;

}  // namespace

// Ties each box to its column: Check1 to tela, Check2 to tipo_vinc, Check3 to login, Check4 to
// dt_com and Check5 to dia_com. The boxes load as 1,0,0,0,1 and are saved as 0,1,1,1,0, so a box
// that is not written leaves its old value and fails.
TEST_F(ConfiguracaoWindow, LoadsAndSavesTheFiveSettings)
{
    Db_Principal().execSql("UPDATE tab_config SET tela = 1, dia_com = 1", db::WriteMode::FailOnError);
    auto *w = new Frm_Configuracao;
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_FALSE(w->Check3->isChecked());
    EXPECT_FALSE(w->Check4->isChecked());
    EXPECT_TRUE(w->Check5->isChecked());
    EXPECT_TRUE(painel.isEmpty());  // loading does not touch the main window

    w->Check1->setChecked(false);
    w->Check2->setChecked(true);
    w->Check3->setChecked(true);
    w->Check4->setChecked(true);
    w->Check5->setChecked(false);
    w->BT_salvar->click();
    EXPECT_EQ(msgs.textos(), QStringList{"Configurações salvas"});
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    auto rs = config();
    EXPECT_FALSE(rs.yesNo("tela"));
    EXPECT_TRUE(rs.yesNo("tipo_vinc"));
    EXPECT_TRUE(rs.yesNo("login"));
    EXPECT_TRUE(rs.yesNo("dt_com"));
    EXPECT_FALSE(rs.yesNo("dia_com"));
    // The colour has no box here; saving the five settings must leave it at this value.
    EXPECT_EQ(rs.integer("COR"), 1257472);
    delete w;
}

// Each change of Check1 reaches the hook straight away, giving true, false, true, although leaving
// by BT_Sair stores nothing and tela stays 0.
TEST_F(ConfiguracaoWindow, SidePanelBoxActsAtOnceButIsStoredOnlyBySave)
{
    {
        // The inner block destroys the window before the table is read, so a write made while
        // closing would also be noticed.
        Frm_Configuracao w;
        w.Check1->setChecked(true);
        w.Check1->setChecked(false);
        w.Check1->setChecked(true);
        EXPECT_EQ(painel, (QList<bool>{true, false, true}));
        w.BT_Sair->click();
    }
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_FALSE(config().yesNo("tela"));
}

TEST_F(ConfiguracaoWindow, SaveFailureIsReported)
{
    // With no row in tab_config there is nowhere to store the settings, and the save has to report
    // that instead of success.
    Db_Principal().execSql("DELETE FROM tab_config", db::WriteMode::FailOnError);
    Frm_Configuracao w;
    w.Check2->setChecked(true);
    w.salvar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    // Just the start of the text is compared, which leaves room for details after it.
    EXPECT_TRUE(msgs.registro[0].texto.startsWith("Não foi possível salvar as configurações."));
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(ConfiguracaoWindow, OnlyAUserManagerMaySwitchTheLoginOff)
{
    // The session was reset and names nobody, yet taking the flag from user 1 is what makes the
    // save fail: the window judges such a session by that user's row.
    Db_Principal().execSql("UPDATE Passwords SET AUT_USER = 0 WHERE Cod_user = 1", db::WriteMode::FailOnError);
    Frm_Configuracao w;
    // Ticking Check3 would turn login from 0 to 1, the one change in this test that needs
    // AUT_USER.
    w.Check3->setChecked(true);
    w.salvar();
    EXPECT_EQ(msgs.textos(), QStringList{"Usuário sem Permissões"});
    EXPECT_FALSE(config().yesNo("login"));

    // The other settings stay open to the settings user.
    msgs.limpar();
    // With Check3 back at its stored value the same user can save, so lacking the flag does not
    // close the whole window.
    w.Check3->setChecked(false);
    w.Check4->setChecked(true);
    w.salvar();
    EXPECT_EQ(msgs.textos(), QStringList{"Configurações salvas"});
    EXPECT_TRUE(config().yesNo("dt_com"));
}

TEST_F(ConfiguracaoWindow, RestoreColourUpdatesTheMainWindowAtOnce)
{
    // Another colour is stored first; otherwise the restore could do nothing and still pass.
    Db_Principal().execSql("UPDATE tab_config SET COR = 255", db::WriteMode::FailOnError);
    Frm_Configuracao w;
    w.Cmd_Cor_Padrao->click();
    EXPECT_TRUE(msgs.registro.isEmpty());
    // Stored by the click itself, with no BT_salvar and no message.
    EXPECT_EQ(config().integer("COR"), 1257472);
    ASSERT_EQ(cores.size(), 1);
    // The stored number keeps red in its lowest byte: 1257472 is 0x133000, so red is 0x00, green
    // 0x30 and blue 0x13. Reading it as 0xRRGGBB would swap red and blue.
    EXPECT_EQ(cores[0], QColor(0x00, 0x30, 0x13));
}

// The No answers come in a loop of their own, before any Yes. A Yes runs a query meant to set v to
// 0, after which the check for 7 could no longer tell whether a No had been respected.
TEST_F(ConfiguracaoWindow, EachResetAsksAndNoChangesNothing)
{
    Db_Principal().execSql("CREATE TABLE teste_reset (v INTEGER)", db::WriteMode::FailOnError);
    Db_Principal().execSql("INSERT INTO teste_reset VALUES (7)", db::WriteMode::FailOnError);
    const char *consultas[] = {"SP_LIMPA_STATUS_VOTO", "SP_LIMPA_STATUS_PLACA", "SP_LIMPA_STATUS_ADESIVO"};
    // The names that the three buttons run are pointed at the scratch table, so a query that runs
    // shows up as v changing from 7 to 0.
    for (const char *c : consultas)
        consulta(c, "UPDATE teste_reset SET v = 0");
    Frm_Configuracao w;
    ui::QuindleButton *botoes[] = {w.Cmd_Zerar_Voto, w.Cmd_Zerar_Placa, w.Cmd_Zerar_Adesivo};
    for (ui::QuindleButton *b : botoes) {
        SCOPED_TRACE(s(b->text()));
        msgs.limpar();
        // The answer must be ready before the click, because the question is asked and answered
        // inside it.
        msgs.responder(ui::Resposta::Nao);
        b->click();
        ASSERT_EQ(msgs.registro.size(), 1);
        EXPECT_EQ(s(msgs.registro[0].texto), "Este procedimento é irreversível!\nDeseja continuar?");
        EXPECT_EQ(s(msgs.registro[0].titulo), "ATENÇÃO");
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Pergunta);
        EXPECT_EQ(msgs.registro[0].botoes, ui::Botoes::SimNao);
        EXPECT_EQ(Db_Principal().openSql("SELECT v FROM teste_reset").integer("v"), 7);
    }
    for (ui::QuindleButton *b : botoes) {
        SCOPED_TRACE(s(b->text()));
        msgs.limpar();
        msgs.responder(ui::Resposta::Sim);
        b->click();
        // Yes gives two messages in this order: the question, then the outcome.
        EXPECT_EQ(msgs.textos(), (QStringList{"Este procedimento é irreversível!\nDeseja continuar?", "Sistema atualizado!"}));
    }
}

// The save and each reset tell their outcome once the write has ended: another workstation
// can write while the user reads it.
TEST_F(ConfiguracaoWindow, EveryMessageOfAWriteIsShownWithNoLockHeld)
{
    // Ana starts with Placa 1 and Adesivo 2, the two values that the last count of this test looks
    // for.
    Db_Principal().execSql("INSERT INTO eleitor (Nome, Placa, Adesivo) VALUES ('Ana', 1, 2)", db::WriteMode::FailOnError);
    // Takes a pointer to one of the window's buttons and returns an action that builds its own
    // window and clicks that button, so the three resets share one body and no window passes from
    // case to case.
    auto zerar = [](ui::QuindleButton *Frm_Configuracao::*botao) {
        return [botao] {
            Frm_Configuracao w;
            (w.*botao)->click();
        };
    };
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Configuracao", "salvar",
         [] {
             Frm_Configuracao w;
             w.Check2->setChecked(true);
             w.BT_salvar->click();
         },
         "Configurações salvas"},
        {"Frm_Configuracao", "zerar o status de voto", zerar(&Frm_Configuracao::Cmd_Zerar_Voto), "Sistema atualizado!"},
        {"Frm_Configuracao", "zerar a autorização de placa", zerar(&Frm_Configuracao::Cmd_Zerar_Placa), "Sistema atualizado!"},
        {"Frm_Configuracao", "zerar a autorização de adesivo", zerar(&Frm_Configuracao::Cmd_Zerar_Adesivo),
         "Sistema atualizado!"},
    };
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
    EXPECT_TRUE(config().yesNo("tipo_vinc"));
    // The OR counts Ana if either column kept its old value, so 0 proves that both the Placa and
    // the Adesivo reset were carried out.
    EXPECT_EQ(Db_Principal().openSql("SELECT count(*) AS n FROM eleitor WHERE Placa = 1 OR Adesivo = 2").integer("n"), 0);
}

// Runs the queries that come with the database. The Placa and Adesivo resets write 4 for both
// people, whatever they had; the vote reset writes 0 in Tipo_VOTO but keeps the row and its note.
TEST_F(ConfiguracaoWindow, ShippedResetsClearEveryPerson)
{
    auto &db = Db_Principal();
    db.execSql("INSERT INTO eleitor (Nome, Placa, Adesivo) VALUES ('Ana', 1, 3), ('Bia', 2, 1)",
               db::WriteMode::FailOnError);
    // Gives each person one vote row, so the count of 2 below also shows that the reset does not
    // delete rows.
    db.execSql("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO, Obs) "
               "SELECT Cod_eleitor, 2, 'firme' FROM eleitor", db::WriteMode::FailOnError);
    Frm_Configuracao w;
    for (const char *c : {"SP_LIMPA_STATUS_VOTO", "SP_LIMPA_STATUS_PLACA", "SP_LIMPA_STATUS_ADESIVO"})
        EXPECT_TRUE(w.zerar(c)) << c;
    EXPECT_EQ(db.openSql("SELECT count(*) AS n FROM eleitor WHERE Placa = 4 AND Adesivo = 4").integer("n"), 2);
    EXPECT_EQ(db.openSql("SELECT count(*) AS n FROM Tab_Situacao_Voto WHERE Tipo_VOTO = 0 AND Obs = 'firme'")
                  .integer("n"), 2);
}

// Covers two ways to fail: a query that breaks a constraint and a name with no query behind it.
// Both must return false, show the error after the question and leave the data as it was.
TEST_F(ConfiguracaoWindow, AFailedResetSaysSoAndChangesNothing)
{
    // The CHECK forbids 0, and the test query computes 5 - 5 = 0, so the update is rejected by the
    // database itself.
    Db_Principal().execSql("CREATE TABLE teste_reset (v INTEGER CHECK (v <> 0))", db::WriteMode::FailOnError);
    Db_Principal().execSql("INSERT INTO teste_reset VALUES (5)", db::WriteMode::FailOnError);
    consulta("TESTE_RESET_FALHA", "UPDATE teste_reset SET v = v - 5");
    Frm_Configuracao w;
    for (const char *c : {"TESTE_RESET_FALHA", "TESTE_CONSULTA_AUSENTE"}) {
        SCOPED_TRACE(c);
        msgs.limpar();
        EXPECT_FALSE(w.zerar(c));
        ASSERT_EQ(msgs.registro.size(), 2);
        EXPECT_TRUE(msgs.registro[1].texto.startsWith("Não foi possível atualizar o sistema."));
        EXPECT_EQ(msgs.registro[1].icone, ui::Icone::Critico);
    }
    EXPECT_EQ(Db_Principal().openSql("SELECT v FROM teste_reset").integer("v"), 5);
    // A failed reset must also end its transaction; one left open could block later writes.
    EXPECT_FALSE(Db_Principal().inTransaction());
}

TEST_F(DicasWindow, ClosingStoresTheShowAgainFlagWhicheverWay)
{
    // proxima is the reverse of the box: a ticked box stores false and a cleared one stores true.
    auto proxima = [] { return Db_Principal().openSql("SELECT proxima FROM tab_dicas").yesNo("proxima"); };
    struct Caso { bool marcar; int modo; bool esperado; };  // modo: 0 OK, 1 Esc, 2 close box
    // The expected values alternate false, true, false, true, so from the second case on a way of
    // closing that forgets to write leaves the previous value and fails.
    const Caso casos[] = {{true, 0, false}, {false, 1, true}, {true, 2, false}, {false, 0, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        Frm_dicas w;
        // Also checks loading: each new window must show what the previous case stored.
        EXPECT_EQ(w.chkLoadTipsAtStartup->isChecked(), !proxima());
        w.show();
        w.chkLoadTipsAtStartup->setChecked(c.marcar);
        if (c.modo == 0) {
            w.cmdOK->click();
        } else if (c.modo == 1) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Esc goes to the check box and not to the window, as when the box has the focus; a
            // key the box ignores is passed on by Qt to its parent.
            QApplication::sendEvent(w.chkLoadTipsAtStartup, &esc);
        } else {
            w.close();
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(proxima(), c.esperado);
    }
    EXPECT_TRUE(msgs.registro.isEmpty());
}
