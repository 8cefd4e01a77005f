// The export window: its list, target, refusals and messages.
#include "DiscoPequeno.h"
#include "FreshDatabases.h"
#include "backup/JanelasBackup.h"
#include "backup/NavegadorPastas.h"
#include "db/Base.h"
#include "db/Database.h"
#include "exportacao/Frm_exp_excel.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::manutencao;
using jov::ui::Resposta;

namespace {

// Gives the whole content, or an empty array when the file cannot be opened. A missing file and an
// empty one therefore look the same, and a check that needs the difference has to ask
// QFile::exists.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test starts with its own databases, target folder and message recorder. Members are
// destroyed in reverse order, so the databases outlive the folder and the recorder.
struct JanelaExportacao : ::testing::Test {
    jov::testing::FreshDatabases bases_;
    QTemporaryDir destino_;
    ui::MensagensGravadas msgs;
    // Puts two people in a table that starts without rows. ASSERT_TRUE leaves only this helper
    // when the insert fails, so the calling test is marked as failed but runs on.
    void pessoas()
    {
        ASSERT_TRUE(Db_Principal().execSql(QStringLiteral("INSERT INTO eleitor (Nome, CEP) VALUES ('ANA', '01310100'), ('BETO', '')")).ok);
    }
};

}  // namespace

TEST_F(JanelaExportacao, ListsTheOfferedTablesByNameWithThePeopleSecond)
{
    Frm_exp_excel w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exportação de dados para tabelas EXCEL"));
    EXPECT_EQ(w.lblTitulo->text(), QStringLiteral("Exportação dados para tabelas EXCEL"));
    EXPECT_EQ(w.lblDica->text(), QStringLiteral("Selecione a tabela desejada e destino do arquivo, e clique em exportar."));
    QStringList itens;
    for (int i = 0; i < w.cboExportTables1->count(); ++i)
        itens << w.cboExportTables1->itemText(i);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Agenda"), QStringLiteral("Eleitor"), QStringLiteral("Empresa"),
                                  QStringLiteral("Hist_Backup"), QStringLiteral("Profissao"), QStringLiteral("TAB_LOCAL_VOTACAO")}));
    EXPECT_EQ(w.cboExportTables1->currentIndex(), 1);
    // The real table names run parallel to the list: row 1 shows Eleitor and stands for eleitor.
    // Sorting or filtering one without the other would export the wrong table.
    EXPECT_EQ(w.tabelasReais().value(1), QStringLiteral("eleitor"));
    EXPECT_EQ(w.txtExcelTargetSpec->text(), QString());
    EXPECT_TRUE(w.conectado());
    EXPECT_TRUE(msgs.registro.isEmpty());
}

