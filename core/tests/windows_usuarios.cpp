// Users and permission flags window.
#include "FreshDatabases.h"
#include "OutraEstacao.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Grade.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "windows/Frm_Cadastro_Senha.h"

#include "shell/Login.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace jov;
using ui::Icone;

namespace {

// Checks the window that creates, changes and deletes users with their permission flags. The tests
// seed rows with criar(), bring one into the window with carregar() or fill in a new user with
// preencher(), then call salvar() or excluir() and compare the recorded messages, the widgets and
// the Passwords table. A fresh database already holds one user, code 1, which is why the counts
// begin at 1. The session is reset before each test, so a test about another user's rights has to
// set Usuario_Logado itself.
std::string s(const QString &t) { return t.toStdString(); }

struct Fixture : ::testing::Test {
    ::jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    void SetUp() override { sessao() = Sessao{}; }

    db::Recordset usuario(const QString &login)
    {
        // Opens a new recordset on each call, so a test has to call it again after a save to see
        // the new values.
        return Db_Principal().sql(QStringLiteral("SELECT * FROM Passwords WHERE Usuario = :u")).setText("u", login).open();
    }
    int contarUsuarios() { return int(Db_Principal().openSql("SELECT COUNT(*) AS n FROM Passwords").integer("n")); }
    // A user row with the given flags ticked (all others 0); returns the code.
    qint64 criar(const QString &login, const QString &nivel, const QStringList &flags)
    {
        // Columns and values grow side by side. With the flag AUT_cad the statement ends as
        // (Usuario, Nome_Usuario, Senha, Nivel, AUT_cad) VALUES (:u, 'Nome de ' || :u, NULL, :n,
        // 1). Column names cannot be bound as parameters, so they are joined into the text and
        // must be real columns. The level is stored as plain text and sets no flag, which lets a
        // test build a user whose flags do not match the level.
        QString cols = "Usuario, Nome_Usuario, Senha, Nivel", vals = ":u, 'Nome de ' || :u, NULL, :n";
        for (const QString &f : flags) {
            cols += ", " + f;
            vals += ", 1";
        }
        auto r = Db_Principal().sql("INSERT INTO Passwords (" + cols + ") VALUES (" + vals + ")")
                     .setText("u", login).setText("n", nivel).execute(db::WriteMode::FailOnError);
        // Callers need the new code to load the row or to log in as that user.
        return r.lastInsertId;
    }
    void carregar(Frm_Cadastro_Senha &w, qint64 codigo)
    {
        // Carrega_Usuario() takes no argument, so the code has to be in its box before the call.
        w.Txt_Matricula->setText(QString::number(codigo));
        w.Carrega_Usuario();
    }
    void escolherNivel(Frm_Cadastro_Senha &w, const QString &nivel)
    {
        const int i = w.Cbo_Nivel->findText(nivel);
        w.Cbo_Nivel->setCurrentIndex(i);
        // Qt sends textActivated for a choice made by the user and not for setCurrentIndex(), so
        // it is sent by hand; without it the level would change but the preset flags would not be
        // ticked.
        emit w.Cbo_Nivel->textActivated(nivel);
    }
    // A new user typed in: login, name, password and level.
    void preencher(Frm_Cadastro_Senha &w, const QString &usuario, const QString &nome, const QString &senha,
                   const QString &nivel)
    {
        w.Txt_user->setText(usuario);
        w.Txt_Nome->setText(nome);
        w.Txt_senha->setText(senha);
        // The level goes last and ticks its preset boxes, so a test that wants other flags must
        // change them after this call.
        escolherNivel(w, nivel);
    }
};

using UsuariosWindow = Fixture;

// Types `texto` into the box key by key, as a user would.
void digitar(QLineEdit *caixa, const QString &texto)
{
    for (QChar c : texto) {
        // The key code is 0 because the box inserts the event's text. Going through key events
        // makes the box apply its length limit as it does to real typing.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa, &e);
    }
}

}  // namespace

