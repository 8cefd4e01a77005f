// The person window's print button: the record sheet with the stored photo.
#include "eleitor_comum.h"

#include "foto/Fotos.h"
#include "foto/QuadroFoto.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Relatorios.h"
#include "ui/Janelas.h"
#include "ui/QuindleButton.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace jov::registry::teste {
namespace {

// Runs a program to its end and returns what it wrote to standard output. It waits 30 seconds at
// most, and a program that cannot be started gives an empty string.
QString executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Printing is checked on a real PDF: the scripted handler exports the preview to a file, then
// texto() and imagens() read that file with the pdftotext and pdfimages programs, which must be
// installed.
struct ImpressaoFicha : EleitorFixture {
    ui::ExibicaoRoteirizada exibicao;
    QTemporaryDir saida;
    QString arquivo;
    int vezes = 0;

    void SetUp() override
    {
        EleitorFixture::SetUp();
        reports::Layouts::carregar();
        exibicao.roteiro(QStringLiteral("Dr_Eleitor"), [this](QDialog &d) {
            // The counter gives each preview its own file, ficha1.pdf and then ficha2.pdf, and
            // arquivo points to the latest one. The replaced dialog function returns that path, so
            // no file chooser waits for a user.
            arquivo = saida.filePath(QStringLiteral("ficha%1.pdf").arg(++vezes));
            reports::dialogos().arquivoPdf = [this](QWidget *, const QString &) { return arquivo; };
            dynamic_cast<reports::Frm_Visualizacao &>(d).exportarPdf();
        });
    }
    void TearDown() override { reports::DE::fecharConexao(); }
    QString texto() const { return executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")}); }
    int imagens() const
    {
        const QStringList l = executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The listing starts with two header lines, so three lines mean one image. The lower bound
        // keeps the count at 0 when there is no output at all.
        return std::max(0, int(l.size()) - 2);
    }
    static QImage retrato(QRgb cor)
    {
        QImage i(30, 40, QImage::Format_RGB32);
        i.fill(cor);
        return i;
    }
};

TEST_F(ImpressaoFicha, SheetWithThePhotoThenOneWithoutNoPhotoCarriedOver)
{
    const qint64 ana = pessoa(QStringLiteral("ANA PAULA"), QStringLiteral("CEP = '01310100', Tel = '12345678'"));
    const qint64 bia = pessoa(QStringLiteral("BIA SOUZA"));
    // The photo is stored before the window is opened, since the sheet shows the stored one.
    foto::gravar(ana, QStringLiteral("ANA PAULA"), retrato(qRgb(0, 0, 255)));

    Frm_Eleitor w;
    abrir(w, QString::number(ana));
    ASSERT_TRUE(w.Bt_Imprimir->isEnabled());
    w.Bt_Imprimir->click();
    ASSERT_EQ(exibicao.exibidas, QStringList{QStringLiteral("Dr_Eleitor")});
    QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha Cadastral")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANA PAULA")));
    // The CEP and the phone are stored as bare digits and must be printed with their punctuation.
    EXPECT_TRUE(t.contains(QStringLiteral("01.310-100")));
    EXPECT_TRUE(t.contains(QStringLiteral("1234-5678")));
    EXPECT_GE(imagens(), 1);

    // The same window is used again, so any text or photo kept from the first sheet would show up
    // in the second.
    abrir(w, QString::number(bia));
    w.Bt_Imprimir->click();
    EXPECT_EQ(exibicao.exibidas.size(), 2);
    t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("BIA SOUZA")));
    EXPECT_FALSE(t.contains(QStringLiteral("ANA PAULA")));
    EXPECT_EQ(imagens(), 0);
    EXPECT_TRUE(msgs.registro.isEmpty());
}

TEST_F(ImpressaoFicha, ANewPhotoNotYetSavedStaysInTheWindowAndIsNotPrinted)
{
    const qint64 ana = pessoa(QStringLiteral("ANA PAULA"));
    Frm_Eleitor w;
    abrir(w, QString::number(ana));
    const QImage nova = retrato(qRgb(255, 0, 0));
    // The picture is changed in the window only and nothing is saved. The sheet must come out
    // without an image, and printing must not replace the new picture with the stored state.
    w.Picture1->definirImagem(nova);
    w.Bt_Imprimir->click();
    ASSERT_EQ(exibicao.exibidas.size(), 1);
    EXPECT_EQ(imagens(), 0);  // nothing stored for her yet
    EXPECT_EQ(w.Picture1->imagem(), nova);
}

TEST_F(ImpressaoFicha, NothingPrintsWithoutAPerson)
{
    Frm_Eleitor w;
    // Called directly and not through the button, with no person loaded: neither a preview nor a
    // message may appear.
    w.imprimir();
    EXPECT_TRUE(exibicao.exibidas.isEmpty());
    EXPECT_TRUE(msgs.registro.isEmpty());
}

}  // namespace
}  // namespace jov::registry::teste
