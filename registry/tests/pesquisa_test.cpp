/*
 * Drives the search window with synthetic key events and hand-advanced timers, then checks the
 * rows, the count, the hint text and the code handed to the receiving window. A typed search runs
 * only once the timers are advanced by kEsperaMs, while the list-all button fills the grid at once
 * through a paged model. The tests share global state: Modo_Pesquisa picks the receiver,
 * ui::Selecionado_Pesquisa records a pick, and definirSaidaPesquisa installs a handler per mode.
 * Fixtures set the mode before building a window, and tests that install a handler clear it again
 * before the objects it may refer to go away.
 */
#include "FreshDatabases.h"
#include "OutraEstacao.h"
#include "db/Base.h"
#include "ui/Mensagens.h"
#include "pesquisa_pessoas.h"

#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/ModeloTodos.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Compartilhado.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::registry;
using jov::testes::inserirPessoa;

namespace {

// sendEvent delivers synchronously and does not take ownership, so both events can live on the
// stack and are fully handled on return. It goes straight to the widget, whether or not that
// widget has the focus.
void tecla(QWidget *w, int key, const QString &texto = QString())
{
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &r);
}

// The key code is counted from 'A': "m" gives 'M' - 'A' = 12, so Key_A + 12 = Key_M, and "É" gives
// 0x41 + 136 = 0xC9, which is Key_Eacute. Digits and signs go as Key_unknown, so it is the event's
// text that carries them into the box.
void digitar(QLineEdit *caixa, const QString &texto)
{
    for (QChar c : texto)
        tecla(caixa, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_unknown, QString(c));
}

// Reads through the grid's own texto(), so it works the same whether the rows come from a typed
// search or from the paged list. Column 0 is the shown name, column 1 the person's code.
QStringList coluna(const Frm_Pesquisa &w, int c)
{
    QStringList l;
    for (int i = 0; i < w.msgrid->linhas(); ++i)
        l << w.msgrid->texto(i, c);
    return l;
}

class Pesquisa : public ::testing::Test {
protected:
    // The mode and the picked flag are globals that outlive a test, so they are reset before the
    // window is built. The names are chosen to separate the rules under test: accents, mixed case,
    // an apostrophe, a literal percent sign, and people with and without a nickname.
    Pesquisa()
    {
        Modo_Pesquisa = 1;
        ui::Selecionado_Pesquisa = false;
        struct P { const char *nome, *apelido; };
        for (const P &p : {P{"MARIA DA SILVA", "MARIAZINHA"}, P{"MÁRCIO", ""}, P{"ANA MARIA", "NINA"},
                           P{"MAURO", "BETO"}, P{"José Alves", ""}, P{"D'AVILA", ""}, P{"100% SILVA", ""},
                           P{"1000 SILVA", ""}, P{"MARTA", "ANINHA"}})
            codigos[QString::fromUtf8(p.nome)] =
                inserirPessoa({QString::fromUtf8(p.nome), QString::fromUtf8(p.apelido)});
        w = new Frm_Pesquisa;
        w->show();
        w->txtnome->setFocus();
    }
    // The destructor body runs before the members are destroyed, so the window goes while its
    // timers and database still exist.
    ~Pesquisa() override { delete w; }
    // Types the text key by key and lets the wait run out, so the result comes from the same path
    // a user takes. Returns the names now in the grid.
    QStringList buscar(const QString &texto)
    {
        w->txtnome->clear();
        digitar(w->txtnome, texto);
        timers.avancar(Frm_Pesquisa::kEsperaMs);
        return coluna(*w, 0);
    }

    // Declared ahead of the other members so the database is ready before the constructor body
    // inserts people; the manual timers likewise exist before the window is created.
    jov::testing::FreshDatabases fresh;
    ui::TemporizadoresManuais timers;
    // Code by full name, exactly as inserted. The names are distinct, so size() is also the number
    // of people in the table.
    QMap<QString, qint64> codigos;
    Frm_Pesquisa *w = nullptr;
};