TEST_F(JanelaExportacao, TheFolderPickerBuildsTheTargetFromTheShownTable)
{
    ui::ExibicaoRoteirizada exib;
    QString pasta;
    // The script has to be registered before the click, because the click opens the picker and the
    // script is what answers it. It notes the folder the picker starts in, so the expected path
    // does not depend on the machine.
    exib.roteiro(QStringLiteral("frm_sel_path"), [&pasta](QDialog &d) {
        auto &p = static_cast<frm_sel_path &>(d);
        pasta = p.navegador->caminho();
        p.cmdOk->click();
    });
    Frm_exp_excel w;
    w.cmdDestino->click();
    // Only a folder without a final slash gets one: /tmp gives /tmp/Eleitor.xls, while the root
    // gives /Eleitor.xls and not a doubled slash.
    const QString esperado = (pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/')) + QStringLiteral("Eleitor.xls");
    EXPECT_EQ(w.txtExcelTargetSpec->text(), esperado);
    w.cboExportTables1->setCurrentIndex(0);  // another table later leaves the target alone
    EXPECT_EQ(w.txtExcelTargetSpec->text(), esperado);

    // A cancelled picker has to leave the earlier target in place, not clear it.
    exib.roteiro(QStringLiteral("frm_sel_path"), [](QDialog &d) { d.reject(); });
    w.cmdDestino->click();
    EXPECT_EQ(w.txtExcelTargetSpec->text(), esperado);
}

TEST_F(JanelaExportacao, ExportingReportsSuccessAndAnEmptyTable)
{
    Frm_exp_excel w;
    const QString alvo = destino_.filePath(QStringLiteral("Eleitor.xls"));
    w.txtExcelTargetSpec->setText(alvo);
    w.cmdExportar->click();
    // The fresh eleitor table has no rows, so the window stops with this message and does not
    // create a file.
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("A tabela selecionada não tem nenhum registro")});
    EXPECT_FALSE(QFile::exists(alvo));

    // The recorder accumulates, so it is cleared before each click to let the checks count from
    // index 0.
    msgs.limpar();
    pessoas();
    w.cmdExportar->click();
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Tabela expoxtada para ") + alvo});
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Sucesso"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(w.StatusBar1->text(), QStringLiteral("Exportação concluída com sucesso."));
    EXPECT_EQ(conteudo(alvo).left(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));

    // Replacing it asks first; No leaves the file and the window as they were.
    msgs.limpar();
    // A short known text takes the place of the exported workbook, so one comparison tells whether
    // the export touched the file.
    QFile::remove(alvo);
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    msgs.respostas = {Resposta::Nao};
    // The bar still shows the success text of the first export. Cleared here, it proves below that
    // answering No writes nothing to it.
    w.StatusBar1->clear();
    w.cmdExportar->click();
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Arquivo já existente.  Deseja Substituir?")});
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(msgs.registro[0].botoes, ui::Botoes::SimNao);
    EXPECT_EQ(conteudo(alvo), QByteArray("antigo"));
    EXPECT_EQ(w.StatusBar1->text(), QString());

    msgs.limpar();
    msgs.respostas = {Resposta::Sim};
    w.cmdExportar->click();
    // Entry 0 is the question about replacing and entry 1 the result. Using value(1) gives an
    // empty text instead of going out of range if the second message is absent.
    EXPECT_EQ(msgs.textos().value(1), QStringLiteral("Tabela expoxtada para ") + alvo);
    EXPECT_NE(conteudo(alvo), QByteArray("antigo"));
}

TEST_F(JanelaExportacao, RefusesNoTableAnEmptyTargetAndTheProgramsOwnDatabases)
{
    pessoas();
    Frm_exp_excel w;
    w.cmdExportar->click();  // no target: nothing happens
    EXPECT_TRUE(msgs.registro.isEmpty());

    // With a valid target in place, the refusal below can only come from the table name.
    w.txtExcelTargetSpec->setText(destino_.filePath(QStringLiteral("x.xls")));
    // The combo is editable, and the window has to judge the typed text: Pessoas is not in the
    // list even though a listed row may still be the current one.
    w.cboExportTables1->setEditText(QStringLiteral("Pessoas"));
    w.cmdExportar->click();
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Favor escolher tabela para exportação")});
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);

    // The blanks around the name are accepted too, so the refusals in the loop come from the
    // target alone.
    w.cboExportTables1->setEditText(QStringLiteral(" eleitor "));  // a listed name, any case
    for (const char *nome : {"jov.mdb", "foto.mdb", "CEP.mdb"}) {
        msgs.limpar();
        const QString alvo = bases_.path(QLatin1String(nome));
        // The content is taken before the click, since a refusal that came after opening the
        // target for writing would already have emptied the database.
        const QByteArray antes = conteudo(alvo);
        w.txtExcelTargetSpec->setText(alvo);
        w.cmdExportar->click();
        ASSERT_EQ(msgs.registro.size(), 1) << nome;
        EXPECT_TRUE(msgs.registro[0].texto.startsWith(QStringLiteral("O destino não pode ser uma base de dados do sistema"))) << nome;
        EXPECT_EQ(conteudo(alvo), antes) << nome;
    }

    msgs.limpar();
    // The parent folders do not exist, so the workbook cannot be created. The check compares only
    // the start of the message because the reason after it is not fixed here.
    const QString alvo = destino_.filePath(QStringLiteral("nao/existe/E.xls"));
    w.txtExcelTargetSpec->setText(alvo);
    w.cmdExportar->click();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_TRUE(msgs.registro[0].texto.startsWith(QStringLiteral("Não foi possível exportar a tabela: ")))
        << msgs.registro[0].texto.toStdString();
    EXPECT_NE(w.StatusBar1->text(), QStringLiteral("Exportação concluída com sucesso."));
}

