// Person window: fields keep their geometry whatever the focus look, and values that
// appear (a linked name, an age) move nothing and show whole.
#include "eleitor_comum.h"

#include "JanelasTeste.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QTabWidget>
#include <QTest>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

// Geometry is checked by taking two snapshots with lugares(), one before and one after an action,
// and comparing them with diferencas(). An empty list means that nothing moved or changed size.
struct PersonWindowGeometry : EleitorFixture {
    ui::ExibicaoRoteirizada exibicao;

    // Where every visible widget of the window sits, in window coordinates.
    static QMap<QString, QRect> lugares(QWidget *w)
    {
        QMap<QString, QRect> m;
        // isVisibleTo() leaves out the pages of tabs that are not current, so a snapshot describes
        // one tab plus whatever lies outside the tab widget. Names starting with qt_ belong to
        // Qt's own inner widgets. The name is the key, so of two widgets with the same name just
        // the last one found is kept.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"))
                continue;
            m.insert(c->objectName(), QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
        }
        return m;
    }
    static QStringList diferencas(const QMap<QString, QRect> &a, const QMap<QString, QRect> &b)
    {
        QStringList d;
        // Only names present in both snapshots are compared, so a widget that appears or
        // disappears is not reported.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (b.contains(it.key()) && b.value(it.key()) != it.value())
                d << it.key();
        return d;
    }
};

TEST_F(PersonWindowGeometry, TheFocusWalkMovesNoField)
{
    Frm_Eleitor w;
    w.show();
    w.activateWindow();
    // Without an active window QApplication::focusWidget() returns null and the walk below would
    // have no focus to follow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QMap<int, QMap<QString, QRect>> base;
    // Each tab gets its own baseline, taken after processEvents() has let the pending layout run.
    for (int t = 0; t < w.SSTab1->count(); ++t) {
        w.SSTab1->setCurrentIndex(t);
        QApplication::processEvents();
        base[t] = lugares(&w);
    }
    w.SSTab1->setCurrentIndex(0);
    ui::Foca_Controle(w.Txt_Nome);
    QApplication::processEvents();
    QStringList movidos;
    for (int passo = 0; passo < 60; ++passo) {
        ui::proximoCampo(&w);
        QApplication::processEvents();
        const QWidget *f = QApplication::focusWidget();
        // A step may lead into another tab, so the comparison uses the baseline of the tab that is
        // current after the step.
        for (const QString &n : diferencas(base[w.SSTab1->currentIndex()], lugares(&w)))
            movidos << QStringLiteral("%1 (focus on %2)").arg(n, f ? f->objectName() : QString());
    }
    EXPECT_EQ(s(movidos.join(u'|')), "");
}

TEST_F(PersonWindowGeometry, ALinkedNameAndAnAgeMoveNothingAndShowWhole)
{
    const qint64 cabo = pessoa("Maria da Conceição Souza Albuquerque");
    Frm_Eleitor w;
    w.show();
    QApplication::processEvents();
    const auto antes = lugares(&w);
    w.Txt_Cod_Vinculo->setText(QString::number(cabo));
    // The code was set without any focus change, so the step that follows leaving the box is
    // called by hand.
    w.saiVinculo();
    w.Txt_Nasc->setText("10/05/1980");
    w.Txt_Cidade->setTXTUSUARIO("BELO HORIZONTE");
    w.Txt_Bairro->setTXTUSUARIO("SANTA EFIGÊNIA DE MINAS");
    QApplication::processEvents();
    for (Rivo_Text *r : {w.Txt_Cidade, w.Txt_Bairro}) {
        QLineEdit *e = r->Text3();
        // Eight pixels of the width are set aside: a box of 100 pixels passes with a text of up to
        // 92 in its own font.
        EXPECT_GE(e->width() - 8, e->fontMetrics().horizontalAdvance(e->text())) << s(e->text());
    }
    EXPECT_EQ(s(w.Lbl_cabo->text().trimmed()), "Maria da Conceição Souza Albuquerque");
    EXPECT_EQ(s(diferencas(antes, lugares(&w)).join(u'|')), "");
    EXPECT_EQ(s(::jov::testing::textosCortados(&w).join(u'|')), "");

    w.SSTab1->setCurrentIndex(3);
    QApplication::processEvents();
    // A new baseline is needed here, because the first one holds no widget of this tab.
    const auto dep = lugares(&w);
    w.Txt_NASC_DEP->setText("01/02/2010");
    QApplication::processEvents();
    EXPECT_EQ(s(diferencas(dep, lugares(&w)).join(u'|')), "");
}

}  // namespace

namespace {

// Every box of every tab shows its longest value whole: the maximum lengths of the record
// (nickname 30, birthplace 25, e-mail 40, number 10, complement 20, district and city 25,
// document 20, zone and section 4, position 25) and the masked boxes' masks.
TEST_F(PersonWindowGeometry, EveryBoxShowsItsLongestValue)
{
    Frm_Eleitor w;
    w.show();
    QApplication::processEvents();
    const QList<std::pair<const char *, int>> maximos = {
        {"Txt_Apelido", 30}, {"txt_Natural", 25}, {"Txt_Email", 40}, {"Txt_Num", 10},
        {"Txt_Complemento", 20}, {"Txt_Bairro", 25}, {"Txt_Cidade", 25}, {"Txt_Titulo", 20},
        {"Txt_Zona", 4}, {"Txt_Secao", 4}, {"Txt_Cargo", 25},
    };
    for (const auto &[nome, max] : maximos) {
        auto *r = w.findChild<Rivo_Text *>(QString::fromLatin1(nome));
        ASSERT_TRUE(r) << nome;
        EXPECT_EQ(r->MaxLength(), max) << nome;
    }
    QStringList estreitos;
    for (int t = 0; t < w.SSTab1->count(); ++t) {
        w.SSTab1->setCurrentIndex(t);
        QApplication::processEvents();
        estreitos << ::jov::testing::camposEstreitos(&w);
    }
    // Widgets outside the tab pages are looked at once per tab and could be listed several times.
    estreitos.removeDuplicates();
    EXPECT_EQ(s(estreitos.join(u'|')), "");
}

}  // namespace
