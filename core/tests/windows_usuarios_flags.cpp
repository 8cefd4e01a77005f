// Users window: which box stands for which stored flag, box by box and level by level, and
// the delete query's own refusal of the built-in user.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Mensagens.h"
#include "windows/Frm_Cadastro_Senha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace jov;

namespace {

// gtest prints a std::string as text when a comparison fails, so captions and messages pass
// through here first.
std::string s(const QString &t) { return t.toStdString(); }

// The 28 boxes, their captions, the column each one is stored in, and what each level ticks
// ("Usuario", "Supervisor", "Administrador").
struct Flag {
    // The name given to w.caixa(), used as the key because captions repeat: "Incluir" alone stands
    // on five boxes.
    const char *caixa;
    const char *legenda;
    // Spelling and letter case must match kRevogacoes exactly, since the names are compared as
    // QString there and serve as map keys.
    const char *coluna;
    bool usuario, supervisor, admin;
};
// The tests expect exactly 28 stored columns, so a new row here also needs that number changed,
// its own row in kRevogacoes and a distinct column name. Captions are compared character by
// character, including the space at the end of "Base de dados ".
const Flag kFlags[] = {
    {"CK_Cad", "Cadastros", "AUT_cad", true, true, true},
    {"Ck_Cad_Inc", "Incluir", "AUT_Cad_inc", true, true, true},
    {"Ck_Cad_Alt", "Alterar", "AUT_Cad_ALT", true, true, true},
    {"Ck_Cad_Exc", "Excluir", "AUT_Cad_Exc", false, true, true},
    {"CK_Age", "Agenda", "AUT_age", true, true, true},
    {"Ck_Age_Inc", "Incluir", "AUT_Age_INC", true, true, true},
    {"Ck_Age_Alt", "Alterar", "AUT_Age_ALT", true, true, true},
    {"Ck_Age_Exc", "Excluir", "AUT_Age_Exc", false, true, true},
    {"CK_Con", "Contatos", "AUT_Con", true, true, true},
    {"CK_Con_Inc", "Incluir", "AUT_Con_INC", true, true, true},
    {"CK_Con_ALT", "Alterar", "AUT_Con_ALT", true, true, true},
    {"CK_Con_EXC", "Excluir", "AUT_Con_Exc", false, true, true},
    {"CK_Fin", "Financeiro", "AUT_Fin", false, true, true},
    {"CK_Fin_Inc", "Incluir", "aut_fin_inc", false, true, true},
    {"CK_Fin_Alt", "Alterar", "aut_fin_alt", false, true, true},
    {"CK_Fin_EXC", "Excluir", "aut_fin_exc", false, true, true},
    {"CK_MAT", "Materiais", "AUT_MAT", false, true, true},
    {"Ck_Mat_INC", "Incluir", "AUT_mat_INC", false, true, true},
    {"Ck_Mat_ALT", "Alterar", "AUT_mat_alt", false, true, true},
    {"Ck_Mat_EXC", "Excluir", "AUT_mat_Exc", false, true, true},
    {"CK_AGENDA", "Agenda telefônica", "AUT_Agenda", true, true, true},
    {"CK_BASE", "Base de dados ", "AUT_BASE", false, false, true},
    {"CK_EMAIL", "E-mails", "AUT_EMAIL", false, true, true},
    {"CK_Stats", "Estatísticas", "AUT_STATS", true, true, true},
    {"CK_REL", "Relatórios", "AUT_REL", true, true, true},
    {"CK_USER", "Usuários / senhas", "AUT_USER", false, false, true},
    {"CK_VIN", "Vínculos", "AUT_vin", true, true, true},
    {"CK_CONF", "Configurações", "AUT_CONF", false, false, true},
};

// Unticking one box clears these columns (an access box takes its three sub-boxes along).
struct Revogacao {
    const char *caixa;
    QStringList zerados;
};
// Each row is one round of the unticking test: CK_Cad expects 4 columns at zero and 24 still set,
// Ck_Cad_Inc expects 1 and 27.
const Revogacao kRevogacoes[] = {
    {"CK_Cad", {"AUT_cad", "AUT_Cad_inc", "AUT_Cad_ALT", "AUT_Cad_Exc"}},
    {"Ck_Cad_Inc", {"AUT_Cad_inc"}},
    {"Ck_Cad_Alt", {"AUT_Cad_ALT"}},
    {"Ck_Cad_Exc", {"AUT_Cad_Exc"}},
    {"CK_Age", {"AUT_age", "AUT_Age_INC", "AUT_Age_ALT", "AUT_Age_Exc"}},
    {"Ck_Age_Inc", {"AUT_Age_INC"}},
    {"Ck_Age_Alt", {"AUT_Age_ALT"}},
    {"Ck_Age_Exc", {"AUT_Age_Exc"}},
    {"CK_Con", {"AUT_Con", "AUT_Con_INC", "AUT_Con_ALT", "AUT_Con_Exc"}},
    {"CK_Con_Inc", {"AUT_Con_INC"}},
    {"CK_Con_ALT", {"AUT_Con_ALT"}},
    {"CK_Con_EXC", {"AUT_Con_Exc"}},
    {"CK_Fin", {"AUT_Fin", "aut_fin_inc", "aut_fin_alt", "aut_fin_exc"}},
    {"CK_Fin_Inc", {"aut_fin_inc"}},
    {"CK_Fin_Alt", {"aut_fin_alt"}},
    {"CK_Fin_EXC", {"aut_fin_exc"}},
    {"CK_MAT", {"AUT_MAT", "AUT_mat_INC", "AUT_mat_alt", "AUT_mat_Exc"}},
    {"Ck_Mat_INC", {"AUT_mat_INC"}},
    {"Ck_Mat_ALT", {"AUT_mat_alt"}},
    {"Ck_Mat_EXC", {"AUT_mat_Exc"}},
    {"CK_AGENDA", {"AUT_Agenda"}},
    {"CK_BASE", {"AUT_BASE"}},
    {"CK_EMAIL", {"AUT_EMAIL"}},
    {"CK_Stats", {"AUT_STATS"}},
    {"CK_REL", {"AUT_REL"}},
    {"CK_USER", {"AUT_USER"}},
    {"CK_VIN", {"AUT_vin"}},
    {"CK_CONF", {"AUT_CONF"}},
};

// The stored flags of a user, by column name as SQLite returns them.
QMap<QString, bool> flagsGravadas(const QString &login)
{
    // The select list is built from kFlags, so the query and the map keys cannot drift apart.
    QString cols;
    for (const Flag &f : kFlags)
        cols += (cols.isEmpty() ? "" : ", ") + QString::fromLatin1(f.coluna);
    // Column names cannot be bound as parameters and are joined into the text; the login is bound.
    db::Recordset rs = Db_Principal().sql("SELECT " + cols + " FROM Passwords WHERE Usuario = :u").setText("u", login).open();
    QMap<QString, bool> r;
    // A missing or duplicated login gives an empty map. The callers check for 28 entries first, so
    // this shows up as a failure instead of as 28 flags that are off.
    if (rs.RecordCount() != 1)
        return r;
    for (const Flag &f : kFlags)
        r.insert(QString::fromLatin1(f.coluna), rs.integer(QString::fromLatin1(f.coluna)) != 0);
    return r;
}

// Tests here drive the real window and then read the Passwords table directly, so what the window
// shows and what it stored are checked separately.
struct UsuariosFlags : ::testing::Test {
    ::jov::testing::FreshDatabases fresh;
    // Collects the messages the window would show; an empty registro after salvar() is how the
    // tests know that the save raised no complaint.
    ui::MensagensGravadas msgs;
    // Starts from a default session, so that nothing an earlier test left in it counts.
    void SetUp() override { sessao() = Sessao{}; }

