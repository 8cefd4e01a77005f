#pragma once
// Small pieces the relationships and agenda windows share: their caption buttons, figures and
// option buttons, the busy pointer, steps whose failure is ignored, and the jump to a new
// agenda entry for a person.
#include <QString>
#include <QStyle>

#include <exception>

class QLabel;
class QRadioButton;
class QWidget;

namespace jov::ui {
class QuindleButton;
}

namespace jov::relationships {

// An option button, in the colour `cor` (&HBBGGRR) when one is given.
QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto);
QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, quint32 cor);
// A bold figure "0" of `pontos` points in the colour `cor` (&HBBGGRR).
QLabel *figura(QWidget *pai, const char *nome, quint32 cor, int pontos);
// Turns a control's bold on or off.
void negrito(QWidget *w, bool sim);

// Opens the agenda entry window for a new entry with `nome` as its person; nothing when the
// entry window is not part of this program or is already open below.
void novoAgendamento(const QString &nome);

}  // namespace jov::relationships
