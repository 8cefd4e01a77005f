/*
 * Drives the form checks with tables of inputs and compares everything a user would notice. For
 * the field checks, a typical row builds a message recorder and a small window, calls one check,
 * then looks at the returned flag, the recorded messages, the field's text and which field has the
 * focus. The recorder is created before the call because the result is read from it afterwards.
 * The key filters and the CNPJ check also write to their argument, so the variable is compared as
 * well as the result. CPF, check digit and telephone formatting work on text alone and are
 * compared by value.
 */
#include "checks/Verificacoes.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using jov::ui::Icone;
using jov::ui::MaskedEdit;
using jov::ui::MensagensGravadas;

namespace {

// A window with the field under test and another field that holds the focus first, so a
// check that sends the user back to the field is seen through the window's focus widget.
struct Janela {
    // Must stay the first member: the two fields take its address as their parent while they are
    // being built. As the parent it also deletes them, so the raw pointers are valid only as long
    // as this object.
    QWidget janela;
    QLineEdit *outro = new QLineEdit(&janela);
    QLineEdit *campo = new QLineEdit(&janela);

    explicit Janela(const QString &texto)
    {
        campo->setText(texto);
        // The window is not shown, so no field has real keyboard focus, but Qt still remembers the
        // last child that asked for it. Starting on outro makes campoComFoco() false until a check
        // moves the focus.
        outro->setFocus();
    }
    bool campoComFoco() const { return janela.focusWidget() == campo; }
};

// ---- key filters ----------------------------------------------------------------------

struct CasoTecla {
    // The key code going in. The three numbers after it are what each filter should give back,
    // with 0 meaning that the key is dropped.
    int tecla;
    int numeros, valor, maiuscula;
};

TEST(FiltrosDeTecla, MudamOuDescartamATecla)
{
    // The filters differ in what they let through: '-' survives only Tecla_Maiuscula, while ','
    // and '.' also survive Somente_Valor. Code 8 passes all three, but 13 only the last. Accented
    // letters move to their capital, such as 0x00E1 to 0x00C1, and 0x00DF stays because it has no
    // single capital in that range.
    const CasoTecla casos[] = {
        {'0', '0', '0', '0'},      {'9', '9', '9', '9'},     {8, 8, 8, 8},
        {'-', 0, 0, '-'},          {',', 0, ',', ','},       {'.', 0, '.', '.'},
        {'a', 0, 0, 'A'},          {'z', 0, 0, 'Z'},         {'A', 0, 0, 'A'},
        {' ', 0, 0, ' '},          {13, 0, 0, 13},           {0x00E1 /*á*/, 0, 0, 0x00C1},
        {0x00E7 /*ç*/, 0, 0, 0x00C7}, {0x00E3 /*ã*/, 0, 0, 0x00C3}, {0x00F4 /*ô*/, 0, 0, 0x00D4},
        {0x00C9 /*É*/, 0, 0, 0x00C9}, {0x00DF /*ß*/, 0, 0, 0x00DF},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla);
        // One copy for each filter, since each writes its answer back. With a shared variable, the
        // 0 from Somente_Numeros for 'a' would reach Tecla_Maiuscula instead of the letter.
        int n = c.tecla, v = c.tecla, m = c.tecla;
        EXPECT_EQ(jov::Somente_Numeros(n), c.numeros);
        EXPECT_EQ(n, c.numeros);  // the caller's variable changes too
        EXPECT_EQ(jov::Somente_Valor(v), c.valor);
        EXPECT_EQ(v, c.valor);
        EXPECT_EQ(jov::Tecla_Maiuscula(m), c.maiuscula);
        EXPECT_EQ(m, c.maiuscula);
    }
}

// ---- dates ----------------------------------------------------------------------------