// avancar returns how many timers fired. The wait started by opening does fire, but with an empty
// box it must leave the grid empty and the prompt to type in place.
TEST_F(Pesquisa, AbrirEEsperarNaoListaNada)
{
    EXPECT_EQ(timers.avancar(Frm_Pesquisa::kEsperaMs), 1);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("0"));
    EXPECT_EQ(w->A->text(), QStringLiteral("Digite as primeiras letras do nome para visualizar"));
    EXPECT_EQ(timers.ativos(), 0);  // the wait runs once
}

TEST_F(Pesquisa, BuscaPeloInicioDoNomeUmaVezDepoisDaEspera)
{
    digitar(w->txtnome, QStringLiteral("ma"));
    EXPECT_EQ(w->txtnome->text(), QStringLiteral("MA"));
    // Two letters were typed, yet nothing fires one millisecond short of the wait and exactly one
    // timer fires at its end, so the keystrokes share a single search.
    EXPECT_EQ(timers.avancar(Frm_Pesquisa::kEsperaMs - 1), 0);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(timers.avancar(1), 1);
    EXPECT_EQ(coluna(*w, 0), (QStringList{QStringLiteral("MÁRCIO"), QStringLiteral("MARIA DA SILVA / MARIAZINHA"),
                                          QStringLiteral("MARTA / ANINHA"), QStringLiteral("MAURO / BETO")}));
    EXPECT_EQ(coluna(*w, 1).first(), QString::number(codigos.value(QStringLiteral("MÁRCIO"))));
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("4"));
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques para visualizar o registro"));
    EXPECT_TRUE(w->msgrid->isColumnHidden(1));
}

TEST_F(Pesquisa, CuringasValemComoNoLikeEAcentosNaoContam)
{
    // The typed text acts as a LIKE pattern with an open end. "100%" also finds 1000 SILVA because
    // the percent sign is a wildcard even when meant literally, and "M_R" takes MÁRCIO, MARIA and
    // MARTA but not MAURO, whose third letter is U.
    const struct {
        const char *texto;
        QStringList achados;
    } casos[] = {
        {"D'", {QStringLiteral("D'AVILA")}},
        {"100%", {QStringLiteral("100% SILVA"), QStringLiteral("1000 SILVA")}},
        {"%SILVA", {QStringLiteral("100% SILVA"), QStringLiteral("1000 SILVA"), QStringLiteral("MARIA DA SILVA / MARIAZINHA")}},
        {"%MARIA", {QStringLiteral("ANA MARIA / NINA"), QStringLiteral("MARIA DA SILVA / MARIAZINHA")}},
        {"M_R", {QStringLiteral("MÁRCIO"), QStringLiteral("MARIA DA SILVA / MARIAZINHA"), QStringLiteral("MARTA / ANINHA")}},
        {"JOSÉ", {QStringLiteral("José Alves")}},
        {"JOSE", {QStringLiteral("José Alves")}},
        {"MAR", {QStringLiteral("MÁRCIO"), QStringLiteral("MARIA DA SILVA / MARIAZINHA"), QStringLiteral("MARTA / ANINHA")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(buscar(QString::fromUtf8(c.texto)), c.achados);
    }
    // A lone percent sign matches everyone, nine people here.
    EXPECT_EQ(buscar(QStringLiteral("%")).size(), codigos.size());
    w->Opt_2->setChecked(true);
    EXPECT_EQ(buscar(QStringLiteral("%INHA")), (QStringList{QStringLiteral("ANINHA"), QStringLiteral("MARIAZINHA")}));
}

TEST_F(Pesquisa, PorApelidoEListaTodos)
{
    // Opt_2 switches the search to nicknames. "ni" finds NINA but not ANINHA, since the match
    // starts at the first letter, and "an" finds ANINHA without ANA MARIA, whose nickname is NINA.
    w->Opt_2->setChecked(true);
    EXPECT_EQ(buscar(QStringLiteral("ni")), (QStringList{QStringLiteral("NINA")}));
    EXPECT_EQ(buscar(QStringLiteral("an")), (QStringList{QStringLiteral("ANINHA")}));
    EXPECT_EQ(coluna(*w, 1), QStringList{QString::number(codigos.value(QStringLiteral("MARTA")))});

    // Only people with a nickname, in the order of the names, each with its own code.
    w->BT_Localiza->click();
    EXPECT_EQ(coluna(*w, 0), (QStringList{QStringLiteral("NINA"), QStringLiteral("MARIAZINHA"),
                                          QStringLiteral("ANINHA"), QStringLiteral("BETO")}));
    EXPECT_EQ(coluna(*w, 1), (QStringList{QString::number(codigos.value(QStringLiteral("ANA MARIA"))),
                                          QString::number(codigos.value(QStringLiteral("MARIA DA SILVA"))),
                                          QString::number(codigos.value(QStringLiteral("MARTA"))),
                                          QString::number(codigos.value(QStringLiteral("MAURO")))}));
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("4"));

    w->Opt_1->setChecked(true);
    // F1 pressed in the text box lists everybody, as the button does. With Opt_1 back on, people
    // without a nickname return, and 100% SILVA leads because the percent sign sorts before the
    // digit 0 of 1000 SILVA.
    tecla(w->txtnome, Qt::Key_F1);
    EXPECT_EQ(w->msgrid->linhas(), codigos.size());
    EXPECT_EQ(w->msgrid->texto(0, 0), QStringLiteral("100% SILVA"));
    EXPECT_EQ(w->Lbl_Total->text(), QString::number(codigos.size()));
}

TEST_F(Pesquisa, DicaNoModoDoVinculo)
{
    // Changed after the window was built, so the hint must follow the mode in force when the
    // search runs. Only the typed search gives the selecting hint in mode 3; listing everybody
    // puts the usual one back.
    Modo_Pesquisa = 3;
    buscar(QStringLiteral("MA"));
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques para selecionar"));
    w->BT_Localiza->click();
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques para visualizar o registro"));
}

// With no rows, Enter must not move the focus to the grid, and a pick must neither close the
// window nor raise the flag. F3 is then tried on a filled grid: it clears the rows and the text.
TEST_F(Pesquisa, GradeVaziaEnterEDuploCliqueNadaFazem)
{
    tecla(w->txtnome, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->txtnome);
    w->escolher();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(ui::Selecionado_Pesquisa);

    buscar(QStringLiteral("MAU"));
    tecla(w->txtnome, Qt::Key_F3);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(w->txtnome->text(), QString());
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("1"));  // the count stays
}

