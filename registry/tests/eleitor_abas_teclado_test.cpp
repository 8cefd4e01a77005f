// Keyboard use of the dependants and assets tabs, as the user types them: Enter walking the
// fields and the include buttons.
#include "eleitor_comum.h"

#include "ui/Compartilhado.h"
#include "ui/MaskedEdit.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"

#include <QApplication>
#include <QDialog>
#include <memory>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace jov::registry::teste {
namespace {

struct PersonWindowTabsKeyboard : EleitorFixture {
    // Each key's effects run before the next key.
    static void tecla(Qt::Key k, const QString &t = {})
    {
        teste::tecla(k, t);
        QApplication::processEvents();
    }
    // Letters and digits typed one key at a time where the focus is.
    static void digitar(const QString &t)
    {
        for (QChar c : t)
            tecla(c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key(c.toUpper().unicode()), QString(c));
    }
};

// A dependant and an asset are typed, included and typed again with the keyboard alone:
// Enter walks from the last field of the tab to its include button and presses it there.
TEST_F(PersonWindowTabsKeyboard, EnterWalksToTheIncludeButtonAndPressesIt)
{
    Db_Principal().execSql("INSERT INTO TAB_TIPO_BEM (Cod_Tipo_bem, DESCRICAO) VALUES (1, 'Carro')",
                           db::WriteMode::FailOnError);
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();

    w.SSTab1->setCurrentIndex(3);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.Txt_NOME_DEP->Text3());
    for (int vez = 0; vez < 2; ++vez) {
        digitar(vez == 0 ? "PEDRO" : "LIA");
        tecla(Qt::Key_Return);
        digitar("01022010");
        tecla(Qt::Key_Return);
        w.CBO_GRAU_DEP->hidePopup();
        escolher(w.CBO_GRAU_DEP, "Irmão");
        w.focar(w.CBO_GRAU_DEP);
        tecla(Qt::Key_Return);
        for (const char *t : {"ESTUDANTE", "ESCOLA", "ASMA", "XAROPE"}) {
            digitar(QString::fromLatin1(t));
            tecla(Qt::Key_Return);
        }
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.BT_INC));
        EXPECT_EQ(s(w.A->text()), "Inclui novo dependente");
        tecla(Qt::Key_Return);
        ASSERT_EQ(w.grid1->linhas(), vez + 1);
        EXPECT_EQ(w.SSTab1->currentIndex(), 3);
        EXPECT_EQ(QApplication::focusWidget(), w.Txt_NOME_DEP->Text3());
    }
    EXPECT_EQ(s(w.grid1->texto(1, 1)), "LIA");
    EXPECT_EQ(s(w.grid1->texto(1, 7)), "XAROPE");
    // With no dependant being typed Enter still walks on from the medicines to the assets.
    w.focar(w.Txt_Remedio_DEP);
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.SSTab1->currentIndex(), 4);
    EXPECT_EQ(QApplication::focusWidget(), w.Cbo_Tipo_Bem);

    escolher(w.Cbo_Tipo_Bem, "Carro");
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.Txt_Modelo_Bem->Text3());
    digitar("GOL");
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.Txt_Obs_Bens);
    digitar("AZUL");
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.BT_INC_BEM));
    EXPECT_EQ(s(w.A->text()), "Inclui novo bem");
    tecla(Qt::Key_Return);
    ASSERT_EQ(w.GRID_BENS->linhas(), 1);
    EXPECT_EQ(s(w.GRID_BENS->texto(0, 2)), "GOL");
    EXPECT_EQ(s(w.GRID_BENS->texto(0, 3)), "AZUL");
    EXPECT_EQ(QApplication::focusWidget(), w.Cbo_Tipo_Bem);
}

// The lists that open by themselves when they get the focus still show their own hint
// while their drop-down is open.
TEST_F(PersonWindowTabsKeyboard, AListThatOpensOnEntryShowsItsOwnHint)
{
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    for (QComboBox *c : {w.Cbo_Estado, w.Cbo_Regiao, w.Cbo_Profissao, w.Cbo_Empresa, w.CBO_GRAU_DEP}) {
        SCOPED_TRACE(s(c->objectName()));
        w.focar(w.Txt_Nome);
        QApplication::processEvents();
        ASSERT_NE(s(w.A->text()), s(Frm_Eleitor::dica(c->objectName())));
        w.focar(c);
        QApplication::processEvents();
        EXPECT_EQ(s(w.A->text()), s(Frm_Eleitor::dica(c->objectName())));
        c->hidePopup();
    }
}