TEST(ValidaData, AceitaSoODiaEscritoPorInteiro)
{
    // The rows separate shape from calendar. "1/2/2024" and "01/02/24" name real days but lack the
    // two-digit day and month or the four-digit year, and a leading space is enough to fail.
    // "29/02/2023" and "31/04/2024" have the right shape but no such day exists.
    const struct {
        const char *texto;
        bool valida;
    } casos[] = {
        {"29/02/2024", true},  {"31/12/1999", true},  {"01/01/2000", true},
        {"29/02/2023", false}, {"31/04/2024", false}, {"1/2/2024", false},
        {"01/02/24", false},   {"32/01/2024", false}, {"00/01/2024", false},
        {"__/__/____", false}, {"01/13/2024", false}, {"ab/cd/efgh", false},
        {" 01/02/2024", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(jov::dataValida(QString::fromUtf8(c.texto)), c.valida);

        // Recorder and window are new for each row, so a count of one message below belongs to
        // this call alone.
        MensagensGravadas msgs;
        Janela j(QString::fromUtf8(c.texto));
        EXPECT_EQ(jov::Valida_Data(j.campo), c.valida);
        if (c.valida) {
            EXPECT_TRUE(msgs.registro.isEmpty());
            EXPECT_EQ(j.campo->text(), QString::fromUtf8(c.texto));
            EXPECT_FALSE(j.campoComFoco());
        } else {
            // ASSERT rather than EXPECT, because the next lines read entry 0. A failure here
            // leaves the test, and the remaining rows do not run.
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Data Inválida"));
            EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Ajuda"));
            EXPECT_EQ(msgs.registro[0].icone, Icone::Critico);
            // The field is a plain QLineEdit with no mask of its own, so this text can only have
            // been written by the check.
            EXPECT_EQ(j.campo->text(), QStringLiteral("__/__/____"));
            EXPECT_TRUE(j.campoComFoco());
        }
    }
}

TEST(ValidaData, CampoVazioFalhaSemMensagem)
{
    MensagensGravadas msgs;
    Janela j{QString()};
    // Empty text with a true second argument is refused silently: the returned false is the only
    // sign, and the field is not filled with the mask.
    EXPECT_FALSE(jov::Valida_Data(j.campo, true));
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_EQ(j.campo->text(), QString());
}

TEST(ValidaData, CampoMascaradoVoltaAMascaraVazia)
{
    MensagensGravadas msgs;
    QWidget janela;
    auto *campo = new MaskedEdit(QStringLiteral("##/##/####"), &janela);
    campo->setText(QStringLiteral("30/02/2024"));
    // The empty QVariant holds the place of the second argument so that the third can be given.
    // "30/02/2024" fills the mask completely, so it is the calendar that refuses it.
    EXPECT_FALSE(jov::Valida_Data(campo, QVariant(), true));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Data Inválida")});
    EXPECT_EQ(campo->text(), QStringLiteral("__/__/____"));
    // ClipText() leaves out the mask's placeholders and separators, so a reset field reads as
    // empty here while text() still shows the mask.
    EXPECT_EQ(campo->ClipText(), QString());

    campo->setText(QStringLiteral("29/02/2024"));
    // The same field is used again to show that a refusal leaves nothing behind that spoils the
    // next date.
    EXPECT_TRUE(jov::Valida_Data(campo));
}

// ---- times ----------------------------------------------------------------------------

TEST(ValidaHora, Tabela)
{
    const QString vazia = QStringLiteral("__:__");
    const QString obrigatoria = QStringLiteral("hora Obrigatória ");
    const QString invalida = QStringLiteral("hora Inválida");
    // The flag opcional excuses only a blank field: "7:30" is refused even with it set. The flag
    // foco acts differently in the two failures. For a missing time it decides whether the focus
    // moves, and for an invalid time it decides whether the text is replaced by the empty mask.
    const struct {
        QString texto;
        bool opcional, foco, resultado;
        QString mensagem;
        Icone icone;
        QString textoFinal;
        bool comFoco;
    } casos[] = {
        {"23:59", false, true, true, {}, Icone::Nenhum, "23:59", false},
        {"00:00", false, true, true, {}, Icone::Nenhum, "00:00", false},
        {"__:__", true, true, true, {}, Icone::Nenhum, "__:__", false},
        {"", true, true, true, {}, Icone::Nenhum, "", false},
        {"  ", true, true, true, {}, Icone::Nenhum, "  ", false},
        {"__:__", false, true, false, obrigatoria, Icone::Aviso, "__:__", true},
        {"__:__", false, false, false, obrigatoria, Icone::Aviso, "__:__", false},
        {"24:00", false, true, false, invalida, Icone::Critico, vazia, true},
        {"7:30", true, true, false, invalida, Icone::Critico, vazia, true},
        {"12:60", false, true, false, invalida, Icone::Critico, vazia, true},
        // Without the focus flag the text stays, but the focus still goes back.
        {"24:00", false, false, false, invalida, Icone::Critico, "24:00", true},
    };
    for (const auto &c : casos) {
        // The flags are part of the trace because "__:__" appears in several rows. The row for
        // "7:30" reads "7:30 11".
        SCOPED_TRACE(qPrintable(c.texto + u' ' + QString::number(c.opcional) + QString::number(c.foco)));
        MensagensGravadas msgs;
        Janela j(c.texto);
        EXPECT_EQ(jov::Valida_Hora(j.campo, c.opcional, c.foco), c.resultado);
        // An empty mensagem in the table stands for no message at all, and the row's icon is then
        // not looked at.
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(msgs.registro.isEmpty());
        } else {
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(msgs.registro[0].texto, c.mensagem);
            EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Ajuda"));
            EXPECT_EQ(msgs.registro[0].icone, c.icone);
        }
        EXPECT_EQ(j.campo->text(), c.textoFinal);
        EXPECT_EQ(j.campoComFoco(), c.comFoco);
    }
}

