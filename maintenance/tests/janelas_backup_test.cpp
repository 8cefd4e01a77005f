// The backup, restore, history and folder windows, and the database folder and error windows.
#include "DiscoPequeno.h"
#include "FreshDatabases.h"
#include "OutraEstacao.h"
#include "backup/CopiaSeguranca.h"
#include "backup/JanelasBackup.h"
#include "backup/NavegadorPastas.h"
#include "db/Base.h"
#include "db/Database.h"
#include "motor/Relatorios.h"
#include "shell/Frm_Principal.h"
#include "shell/Sessao.h"
#include "ui/Encerramento.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "windows/Frm_Base_Dados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace jov;
using jov::ui::Resposta;
using namespace jov::manutencao;

namespace {

// Returns an empty array for a file that cannot be opened, so a comparison of before and after
// also fails if the file has disappeared.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the first value of the result, so the statement has to be a count. It runs on the main
// connection, which means that it also shows the database is open again after a backup or a
// restore.
qint64 contar(const QString &sql)
{
    return Db_Principal().openSql(sql).value(0).toLongLong();
}

// Records a backup through the stored query SP_Historico_INC, always under the user ADMIN. The
// date is text in day/month/year order, so the rows can be given in any order and with any date,
// without running a backup.
void historico(const QString &data, const QString &hora, const QString &caminho = QStringLiteral("(FOTO)/b"))
{
    ASSERT_TRUE(Db_Principal()
                    .query(QStringLiteral("SP_Historico_INC"))
                    .setText(QStringLiteral("Pdata"), data)
                    .setText(QStringLiteral("PHora"), hora)
                    .setText(QStringLiteral("Puser"), QStringLiteral("ADMIN"))
                    .setText(QStringLiteral("pcaminho"), caminho)
                    .execute()
                    .ok);
}

// Delivers the key straight to the widget and returns once it has been handled. The window needs
// no keyboard focus for it.
void pressionar(QWidget *w, int tecla)
{
    QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &k);
}

// The members exist before SetUp and live until after TearDown, so databases, recorded messages,
// scripted dialogs and the recorded end of the program are fresh for each test. The beep and the
// session are shared by the whole process and are put back by hand.
struct JanelasBackup : ::testing::Test {
    void SetUp() override
    {
        bipe() = [] {};
        // The backup records the logged-in user, so a name other than the default shows that it
        // was taken from the session.
        sessao().Login_Usuario = QStringLiteral("MARIA");
    }
    void TearDown() override
    {
        sessao().Login_Usuario = QStringLiteral("Admin");
        bipe() = [] { QApplication::beep(); };
    }
    jov::testing::FreshDatabases bases_;
    QTemporaryDir destino_;
    ui::MensagensGravadas msgs;
    ui::ExibicaoRoteirizada exib;
    // Records a request to end the program, so a test can check it and carry on.
    ui::EncerramentoGravado fim;
};

