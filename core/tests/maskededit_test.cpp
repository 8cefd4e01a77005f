#include "ui/MaskedEdit.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using jov::ui::MaskedEdit;

namespace {

// Sends a press and a release straight to the widget, so it needs neither focus nor a visible
// window. sendEvent returns after the event is handled, and the result can be checked at once.
void tecla(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString &texto = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(w, &release);
}

// Sends one key per character. Qt's codes for letters are those of the capitals, so "a" goes out
// as Key_A with the text "a"; digits are unchanged by toUpper.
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
        // Code that reads the field through Qt's property system must get the same text as text()
        // gives.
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
    // The 3 and the 1 fill the day; the letter and the signs are ignored. The caret then stands at
    // 3, past the slash, ready for the month.
    digitar(&e, QStringLiteral("3a1-/"));  // only digits count
    EXPECT_EQ(e.text(), QStringLiteral("31/__/____"));
    EXPECT_EQ(e.cursorPosition(), 3);
    // Of these eleven digits the first six complete the date and the last five find no place.
    digitar(&e, QStringLiteral("12199912345"));  // extra digits are dropped
    EXPECT_EQ(e.text(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(e.ClipText(), QStringLiteral("31121999"));
    EXPECT_TRUE(e.completo());
    // Two digits from the first call and six from the second make 8: keys that change nothing emit
    // no textEdited.
    EXPECT_EQ(editado, 8);

    tecla(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("31/12/199_"));
    // Seven digits are left, so the last three presses meet an empty field and must do nothing.
    for (int i = 0; i < 10; ++i)
        tecla(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("__/__/____"));
}

TEST(MaskedEdit, SelecionarTudoEDigitarRecomeca)
{
    MaskedEdit e(QStringLiteral("##:##"));
    e.setText(QStringLiteral("12:34"));
    // With all selected, the digit first clears every place and then goes into the first one, so
    // none of the old digits remains.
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
    // Pasting goes through the keyboard shortcut. The pasted punctuation is not counted twice: the
    // mask supplies its own dots and dash.
    tecla(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(e.ClipText(), QStringLiteral("52998224725"));
}

TEST(MaskedEdit, DefinirOTexto)
{
    const struct {
        const char *entrada, *texto, *digitos;
        bool fora;
    } casos[] = {
        {"31/12/1999", "31/12/1999", "31121999", false},
        {"__/__/____", "__/__/____", "", false},
        {"", "__/__/____", "", false},
        {"31/1_/____", "31/1_/____", "311", false},   // what a partly typed field reads
        {"3_/12/1999", "3_/12/1999", "3121999", false},  // a place cleared in the middle
        {"31121999", "31/12/1999", "31121999", false},  // bare digits, as stored
        // Anything else does not fit: shown and kept exactly as it came, fewer digits too.
        {"3112", "3112", "3112", true},
        {"1/2/2024", "1/2/2024", "1/2/2024", true},
        {"31-12-1999", "31-12-1999", "31-12-1999", true},
        {"311219990", "311219990", "311219990", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        MaskedEdit e(QStringLiteral("##/##/####"));
        e.setText(QStringLiteral("01/01/2001"));
        e.setProperty("text", QString::fromUtf8(c.entrada));
        EXPECT_EQ(e.text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.ClipText(), QString::fromUtf8(c.digitos));
        EXPECT_EQ(e.foraDaMascara(), c.fora);
        EXPECT_EQ(e.valorGuardadoForaDaMascara(), c.fora);
    }
}

// Captures whatever Qt's message handler is given while it lives.
struct Mensagens {
    // Qt's handler is a plain function with no object behind it, so it finds the list through this
    // static pointer. One recorder can therefore be alive at a time.
    static inline QStringList *atual = nullptr;
    QStringList linhas;
    QtMessageHandler anterior;
    // The previous handler is kept so that the destructor can put it back. A message arriving
    // before atual is set is dropped by the null test in gravar.
    Mensagens() : anterior(qInstallMessageHandler(&Mensagens::gravar)) { atual = &linhas; }
    ~Mensagens()
    {
        // The old handler returns before the pointer is cleared, and linhas is destroyed after
        // both, so no message is written to a dead list.
        qInstallMessageHandler(anterior);
        atual = nullptr;
    }
    static void gravar(QtMsgType, const QMessageLogContext &, const QString &m)
    {
        if (atual)
            atual->append(m);
    }
};

TEST(MaskedEdit, ValorForaDaMascaraFicaComoEstaESemAviso)
{
    Mensagens log;
    MaskedEdit cpf(QStringLiteral("###.###.###-##"));
    cpf.setText(QStringLiteral("529982247-25"));  // stored without its first dots
    // The value has eleven digits and a dash but no dots, so it is neither bare digits nor the
    // full mask, and it is left alone.
    EXPECT_EQ(cpf.text(), QStringLiteral("529982247-25"));
    EXPECT_EQ(cpf.ClipText(), QStringLiteral("529982247-25"));
    EXPECT_TRUE(cpf.valorGuardadoForaDaMascara());
    EXPECT_TRUE(log.linhas.isEmpty()) << log.linhas.join(u'\n').toStdString();

    // Edited as a plain box it is no longer the stored value; once it fits, the mask is back.
    tecla(&cpf, Qt::Key_End);
    tecla(&cpf, Qt::Key_Backspace);
    // Outside the mask, Backspace removes the character and leaves no placeholder. The ten digits
    // and a dash still do not fit.
    EXPECT_EQ(cpf.text(), QStringLiteral("529982247-2"));
    EXPECT_TRUE(cpf.foraDaMascara());
    // foraDaMascara speaks of the text now in the field, valorGuardadoForaDaMascara of a stored
    // value not yet edited. After the first edit they part.
    EXPECT_FALSE(cpf.valorGuardadoForaDaMascara());

    MaskedEdit tel(QStringLiteral("####-####"));
    // The blank stands where the mask has a dash, so eight digits are not enough to make the value
    // fit.
    tel.setText(QStringLiteral("3333 4444"));
    tel.selectAll();
    digitar(&tel, QStringLiteral("9"));  // over the whole text: starts over
    EXPECT_EQ(tel.text(), QStringLiteral("9___-____"));
    EXPECT_FALSE(tel.foraDaMascara());

    MaskedEdit cep(QStringLiteral("##.###-###"));
    cep.setText(QStringLiteral("301100000"));  // one digit too many
    tecla(&cep, Qt::Key_End);
    tecla(&cep, Qt::Key_Backspace);
    // Removing the ninth digit leaves 30110000, eight bare digits for eight places, so the mask
    // comes back and adds its dot and dash.
    EXPECT_EQ(cep.text(), QStringLiteral("30.110-000"));
    EXPECT_FALSE(cep.foraDaMascara());
    EXPECT_TRUE(log.linhas.isEmpty()) << log.linhas.join(u'\n').toStdString();
}

// The caret goes anywhere on the mask; typing replaces the place under it.
TEST(MaskedEdit, EditarNaPosicaoDoCursor)
{
    const struct {
        const char *inicial;
        int cursor;              // -1: End
        const char *teclas;      // digits, or B (Backspace), D (Delete), < (Left), > (Right), H (Home)
        const char *texto;
        // A digit that fills the last place before a literal moves the caret past it: typed at 1,
        // it ends at 3 and not at 2.
        int cursorFinal;
    } casos[] = {
        {"31/12/1999", 6, "1980", "31/12/1980", 10},  // a year typed over a filled date
        {"31/12/1999", 0, "0", "01/12/1999", 1},
        {"31/12/1999", 1, "5", "35/12/1999", 3},      // the caret skips the literal
        {"31/12/1999", 2, "7", "31/72/1999", 4},      // typed on a literal: the next place
        {"31/12/1999", -1, "B", "31/12/199_", 9},
        {"31/12/1999", 3, "B", "3_/12/1999", 1},      // the place before the caret
        {"31/12/1999", 3, "D", "31/_2/1999", 3},      // the place at the caret
        {"31/12/1999", 2, "D", "31/_2/1999", 2},      // Delete on a literal clears the next place
        {"31/12/1999", 0, "B", "31/12/1999", 0},      // nothing before
        {"31/12/1999", -1, "5", "31/12/1999", 10},    // at the end of a full field: nothing
        {"31/12/1999", -1, "<<<<3", "31/12/3999", 7}, // arrows move the caret
        {"31/12/1999", -1, "H>>>0", "31/02/1999", 4},
        {"__/__/____", -1, "H2502", "25/02/____", 6},
        {"3_/12/1999", 1, "0", "30/12/1999", 3},      // fills a hole
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " @" + std::to_string(c.cursor) + " " + c.teclas);
        MaskedEdit e(QStringLiteral("##/##/####"));
        e.setText(QString::fromUtf8(c.inicial));
        // The caret is set after the text, since setting the text may move it.
        e.setCursorPosition(c.cursor < 0 ? int(e.text().size()) : c.cursor);
        // Plays the keys one by one. For "<<<<3" from the end, the caret goes from 10 to 6, the 3
        // replaces the first digit of the year, and the caret ends at 7.
        for (const char *k = c.teclas; *k; ++k) {
            switch (*k) {
            case 'B': tecla(&e, Qt::Key_Backspace); break;
            case 'D': tecla(&e, Qt::Key_Delete); break;
            case '<': tecla(&e, Qt::Key_Left); break;
            case '>': tecla(&e, Qt::Key_Right); break;
            case 'H': tecla(&e, Qt::Key_Home); break;
            default: digitar(&e, QString(QLatin1Char(*k)));
            }
        }
        EXPECT_EQ(e.text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.cursorPosition(), c.cursorFinal);
    }
}

TEST(MaskedEdit, SelecaoParcialEApagadaPeloDigito)
{
    MaskedEdit e(QStringLiteral("##/##/####"));
    e.setText(QStringLiteral("31/12/1999"));
    // The digit clears both selected places and fills the first, so the second one shows as empty
    // and the year does not shift left.
    e.setSelection(3, 2);  // "12"
    digitar(&e, QStringLiteral("0"));
    EXPECT_EQ(e.text(), QStringLiteral("31/0_/1999"));
    e.setSelection(6, 4);
    // With a selection, Backspace clears just that: the place before it keeps its 0, and the caret
    // goes to where the selection began.
    tecla(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("31/0_/____"));
    EXPECT_EQ(e.cursorPosition(), 6);
}

TEST(MaskedEdit, CliqueDoMouseColocaOCursor)
{
    MaskedEdit e(QStringLiteral("##/##/####"));
    // The width leaves free space to the right of the ten characters, which the first click needs.
    e.resize(200, e.sizeHint().height());
    e.setText(QStringLiteral("31/12/1999"));
    e.show();
    // A click beyond the text puts the caret at the end; one on the left edge at the start.
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(e.width() - 4, e.height() / 2));
    EXPECT_EQ(e.cursorPosition(), 10);
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(2, e.height() / 2));
    EXPECT_EQ(e.cursorPosition(), 0);
    // Typing after the click shows that the field works from the clicked position: the 3 becomes 0
    // and the other digits stay.
    digitar(&e, QStringLiteral("0"));
    EXPECT_EQ(e.text(), QStringLiteral("01/12/1999"));
}

TEST(MaskedEdit, TelefoneDeOitoOuNoveDigitos)
{
    MaskedEdit e(QStringLiteral("####-####"));
    e.setMascaras(MaskedEdit::mascarasTelefone());
    EXPECT_EQ(e.text(), QStringLiteral("____-____"));
    digitar(&e, QStringLiteral("12345678"));
    EXPECT_EQ(e.text(), QStringLiteral("1234-5678"));
    EXPECT_EQ(e.ClipText(), QStringLiteral("12345678"));
    digitar(&e, QStringLiteral("9"));  // a ninth digit: the mobile mask
    EXPECT_EQ(e.text(), QStringLiteral("12345-6789"));
    EXPECT_EQ(e.ClipText(), QStringLiteral("123456789"));
    EXPECT_EQ(e.cursorPosition(), 10);
    digitar(&e, QStringLiteral("0"));  // no tenth
    EXPECT_EQ(e.text(), QStringLiteral("12345-6789"));
    EXPECT_EQ(e.property("Mask").toString(), QStringLiteral("####-####"));

    const struct {
        const char *entrada, *texto, *digitos;
    } casos[] = {
        {"912345678", "91234-5678", "912345678"}, {"91234-5678", "91234-5678", "912345678"},
        {"12345678", "1234-5678", "12345678"},    {"1234-5678", "1234-5678", "12345678"},
        {"", "____-____", ""},                    {"_____-____", "____-____", ""},
        {"1234", "1234", "1234"},  // fewer digits than a mask holds: kept as stored
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        e.setText(QString::fromUtf8(c.entrada));
        EXPECT_EQ(e.text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.ClipText(), QString::fromUtf8(c.digitos));
    }

    // Clearing every place goes back to eight.
    e.setText(QStringLiteral("912345678"));
    e.setCursorPosition(10);
    for (int i = 0; i < 9; ++i)
        tecla(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("____-____"));
    e.setText(QStringLiteral("912345678"));
    e.selectAll();
    tecla(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QStringLiteral("____-____"));
    // A digit replaced in a nine-digit number keeps nine.
    e.setText(QStringLiteral("912345678"));
    e.setCursorPosition(0);
    digitar(&e, QStringLiteral("8"));
    EXPECT_EQ(e.text(), QStringLiteral("81234-5678"));
}

TEST(MaskedEdit, TrocarAMascaraGuardaOsDigitos)
{
    MaskedEdit e(QStringLiteral("####-####"));
    e.setText(QStringLiteral("33334444"));
    // The digits are taken from the old mask and placed on the new one: of 33334444 the first four
    // fit and the rest are dropped.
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
    // The key carries the text "\r", which must not be taken as input. A QLineEdit holds
    // returnPressed back while its own input mask is incomplete, so the signal coming from an
    // empty field matters here.
    tecla(&e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(e.text(), QStringLiteral("__:__"));
}

}  // namespace

namespace {

// A mobile number that loses a digit reads as the eight-digit number, wherever the digit went.
TEST(MaskedEdit, TelefoneDeNoveQuePerdeDigitosVoltaAOito)
{
    const struct {
        const char *inicial;
        int cursor, selecao;  // cursor -1: End; with selecao > 0, that many characters from cursor
        int tecla;
        const char *texto;
        int cursorFinal;
    } casos[] = {
        {"12345-6789", -1, 0, Qt::Key_Backspace, "1234-5678", 9},
        {"12345-6789", 0, 0, Qt::Key_Delete, "2345-6789", 0},
        {"12345-6789", 3, 0, Qt::Key_Backspace, "1245-6789", 2},
        {"12345-6789", 6, 0, Qt::Key_Backspace, "1234-6789", 5},  // the digit before the dash
        {"12345-6789", 5, 0, Qt::Key_Delete, "1234-5789", 6},     // on the dash: the next digit
        {"12345-6789", 0, 3, Qt::Key_Delete, "4567-89__", 0},     // three digits of a selection
        {"12345-6789", 4, 3, Qt::Key_Backspace, "1234-789_", 5},
        {"12345-6789", 0, 10, Qt::Key_Backspace, "____-____", 0},
        {"12345-6789", 1, 1, Qt::Key_X, "1345-6789", 1},           // Ctrl+X
        {"1234-5678", -1, 0, Qt::Key_Backspace, "1234-567_", 8},   // eight digits keep their places
        {"1234-5678", 1, 1, Qt::Key_Delete, "1_34-5678", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " @" + std::to_string(c.cursor) + "+" + std::to_string(c.selecao));
        MaskedEdit e(QStringLiteral("####-####"));
        e.setMascaras(MaskedEdit::mascarasTelefone());
        e.setText(QString::fromUtf8(c.inicial));
        const int cursor = c.cursor < 0 ? int(e.text().size()) : c.cursor;
        if (c.selecao > 0)
            e.setSelection(cursor, c.selecao);
        else
            e.setCursorPosition(cursor);
        int editado = 0;
        QObject::connect(&e, &QLineEdit::textEdited, [&] { ++editado; });
        if (c.tecla == Qt::Key_X)
            tecla(&e, Qt::Key_X, Qt::ControlModifier);
        else
            tecla(&e, c.tecla);
        EXPECT_EQ(e.text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.cursorPosition(), c.cursorFinal);
        EXPECT_EQ(editado, 1);
        EXPECT_EQ(e.completo(), !QString::fromUtf8(c.texto).contains(u'_'));
    }
}

// A paste goes in only as digits the box takes, all of them; otherwise nothing changes.
TEST(MaskedEdit, ColarSoOQueCabeComoDigitos)
{
    const QStringList telefone = MaskedEdit::mascarasTelefone();
    const struct {
        QStringList mascaras;
        const char *inicial;
        int cursor;  // -1: the whole text selected
        const char *colado, *texto;
    } casos[] = {
        {telefone, "", -1, "(81) 98765-4321", "____-____"},
        {telefone, "", -1, "81987654321", "____-____"},
        {telefone, "1234-5678", -1, "(81) 98765-4321", "1234-5678"},
        {telefone, "1234-5678", -1, "tel 98765-4321", "1234-5678"},
        {telefone, "", -1, "98765-4321", "98765-4321"},
        {telefone, "", -1, " 9876 5432 ", "9876-5432"},
        {telefone, "1234-5678", -1, "8765-4321", "8765-4321"},
        {telefone, "1234-____", 5, "5678", "1234-5678"},
        {telefone, "1234-____", 5, "56789", "12345-6789"},  // on into the mobile's mask
        {telefone, "1234-____", 5, "567890", "1234-____"},
        {{"##.###-###"}, "", -1, "30110-000", "30.110-000"},
        {{"##.###-###"}, "", -1, "301100001", "__.___-___"},
        {{"##.###-###"}, "", -1, "CEP 30110000", "__.___-___"},
        {{"###.###.###-##"}, "", -1, "529.982.247-25", "529.982.247-25"},
        {{"###.###.###-##"}, "", -1, "529.982.247-251", "___.___.___-__"},
        {{"##/##/####"}, "31/12/____", 6, "19999", "31/12/____"},
        {{"##/##/####"}, "31/12/____", 6, "1999", "31/12/1999"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " <- " + c.colado);
        MaskedEdit e;
        e.setMascaras(c.mascaras);
        e.setText(QString::fromUtf8(c.inicial));
        if (c.cursor < 0)
            e.selectAll();
        else
            e.setCursorPosition(c.cursor);
        const QString antes = e.text();
        int mudou = 0, editado = 0;
        QObject::connect(&e, &QLineEdit::textChanged, [&] { ++mudou; });
        QObject::connect(&e, &QLineEdit::textEdited, [&] { ++editado; });
        QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        tecla(&e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.text(), QString::fromUtf8(c.texto));
        const int esperado = e.text() == antes ? 0 : 1;
        EXPECT_EQ(mudou, esperado);
        EXPECT_EQ(editado, esperado);
        if (esperado == 0 && c.cursor < 0)
            EXPECT_EQ(e.selectedText(), antes);  // refused: the selection is still there
    }

    // A kept stored value, wholly selected, is replaced only by a paste the box takes.
    MaskedEdit tel;
    tel.setMascaras(telefone);
    tel.setText(QStringLiteral("3333 4444"));
    tel.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("(81) 98765-4321"));
    tecla(&tel, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tel.text(), QStringLiteral("3333 4444"));
    EXPECT_TRUE(tel.valorGuardadoForaDaMascara());
    QApplication::clipboard()->setText(QStringLiteral("98765-4321"));
    tecla(&tel, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tel.text(), QStringLiteral("98765-4321"));
    EXPECT_FALSE(tel.foraDaMascara());
}

// A click into a box with nothing typed starts the typing at its first place.
TEST(MaskedEdit, CliqueNaCaixaVaziaComecaNoPrimeiroLugar)
{
    const struct {
        const char *mascara, *inicial, *digitado, *texto;
        bool meio;  // clicked in the middle (else at the right end)
        int cursor;
    } casos[] = {
        {"##/##/####", "", "04", "04/__/____", true, 0},
        {"##/##/####", "", "04", "04/__/____", false, 0},
        {"###.###.###-##", "", "529", "529.___.___-__", true, 0},
        {"####-####", "", "33", "33__-____", false, 0},
        {"##.###-###", "", "3", "3_.___-___", true, 0},
        {"##:##", "", "1", "1_:__", false, 0},
        // Something typed: the caret goes where the click was.
        {"##/##/####", "31/12/1999", "", "31/12/1999", false, 10},
        {"##/##/####", "31/__/____", "", "31/__/____", false, 10},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + (c.meio ? " meio" : " fim"));
        QWidget janela;
        auto *outro = new QLineEdit(&janela);
        auto *e = new MaskedEdit(QString::fromUtf8(c.mascara), &janela);
        e->setGeometry(0, 30, 200, e->sizeHint().height());
        e->setText(QString::fromUtf8(c.inicial));
        janela.show();
        outro->setFocus();
        const QPoint onde = c.meio ? QPoint(e->width() / 3, e->height() / 2) : QPoint(e->width() - 4, e->height() / 2);
        QTest::mouseClick(e, Qt::LeftButton, {}, onde);
        EXPECT_EQ(e->cursorPosition(), c.cursor);
        QTest::mouseDClick(e, Qt::LeftButton, {}, onde);  // a double click neither
        if (!*c.inicial) {
            EXPECT_EQ(e->cursorPosition(), c.cursor);
            EXPECT_FALSE(e->hasSelectedText());
        }
        digitar(e, QString::fromUtf8(c.digitado));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.texto));
    }
}

}  // namespace

// The date box leaves its field only when the focus goes to another control of the window:
// the window closing or going inactive is no leave (a leave step must not run on a window
// being taken apart), and coming back is no new entry.
TEST(Tessid, SaiDoCampoSoQuandoOFocoVaiParaOutroControle)
{
    QDialog janela;
    auto *data = new jov::ui::Tessid(&janela);
    auto *outro = new QLineEdit(&janela);
    auto *l = new QVBoxLayout(&janela);
    l->addWidget(data);
    l->addWidget(outro);
    int entradas = 0, saidas = 0;
    QObject::connect(data, &jov::ui::Tessid::GotFocus, [&] { ++entradas; });
    QObject::connect(data, &jov::ui::Tessid::LostFocus, [&] { ++saidas; });
    janela.show();
    QApplication::setActiveWindow(&janela);
    data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(entradas, 1);

    QFocusEvent sai(QEvent::FocusOut, Qt::ActiveWindowFocusReason), volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(data, &sai);
    QApplication::sendEvent(data, &volta);
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(entradas, 1);

    outro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(saidas, 1);
    data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(entradas, 2);
    janela.hide();  // closing with the focus in the box
    QApplication::processEvents();
    EXPECT_EQ(saidas, 1);
}
