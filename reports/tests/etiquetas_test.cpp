// Label sheets: the sheet file, the size and sheet windows, and labels printed page by page
// as text at their places.
#include "ComumRelatorios.h"
#include "DiscoPequeno.h"
#include "etiquetas/Frm_Etiqueta_CFG.h"
#include "print/Trabalhos.h"
#include "ui/QuindleButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

namespace jov::reports::teste {
namespace {

using namespace etiquetas;

// Adds three helpers to the shared report fixture: one writes a file for the reader, one makes
// recipients, and one measures where words landed in a printed PDF. The print tests compare those
// positions, not images.
class Etiquetas : public BaseRelatorios {
protected:
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        // The QFile is closed by its destructor on return, so the content is fully written before
        // the caller hands the path to a reader. Opening for writing truncates, so a name can be
        // used again within a test.
        const QString a = saida.filePath(nome);
        QFile f(a);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return a;
    }
    std::vector<Destinatario> pessoas(int n)
    {
        // Names carry no space, so pdftotext reports each as one word that can be looked up. The
        // remainder by 10 keeps the postcode at eight digits and the day at two: person 7 gets
        // 11010007 and 07/05, person 10 gets 11010000 and 00/05.
        std::vector<Destinatario> d;
        for (int i = 1; i <= n; ++i)
            d.push_back({QStringLiteral("Pessoa%1").arg(i), QStringLiteral("Rua %1").arg(i), QStringLiteral("Centro - Santos"),
                         QStringLiteral("1101000%1").arg(i % 10), QStringLiteral("0%1/05").arg(i % 10)});
        return d;
    }
    // Each word's left edge and top in points, from pdftotext -bbox.
    QMap<QString, QPointF> caixas(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        // Inserting an existing key replaces its value, so a word printed several times, such as
        // "Rua", keeps only its last place. Look up only words that occur once on the page. If
        // pdftotext gives no output the map is empty and the lookups in the tests fail.
        QMap<QString, QPointF> m;
        static const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
            const auto mm = it.next();
            m.insert(mm.captured(3), QPointF(mm.captured(1).toDouble(), mm.captured(2).toDouble()));
        }
        return m;
    }
};

TEST_F(Etiquetas, SheetFileIsWrittenWithCrLfAndReadsBackTheSame)
{
    Folha f;
    // None of the six values equals the default of a new Folha (1, 1, 1, 1, 10, 10), so a key lost
    // in writing or reading shows up as a difference.
    f.columns = "3";
    f.rows = "8";
    f.columnspacing = "2";
    f.rowspacing = "10000";
    f.topmargin = "15";
    f.leftmargin = "1000";
    const QString a = saida.filePath("folha.lws");
    ASSERT_TRUE(gravarLws(a, f));
    QFile arq(a);
    // Opened without the Text flag, so the line ends arrive untranslated and the comparison below
    // sees the CR bytes.
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_EQ(arq.readAll(), QByteArray("[LABEL WIZARD SETTINGS]\r\ncolumns=3\r\nrows=8\r\ncolumnspacing=2\r\nrowspacing=10000\r\n"
                                        "topmargin=15\r\nleftmargin=1000\r\n"));
    Folha g;
    const Leitura l = lerLws(a, g);
    EXPECT_EQ(l.lidas.size(), 6);
    EXPECT_EQ(std::tie(g.columns, g.rows, g.columnspacing, g.rowspacing, g.topmargin, g.leftmargin),
              std::tie(f.columns, f.rows, f.columnspacing, f.rowspacing, f.topmargin, f.leftmargin));
}

// Saved over an earlier file on a full disk: the save fails and the earlier file stays whole.
TEST_F(Etiquetas, ASheetFileSavedOnAFullDiskKeepsTheEarlierOne)
{
    jov::testing::DiscoPequeno disco(64 * 1024);
    JOV_PRECISA_DISCO_PEQUENO(disco);
    const QString a = disco.caminho("folha.lws");
    Folha f;
    f.columns = "3";
    ASSERT_TRUE(gravarLws(a, f));
    // The first save is read back while the disk still has room; these bytes are the reference for
    // the check after the failed save.
    QFile antes(a);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray conteudo = antes.readAll();
    disco.encher();
    // The new content is exactly as long as the old, so a size check could not reveal an
    // overwrite; only the byte comparison below does.
    f.columns = "4";
    EXPECT_FALSE(gravarLws(a, f));
    QFile depois(a);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), conteudo);
}