TEST_F(JanelasBackup, BackupOfBothDatabasesWritesTwoContainersAndOneHistoryRow)
{
    // The clock is fixed before the window is built, because the constructor makes the file names
    // from it: 25/03/2024 at 17:30 gives 250324_1730.
    ui::RelogioFixo relogio(QDateTime(QDate(2024, 3, 25), QTime(17, 30, 5)));
    Frm_Back_UP w;
    EXPECT_EQ(w.Txt_Nome->text(), QStringLiteral("JOV_Base_250324_1730"));
    EXPECT_EQ(w.Txt_Nome1->text(), QStringLiteral("JOV_Foto_250324_1730"));
    EXPECT_FALSE(w.ProgressBar1->isVisibleTo(&w));
    EXPECT_FALSE(w.Lbl_Status->isVisibleTo(&w));
    w.Text2->setText(destino_.path());  // no separator at the end: one is added

    // The answers are used in the order of the messages: Ok to the success of the main database,
    // Sim to the question about the photos, Ok to their success.
    msgs.respostas = {Resposta::Ok, Resposta::Sim, Resposta::Ok};
    w.criarBackup();
    const QString sucesso = QStringLiteral("BACKUP realizado com sucesso !\nLembre-se de efetuar backup todos os dias");
    EXPECT_EQ(msgs.textos(), (QStringList{sucesso, QStringLiteral("BACKUP BASE FOTOS\nDeseja fazer backup da base de FOTOS?"),
                                          sucesso}));
    EXPECT_EQ(msgs.registro[1].titulo, QStringLiteral("Mensagem de Sistema"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);
    // The two containers differ in their extension: bk for the main database and bk2 for the
    // photos.
    EXPECT_EQ(conteudo(QDir(destino_.path()).filePath("JOV_Base_250324_1730.bk")).left(3), "HE3");
    EXPECT_TRUE(QFile::exists(QDir(destino_.path()).filePath("JOV_Foto_250324_1730.bk2")));

    // The databases are open again and the backup is recorded.
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Lista_Historico")).open();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text("Data"), QStringLiteral("25/03/2024"));
    // The history keeps the seconds, which the file names leave out.
    EXPECT_EQ(rs.text("hora"), QStringLiteral("17:30:05"));
    EXPECT_EQ(rs.text("User"), QStringLiteral("MARIA"));
    // A backup that includes the photos is stored with (FOTO) in front of the folder.
    EXPECT_EQ(rs.text("caminho"), QStringLiteral("(FOTO)") + destino_.path());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The backup's messages come with no lock held: another workstation can write meanwhile.
TEST_F(JanelasBackup, EveryMessageOfABackupIsShownWithNoLockHeld)
{
    // Each case gives the window, a description, the action to run, the message to watch for and
    // the answers. The photos are accepted, so the success message appears once for each database
    // and the history is written.
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Back_UP", "fazer backup das duas bases",
         [this] {
             Frm_Back_UP w;
             w.Text2->setText(destino_.path());
             w.criarBackup();
         },
         "BACKUP realizado com sucesso !\nLembre-se de efetuar backup todos os dias",
         {Resposta::Ok, Resposta::Sim, Resposta::Ok}},
    };
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
    // One row shows that the action ran through to its end, including the photos.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM Hist_Backup")), 1);
}

TEST_F(JanelasBackup, DecliningThePhotosLeavesOneContainerAndNoHistory)
{
    Frm_Back_UP w;
    // The folder already ends in a separator here, the other form the window has to accept.
    w.Text2->setText(destino_.path() + QStringLiteral("/"));
    msgs.respostas = {Resposta::Ok, Resposta::Nao};
    w.criarBackup();
    EXPECT_EQ(QDir(destino_.path()).entryList(QDir::Files).size(), 1);
    // The history row is written only once the photos have been copied too, so a declined question
    // leaves the list empty although the main container exists.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM Hist_Backup")), 0);
}

TEST_F(JanelasBackup, BackupRefusesAnEmptyFolderAndReportsAFolderThatCannotBeWritten)
{
    Frm_Back_UP w;
    w.Text2->clear();
    // Without a folder the window stops at a single message and never reaches the question about
    // the photos.
    w.criarBackup();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Selecione o local do Backup e clique no botao Criar Backup..."));
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Selecionar local do Backup..."));

    msgs.limpar();
    // A failure of the main database does not end the sequence. The first message tells of it, the
    // second asks about the photos and the third tells that they failed as well, which is why
    // indexes 0 and 2 are checked.
    w.Text2->setText(destino_.filePath(QStringLiteral("nao/existe")));
    msgs.respostas = {Resposta::Ok, Resposta::Sim, Resposta::Ok};
    w.criarBackup();
    ASSERT_GE(msgs.registro.size(), 3);
    EXPECT_FALSE(msgs.registro[0].texto.startsWith(QStringLiteral("BACKUP realizado")));
    EXPECT_FALSE(msgs.registro[2].texto.startsWith(QStringLiteral("BACKUP realizado")));
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM Hist_Backup")), 0);  // nothing recorded
    // The database is closed while its file is copied. Reading a stored query here shows that it
    // was opened again after the failure too.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM jov_queries WHERE name = 'SP_SENHA'")), 1);
}