// Stand-ins for the receiving windows, each recording its leave-field step.
struct Receptora {
    QDialog janela;
    // The dialog owns the box as its child, and the handlers find it again by object name, which
    // is why the constructor names both before the dialog is registered.
    QLineEdit *caixa = new QLineEdit(&janela);
    QStringList saidas;
    Receptora(const QString &nome, const QString &caixaNome)
    {
        janela.setObjectName(nome);
        caixa->setObjectName(caixaNome);
        ui::Janelas::adotar(&janela);
    }
};

TEST_F(Pesquisa, EntregaOCodigoEmCadaModo)
{
    // Modes 1 and 3 deliver to the same window but into different boxes, so checking the window
    // alone would not tell them apart.
    const struct {
        int modo;
        const char *janela, *caixa;
    } casos[] = {
        {0, "Frm_Retirada", "Txtcod"},
        {1, "Frm_Eleitor", "Txtcod"},
        {2, "Frm_Relacionamentos", "Txtcod"},
        {3, "Frm_Eleitor", "Txt_Cod_Vinculo"},
    };
    const qint64 mauro = codigos.value(QStringLiteral("MAURO"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        Receptora r(QLatin1String(c.janela), QLatin1String(c.caixa));
        // Both variables are captured by reference, and dialogo stays null until the window below
        // exists, so the handler cannot take a missing dialog for a closed one.
        bool dialogoFechado = false;
        Frm_Pesquisa *dialogo = nullptr;
        definirSaidaPesquisa(c.modo, [&](QWidget *j) {
            // The handler runs in the caller after the dialog has closed, on the written code.
            dialogoFechado = dialogo && !dialogo->isVisible();
            r.saidas << qobject_cast<QDialog *>(j)->findChild<QLineEdit *>(QLatin1String(c.caixa))->text();
        });
        Modo_Pesquisa = c.modo;
        ui::Selecionado_Pesquisa = false;
        Frm_Pesquisa d;
        dialogo = &d;
        d.show();
        digitar(d.txtnome, QStringLiteral("MAU"));
        timers.avancar(Frm_Pesquisa::kEsperaMs);
        d.txtnome->setFocus();
        tecla(d.txtnome, Qt::Key_Return);  // to the grid, first row
        // The next key is sent straight to the grid whatever has the focus, so the move from the
        // text box has to be asserted here.
        ASSERT_EQ(d.focusWidget(), d.msgrid);
        tecla(d.msgrid, Qt::Key_Return);   // pick
        EXPECT_TRUE(ui::Selecionado_Pesquisa);
        EXPECT_EQ(r.saidas, QStringList{QString::number(mauro)});
        EXPECT_TRUE(dialogoFechado);
        // Clears the handler before this round ends, because it refers to r and to other locals
        // that are about to be destroyed.
        definirSaidaPesquisa(c.modo, {});
    }
}

TEST_F(Pesquisa, SairNaoEntregaNada)
{
    Receptora r(QStringLiteral("Frm_Eleitor"), QStringLiteral("Txtcod"));
    definirSaidaPesquisa(1, [&](QWidget *) { r.saidas << QStringLiteral("saiu"); });
    buscar(QStringLiteral("MAU"));
    // A row is made current first, so Escape is shown to discard a pick that Enter in the grid
    // could have made.
    w->msgrid->definirLinhaAtual(0);
    w->txtnome->setFocus();
    tecla(w->txtnome, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(r.saidas.isEmpty());
    EXPECT_EQ(r.caixa->text(), QString());
    EXPECT_FALSE(ui::Selecionado_Pesquisa);
    definirSaidaPesquisa(1, {});
}

// No receiving window is registered in this test. The pick still closes the search and raises the
// flag, though there is no box to write the code into.
TEST_F(Pesquisa, ReceptoraFechadaSoMarcaASelecao)
{
    buscar(QStringLiteral("MAU"));
    w->msgrid->definirLinhaAtual(0);
    w->escolher();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ui::Selecionado_Pesquisa);
}



// "Lista todos" over a registry of several pages: read as the grid shows it, every person in
// name order, in bounded memory, sortable both ways by either column.
struct ListaTodosGrande : ::testing::Test {
    static constexpr int kPessoas = 2000;
    jov::testing::FreshDatabases fresh;
    ui::TemporizadoresManuais timers;
    // Indexed by the number in the name, not by insertion order, so codigoDe[i] is the code
    // expected beside nome(i).
    std::vector<qint64> codigoDe = std::vector<qint64>(kPessoas);  // by name number
    ListaTodosGrande()
    {
        Modo_Pesquisa = 1;
        // One transaction around all the inserts, so the 2000 rows are committed together instead
        // of one at a time.
        db::Transaction t(Db_Principal());
        // Stored out of name order: the code does not follow the name.
        for (int k = 0; k < kPessoas; ++k) {
            // 7 and 2000 share no factor, so the step visits each number from 0 to 1999 exactly
            // once: k = 1 gives 7, and k = 286 gives 2002 % 2000 = 2.
            const int i = (k * 7) % kPessoas;
            // Every third person gets a nickname that counts down as the name counts up: number 0
            // is AP 2000 and number 1998 is AP 0002. Sorting by nickname therefore reverses the
            // name order.
            codigoDe[size_t(i)] = inserirPessoa({nome(i),
                                                 i % 3 == 0 ? QStringLiteral("AP %1").arg(kPessoas - i, 4, 10, QLatin1Char('0'))
                                                            : QString()});
        }
        t.commit();
    }
    // Case and accents alternate: the database's order (and so every page's key range) must
    // ignore them.
    static QString nome(int i)
    {
        // The number is padded to four digits so that text order equals numeric order; unpadded,
        // 10 would come before 2.
        return (i % 2 ? QStringLiteral("pessoa %1") : QStringLiteral("PÉSSOA %1")).arg(i, 4, 10, QLatin1Char('0'));
    }
    // The text the grid must show when searching by name, with the nickname after a slash where
    // there is one: number 3 reads "pessoa 0003 / AP 1997".
    static QString mostrado(int i)
    {
        return i % 3 == 0 ? nome(i) + QStringLiteral(" / AP %1").arg(kPessoas - i, 4, 10, QLatin1Char('0')) : nome(i);
    }
};

TEST_F(ListaTodosGrande, ReadsAsItScrollsInBoundedMemoryAndListsEveryone)
{
    Frm_Pesquisa w;
    w.show();
    w.BT_Localiza->click();
    EXPECT_EQ(w.Lbl_Total->text(), QStringLiteral("2000"));
    // The full row count is known right away, while the rows themselves are read later, as they
    // are asked for.
    ASSERT_EQ(w.msgrid->linhas(), kPessoas);
    auto *m = qobject_cast<ModeloTodos *>(w.msgrid->model());
    ASSERT_NE(m, nullptr);
    // Lets the pending paint events run, since painting is what asks the model for the visible
    // rows; the page count below would otherwise be taken too early.
    QApplication::processEvents();
    EXPECT_LE(m->paginasLidas(), 2);  // the first screen only
    EXPECT_EQ(w.msgrid->texto(0, 0), QStringLiteral("PÉSSOA 0000 / AP 2000"));
    EXPECT_EQ(w.msgrid->texto(1, 0), QStringLiteral("pessoa 0001"));

    // A jump far down, then back up one page, then on: every row is its own person.
    for (int linha : {1500, 1499, 1243, 1242, 1999, 257, 256, 255}) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(w.msgrid->texto(linha, 0), mostrado(linha));
        EXPECT_EQ(w.msgrid->texto(linha, 1), QString::number(codigoDe[size_t(linha)]));
    }
    // Walks the list from end to end, so that many pages have passed through the model before the
    // number it still holds is checked.
    for (int linha = 0; linha < kPessoas; ++linha)
        ASSERT_EQ(w.msgrid->texto(linha, 0), mostrado(linha)) << linha;
    EXPECT_LE(m->paginasGuardadas(), ModeloTodos::kPaginasGuardadas);
    // One row past the end gives empty text.
    EXPECT_EQ(w.msgrid->texto(kPessoas, 0), QString());

    // A pick far down hands back that person's code.
    Receptora r(QStringLiteral("Frm_Eleitor"), QStringLiteral("Txtcod"));
    // The handler does nothing here, because the test looks only at the code written into the box.
    // The fixture left the mode at 1, so the receiver is Frm_Eleitor.
    definirSaidaPesquisa(1, [](QWidget *) {});
    w.msgrid->definirLinhaAtual(1777);
    w.escolher();
    EXPECT_EQ(r.caixa->text(), QString::number(codigoDe[1777]));
    definirSaidaPesquisa(1, {});
}