// Walks through the required fields by mending one problem at a time. Each save must report just
// the first field still missing and put the focus there; the box is then filled so that the next
// save reaches the next field.
TEST_F(UsuariosWindow, RequiredFieldsInOrderWithMessagesAndFocus)
{
    Frm_Cadastro_Senha w;
    w.show();
    // preencher is the box to fill after the check; it is null in the last step, where the missing
    // item is the level.
    struct Passo { QLineEdit *preencher; const char *mensagem; QWidget *foco; };
    const Passo passos[] = {
        {w.Txt_user, "Favor preencher o usuário", w.Txt_user},
        {w.Txt_Nome, "Favor preencher o nome completo", w.Txt_Nome},
        {w.Txt_senha, "Favor preencher a senha", w.Txt_senha},
        {nullptr, "Favor preencher o nível", w.Cbo_Nivel},
    };
    w.Txt_user->setText("   ");  // blanks count as empty
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.mensagem);
        msgs.limpar();
        w.salvar();
        ASSERT_EQ(msgs.registro.size(), 1);
        EXPECT_EQ(s(msgs.registro[0].texto), p.mensagem);
        EXPECT_EQ(msgs.registro[0].icone, Icone::Informacao);
        EXPECT_EQ(s(msgs.registro[0].titulo), "JOV");
        // Asks the window for its own focus child, which does not depend on the window being the
        // active one.
        EXPECT_EQ(w.focusWidget(), p.foco);
        if (p.preencher)
            p.preencher->setText("x");
    }
    // Still the built-in user alone: none of the four refused saves wrote a row.
    EXPECT_EQ(contarUsuarios(), 1);
}

TEST_F(UsuariosWindow, LevelPresetsTickTheirFlagGroups)
{
    // Expected state per group of boxes, for "Usuario", "Supervisor", "Administrador".
    struct Grupo { QStringList caixas; bool usuario, supervisor, admin; };
    // Each row is a group of boxes that behave alike under the three levels. A Usuario gets
    // neither deletion nor finance, a Supervisor gets both, and the last group is left to the
    // Administrador.
    const Grupo grupos[] = {
        {{"CK_Cad", "Ck_Cad_Inc", "Ck_Cad_Alt", "CK_Age", "Ck_Age_Inc", "Ck_Age_Alt", "CK_Con", "CK_Con_Inc", "CK_Con_ALT"}, true, true, true},
        {{"Ck_Cad_Exc", "Ck_Age_Exc", "CK_Con_EXC"}, false, true, true},
        {{"CK_Fin", "CK_Fin_Inc", "CK_Fin_Alt", "CK_Fin_EXC", "CK_MAT", "Ck_Mat_INC", "Ck_Mat_ALT", "Ck_Mat_EXC"}, false, true, true},
        {{"CK_AGENDA", "CK_Stats", "CK_REL", "CK_VIN"}, true, true, true},
        {{"CK_EMAIL"}, false, true, true},
        {{"CK_BASE", "CK_USER", "CK_CONF"}, false, false, true},
    };
    Frm_Cadastro_Senha w;
    int total = 0;
    for (const Grupo &g : grupos)
        total += g.caixas.size();
    // Guards the table itself: 9 + 3 + 8 + 4 + 1 + 3 = 28. A box dropped from a group would
    // otherwise go unchecked without notice.
    ASSERT_EQ(total, 28);
    // From a loaded user whose stored flags are the opposite of each preset.
    const qint64 cod = criar("MISTO", "Usuario", {"AUT_Cad_Exc", "AUT_BASE", "AUT_USER"});
    for (int nivel = 0; nivel < 3; ++nivel) {
        const QString nome = QStringList{"Usuario", "Supervisor", "Administrador"}[nivel];
        SCOPED_TRACE(s(nome));
        // Loaded again on each pass, so the boxes start from the stored mix and not from the
        // preset of the level before.
        carregar(w, cod);
        escolherNivel(w, nome);
        for (const Grupo &g : grupos)
            for (const QString &c : g.caixas) {
                const bool esperado = nivel == 0 ? g.usuario : nivel == 1 ? g.supervisor : g.admin;
                // Fatal, because the next line would use the null pointer if the name matched no
                // box.
                ASSERT_NE(w.caixa(c), nullptr) << s(c);
                EXPECT_EQ(w.caixa(c)->isChecked(), esperado) << s(c);
            }
    }
    // Text that is no level changes nothing.
    carregar(w, cod);
    emit w.Cbo_Nivel->textActivated("Outro");
    // The loaded user has CK_BASE ticked and CK_REL clear. Each of the three presets ticks CK_REL,
    // so finding it clear shows that none was applied.
    EXPECT_TRUE(w.caixa("CK_BASE")->isChecked());
    EXPECT_FALSE(w.caixa("CK_REL")->isChecked());
}