TEST_F(JanelasBackup, HistoryListsNewestFirstByTheRealDate)
{
    // The rows go in out of order, with dates that sort wrongly as text: 31/12/2024 would come
    // first and 02/01/2025 ahead of 01/02/2025. Two rows share a day, so the time has to decide
    // between them.
    historico(QStringLiteral("01/02/2025"), QStringLiteral("09:00:00"));
    historico(QStringLiteral("02/01/2025"), QStringLiteral("09:00:00"));
    historico(QStringLiteral("31/12/2024"), QStringLiteral("23:59:59"));
    historico(QStringLiteral("01/02/2025"), QStringLiteral("18:30:00"));
    historico(QStringLiteral("01/01/2025"), QStringLiteral("00:00:01"));
    Frm_Historico1 h;
    ASSERT_EQ(h.Grid1->linhas(), 5);
    const QStringList esperado = {"01/02/2025 - 18:30:00", "01/02/2025 - 09:00:00", "02/01/2025 - 09:00:00",
                                  "01/01/2025 - 00:00:01", "31/12/2024 - 23:59:59"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h.Grid1->texto(i, 0), esperado[i]) << i;
    EXPECT_EQ(h.Grid1->texto(0, 1), QStringLiteral("ADMIN"));
    EXPECT_EQ(h.Grid1->texto(0, 2), QStringLiteral("(FOTO)/b"));
    EXPECT_EQ(h.Grid1->modelo()->titulo(0), QStringLiteral("Data e hora"));
    EXPECT_EQ(h.Grid1->modelo()->titulo(1), QStringLiteral("Usuário"));
    EXPECT_EQ(h.Grid1->modelo()->titulo(2), QStringLiteral("Caminho/Local"));
}

TEST_F(JanelasBackup, RestoreWindowRestoresTheChosenFileAndSaysSo)
{
    // The backup is taken before the person is added. The count of people then tells the two
    // states apart: 1 before the restore and 0 after it.
    ASSERT_TRUE(manutencao::copiarBase(bases().Caminho_Base, QDir(destino_.path()).filePath("JOV_Base_1.bk"), senhaBase()).ok);
    Db_Principal().execSql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave) VALUES ('Depois', 'DEPOIS')"));
    ASSERT_EQ(contar(QStringLiteral("SELECT count(*) FROM eleitor")), 1);

    Frm_Restore w;
    EXPECT_EQ(w.StatusBar1->text(), QStringLiteral("Selecione o arquivo de backup e clique em restaurar"));
    w.restaurar();  // nothing chosen
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Selecione o arquivo de backup e clique no botão restaurar..."));
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Selecione o caminho ..."));
    msgs.limpar();

    // Entering the folder fills the file list, so the item can only be taken after this call.
    ASSERT_TRUE(w.navegador->irPara(destino_.path()));
    ASSERT_EQ(w.navegador->File1->count(), 1);
    // Emits the list's own signal instead of simulating the mouse, so the window does not have to
    // be shown. The label it fills is what restaurar reads.
    w.navegador->File1->itemClicked(w.navegador->File1->item(0));
    EXPECT_EQ(w.Lbl_Arquivo->text(), QDir::toNativeSeparators(QDir(destino_.path()).filePath("JOV_Base_1.bk")));
    w.restaurar();
    EXPECT_TRUE(msgs.registro.isEmpty());  // success shows nothing
    EXPECT_TRUE(w.restaurou());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM eleitor")), 0);  // reopened on the restored file
}