TEST_F(ListaTodosGrande, SortsByEitherColumnBothWays)
{
    Frm_Pesquisa w;
    w.show();
    w.BT_Localiza->click();
    // The sort uses the flag as it stands and then flips it: true gives a descending list and
    // leaves false, so the second call sorts ascending. The point passed in lies five pixels
    // inside column 0.
    ui::Ordem_Decrescente = true;
    const int x0 = w.msgrid->columnViewportPosition(0) + 5;
    EXPECT_EQ(ui::ordenarPelaColunaEm(w.msgrid, x0), 0);
    EXPECT_FALSE(ui::Ordem_Decrescente);
    EXPECT_EQ(w.msgrid->linhas(), kPessoas);
    for (int linha : {0, 1, 700, 1999, 1000})
        EXPECT_EQ(w.msgrid->texto(linha, 0), mostrado(kPessoas - 1 - linha)) << linha;
    ui::ordenarPelaColunaEm(w.msgrid, x0);
    for (int linha : {0, 1999, 3})
        EXPECT_EQ(w.msgrid->texto(linha, 0), mostrado(linha)) << linha;

    // By the (hidden) code column, as the grid's sort does for it.
    Ordena_Grid(QStringLiteral("ASEN"), w.msgrid, 1);
    QStringList codigos;
    for (int linha = 0; linha < kPessoas; ++linha)
        codigos << w.msgrid->texto(linha, 1);
    // Codes were given out in insertion order, so the expected order comes from sorting them as
    // numbers, not from the names.
    std::vector<qint64> esperados = codigoDe;
    std::sort(esperados.begin(), esperados.end());
    for (int linha = 0; linha < kPessoas; ++linha)
        ASSERT_EQ(codigos[linha], QString::number(esperados[size_t(linha)])) << linha;
    Ordena_Grid(QStringLiteral("DESN"), w.msgrid, 1);
    EXPECT_EQ(w.msgrid->texto(0, 1), QString::number(esperados.back()));
    EXPECT_EQ(w.msgrid->texto(1999, 1), QString::number(esperados.front()));
}