// Follows one access box from the window to the table: clearing CK_Fin has to clear its three
// sub-flags, hide their row and leave the other groups as the preset set them, and the save must
// store that state.
TEST_F(UsuariosWindow, UntickingAnAccessBoxUnticksAndHidesItsSubFlags)
{
    Frm_Cadastro_Senha w;
    preencher(w, "CAIXA", "Operador de Caixa", "s3nha", "Administrador");
    // isVisibleTo() answers as if the window were on screen; it is never shown here, so
    // isVisible() would be false either way.
    EXPECT_TRUE(w.linhaSubCaixas(3)->isVisibleTo(&w));
    w.caixa("CK_Fin")->setChecked(false);
    EXPECT_FALSE(w.linhaSubCaixas(3)->isVisibleTo(&w));
    for (const char *c : {"CK_Fin_Inc", "CK_Fin_Alt", "CK_Fin_EXC"})
        EXPECT_FALSE(w.caixa(c)->isChecked()) << c;
    EXPECT_TRUE(w.caixa("CK_MAT")->isChecked());

    w.salvar();
    EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
    auto rs = usuario("CAIXA");
    ASSERT_EQ(rs.RecordCount(), 1);
    for (const char *f : {"AUT_Fin", "aut_fin_inc", "aut_fin_alt", "aut_fin_exc"})
        EXPECT_FALSE(rs.yesNo(f)) << f;
    for (const char *f : {"AUT_MAT", "AUT_mat_Exc", "AUT_USER", "AUT_cad"})
        EXPECT_TRUE(rs.yesNo(f)) << f;
    // The level is stored as chosen even though the boxes no longer match its preset.
    EXPECT_EQ(s(rs.text("Nivel")), "Administrador");
    // The window cleared itself and the grid lists the new user.
    EXPECT_TRUE(w.Txt_user->text().isEmpty());
    EXPECT_FALSE(w.caixa("CK_MAT")->isChecked());
    // The built-in user and the new one.
    EXPECT_EQ(w.grid1->linhas(), 2);
}

TEST_F(UsuariosWindow, LoadingShowsStoredFlagsNeverThePassword)
{
    const qint64 cod = criar("LEITOR", "Supervisor", {"AUT_BASE", "AUT_Fin", "aut_fin_exc"});
    // Gives the row a real hash and no name, so the test can tell a password box left empty on
    // purpose from one with nothing to load, and covers a null name as well.
    Db_Principal().sql("UPDATE Passwords SET Senha = :h, Nome_Usuario = NULL WHERE Cod_user = :c")
        .setText("h", db::hashPassword("segredo", 64)).setInt("c", cod).execute(db::WriteMode::FailOnError);
    Frm_Cadastro_Senha w;
    ASSERT_EQ(w.grid1->linhas(), 2);
    // Looks the login up in the grid, since the test does not rely on the order of the rows.
    int linha = -1;
    for (int i = 0; i < w.grid1->linhas(); ++i)
        if (w.grid1->texto(i, 1) == "LEITOR")
            linha = i;
    ASSERT_GE(linha, 0);
    // Loads the user through the grid, where other tests put the code into its box.
    w.selecionarLinha(linha);

    EXPECT_EQ(s(w.Txt_user->text()), "LEITOR");
    EXPECT_EQ(s(w.Txt_Nome->text()), "");       // a missing name loads as empty
    EXPECT_EQ(s(w.Txt_senha->text()), "");      // the stored hash never reaches the window
    EXPECT_EQ(s(w.Cbo_Nivel->currentText()), "Supervisor");
    EXPECT_TRUE(w.BT_excluir->isEnabled());
    // Goes through the program's own list of box and column pairs, so the boxes that must stay
    // clear are checked along with the three that are set.
    for (const CaixaPermissao &c : caixasPermissao()) {
        const bool esperado = QStringList{"AUT_BASE", "AUT_Fin", "aut_fin_exc"}.contains(c.coluna);
        EXPECT_EQ(w.caixa(c.caixa)->isChecked(), esperado) << c.caixa;
    }
    // The row of sub-flags follows the stored access flag: AUT_Fin is set, so row 3 shows; this
    // user has no registration access, so row 0 stays hidden.
    EXPECT_TRUE(w.linhaSubCaixas(3)->isVisibleTo(&w));
    EXPECT_FALSE(w.linhaSubCaixas(0)->isVisibleTo(&w));
}

