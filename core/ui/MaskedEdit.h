#pragma once
// A line edit with a fixed digit mask, as the data-entry windows use for dates, times,
// telephones, postal codes and tax numbers.
//
// In the mask "#" is a digit place and every other character is shown as it is, e.g.
// "##/##/####", "##:##", "####-####", "##.###-###", "###.###.###-##".
// Empty places show the prompt "_", so an empty date reads "__/__/____".
//
// Typing fills the digit places from left to right, skipping the literal characters;
// Backspace removes the last digit; other characters are ignored. With the whole text
// selected, a digit starts over and Backspace/Delete clears.
//
// The "text" property (and text()/setText() called on a MaskedEdit) is the shown text with
// its prompts. setText() takes a fully or partly filled masked text (the digits from the
// left, then prompts), the empty mask, an empty text, or the bare digits (as stored);
// any other text clears the field, so no stale value stays behind.
// Note: QLineEdit::setText() called through a QLineEdit pointer bypasses the mask; go
// through this class or the "text" property.
//
// With no mask the widget behaves as a plain QLineEdit.
#include <QLineEdit>

namespace jov::ui {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
    // Redeclared so setProperty("text") goes through the mask; changes are still signalled
    // by QLineEdit::textChanged (and textEdited for the user's typing).
    Q_PROPERTY(QString text READ text WRITE setText USER true)
    Q_PROPERTY(QString Mask READ Mask WRITE setMask)

public:
    explicit MaskedEdit(QWidget *parent = nullptr);
    explicit MaskedEdit(const QString &mascara, QWidget *parent = nullptr);

    QString Mask() const { return mascara_; }
    // Changes the mask, keeping as many of the typed digits as the new mask has places.
    void setMask(const QString &mascara);
    using QWidget::setMask;

    QString text() const { return QLineEdit::text(); }
    void setText(const QString &texto);

    // Only the typed digits, without literals and prompts.
    QString ClipText() const;
    // Number of digit places in the mask.
    int lugares() const;
    // True when every digit place is filled.
    bool completo() const;

    static constexpr QChar kPrompt = u'_';

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void mostrar();
    void acrescentar(const QString &texto);
    bool tudoSelecionado() const;

    QString mascara_;
    QString digitos_;
};

}  // namespace jov::ui