TEST_F(Etiquetas, ReaderTakesKeysInAnyOrderAndRefusesWhatIsMalformed)
{
    // In the first case a key before the header counts, a line without "=" is skipped, and
    // "columns=2=9" gives 2, as the value ends at the second "=". In the second, 0, 101, a
    // negative, a decimal comma, letters and an empty value each leave the default in place.
    struct {
        const char *nome;
        // A QByteArray, not a C string, because the binary case begins with a NUL and needs its
        // explicit length.
        QByteArray conteudo;
        QStringList esperado;  // columns rows columnspacing rowspacing topmargin leftmargin
    } casos[] = {
        {"outra ordem, LF, linhas a mais", "leftmargin=7\nxx\n[LABEL WIZARD SETTINGS]\nrows=4\ncolumns=2=9\n; nota\n",
         {"2", "4", "1", "1", "10", "7"}},
        {"valores recusados mantêm o anterior", "columns=0\r\nrows=101\r\ncolumnspacing=-1\r\nrowspacing=1,5\r\ntopmargin=abc\r\nleftmargin=\r\n",
         {"1", "1", "1", "1", "10", "10"}},
        {"chave com maiúsculas não é chave", "COLUMNS=5\r\n Rows=5\r\n", {"1", "1", "1", "1", "10", "10"}},
        {"binário", QByteArray("\x00\xff=\x01columns=3", 12), {"1", "1", "1", "1", "10", "10"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh sheet for each case, so a refused value shows as the default and not as a
        // leftover of the case before.
        Folha f;
        lerLws(arquivo("x.lws", c.conteudo), f);
        EXPECT_EQ((QStringList{f.columns, f.rows, f.columnspacing, f.rowspacing, f.topmargin, f.leftmargin}), c.esperado);
    }
    Folha f;
    // A missing file is reported through the result, and the sheet passed in keeps its values.
    EXPECT_FALSE(lerLws(saida.filePath("nao-existe.lws"), f).aberto);
    EXPECT_EQ(f.columns, QStringLiteral("1"));
}

TEST_F(Etiquetas, SizeAndSheetWindowsWriteTheModelOnlyOnApply)
{
    auto *cfg = ui::Janelas::obter<Frm_Etiqueta_CFG>();
    // The script is registered before the call that opens the dialog, and runs while the dialog is
    // open.
    exibicao->roteiro("Frm_Etiqueta", [&](QDialog &d) {
        auto &t = dynamic_cast<Frm_Etiqueta &>(d);
        // The scroll bars count hundredths of a centimetre: 850 is 8.5 cm, and 2730 by 1800 is
        // shown as 27.3 x 18, without a trailing zero decimal.
        EXPECT_EQ(t.HScroll1->value(), 850);
        EXPECT_EQ(t.Label3->text(), QStringLiteral("8,5 x 5,5 cm"));
        t.escolherModelo(t.Combo1->findText("DVD Insert"));
        EXPECT_EQ(t.HScroll1->value(), 2730);
        EXPECT_EQ(t.HScroll2->value(), 1800);
        EXPECT_EQ(t.Label3->text(), QStringLiteral("27,3 x 18 cm"));
        // The window below is disabled while the dialog is open and must be enabled again once it
        // closes.
        EXPECT_FALSE(cfg->isEnabled());
        t.aplicar();
    });
    cfg->configurarTamanho();
    EXPECT_TRUE(cfg->isEnabled());
    EXPECT_DOUBLE_EQ(cfg->modelo.largura, 27.3);

    // Saving and opening both receive this path instead of asking the user, so "Abrir" reads what
    // "Salvar" wrote.
    LabelWizard::dialogoArquivo() = [&](QWidget *, bool) { return saida.filePath("salva.lws"); };
    exibicao->roteiro("LabelWizard", [&](QDialog &d) {
        auto &w = dynamic_cast<LabelWizard &>(d);
        EXPECT_EQ(w.Text1->text(), QStringLiteral("1"));
        EXPECT_EQ(w.Text5->text(), QStringLiteral("10"));
        EXPECT_EQ(w.caixas(), 1);
        EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("- 1 etiqueta(s)")));
        w.HScroll1->setValue(3);
        w.HScroll2->setValue(8);
        EXPECT_EQ(w.caixas(), 24);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Configurações da folha de etiqueta - 24 etiqueta(s)"));
        w.Text4->setText(QStringLiteral("2"));
        w.Command4->click();  // "Salvar"
        // Cleared after saving, so the file still holds 10. Applying is refused with a message,
        // the dialog stays open, and loading the file brings the 10 back.
        w.Text6->setText(QString());
        EXPECT_FALSE(w.aplicar());
        EXPECT_EQ(msgs->textos(), QStringList{"Margem esquerda: informe um número inteiro de 1 a 1000"});
        w.Command3->click();  // "Abrir" the file just written
        EXPECT_EQ(w.Text6->text(), QStringLiteral("10"));
        EXPECT_EQ(w.Text4->text(), QStringLiteral("2"));
        // Loading a file must move the scroll bars too, not just fill the text boxes.
        EXPECT_EQ(w.HScroll4->value(), 2);
        EXPECT_TRUE(w.aplicar());
    });
    cfg->configurarFolha();
    EXPECT_TRUE(cfg->isEnabled());
    EXPECT_EQ(cfg->modelo.folha.columns, QStringLiteral("3"));
    EXPECT_EQ(cfg->modelo.folha.rows, QStringLiteral("8"));
    EXPECT_EQ(cfg->modelo.folha.columnspacing, QStringLiteral("2"));
}

