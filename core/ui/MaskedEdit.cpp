/*
 * Holds a masked value as a string of places, one digit or prompt each, and rebuilds the shown
 * text from it after every edit. Keys, input methods, pastes and the middle button are turned into
 * changes of those places, then mostrar() writes the text and sets the caret. The mask index and
 * the places must change together, which is why usarMascara() sets both. A text that fits no mask
 * switches the box to a free state, where QLineEdit does most of the editing until interpretar()
 * accepts the text again. The functions at the end convert between shown and stored values.
 */
#include "MaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace jov::ui {
namespace {

// Only ASCII digits count; QChar::isDigit() would also let in the digits of other scripts.
bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

int contarLugares(const QString &mascara) { return int(mascara.count(u'#')); }

QString soDigitos(const QString &lugares)
{
    QString r;
    for (QChar c : lugares)
        if (ehDigito(c))
            r += c;
    return r;
}

}  // namespace

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent)
{
    // The standard menu and a drop would change the text inside QLineEdit without updating
    // lugares_.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

MaskedEdit::MaskedEdit(const QString &mascara, QWidget *parent) : MaskedEdit(parent)
{
    setMask(mascara);
}

void MaskedEdit::setMask(const QString &mascara)
{
    setMascaras(mascara.isEmpty() ? QStringList() : QStringList{mascara});
}

void MaskedEdit::setMascaras(const QStringList &mascaras)
{
    // The digits are packed to the left, gaps lost: "12/__/2024" gives "122024", and a new mask
    // "##:##" keeps the first four and shows "12:20".
    const QString digitos = soDigitos(lugares_);
    mascaras_ = mascaras;
    atual_ = 0;
    if (mascaras_.isEmpty()) {
        lugares_.clear();
        return;
    }
    if (livre_)
        return;  // the text kept as it is stays
    usarMascara(0, digitos.left(contarLugares(mascaras_.first())));
    mostrar(-1);
}

int MaskedEdit::lugares() const { return int(lugares_.size()); }

bool MaskedEdit::completo() const
{
    return !livre_ && !mascaras_.isEmpty() && !lugares_.contains(kPrompt);
}

QString MaskedEdit::ClipText() const
{
    // Without a mask only the digits come back ("12a3" gives "123"), unlike a text kept outside
    // the mask, which comes back whole.
    if (mascaras_.isEmpty()) {
        QString so;
        for (QChar c : QLineEdit::text())
            if (ehDigito(c))
                so += c;
        return so;
    }
    if (livre_)
        return QLineEdit::text();
    return soDigitos(lugares_);
}

QList<int> MaskedEdit::posicoes() const
{
    QList<int> p;
    const QString m = mascaraAtual();
    for (int i = 0; i < m.size(); ++i)
        if (m[i] == u'#')
            p.append(i);
    return p;
}

// Place indexes and text positions differ by the literals. In "##/##/####" the places sit at 0, 1,
// 3, 4, 6, 7, 8 and 9, so a caret at 2, before the slash, gives place 2, shown at position 3.
int MaskedEdit::lugarEmOuDepois(int pos) const
{
    const QList<int> p = posicoes();
    for (int i = 0; i < p.size(); ++i)
        if (p[i] >= pos)
            return i;
    return -1;
}

int MaskedEdit::lugarAntes(int pos) const
{
    const QList<int> p = posicoes();
    for (int i = int(p.size()) - 1; i >= 0; --i)
        if (p[i] < pos)
            return i;
    return -1;
}

// Changes the state only; the caller must call mostrar() to show it. Pads or cuts so that lugares_
// has exactly one character per place, as the indexing elsewhere requires: "12" under "####-####"
// becomes "12______".
void MaskedEdit::usarMascara(int indice, const QString &digitos)
{
    atual_ = indice;
    lugares_ = digitos;
    const int n = contarLugares(mascaras_.value(indice));
    lugares_.truncate(n);
    while (lugares_.size() < n)
        lugares_ += kPrompt;
}

void MaskedEdit::mostrar(int cursor)
{
    QString exibido = mascaraAtual();
    const QList<int> p = posicoes();
    int primeiroVazio = -1;
    for (int i = 0; i < p.size(); ++i) {
        exibido[p[i]] = lugares_[i];
        if (lugares_[i] == kPrompt && primeiroVazio < 0)
            primeiroVazio = p[i];
    }
    // The base setText() is named because this class's own would interpret the text and come back
    // here. Skipping an equal text avoids a needless reset of the line edit.
    if (QLineEdit::text() != exibido)
        QLineEdit::setText(exibido);
    // With "12/__/____" the caret goes to 3; with no place empty it goes to the end.
    if (cursor < 0)
        cursor = primeiroVazio < 0 ? int(exibido.size()) : primeiroVazio;
    setCursorPosition(std::min(cursor, int(exibido.size())));
}

bool MaskedEdit::interpretar(const QString &texto)
{
    // A masked text, in the shortest mask it fits.
    for (int m = 0; m < mascaras_.size(); ++m) {
        const QString &mascara = mascaras_[m];
        // Lengths must match exactly: "98765-4321" has 10 characters, so it passes over
        // "####-####" and is read by "#####-####".
        if (texto.size() != mascara.size())
            continue;
        QString novos;
        bool cabe = true;
        for (qsizetype i = 0; i < texto.size() && cabe; ++i) {
            if (mascara[i] != u'#')
                cabe = texto[i] == mascara[i];
            else if (texto[i] == kPrompt || ehDigito(texto[i]))
                novos += texto[i];
            else
                cabe = false;
        }
        if (cabe) {
            usarMascara(m, novos);
            // An empty long mask, "_____-____", is thus shown as the shortest one, "____-____".
            encolherSeVazio();
            return true;
        }
    }
    // Empty, or the bare digits as stored, filling one of the masks (fewer digits are not a
    // value of the mask: a stored "12345" in a telephone box stays "12345").
    for (QChar c : texto)
        if (!ehDigito(c))
            return false;
    if (texto.isEmpty()) {
        usarMascara(0, QString());
        return true;
    }
    for (int m = 0; m < mascaras_.size(); ++m) {
        // "912345678" has 9 digits, so the 8-place mask is passed over and the box shows
        // "91234-5678".
        if (texto.size() == contarLugares(mascaras_[m])) {
            usarMascara(m, texto);
            return true;
        }
    }
    return false;
}

void MaskedEdit::setText(const QString &texto)
{
    if (mascaras_.isEmpty()) {
        QLineEdit::setText(texto);
        return;
    }
    livreEditado_ = false;
    if (interpretar(texto)) {
        livre_ = false;
        mostrar(-1);
        return;
    }
    // Not a value of this mask: kept and shown exactly as it came.
    livre_ = true;
    // Empties the places so that digits of the previous value do not linger behind the free text,
    // where a later setMascaras() would pick them up.
    usarMascara(0, QString());
    QLineEdit::setText(texto);
    setCursorPosition(int(texto.size()));
}

void MaskedEdit::encolherSeVazio()
{
    if (atual_ > 0 && soDigitos(lugares_).isEmpty())
        usarMascara(0, QString());
}

// Clears places `de` up to but not including `ate`. In the shortest mask they become gaps and the
// other digits keep their places; `cursor` is used only in that case.
void MaskedEdit::apagarLugares(int de, int ate, int cursor)
{
    if (atual_ == 0) {
        for (int i = de; i < ate; ++i)
            lugares_[i] = kPrompt;
        mostrar(cursor);
        return;
    }
    // A longer mask: the places go and what follows closes up, so a mobile number that loses a
    // digit reads as the eight-digit one; the box shows the shortest mask that holds the rest.
    QString resto = lugares_.left(de) + lugares_.mid(ate);
    // Trailing prompts would count as places and hold the box in a longer mask than its digits
    // need.
    while (!resto.isEmpty() && resto.back() == kPrompt)
        resto.chop(1);
    int m = 0;
    while (m + 1 < mascaras_.size() && contarLugares(mascaras_[m]) < resto.size())
        ++m;
    usarMascara(m, resto);
    encolherSeVazio();
    // The caret is found again by place index, since the literals move with the mask. Deleting the
    // "5" (place 4) of "98765-4321" leaves "9876-4321", where place 4 is at position 5, after the
    // dash.
    const QList<int> p = posicoes();
    mostrar(de < p.size() ? p[de] : int(mascaraAtual().size()));
}

// Turns the selection into a half-open range of places, skipping literals: positions 2 to 5 of
// "##/##/####" give `de` 2 and `ate` 4. False when nothing or only literals are selected; `de` and
// `ate` are then not usable.
bool MaskedEdit::lugaresSelecionados(int &de, int &ate) const
{
    if (!hasSelectedText())
        return false;
    const int ini = selectionStart();
    const int fim = ini + int(selectedText().size());
    const QList<int> p = posicoes();
    de = ate = -1;
    for (int i = 0; i < p.size(); ++i) {
        if (p[i] >= ini && p[i] < fim) {
            if (de < 0)
                de = i;
            ate = i + 1;
        }
    }
    return de >= 0;
}

void MaskedEdit::limparSelecao(bool fechar)
{
    if (!hasSelectedText())
        return;
    const int ini = selectionStart();
    int de, ate;
    if (!lugaresSelecionados(de, ate)) {
        mostrar(ini);  // only marks selected
        return;
    }
    if (fechar) {
        apagarLugares(de, ate, ini);
        return;
    }
    // Typing over a selection leaves gaps instead of closing up, so the later digits stay put:
    // "76" selected in "98765-4321" and "1" typed gives "981_5-4321".
    for (int i = de; i < ate; ++i)
        lugares_[i] = kPrompt;
    encolherSeVazio();
    mostrar(atual_ == 0 || !soDigitos(lugares_).isEmpty() ? ini : 0);
}

bool MaskedEdit::digitar(QChar c)
{
    if (!ehDigito(c))
        return false;
    const int i = lugarEmOuDepois(cursorPosition());
    if (i < 0) {
        // At the end of a full field: on to the next longer mask, if there is one.
        if (!completo() || atual_ + 1 >= mascaras_.size())
            return false;
        // The digits are spread over the longer mask and the dash moves: "1234-5678" plus "9"
        // becomes "12345-6789", with the caret after the last digit.
        usarMascara(atual_ + 1, lugares_ + c);
        mostrar(posicoes().value(int(soDigitos(lugares_).size()) - 1) + 1);
        return true;
    }
    lugares_[i] = c;
    // In a date, a digit typed at place 1 leaves the caret at position 3, beyond the slash.
    const QList<int> p = posicoes();
    // The caret goes past the literals up to the next place (or to the end).
    mostrar(i + 1 < p.size() ? p[i + 1] : p[i] + 1);
    return true;
}

bool MaskedEdit::colar(const QString &texto)
{
    // The text must be digits the box takes, written plainly or with the mask's own marks
    // and blanks; anything else ("(81) 98765-4321" in a telephone box) leaves the box as it was.
    QString digitos;
    for (QChar c : texto) {
        if (ehDigito(c))
            digitos += c;
        else if (!c.isSpace() && !std::any_of(mascaras_.cbegin(), mascaras_.cend(), [c](const QString &m) {
                     return c != u'#' && m.contains(c);
                 }))
            return false;
    }
    if (digitos.isEmpty())
        return false;
    // The mask index is saved too, because digitar() may move to a longer mask before a later
    // digit is refused. Ten digits pasted into an empty telephone box fill 8 places, then 9, and
    // the tenth brings everything back.
    const int atual = atual_;
    const QString lugares = lugares_;
    const QString exibido = QLineEdit::text();
    const int cursor = cursorPosition();
    const int selIni = selectionStart();
    const int selTam = hasSelectedText() ? int(selectedText().size()) : 0;
    bool cabe = true;
    {
        // Tried quietly; the change is signalled once it is kept.
        const QSignalBlocker b(this);
        limparSelecao();
        for (QChar c : digitos)
            if (!(cabe = digitar(c)))
                break;
        if (!cabe) {
            atual_ = atual;
            lugares_ = lugares;
            // setText() drops the selection and moves the caret, so both are put back afterwards.
            QLineEdit::setText(exibido);
            if (selTam > 0)
                setSelection(selIni, selTam);
            else
                setCursorPosition(cursor);
        }
    }
    // Stands in for the signal held back above. When teclaLivre() calls this under its own
    // blocker, this one is silent too and teclaLivre() signals once itself.
    if (cabe && QLineEdit::text() != exibido)
        emit textChanged(QLineEdit::text());
    return cabe;
}

bool MaskedEdit::tudoSelecionado() const
{
    return hasSelectedText() && selectedText().size() == QLineEdit::text().size();
}

// Handles a key while the text is outside the mask: replacing the whole text returns to the mask,
// anything else is edited as plain text and tested against the masks afterwards.
void MaskedEdit::teclaLivre(QKeyEvent *event)
{
    const QString t = event->text();
    const bool digito = !t.isEmpty() && ehDigito(t.at(0))
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    const bool apaga = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool cola = event == QKeySequence::Paste;
    if (tudoSelecionado() && (digito || apaga || cola)) {
        event->accept();
        const QString antes = QLineEdit::text();
        const int atual = atual_;
        const QString lugares = lugares_;
        {
            // Over the whole kept text: start over with the empty mask (signalled once, below).
            const QSignalBlocker b(this);
            livre_ = false;
            usarMascara(0, QString());
            mostrar(0);
            if (cola && !colar(QApplication::clipboard()->text())) {
                // Not a value for the box: the kept text stays.
                livre_ = true;
                atual_ = atual;
                lugares_ = lugares;
                QLineEdit::setText(antes);
                selectAll();
                return;
            }
            if (digito)
                digitar(t.at(0));
        }
        if (QLineEdit::text() != antes)
            emit textChanged(QLineEdit::text());
        emit textEdited(QLineEdit::text());
        return;
    }
    const QString antes = QLineEdit::text();
    QLineEdit::keyPressEvent(event);
    const QString depois = QLineEdit::text();
    // Arrows, copying and other keys that leave the text alone do not count as an edit.
    if (depois == antes)
        return;
    livreEditado_ = true;
    const int cursor = cursorPosition();
    // A stored "12345" completed to "12345678" fits at the eighth digit and is shown as
    // "1234-5678".
    if (interpretar(depois)) {  // fits the mask again
        livre_ = false;
        mostrar(cursor);
    }
}

void MaskedEdit::keyPressEvent(QKeyEvent *event)
{
    if (mascaras_.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (livre_) {
        teclaLivre(event);
        return;
    }

    const QString antes = QLineEdit::text();
    // textEdited is emitted by hand because QLineEdit::setText() emits only textChanged. The key
    // is accepted even when nothing changed, so it does not go on to the parent.
    auto avisar = [&] {
        if (QLineEdit::text() != antes)
            emit textEdited(QLineEdit::text());
        event->accept();
    };
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            limparSelecao(true);
        } else {
            const int pos = cursorPosition();
            const bool volta = event->key() == Qt::Key_Backspace;
            // Backspace skips back over a literal: with the caret at 3 in a date it clears place 1
            // and leaves the caret at position 1. Delete takes the place at or after the caret and
            // keeps the caret position in the shortest mask.
            const int i = volta ? lugarAntes(pos) : lugarEmOuDepois(pos);
            if (i >= 0)
                apagarLugares(i, i + 1, volta ? posicoes()[i] : pos);
        }
        avisar();
        return;
    }
    if (event == QKeySequence::Paste) {
        colar(QApplication::clipboard()->text());
        avisar();
        return;
    }
    if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            // The clipboard receives the text as shown, literals and prompts included.
            QApplication::clipboard()->setText(selectedText());
            limparSelecao(true);
        }
        avisar();
        return;
    }
    // Swallowed because QLineEdit would carry them out on its own text and leave lugares_ behind.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo
        || event == QKeySequence::DeleteEndOfLine || event == QKeySequence::DeleteStartOfWord
        || event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteCompleteLine) {
        event->accept();
        return;
    }

    const QString t = event->text();
    const bool imprimivel = !t.isEmpty() && t.at(0).isPrint()
                            && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (imprimivel) {
        if (ehDigito(t.at(0))) {
            // Emptying the selection first also brings the caret to its start: "3" typed over a
            // fully selected date gives "3_/__/____". Other characters do not reach this, so the
            // selection survives them.
            limparSelecao();
            digitar(t.at(0));
        }
        avisar();
        return;
    }
    // Navigation, copy, select-all, Enter, Esc, Tab and function keys behave as usual.
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (mascaras_.isEmpty() || livre_) {
        QLineEdit::inputMethodEvent(event);
        if (livre_)
            livreEditado_ = true;
        return;
    }
    const QString antes = QLineEdit::text();
    // Only committed text is used; text still being composed is not shown in a masked box.
    const QString s = event->commitString();
    if (s.size() > 1) {
        colar(s);  // several characters at once: as a paste
    } else if (!s.isEmpty()) {
        limparSelecao();
        digitar(s.at(0));
    }
    if (QLineEdit::text() != antes)
        emit textEdited(QLineEdit::text());
    event->accept();
}