// Clearing the window while the focus is in the dependants' grid (just clicked) shows the
// first tab alone: the assets tab does not stay painted over the others.
TEST_F(PersonWindowTabsKeyboard, ClearingFromTheDependantsGridShowsOnlyOneTab)
{
    const qint64 c = pessoa("Fulano");
    Db_Principal().sql("INSERT INTO Tab_DEP (Cod_Eleitor, Nome, grau) VALUES (:c, 'Ana', 'Amigo')")
        .setInt("c", c).execute(db::WriteMode::FailOnError);
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    abrir(w, QString::number(c));
    w.SSTab1->setCurrentIndex(3);
    QApplication::processEvents();
    ASSERT_EQ(w.grid1->linhas(), 1);
    w.grid1->setFocus();
    w.clicarDependente(0);
    auto paginasVisiveis = [&w] {
        QList<int> v;
        for (int i = 0; i < w.SSTab1->count(); ++i)
            if (w.SSTab1->widget(i)->isVisible())
                v << i;
        return v;
    };
    tecla(Qt::Key_F3);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(paginasVisiveis(), QList<int>{0});
    EXPECT_EQ(QApplication::focusWidget(), w.Txt_Nome->Text3());
    w.SSTab1->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(paginasVisiveis(), QList<int>{3});
}

}  // namespace

// Back from another window after the person search (mode 1) the focus goes to the name; after a
// message box, a file dialog or with another search mode it stays where it was.
TEST_F(PersonWindowTabsKeyboard, BackFromAnotherWindowAfterThePersonSearchTheNameHasTheFocus)
{
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    struct Caso {
        int modo;
        bool caixaDeMensagem;
        bool vaiAoNome;
    };
    for (const Caso c : {Caso{1, false, true}, Caso{3, false, false}, Caso{0, false, false}, Caso{1, true, false}}) {
        SCOPED_TRACE(c.modo);
        w.focar(w.Txt_Apelido);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.Txt_Apelido->Text3());
        ui::Modo_Pesquisa = c.modo;
        std::unique_ptr<QDialog> outra(c.caixaDeMensagem ? new QMessageBox : new QDialog);
        outra->show();
        QApplication::setActiveWindow(outra.get());
        QApplication::processEvents();
        outra->hide();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.vaiAoNome ? w.Txt_Nome->Text3() : w.Txt_Apelido->Text3());
    }
    ui::Modo_Pesquisa = 0;
}

// Leaving the link code without a code sends a Tab: Enter passes the level list by. With a code
// the level list is next.
TEST_F(PersonWindowTabsKeyboard, LeavingAnEmptyLinkCodePassesTheLevelListBy)
{
    const qint64 cabo = pessoa("Carlos Lider");
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    for (const QString codigo : {QString(), QString("0"), QString::number(cabo)}) {
        SCOPED_TRACE(s(codigo));
        w.focar(w.Txt_Cod_Vinculo);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.Txt_Cod_Vinculo));
        w.Txt_Cod_Vinculo->setText(codigo);
        tecla(Qt::Key_Return);
        QApplication::processEvents();
        if (codigo.isEmpty() || codigo == "0") {
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.Txtcpf));
            EXPECT_EQ(w.SSTab1->currentIndex(), 1);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.Cbo_Grau));
        }
    }
}

// A name whose guess chooses "Feminino" leaves that option bold already: when Enter walks from
// the nickname onto it, the focus still shows there, and the next Enter reaches the birth date.
TEST_F(PersonWindowTabsKeyboard, TheOptionChosenByTheNameGuessShowsTheFocus)
{
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    w.focar(w.Txt_Nome);
    QApplication::processEvents();
    digitar("MARIA SILVA");
    tecla(Qt::Key_Return);
    ASSERT_TRUE(w.Opt_Fem->isChecked());
    ASSERT_TRUE(w.Opt_Fem->font().bold());
    digitar("MARI");
    const QImage semFoco = w.Opt_Fem->grab().toImage();
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.Opt_Fem));
    EXPECT_NE(w.Opt_Fem->grab().toImage(), semFoco);  // the focus shows as it comes
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.Txt_Nasc));
    digitar("10051980");
    EXPECT_EQ(s(w.Txt_Nasc->text()), "10/05/1980");
}

}  // namespace jov::registry::teste