TEST_F(JanelasBackup, RestoreWindowRefusesAPhotoContainerForTheMainDatabase)
{
    // A photo container renamed with the main database's extension.
    ASSERT_TRUE(manutencao::copiarBase(bases().Caminho_Foto, QDir(destino_.path()).filePath("x.BK"), senhaBase()).ok);
    // The bytes of the main database are kept for comparison, because a refusal must come before
    // anything is written over it.
    const QByteArray antes = conteudo(bases().Caminho_Base);
    Frm_Restore w;
    // Sets the label directly, without the file list. The extension is the right one, so the
    // refusal has to come from the content of the container.
    w.Lbl_Arquivo->setText(QDir(destino_.path()).filePath("x.BK"));
    w.restaurar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_TRUE(msgs.registro[0].texto.contains(QStringLiteral("base de FOTOS")));
    EXPECT_FALSE(w.restaurou());
    EXPECT_EQ(conteudo(bases().Caminho_Base), antes);
    // The main database can still be queried after the refusal.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM jov_queries WHERE name = 'SP_SENHA'")), 1);
}

TEST_F(JanelasBackup, FileListShowsOnlyBackupFilesWithoutRegardToCase)
{
    // Covers both backup extensions in upper and lower case, and two files that the filter has to
    // leave out.
    for (const char *n : {"a.bk", "b.BK2", "c.BK", "d.txt", "e.mdb"}) {
        QFile f(QDir(destino_.path()).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(destino_.path()).mkdir(QStringLiteral("sub"));
    manutencao::NavegadorPastas n(nullptr, {QStringLiteral("*.bk"), QStringLiteral("*.bk2")});
    ASSERT_TRUE(n.irPara(destino_.path()));
    QStringList arquivos;
    for (int i = 0; i < n.File1->count(); ++i)
        arquivos << n.File1->item(i)->text();
    EXPECT_EQ(arquivos, (QStringList{"a.bk", "b.BK2", "c.BK"}));
    // The path down to the folder, then its subfolder one level deeper.
    ASSERT_GE(n.Dir1->count(), 3);
    const int ultimo = n.Dir1->count() - 1;
    // The current folder comes after the folders above it and is followed by its subfolders. With
    // a single subfolder, the last row is sub and the one before it the folder itself.
    EXPECT_EQ(n.Dir1->item(ultimo)->text().trimmed(), QStringLiteral("sub"));
    EXPECT_EQ(n.Dir1->item(ultimo - 1)->text().trimmed(), QFileInfo(destino_.path()).fileName());
    // The depth is shown by blanks in front of the name, so the difference between the text and
    // its trimmed form gives the indentation.
    const auto recuo = [](const QString &t) { return t.size() - t.trimmed().size(); };
    EXPECT_GT(recuo(n.Dir1->item(ultimo)->text()), recuo(n.Dir1->item(ultimo - 1)->text()));
    EXPECT_EQ(n.Dir1->currentRow(), ultimo - 1);
    // Opening the folder above goes up one level.
    n.Dir1->itemActivated(n.Dir1->item(ultimo - 2));
    // Comparing as QDir and not as text ignores differences in how the same path is written, such
    // as a separator at the end.
    EXPECT_EQ(QDir(n.caminho()), QDir(QFileInfo(destino_.path()).absolutePath()));
    ASSERT_TRUE(n.irPara(destino_.path()));
    EXPECT_FALSE(n.caminho().endsWith(QDir::separator()));
    // A folder that does not exist is refused with false, and the next call still works from a
    // valid place.
    EXPECT_FALSE(n.irPara(destino_.filePath("nao_existe")));
    EXPECT_TRUE(n.irPara(QDir::rootPath()));
    // Code that adds a file name has to allow for both forms: an ordinary folder comes without a
    // separator and a root with one.
    EXPECT_TRUE(n.caminho().endsWith(QDir::separator()));  // a root keeps its separator
    // The browser was given no parent widget, so Qt frees none of these lists on its own and the
    // test deletes them.
    delete n.Drive1;
    delete n.Dir1;
    delete n.File1;
}

TEST_F(JanelasBackup, FolderPickerHandsTheFolderOverOnOkAndNothingOnEsc)
{
    QDir(destino_.path()).mkdir(QStringLiteral("alvo"));
    const QString alvo = QDir::toNativeSeparators(QDir(destino_.path()).filePath("alvo"));
    // The script runs while the click below is still being handled, so the folder is already in
    // the text field when the click returns. An ASSERT inside it leaves only the script.
    exib.roteiro(QStringLiteral("frm_sel_path"), [&](QDialog &d) {
        auto &p = static_cast<manutencao::frm_sel_path &>(d);
        ASSERT_TRUE(p.navegador->irPara(alvo));
        EXPECT_EQ(p.Lbl_Caminho->text(), alvo);
        p.cmdOk->click();
    });
    Frm_Back_UP w;
    w.Command1->click();
    EXPECT_EQ(w.Text2->text(), alvo);

    // The new script moves to another folder before pressing Esc. If the picker handed over its
    // current folder anyway, the text would change and the check would notice it.
    exib.roteiro(QStringLiteral("frm_sel_path"), [&](QDialog &d) {
        auto &p = static_cast<manutencao::frm_sel_path &>(d);
        p.navegador->irPara(destino_.path());
        pressionar(&p, Qt::Key_Escape);
    });
    w.Command1->click();
    EXPECT_EQ(w.Text2->text(), alvo);
}

// ---- database folder and error windows ----------------------------------------------------

TEST_F(JanelasBackup, FolderWindowStoresTheChosenFolderAndEndsTheProgram)
{
    Frm_Base_Dados w;
    EXPECT_EQ(w.lbl_cam->text(), bases().Caminho_Base);
    // No file has been chosen yet: the window warns and the program must go on running.
    w.salvar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral(" Favor Selecionar caminho da base de dados"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    EXPECT_FALSE(fim.encerrado());
    msgs.limpar();

    // Puts a fixed answer in place of the file dialog. It is removed straight after use, because
    // the setting is shared and would otherwise answer in later tests.
    definirEscolhaBase([](QWidget *) { return QStringLiteral("/srv/compartilhada/jov.mdb"); });
    w.localizar();
    definirEscolhaBase({});
    EXPECT_EQ(w.txtArquivo->text(), QDir::toNativeSeparators(QStringLiteral("/srv/compartilhada/jov.mdb")));
    w.salvar();
    // Only the folder is stored, with its final separator: /srv/compartilhada/jov.mdb becomes
    // /srv/compartilhada/. The file does not have to exist for the setting to be saved.
    EXPECT_EQ(Le_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), arquivoRede()),
              QDir::toNativeSeparators(QStringLiteral("/srv/compartilhada/")));
    EXPECT_EQ(msgs.textos(), (QStringList{"Arquivo salvo com Sucesso!", "Este sistema sera fechado para realizar as novas alterações!"}));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(msgs.registro[1].icone, ui::Icone::Critico);
    // The program is asked to end only after both messages, since the new folder takes effect at
    // the next start.
    EXPECT_TRUE(fim.encerrado());
}

// The settings beside the program on a full disk: the folder is not changed, the user is told
// why, and the program goes on.
TEST_F(JanelasBackup, FolderWindowOnAFullDiskSaysSoAndKeepsTheProgramRunning)
{
    jov::testing::DiscoPequeno disco(64 * 1024);
    JOV_PRECISA_DISCO_PEQUENO(disco);
    // The old setting is written while there is still room, so there is something to lose when the
    // later write fails.
    ASSERT_TRUE(Grava_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), QStringLiteral("/antes/"),
                          disco.caminho(QStringLiteral("rede.ini"))));
    // The settings file is looked for in the program's folder, so this moves it to the small disk.
    // It has to come before salvar, which writes there.
    definirPastaPrograma(disco.pasta());
    disco.encher();
    Frm_Base_Dados w;
    definirEscolhaBase([](QWidget *) { return QStringLiteral("/srv/compartilhada/jov.mdb"); });
    w.localizar();
    definirEscolhaBase({});
    w.salvar();
    // The program's folder is put back before the first ASSERT, which could leave the test early
    // and keep later tests pointing at a disk that is gone.
    definirPastaPrograma(bases_.folder());
    ASSERT_EQ(msgs.registro.size(), 1) << msgs.textos().join(u'|').toStdString();
    EXPECT_EQ(msgs.registro[0].texto.toStdString(),
              "Não foi possível gravar " + QDir::toNativeSeparators(disco.caminho(QStringLiteral("rede.ini"))).toStdString()
                  + ":\nDisco cheio: não foi possível gravar. Libere espaço e tente novamente.");
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    EXPECT_FALSE(fim.encerrado());
    // The old value must still be readable. A file emptied at the start of the failed write would
    // lose it.
    EXPECT_EQ(Le_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), disco.caminho(QStringLiteral("rede.ini"))),
              QStringLiteral("/antes/"));
}

