// Form helpers: clearing every kind of field, safe focus, the focus look.
#include "ui/Completar.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace jov::ui;

// One dialog holds a control of each kind, filled beforehand, so a single Limpa_Campos call shows
// both what it empties and what it must leave alone: the date box, the grid rows and the plain
// label keep their contents.
TEST(Limpa_Campos, EachKindOfControl)
{
    QDialog j;
    auto *texto = new QLineEdit(QStringLiteral("abc"), &j);
    auto *fone = new MaskedEdit(QStringLiteral("####-####"), &j);
    fone->setText(QStringLiteral("12345678"));
    auto *aprimorado = new QLabel(QStringLiteral("texto"), &j);  // stands in for the enhanced box
    // This property is what sets the label apart from rotulo further down: both are QLabel, yet
    // only the one carrying it is emptied.
    aprimorado->setProperty("TXTUSUARIO", QString());
    auto *combo = new QComboBox(&j);
    combo->addItems({"A", "B"});
    combo->setCurrentIndex(1);
    auto *lista = new QListWidget(&j);
    lista->addItems({"x", "y"});
    auto *oculta = new ListaOculta(&j);
    oculta->definirItens({"", "JOANA"});
    auto *marca = new QCheckBox(&j);
    marca->setChecked(true);
    int cliques = 0;
    QObject::connect(marca, &QCheckBox::clicked, [&] { ++cliques; });
    auto *desmarcada = new QCheckBox(&j);
    auto *opcao = new QRadioButton(&j);
    opcao->setChecked(true);
    auto *data = new Tessid(&j);
    data->setText(QStringLiteral("01/01/2024"));
    auto *grade = new GradeLista(&j);
    grade->definirColunas({"a"});
    grade->modelo()->adicionarLinha({"1"});
    auto *rotulo = new QLabel(QStringLiteral("Nome"), &j);
    // Counts 100 where the ticked box counts 1, so the one total tells the two apart: 1 is
    // expected, and 101 would mean both boxes reported a click.
    QObject::connect(desmarcada, &QCheckBox::clicked, [&] { cliques += 100; });

    Limpa_Campos(&j);

    EXPECT_EQ(texto->text(), QString());
    EXPECT_EQ(fone->text(), QStringLiteral("____-____"));
    EXPECT_EQ(aprimorado->text(), QString());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(oculta->contagem(), 0);
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(cliques, 1);  // the ticked box reports one click, the unticked one none
    EXPECT_FALSE(opcao->isChecked());
    EXPECT_EQ(data->Text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(grade->linhas(), 1);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Nome"));
}

TEST(MascaraVazia, PromptInPlaceOfEachPlaceCharacter)
{
    EXPECT_EQ(mascaraVazia(QStringLiteral("##.###-###")), QStringLiteral("__.___-___"));
    EXPECT_EQ(mascaraVazia(QStringLiteral("99/99/9999")), QStringLiteral("__/__/____"));
    // Upper-case A and C count as places here, while the hyphen and the lower-case x are literals
    // and stay in the result.
    EXPECT_EQ(mascaraVazia(QStringLiteral("AC-x")), QStringLiteral("__-x"));
}

TEST(Foca_Controle, HiddenOrDisabledControlsAreLeftAlone)
{
    QDialog j;
    auto *a = new QLineEdit(&j), *oculto = new QLineEdit(&j), *inativo = new QLineEdit(&j);
    auto *lay = new QVBoxLayout(&j);
    lay->addWidget(a);
    lay->addWidget(oculto);
    lay->addWidget(inativo);
    oculto->hide();
    inativo->setEnabled(false);
    // The window has to be shown and active first, because focusWidget() reports the focus of the
    // active window only.
    j.show();
    QApplication::setActiveWindow(&j);
    Foca_Controle(a);
    // None of the next three calls may take the focus from a, and the null pointer must be
    // accepted without effect.
    Foca_Controle(oculto);
    Foca_Controle(inativo);
    Foca_Controle(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST(Destaca_Campo, PaleYellowBoldWithTextSelectedThenWhiteNormal)
{
    QLineEdit t(QStringLiteral("Maria"));
    Destaca_Campo(&t, true);
    EXPECT_EQ(t.palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_TRUE(t.font().bold());
    EXPECT_EQ(t.selectedText(), QStringLiteral("Maria"));
    Destaca_Campo(&t, false);
    EXPECT_EQ(t.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(t.font().bold());
}

TEST(Cores, StoredBgrValueRoundTrips)
{
    // The lowest byte is red and the highest blue: 0x133000 splits into blue 0x13, green 0x30 and
    // red 0x00. In decimal it is 1257472, the value used for the round trip.
    EXPECT_EQ(corVB(0x133000), QColor(0x00, 0x30, 0x13));
    EXPECT_EQ(valorVB(corVB(1257472)), 1257472);
}