// Follows one password through creation, an edit that does not touch it and a replacement. An
// empty password box on an existing user means keep, not clear.
TEST_F(UsuariosWindow, PasswordIsStoredHashedAndKeptWhenLeftEmpty)
{
    Frm_Cadastro_Senha w;
    preencher(w, "MARIA", "Maria da Silva", "Abc 123", "Usuario");
    w.salvar();
    auto rs = usuario("MARIA");
    ASSERT_EQ(rs.RecordCount(), 1);
    const QString hash = rs.text("Senha");
    EXPECT_NE(s(hash), "Abc 123");
    EXPECT_TRUE(db::verifyPassword("Abc 123", hash));
    // Same letters in another case must fail: the password is case-sensitive, unlike the login
    // name.
    EXPECT_FALSE(db::verifyPassword("abc 123", hash));

    // Change the name with the password box left empty: the password stays.
    carregar(w, rs.integer("Cod_user"));
    w.Txt_Nome->setText("Maria Souza");
    w.salvar();
    EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
    rs = usuario("MARIA");
    EXPECT_EQ(s(rs.text("Nome_Usuario")), "Maria Souza");
    // The stored text must be identical, which also rules out hashing the old hash or an empty
    // password again.
    EXPECT_EQ(rs.text("Senha"), hash);

    // A new password replaces it.
    carregar(w, rs.integer("Cod_user"));
    w.Txt_senha->setText("nova");
    w.salvar();
    EXPECT_TRUE(db::verifyPassword("nova", usuario("MARIA").text("Senha")));
}

TEST_F(UsuariosWindow, LoginNamesAreUniqueWithoutRegardToCase)
{
    Frm_Cadastro_Senha w;
    // The other fields are valid, so the name clash is the one reason left to refuse.
    preencher(w, "admin", "Outro administrador", "x", "Usuario");
    w.salvar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "Já existe um usuário com este nome");
    EXPECT_EQ(contarUsuarios(), 1);

    // Renaming a user to its own name in another case is fine.
    carregar(w, 1);
    // The search for a duplicate must leave out the row being saved, or no user could be saved
    // under an unchanged name.
    w.Txt_user->setText("Admin");
    msgs.limpar();
    w.salvar();
    EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
    EXPECT_EQ(s(Db_Principal().openSql("SELECT Usuario FROM Passwords WHERE Cod_user = 1").text("Usuario")), "Admin");
}

// The single critical message also shows that the refusal comes before the confirmation question:
// user 1 is turned down without being asked about.
TEST_F(UsuariosWindow, BuiltInUserIsNeverDeleted)
{
    Frm_Cadastro_Senha w;
    carregar(w, 1);
    w.excluir();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "usuário do sistema, exclusão negada");
    EXPECT_EQ(msgs.registro[0].icone, Icone::Critico);
    EXPECT_EQ(contarUsuarios(), 1);
}

TEST_F(UsuariosWindow, TheOnlyUserManagerKeepsTheFlag)
{
    // This second user has a flag but not AUT_USER, so having other users does not help: what
    // counts is another holder of that flag.
    const qint64 outro = criar("OUTRO", "Usuario", {"AUT_cad"});
    Frm_Cadastro_Senha w;
    carregar(w, 1);
    w.caixa("CK_USER")->setChecked(false);
    // Changed along with the flag to show that the refusal covers the whole save: the stored name
    // must still be "Administrador".
    w.Txt_Nome->setText("Mudado");
    w.salvar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "Este usuário é o único administrador de senhas");
    EXPECT_EQ(msgs.registro[0].icone, Icone::Critico);
    // The window ticks the box again after refusing, so the screen agrees with the table.
    EXPECT_TRUE(w.caixa("CK_USER")->isChecked());
    auto rs = Db_Principal().openSql("SELECT * FROM Passwords WHERE Cod_user = 1");
    EXPECT_TRUE(rs.yesNo("AUT_USER"));
    EXPECT_EQ(s(rs.text("Nome_Usuario")), "Administrador");

    // Once another user holds it, user 1 may give it up.
    Db_Principal().sql("UPDATE Passwords SET AUT_USER = 1 WHERE Cod_user = :c").setInt("c", outro).execute();
    msgs.limpar();
    // Has to be cleared a second time, because the refusal ticked it again.
    w.caixa("CK_USER")->setChecked(false);
    w.salvar();
    EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
    EXPECT_FALSE(Db_Principal().openSql("SELECT AUT_USER FROM Passwords WHERE Cod_user = 1").yesNo("AUT_USER"));
}