TEST_F(Etiquetas, LabelsPrintAsTextOnePageJobAtATimeAtTheirPlaces)
{
    print::DestinoPdf destino(saida.filePath("etiquetas"), {"Laser", "Jato"});
    auto *cfg = ui::Janelas::obter<Frm_Etiqueta_CFG>();
    cfg->modelo.folha.columns = "2";
    cfg->modelo.folha.rows = "3";
    cfg->modelo.folha.columnspacing = "2";
    // Seven labels on a sheet of 2 x 3 = 6 places need two pages, and each page is a print job
    // with its own PDF. The flag true adds the birthday to the label.
    cfg->definirLista(pessoas(7), true);
    exibicao->roteiro("PrintManager", [&](QDialog &d) {
        auto &p = dynamic_cast<PrintManager &>(d);
        EXPECT_EQ(p.Combo1->currentText(), QStringLiteral("Laser"));
        EXPECT_EQ(p.Combo2->currentText(), QStringLiteral("Medium"));
        p.Combo1->setCurrentText("Jato");
        // One "no" is queued and used up by the first attempt, which prints nothing and leaves the
        // window open. The second attempt finds no queued answer and goes ahead.
        msgs->responder(ui::Resposta::Nao);
        EXPECT_FALSE(p.imprimir());
        EXPECT_TRUE(destino.arquivos.isEmpty());
        EXPECT_TRUE(p.isVisible());
        EXPECT_TRUE(p.imprimir());
    });
    cfg->imprimirEtiquetas();
    ASSERT_EQ(destino.arquivos.size(), 2);
    EXPECT_EQ(destino.trabalhos[0].impressora, QStringLiteral("Jato"));
    EXPECT_EQ(destino.trabalhos[0].qualidade, -3);
    EXPECT_EQ(msgs->textos(), (QStringList{"Deseja imprimir as etiquetas?", "Deseja imprimir as etiquetas?"}));
    const auto p1 = caixas(destino.arquivos[0]);
    // Points per centimetre: 72 points to the inch, 2.54 cm to the inch.
    const double cm = 72 / 2.54;
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(p1.contains(QStringLiteral("Pessoa%1").arg(i))) << i;
    EXPECT_FALSE(p1.contains("Pessoa7"));
    // First column at 1 cm, second at 1 + 8.5 + 0.2 = 9.7 cm; rows 5.5 cm + 0.1 cm apart.
    EXPECT_NEAR(p1["Pessoa1"].x() - 1 * cm, p1["Pessoa2"].x() - 9.7 * cm, 0.5);
    // The text starts about 0.1 cm inside the label's edge, so it is expected near 9.8 cm, or
    // 277.8 points, give or take 3.
    EXPECT_NEAR(p1["Pessoa2"].x(), 9.7 * cm + 0.1 * cm, 3);
    EXPECT_NEAR(p1["Pessoa3"].y() - p1["Pessoa1"].y(), 5.6 * cm, 0.5);
    // The birthday comes first, then the name.
    EXPECT_LT(p1["01/05"].y(), p1["Pessoa1"].y());
    // The seventh label is alone on the second page and starts again at the first place, at the
    // same position as Pessoa1.
    const auto p2 = caixas(destino.arquivos[1]);
    EXPECT_EQ(p2.keys().filter(QRegularExpression("^Pessoa")), QStringList{"Pessoa7"});
    EXPECT_NEAR(p2["Pessoa7"].x(), p1["Pessoa1"].x(), 0.5);
    EXPECT_NEAR(p2["Pessoa7"].y(), p1["Pessoa1"].y(), 0.5);
}

