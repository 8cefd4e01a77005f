#pragma once
// A line edit with a fixed digit mask, as the data-entry windows use for dates, times,
// telephones, postal codes and tax numbers.
//
// In the mask "#" is a digit place and every other character is shown as it is, e.g.
// "##/##/####", "##:##", "####-####", "##.###-###", "###.###.###-##".
// Empty places show the prompt "_", so an empty date reads "__/__/____".
//
// Editing follows the usual masked edit box: the caret moves freely over the mask (arrow
// keys, Home/End, the mouse); a digit typed fills the place at or after the caret,
// replacing what it held (also in a full field), and the caret moves on past any literal;
// Backspace clears the place before the caret and Delete the place at it; a selection is
// cleared by Backspace/Delete and by a digit typed over it (so with the whole text selected
// a digit starts over). Other characters are ignored. A click into a box with nothing typed
// puts the caret at its first place wherever it lands; in a filled box the caret goes where
// the click was.
//
// A paste (Ctrl+V, Shift+Insert, the middle button) goes in as digits typed at the caret,
// and only when the box takes every one of them and the text holds nothing but digits, the
// mask's own marks and blanks; otherwise the box is left as it was.
//
// A box may have longer masks for the same value (setMascaras): the telephones take
// "####-####" and "#####-####". The box shows the shortest mask that holds its value; a
// digit typed at the end of a full field moves on to the next longer mask. Deleting in a
// longer mask removes the places, what follows closing up: a mobile number that loses a
// digit shows as the eight-digit number (clearing every place goes back to the shortest).
//
// The "text" property (and text()/setText() called on a MaskedEdit) is the shown text with
// its prompts. setText() takes a masked text (literals in place, each place a digit or the
// prompt), the empty mask, an empty text, or the bare digits filling one of the masks (as
// stored). A text that fits none of these (a value stored by other means, shorter or longer
// than the mask) is shown and kept exactly as it is: text() and ClipText() give it back
// unchanged, so saving again writes the same value, and the field checks let such an
// untouched value pass. Editing it works as in a plain box until the text fits the mask
// again; a digit, Backspace, Delete or a paste over the whole text starts over with the
// empty mask.
// Note: QLineEdit::setText() called through a QLineEdit pointer bypasses the mask; go
// through this class or the "text" property.
//
// With no mask the widget behaves as a plain QLineEdit.
#include <QLineEdit>
#include <QStringList>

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

    // The shortest mask (the one an empty box shows).
    QString Mask() const { return mascaras_.isEmpty() ? QString() : mascaras_.first(); }
    // Changes the mask, keeping as many of the typed digits as the new mask has places.
    void setMask(const QString &mascara);
    using QWidget::setMask;
    // Masks of growing length for the same value, shortest first.
    void setMascaras(const QStringList &mascaras);
    QStringList mascaras() const { return mascaras_; }
    // The mask the box shows now.
    QString mascaraAtual() const { return mascaras_.value(atual_); }

    QString text() const { return QLineEdit::text(); }
    void setText(const QString &texto);

    // The typed digits, without literals and prompts; a text kept outside the mask as it is.
    QString ClipText() const;
    // Number of digit places of the mask shown now.
    int lugares() const;
    // True when every digit place is filled.
    bool completo() const;
    // True while the box shows a text that does not fit its mask.
    bool foraDaMascara() const { return livre_; }
    // True while that text is still the one given to setText (the user has not edited it).
    bool valorGuardadoForaDaMascara() const { return livre_ && !livreEditado_; }
    // True when the box shows its mask with no digit in it.
    bool nadaDigitado() const;

    static constexpr QChar kPrompt = u'_';
    // The telephone boxes: 8 digits, or the 9 of a mobile number.
    static QStringList mascarasTelefone()
    {
        return {QStringLiteral("####-####"), QStringLiteral("#####-####")};
    }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<int> posicoes() const;          // shown positions of the places
    int lugarEmOuDepois(int pos) const;   // place index, or -1
    int lugarAntes(int pos) const;
    void mostrar(int cursor);             // shows lugares_; cursor -1: first empty place
    // The selected places emptied before typing over them, or deleted (Backspace, Delete,
    // Cut: `fechar`, what follows closing up in a longer mask).
    void limparSelecao(bool fechar = false);
    bool lugaresSelecionados(int &de, int &ate) const;
    void apagarLugares(int de, int ate, int cursor);
    bool digitar(QChar c);                // at the caret
    bool colar(const QString &texto);     // all or nothing
    void encolherSeVazio();
    void usarMascara(int indice, const QString &digitos);
    bool interpretar(const QString &texto);  // masked text or bare digits
    bool tudoSelecionado() const;
    void teclaLivre(QKeyEvent *event);

    QStringList mascaras_;
    int atual_ = 0;
    QString lugares_;     // one character per place of the current mask: digit or prompt
    bool livre_ = false;  // showing a text outside the mask
    bool livreEditado_ = false;
};

// A telephone box's value as stored: its 8 or 9 places without the dash (a place left open
// keeps "_"), "" when nothing was typed; a stored value that does not fit the mask goes back as
// it is.
QString telefoneGuardado(const MaskedEdit *caixa);
// A postal-code box's value as stored: its 8 digits once every place is filled, a stored value
// that does not fit the mask as it is, "" otherwise.
QString cepGuardado(const MaskedEdit *caixa);
// A stored telephone as its box shows it: "12345678" -> "1234-5678", "912345678" ->
// "91234-5678" (open places kept as "_"); anything else is handed to the box as it is.
QString telefoneMostrado(const QString &guardado);

}  // namespace jov::ui
