// The four printouts of the materials windows, exported to PDF from their previews and read
// back with pdftotext; each layout checked against its saved query.
#include "BaseMateriais.h"

#include "Estoque.h"
#include "Frm_Controle.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Retirada.h"
#include "Rivo_Text.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Relatorios.h"
#include "ui/QuindleButton.h"

#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

namespace jov::materials::teste {
namespace {

// Lets a test print through the real windows and read the result as text. gravarAoExibir()
// arranges the export beforehand, the window's print button triggers it, and texto() then reads
// the file named in arquivo.
class Impressao : public BaseMateriais {
protected:
    void SetUp() override
    {
        // The base comes first, because the product and supplier below need the databases it
        // opens.
        BaseMateriais::SetUp();
        reports::Layouts::carregar();
        p = produto(QStringLiteral("CANETA AZUL"), 10, QStringLiteral("Escritório"));
        f = fornecedor(QStringLiteral("GRÁFICA CENTRAL"));
        // The CNPJ is stored with its punctuation, the telephone and CEP as bare digits, so the
        // listing has to format the last two itself.
        exec(QStringLiteral("UPDATE fornecedor SET CNPJ = '11.222.333/0001-81', tel = '12345678', CEP = '01310100' WHERE Cod_forne = ") + f);
    }
    void TearDown() override
    {
        // The reports' connection is closed before the base drops the databases it is connected
        // to.
        reports::DE::fecharConexao();
        BaseMateriais::TearDown();
    }
    // Call it before the click that prints. The layout's name serves both as the name of the
    // preview window to wait for and as the name of the PDF.
    void gravarAoExibir(const QString &layout)
    {
        arquivo = saida.filePath(layout + QStringLiteral(".pdf"));
        exibicao->roteiro(layout, [this](QDialog &d) {
            // Replaces the file dialog, which would otherwise wait for a user, with a function
            // that returns the path prepared above.
            reports::dialogos().arquivoPdf = [this](QWidget *, const QString &) { return arquivo; };
            dynamic_cast<reports::Frm_Visualizacao &>(d).exportarPdf();
        });
    }
    QString texto() const
    {
        QProcess pr;
        // The -layout option keeps words in their printed positions, and the final hyphen sends
        // the text to standard output. If the program cannot be started the result is empty, and
        // the checks on its content fail.
        pr.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        pr.waitForFinished(30000);
        return QString::fromUtf8(pr.readAllStandardOutput());
    }
    QTemporaryDir saida;
    QString arquivo, p, f;
};

TEST_F(Impressao, EveryLayoutReadsOnlyColumnsItsQueryGives)
{
    // An empty list means the layout has nothing to report against its query; otherwise the
    // entries and the layout's name appear in the failure.
    for (const char *l : {"Dr_Produtos", "Dr_Fornecedor", "Dr_Estoque_Entrada", "Dr_Estoque_Saida"})
        EXPECT_EQ(reports::verificarLayout(Db_Principal(), QString::fromLatin1(l)), QStringList{}) << l;
}

TEST_F(Impressao, MenuWindowShowsTheProductOrTheSupplierListing)
{
    Frm_Controle w;
    gravarAoExibir(QStringLiteral("Dr_Produtos"));
    // No option is chosen first, so this also pins the product listing as the default.
    w.Cmd_Visualizar->click();
    QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Materiais"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CANETA AZUL")));
    EXPECT_TRUE(t.contains(QStringLiteral("Escritório")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina 1/1")));

    w.Opt_Fornecedores->setChecked(true);
    gravarAoExibir(QStringLiteral("Dr_Fornecedor"));
    w.Cmd_Visualizar->click();
    t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Fornecedores"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("GRÁFICA CENTRAL")));
    EXPECT_TRUE(t.contains(QStringLiteral("11.222.333/0001-81")));
    // Stored as 12345678 and 01310100, printed as 1234-5678 and 01.310-100.
    EXPECT_TRUE(t.contains(QStringLiteral("1234-5678")));
    EXPECT_TRUE(t.contains(QStringLiteral("01.310-100")));
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Dr_Produtos"), QStringLiteral("Dr_Fornecedor")}));
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_F(Impressao, InvoiceAndWithdrawalPrintTheirLines)
{
    // Amounts are whole cents: 3 pieces at 1050 make 3150, printed as R$ 31,50. The invoice's
    // total of 4000 differs from that sum on purpose, so R$ 40,00 can only come from the invoice
    // itself.
    gravarNota(Db_Principal(), {QStringLiteral("12345"), f, QStringLiteral("09/03/2026"), 4000, {{p, 3, 1050, 3150}}}, QString());
    auto *e = abrir<Frm_Estoque_Entrada>();
    e->Txt_Nota->setText(QStringLiteral("12345"));
    e->Txt_Nota_LostFocus();
    // Clicking a disabled button does nothing, so the test stops here if loading the invoice did
    // not enable it.
    ASSERT_TRUE(e->BT_Imprimir->isEnabled());
    gravarAoExibir(QStringLiteral("Dr_Estoque_Entrada"));
    e->BT_Imprimir->click();
    QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Entrada de materiais"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("12345")));
    EXPECT_TRUE(t.contains(QStringLiteral("09/03/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("GRÁFICA CENTRAL")));
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 40,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 10,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 31,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("CANETA AZUL")));

    const QString ana = pessoa(QStringLiteral("ANA LIMA"));
    gravarRetirada(Db_Principal(), {ana, QStringLiteral("1"), QDate(2026, 3, 20), {{p, 4}}}, QString());
    // Opened after the withdrawal is written, so row 0 of the list is that withdrawal.
    auto *r = abrir<Frm_Retirada>();
    r->abrirDaLista(0);
    ASSERT_TRUE(r->BT_Imprimir->isEnabled());
    gravarAoExibir(QStringLiteral("Dr_Estoque_Saida"));
    r->BT_Imprimir->click();
    // The file is read again, because arquivo now names the withdrawal's PDF.
    t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Saída de materiais"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ANA LIMA")));
    EXPECT_TRUE(t.contains(QStringLiteral("20/03/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("CANETA AZUL")));
    EXPECT_TRUE(t.contains(QStringLiteral("Escritório")));
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace jov::materials::teste
