/*
 * Implements a captioned single-line field: a QLabel above a QLineEdit subclass, laid out in twips
 * and exposed through properties and signals of the outer control. The inner box receives the real
 * events and hands them to its owner: typed characters go through typedCharacter, releases through
 * keyReleased, and focus changes through enterField and leaveField. These filter codes, tidy
 * spaces and switch the look, and the owner emits the signals hosts listen to. The length limit
 * lives in maxLength_ and is applied by the box to typing, pasting and dropping. Settings move to
 * and from a property bag, where the order of the reads matters.
 */
#include "Rivo_Text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <limits>

namespace {

// A fixed ratio, whatever the screen's resolution: 225 twips become 15 pixels.
constexpr int kTwipsPerPixel = 15;

constexpr int kLabelWidth = 840;   // twips
constexpr int kLabelHeight = 195;
constexpr int kBoxTop = 225;
constexpr int kBoxWidth = 1095;
constexpr int kBoxHeight = 285;
constexpr int kBoxMargin = 5;      // the box is the control's width less this
constexpr int kDesignMaxLength = 50;

const QString kDefaultCaption = QStringLiteral("Nome_label");
const QString kStoredCaptionDefault = QStringLiteral("Nome da caixa");

// The high bit is clear in these values, so fromOleColor does not ask for the application palette,
// which may not exist yet when these constants are initialised.
const QColor kFocusBack = Rivo_Text::fromOleColor(0x80FFFF);
const QColor kWhite = Rivo_Text::fromOleColor(0xFFFFFF);
const QColor kGrey = Rivo_Text::fromOleColor(0x808080);

// Shift is 1, Control 2 and Alt 4, added together: Shift with Alt gives 5.
int shiftMask(Qt::KeyboardModifiers mods)
{
    int mask = 0;
    if (mods & Qt::ShiftModifier)
        mask |= 1;
    if (mods & Qt::ControlModifier)
        mask |= 2;
    if (mods & Qt::AltModifier)
        mask |= 4;
    return mask;
}

// Takes one button or a set of them: left is 1, right 2 and middle 4, so left and middle held
// together give 5.
int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

// The character code a key press types, or -1 when it types none (arrows, Delete, F-keys).
int typedCode(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Control with Alt is left out because AltGr can arrive as that pair and does type characters.
    // Control with a letter gives its control code, so Ctrl+C is 3.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return e->key() - Qt::Key_A + 1;
        return -1;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    // These keys may carry a control character as text, so they are ruled out before the text is
    // examined.
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }
    // Counted in code points rather than UTF-16 units, so a character stored as a surrogate pair
    // still counts as one.
    const QList<uint> ucs4 = e->text().toUcs4();
    if (ucs4.size() != 1 || ucs4.first() < 32 || ucs4.first() == 127)
        return -1;
    return static_cast<int>(ucs4.first());
}

QString characterOf(int code)
{
    // A code above 0xFFFF yields a string of two UTF-16 units.
    const char32_t c = static_cast<char32_t>(code);
    return QString::fromUcs4(&c, 1);
}

