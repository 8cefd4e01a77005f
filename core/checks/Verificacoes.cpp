/*
 * Filters typed keys, checks dates, times, amounts and tax numbers, and applies such checks to
 * form fields. The key filters change the code in place, 0 meaning that the key is discarded. The
 * text checks work on strings alone and show nothing. The field checks read a widget through its
 * text property, ask a text check or the mask, and on a rejected entry usually show a message and
 * give the focus back, so the user can correct it.
 */
#include "Verificacoes.h"

#include "Dinheiro.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"

#include <QDate>
#include <QTime>
#include <QWidget>

namespace jov {

using ui::Icone;
using ui::msgBox;

namespace {

constexpr int kBackspace = 8;
const QString kTituloAjuda = QStringLiteral("Ajuda");
const QString kDataVazia = QStringLiteral("__/__/____");
const QString kHoraVazia = QStringLiteral("__:__");
const QString kValorZero = QStringLiteral("0,00");

bool ehDigito(int c) { return c >= '0' && c <= '9'; }

QString lerTexto(const QWidget *campo)
{
    // Going through the property name lets the checks take any widget that has a text property; a
    // null field reads as empty.
    return campo ? campo->property("text").toString() : QString();
}

void escreverTexto(QWidget *campo, const QString &texto)
{
    if (campo)
        campo->setProperty("text", texto);
}

// A masked box still showing the value it was given that does not fit its mask: it is
// kept as it is, so the checks let it pass.
bool guardadoComoEsta(const QWidget *campo)
{
    auto *m = qobject_cast<const ui::MaskedEdit *>(campo);
    return m && m->valorGuardadoForaDaMascara();
}

void focar(QWidget *campo)
{
    if (campo)
        campo->setFocus();
}

bool somenteDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (!ehDigito(c.unicode()))
            return false;
    }
    return true;
}

bool todosIguais(const QString &texto)
{
    // For an empty text the loop does not run, so front() is not touched and the answer is true;
    // callers check the length first.
    for (QChar c : texto) {
        if (c != texto.front())
            return false;
    }
    return true;
}

// Modulo-11 digit as used by the personal tax number: 11 - (sum mod 11), 0 when the
// remainder is 0 or 1.
int digitoCpf(int soma)
{
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

// ---- key filters ----------------------------------------------------------------------

int Somente_Numeros(int &tecla)
{
    if (!ehDigito(tecla) && tecla != kBackspace)
        tecla = 0;
    return tecla;
}

int Somente_Valor(int &tecla)
{
    if (!ehDigito(tecla) && tecla != ',' && tecla != '.' && tecla != kBackspace)
        tecla = 0;
    return tecla;
}

int Tecla_Maiuscula(int &tecla)
{
    // Only a code that fits one UTF-16 unit is converted: 233 (é) becomes 201 (É), while a
    // discarded key stays 0.
    if (tecla > 0 && tecla <= 0xFFFF) {
        const QChar c{char16_t(tecla)};
        if (c.isLower()) {
            const QChar maiuscula = c.toUpper();
            if (maiuscula != c)
                tecla = maiuscula.unicode();
        }
    }
    return tecla;
}

// ---- value checks ---------------------------------------------------------------------

bool dataValida(const QString &texto)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QDate d = QDate::fromString(texto, formato);
    // Writing the date back and comparing keeps the form strict, with two-digit day and month and
    // a four-digit year. 31/02/2024 already fails isValid because there is no such day.
    return d.isValid() && d.toString(formato) == texto;
}

bool horaValida(const QString &texto)
{
    const QString formato = QStringLiteral("HH:mm");
    const QTime t = QTime::fromString(texto, formato);
    return t.isValid() && t.toString(formato) == texto;
}

bool valorValido(const QString &texto)
{
    return dinheiro::lerValor(texto).has_value();
}

bool semLugaresVazios(const QString &texto)
{
    return !texto.contains(u'_') && !texto.contains(u' ');
}

QString Formata_Telefone(const QString &t)
{
    // A text that already has its hyphen is not all digits and comes back unchanged, so formatting
    // twice gives the same result as once.
    if (t.isEmpty() || t.size() > 9 || !somenteDigitos(t))
        return t;
    if (t.size() == 9)
        return t.left(5) + u'-' + t.mid(5);
    // Nine digits were split after the fifth (98765-4321). Up to four get just a trailing hyphen
    // (123 becomes 123-), and five to eight are split after the fourth (1234-5678).
    if (t.size() <= 4)
        return t + u'-';
    return t.left(4) + u'-' + t.mid(4);
}

bool emailPlausivel(const QString &texto)
{
    return texto.size() >= 7 && texto.contains(u'@') && texto.contains(u'.')
           && !texto.contains(u' ');
}

// ---- field checks ---------------------------------------------------------------------

bool Valida_Data(QWidget *campo, bool limpar)
{
    const QString texto = lerTexto(campo);
    // An empty text fails without a message, while an untouched prompt of underscores counts as
    // text and goes on to the message below.
    if (texto.isEmpty())
        return false;
    if (dataValida(texto) || guardadoComoEsta(campo))
        return true;
    if (limpar) {
        focar(campo);
        escreverTexto(campo, QString());
    }
    msgBox(QStringLiteral("Data Inválida"), Icone::Critico, kTituloAjuda);
    // The prompt is written whether or not limpar cleared the field before the message, so the
    // rejected date does not stay in the box.
    escreverTexto(campo, kDataVazia);
    focar(campo);
    return false;
}

bool Valida_Data(QWidget *campo, const QVariant &, bool limpar)
{
    return Valida_Data(campo, limpar);
}