    void escolherNivel(Frm_Cadastro_Senha &w, const QString &nivel)
    {
        // An unknown level makes findText() return -1, which leaves the combo with no selection.
        w.Cbo_Nivel->setCurrentIndex(w.Cbo_Nivel->findText(nivel));
        // setCurrentIndex() does not send textActivated, which Qt keeps for a choice made by the
        // user, so it is sent by hand for the window to react as to a real pick.
        emit w.Cbo_Nivel->textActivated(nivel);
    }
    // Saves a new user with the given level's preset.
    void novoUsuario(Frm_Cadastro_Senha &w, const QString &login, const QString &nivel)
    {
        // One window saves several users in a row, so each one begins with cancelar() and only
        // then fills the fields.
        w.cancelar();
        w.Txt_user->setText(login);
        w.Txt_Nome->setText("Nome de " + login);
        w.Txt_senha->setText("s3nha");
        escolherNivel(w, nivel);
        w.salvar();
    }
    // Reads the row without checking that there is one, so the login must have been stored before.
    qint64 codigo(const QString &login)
    {
        return Db_Principal().sql("SELECT Cod_user FROM Passwords WHERE Usuario = :u").setText("u", login).open().integer("Cod_user");
    }
    void carregar(Frm_Cadastro_Senha &w, qint64 cod)
    {
        // Carrega_Usuario() takes no argument; the code reaches it through this box, which must be
        // filled first.
        w.Txt_Matricula->setText(QString::number(cod));
        w.Carrega_Usuario();
    }
};

}  // namespace

