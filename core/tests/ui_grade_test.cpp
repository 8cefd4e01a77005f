// Right-click sorting of list grids and type-ahead completion.
#include "ui/Compartilhado.h"
#include "ui/Completar.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace jov::ui;

namespace {

// Reads one column from top to bottom, so a test can compare the row order with a plain list.
QStringList coluna(GradeLista &g, int c)
{
    QStringList r;
    for (int l = 0; l < g.linhas(); ++l)
        r << g.texto(l, c);
    return r;
}

// Stores each value's starting position in the second column, which lets a test trace a row back
// to valores after sorting. Row 0 is made current because Ordena_Grid judges the kind of data from
// the current cell.
void encher(GradeLista &g, const QStringList &valores)
{
    g.definirColunas({"valor", "id"});
    int i = 0;
    for (const QString &v : valores)
        g.modelo()->adicionarLinha({v, QString::number(i++)});
    g.definirLinhaAtual(0);
}

}  // namespace

struct CasoOrdena {
    const char *nome;
    QStringList valores;
    QStringList ascendente;
    // Number of key columns one sort leaves behind: 1 for amounts with cents and for dates, 0 for
    // plain numbers and text, which are sorted without one.
    int colunasOcultas;
};

TEST(Ordena_Grid, KindJudgedFromCurrentCell)
{
    // The values are picked so that plain text order would fail: as text "10" comes before "9",
    // and "01/01/2024" before "05/12/2023". In the last case capitals come first, since their
    // character codes are lower. No value repeats within a case, so the descending order is the
    // exact reverse of the ascending one.
    const CasoOrdena casos[] = {
        {"amounts with cents", {"1.234,56", "99,99", "1.000,01", "5,00"}, {"5,00", "99,99", "1.000,01", "1.234,56"}, 1},
        {"dates", {"10/01/2024", "05/12/2023", "", "01/01/2024"}, {"", "05/12/2023", "01/01/2024", "10/01/2024"}, 1},
        {"numbers", {"10", "9", "100", "2"}, {"2", "9", "10", "100"}, 0},
        {"text, case counts", {"b", "B", "a", "A"}, {"A", "B", "a", "b"}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        GradeLista g;
        encher(g, c.valores);
        Ordena_Grid(QStringLiteral("ASEN"), &g, 0);
        EXPECT_EQ(coluna(g, 0), c.ascendente);
        EXPECT_EQ(g.colunas(), 2 + c.colunasOcultas);
        if (c.colunasOcultas)
            EXPECT_TRUE(g.isColumnHidden(2));
        // rows move as a whole
        for (int l = 0; l < g.linhas(); ++l)
            EXPECT_EQ(c.valores.at(g.texto(l, 1).toInt()), g.texto(l, 0));
        // In the dates case the ascending sort puts the blank cell in row 0, which says nothing
        // about the kind. The last row holds 10/01/2024, so it is the one made current.
        g.definirLinhaAtual(g.linhas() - 1);  // the kind is judged from the current cell
        Ordena_Grid(QStringLiteral("DESN"), &g, 0);
        QStringList desc = c.ascendente;
        std::reverse(desc.begin(), desc.end());
        EXPECT_EQ(coluna(g, 0), desc);
    }
}

TEST(Ordena_Grid, InvalidDateRepeatsPreviousKeyAndEachSortAddsAKeyColumn)
{
    GradeLista g;
    encher(g, {"02/01/2024", "99/99/9999", "01/01/2024"});
    Ordena_Grid(QStringLiteral("ASEN"), &g, 0);
    // the invalid date keeps the key of 02/01/2024 and stays after it (stable)
    EXPECT_EQ(coluna(g, 0), (QStringList{"01/01/2024", "02/01/2024", "99/99/9999"}));
    Ordena_Grid(QStringLiteral("ASEN"), &g, 0);
    // Two columns from encher plus one key column for each of the two sorts: the second sort adds
    // its own instead of using the first one again.
    EXPECT_EQ(g.colunas(), 4);
}

TEST(Ordena_Grid, EmptyGridOrBadColumnDoNothing)
{
    GradeLista g;
    g.definirColunas({"a"});
    // The grid has a column but no rows, so there is no cell to judge. The next two calls try a
    // column past the end and a null grid. None of them may add a key column, hence the count of 1
    // below.
    Ordena_Grid(QStringLiteral("ASEN"), &g, 0);
    Ordena_Grid(QStringLiteral("ASEN"), &g, 5);
    Ordena_Grid(QStringLiteral("ASEN"), nullptr, 0);
    EXPECT_EQ(g.colunas(), 1);
}

TEST(OrdenacaoDireita, DirectionAlternatesAcrossGrids)
{
    // The direction is one variable shared by all grids, so it is set here in case an earlier test
    // left it changed. False sorts ascending, and each sort flips it, which is why g2 comes out
    // descending on its very first sort.
    Ordem_Decrescente = false;
    GradeLista g1, g2;
    encher(g1, {"1,50", "10,00", "3,20"});
    encher(g2, {"1,50", "10,00", "3,20"});
    g1.resize(400, 200);
    g2.resize(400, 200);
    // With column 0 made 100 pixels wide, the x position 10 used below falls inside it.
    g1.setColumnWidth(0, 100);
    g2.setColumnWidth(0, 100);
    EXPECT_EQ(ordenarPelaColunaEm(&g1, 10), 0);
    EXPECT_EQ(coluna(g1, 0), (QStringList{"1,50", "3,20", "10,00"}));
    EXPECT_TRUE(Ordem_Decrescente);
    ordenarPelaColunaEm(&g2, 10);
    EXPECT_EQ(coluna(g2, 0), (QStringList{"10,00", "3,20", "1,50"}));
    EXPECT_FALSE(Ordem_Decrescente);
    // beyond the last column: nothing sorted, direction kept
    EXPECT_EQ(ordenarPelaColunaEm(&g1, 399), -1);
    EXPECT_FALSE(Ordem_Decrescente);
}

// Tab and Shift+Tab leave a list grid for the next or previous field at once, whatever
// its rows, instead of walking its cells.
// Widths set while the grid is still being built (not yet on screen, its viewport at its
// default size) stay as designed once the grid is shown with room for them.
TEST(GradeLista, WidthsSetBeforeShowingAreKept)
{
    QWidget janela;
    auto *lay = new QVBoxLayout(&janela);
    auto *g = new GradeLista(&janela);
    lay->addWidget(g);
    g->definirColunas({"Data e hora", "Usuário", "Caminho/Local"}, {1800, 1500, 8000});
    // The three widths add up to 11300 twips. The 80 extra pixels leave room for what surrounds
    // the columns, such as the layout margins, so nothing has to shrink.
    janela.resize(twips(1800 + 1500 + 8000) + 80, 300);
    janela.show();
    // Lets the pending show and layout events run, so the widths are read after the grid has taken
    // its final size.
    QApplication::processEvents();
    EXPECT_EQ(g->columnWidth(0), twips(1800));
    EXPECT_EQ(g->columnWidth(1), twips(1500));
    EXPECT_EQ(g->columnWidth(2), twips(8000));
}

TEST(GradeLista, TabLeavesTheGridForTheNextField)
{
    QWidget janela;
    auto *antes = new QLineEdit(&janela);
    auto *g = new GradeLista(&janela);
    auto *depois = new QLineEdit(&janela);
    auto *lay = new QVBoxLayout(&janela);
    lay->addWidget(antes);
    lay->addWidget(g);
    lay->addWidget(depois);
    g->definirColunas({"COD", "Nome", "Nível"}, {0, 1500, 1500});
    for (int i = 0; i < 5; ++i)
        g->modelo()->adicionarLinha({QString::number(i), "nome", "n"});
    janela.show();
    QApplication::setActiveWindow(&janela);
    g->setFocus();
    g->definirLinhaAtual(0);
    ASSERT_EQ(QApplication::focusWidget(), g);

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    EXPECT_EQ(QApplication::focusWidget(), depois);
    // The current row is still 0, so the key moved the focus without also moving inside the grid.
    EXPECT_EQ(g->linhaAtual(), 0);

    g->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QKeyEvent volta(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &volta);
    EXPECT_EQ(QApplication::focusWidget(), antes);
}

// ---- completion -----------------------------------------------------------------------

namespace {

// Sends one key press per character, so completion gets its chance after each letter as it does
// with real typing. The key code is 0 because QLineEdit inserts the event's text.
void digitar(QLineEdit *c, const QString &texto)
{
    for (QChar ch : texto) {
        QKeyEvent p(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &p);
    }
}

void apagar(QLineEdit *c)
{
    QKeyEvent p(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(c, &p);
}

// Ties a fresh box and list together for each test and resets the two global flags, which would
// otherwise carry over from one test to the next. As lista is declared before caixa, the box is
// destroyed first and never outlives its list.
struct Completar : ::testing::Test {
    void SetUp() override
    {
        Tecla_Apagar = false;
        Selecionado_Pesquisa = false;
        lista.definirItens({"", "JOANA", "JOAO", "MARIA"});
        ativarCompletar(&caixa, &lista);
    }
    ListaOculta lista;
    QLineEdit caixa;
};

}  // namespace

TEST_F(Completar, TypedPrefixCompletesWithRestSelected)
{
    // After "j" the box already shows JOANA with "OANA" selected. The "o" replaces that selection
    // and completion runs again, leaving "ANA" selected. JOANA wins over JOAO because it comes
    // first in the list.
    digitar(&caixa, QStringLiteral("jo"));
    EXPECT_EQ(caixa.text(), QStringLiteral("JOANA"));
    EXPECT_EQ(caixa.selectedText(), QStringLiteral("ANA"));
    // The "a" still fits JOANA and leaves "NA" selected. The "o" replaces it, and JOAO is now the
    // match, with nothing left over to select.
    digitar(&caixa, QStringLiteral("ao"));  // replaces the selection
    EXPECT_EQ(caixa.text(), QStringLiteral("JOAO"));
    EXPECT_EQ(caixa.selectedText(), QString());
}

TEST_F(Completar, NoCompletionAfterBackspace)
{
    digitar(&caixa, QStringLiteral("jo"));
    // If completion also ran after a deletion, "JO" would turn back into JOANA at once and the
    // user could never shorten the text.
    apagar(&caixa);  // removes the selected "ANA"
    EXPECT_EQ(caixa.text(), QStringLiteral("JO"));
    apagar(&caixa);
    EXPECT_EQ(caixa.text(), QStringLiteral("J"));
    digitar(&caixa, QStringLiteral("o"));
    EXPECT_EQ(caixa.text(), QStringLiteral("JOANA"));
}

TEST_F(Completar, OneSkipAfterSearchPick)
{
    // The flag holds back completion for one text change and is cleared by it: "jo" stays as
    // written, then the typed "a" makes "joa", which completes as usual.
    Selecionado_Pesquisa = true;
    caixa.setText(QStringLiteral("jo"));  // written by a search dialog
    EXPECT_EQ(caixa.text(), QStringLiteral("jo"));
    EXPECT_FALSE(Selecionado_Pesquisa);
    digitar(&caixa, QStringLiteral("a"));
    EXPECT_EQ(caixa.text(), QStringLiteral("JOANA"));
}

TEST_F(Completar, NoMatchLeavesTextAlone)
{
    digitar(&caixa, QStringLiteral("xy"));
    // The text also keeps its lower case, since the list's spelling replaces it only when an entry
    // matches.
    EXPECT_EQ(caixa.text(), QStringLiteral("xy"));
}