TEST_F(JanelasBackup, FolderWindowWithABackupFileRestoresAndLeavesTheSettingAlone)
{
    // Stores a known folder first, so that both checks below can tell whether salvar wrote over
    // it.
    Grava_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), bases_.folder() + QStringLiteral("/"), arquivoRede());
    Frm_Base_Dados w;
    // The extension decides the path through salvar: a backup file opens the restore window
    // instead of being stored as a folder. The file does not have to exist, because the restore
    // window is not scripted and only returns the default result.
    w.txtArquivo->setText(QStringLiteral("/algum/JOV_Base_250324_1730.bk"));
    exib.resultadoPadrao = QDialog::Rejected;  // closed without restoring
    w.salvar();
    EXPECT_EQ(exib.exibidas, QStringList{"Frm_Restore"});
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_FALSE(fim.encerrado());
    EXPECT_EQ(Le_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), arquivoRede()), bases_.folder() + QStringLiteral("/"));

    // The same window saves again, this time with a restore that succeeded. The program then has
    // to end, but the stored folder stays the same as in the cancelled case.
    exib.resultadoPadrao = QDialog::Accepted;
    w.salvar();
    EXPECT_TRUE(fim.encerrado());
    EXPECT_EQ(Le_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), arquivoRede()), bases_.folder() + QStringLiteral("/"));
}