TEST_F(UsuariosFlags, EachBoxHasItsCaption)
{
    Frm_Cadastro_Senha w;
    for (const Flag &f : kFlags) {
        QCheckBox *ck = w.caixa(f.caixa);
        // Stops the test at an unknown name, since the next line uses the pointer.
        ASSERT_NE(ck, nullptr) << f.caixa;
        EXPECT_EQ(s(ck->text()), f.legenda) << f.caixa;
    }
}

TEST_F(UsuariosFlags, EachLevelStoresItsFlagsColumnByColumn)
{
    Frm_Cadastro_Senha w;
    // The order is tied to the choice of `esperado` below: 0 reads usuario, 1 supervisor, 2 admin.
    const char *niveis[] = {"Usuario", "Supervisor", "Administrador"};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(niveis[n]);
        // NIVEL0, NIVEL1 and NIVEL2: a login for each level, so that every query by login finds a
        // single row.
        const QString login = QStringLiteral("NIVEL%1").arg(n);
        novoUsuario(w, login, niveis[n]);
        ASSERT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
        const QMap<QString, bool> gravado = flagsGravadas(login);
        ASSERT_EQ(gravado.size(), 28);
        for (const Flag &f : kFlags) {
            // For example, AUT_Cad_Exc is expected as false, true, true over the three rounds, and
            // AUT_BASE as false, false, true.
            const bool esperado = n == 0 ? f.usuario : n == 1 ? f.supervisor : f.admin;
            EXPECT_EQ(gravado.value(f.coluna), esperado) << f.coluna;
        }
        EXPECT_EQ(s(Db_Principal().sql("SELECT Nivel FROM Passwords WHERE Usuario = :u").setText("u", login).open().text("Nivel")),
                  niveis[n]);
    }
}

// The same user is loaded, fully ticked, stripped of one box and saved in every round, so a zero
// left by the round before cannot pass for the result of this one.
TEST_F(UsuariosFlags, UntickingOneBoxClearsOnlyItsColumn)
{
    Frm_Cadastro_Senha w;
    novoUsuario(w, "UMAUM", "Administrador");
    ASSERT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
    const qint64 cod = codigo("UMAUM");
    for (const Revogacao &r : kRevogacoes) {
        SCOPED_TRACE(r.caixa);
        carregar(w, cod);
        escolherNivel(w, "Administrador");  // every box ticked again
        // setChecked() sends toggled but not clicked, so the sub-boxes of an access box have to be
        // cleared without a click.
        w.caixa(r.caixa)->setChecked(false);
        w.salvar();
        ASSERT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
        const QMap<QString, bool> gravado = flagsGravadas("UMAUM");
        ASSERT_EQ(gravado.size(), 28);
        for (const Flag &f : kFlags)
            EXPECT_EQ(gravado.value(f.coluna), !r.zerados.contains(QString::fromLatin1(f.coluna))) << f.coluna;
    }
}