// A message box or a drop-down list taking the focus for a while is not a leave of the field.
bool isTransient(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

// The inner text box: runs the control's typing, key-release and focus rules.
class Rivo_TextBox : public QLineEdit {
public:
    explicit Rivo_TextBox(Rivo_Text *owner)
        : QLineEdit(owner), owner_(owner)
    {
        // A focus that went away to a message box and comes back elsewhere in the same
        // window was a leave after all: finish it as one.
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
                // entered_ is still set here only if the box lost the focus for a transient
                // reason. Focus going to no widget, back to the box or to another window leaves
                // the field open. leaveField clears the flag, so one leave is not processed twice.
                if (!entered_ || !now || now == this || hasFocus() || now->window() != window())
                    return;
                owner_->leaveField();
            });
        }
    }

    // True from enterField to leaveField, including while a popup or another window holds the
    // focus, so it can differ from hasFocus().
    bool entered_ = false;
    bool flat_ = false;

    // Swaps the style's frame for the plain border that paintEvent draws while flat_ is set.
    void setFlat(bool flat)
    {
        flat_ = flat;
        setFrame(!flat);
        update();
    }

    void paintBack(const QColor &color)
    {
        QPalette pal = palette();
        // Set for all colour groups, so the background is the same when the window is inactive or
        // the box is disabled.
        pal.setColor(QPalette::All, QPalette::Base, color);
        setPalette(pal);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        int keyCode = e->key();
        int shift = shiftMask(e->modifiers());
        // Sent for every press, before any filtering, including keys that type no character. The
        // two values are locals that nothing reads afterwards.
        emit owner_->KeyDown(keyCode, shift);

        // Must come before typedCode, which would turn Ctrl+V into code 22 and let the base class
        // paste without the limit.
        if (e->matches(QKeySequence::Paste)) {
            pasteLimited(QClipboard::Clipboard);
            e->accept();
            return;
        }

        const int original = typedCode(e);
        // Keys without a character, such as arrows and Delete, skip KeyPress and the filters and
        // keep their normal editing effect.
        if (original < 0) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        int code = original;
        owner_->typedCharacter(code);
        // Zero means the character was refused. Accepting the event keeps the refused key from
        // travelling on to the parent widget. Control codes such as Backspace are let through even
        // when the box is full.
        if (code == 0 || (code >= 32 && !roomForOne())) {
            e->accept();
            return;
        }
        if (code == original) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        // The code was rewritten: type the new character in place of the pressed one.
        switch (code) {
        // A rewritten control code is replayed as the matching key, without modifiers, so the base
        // class performs its usual action. The result is copied back to the real event, because
        // acceptance decides whether the parent sees the key.
        case 8: {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
            QLineEdit::keyPressEvent(&k);
            e->setAccepted(k.isAccepted());
            break;
        }
        case 13: {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QLineEdit::keyPressEvent(&k);
            e->setAccepted(k.isAccepted());
            break;
        }
        case 27: {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            QLineEdit::keyPressEvent(&k);
            e->setAccepted(k.isAccepted());
            break;
        }
        default:
            // With UPTEXT on, a typed "a" is 97, comes back as 65 and is inserted here as "A",
            // replacing any selection. Other control codes do nothing.
            if (code >= 32)
                insert(characterOf(code));
            e->accept();
            break;
        }
    }

    // Composed characters (dead keys, input methods) are typed characters too.
    void inputMethodEvent(QInputMethodEvent *e) override
    {
        const QString commit = e->commitString();
        // No commit means the text is still being composed; filtering waits until it is final.
        if (commit.isEmpty()) {
            QLineEdit::inputMethodEvent(e);
            return;
        }
        QString accepted;
        // The selection will be replaced, so it counts as free space: limit 5, four characters and
        // one of them selected leaves room for 2. Without a limit the room is the largest int.
        const int room = owner_->maxLength_ > 0
            ? owner_->maxLength_ - (text().length() - selectedText().length())
            : std::numeric_limits<int>::max();
        for (const uint cp : commit.toUcs4()) {
            int code = static_cast<int>(cp);
            // Each code point passes the filters separately, so one commit can raise several
            // KeyPress signals and lose some characters while keeping others.
            owner_->typedCharacter(code);
            if (code >= 32 && accepted.length() < room)
                accepted += characterOf(code);
        }
        // The filtered text goes back into the same event, so the base class still handles the
        // replacement range and ends the composition.
        e->setCommitString(accepted, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(e);
    }

    // The standard menu, with its paste held to the limit like every other paste.
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        QMenu *menu = createStandardContextMenu();
        if (!menu)
            return;
        // The menu's paste is the action wired to the box's own paste slot.
        for (QAction *a : menu->actions()) {
            // disconnect returns true only if that connection existed, which picks out the paste
            // action without relying on its label. Both connection styles are tried, and the old
            // link must go or the text would be pasted twice.
            if (disconnect(a, SIGNAL(triggered()), this, SLOT(paste()))
                || disconnect(a, &QAction::triggered, this, &QLineEdit::paste))
                connect(a, &QAction::triggered, this, [this] { pasteLimited(QClipboard::Clipboard); });
        }
        // popup returns at once, so the menu has to outlive this call and deletes itself when
        // closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }

    // Text dropped from elsewhere is a paste too. A move inside the box keeps its length.
    void dropEvent(QDropEvent *e) override
    {
        const QMimeData *data = e->mimeData();
        if (isReadOnly() || !data || !data->hasText()
            || (e->source() == this && e->dropAction() == Qt::MoveAction)) {
            QLineEdit::dropEvent(e);
            return;
        }
        const QString dropped = data->text();
        // Nothing is counted as replaced, since a drop inserts at the drop point.
        const QString fits = fitting(dropped, 0);
        if (fits.length() == dropped.length()) {
            QLineEdit::dropEvent(e);
            return;
        }
        if (fits.isEmpty()) {
            e->ignore();
            return;
        }
        // The shortened copy lives on the stack, which is enough because the base class handles
        // the drop before returning. Action and acceptance are copied back so the drag's source
        // learns the outcome.
        QMimeData cut;
        cut.setText(fits);
        QDropEvent d(e->position(), e->possibleActions(), &cut, e->buttons(), e->modifiers());
        d.setDropAction(e->dropAction());
        QLineEdit::dropEvent(&d);
        e->setDropAction(d.dropAction());
        e->setAccepted(d.isAccepted());
    }

    void keyReleaseEvent(QKeyEvent *e) override
    {
        // A held key produces repeated releases; skipping them gives one KeyUp and one space check
        // for the real release.
        if (!e->isAutoRepeat())
            owner_->keyReleased(e->key(), shiftMask(e->modifiers()));
        QLineEdit::keyReleaseEvent(e);
    }

    void focusInEvent(QFocusEvent *e) override
    {
        // The base class goes first, so its own cursor and selection handling cannot undo the full
        // selection made by enterField.
        QLineEdit::focusInEvent(e);
        if (isTransient(e->reason()) && entered_)
            return;  // back from a message box or a list: still in the field
        owner_->enterField();
        owner_->forwardFocusEvent(true, e->reason());
    }

    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        // For a transient loss entered_ stays set, and either the return of the focus or the
        // focusChanged handler settles it later.
        if (isTransient(e->reason()) || !entered_)
            return;
        owner_->leaveField();
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        QLineEdit::mousePressEvent(e);
        // A press reports the single button that changed, while a move reports all buttons held
        // down.
        raiseMouse(&Rivo_Text::MouseDown, e, buttonMask(e->button()));
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        QLineEdit::mouseMoveEvent(e);
        raiseMouse(&Rivo_Text::MouseMove, e, buttonMask(e->buttons()));
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The middle button pastes the selection where the system keeps one.
        if (e->button() == Qt::MiddleButton && !isReadOnly()
            && QGuiApplication::clipboard()->supportsSelection()) {
            // The base class is bypassed because its middle-button paste ignores the limit.
            // Deselecting first makes the paste an insertion instead of a replacement.
            deselect();
            pasteLimited(QClipboard::Selection);
        } else {
            QLineEdit::mouseReleaseEvent(e);
        }
        raiseMouse(&Rivo_Text::MouseUp, e, buttonMask(e->button()));
        // Click follows MouseUp, and a release outside the box gives none, so dragging off cancels
        // it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit owner_->Click();
    }

    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        QLineEdit::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton)
            emit owner_->DblClick();
    }

    void paintEvent(QPaintEvent *e) override
    {
        QLineEdit::paintEvent(e);
        if (flat_) {
            QPainter p(this);
            p.setPen(palette().color(QPalette::WindowText));
            // A one-pixel outline reaches one pixel beyond the rectangle's size, so without the
            // adjustment the right and bottom edges would be clipped.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    // As much of `text` as the limit leaves room for, `replaced` characters being replaced.
    QString fitting(const QString &text, qsizetype replaced) const
    {
        const int limit = owner_->maxLength_;
        if (limit <= 0)
            return text;
        // With limit 50, 48 characters and 5 of them replaced, the room is 50 - 43 = 7. Text
        // already over the limit gives 0, not a negative length.
        const qsizetype room = std::max<qsizetype>(0, limit - (this->text().length() - replaced));
        if (text.length() <= room)
            return text;
        qsizetype n = room;
        // Cutting after a high surrogate would leave half a pair, so the cut moves back by one
        // unit.
        if (n > 0 && text.at(n - 1).isHighSurrogate())
            --n;  // never half a character
        return text.left(n);
    }

    // Pasting replaces the selection with as much of the clipboard as fits; when nothing
    // fits, the box stays as it is. The text is not filtered (only typing is).
    void pasteLimited(QClipboard::Mode mode)
    {
        if (isReadOnly())
            return;
        const QString clip = QGuiApplication::clipboard()->text(mode);
        if (clip.isEmpty())
            return;
        const QString fits = fitting(clip, selectedText().length());
        // Returning here protects the selection, which inserting an empty string would delete.
        if (fits.isEmpty())
            return;
        insert(fits);
    }

    bool roomForOne() const
    {
        const int limit = owner_->maxLength_;
        // With a selection, typing works in a full box, because the new character replaces the
        // selected ones.
        return limit <= 0 || text().length() - selectedText().length() < limit;
    }

    void raiseMouse(void (Rivo_Text::*signal)(int &, int &, float &, float &), QMouseEvent *e,
                    int button)
    {
        // The handlers get references to these locals, so changes made by one are not passed on to
        // the Qt event. A position of 10 pixels is reported as 150 twips.
        int shift = shiftMask(e->modifiers());
        float x = static_cast<float>(e->position().x() * kTwipsPerPixel);
        float y = static_cast<float>(e->position().y() * kTwipsPerPixel);
        emit (owner_->*signal)(button, shift, x, y);
    }

    // Also the parent widget, so it outlives ordinary use of the box.
    Rivo_Text *owner_;
};

// ---------------------------------------------------------------------------------------

int Rivo_Text::twipsToPixels(int twips)
{
    // Rounds to the nearest pixel instead of cutting off: 1100 / 15 = 73.33 gives 73, and 1090 /
    // 15 = 72.67 also gives 73.
    return qRound(static_cast<double>(twips) / kTwipsPerPixel);
}

QColor Rivo_Text::fromOleColor(quint32 ole)
{
    // The high bit marks a system colour whose low byte is an index, answered from the
    // application's current palette. This branch therefore needs a running QApplication.
    if (ole & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (ole & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);             // window background
        case 0x08: return pal.color(QPalette::Text);             // window text
        case 0x04: return pal.color(QPalette::Window);           // menu
        case 0x07: return pal.color(QPalette::WindowText);       // menu text
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);           // button face
        case 0x10: return pal.color(QPalette::Dark);             // button shadow
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);
        case 0x15: return pal.color(QPalette::Shadow);
        case 0x17: return pal.color(QPalette::ToolTipText);      // info text
        case 0x18: return pal.color(QPalette::ToolTipBase);      // info background
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte, the reverse of the usual RGB order: 0x80FFFF has red FF, green FF
    // and blue 80, a light yellow.
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

Rivo_Text::Rivo_Text(QWidget *parent)
    : QWidget(parent)
{
    label_ = new QLabel(kDefaultCaption, this);
    label_->setObjectName(QStringLiteral("Label1"));
    box_ = new Rivo_TextBox(this);
    box_->setObjectName(QStringLiteral("Text3"));
    box_->paintBack(kWhite);
    // Focus given to the control lands in the box, so the box's focus handlers see it.
    setFocusProxy(box_);
    setFocusPolicy(Qt::StrongFocus);
    // Emitted for changes by the program as well as by the user, because textChanged covers both.
    connect(box_, &QLineEdit::textChanged, this, [this] { emit Change(); });
    resize(sizeHint());
    // A hidden widget gets its resize event only when it is shown, so the children are placed here
    // as well.
    layoutBox();
}

Rivo_Text::~Rivo_Text() = default;

QSize Rivo_Text::sizeHint() const
{
    // Gives 73 by 34 pixels: 1100 and 510 twips, each divided by 15 and rounded.
    return {twipsToPixels(kBoxWidth + kBoxMargin), twipsToPixels(kBoxTop + kBoxHeight)};
}

QSize Rivo_Text::minimumSizeHint() const
{
    // Measured in bold, the caption's look while the box has the focus, so focusing it
    // neither cuts the caption nor moves anything.
    QFont negrito = label_->font();
    negrito.setBold(true);
    const int legenda = label_->text().isEmpty()
                            ? 0
                            : QFontMetrics(negrito).horizontalAdvance(label_->text()) + 2 * label_->margin() + 2;
    // The caption can ask for at most four times the preferred width, 292 pixels, so a very long
    // one does not force a huge window.
    return {std::min(legenda, sizeHint().width() * 4), sizeHint().height()};
}

QLineEdit *Rivo_Text::Text3() const
{
    return box_;
}

void Rivo_Text::layoutBox()
{
    // The caption never clips: it is at least its design width, wider for a longer caption.
    const int labelWidth = std::max(twipsToPixels(kLabelWidth), label_->sizeHint().width());
    label_->setGeometry(0, 0, labelWidth, twipsToPixels(kLabelHeight));
    // The width is converted to twips, reduced by the margin and converted back. At 73 pixels that
    // is 1095 - 5 = 1090 twips, again 73 pixels. The lower bound covers a control of no width.
    const int boxWidth = std::max(0, twipsToPixels(width() * kTwipsPerPixel - kBoxMargin));
    box_->setGeometry(0, twipsToPixels(kBoxTop), boxWidth, twipsToPixels(kBoxHeight));
}

void Rivo_Text::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBox();
}

