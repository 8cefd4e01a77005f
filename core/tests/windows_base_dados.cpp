// The database-folder window: only the main database file (or a backup to restore) names
// the folder; any other file chosen writes nothing.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "ui/Encerramento.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "windows/Frm_Base_Dados.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace jov;

namespace {

// Runs the database-folder window over a table of chosen paths and checks which of them change the
// stored folder. The fixture puts a known old folder in the network settings file, and its
// recorders catch the messages, shown windows and program ending that a save causes. For each path
// a new window gets the text, salvar() runs, and the stored folder, the message and the recorded
// ending must agree: either all three show a change or none does.
struct BaseDados : ::testing::Test {
    void SetUp() override
    {
        // The beep is a global function, so it is silenced here and TearDown has to put the real
        // one back for later tests.
        bipe() = [] {};
        Grava_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), QStringLiteral("/antiga/"), arquivoRede());
    }
    void TearDown() override { bipe() = [] { QApplication::beep(); }; }
    static QString caminho() { return Le_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), arquivoRede()); }
    jov::testing::FreshDatabases bases_;
    ui::MensagensGravadas msgs;
    ui::ExibicaoRoteirizada exib;
    ui::EncerramentoGravado fim;
};

TEST_F(BaseDados, OnlyTheMainDatabaseFileNamesTheFolder)
{
    struct Caso {
        const char *arquivo;
        const char *pasta;  // written; null: refused, nothing written
    };
    // The match ignores letter case but needs the whole last part of the path: "Jov.Mdb" on a
    // share yields "\\servidor\dados\" with its closing separator, while "meujov.mdb" and
    // "jov.mdb.anterior" are refused.
    const Caso casos[] = {
        {"/srv/compartilhada/jov.mdb", "/srv/compartilhada/"},
        {"/srv/compartilhada/JOV.MDB", "/srv/compartilhada/"},
        {"\\\\servidor\\dados\\Jov.Mdb", "\\\\servidor\\dados\\"},
        {"/srv/compartilhada/foto.mdb", nullptr},
        {"/srv/compartilhada/CEP.mdb", nullptr},
        {"/srv/compartilhada/meujov.mdb", nullptr},
        {"/srv/compartilhada/jov.mdb.anterior", nullptr},
        {"/srv/compartilhada/jov.mdb/", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        // An accepted case leaves its own folder behind, so the old one is written again;
        // otherwise the next refusal would have nothing to be compared with.
        Grava_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), QStringLiteral("/antiga/"), arquivoRede());
        msgs.limpar();
        fim.vezes = 0;
        Frm_Base_Dados w;
        w.txtArquivo->setText(QString::fromUtf8(c.arquivo));
        w.salvar();
        if (c.pasta) {
            EXPECT_EQ(caminho(), QString::fromUtf8(c.pasta));
            EXPECT_EQ(msgs.textos().value(0), QStringLiteral("Arquivo salvo com Sucesso!"));
            EXPECT_TRUE(fim.encerrado());
        } else {
            EXPECT_EQ(caminho(), QStringLiteral("/antiga/"));
            EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Selecione o arquivo jov.mdb da pasta da base de dados.")});
            EXPECT_FALSE(fim.encerrado());
            EXPECT_TRUE(exib.exibidas.isEmpty());
        }
    }
}

}  // namespace