TEST_F(Etiquetas, CopiesRepeatEachPageAndFailuresOrLabelsPastTheEdgeAreSaid)
{
    print::DestinoPdf destino(saida.filePath("etiquetas"));
    auto *cfg = ui::Janelas::obter<Frm_Etiqueta_CFG>();
    cfg->definirLista(pessoas(2), false);
    exibicao->roteiro("PrintManager", [&](QDialog &d) {
        auto &p = dynamic_cast<PrintManager &>(d);
        p.HScroll3->setValue(3);
        EXPECT_EQ(p.Text3->text(), QStringLiteral("3"));
        EXPECT_TRUE(p.imprimir());
    });
    cfg->imprimirEtiquetas();
    EXPECT_EQ(destino.arquivos.size(), 6);  // a page per label, three copies each
    EXPECT_FALSE(pdfTexto(destino.arquivos[0]).contains(QStringLiteral("/05")));

    // Files and messages of the first run are dropped, so the checks below count only what
    // follows.
    destino.arquivos.clear();
    msgs->limpar();
    cfg->modelo.folha.columns = "3";  // 1 + 3 x 8.5 + 0.2 cm is wider than A4
    cfg->definirLista(pessoas(3), false);
    exibicao->roteiro("PrintManager", [&](QDialog &d) {
        // Answers are used in order: yes to printing, then no to the warning about the page edge,
        // which cancels the whole job before any file is made.
        msgs->responder(ui::Resposta::Sim);
        msgs->responder(ui::Resposta::Nao);
        EXPECT_FALSE(dynamic_cast<PrintManager &>(d).imprimir());
    });
    cfg->imprimirEtiquetas();
    EXPECT_TRUE(destino.arquivos.isEmpty());
    ASSERT_EQ(msgs->registro.size(), 2);
    EXPECT_TRUE(msgs->registro[1].texto.contains(QStringLiteral("além da borda da página"))) << msgs->registro[1].texto.toStdString();

    msgs->limpar();
    // Back to one column, so the edge warning does not come up and the second message can only be
    // the failure. Three pages were due, yet the failure is told once.
    cfg->modelo.folha.columns = "1";
    destino.falhar = true;
    exibicao->roteiro("PrintManager", [&](QDialog &d) { EXPECT_FALSE(dynamic_cast<PrintManager &>(d).imprimir()); });
    cfg->imprimirEtiquetas();
    EXPECT_EQ(msgs->textos().size(), 2);
    EXPECT_TRUE(msgs->textos().value(1).startsWith(QStringLiteral("Não foi possível imprimir as etiquetas:")));
}

TEST_F(Etiquetas, ThePointerOverTheLabelDrawsAThinBlueLineAcrossEachRuler)
{
    auto *cfg = ui::Janelas::obter<Frm_Etiqueta_CFG>();
    WorkBar *w = cfg->workBar;
    auto *topo = w->findChild<QWidget *>(QStringLiteral("GuiaTopo"));
    auto *esquerda = w->findChild<QWidget *>(QStringLiteral("GuiaEsquerda"));
    ASSERT_TRUE(topo && esquerda);
    // Each guide is a child of its ruler, so the geometry checked below is in the ruler's own
    // coordinates.
    EXPECT_EQ(topo->parentWidget(), w->BarTop);
    EXPECT_EQ(esquerda->parentWidget(), w->BarLeft);
    EXPECT_TRUE(topo->isHidden());
    EXPECT_TRUE(esquerda->isHidden());
    auto mover = [&](QPoint p) {
        // Sent straight to the label with no button pressed, so the test depends neither on the
        // real pointer nor on mouse tracking.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->label->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w->label, &e);
    };
    // The second point lies on the label's last pixel column. For (40, 25) the top guide is 1
    // pixel wide at x = 40 and the left one 1 pixel high at y = 25, each spanning its ruler.
    for (const QPoint p : {QPoint(40, 25), QPoint(w->label->width() - 1, 3)}) {
        mover(p);
        EXPECT_FALSE(topo->isHidden());
        EXPECT_EQ(topo->geometry(), QRect(p.x(), 0, 1, w->BarTop->height()));
        EXPECT_EQ(esquerda->geometry(), QRect(0, p.y(), w->BarLeft->width(), 1));
    }
    EXPECT_EQ(topo->palette().color(QPalette::Window), QColor(0, 0, 0xC0));
    EXPECT_EQ(esquerda->palette().color(QPalette::Window), QColor(0, 0, 0xC0));
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(w->label, &sai);
    EXPECT_TRUE(topo->isHidden());
    EXPECT_TRUE(esquerda->isHidden());
}

// Needs no window, so it runs without the fixture.
TEST(PosicoesEtiquetas, FollowMarginsSpacingsAndLabelSize)
{
    Modelo m;
    m.folha.columns = "2";
    m.folha.rows = "2";
    m.folha.columnspacing = "2";
    m.folha.rowspacing = "3";
    // Places run along a row before going down: index 1 is the second column, index 2 the second
    // row. Margins and spacings are in millimetres and results in centimetres. The gaps differ, 2
    // and 3, so swapping them would be noticed.
    const auto p = posicoesDaPagina(m);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_DOUBLE_EQ(p[0].x, 1);
    EXPECT_DOUBLE_EQ(p[1].x, 9.7);
    EXPECT_DOUBLE_EQ(p[2].y, 1 + 5.5 + 0.3);
}

}  // namespace
}  // namespace jov::reports::teste
