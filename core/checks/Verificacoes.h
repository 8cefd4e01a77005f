#pragma once
// Key filters and field checks shared by the data-entry windows.
//
// Key filters take the typed character code (a Unicode code point; 8 is Backspace), may
// change it in the caller's variable (0 drops the key) and return the resulting code.
//
// Field checks work on any widget with a "text" property (QLineEdit, jov::ui::MaskedEdit,
// the enhanced text box): they read and write that property and give the widget the focus.
// A bad value is a message box (through jov::ui::msgBox) and the focus back on the field;
// each check returns whether the value passed, so the caller can stop.
// Masked fields show empty places as "_": an empty date reads "__/__/____", a time "__:__".
// A masked box still holding, untouched, a stored value that does not fit its mask passes
// the date, telephone and postal-code checks: it is kept as it is.
#include <QString>
#include <QVariant>

class QWidget;

namespace jov {

// ---- key filters ----------------------------------------------------------------------

// Keeps the digits 0-9 and Backspace; drops every other key.
int Somente_Numeros(int &tecla);
// Keeps "0123456789,." and Backspace; drops every other key.
int Somente_Valor(int &tecla);
// Turns lower-case letters into capitals, accented ones included (a -> A, á -> Á, ç -> Ç);
// every other key passes unchanged.
int Tecla_Maiuscula(int &tecla);

// ---- value checks (no messages) -------------------------------------------------------

// A date written exactly as "dd/MM/yyyy" (two-digit day and month, four-digit year).
bool dataValida(const QString &texto);
// A time written exactly as "HH:mm" on the 24-hour clock.
bool horaValida(const QString &texto);
// An amount with "," for decimals (at most two) and "." only as a correct thousands mark.
bool valorValido(const QString &texto);
// A masked text with no empty place: no "_" and no blank.
bool semLugaresVazios(const QString &texto);
// At least 7 characters, with an "@" and a "." somewhere and no blank.
bool emailPlausivel(const QString &texto);

// ---- field checks ---------------------------------------------------------------------

// True when the field holds a valid date. An empty field is false without a message.
// A bad date shows "Data Inválida" and leaves the field as the empty date mask.
// `limpar` also empties the field (and focuses it) before the message.
bool Valida_Data(QWidget *campo, bool limpar = false);
bool Valida_Data(QWidget *campo, const QVariant &naoUsado, bool limpar);

// True when the field holds a valid time, or when `opcional` and it is blank or "__:__".
// A missing required time shows "hora Obrigatória "; a bad one "hora Inválida".
// With `foco` set the field is focused first and, for a bad time, reset to "__:__".
bool Valida_Hora(QWidget *campo, bool opcional = false, bool foco = false);

// True when the field holds a valid amount, or when `opcional` and it is blank or "0,00".
// A bad amount is reset to "0,00" after "Valor Inválido".
bool Valida_Valor(QWidget *campo, bool opcional = false);
bool Valida_Valor(QWidget *campo, bool opcional, const QVariant &naoUsado);

// False (after "Telefone inválido" / "CEP inválido") when the text has an empty place.
// The text is left as typed.
bool Valida_Telefone(QWidget *campo);
bool Valida_CEP(QWidget *campo);

// False (after "Email inválido") for an implausible address; the text is left as typed.
bool Valida_Email(QWidget *campo);

// A telephone as shown and printed from its stored digits: 8 as "1234-5678", 9 (a mobile)
// as "91234-5678", fewer as characters 1-4, "-", the rest; "" stays ""; anything else
// (not digits, or longer) as it is.
QString Formata_Telefone(const QString &guardado);

// ---- tax-number check digits ----------------------------------------------------------

// Personal tax number in its masked form "###.###.###-##". A number with an empty place,
// or whose eleven digits are all the same, is refused.
bool Valida_CPF(const QString &texto);

// Company tax number, masked "##.###.###/####-##" or its 14 bare digits. The masked form is
// replaced in the caller's variable by its digits. A number whose digits are all the same
// is refused.
bool Valida_CNPJ(QString &texto);
bool Valida_CNPJ(const QString &texto);

// The modulo-11 check digit of a text of digits (weights 2 to 9 from the last digit,
// starting again at 2), as a one-character text; empty when the text is not all digits.
QString Digito_Modulo11(const QString &texto);

}  // namespace jov
