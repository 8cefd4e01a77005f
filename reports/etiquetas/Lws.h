#pragma once
// Label-sheet settings files (.lws): the sheet layout without the label size.
//
// Written as lines ended by CR LF: the heading "[LABEL WIZARD SETTINGS]", then columns=,
// rows=, columnspacing=, rowspacing=, topmargin=, leftmargin=. Read with either line
// ending: the text before the first "=" is the key (matched exactly), the text between the
// first and a possible second "=" the value; the heading and any other line are ignored; a
// key that is missing, or whose value is no whole number within its range, leaves its
// value as it was. Every file written here reads back the same.
#include <QString>
#include <QStringList>

namespace jov::reports::etiquetas {

struct Folha {
    QString columns = QStringLiteral("1");
    QString rows = QStringLiteral("1");
    QString columnspacing = QStringLiteral("1");  // millimetres
    QString rowspacing = QStringLiteral("1");
    QString topmargin = QStringLiteral("10");
    QString leftmargin = QStringLiteral("10");
};

// The ranges of the sheet window's bars, which every value must lie in.
struct Faixa {
    int minimo, maximo;
};
Faixa faixaDe(const QString &chave);
// Whether a text is a whole number within the key's range.
bool valorValido(const QString &chave, const QString &valor);

// False when the file could not be written (nothing is reported to the user).
bool gravarLws(const QString &arquivo, const Folha &folha);

struct Leitura {
    bool aberto = false;
    QStringList lidas;      // keys taken
    QStringList recusadas;  // keys whose value was refused
};
// Applies what the file holds to `folha`; a failure ends the read with what was read.
Leitura lerLws(const QString &arquivo, Folha &folha);

}  // namespace jov::reports::etiquetas
