// The print buttons of the profession, voting-place and company windows.
#include "BaseReferencia.h"

#include "Frm_Empresa.h"
#include "Frm_Local_Votacao.h"
#include "Frm_Tabela.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Relatorios.h"
#include "ui/QuindleButton.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace jov::reference::teste {
namespace {

// Prints by clicking a window's own button, turns the preview into a PDF, and reads its text back
// with pdftotext. Call gravarAoExibir() before the click and texto() after it, as both work on the
// path kept in arquivo.
class Impressao : public BaseReferencia {
protected:
    void SetUp() override
    {
        BaseReferencia::SetUp();
        reports::Layouts::carregar();
    }
    void TearDown() override
    {
        // The report connection is closed before the base fixture takes down what it set up.
        reports::DE::fecharConexao();
        BaseReferencia::TearDown();
    }
    // The preview of `layout`, when shown, writes its PDF; returns the text read back.
    void gravarAoExibir(const QString &layout)
    {
        arquivo = saida.filePath(layout + QStringLiteral(".pdf"));
        // Only registers what to do when this layout is shown; nothing is written until the click
        // opens the preview.
        exibicao->roteiro(layout, [this](QDialog &d) {
            // Answers the file question with the path, so exportarPdf() runs without a dialog.
            reports::dialogos().arquivoPdf = [this](QWidget *, const QString &) { return arquivo; };
            // Casting to a reference throws if another kind of dialog turns up, instead of going
            // on with a null pointer.
            dynamic_cast<reports::Frm_Visualizacao &>(d).exportarPdf();
        });
    }
    QString texto() const
    {
        QProcess p;
        // "-layout" keeps the columns of a row on one text line, which the voting-place pattern
        // relies on; the final "-" sends the text to standard output. The program must be on the
        // PATH.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static qint64 inserir(const QString &sql)
    {
        return Db_Principal().execSql(sql, db::WriteMode::FailOnError).lastInsertId;
    }
    QTemporaryDir saida;
    QString arquivo;
};

TEST_F(Impressao, ProfessionEditorPrintsEveryProfessionWhateverRowIsLoaded)
{
    inserir(QStringLiteral("INSERT INTO profissao (desc_profissao, data_com) VALUES ('Advogado', '11/08'), ('Médico', NULL)"));
    auto *w = dynamic_cast<Frm_Tabela *>(ui::Janelas::obter(QStringLiteral("Frm_Profissao")));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Bt_Imprimir, nullptr);
    w->Monta_Grid();
    // A row is loaded on purpose: the report must still list both professions.
    w->selecionarLinha(0);
    gravarAoExibir(QStringLiteral("Dr_Profissoes"));
    w->Bt_Imprimir->click();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Dr_Profissoes")});
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Profissão / Segmento")));
    EXPECT_TRUE(t.contains(QStringLiteral("Advogado")));
    EXPECT_TRUE(t.contains(QStringLiteral("Médico")));
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_F(Impressao, VotingPlaceEditorPrintsEveryPlace)
{
    inserir(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (7, 12, 'Escola A')"));
    Frm_Local_Votacao w;
    ASSERT_NE(w.Bt_Imprimir, nullptr);
    gravarAoExibir(QStringLiteral("Dr_Locais_Votacao"));
    w.Bt_Imprimir->click();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Dr_Locais_Votacao")});
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório Locais de votação")));
    // Zona 7 and Secao 12 are printed padded to four digits, as 0007 and 0012.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("0007\\s+0012\\s+Escola A\\s+0"))));
}

TEST_F(Impressao, CompanyWindowPrintsTheLoadedCompanyOnly)
{
    inserir(QStringLiteral("INSERT INTO Empresa (desc_Empresa, CEP, tel) VALUES ('Alfa Ltda', '01310100', '12345678')"));
    inserir(QStringLiteral("INSERT INTO Empresa (desc_Empresa) VALUES ('Beta SA')"));
    Frm_Empresa w;
    gravarAoExibir(QStringLiteral("Dr_Empresas"));
    w.Bt_Imprimir->click();  // nothing loaded: nothing printed
    EXPECT_TRUE(exibicao->exibidas.isEmpty());

    // The companies were inserted by SQL, behind the window's back, so the grid is filled before a
    // row is picked.
    w.Monta_Grid();
    w.selecionarLinha(0);
    // With nothing loaded the click prints nothing, so make sure that the row really came in.
    ASSERT_FALSE(w.Txt_Matricula->text().isEmpty());
    w.Bt_Imprimir->click();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Dr_Empresas")});
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Alfa Ltda")));
    // Stored as bare digits, printed with the mask: 01310100 becomes 01.310-100, and the telephone
    // 12345678 becomes 1234-5678.
    EXPECT_TRUE(t.contains(QStringLiteral("01.310-100")));
    EXPECT_TRUE(t.contains(QStringLiteral("1234-5678")));
    EXPECT_FALSE(t.contains(QStringLiteral("Beta SA")));
}

}  // namespace
}  // namespace jov::reference::teste