TEST_F(JanelasBackup, RepairLeavesTheMainFileAndFailsWhileTheCopyExists)
{
    const QByteArray antes = conteudo(bases().Caminho_Base);
    Frm_Base_Erro w;
    w.reparar();
    EXPECT_TRUE(msgs.registro.isEmpty());
    // The repair writes its result to a second file beside the main database, which it only reads.
    const QString copia = bases().Pasta_Base + QStringLiteral("fileBack.mdb");
    ASSERT_TRUE(QFile::exists(copia));
    EXPECT_EQ(conteudo(bases().Caminho_Base), antes);
    auto d = db::Database::open(copia, senhaBase());  // the copy keeps the password
    EXPECT_TRUE(d->hasQuery(QStringLiteral("SP_SENHA")));

    // The copy made by the first run is still there, and its presence alone makes this one fail.
    // The window then shows the error and turns the repair button light red.
    w.reparar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Não é possível encontrar o arquivo ( JOV.MDB ) em: \n") + bases().Pasta_Base);
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("ERRO"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    EXPECT_EQ(w.cmdReparar->palette().color(QPalette::Button), QColor(0xFF, 0x80, 0x80));
}

// Start-up with a main database that does not open: the error window's ways out.
TEST_F(JanelasBackup, ErrorWindowAtStartUpOffersItsThreeWays)
{
    // Renaming takes the main database away from its path, so opening it fails and the start-up
    // goes to the error window.
    QFile::rename(bases().Caminho_Base, bases().Caminho_Base + QStringLiteral(".fora"));
    QStringList aberta;
    // Abre_Base calls this hook when the main database does not open. It is removed at the end of
    // the test, as it is shared by the whole process.
    ganchosBase().janelaErroBase = [] { ui::Janelas::abrir(QStringLiteral("Frm_Base_Erro")); };

    // One way out of the error window: the button by its object name, the result given to the
    // window it opens, the windows and messages expected in order, and whether the program ends.
    struct Caso {
        const char *botao;
        int resultadoRestauro;
        QStringList janelas;
        QStringList mensagens;
        bool encerra;
    };
    // Only a restore that succeeded ends the program. A cancelled restore, the folder window
    // closed without a choice, a repair without a main file and the exit button all leave just the
    // failed start.
    const Caso casos[] = {
        {"cmdRestaurar", QDialog::Accepted, {"Frm_Base_Erro", "Frm_Restore"},
         {"Base nao encontrada", "Restauração feita com Sucesso!", "Este sistema sera fechado para realizar as novas alterações!"}, true},
        {"cmdRestaurar", QDialog::Rejected, {"Frm_Base_Erro", "Frm_Restore"}, {"Base nao encontrada"}, false},
        {"cmdCaminho", QDialog::Rejected, {"Frm_Base_Erro", "Frm_Base_Dados"}, {"Base nao encontrada"}, false},
        {"cmdReparar", QDialog::Rejected, {"Frm_Base_Erro"},
         {"Base nao encontrada", "Não é possível encontrar o arquivo ( JOV.MDB ) em: \n" + bases_.folder() + "/"}, false},
        {"cmdfim", QDialog::Rejected, {"Frm_Base_Erro"}, {"Base nao encontrada"}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao);
        msgs.limpar();
        exib.exibidas.clear();
        fim.vezes = 0;
        // The script is set again in each round because it refers to the current case. It changes
        // the default result from inside the error window, so the result applies to the window
        // opened by the button.
        exib.roteiro(QStringLiteral("Frm_Base_Erro"), [&](QDialog &d) {
            exib.resultadoPadrao = c.resultadoRestauro;
            d.findChild<QPushButton *>(QLatin1String(c.botao))->click();
        });
        // The start fails in every case, even after a good restore, because the program has to be
        // started again to use the restored file.
        EXPECT_FALSE(Abre_Base());
        EXPECT_EQ(exib.exibidas, c.janelas);
        // The start-up message carries the reason on its second line.
        QStringList textos = msgs.textos();
        // Only the first line is compared, since the reason on the second one depends on the
        // system. For a message of two lines, section 0 to 0 keeps the text before the line break.
        if (!textos.isEmpty())
            textos[0] = textos[0].section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(textos, c.mensagens);
        EXPECT_EQ(fim.encerrado(), c.encerra);
        // Back to the default, so a result of one case does not reach the next.
        exib.resultadoPadrao = QDialog::Rejected;
    }
    ganchosBase().janelaErroBase = {};
}

TEST_F(JanelasBackup, WindowsAreNotClosedByEscWhileIdleOnlyAsTheyAllow)
{
    // Esc closes each of them while no work runs.
    for (const char *nome : {"Frm_Back_UP", "Frm_Restore", "Frm_Historico1", "frm_sel_path", "Frm_Base_Dados", "Frm_Base_Erro"}) {
        SCOPED_TRACE(nome);
        QDialog *d = ui::Janelas::obter(QString::fromLatin1(nome));
        ASSERT_NE(d, nullptr);
        // The window has to be visible first, or the check after Esc would hold without the key
        // having done anything.
        d->show();
        pressionar(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        // The window was made by name and handed over here, so the test deletes it.
        delete d;
    }
}

}  // namespace

namespace {

// The exit reminder offers the backup window only to a user allowed into the database tools.
TEST_F(JanelasBackup, ExitReminderOpensTheBackupOnlyWithTheDatabaseRight)
{
    ui::RelogioFixo relogio(QDate(2024, 3, 20));
    // From 1 March to the fixed date of 20 March there are 19 days, the number the reminder names.
    // The clock is fixed first, or the count would grow with the real date.
    historico(QStringLiteral("01/03/2024"), QStringLiteral("10:00:00"));
    const QString lembrete = QStringLiteral("O último backup foi em 01/03/2024 já se passaram 19 dias sem backup ! Deseja efetuar backup ?");
    for (bool direito : {true, false}) {
        SCOPED_TRACE(direito);
        // The right is changed in the database before the main window is built, so each round runs
        // with its own value.
        Db_Principal().sql(QStringLiteral("UPDATE Passwords SET AUT_BASE = :d WHERE Cod_user = 1"))
            .setBool(QStringLiteral("d"), direito)
            .execute(db::WriteMode::FailOnError);
        msgs.limpar();
        exib.exibidas.clear();
        // Sim accepts the reminder. With the right, the backup window opens, and the default
        // result closes it. Without the right, the next answer goes to the refusal message.
        msgs.respostas = {Resposta::Sim, Resposta::Ok, Resposta::Nao};
        Frm_Principal p;
        p.sair();
        ASSERT_FALSE(msgs.registro.isEmpty());
        EXPECT_EQ(msgs.registro[0].texto, lembrete);
        if (direito) {
            EXPECT_EQ(exib.exibidas, QStringList{"Frm_Back_UP"});
        } else {
            // The reminder itself appears in both rounds. The right is checked only after the user
            // accepts it, and then no window may open.
            EXPECT_TRUE(exib.exibidas.isEmpty());
            ASSERT_GE(msgs.registro.size(), 2);
            EXPECT_EQ(msgs.registro[1].texto, QStringLiteral("Usuário sem Permissões"));
        }
    }
}

// While a backup runs, Esc and the close box do nothing and the buttons are disabled.
TEST_F(JanelasBackup, EscAndTheCloseBoxWaitWhileTheBackupRuns)
{
    Frm_Back_UP w;
    w.show();
    w.Text2->setText(destino_.path());
    bool rejeitada = false;
    bool botoesLigados = false;
    // Esc on a dialog normally ends in rejected, so the signal would show a key that got through,
    // even if the window later finished as accepted.
    QObject::connect(&w, &QDialog::rejected, [&] { rejeitada = true; });
    // Queued before the work starts: handled while the window repaints during the backup.
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&w, new QCloseEvent);
    QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, [&](int) {
        // The flag keeps a true value once set, so one moment with a button enabled at any step of
        // the progress is enough to fail the test.
        botoesLigados = botoesLigados || w.cmdCriar->isEnabled() || w.cmdHistorico->isEnabled();
    });
    msgs.respostas = {Resposta::Ok, Resposta::Nao};
    w.criarBackup();
    EXPECT_FALSE(rejeitada);
    EXPECT_FALSE(botoesLigados);
    // The backup ended in its normal way, so the waiting key and close request did not change the
    // result either.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The report connection is closed before the files are touched: after a restore the next
// printout reads the restored database, not the replaced file.
TEST_F(JanelasBackup, ReportsReadTheRestoredDatabase)
{
    // The backup is made without the person added on the next line, so a report that still counts
    // 1 after the restore is reading the replaced file.
    ASSERT_TRUE(manutencao::copiarBase(bases().Caminho_Base, QDir(destino_.path()).filePath("b.bk"), senhaBase()).ok);
    Db_Principal().execSql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave) VALUES ('Depois', 'DEPOIS')"));
    // Counts through the connection of the reports and not the main one. Asking for Connection1
    // opens it when it is closed.
    const auto contarRelatorio = [] {
        return reports::DE::Connection1().openSql(QStringLiteral("SELECT count(*) FROM eleitor")).value(0).toLongLong();
    };
    // This count also opens the report connection before the restore, which is the situation the
    // test needs.
    ASSERT_EQ(contarRelatorio(), 1);
    ASSERT_TRUE(reports::DE::conexaoAberta());
    Frm_Restore w;
    w.Lbl_Arquivo->setText(QDir(destino_.path()).filePath("b.bk"));
    w.restaurar();
    ASSERT_TRUE(w.restaurou());
    // Checked before the next count, because counting would open the connection again.
    EXPECT_FALSE(reports::DE::conexaoAberta());
    EXPECT_EQ(contarRelatorio(), 0);
    // The count opened the connection once more. It is closed here so that it does not stay on
    // this test's database after the fixture is gone.
    reports::DE::fecharConexao();
}

}  // namespace