TEST_F(ListaTodosGrande, NicknamesOnlyInNameOrderThenSortedByNickname)
{
    Frm_Pesquisa w;
    w.show();
    w.Opt_2->setChecked(true);
    w.BT_Localiza->click();
    // The numbers 0, 3, ..., 1998 have a nickname: (2000 + 2) / 3 = 667 people. Row k is person
    // 3k, so the last one, k = 666, is number 1998 with AP 0002.
    const int comApelido = (kPessoas + 2) / 3;  // every third
    EXPECT_EQ(w.Lbl_Total->text(), QString::number(comApelido));
    ASSERT_EQ(w.msgrid->linhas(), comApelido);
    for (int k : {0, 1, 300, 666}) {
        EXPECT_EQ(w.msgrid->texto(k, 0), QStringLiteral("AP %1").arg(kPessoas - 3 * k, 4, 10, QLatin1Char('0'))) << k;
        EXPECT_EQ(w.msgrid->texto(k, 1), QString::number(codigoDe[size_t(3 * k)])) << k;
    }
    Ordena_Grid(QStringLiteral("ASEN"), w.msgrid, 0);
    EXPECT_EQ(w.msgrid->texto(0, 0), QStringLiteral("AP 0002"));
    EXPECT_EQ(w.msgrid->texto(0, 1), QString::number(codigoDe[1998]));
    EXPECT_EQ(w.msgrid->texto(comApelido - 1, 0), QStringLiteral("AP 2000"));

    // A typed search afterwards fills the grid's own model again.
    w.Opt_1->setChecked(true);
    w.txtnome->setText(QStringLiteral("PESSOA 000"));  // accents and case fold
    // Called directly instead of waiting for the timer. "PESSOA 000" covers numbers 0000 to 0009
    // in both spellings, hence ten rows, and the grid must have left the paged model for its own.
    w.Pesquisa_Nome();
    EXPECT_EQ(w.msgrid->model(), w.msgrid->modelo());
    EXPECT_EQ(w.msgrid->linhas(), 10);
}

}  // namespace

