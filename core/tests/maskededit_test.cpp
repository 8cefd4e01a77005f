#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <gtest/gtest.h>

using jov::ui::MaskedEdit;

namespace {

void tecla(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString &texto = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(w, &release);
}

void digitar(QWidget *w, const QString &texto)
{
    for (QChar c : texto)
        tecla(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

TEST(MaskedEdit, MascaraVaziaMostraOsLugares)
{
    const struct {
        const char *mascara, *vazio;
    } casos[] = {
        {"##/##/####", "__/__/____"},       {"##:##", "__:__"},
        {"####-####", "____-____"},         {"##.###-###", "__.___-___"},
        {"###.###.###-##", "___.___.___-__"}, {"##.###.###/####-##", "__.___.___/____-__"},
    };
    for (const auto &c : casos) {
        MaskedEdit e(QString::fromUtf8(c.mascara));
        EXPECT_EQ(e.text(), QString::fromUtf8(c.vazio));
        EXPECT_EQ(e.property("text").toString(), QString::fromUtf8(c.vazio));
        EXPECT_EQ(e.ClipText(), QString());
        EXPECT_EQ(e.property("Mask").toString(), QString::fromUtf8(c.mascara));
    }
}

TEST(MaskedEdit, DigitarPreencheDaEsquerdaESaltaLiterais)
{
    MaskedEdit e(QStringLiteral("##/##/####"));
    int editado = 0;
    QObject::connect(&e, &QLineEdit::textEdited, [&] { ++editado; });
    digitar(&e, QStringLiteral("3a1-/"));  // only digits count
    EXPECT_EQ(e.text(), QStringLiteral("31/__/____"));
    EXPECT_EQ(e.cursorPosition(), 3);
    digitar(&e, QStringLiteral("12199912345"));  // extra digits are dropped
    EXPECT_EQ(e.text(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(e.ClipText(), QStringLiteral("31121999"));
    EXPECT_TRUE(e.completo());
    EXPECT_EQ(editado, 8);

    tecla(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("31/12/199_"));
    for (int i = 0; i < 10; ++i)
        tecla(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("__/__/____"));
}

TEST(MaskedEdit, SelecionarTudoEDigitarRecomeca)
{
    MaskedEdit e(QStringLiteral("##:##"));
    e.setText(QStringLiteral("12:34"));
    e.selectAll();
    digitar(&e, QStringLiteral("0"));
    EXPECT_EQ(e.text(), QStringLiteral("0_:__"));
    e.selectAll();
    tecla(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QStringLiteral("__:__"));
}

TEST(MaskedEdit, ColarAceitaSoDigitos)
{
    MaskedEdit e(QStringLiteral("###.###.###-##"));
    QApplication::clipboard()->setText(QStringLiteral("529.982.247-25"));
    tecla(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(e.ClipText(), QStringLiteral("52998224725"));
}

TEST(MaskedEdit, DefinirOTexto)
{
    const struct {
        const char *entrada, *texto, *digitos;
    } casos[] = {
        {"31/12/1999", "31/12/1999", "31121999"},
        {"__/__/____", "__/__/____", ""},
        {"", "__/__/____", ""},
        {"31/1_/____", "31/1_/____", "311"},   // what a partly typed field reads
        {"31121999", "31/12/1999", "31121999"},  // bare digits, as stored
        {"3112", "31/12/____", "3112"},
        // Anything else does not fit: the field is cleared, never left half-set.
        {"1/2/2024", "__/__/____", ""},
        {"31-12-1999", "__/__/____", ""},
        {"3_/12/1999", "__/__/____", ""},
        {"311219990", "__/__/____", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        MaskedEdit e(QStringLiteral("##/##/####"));
        e.setText(QStringLiteral("01/01/2001"));
        e.setProperty("text", QString::fromUtf8(c.entrada));
        EXPECT_EQ(e.text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.ClipText(), QString::fromUtf8(c.digitos));
    }
}

TEST(MaskedEdit, TrocarAMascaraGuardaOsDigitos)
{
    MaskedEdit e(QStringLiteral("####-####"));
    e.setText(QStringLiteral("33334444"));
    e.setMask(QStringLiteral("##:##"));
    EXPECT_EQ(e.text(), QStringLiteral("33:33"));

    MaskedEdit livre;  // no mask: a plain line edit
    digitar(&livre, QStringLiteral("ab-1"));
    EXPECT_EQ(livre.text(), QStringLiteral("ab-1"));
}

TEST(MaskedEdit, TeclasDeNavegacaoSeguemAdiante)
{
    MaskedEdit e(QStringLiteral("##:##"));
    int enter = 0;
    QObject::connect(&e, &QLineEdit::returnPressed, [&] { ++enter; });
    tecla(&e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(e.text(), QStringLiteral("__:__"));
}

}  // namespace