// Takes the same user through No, which keeps the row, and Yes, which removes it and empties the
// window, then tries to delete the account that is logged in.
TEST_F(UsuariosWindow, DeleteAsksClearsTheWindowAndRefusesTheLoggedInUser)
{
    const qint64 cod = criar("TEMP", "Usuario", {});
    Frm_Cadastro_Senha w;
    carregar(w, cod);

    msgs.responder(ui::Resposta::Nao);
    w.excluir();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "Deseja Realmente Excluir o Registro?");
    EXPECT_EQ(s(msgs.registro[0].titulo), "Exclusão");
    EXPECT_EQ(msgs.registro[0].botoes, ui::Botoes::SimNao);
    EXPECT_EQ(contarUsuarios(), 2);

    msgs.limpar();
    msgs.responder(ui::Resposta::Sim);
    w.excluir();
    // Just the question: a successful deletion adds no message of its own.
    EXPECT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(contarUsuarios(), 1);
    EXPECT_TRUE(w.Txt_user->text().isEmpty());
    EXPECT_TRUE(w.Txt_Matricula->text().isEmpty());
    // With no user loaded there is nothing to delete, so the button goes back to disabled.
    EXPECT_FALSE(w.BT_excluir->isEnabled());
    EXPECT_EQ(w.grid1->linhas(), 1);

    // The logged-in user cannot delete themselves.
    const qint64 gestor = criar("GESTOR", "Administrador", {"AUT_USER"});
    // The session keeps the user's code as text. GESTOR holds AUT_USER, so the refusal below comes
    // from deleting oneself and not from a missing right.
    sessao().Usuario_Logado = QString::number(gestor);
    carregar(w, gestor);
    msgs.limpar();
    w.excluir();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].icone, Icone::Critico);
    EXPECT_EQ(contarUsuarios(), 2);
}

TEST_F(UsuariosWindow, SaveAndDeleteNeedTheUsersFlag)
{
    const qint64 cod = criar("SEMDIREITO", "Usuario", {"AUT_cad"});
    const qint64 alvo = criar("ALVO", "Usuario", {});
    // The logged-in user has AUT_cad but not AUT_USER, and the target is another account, so the
    // rule against deleting oneself plays no part.
    sessao().Usuario_Logado = QString::number(cod);
    Frm_Cadastro_Senha w;
    carregar(w, alvo);
    w.Txt_Nome->setText("Alterado");
    w.salvar();
    // A Yes stands ready, so an excluir() that asked before checking the right would go on and
    // remove the row.
    msgs.responder(ui::Resposta::Sim);
    w.excluir();
    // Two refusals and no question between them: the right is checked before anything is asked.
    EXPECT_EQ(msgs.textos(), (QStringList{"Usuário sem Permissões", "Usuário sem Permissões"}));
    EXPECT_EQ(contarUsuarios(), 3);
    EXPECT_EQ(s(usuario("ALVO").text("Nome_Usuario")), "Nome de ALVO");
}

TEST_F(UsuariosWindow, SavingAfterADeleteElsewhereInsertsAgain)
{
    const qint64 cod = criar("VOLTA", "Usuario", {});
    Frm_Cadastro_Senha w;
    carregar(w, cod);
    // Removes the row behind the window's back, as another workstation could, while the window
    // still holds its code.
    Db_Principal().sql("DELETE FROM Passwords WHERE Cod_user = :c").setInt("c", cod).execute();
    // The save ends in a new row with no stored hash to keep, so a password is given.
    w.Txt_senha->setText("nova");
    w.salvar();
    EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
    auto rs = usuario("VOLTA");
    ASSERT_EQ(rs.RecordCount(), 1);
    // The account comes back under a code of its own, not the deleted one.
    EXPECT_NE(rs.integer("Cod_user"), cod);
}

