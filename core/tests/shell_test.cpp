// The application shell: start-up sequence, login and password change, permissions,
// the side panel and the exit path.
#include "FreshDatabases.h"
#include "OutraEstacao.h"
#include "arquivos/CopiaTrabalho.h"
#include "ui/Guarda.h"
#include "db/Base.h"
#include "shell/Frm_Principal.h"
#include "shell/Login.h"
#include "shell/Sessao.h"
#include "ui/Encerramento.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QAbstractButton>
#include <QPushButton>
#include "ui/Compartilhado.h"
#include "ui/Completar.h"
#include "ui/Grade.h"
#include <QAction>
#include <QCloseEvent>
#include <functional>
#include <memory>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace jov;
using jov::ui::Resposta;

namespace {

// ASSERT_TRUE returns from this helper alone: a failing statement marks the test failed, but the
// calling test still runs on.
void executar(const QString &sql)
{
    const auto r = Db_Principal().execSql(sql);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

// Stores a statement under a name in jov_queries, so a test can make a named query return a chosen
// value instead of building the rows behind it.
void consultaSalva(const QString &nome, const QString &sql)
{
    auto q = Db_Principal().sql(QStringLiteral("INSERT OR REPLACE INTO jov_queries (name, sql) VALUES (:n, :s)"));
    q.setText(QStringLiteral("n"), nome).setText(QStringLiteral("s"), sql);
    ASSERT_TRUE(q.execute().ok);
}

// Fixture whose members stand in for the user and the system: messages are recorded and answered
// from a queue, windows are recorded and scripted, timers run when told to, and ending the program
// is merely counted.
struct Shell : ::testing::Test {
    void SetUp() override
    {
        // The session is one object shared by the whole process. Without this reset, a test that
        // sets Usuario_Logado to "999" would hand that user to the next one.
        sessao() = Sessao{};
        // No event loop runs between tests, so objects given to deleteLater would pile up; naming
        // the DeferredDelete type makes Qt delete them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs after the test's locals are gone but before the members below are destroyed, so a
    // window deleted late still finds the recorders in place.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    ui::MensagensGravadas msgs;
    // Lists the class names of the windows shown, in order; roteiro registers the action to run on
    // a window of that name in place of the user.
    ui::ExibicaoRoteirizada exib;
    ui::TemporizadoresManuais timers;
    // vezes adds up over a whole test, so tests that loop over cases set it back to 0 for each
    // one.
    ui::EncerramentoGravado fim;
};

// Accepts the login with whatever the window filled in by itself, ADMIN and "1" in a fresh
// database. The cast is unchecked, so register this for Frm_Senha and no other window.
void entrarComoEsta(QDialog &d) { static_cast<Frm_Senha &>(d).entrar(); }

}  // namespace

// ---- start-up ------------------------------------------------------------------------

TEST_F(Shell, StartupWithLoginShowsStartupAndLoginWindowsThenStatusBar)
{
    // Declared before the window, so it is destroyed after it and the databases outlive their
    // user. The other tests keep the same order.
    jov::testing::FreshDatabases fresh;
    exib.roteiro(QStringLiteral("Frm_Senha"), entrarComoEsta);
    Frm_Principal p;
    ASSERT_TRUE(p.iniciar());
    // isVisibleTo asks whether the panel would show if its parent did, so the answer does not
    // depend on the main window being on screen. The panel must stay hidden until the pending
    // timers have run the login.
    EXPECT_FALSE(p.Painel_Botoes->isVisibleTo(&p));
    timers.executarPendentes();
    ASSERT_GE(exib.exibidas.size(), 2);
    // The first two names are compared, so a window shown after the login does not break the test.
    EXPECT_EQ(exib.exibidas.mid(0, 2), (QStringList{"Frm_Inicial", "Frm_Senha"}));
    // The two trailing spaces belong to the text written after a login; with the login switched
    // off the same panel reads "Usuário : ADMIN" without them.
    EXPECT_EQ(p.painelStatus(1)->text(), QStringLiteral("Usuário : ADMIN  "));
    EXPECT_EQ(p.painelStatus(2)->text(), QStringLiteral("Nível : Administrador"));
    // The folder in the middle comes from the test's own databases, so the two ends of the text
    // are checked separately.
    EXPECT_TRUE(p.painelStatus(3)->text().startsWith(QStringLiteral("Base: ")));
    EXPECT_TRUE(p.painelStatus(3)->text().endsWith(QStringLiteral("jov.mdb")));
    EXPECT_TRUE(p.Painel_Botoes->isVisibleTo(&p));
    EXPECT_TRUE(msgs.registro.isEmpty()) << msgs.textos().join('|').toStdString();
}

// A working copy left in the database folder by a program that was killed goes at start;
// one still in use (its lock held) stays.
TEST_F(Shell, StartupRemovesLeftoverWorkingCopiesOnly)
{
    jov::testing::FreshDatabases fresh;
    exib.roteiro(QStringLiteral("Frm_Senha"), entrarComoEsta);
    // The content written below is plain text, so removal cannot depend on the leftover being a
    // readable database.
    const QString resto = fresh.path(QStringLiteral("jov_trabalho_0badc0de_jov.mdb"));
    QFile f(resto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("uma cópia da base");
    // Closed before iniciar runs, because Windows refuses to delete a file that is still open.
    f.close();
    // Must stay alive past the checks below: it is this object that keeps its copy in use while
    // iniciar clears the folder.
    CopiaTrabalho emUso;
    ASSERT_TRUE(emUso.criar(fresh.path(QStringLiteral("foto.mdb"))));
    Frm_Principal p;
    // The timers are never run here, so the clearing has to happen inside iniciar itself, before
    // any login.
    ASSERT_TRUE(p.iniciar());
    EXPECT_FALSE(QFile::exists(resto));
    EXPECT_TRUE(QFile::exists(emUso.caminho()));
    EXPECT_TRUE(QFile::exists(fresh.path(QStringLiteral("jov.mdb"))));
}

TEST_F(Shell, StartupWithLoginSwitchedOffKeepsDefaultsAndEnablesEverything)
{
    jov::testing::FreshDatabases fresh;
    // Takes a right away from user 1 so the two paths can be told apart: the settings menu must
    // still come out enabled, while Verifica_Permissao for the same flag answers false.
    executar(QStringLiteral("UPDATE Passwords SET AUT_CONF = 0 WHERE Cod_user = 1"));
    // The value 1 switches the login off, as the empty list of shown windows below confirms.
    executar(QStringLiteral("UPDATE tab_config SET login = 1"));
    Frm_Principal p;
    ASSERT_TRUE(p.iniciar());
    timers.executarPendentes();
    EXPECT_TRUE(exib.exibidas.isEmpty());
    EXPECT_EQ(p.painelStatus(1)->text(), QStringLiteral("Usuário : ADMIN"));
    EXPECT_EQ(p.painelStatus(2)->text(), QStringLiteral("Nível : Administrador"));
    EXPECT_TRUE(p.acao(QStringLiteral("mnuConfiguracoes"))->isEnabled());
    // Nobody has logged in, yet the session names user 1; later permission checks need a user to
    // look up.
    EXPECT_EQ(sessao().Usuario_Logado, QStringLiteral("1"));
    EXPECT_EQ(sessao().Login_Usuario, QStringLiteral("Admin"));
    // the windows' own checks still read user 1's flags
    EXPECT_FALSE(Verifica_Permissao(QStringLiteral("AUT_CONF")));
}

TEST_F(Shell, StartupWithoutSettingsRowStillAsksForLogin)
{
    jov::testing::FreshDatabases fresh;
    // With no row there is no login setting to read, and the outcome must be the closed one: ask
    // for the password.
    executar(QStringLiteral("DELETE FROM tab_config"));
    exib.roteiro(QStringLiteral("Frm_Senha"), entrarComoEsta);
    Frm_Principal p;
    ASSERT_TRUE(p.iniciar());
    timers.executarPendentes();
    EXPECT_TRUE(exib.exibidas.contains(QStringLiteral("Frm_Senha")));
}

TEST_F(Shell, StartupWithMissingDatabaseReportsAndShowsNoLogin)
{
    jov::testing::FreshDatabases fresh(true, false);
    // Removed before the main window exists, so iniciar is the first to meet the missing file.
    ASSERT_TRUE(QFile::remove(fresh.path(QStringLiteral("jov.mdb"))));
    Frm_Principal p;
    EXPECT_FALSE(p.iniciar());
    // The count of timers run is 0: a failed iniciar must not leave a login waiting to appear
    // later.
    EXPECT_EQ(timers.executarPendentes(), 0);
    // ASSERT and not EXPECT, since the lines below index both entries and would read past the end
    // of a shorter list.
    ASSERT_EQ(msgs.registro.size(), 2);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Base nao encontrada\nArquivo não encontrado: ")
                                          + fresh.path(QStringLiteral("jov.mdb")));
    EXPECT_EQ(msgs.registro[1].texto, QStringLiteral("Problemas com a base de dados, favor reiniciar o sistema"));
    EXPECT_EQ(msgs.registro.last().icone, ui::Icone::Informacao);
    EXPECT_TRUE(exib.exibidas.isEmpty());
}

// Every way out of the start-up and login windows but an accepted login ends the program;
// Esc is a way out of the login window only (the start-up window answers no key).
TEST_F(Shell, StartupAndLoginWindowsEndTheProgramOnEveryOtherWayOut)
{
    jov::testing::FreshDatabases fresh;
    using Saida = std::function<void(QDialog &)>;
    // One way of leaving a window: its name for the trace, the action, and whether it also ends
    // the program from Frm_Inicial. From Frm_Senha each of them does.
    struct Caso {
        const char *nome;
        Saida sair;
        bool saiDoInicial;
    };
    const Caso saidas[] = {
        {"Esc", [](QDialog &d) {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &e);
         }, false},
        {"close box / Alt+F4", [](QDialog &d) {
             QCloseEvent e;
             QApplication::sendEvent(&d, &e);
         }, true},
        {"reject", [](QDialog &d) { d.reject(); }, true},
    };
    for (const auto &[nome, sair, saiDoInicial] : saidas) {
        for (int janela = 0; janela < 2; ++janela) {
            SCOPED_TRACE(std::string(nome) + (janela ? " on Frm_Senha" : " on Frm_Inicial"));
            // Cleared for each pair of window and exit, otherwise the first recorded end would
            // satisfy all the later ones.
            fim.vezes = 0;
            std::unique_ptr<QDialog> d;
            if (janela)
                d = std::make_unique<Frm_Senha>();
            else
                d = std::make_unique<Frm_Inicial>();
            // show and not exec, which would block the test; the window also has to be visible for
            // the check that a refused Esc leaves it open.
            d->show();
            sair(*d);
            // Esc on Frm_Inicial gives 0 || false, so no exit is expected and the window must
            // remain; Esc on Frm_Senha gives 1 || false, an exit.
            const bool saiu = janela || saiDoInicial;
            EXPECT_EQ(fim.encerrado(), saiu);
            if (!saiu)
                EXPECT_TRUE(d->isVisible());
            // Holds for a window that stayed open as well, because a QDialog starts with the
            // result Rejected.
            EXPECT_NE(d->result(), QDialog::Accepted);
        }
    }
}

TEST_F(Shell, StartupEndsWhenTheLoginOrStartupWindowIsLeftWithoutLogin)
{
    const char *janelas[] = {"Frm_Senha", "Frm_Inicial"};
    for (const char *janela : janelas) {
        SCOPED_TRACE(janela);
        jov::testing::FreshDatabases fresh;
        executar(QStringLiteral("UPDATE Passwords SET AUT_CONF = 0 WHERE Cod_user = 1"));
        fim.vezes = 0;
        // Drops the script of the round before; otherwise the Frm_Senha one would still be
        // registered when Frm_Inicial is the window being closed.
        exib.roteiros.clear();
        exib.roteiro(QString::fromLatin1(janela), [](QDialog &d) { d.close(); });
        Frm_Principal p;
        ASSERT_TRUE(p.iniciar());
        timers.executarPendentes();
        EXPECT_TRUE(fim.encerrado());
        EXPECT_FALSE(p.Painel_Botoes->isVisibleTo(&p));
        // Flushed inside the loop, while this round's main window and databases still exist, so
        // nothing is left for the next round to delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- exit ----------------------------------------------------------------------------

struct CasoSaida {
    const char *nome;
    int diasDesdeBackup;  // -1: no history
    // The expected texts in order. The question about leaving is the last in each case; a backup
    // reminder comes before it.
    QStringList mensagens;
};

TEST_F(Shell, ExitPathRemindsOfBackupOnlyAfterFifteenDays)
{
    const QString sair = QStringLiteral("Deseja realmente sair do programa ?");
    const CasoSaida casos[] = {
        {"no history", -1, {sair}},
        {"15 days", 15, {sair}},
        {"16 days", 16, {"O último backup foi em 04/03/2024 já se passaram 16 dias sem backup ! Deseja efetuar backup ?", sair}},
    };
    // Freezes today at 20/03/2024, which fixes both the count and the date in the text: 16 days
    // back is 04/03/2024 and reminds, 15 days back is 05/03/2024 and does not.
    ui::RelogioFixo relogio(QDate(2024, 3, 20));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        jov::testing::FreshDatabases fresh;
        if (c.diasDesdeBackup >= 0) {
            // The history as the backup window writes it; an older row recorded later.
            const QString recente = QDate(2024, 3, 20).addDays(-c.diasDesdeBackup).toString(QStringLiteral("dd/MM/yyyy"));
            // The 2023 row goes in second on purpose. If the last row inserted counted instead of
            // the latest date, the 15 days case would see 444 days and show a reminder.
            for (const QString &dia : {recente, QStringLiteral("01/01/2023")})
                ASSERT_TRUE(Db_Principal()
                                .query(QStringLiteral("SP_Historico_INC"))
                                .setText(QStringLiteral("Pdata"), dia)
                                .setText(QStringLiteral("PHora"), QStringLiteral("10:00:00"))
                                .setText(QStringLiteral("Puser"), QStringLiteral("ADMIN"))
                                .setText(QStringLiteral("pcaminho"), QStringLiteral("(FOTO)/b"))
                                .execute()
                                .ok);
        }
        msgs.limpar();
        // With a reminder, the first No declines the backup and the second declines leaving.
        // Without one, the first No already answers the question about leaving and the second goes
        // unused.
        msgs.respostas = {Resposta::Nao, Resposta::Nao};
        Frm_Principal p;
        p.sair();
        EXPECT_EQ(msgs.textos(), c.mensagens);
        EXPECT_EQ(msgs.registro.last().titulo, QStringLiteral("Mensagem de Sistema"));
        if (c.mensagens.size() == 2)
            EXPECT_EQ(msgs.registro.first().titulo, QStringLiteral("Lembrete de BACKUP"));
        EXPECT_FALSE(fim.encerrado());  // answered No
    }
}

TEST_F(Shell, EscAsksOnlyWhetherToLeaveAndCloseBoxEndsWithoutQuestions)
{
    jov::testing::FreshDatabases fresh;
    {
        // Kept in its own block so that this window is gone before the second one is created and
        // closed.
        Frm_Principal p;
        msgs.responder(Resposta::Sim);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&p, &esc);
        EXPECT_EQ(msgs.textos(), QStringList{"Deseja realmente sair do programa ?"});
        EXPECT_EQ(fim.vezes, 1);
    }
    msgs.limpar();
    fim.vezes = 0;
    Frm_Principal p;
    p.show();
    p.close();
    EXPECT_TRUE(msgs.registro.isEmpty());
    // Exactly one end for the close box, so closing must not pass through the ending code twice.
    EXPECT_EQ(fim.vezes, 1);
    EXPECT_FALSE(p.Painel_Lateral->isVisibleTo(&p));
}

// ---- login ---------------------------------------------------------------------------

TEST_F(Shell, FactoryStateFillsLoginBoxesAndLeavesThemDisabled)
{
    jov::testing::FreshDatabases fresh;
    Frm_Senha s;
    // These values hold while ADMIN is the sole user. LoginTable adds MARIA and then finds the
    // boxes enabled.
    EXPECT_EQ(s.txtUser->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(s.txtSenha->text(), QStringLiteral("1"));
    EXPECT_FALSE(s.txtUser->isEnabled());
    EXPECT_FALSE(s.txtSenha->isEnabled());
    EXPECT_TRUE(s.btnNSenha->isEnabled());
    EXPECT_EQ(s.List4->itens(), (QStringList{"", "ADMIN"}));
}

// One login attempt. The title does more than label the message: "Password..." also marks the
// cases in which the password box must be emptied.
struct CasoLogin {
    const char *usuario, *senha;
    const char *mensagem;  // nullptr: logged in
    const char *titulo;
};

TEST_F(Shell, LoginTable)
{
    jov::testing::FreshDatabases fresh;
    executar(QStringLiteral("INSERT INTO Passwords (Usuario, Nome_Usuario, Nivel) VALUES ('MARIA', 'Maria', 'Usuario')"));
    // MARIA is inserted without a password and gets the hash of "Abc" here. rowsChanged must be 1,
    // or the name matched nobody and the MARIA cases below would prove nothing.
    auto q = Db_Principal().query(QStringLiteral("SP_ALTERA_SENHA"));
    q.setText(QStringLiteral("pSenha"), db::hashPassword(QStringLiteral("Abc"), 1000)).setText(QStringLiteral("Pusuario"), QStringLiteral("MARIA"));
    ASSERT_EQ(q.execute().rowsChanged, 1);
    // Names ignore case and passwords do not: "maria" with "Abc" gets in, "MARIA" with "abc" is
    // refused. SEMSENHA has no row, so it is refused as an unknown user. Keep the admin row last,
    // because the checks after the loop read the session it leaves.
    const CasoLogin casos[] = {
        {"NINGUEM", "1", "Usuário Inválido! Tente Novamente ... ", "Login..."},
        {"ADMIN", "2", "Senha Inválida! Tente Novamente ...", "Password..."},
        {"MARIA", "abc", "Senha Inválida! Tente Novamente ...", "Password..."},
        {"SEMSENHA", "", "Usuário Inválido! Tente Novamente ... ", "Login..."},
        {"maria", "Abc", nullptr, nullptr},
        {"admin", "1", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario + std::string("/") + c.senha);
        sessao() = Sessao{};
        msgs.limpar();
        Frm_Senha s;
        EXPECT_TRUE(s.txtUser->isEnabled());  // the last user by name is not ADMIN
        // as if the name had been corrected with Backspace, so no completion replaces it
        ui::Tecla_Apagar = true;
        s.txtUser->setText(QString::fromUtf8(c.usuario));
        ui::Tecla_Apagar = false;
        s.txtSenha->setText(QString::fromUtf8(c.senha));
        s.entrar();
        if (c.mensagem) {
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(msgs.registro[0].texto, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(msgs.registro[0].titulo, QString::fromUtf8(c.titulo));
            EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
            // The reset session names user 1, so a refused MARIA must not have put her own number
            // there.
            EXPECT_EQ(sessao().Usuario_Logado, QStringLiteral("1"));
            EXPECT_NE(s.result(), QDialog::Accepted);
            if (QString::fromUtf8(c.titulo) == QLatin1String("Password..."))
                EXPECT_TRUE(s.txtSenha->text().isEmpty());
        } else {
            EXPECT_TRUE(msgs.registro.isEmpty());
            EXPECT_EQ(s.result(), QDialog::Accepted);
            // "maria" is kept in small letters and not replaced by the stored "MARIA".
            EXPECT_EQ(sessao().Login_Usuario, QString::fromUtf8(c.usuario));  // as typed
        }
    }
    EXPECT_EQ(sessao().Usuario_Logado, QStringLiteral("1"));
    EXPECT_EQ(sessao().Nivel_Usuario, QStringLiteral("Administrador"));
    EXPECT_EQ(sessao().Nome_Usuario_Logado, QStringLiteral("Administrador"));
}

TEST_F(Shell, LoginKeysEscAndF3EndTheProgram)
{
    jov::testing::FreshDatabases fresh;
    Frm_Senha s;
    // The recorded end does not stop the process, so the same window can take both keys; each must
    // count once, giving 2.
    for (int k : {Qt::Key_Escape, Qt::Key_F3}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&s, &e);
    }
    EXPECT_EQ(fim.vezes, 2);
}

// One refused change. An accepted one closes the window, so it is tested apart, after the loop.
struct CasoTroca {
    const char *nova, *confirma;
    const char *mensagem;
};

TEST_F(Shell, PasswordChangeMessagesAndStoredHash)
{
    jov::testing::FreshDatabases fresh;
    // Taken from ui::Janelas and not built locally, because a successful change acts on this login
    // window: its password box is emptied and enabled. The test deletes it at the end.
    Frm_Senha *login = ui::Janelas::obter<Frm_Senha>();
    // The new password is checked before its confirmation, and spaces alone count as empty. "abc "
    // passes that check but still differs from "abc", so nothing is trimmed before comparing.
    const CasoTroca casos[] = {
        {"  ", "x", "Favor preencher o campo Nova senha"},
        {"nova", " ", "Favor preencher o campo Confirme a senha"},
        {"nova", "Nova", "Senha não Confere! Re-entre novamente..."},
        {"abc ", "abc", "Senha não Confere! Re-entre novamente..."},  // compared exactly, spaces count
        {"abc", " abc", "Senha não Confere! Re-entre novamente..."},
    };
    Frm_Troca_Senha t;
    EXPECT_EQ(t.lblUser->text(), QStringLiteral("ADMIN"));
    // One window serves all the rows, so a refused change must leave it usable for the next
    // attempt.
    for (const auto &c : casos) {
        msgs.limpar();
        t.Text1->setText(QString::fromUtf8(c.nova));
        t.Text2->setText(QString::fromUtf8(c.confirma));
        t.confirmar();
        EXPECT_EQ(msgs.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // value(0) gives an empty entry if no message came, so the case fails here instead of
        // reading outside the list.
        EXPECT_EQ(msgs.registro.value(0).titulo, QStringLiteral("Troca de Senha..."));
    }
    msgs.limpar();
    t.Text1->setText(QStringLiteral("Nova1"));
    t.Text2->setText(QStringLiteral("Nova1"));
    t.confirmar();
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_TRUE(login->txtSenha->isEnabled());
    EXPECT_TRUE(login->txtSenha->text().isEmpty());
    auto rs = Db_Principal().openSql(QStringLiteral("SELECT Senha FROM Passwords WHERE Cod_user = 1"));
    EXPECT_NE(rs.text(QStringLiteral("Senha")), QStringLiteral("Nova1"));
    // Checked through verifyPassword and not against a fixed text, so the test does not depend on
    // the form of the stored hash.
    EXPECT_TRUE(db::verifyPassword(QStringLiteral("Nova1"), rs.text(QStringLiteral("Senha"))));

    // a user that is gone: nothing is updated and the window says so
    Frm_Troca_Senha t2;
    // The window takes the user to change from this label, so another name here makes the update
    // reach no row.
    t2.lblUser->setText(QStringLiteral("NINGUEM"));
    t2.Text1->setText(QStringLiteral("x"));
    t2.Text2->setText(QStringLiteral("x"));
    t2.confirmar();
    EXPECT_EQ(msgs.textos(), QStringList{"Não foi possível alterar a senha."});
    EXPECT_NE(t2.result(), QDialog::Accepted);
    delete login;
}

TEST_F(Shell, ChangePasswordButtonChecksThePasswordFirst)
{
    jov::testing::FreshDatabases fresh;
    Frm_Senha s;
    s.trocarSenha();  // factory password in the box
    EXPECT_EQ(exib.exibidas, QStringList{"Frm_Troca_Senha"});
    s.txtSenha->setText(QStringLiteral("9"));
    s.trocarSenha();
    // One message after two calls: the first, with the right password, opened the window without a
    // word.
    EXPECT_EQ(msgs.textos(), QStringList{"Senha Inválida! Tente Novamente ..."});
}

// ---- permissions ---------------------------------------------------------------------

struct CasoPermissao {
    // The column of Passwords to switch off and the object names that must then be disabled.
    const char *flag;
    QStringList desabilita;
};

TEST_F(Shell, AplicaPermissoesDisablesOnlyTheAreaOfEachFalseFlag)
{
    // Each flag is tried alone against the names of all the others, so a flag that closes too much
    // fails as surely as one that closes too little. AUT_age and AUT_Agenda are separate rights:
    // the first closes mnuAgenda, the second mnuAgendaTelefonica.
    const CasoPermissao casos[] = {
        {"AUT_CONF", {"mnuConfiguracoes", "tbcontrole"}},
        {"AUT_REL", {"Command7", "mnuRelatorios", "tbRelatorio"}},
        {"AUT_BASE", {"mnuBaseDados", "tbbackup"}},
        {"AUT_age", {"Command4", "mnuAgenda", "tbAgenda", "Grid_tipo_evento"}},
        {"AUT_Agenda", {"Command2", "mnuAgendaTelefonica"}},
        {"AUT_MAT", {"mnuBensMateriais"}},
        {"AUT_EMAIL", {"Command8", "mnuEmail"}},
        {"AUT_USER", {"mnuUsuarios"}},
        {"AUT_vin", {"Command3", "mnuVinculos"}},
        {"AUT_STATS", {"Command6", "mnuEstatisticas"}},
        {"AUT_Fin", {"Command9", "mnuFinanceiro"}},
        {"AUT_Con", {"Command5", "mnuContatos"}},
        {"AUT_cad", {"Command1", "mnuEmpresas", "mnuPessoas", "mnuGrau", "mnuLocalVotacao", "mnuProfissoes",
                     "mnuTabelas", "tbCadastro"}},
    };
    QStringList todos;
    for (const auto &c : casos)
        todos << c.desabilita;
    // No flag closes the regions, the postal-code bases (menu and side panel) or the exit.
    todos << "mnuRegioes" << "mnuBasesCeps" << "BT_Ceps" << "mnuSobre" << "mnuSair" << "tbsair";
    for (const auto &c : casos) {
        SCOPED_TRACE(c.flag);
        jov::testing::FreshDatabases fresh;
        // A column name cannot be a bound parameter, so it is put into the text. New databases for
        // each case keep one flag false at a time.
        executar(QStringLiteral("UPDATE Passwords SET %1 = 0 WHERE Cod_user = 1").arg(QString::fromLatin1(c.flag)));
        Frm_Principal p;
        Aplica_Permissoes(p);
        for (const QString &nome : todos) {
            // Stops at a name the window does not know, so a misspelt entry cannot pass for a
            // control in the right state.
            ASSERT_NE(p.controle(nome), nullptr) << nome.toStdString();
            // With AUT_USER off, mnuUsuarios must be disabled while Command7, listed under
            // AUT_REL, must stay enabled.
            EXPECT_EQ(p.habilitado(nome), !c.desabilita.contains(nome)) << nome.toStdString();
        }
    }
    // toolbar positions as the windows address them
    jov::testing::FreshDatabases fresh;
    Frm_Principal p;
    // Separators take up a position too, as position 2 shows, so inserting or removing one shifts
    // the number of each button after it.
    EXPECT_EQ(p.botaoToolbar(9)->objectName(), QStringLiteral("tbcontrole"));
    EXPECT_TRUE(p.botaoToolbar(2)->isSeparator());
}

TEST_F(Shell, PermissionCheckAllowsOnlyATrueFlagOfAnExistingUser)
{
    jov::testing::FreshDatabases fresh;
    EXPECT_TRUE(Verifica_Permissao(QStringLiteral("AUT_cad")));
    EXPECT_TRUE(msgs.registro.isEmpty());
    executar(QStringLiteral("UPDATE Passwords SET AUT_Cad_Exc = 0 WHERE Cod_user = 1"));
    // The flag was cleared as AUT_Cad_Exc and is asked for in small letters: the case of the name
    // must not turn a refusal into a right.
    EXPECT_FALSE(Verifica_Permissao(QStringLiteral("aut_cad_exc")));
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Usuário sem Permissões"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("JOV"));
    // The second argument silences the message without changing the answer, hence the count stays
    // at 1.
    EXPECT_FALSE(Verifica_Permissao(QStringLiteral("AUT_Cad_Exc"), false));
    EXPECT_EQ(msgs.registro.size(), 1);

    sessao().Usuario_Logado = QStringLiteral("999");  // deleted at another workstation
    // No row for the user means no right, with the message shown as for a false flag.
    EXPECT_FALSE(Verifica_Permissao(QStringLiteral("AUT_cad")));
    EXPECT_EQ(msgs.registro.size(), 2);
}

// ---- side panel and colour -----------------------------------------------------------

TEST_F(Shell, SidePanelCountsAndPostalCodeNotice)
{
    // cep says whether the postal-code base is created; total is the label's text, with a point
    // between thousands, so 1234 becomes "1.234".
    struct Caso { bool cep; int pessoas; const char *total; };
    for (const Caso c : {Caso{true, 0, "0"}, Caso{false, 1234, "1.234"}}) {
        SCOPED_TRACE(c.total);
        jov::testing::FreshDatabases fresh(c.cep);
        // Puts a constant in place of the real count, so 1234 people need not be inserted.
        consultaSalva(QStringLiteral("SP_TOTAL_CADASTRADOS"), QStringLiteral("SELECT %1 AS tot").arg(c.pessoas));
        Frm_Principal p;
        p.Atualiza_Tela_Principal();
        EXPECT_EQ(p.Lbl_Total_CAD->text(), QString::fromLatin1(c.total));
        // The notice is hidden exactly when the postal-code base is there. isHidden is used
        // because the main window is never shown, and isVisible would be false either way.
        EXPECT_EQ(p.Painel_CEP->isHidden(), c.cep);
        EXPECT_FALSE(p.Painel_Lateral->isHidden());  // tela = false
        EXPECT_EQ(p.Grid_tipo_evento->linhas(), 0);   // no agenda yet
    }
}

TEST_F(Shell, SidePanelCountsTodaysAgendaByEventType)
{
    jov::testing::FreshDatabases fresh;
    const QDate hoje = QDate::currentDate();
    const QString dia = hoje.toString(QStringLiteral("dd/MM")), ano = hoje.toString(QStringLiteral("yyyy"));
    // The day before, or the day after on the 1st: 20/03 gives 19/03 and 01/03 gives 02/03. It
    // thus stays in the current year, and the row pairing it with this year differs from today by
    // its day alone.
    const QString outroDia = hoje.addDays(hoje.day() == 1 ? 1 : -1).toString(QStringLiteral("dd/MM"));
    const QString outroAno = QString::number(hoje.year() - 1);
    auto &db = Db_Principal();
    db.execSql(QStringLiteral("INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (3, 'Reunião')"), db::WriteMode::FailOnError);
    // Day and month, year, event type. An entry counts if its day is today and its year is empty
    // or the current one: two of type 1, one of type 2, three of type 3. The other rows each break
    // one of these conditions.
    const std::tuple<QString, QString, int> entradas[] = {
        {dia, QString(), 1},          // birthdays recur every year
        {dia, QString(), 1},
        {dia, ano, 2},
        {dia, outroAno, 2},           // last year's: not today
        {dia, ano, 3},
        {dia, ano, 3},
        {dia, ano, 3},
        {dia, outroAno, 3},
        {dia, QStringLiteral("2099"), 3},
        {outroDia, QString(), 1},     // another day
        {outroDia, ano, 3},
    };
    // An empty year is stored as NULL, not as an empty text.
    for (const auto &[data, anoEntrada, evento] : entradas)
        db.sql(QStringLiteral("INSERT INTO Agenda (Responsavel, Data, Ano, Evento_ID) VALUES ('x', :d, :a, :e)"))
            .setText(QStringLiteral("d"), data).set(QStringLiteral("a"), anoEntrada.isEmpty() ? QVariant() : QVariant(anoEntrada))
            .setInt(QStringLiteral("e"), evento).execute(db::WriteMode::FailOnError);
    db.execSql(QStringLiteral("INSERT INTO eleitor (Nome) VALUES ('Ana'), ('Bia')"), db::WriteMode::FailOnError);
    Frm_Principal p;
    p.Atualiza_Tela_Principal();
    EXPECT_EQ(p.Lbl_Total_CAD->text(), QStringLiteral("2"));
    ASSERT_EQ(p.Grid_tipo_evento->linhas(), 3);
    // Count first, then description. Types 1 and 2 already have their names in a fresh database;
    // "Reunião" is the one added above.
    const QStringList esperado[] = {{"2", "Aniversário"}, {"1", "Data comemorativa"}, {"3", "Reunião"}};
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(p.Grid_tipo_evento->texto(l, 0), esperado[l][0]) << l;
        EXPECT_EQ(p.Grid_tipo_evento->texto(l, 1), esperado[l][1]) << l;
    }
}

TEST_F(Shell, ColourChoiceStoresColourAndIgnoresBlack)
{
    jov::testing::FreshDatabases fresh;
    Frm_Principal p;
    auto cor = [] { return Db_Principal().openSql(QStringLiteral("SELECT COR FROM tab_config")).integer(QStringLiteral("COR")); };
    // Replaces the colour dialog by a function returning the choice, so no window opens. An
    // invalid QColor stands for a cancelled dialog, and neither it nor black may change the stored
    // number.
    p.seletorCor = [] { return QColor(Qt::black); };
    p.escolherCor();
    EXPECT_EQ(cor(), 1257472);
    p.seletorCor = [] { return QColor(); };  // cancelled
    p.escolherCor();
    EXPECT_EQ(cor(), 1257472);
    p.seletorCor = [] { return QColor(0x10, 0x20, 0x30); };
    p.escolherCor();
    // Red goes into the lowest byte and blue into the highest: red 0x10, green 0x20 and blue 0x30
    // are stored as 0x302010, the reverse of the usual RGB order.
    EXPECT_EQ(cor(), 0x302010);
}

// ---- locks and failed reads ------------------------------------------------------------

// A lock held at another workstation is told as such, never as a missing right.
TEST_F(Shell, BusyDatabaseIsToldApartFromAMissingRight)
{
    jov::testing::FreshDatabases fresh;
    // No waiting for the lock, so a blocked read fails at once and the test does not stall.
    Db_Principal().setBusyTimeout(0);
    {
        // The lock lasts until the end of this block; the check after it needs the database free
        // again.
        jov::testing::Travada travada(bases().Caminho_Base);
        EXPECT_FALSE(Verifica_Permissao(QStringLiteral("AUT_cad")));
        EXPECT_FALSE(Verifica_Permissao(QStringLiteral("AUT_cad"), false));
        Frm_Principal p;
        Aplica_Permissoes(p);
        // Rights that cannot be read count as not granted, so the menu is closed while the lock
        // lasts.
        EXPECT_FALSE(p.habilitado(QStringLiteral("mnuPessoas")));
    }
    const QString ocupada = QString::fromUtf8("Base de dados ocupada por outra estação; tente novamente.");
    EXPECT_EQ(msgs.textos(), (QStringList{ocupada, ocupada}));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    // Once the lock is gone the right is there again.
    msgs.limpar();
    // The refusal under the lock must not be remembered: the flag is read anew and found true.
    EXPECT_TRUE(Verifica_Permissao(QStringLiteral("AUT_cad")));
    EXPECT_TRUE(msgs.registro.isEmpty());
}

// A damaged users' table leaves the login window closed, and says why.
TEST_F(Shell, DamagedUsersTableIsReportedByTheLoginAndThePermissionCheck)
{
    jov::testing::FreshDatabases fresh;
    // The table is put back without its columns, so the reads fail for a reason other than a lock
    // and must get a different text.
    executar(QStringLiteral("DROP TABLE Passwords"));
    executar(QStringLiteral("CREATE TABLE Passwords (x INTEGER)"));
    Frm_Senha s;
    EXPECT_FALSE(s.txtUser->isEnabled());
    ASSERT_EQ(msgs.registro.size(), 1);
    // What follows the line break is the database's own error, so the fixed first line is what is
    // compared.
    EXPECT_TRUE(msgs.registro[0].texto.startsWith(QString::fromUtf8("Não foi possível ler os usuários.\n")))
        << msgs.registro[0].texto.toStdString();
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    msgs.limpar();
    EXPECT_FALSE(Verifica_Permissao(QStringLiteral("AUT_cad")));
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_TRUE(msgs.registro[0].texto.startsWith(QString::fromUtf8("Não foi possível verificar as permissões.\n")))
        << msgs.registro[0].texto.toStdString();
}

TEST_F(Shell, LoginWindowUnderALockSaysSo)
{
    jov::testing::FreshDatabases fresh;
    Db_Principal().setBusyTimeout(0);
    // Taken before the window is built, because the constructor already reads the users; the lock
    // must lead to one message, not one for each read.
    jov::testing::Travada travada(bases().Caminho_Base);
    Frm_Senha s;
    EXPECT_EQ(msgs.textos(), QStringList{QString::fromUtf8("Base de dados ocupada por outra estação; tente novamente.")});
}

// The last guard: an exception escaping a handler becomes one message and the program goes on.
TEST(LastGuard, AnEscapingExceptionIsShownOnceAndTheDeliveryFails)
{
    jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    // The false is the guard's own result after catching the exception; a handler that finishes
    // normally has its own result passed on, as the third call shows.
    EXPECT_FALSE(ui::entregarProtegido([]() -> bool { throw db::DbError(QStringLiteral("disco cheio")); }));
    EXPECT_FALSE(ui::entregarProtegido([]() -> bool {
        throw db::DbError(QString::fromUtf8("Base de dados ocupada por outra estação; tente novamente."), 5);
    }));
    EXPECT_TRUE(ui::entregarProtegido([] { return true; }));
    // An ordinary error gets the introductory line before its text. The busy one, built with the
    // extra 5, is shown as it stands, since its text already tells the user what to do.
    EXPECT_EQ(msgs.textos(), (QStringList{QString::fromUtf8("Não foi possível concluir a operação.\ndisco cheio"),
                                          QString::fromUtf8("Base de dados ocupada por outra estação; tente novamente.")}));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    // The log lies in the same folder as the databases, and the error must be there too and not
    // just on the screen.
    QFile log(fresh.path(QStringLiteral("jov.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("disco cheio"));
}