bool MaskedEdit::nadaDigitado() const
{
    return !mascaras_.isEmpty() && !livre_ && soDigitos(lugares_).isEmpty();
}

void MaskedEdit::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first because it places the caret at the click, which would undo the
    // move below.
    QLineEdit::mousePressEvent(event);
    // Nothing typed yet: wherever the click lands, typing (or the middle button's paste)
    // starts at the first place.
    if (event->button() != Qt::RightButton && nadaDigitado())
        setCursorPosition(posicoes().value(0));
}

void MaskedEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler selects what was double-clicked; setting the caret afterwards drops that
    // selection in an empty box.
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && nadaDigitado())
        setCursorPosition(posicoes().value(0));
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection clipboard (X11): through the mask, as Ctrl+V.
    if (event->button() == Qt::MiddleButton && !mascaras_.isEmpty() && !livre_ && !isReadOnly()) {
        if (QApplication::clipboard()->supportsSelection()) {
            const QString antes = QLineEdit::text();
            // Without this, colar() would empty the selected places first; the text is to go in at
            // the caret.
            deselect();
            colar(QApplication::clipboard()->text(QClipboard::Selection));
            if (QLineEdit::text() != antes)
                emit textEdited(QLineEdit::text());
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QString telefoneGuardado(const MaskedEdit *caixa)
{
    if (caixa->foraDaMascara())
        return caixa->text();
    // Open places survive: "1234-5___" is stored as "12345___". A box with no digit gives ""
    // instead of eight prompts.
    return caixa->ClipText().isEmpty() ? QString() : QString(caixa->text()).remove(u'-');
}

QString cepGuardado(const MaskedEdit *caixa)
{
    // A partly filled box gives "", so an incomplete code such as "12.345-67_" is not stored.
    return caixa->completo() || caixa->foraDaMascara() ? caixa->ClipText() : QString();
}

QString telefoneMostrado(const QString &t)
{
    if (t.size() != 8 && t.size() != 9)
        return t;
    for (QChar c : t)
        if (!(c.isDigit() || c == u'_'))
            return t;
    // The dash lets setText() read the value as masked text, the form in which open places are
    // accepted: "12345___" becomes "1234-5___", whereas without the dash it would be kept outside
    // the mask.
    return t.left(t.size() - 4) + u'-' + t.right(4);
}

}  // namespace jov::ui