// Flags are written by SQL instead of by the window, which tests loading apart from saving: two
// columns swapped in both directions would otherwise cancel out.
TEST_F(UsuariosFlags, EachStoredColumnLoadsIntoItsOwnBox)
{
    Frm_Cadastro_Senha w;
    novoUsuario(w, "CARGA", "Administrador");
    const qint64 cod = codigo("CARGA");
    for (const Flag &revogado : kFlags) {
        SCOPED_TRACE(revogado.coluna);
        QString sets;
        // Both references point into kFlags, so equal addresses mean the same row; exactly one
        // column gets 0 and the other 27 get 1.
        for (const Flag &f : kFlags)
            sets += (sets.isEmpty() ? "" : ", ") + QString::fromLatin1(f.coluna) + (&f == &revogado ? " = 0" : " = 1");
        Db_Principal().sql("UPDATE Passwords SET " + sets + " WHERE Cod_user = :c").setInt("c", cod).execute(db::WriteMode::FailOnError);
        w.cancelar();
        carregar(w, cod);
        // With AUT_cad at 0 and AUT_Cad_inc at 1, only CK_Cad may be unticked: loading must not
        // carry the sub-boxes along as unticking by hand does.
        for (const Flag &f : kFlags)
            EXPECT_EQ(w.caixa(f.caixa)->isChecked(), &f != &revogado) << f.caixa;
    }
}

// Runs the stored query without the window, so no check made by the window can be what protects
// user 1.
TEST_F(UsuariosFlags, DeleteQueryRefusesTheBuiltInUserItself)
{
    Db_Principal().execSql("INSERT INTO Passwords (Usuario, Nome_Usuario, Nivel) VALUES ('OUTRO', 'Outro', 'Usuario')",
                           db::WriteMode::FailOnError);
    const qint64 outro = codigo("OUTRO");
    // count(*) returns a row even when nothing matches, so a deleted user reads as 0.
    auto existe = [](qint64 c) {
        return Db_Principal().sql("SELECT count(*) AS n FROM Passwords WHERE Cod_user = :c").setInt("c", c).open().integer("n") == 1;
    };
    // The code is bound as text in three spellings of the number 1. A refusal that merely compared
    // text with "1" would miss the last two.
    for (const QString &um : {QStringLiteral("1"), QStringLiteral(" 1"), QStringLiteral("1.0")}) {
        SCOPED_TRACE(s(um));
        const db::WriteResult r = Db_Principal().query("SP_EXCLUI_SENHA").setText("Pcod", um).execute();
        EXPECT_EQ(r.rowsChanged, 0);
        EXPECT_TRUE(existe(1));
    }
    // The same refusal must hold when the code is bound as an integer.
    const db::WriteResult r1 = Db_Principal().query("SP_EXCLUI_SENHA").setInt("Pcod", 1).execute();
    EXPECT_EQ(r1.rowsChanged, 0);
    EXPECT_TRUE(existe(1));

    // An ordinary user, also bound as text, is deleted. This shows that the zeros above come from
    // the refusal and not from a query that never matches.
    const db::WriteResult r = Db_Principal().query("SP_EXCLUI_SENHA").setText("Pcod", QString::number(outro)).execute();
    EXPECT_EQ(r.rowsChanged, 1);
    EXPECT_FALSE(existe(outro));
    EXPECT_TRUE(existe(1));
}