bool Valida_Hora(QWidget *campo, bool opcional, bool foco)
{
    const QString texto = lerTexto(campo);
    if (opcional && (texto.trimmed().isEmpty() || texto == kHoraVazia))
        return true;
    // A required time left at its prompt gets its own message and keeps its text; a wholly empty
    // one falls through to the invalid-time message.
    if (!opcional && texto == kHoraVazia) {
        msgBox(QStringLiteral("hora Obrigatória "), Icone::Aviso, kTituloAjuda);
        if (foco)
            focar(campo);
        return false;
    }
    if (horaValida(texto))
        return true;
    if (foco) {
        focar(campo);
        escreverTexto(campo, kHoraVazia);
    }
    msgBox(QStringLiteral("hora Inválida"), Icone::Critico, kTituloAjuda);
    focar(campo);
    return false;
}

bool Valida_Valor(QWidget *campo, bool opcional)
{
    const QString texto = lerTexto(campo);
    // Blank text passes only here: without opcional it reaches valorValido, which gives no value
    // for it.
    if (opcional && (texto.trimmed().isEmpty() || texto == kValorZero))
        return true;
    if (valorValido(texto))
        return true;
    focar(campo);
    escreverTexto(campo, kValorZero);
    msgBox(QStringLiteral("Valor Inválido"), Icone::Critico, kTituloAjuda);
    focar(campo);
    return false;
}

bool Valida_Valor(QWidget *campo, bool opcional, const QVariant &)
{
    return Valida_Valor(campo, opcional);
}

namespace {

// A masked value typed whole (or kept, untouched, as it was stored); otherwise `mensagem`
// and the focus back in the field. A stored value outside the mask that the user has edited
// is held to the mask like any typing.
bool mascaraCompleta(QWidget *campo, const QString &mensagem)
{
    auto *m = qobject_cast<const ui::MaskedEdit *>(campo);
    // The conditional binds last: a field with masks passes when complete or kept as stored, and
    // any other field passes when it has no underscore or space. By that second rule an empty
    // plain field passes.
    const bool ok = m && !m->mascaras().isEmpty() ? m->completo() || m->valorGuardadoForaDaMascara()
                                                  : semLugaresVazios(lerTexto(campo));
    if (ok)
        return true;
    msgBox(mensagem, Icone::Critico);
    focar(campo);
    return false;
}

}  // namespace

bool Valida_Telefone(QWidget *campo) { return mascaraCompleta(campo, QStringLiteral("Telefone inválido")); }

bool Valida_CEP(QWidget *campo) { return mascaraCompleta(campo, QStringLiteral("CEP inválido")); }

bool Valida_Email(QWidget *campo)
{
    const QString texto = lerTexto(campo);
    // An empty address is also shorter than seven characters, so this check treats the field as
    // required.
    if (texto.size() < 7) {
        msgBox(QStringLiteral("Email inválido"), Icone::Critico);
        focar(campo);
        return false;
    }
    if (!emailPlausivel(texto)) {
        focar(campo);
        msgBox(QStringLiteral("Email inválido"), Icone::Critico);
        return false;
    }
    return true;
}

// ---- tax-number check digits ----------------------------------------------------------

QString Digito_Modulo11(const QString &texto)
{
    if (!somenteDigitos(texto))
        return QString();
    int soma = 0;
    int peso = 2;
    // Weights run 2 to 9 from the right and then start again at 2. For "12" the sum is 2*2 + 1*3 =
    // 7, and 11 - 7 gives the digit 4.
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += (texto[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int digito = 11 - soma % 11;
    // A remainder of 0 or 1 gives 11 or 10, which is not a single digit, so both become 0.
    if (digito >= 10)
        digito = 0;
    return QString(QChar(u'0' + digito));
}

bool Valida_CPF(const QString &texto)
{
    if (texto.size() < 14)
        return false;
    // Takes the digits of the 000.000.000-00 layout by position, so eleven bare digits were
    // already refused by the length test.
    const QString digitos = texto.mid(0, 3) + texto.mid(4, 3) + texto.mid(8, 3) + texto.mid(12, 2);
    if (digitos.contains(u'_') || !somenteDigitos(digitos))
        return false;
    // Repeated digits satisfy the arithmetic (111.111.111-11 yields 1 and 1), so they have to be
    // refused explicitly.
    if (todosIguais(digitos))
        return false;

    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = digitos[i].unicode() - u'0';
    int a = 0;
    int b = 0;
    // Weights fall from 10 to 2 for the first digit and from 11 to 3 for the second, which then
    // adds the first with weight 2. For 123456789, a is 210, remainder 1, digit 0; b is 255,
    // remainder 2, digit 9, so the number ends in 09.
    for (int i = 0; i < 9; ++i) {
        a += d[i] * (10 - i);
        b += d[i] * (11 - i);
    }
    const int c1 = digitoCpf(a);
    const int c2 = digitoCpf(b + 2 * c1);
    return d[9] == c1 && d[10] == c2;
}

bool Valida_CNPJ(QString &texto)
{
    // Strips the punctuation in the caller's own string, which stays stripped even when the check
    // fails: 11.222.333/0001-81 becomes 11222333000181.
    if (texto.size() == 18)
        texto = texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4)
                + texto.mid(16, 2);
    if (texto.size() != 14 || !somenteDigitos(texto))
        return false;
    if (todosIguais(texto))
        return false;
    // The second digit is computed over thirteen digits, including the first check digit, which
    // the left comparison has already confirmed.
    return texto.mid(12, 1) == Digito_Modulo11(texto.left(12))
           && texto.mid(13, 1) == Digito_Modulo11(texto.left(13));
}

bool Valida_CNPJ(const QString &texto)
{
    QString copia = texto;
    // The copy is not const, so this call picks the overload that edits its argument, and the
    // caller's text keeps its punctuation.
    return Valida_CNPJ(copia);
}

}  // namespace jov