// The boxes take no more than the login window does, so a new account can always log in.
TEST_F(UsuariosWindow, NameAndPasswordBoxesTakeWhatTheLoginTakes)
{
    struct Caso {
        const char *usuario, *senha;
        const char *guardado, *senhaGuardada;
    } casos[] = {
        {"ABCDEFGHIJKLMNO", "1234567890", "ABCDEFGHIJKLMNO", "1234567890"},     // 15 / 10
        {"PQRSTUVWXYZABCDE", "abcdefghijk", "PQRSTUVWXYZABCD", "abcdefghij"},   // 16 / 11
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario);
        // The login at the end of the previous pass must not carry over: a user of level "Usuario"
        // lacks CK_USER and could not save the next account.
        sessao() = Sessao{};
        Frm_Cadastro_Senha w;
        digitar(w.Txt_user, QString::fromLatin1(c.usuario));
        digitar(w.Txt_senha, QString::fromLatin1(c.senha));
        EXPECT_EQ(s(w.Txt_user->text()), c.guardado);
        EXPECT_EQ(s(w.Txt_senha->text()), c.senhaGuardada);
        w.Txt_Nome->setText("Fulano");
        escolherNivel(w, "Usuario");
        w.salvar();
        ASSERT_EQ(usuario(QString::fromLatin1(c.guardado)).RecordCount(), 1) << s(msgs.textos().join('|'));

        Frm_Senha login;
        // Enabled and emptied first, so the result depends on the typed keys alone and not on how
        // the login window opens.
        login.txtUser->setEnabled(true);
        login.txtSenha->setEnabled(true);
        login.txtUser->clear();
        login.txtSenha->clear();
        // Types the full text again, not the shortened one: the login works because both windows
        // cut at the same place.
        digitar(login.txtUser, QString::fromLatin1(c.usuario));
        digitar(login.txtSenha, QString::fromLatin1(c.senha));
        msgs.limpar();
        login.entrar();
        EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
        EXPECT_EQ(login.result(), QDialog::Accepted);
    }
    // A longer name stored earlier is shown whole, not cut.
    const qint64 longo = criar("NOMEMUITOLONGO1234", "Usuario", {});
    // The limit holds for typing and not for loading: the 18 characters of this stored name must
    // appear whole, since a name cut on screen would be stored cut by the next save.
    Frm_Cadastro_Senha w;
    carregar(w, longo);
    EXPECT_EQ(s(w.Txt_user->text()), "NOMEMUITOLONGO1234");
    // Empties the window so that the same name can be typed, which this time stops after 15
    // characters.
    w.cancelar();
    digitar(w.Txt_user, "NOMEMUITOLONGO1234");
    EXPECT_EQ(s(w.Txt_user->text()), "NOMEMUITOLONGO1");
}

// No message waits with the users' table locked: another workstation can write meanwhile.
TEST_F(UsuariosWindow, RefusalsAreShownAfterTheTransactionEnds)
{
    // Has no AUT_USER, which keeps user 1 the only manager in the second case, and is itself the
    // user deleted in the third.
    const qint64 outro = criar("OUTRO", "Usuario", {});
    // Each case builds its own window and names the message to expect. The third also carries a
    // Yes, so its deletion really takes place.
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Cadastro_Senha", "salvar um nome que já existe",
         [this] {
             Frm_Cadastro_Senha w;
             preencher(w, "admin", "Outro administrador", "x", "Usuario");
             w.salvar();
         },
         "Já existe um usuário com este nome"},
        {"Frm_Cadastro_Senha", "tirar o acesso a usuários do único administrador",
         [this] {
             Frm_Cadastro_Senha w;
             carregar(w, 1);
             w.caixa("CK_USER")->setChecked(false);
             w.salvar();
         },
         "Este usuário é o único administrador de senhas"},
        {"Frm_Cadastro_Senha", "excluir",
         [this, outro] {
             Frm_Cadastro_Senha w;
             carregar(w, outro);
             w.excluir();
         },
         "Deseja Realmente Excluir o Registro?", {ui::Resposta::Sim}},
    };
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
    // One row is left: the refused name was not added and OUTRO was deleted.
    EXPECT_EQ(Db_Principal().openSql("SELECT count(*) AS n FROM Passwords").integer("n"), 1);
}