// --- methods -------------------------------------------------------------------------------

int Rivo_Text::Maiuscula(int &KeyAscii)
{
    // Covers the plain letters a to z, so "a" (97) becomes "A" (65). Accented letters pass
    // unchanged.
    if (KeyAscii >= 97 && KeyAscii <= 122)
        KeyAscii -= 32;
    return KeyAscii;
}

int Rivo_Text::Numero_KeyPress(int &KeyAscii)
{
    // Digits and Backspace survive. Everything else becomes 0, which the box treats as refused,
    // and that includes Enter (13) and the Ctrl+letter codes.
    if (!((KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8))
        KeyAscii = 0;
    return KeyAscii;
}

QString Rivo_Text::RemoveSPACE(QString &esString)
{
    // Drops the first character without looking at it; keyReleased checks that it is a space
    // before calling. The caller's string and the box are both updated.
    esString = esString.mid(1);
    writeBox(esString);
    return esString;
}

QString Rivo_Text::RemoveSPACEend(QString &esString)
{
    // Drops the last character whatever it is, so the caller checks for a space first, as
    // leaveField does.
    esString.chop(1);
    writeBox(esString);
    return esString;
}

QString Rivo_Text::RemoveExtraSpaces(QString &esString)
{
    // Right to left over a bound fixed at the start, so each run shrinks to its first space.
    const qsizetype n = esString.length();
    // For "a", three spaces and "b", i runs from 4 to 1: removals at 3 and 2 leave one space, and
    // at 1 the "a" stops further removal. Going backwards means a removal does not shift the
    // positions still to be visited.
    for (qsizetype i = n - 1; i >= 1; --i) {
        if (i < esString.length() && esString.at(i - 1) == u' ' && esString.at(i) == u' ')
            esString.remove(i, 1);
    }
    writeBox(esString);
    return esString;
}

void Rivo_Text::writeBox(const QString &text)
{
    // Moves the cursor to the end, and a real change of text raises Change.
    box_->setText(text);
}

// --- the pipeline --------------------------------------------------------------------------

void Rivo_Text::typedCharacter(int &code)
{
    // The host goes first and may replace the code. Its replacement then passes the same filters,
    // so a host that returns "a" with UPTEXT on still gets "A".
    emit KeyPress(code);
    if (code == 39)  // the apostrophe, whatever the host did
        code = 0;
    if (upText_)
        Maiuscula(code);
    if (numerico_)
        Numero_KeyPress(code);
}

void Rivo_Text::keyReleased(int keyCode, int shift)
{
    // The box is read after the signal, so text changed by a host's handler is included in the
    // check.
    emit KeyUp(keyCode, shift);
    QString text = box_->text();
    // Removes one leading space per key release, so text starting with two spaces needs two
    // releases.
    if (text.startsWith(u' ')) {
        RemoveSPACE(text);
        // RemoveSPACE rewrites the text and leaves the cursor at the end; this returns it to where
        // the leading space was.
        box_->setCursorPosition(0);
    }
}

void Rivo_Text::enterField()
{
    // Set before the look changes, so a transient focus change from here on counts as still being
    // in the field.
    box_->entered_ = true;
    box_->setFlat(true);
    box_->setSelection(0, static_cast<int>(box_->text().length()));
    QFont f = box_->font();
    f.setBold(true);
    box_->setFont(f);
    box_->paintBack(kFocusBack);
    QFont lf = label_->font();
    lf.setBold(true);
    label_->setFont(lf);
    // The bold caption is wider, so the label's geometry has to be worked out again.
    layoutBox();
}

void Rivo_Text::leaveField()
{
    // Cleared first, so focus changes caused by the steps below, or by a host's handler, do not
    // start a second leave.
    box_->entered_ = false;
    box_->setFlat(false);
    QFont f = box_->font();
    f.setBold(false);
    box_->setFont(f);
    box_->paintBack(kWhite);
    QFont lf = label_->font();
    lf.setBold(false);
    label_->setFont(lf);
    layoutBox();

    QString text = box_->text();
    // Runs are shortened before the end is trimmed, so "ab" with three trailing spaces becomes
    // "ab" with one, and then "ab".
    if (text.indexOf(QStringLiteral("  "), 1) >= 0)
        RemoveExtraSpaces(text);
    if (text.endsWith(u' '))
        RemoveSPACEend(text);

    // Comes last, so a host reading Text in LostFocus sees the tidied text.
    forwardFocusEvent(false, Qt::OtherFocusReason);
}

void Rivo_Text::forwardFocusEvent(bool in, Qt::FocusReason reason)
{
    // Hosts see the focus notifications on the control itself, after its own handling.
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, reason);
    // Delivered synchronously, so event filters on the control run before the GotFocus or
    // LostFocus signal.
    QCoreApplication::sendEvent(this, &event);
    if (in)
        emit GotFocus();
    else
        emit LostFocus();
}