// A database that refuses the search (another workstation holds it) is told once, in the
// program's words; the window stays open and usable.
TEST_F(Pesquisa, BaseOcupadaNaBuscaENoListaTodosDizUmaVez)
{
    ui::MensagensGravadas msgs;
    // With no busy timeout a locked database refuses at once, so the test does not sit waiting for
    // a lock that it holds itself.
    Db_Principal().setBusyTimeout(0);
    const QString ocupada = QString::fromUtf8("Base de dados ocupada por outra estação; tente novamente.");
    {
        // The lock lasts until this block ends. Both the typed search and the list-all button must
        // fail under it with one message each, and the same search must work after it.
        jov::testing::Travada travada(bases().Caminho_Base);
        EXPECT_TRUE(buscar(QStringLiteral("ma")).isEmpty());
        EXPECT_EQ(msgs.textos(), QStringList{ocupada});
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
        msgs.limpar();
        w->BT_Localiza->click();
        EXPECT_EQ(msgs.textos(), QStringList{ocupada});
        EXPECT_EQ(w->msgrid->linhas(), 0);
        EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("0"));
    }
    msgs.limpar();
    EXPECT_EQ(buscar(QStringLiteral("mau")), QStringList{QStringLiteral("MAURO / BETO")});
    EXPECT_TRUE(msgs.registro.isEmpty());
}