// ---- amounts --------------------------------------------------------------------------

TEST(ValidaValor, Tabela)
{
    // Dots are optional, but where used they must split the whole part into threes: "1.234,56"
    // passes, "1.23,4" and "1.2345,00" do not. One or two decimals pass and three fail, as in
    // "1,234". "12.34" fails because the dot is no decimal sign. The optional flag forgives
    // blanks, not wrong text such as "abc".
    const struct {
        QString texto;
        bool opcional, valido;
    } casos[] = {
        {"10,5", false, true},    {"1234,56", false, true}, {"1.234,56", false, true},
        {"0,00", false, true},    {"12.345.678,90", false, true}, {"7", false, true},
        {"0,00", true, true},     {"", true, true},         {"   ", true, true},
        {"", false, false},       {"abc", false, false},    {"12a,50", false, false},
        {"1.23,4", false, false}, {"12.34", false, false},  {"1,234", false, false},
        {"1,2,3", false, false},  {",", false, false},      {"1.2345,00", false, false},
        {"abc", true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(qPrintable(c.texto));
        MensagensGravadas msgs;
        Janela j(c.texto);
        EXPECT_EQ(jov::Valida_Valor(j.campo, c.opcional), c.valido);
        if (c.valido) {
            EXPECT_TRUE(msgs.registro.isEmpty());
            // An accepted amount is not reformatted: "10,5" stays "10,5" and does not become
            // "10,50".
            EXPECT_EQ(j.campo->text(), c.texto);
        } else {
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Valor Inválido"));
            EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Ajuda"));
            EXPECT_EQ(msgs.registro[0].icone, Icone::Critico);
            // The replacement is itself a valid amount, so checking the field again without typing
            // would pass. An empty required field is filled this way too.
            EXPECT_EQ(j.campo->text(), QStringLiteral("0,00"));
            EXPECT_TRUE(j.campoComFoco());
        }
    }
}

// ---- telephone, postal code, e-mail ---------------------------------------------------

TEST(ValidaTelefoneCepEmail, MensagemSemTituloEFocoSemMudarOTexto)
{
    using Check = bool (*)(QWidget *);
    const struct {
        Check check;
        QString texto;
        bool valido;
        QString mensagem;
    } casos[] = {
        {jov::Valida_Telefone, "3333-4444", true, {}},
        {jov::Valida_Telefone, "3333-444_", false, "Telefone inválido"},
        {jov::Valida_Telefone, "3333 4444", false, "Telefone inválido"},
        {jov::Valida_CEP, "01.310-100", true, {}},
        {jov::Valida_CEP, "__.___-___", false, "CEP inválido"},
        {jov::Valida_Email, "a@b.com", true, {}},
        {jov::Valida_Email, "nome.sobrenome@exemplo.com.br", true, {}},
        {jov::Valida_Email, "com.a@b", true, {}},  // the order of "@" and "." is not checked
        {jov::Valida_Email, "a@b.co", false, "Email inválido"},
        {jov::Valida_Email, "", false, "Email inválido"},
        {jov::Valida_Email, "ab.cdefg", false, "Email inválido"},
        {jov::Valida_Email, "ab@cdefg", false, "Email inválido"},
        {jov::Valida_Email, "a b@c.com", false, "Email inválido"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(qPrintable(c.texto));
        MensagensGravadas msgs;
        Janela j(c.texto);
        EXPECT_EQ(c.check(j.campo), c.valido);
        // Unlike the date and amount checks, these leave a refused text in place for the user to
        // correct.
        EXPECT_EQ(j.campo->text(), c.texto);
        EXPECT_EQ(j.campoComFoco(), !c.valido);
        if (c.valido) {
            EXPECT_TRUE(msgs.registro.isEmpty());
        } else {
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(msgs.registro[0].texto, c.mensagem);
            // The title differs from the "Ajuda" used by the date, time and amount checks.
            EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("JOV"));
            EXPECT_EQ(msgs.registro[0].icone, Icone::Critico);
        }
    }
}

// A stored value that does not fit its box's mask is kept as it is: untouched it passes the
// checks (so saving again writes it back); once the user edits it, the checks apply.
TEST(ValorForaDaMascara, PassaIntocadoEChecadoDepoisDeEditado)
{
    // One recorder serves all rows here, which is why it is cleared at the end of each pass.
    MensagensGravadas msgs;
    const struct {
        const char *mascara, *guardado;
        // Valida_Data takes further arguments, and default values do not carry over into a
        // function pointer, so its row wraps the call in a lambda.
        bool (*checa)(QWidget *);
    } casos[] = {
        {"####-####", "3333 4444", jov::Valida_Telefone},
        {"##.###-###", "30110 000", jov::Valida_CEP},
        {"####-####", "12345", jov::Valida_Telefone},  // fewer digits than the mask holds
        {"##.###-###", "3011000", jov::Valida_CEP},
        {"##/##/####", "1/2/2024", [](QWidget *w) { return jov::Valida_Data(w); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        QWidget janela;
        auto *campo = new MaskedEdit(QString::fromUtf8(c.mascara), &janela);
        campo->setText(QString::fromUtf8(c.guardado));
        EXPECT_TRUE(c.checa(campo));
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.guardado));
        EXPECT_TRUE(msgs.registro.isEmpty());

        // Backspace removes the character before the cursor, so the cursor goes to the end first.
        // The event is sent straight to the field and needs neither a visible window nor focus.
        campo->setCursorPosition(int(campo->text().size()));
        QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(campo, &bs);
        // The check that accepted the stored text now refuses it and gives one message, so the
        // keystroke alone ended the exemption.
        EXPECT_FALSE(c.checa(campo));
        EXPECT_EQ(msgs.registro.size(), 1);
        msgs.registro.clear();
    }
}

TEST(FormataTelefone, OitoOuNoveDigitos)
{
    // Up to eight digits, the dash goes after the fourth, or at the end when there are fewer:
    // "123" gives "123-". With nine it goes after the fifth. Ten digits, or text containing a
    // space, come back unchanged, so old values are not damaged.
    const struct {
        const char *guardado, *mostrado;
    } casos[] = {
        {"12345678", "1234-5678"}, {"912345678", "91234-5678"}, {"", ""},
        {"12345", "1234-5"},       {"123", "123-"},             {"1234567890", "1234567890"},
        {"3333 4444", "3333 4444"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(jov::Formata_Telefone(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.mostrado)) << c.guardado;
}

TEST(CamposGenericos, QualquerWidgetComTexto)
{
    // A widget whose text is a plain (dynamic) property is a field too.
    MensagensGravadas msgs;
    // A plain QWidget has no text property, so setProperty creates one on this object. The check
    // has to read and write it by name, without casting to a line edit.
    QWidget campo;
    campo.setProperty("text", QStringLiteral("99:99"));
    EXPECT_FALSE(jov::Valida_Hora(&campo, false, true));
    EXPECT_EQ(campo.property("text").toString(), QStringLiteral("__:__"));
    EXPECT_FALSE(jov::Valida_Valor(nullptr));  // no field: refused, no crash
}

// ---- tax numbers ----------------------------------------------------------------------

TEST(ValidaCPF, Tabela)
{
    // By the CPF rule, the first nine digits of 529.982.247-25 with weights 10 down to 2 add up to
    // 295, which leaves 9 modulo 11, and 11 - 9 = 2. With that 2 included and weights from 11
    // down, the sum is 347, the remainder 6 and the digit 5. Ending in 24 breaks the second digit,
    // ending in 15 the first.
    const struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"529.982.247-25", true},  {"123.456.789-09", true},
        {"529.982.247-24", false}, {"529.982.247-15", false},
        {"111.111.111-11", false},  // check digits fit, but all digits are the same
        {"000.000.000-00", false}, {"529.982.247-2_", false},
        {"___.___.___-__", false}, {"529.982.247", false},
        {"", false},               {"52a.982.247-25", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(jov::Valida_CPF(QString::fromUtf8(c.texto)), c.valido);
    }
}

TEST(ValidaCNPJ, FormasMascaradaENuaEIgualdade)
{
    // The field depois is what the caller's variable holds afterwards. Punctuation is removed even
    // when the number is refused, but a placeholder is not: "11.222.333/0001-8_" becomes
    // "1122233300018_", which still fails.
    const struct {
        const char *texto;
        bool valido;
        const char *depois;
    } casos[] = {
        {"11.222.333/0001-81", true, "11222333000181"},
        {"11222333000181", true, "11222333000181"},
        {"11.222.333/0001-80", false, "11222333000180"},
        {"11222333000191", false, "11222333000191"},
        {"00.000.000/0000-00", false, "00000000000000"},  // all the same digit
        {"00000000000000", false, "00000000000000"},
        {"11111111111111", false, "11111111111111"},
        {"11.222.333/0001-8_", false, "1122233300018_"},
        {"1122233300018", false, "1122233300018"},
        {"", false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(jov::Valida_CNPJ(texto), c.valido);
        EXPECT_EQ(texto, QString::fromUtf8(c.depois));  // masked form becomes digits
        // This call passes a temporary, so there is no changed text to read back and only the
        // verdict has to agree.
        EXPECT_EQ(jov::Valida_CNPJ(QString::fromUtf8(c.texto)), c.valido);
    }
}

TEST(DigitoModulo11, Tabela)
{
    // Weights run from 2 to 9 starting at the right and then repeat. "112223330001" adds up to
    // 102, which leaves 3, so the digit is 8. With that 8 appended the sum is 120, the remainder
    // 10 and the digit 1, giving the "81" that ends the valid CNPJ above. A result of 10 or 11
    // becomes 0. Anything but digits gives an empty string.
    const struct {
        const char *texto, *digito;
    } casos[] = {
        {"0", "0"},
        {"112223330001", "8"},
        {"1122233300018", "1"},
        {"1", "9"},          // 11 - 2
        {"5", "1"},          // 11 - 10
        {"6", "0"},          // 11 - 1 = 10 -> 0
        {"123456789012", "3"},
        {"12a", ""},
        {"", ""},
        {"-1", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(jov::Digito_Modulo11(QString::fromUtf8(c.texto)), QString::fromUtf8(c.digito));
    }
}

}  // namespace