// --- properties ----------------------------------------------------------------------------

QColor Rivo_Text::BackColor() const
{
    return box_->palette().color(QPalette::Active, QPalette::Base);
}

void Rivo_Text::setBackColor(const QColor &color)
{
    // Lasts until the next repaint of the background: enterField, leaveField and Enabled() each
    // set their own colour.
    box_->paintBack(color);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

QFont Rivo_Text::Font() const
{
    return box_->font();
}

void Rivo_Text::setBoxFont(const QFont &font)
{
    box_->setFont(font);
    emit PropertyChanged(QStringLiteral("Font"));
}

bool Rivo_Text::Enabled()
{
    const bool enabled = box_->isEnabled();
    // Reading the property has a side effect: the background becomes white or grey to match the
    // state, replacing any other colour.
    box_->paintBack(enabled ? kWhite : kGrey);
    return enabled;
}

void Rivo_Text::setBoxEnabled(bool enabled)
{
    // Does not touch the background; that happens when Enabled() is next read.
    box_->setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

QColor Rivo_Text::ForeColor() const
{
    return box_->palette().color(QPalette::Active, QPalette::Text);
}

void Rivo_Text::setForeColor(const QColor &color)
{
    QPalette pal = box_->palette();
    // The disabled group is left alone, so a disabled box keeps the palette's own text colour.
    pal.setColor(QPalette::Active, QPalette::Text, color);
    pal.setColor(QPalette::Inactive, QPalette::Text, color);
    box_->setPalette(pal);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

int Rivo_Text::SelStart() const
{
    // After a selection is made the cursor can stand at its end, so the start is taken from the
    // selection when there is one.
    return box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
}

void Rivo_Text::setSelStart(int start)
{
    // Also drops any selection, so callers set SelStart before SelLength.
    box_->setCursorPosition(std::clamp(start, 0, static_cast<int>(box_->text().length())));
    emit PropertyChanged(QStringLiteral("SelStart"));
}

int Rivo_Text::SelLength() const
{
    return box_->selectionLength();
}

void Rivo_Text::setSelLength(int length)
{
    const int start = SelStart();
    // With 10 characters and a start of 8, a length of 5 is cut to 2. The start is within the
    // text, so the upper bound cannot be negative.
    const int n = std::clamp(length, 0, static_cast<int>(box_->text().length()) - start);
    if (n > 0)
        box_->setSelection(start, n);
    else
        box_->setCursorPosition(start);
    emit PropertyChanged(QStringLiteral("SelLength"));
}

QString Rivo_Text::SelText() const
{
    return box_->selectedText();
}

void Rivo_Text::setSelText(const QString &text)
{
    // Replaces the selection, or inserts at the cursor when nothing is selected.
    box_->insert(text);
    emit PropertyChanged(QStringLiteral("SelText"));
}

int Rivo_Text::MaxLength() const
{
    return maxLength_;
}

void Rivo_Text::setMaxLength(int length)
{
    // Zero means no limit, and negative values become zero. Text already in the box is not
    // shortened.
    maxLength_ = std::max(0, length);
    emit PropertyChanged(QStringLiteral("MaxLength"));
}

QString Rivo_Text::ToolTipText() const
{
    return box_->toolTip();
}

void Rivo_Text::setToolTipText(const QString &text)
{
    box_->setToolTip(text);
    emit PropertyChanged(QStringLiteral("ToolTipText"));
}

bool Rivo_Text::UPTEXT() const
{
    return upText_;
}

void Rivo_Text::setUPTEXT(bool on)
{
    upText_ = on;
    emit PropertyChanged(QStringLiteral("UPTEXT"));
}

bool Rivo_Text::NUMERICO() const
{
    return numerico_;
}

void Rivo_Text::setNUMERICO(bool on)
{
    numerico_ = on;
    emit PropertyChanged(QStringLiteral("NUMERICO"));
}

QString Rivo_Text::ALABEL() const
{
    return label_->text();
}

void Rivo_Text::setALABEL(const QString &caption)
{
    label_->setText(caption);
    // A new caption can be wider or narrower than the old one, and the label is sized to fit it.
    layoutBox();
    emit PropertyChanged(QStringLiteral("ALABEL"));
}

QString Rivo_Text::TXTUSUARIO() const
{
    return box_->text();
}

void Rivo_Text::setTXTUSUARIO(const QString &text)
{
    // Shares its storage with Text: both write the same box, and they differ only in the name
    // passed to PropertyChanged.
    writeBox(text);
    emit PropertyChanged(QStringLiteral("TXTUSUARIO"));
}

QString Rivo_Text::Text() const
{
    return box_->text();
}

void Rivo_Text::setText(const QString &text)
{
    writeBox(text);
    emit PropertyChanged(QStringLiteral("Text"));
}

int Rivo_Text::Alignment() const
{
    // The vertical flags are masked off, so they cannot affect the result.
    const Qt::Alignment a = box_->alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

void Rivo_Text::setAlignment(int alignment)
{
    // 1 is right and 2 is centre; any other number falls back to left. The vertical flag is added
    // because setAlignment replaces all flags at once.
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment == 1)
        a = Qt::AlignRight;
    else if (alignment == 2)
        a = Qt::AlignHCenter;
    box_->setAlignment(a | Qt::AlignVCenter);
    emit PropertyChanged(QStringLiteral("Alignment"));
}

int Rivo_Text::Appearance() const
{
    // Follows the focus look: 0 while the field is entered, 1 otherwise.
    return box_->flat_ ? 0 : 1;
}

// --- design-time settings -------------------------------------------------------------------

void Rivo_Text::InitProperties()
{
    layoutBox();
    // Uses the setters, so PropertyChanged is raised for each value, unlike in ReadProperties.
    setUPTEXT(false);
    setNUMERICO(false);
    setMaxLength(kDesignMaxLength);
}

namespace {

QFont ambientFont(const QWidget *w)
{
    // Falls back to the application's font for a control without a parent. Writing and reading
    // both use this as the default for Font.
    return w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
}

}  // namespace

void Rivo_Text::WriteProperties(Rivo_PropertyBag &bag) const
{
    // System colours, resolved from the palette at the time of the call, so the defaults follow
    // the current theme.
    const QColor backDefault = fromOleColor(0x80000005);
    const QColor foreDefault = fromOleColor(0x80000008);
    // The defaults here pair with those in ReadProperties, name by name and in the same order; a
    // change to one side needs the same change on the other.
    bag.WriteProperty(QStringLiteral("ALABEL"), label_->text(), kStoredCaptionDefault);
    bag.WriteProperty(QStringLiteral("BackColor"), BackColor(), backDefault);
    bag.WriteProperty(QStringLiteral("Font"), box_->font(), ambientFont(this));
    bag.WriteProperty(QStringLiteral("TXTUSUARIO"), box_->text(), QString());
    bag.WriteProperty(QStringLiteral("Text"), box_->text(), QString());
    // Asks the box directly, because Enabled() would repaint the background.
    bag.WriteProperty(QStringLiteral("Enabled"), box_->isEnabled(), true);
    bag.WriteProperty(QStringLiteral("ForeColor"), ForeColor(), foreDefault);
    bag.WriteProperty(QStringLiteral("SelText"), box_->selectedText(), QString());
    bag.WriteProperty(QStringLiteral("MaxLength"), maxLength_, kDesignMaxLength);
    bag.WriteProperty(QStringLiteral("ToolTipText"), box_->toolTip(), QString());
    bag.WriteProperty(QStringLiteral("UPTEXT"), upText_, false);
    bag.WriteProperty(QStringLiteral("NUMERICO"), numerico_, false);
    bag.WriteProperty(QStringLiteral("ALABEL"), label_->text(), kDefaultCaption);
    bag.WriteProperty(QStringLiteral("Text"), box_->text(), QString());
    bag.WriteProperty(QStringLiteral("Alignment"), Alignment(), 0);
}

void Rivo_Text::ReadProperties(const Rivo_PropertyBag &bag)
{
    const QColor backDefault = fromOleColor(0x80000005);
    const QColor foreDefault = fromOleColor(0x80000008);
    // Read again further down with another default. The later read decides the caption that stays.
    label_->setText(bag.ReadProperty(QStringLiteral("ALABEL"), kStoredCaptionDefault).toString());
    box_->paintBack(bag.ReadProperty(QStringLiteral("BackColor"), backDefault).value<QColor>());
    box_->setFont(bag.ReadProperty(QStringLiteral("Font"), ambientFont(this)).value<QFont>());
    box_->setText(bag.ReadProperty(QStringLiteral("TXTUSUARIO"), QString()).toString());
    box_->setText(bag.ReadProperty(QStringLiteral("Text"), QString()).toString());
    box_->setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    {
        QPalette pal = box_->palette();
        const QColor fore = bag.ReadProperty(QStringLiteral("ForeColor"), foreDefault).value<QColor>();
        // The same two groups as in setForeColor, set directly so that loading raises no
        // PropertyChanged.
        pal.setColor(QPalette::Active, QPalette::Text, fore);
        pal.setColor(QPalette::Inactive, QPalette::Text, fore);
        box_->setPalette(pal);
    }
    box_->insert(bag.ReadProperty(QStringLiteral("SelText"), QString()).toString());
    // Clamped as in setMaxLength, so a stored negative number also means no limit.
    maxLength_ = std::max(0, bag.ReadProperty(QStringLiteral("MaxLength"), kDesignMaxLength).toInt());
    box_->setToolTip(bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString());
    upText_ = bag.ReadProperty(QStringLiteral("UPTEXT"), false).toBool();
    numerico_ = bag.ReadProperty(QStringLiteral("NUMERICO"), false).toBool();
    label_->setText(bag.ReadProperty(QStringLiteral("ALABEL"), kDefaultCaption).toString());
    // The last write to the box, so this value replaces what the earlier TXTUSUARIO, Text and
    // SelText reads put there.
    box_->setText(bag.ReadProperty(QStringLiteral("Text"), QString()).toString());
    {
        const int a = bag.ReadProperty(QStringLiteral("Alignment"), 0).toInt();
        box_->setAlignment((a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft)
                           | Qt::AlignVCenter);
    }
    // Needed after the captions are read, since setting the label's text does not place it again.
    layoutBox();
}