TEST_F(JanelaExportacao, AMissingSourceIsNamedAndEscClosesTheConnection)
{
    {
        // The window looks for its source in the constructor, so the path is changed before it is
        // built. It is put back inside the block, because the second window needs the real
        // database.
        const QString antes = bases().Caminho_Base;
        bases().Caminho_Base = destino_.filePath(QStringLiteral("sumiu/jov.mdb"));
        Frm_exp_excel w;
        EXPECT_EQ(msgs.textos(), QStringList{destino_.filePath(QStringLiteral("sumiu/jov.mdb")) + QStringLiteral(" Não encontrado")});
        EXPECT_EQ(w.cboExportTables1->count(), 0);
        bases().Caminho_Base = antes;
    }
    Frm_exp_excel w;
    w.show();
    ASSERT_TRUE(w.conectado());
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the text field, as when the user is typing. A line edit does not use Esc, so
    // Qt passes it up to the window, which closes.
    QApplication::sendEvent(w.txtExcelTargetSpec, &k);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.conectado());
}

// A target on a disk that is full, or fills up while the workbook is written: the export
// says so in the program's words and the file that was there stays as it was, with no
// working copy left beside it.
TEST_F(JanelaExportacao, AFullDiskIsToldAsSuchAndKeepsTheOldFile)
{
    // The recursive query counts i from 1 to 40000 and adds one person for each, enough for the
    // workbook to outgrow the small disk while it is being written.
    ASSERT_TRUE(Db_Principal()
                    .execSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                                            "INSERT INTO eleitor (Nome, CEP) SELECT 'PESSOA ' || i, printf('%08d', i) FROM n"))
                    .ok);
    ASSERT_TRUE(Db_Principal().execSql(QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('Médico')")).ok);
    struct Caso {
        const char *nome;
        const char *tabela;
        bool cheioDesdeOInicio;
    };
    // A small table fits in what is written only when the file is closed.
    const Caso casos[] = {{"cheio desde o início", "Eleitor", true},
                          {"enche no meio", "Eleitor", false},
                          {"tabela pequena, cheio desde o início", "Profissao", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const bool cheioDesdeOInicio = c.cheioDesdeOInicio;
        jov::testing::DiscoPequeno disco(1 << 20);
        JOV_PRECISA_DISCO_PEQUENO(disco);
        const QString alvo = disco.caminho(QStringLiteral("Eleitor.xls"));
        {
            // The block closes the file before the disk is filled, so the old text is already
            // stored when space runs out.
            QFile f(alvo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        // Filling comes after the old file is written, because that file needs room as well.
        if (cheioDesdeOInicio)
            disco.encher();
        msgs.limpar();
        msgs.respostas = {Resposta::Sim};  // replace it
        Frm_exp_excel w;
        w.cboExportTables1->setEditText(QLatin1String(c.tabela));
        w.txtExcelTargetSpec->setText(alvo);
        w.cmdExportar->click();
        // The first message is the question about replacing and the second the failure. Joining
        // the texts in the output shows what came instead.
        ASSERT_EQ(msgs.registro.size(), 2) << msgs.textos().join(u'|').toStdString();
        EXPECT_EQ(msgs.registro[1].texto.toStdString(),
                  "Não foi possível exportar a tabela: Disco cheio: não foi possível gravar. Libere espaço e tente novamente.");
        EXPECT_EQ(msgs.registro[1].icone, ui::Icone::Critico);
        EXPECT_EQ(w.StatusBar1->text(), QStringLiteral("Não foi possível exportar a tabela."));
        EXPECT_EQ(conteudo(alvo), QByteArray("antigo"));
        // A temporary file left by the failed export would appear here as a second name.
        EXPECT_EQ(QDir(disco.pasta()).entryList(QDir::Files), QStringList{QStringLiteral("Eleitor.xls")});
    }
}
