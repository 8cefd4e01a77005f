// The telephone book: the phone text, the prefix searches by name and nickname, the 2 s
// wait that a running timer does not restart, the keys and opening the person.
#include "vinculos_comum.h"

#include "OutraEstacao.h"

#include "eleitor/Frm_Eleitor.h"
#include "Rivo_Text.h"
#include "telefones/Frm_Agenda_Telefonica.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace jov::relationships::teste {
namespace {

// The stored people overlap on purpose. Two names begin with JO and two nicknames begin with "Ze"
// once accents are folded, so a prefix search has to return several rows in order, while a longer
// text such as JOSE narrows the result to one.
struct Telefones : RelacoesFixture {
    qint64 joao = 0, jose = 0, maria = 0;
    void SetUp() override
    {
        RelacoesFixture::SetUp();
        joao = pessoa(QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("Apelido = 'Zé', ddd = '81', Tel = '33334444', Cel = '99998888'"));
        jose = pessoa(QStringLiteral("JOSÉ LIMA"), QStringLiteral("Cel = '98887777'"));
        maria = pessoa(QStringLiteral("MARIA ZÉLIA"), QStringLiteral("Apelido = 'Zezinha', Com = '32221111'"));
    }
    // The window is shown because the tests depend on focus and key events. The caller owns it, so
    // it is destroyed at the end of the test body, before TearDown takes away the timers and
    // databases.
    std::unique_ptr<Frm_Agenda_Telefonica> abrir()
    {
        auto w = std::make_unique<Frm_Agenda_Telefonica>();
        w->show();
        return w;
    }
    // Calls the search directly, so a test can read the grid at once without advancing the manual
    // timers.
    static void buscar(Frm_Agenda_Telefonica &w, const QString &texto)
    {
        w.txtnome->setText(texto);
        w.Pesquisa();
    }
};

TEST_F(Telefones, PhoneTextLeavesOutWhatWasNotTyped)
{
    struct Caso { QVariant ddd, tel, cel, com; QString esperado; };
    // A null value and an empty text must both count as not typed, so the cases below mix them.
    const QVariant nulo;
    const QString vazio;
    // Eight digits are split four and four, so 33334444 becomes 3333-4444. The area code is joined
    // to the first number by a bare slash, numbers are joined by " / ", and an absent part leaves
    // no separator behind: 81 alone stays "81".
    for (const Caso &c : std::vector<Caso>{
             {QStringLiteral("81"), QStringLiteral("33334444"), QStringLiteral("99998888"), vazio,
              QStringLiteral("81/3333-4444 / 9999-8888")},
             {vazio, vazio, QStringLiteral("99998888"), vazio, QStringLiteral("9999-8888")},
             {nulo, nulo, nulo, QStringLiteral("32221111"), QStringLiteral("3222-1111")},
             {vazio, QStringLiteral("33334444"), vazio, QStringLiteral("32221111"), QStringLiteral("3333-4444 / 3222-1111")},
             {QStringLiteral("81"), nulo, nulo, nulo, QStringLiteral("81")},
             {vazio, vazio, vazio, vazio, QString()}}) {
        EXPECT_EQ(Frm_Agenda_Telefonica::telefones(c.ddd, c.tel, c.cel, c.com), c.esperado) << s(c.esperado);
    }
}

TEST_F(Telefones, FindsByNameOrNicknameWithAccentsAndCaseFolded)
{
    auto w = abrir();
    buscar(*w, QStringLiteral("jo"));
    ASSERT_EQ(w->msgrid->linhas(), 2);
    EXPECT_EQ(coluna(w->msgrid, 0), (QStringList{QStringLiteral("JOÃO D'ÁVILA / Zé"), QStringLiteral("JOSÉ LIMA")}));
    // Column 1 holds the person's code, which later checks use to identify a row independently of
    // how its name is displayed.
    EXPECT_EQ(coluna(w->msgrid, 1), (QStringList{QString::number(joao), QString::number(jose)}));
    EXPECT_EQ(coluna(w->msgrid, 2), (QStringList{QStringLiteral("81/3333-4444 / 9999-8888"), QStringLiteral("9888-7777")}));
    EXPECT_EQ(w->A->text(), QStringLiteral("Para ir ao cadastro de 2 cliques no nome listado"));
    buscar(*w, QStringLiteral("JOSE"));
    EXPECT_EQ(coluna(w->msgrid, 1), QStringList{QString::number(jose)});
    buscar(*w, QStringLiteral("JOÃO D'"));  // a quote is an ordinary character
    EXPECT_EQ(coluna(w->msgrid, 1), QStringList{QString::number(joao)});
    // The percent sign has to be matched as typed. Taken as an SQL wildcard, it would have listed
    // JOÃO and JOSÉ again.
    buscar(*w, QStringLiteral("JO%"));
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(w->A->text(), QStringLiteral("NENHUM REGISTRO ENCONTRADO"));
    EXPECT_EQ(w->A->palette().color(QPalette::Window), QColor(0xC0, 0x40, 0x00));

    w->Opt_2->click();
    EXPECT_EQ(w->A->text(), QStringLiteral("Digite o apelido para pesquisa"));
    buscar(*w, QStringLiteral("ze"));
    // In nickname mode the nickname comes first in the text and also sets the order, the reverse
    // of the name search above.
    EXPECT_EQ(coluna(w->msgrid, 0), (QStringList{QStringLiteral("Zé / JOÃO D'ÁVILA"), QStringLiteral("Zezinha / MARIA ZÉLIA")}));
    // A blank box searches nothing and keeps the list.
    buscar(*w, QStringLiteral("   "));
    // These are still the two rows left by the "ze" search.
    EXPECT_EQ(w->msgrid->linhas(), 2);
    EXPECT_EQ(w->A->text(), QString());
}

TEST_F(Telefones, OneSearchTwoSecondsAfterTheFirstKeyWithTheTextTypedSoFar)
{
    auto w = abrir();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 2000);
    timers->avancar(2000);  // the opening's run: an empty box lists nothing
    // The timer stops after its run, so the next key can start a new wait.
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->A->text(), QString());
    w->txtnome->setFocus();
    QTest::keyClick(w->txtnome, Qt::Key_J);
    EXPECT_EQ(w->txtnome->text(), QStringLiteral("J"));  // capitals
    // Counted from the J, the waits add up to 1500 + 499 + 1 = 2000 ms. Had the O restarted the
    // timer, nothing would be listed until 3500 ms.
    timers->avancar(1500);
    QTest::keyClick(w->txtnome, Qt::Key_O);  // the running wait is not restarted
    timers->avancar(499);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    // Typed one millisecond before the search, the S still counts: JOS finds José alone, while JO
    // would have listed João too.
    QTest::keyClick(w->txtnome, Qt::Key_S);
    timers->avancar(1);
    EXPECT_EQ(coluna(w->msgrid, 1), QStringList{QString::number(jose)});
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(Telefones, EnterMovesToTheGridAndOpensThePerson)
{
    auto w = abrir();
    // Qt gives keyboard focus only within the active window, so without this the hasFocus checks
    // could fail.
    QApplication::setActiveWindow(w.get());
    w->txtnome->setFocus();
    buscar(*w, QStringLiteral("MARIA"));
    QTest::keyClick(w->txtnome, Qt::Key_Return);
    EXPECT_TRUE(w->msgrid->hasFocus());
    EXPECT_EQ(w->msgrid->linhaAtual(), 0);
    qint64 aberto = -1;
    // The script has to be registered before Enter is pressed, because it runs while the person
    // window is being shown and reads the loaded code there.
    exibicao->roteiro(QStringLiteral("Frm_Eleitor"), [&](QDialog &d) {
        aberto = static_cast<registry::Frm_Eleitor &>(d).codigoCarregado();
    });
    QTest::keyClick(w->msgrid, Qt::Key_Return);
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Eleitor")});
    EXPECT_EQ(aberto, maria);
    // Without the people area's right the person window does not open.
    semPermissao("AUT_cad");
    w->abrirLinha(0);
    // The one entry is the earlier opening, so the refused attempt was stopped before the window
    // was shown.
    EXPECT_EQ(exibicao->exibidas.size(), 1);
    EXPECT_EQ(ultima(), QStringLiteral("Usuário sem Permissões"));
    // F3 empties the list and the box.
    QApplication::setActiveWindow(w.get());
    // The key goes to the grid, not to the box, so this also shows that F3 works from there.
    QTest::keyClick(w->msgrid, Qt::Key_F3);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_TRUE(w->txtnome->text().isEmpty());
    EXPECT_TRUE(w->txtnome->hasFocus());
    // The grid gives the focus back while the box is blank.
    w->msgrid->setFocus();
    EXPECT_TRUE(w->txtnome->hasFocus());
}

TEST_F(Telefones, ASearchKeptFromRunningByALockIsNoEmptyResult)
{
    auto w = abrir();
    w->txtnome->setText(QStringLiteral("JO"));
    // Without a busy timeout the locked read fails at once instead of waiting for the lock to
    // clear.
    Db_Principal().setBusyTimeout(0);
    jov::testing::Travada travada(bases().Caminho_Base);
    // The search is reached through the timer here, as it is for a user, rather than by the direct
    // call in buscar().
    w->Timer1->start();
    timers->avancar(2000);
    // The "no record found" text would be wrong here, since João and José are stored and simply
    // could not be read.
    EXPECT_EQ(w->A->text(), QStringLiteral("Base de dados ocupada por outra estação; tente novamente."));
}

}  // namespace
}  // namespace jov::relationships::teste
