/*
 * Drives Rivo_Text through its inner line edit and checks what a host program can observe: the
 * text, colours, signals and stored settings. Typing and most focus changes are synthetic events
 * sent straight to the box, which run their handlers before the send returns, so a captured local
 * can be checked on the next line. Only the test with real focus moves depends on window
 * activation and waits for it. Typing rules, leave clean-up and captions are tables of rows run
 * through one parameterised body each.
 */
#include "Rivo_Text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Readable names for parameterised cases.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Colours the control paints by itself: yellow while focused, white after leaving or when Enabled
// is read as true, grey when it is read as false.
const QColor kPaleYellow(255, 255, 128);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);

// Types one character the way a keyboard does: press (with its text), then release.
void typeKey(QWidget *w, const QString &ch)
{
    // Qt::Key values for Latin letters are the upper-case codes, so "a" travels as key 65 while
    // the event's text keeps the lower-case letter. The string must hold at least one character.
    int key = ch.toUpper().at(0).unicode();
    QString text = ch;
    // Qt::Key_Backspace is not character code 8, so the key taken from the text has to be
    // replaced; the text itself stays "\b".
    if (ch == QStringLiteral("\b"))
        key = Qt::Key_Backspace;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    // The release is part of typing here: the control removes a leading space on key-up, so a
    // press alone would leave the space in the box.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeText(QWidget *w, const QString &text)
{
    // Each character gets its own press and release, so whatever the control does on key-up has
    // finished before the next character arrives.
    for (const QChar c : text)
        typeKey(w, QString(c));
}

void focusIn(Rivo_Text &t, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // The event goes to the box without moving the application's real focus, which lets the focus
    // tests run with no window shown. The reason matters, because the control treats some reasons
    // as a pause and not as an entry or a leave.
    QFocusEvent e(QEvent::FocusIn, reason);
    QApplication::sendEvent(t.Text3(), &e);
}

void focusOut(Rivo_Text &t, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent e(QEvent::FocusOut, reason);
    QApplication::sendEvent(t.Text3(), &e);
}

}  // namespace

// --- typed characters ---------------------------------------------------------------------

struct TypingCase {
    const char *name;
    bool upText;
    bool numerico;
    QString initial;
    QString keys;                    // "\b" is Backspace
    // Gets the code by reference and may change it; an empty function means that no handler is
    // connected.
    std::function<void(int &)> host; // the host's KeyPress handler, if any
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypingCase.
void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class TypingPipeline : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingPipeline, FiltersWhatIsTyped)
{
    const TypingCase &c = GetParam();
    Rivo_Text t;
    t.setUPTEXT(c.upText);
    t.setNUMERICO(c.numerico);
    t.setText(c.initial);
    // With the caret after the last character, Backspace takes that character: "123" becomes "12".
    t.Text3()->setCursorPosition(int(c.initial.length()));
    // The test keeps rows without a handler out of connect(); calling an empty std::function would
    // throw.
    if (c.host)
        QObject::connect(&t, &Rivo_Text::KeyPress, c.host);
    typeText(t.Text3(), c.keys);
    EXPECT_EQ(t.Text(), c.expected);
}

// The rows pin the order of the steps: the host's handler runs first and the filters judge what it
// leaves. A y rewritten to 39 becomes an apostrophe and is refused, giving "xz"; an a rewritten to
// q is then raised to "Q". A code set to 0 is dropped, and one set to 8 acts as Backspace, so "ab"
// becomes "a". Only a to z are raised, so the accented letter stays lower case.
INSTANTIATE_TEST_SUITE_P(
    RivoText, TypingPipeline,
    ::testing::Values(
        TypingCase{"plain", false, false, "", "Ab1 c", {}, "Ab1 c"},
        TypingCase{"apostrophe_refused", false, false, "", "d'agua", {}, "dagua"},
        TypingCase{"uptext_ascii", true, false, "", "abz", {}, "ABZ"},
        TypingCase{"uptext_keeps_accents", true, false, "", u8"aá", {}, u8"Aá"},
        TypingCase{"numerico_refuses_letters", false, true, "", "1a'2", {}, "12"},
        TypingCase{"numerico_keeps_backspace", false, true, "123", "\b", {}, "12"},
        TypingCase{"host_zeroes", false, false, "", "abc",
                   [](int &k) { if (k == 'b') k = 0; }, "ac"},
        TypingCase{"host_rewrites_into_apostrophe", false, false, "", "xyz",
                   [](int &k) { if (k == 'y') k = 39; }, "xz"},
        TypingCase{"host_rewrite_then_uptext", true, false, "", "a",
                   [](int &k) { k = 'q'; }, "Q"},
        TypingCase{"host_zero_wins_over_numerico", false, true, "", "123",
                   [](int &k) { if (k == '2') k = 0; }, "13"},
        TypingCase{"host_turns_key_into_backspace", false, false, "ab", "x",
                   [](int &k) { if (k == 'x') k = 8; }, "a"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RivoText, HostSeesTheRawCodeBeforeTheFilters)
{
    Rivo_Text t;
    t.setUPTEXT(true);
    QList<int> seen;
    QObject::connect(&t, &Rivo_Text::KeyPress, [&](int &k) { seen << k; });
    typeText(t.Text3(), "a'");
    // The handler records 97 and not 65, and also the apostrophe (39) that the box refuses
    // afterwards.
    EXPECT_EQ(seen, (QList<int>{'a', 39}));
    EXPECT_EQ(t.Text(), "A");
}

TEST(RivoText, MaxLengthLimitsTypingOnly)
{
    Rivo_Text t;
    EXPECT_EQ(t.MaxLength(), 50);
    // Eighty characters are more than the default limit of 50, so a cut on a host write would
    // show.
    const QString longText(80, u'x');
    t.setText(longText);
    EXPECT_EQ(t.Text(), longText);  // a host write is kept whole
    t.setTXTUSUARIO(longText + "y");
    EXPECT_EQ(t.TXTUSUARIO().length(), 81);

    t.setText("");
    t.setMaxLength(3);
    typeText(t.Text3(), "abcd");
    EXPECT_EQ(t.Text(), "abc");
    typeKey(t.Text3(), "\b");  // Backspace still works at the limit
    EXPECT_EQ(t.Text(), "ab");

    // Seventy typed characters exceed both the 3 set above and the default 50, so neither limit
    // may still apply once the value is 0.
    t.setMaxLength(0);
    t.setText("");
    typeText(t.Text3(), QString(70, u'z'));
    EXPECT_EQ(t.Text().length(), 70);
}

TEST(RivoText, PastingIsHeldToMaxLength)
{
    Rivo_Text t;
    t.setMaxLength(5);
    QLineEdit *box = t.Text3();
    // The event carries no text, so it can act only as the paste shortcut and cannot type a "v".
    auto ctrlV = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
    };
    QGuiApplication::clipboard()->setText("xyz'12");

    t.setText("ab");
    // Two characters held under a limit of 5 leave room for three, so only "xyz" of the six on the
    // clipboard goes in, between a and b.
    box->setCursorPosition(1);
    ctrlV();
    EXPECT_EQ(t.Text(), "axyzb");  // as much as fits, where the caret is, unfiltered

    // A selection is replaced: its room counts.
    box->setSelection(1, 3);
    QGuiApplication::clipboard()->setText("1234567");
    ctrlV();
    EXPECT_EQ(t.Text(), "a123b");

    // A full box takes nothing and keeps what it holds.
    box->setCursorPosition(5);
    ctrlV();
    EXPECT_EQ(t.Text(), "a123b");

    // The context menu's paste.
    t.setText("ab");
    box->setCursorPosition(2);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &menuEvent);
    // Qt gives the line edit's standard context menu this object name, which is the way to reach
    // it from outside.
    auto *menu = box->findChild<QMenu *>("qt_edit_menu");
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    // The action's text may carry the shortcut after the word, so only its start is compared. This
    // expects Qt's untranslated English texts.
    const auto paste = std::find_if(actions.begin(), actions.end(),
                                    [](QAction *a) { return a->text().startsWith("&Paste"); });
    // Stops the test before the iterator is dereferenced if no paste action was found.
    ASSERT_NE(paste, actions.end());
    (*paste)->trigger();
    menu->close();
    // Two characters held leave room for three of "1234567".
    EXPECT_EQ(t.Text(), "ab123");

    // Text dropped from another program.
    t.setText("abcd");
    QMimeData data;
    data.setText("XYZ");
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(box)->event(&drop);  // straight to the box: no drag is running
    // Four characters held leave room for one, the X. Where it lands depends on the drop point and
    // the font, so only the length and the letters are checked.
    EXPECT_EQ(t.Text().length(), 5);
    EXPECT_TRUE(t.Text().contains("X") && !t.Text().contains("Y")) << t.Text().toStdString();

    // Without a limit the whole clipboard goes in; a host write stays uncut.
    t.setMaxLength(0);
    t.setText("");
    QGuiApplication::clipboard()->setText(QString(70, u'z'));
    ctrlV();
    EXPECT_EQ(t.Text().length(), 70);
    t.setMaxLength(3);
    // Ten characters against a limit of 3: the limit that has just held back pastes must not touch
    // setText().
    t.setText("host write");
    EXPECT_EQ(t.Text(), "host write");
}

// --- key release ------------------------------------------------------------------------------

TEST(RivoText, LeadingSpaceGoesOnKeyUpAfterTheHostSawIt)
{
    Rivo_Text t;
    QStringList seenByHost;
    // The handler runs inside the key release and reads the box at that moment, so it records the
    // single space before the control removes it.
    QObject::connect(&t, &Rivo_Text::KeyUp, [&](int &, int &) { seenByHost << t.Text(); });

    typeKey(t.Text3(), " ");
    EXPECT_EQ(t.Text(), "");
    EXPECT_EQ(seenByHost, QStringList{" "});

    t.setText("silva");
    // The space goes in before the s and the box holds " silva" until the release. After the
    // removal the caret has to be at 0 again and not at the end of the text.
    t.Text3()->setCursorPosition(0);
    typeKey(t.Text3(), " ");
    EXPECT_EQ(t.Text(), "silva");
    EXPECT_EQ(t.Text3()->cursorPosition(), 0);
}

// --- focus ------------------------------------------------------------------------------------

struct LeaveCase {
    QString before;
    QString after;
    int changes;  // Change events raised by the clean-up
};

void PrintTo(const LeaveCase &c, std::ostream *os)
{
    *os << '"' << c.before.toStdString() << "\" -> \"" << c.after.toStdString() << '"';
}

class LeaveCleanUp : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveCleanUp, HostLeaveHandlerReadsTheCleanText)
{
    const LeaveCase &c = GetParam();
    Rivo_Text t;
    t.setText(c.before);
    focusIn(t);
    int changes = 0;
    QString seenBySignal, seenByFilter;
    // Connected after setText() and focusIn(), so the counter sees only the changes raised by the
    // clean-up.
    QObject::connect(&t, &Rivo_Text::Change, [&] { ++changes; });
    QObject::connect(&t, &Rivo_Text::LostFocus, [&] { seenBySignal = t.Text(); });
    // Stands for a host that watches the control with an event filter and not with the signal. It
    // returns false so that the event goes on as usual.
    struct Filter : QObject {
        QString *seen;
        Rivo_Text *t;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusOut)
                *seen = t->Text();
            return false;
        }
    } filter;
    filter.seen = &seenByFilter;
    filter.t = &t;
    // Installed on the control, while focusOut() sends to the box. The filter therefore sees the
    // event only because the control forwards it to itself, and the text it reads shows that the
    // clean-up came first.
    t.installEventFilter(&filter);

    focusOut(t);
    EXPECT_EQ(t.Text(), c.after);
    EXPECT_EQ(seenBySignal, c.after);
    EXPECT_EQ(seenByFilter, c.after);
    EXPECT_EQ(changes, c.changes);
}

// Runs of spaces are reduced first, then one trailing space is removed, and each step that alters
// the text raises one Change. "a   b  " goes to "a b " and then to "a b", which makes 2; "abc "
// needs only the second step.
INSTANTIATE_TEST_SUITE_P(RivoText, LeaveCleanUp,
                         ::testing::Values(LeaveCase{"a   b  ", "a b", 2},
                                           LeaveCase{"joão  da   silva", "joão da silva", 1},
                                           LeaveCase{"abc ", "abc", 1},
                                           LeaveCase{" ", "", 1},
                                           // The search for a double space starts at the
                                           // second character: a run of three at the very
                                           // start shrinks to one, a run of two there is
                                           // not seen.
                                           LeaveCase{"   ana", " ana", 1},
                                           LeaveCase{"  ana", "  ana", 0},
                                           LeaveCase{"abc", "abc", 0}));

TEST(RivoText, FocusLookAndWhiteAfterLeaving)
{
    Rivo_Text t;
    t.setText("Maria");
    // A colour other than white shows that leaving paints the box white and does not restore what
    // the host had set.
    t.setBackColor(QColor(255, 255, 225));  // a host's own colour
    focusIn(t);
    EXPECT_EQ(t.Appearance(), 0);
    EXPECT_TRUE(t.Font().bold());
    EXPECT_TRUE(t.Label1()->font().bold());
    EXPECT_EQ(t.BackColor(), kPaleYellow);
    // Entering selects the whole text: start 0 and the five characters of "Maria".
    EXPECT_EQ(t.SelStart(), 0);
    EXPECT_EQ(t.SelLength(), 5);

    focusOut(t);
    EXPECT_EQ(t.Appearance(), 1);
    EXPECT_FALSE(t.Font().bold());
    EXPECT_FALSE(t.Label1()->font().bold());
    EXPECT_EQ(t.BackColor(), kWhite);
}

TEST(RivoText, MessageBoxOrListTakingTheFocusIsNotALeave)
{
    // With these two reasons the focus goes to another window or a pop-up, and the user is
    // expected back in the same field. Each reason gets a fresh control so that the counters start
    // at zero.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        Rivo_Text t;
        t.setText("a  b ");
        int left = 0, entered = 0;
        QObject::connect(&t, &Rivo_Text::LostFocus, [&] { ++left; });
        QObject::connect(&t, &Rivo_Text::GotFocus, [&] { ++entered; });
        focusIn(t);
        focusOut(t, reason);
        EXPECT_EQ(t.Text(), "a  b ");
        EXPECT_EQ(t.BackColor(), kPaleYellow);
        focusIn(t, reason);  // back from the box: not a new entry
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(left, 0);
        // An ordinary leave after the pause must still clean the text and raise LostFocus, exactly
        // once.
        focusOut(t);
        EXPECT_EQ(t.Text(), "a b");
        EXPECT_EQ(left, 1);
    }
}

TEST(RivoText, RealFocusMovesBetweenFields)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Created without a parent; addWidget() hands both to the window, which deletes them when it
    // goes out of scope.
    auto *a = new Rivo_Text;
    auto *b = new Rivo_Text;
    layout->addWidget(a);
    layout->addWidget(b);
    window.show();
    window.activateWindow();
    // Real focus events need an active window, so nothing below would mean anything if activation
    // failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    a->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(a->hasFocus());
    a->setText("x   y ");
    QString seen;
    QObject::connect(a, &Rivo_Text::LostFocus, [&] { seen = a->Text(); });
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(seen, "x y");
    EXPECT_EQ(b->BackColor(), kPaleYellow);

    // Focus leaves for another window, is moved meanwhile, and comes back elsewhere:
    // the field it left is left after all.
    b->setText("p  q");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Losing the active window is not a leave, so the double space is still there.
    EXPECT_EQ(b->Text(), "p  q");
    // While its window is inactive, setFocus() only chooses the widget that gets the focus when
    // the window is active again. The box in b gets no ordinary focus-out at this point.
    a->setFocus(Qt::OtherFocusReason);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(a->hasFocus());
    // The postponed leave has now been carried out on b, with both the space clean-up and the
    // white background.
    EXPECT_EQ(b->Text(), "p q");
    EXPECT_EQ(b->BackColor(), kWhite);
}

TEST(RivoText, ReadingEnabledRepaints)
{
    Rivo_Text t;
    // A colour that is neither grey nor white, so each repaint can be told from no repaint.
    t.setBackColor(QColor(10, 20, 30));
    t.setBoxEnabled(false);
    EXPECT_EQ(t.BackColor(), QColor(10, 20, 30));  // writing does not paint
    EXPECT_FALSE(t.Enabled());
    EXPECT_EQ(t.BackColor(), kGrey);
    t.setBoxEnabled(true);
    // Enabling the box leaves it grey until the property is read.
    EXPECT_EQ(t.BackColor(), kGrey);
    // Reading through the property system runs the same getter, so it repaints as well.
    EXPECT_TRUE(t.property("Enabled").toBool());
    EXPECT_EQ(t.BackColor(), kWhite);
}

TEST(RivoText, HostVisibleTextProperties)
{
    Rivo_Text t;
    // setProperty() returns true only for a declared property, so this also checks that the
    // lower-case name exists. The checks in Verificacoes.cpp read and write fields by that name.
    EXPECT_TRUE(t.setProperty("text", "abc"));
    EXPECT_EQ(t.property("TXTUSUARIO").toString(), "abc");
    EXPECT_EQ(t.property("Text").toString(), "abc");
    EXPECT_EQ(t.metaObject()->userProperty().name(), QByteArray("TXTUSUARIO"));
    // Start 1 and length 1 select the b of "abc"; writing SelText then replaces just that, giving
    // "aXYc".
    t.setSelStart(1);
    t.setSelLength(1);
    EXPECT_EQ(t.SelText(), "b");
    t.setSelText("XY");
    EXPECT_EQ(t.Text(), "aXYc");
}

// --- design-time settings ---------------------------------------------------------------------

class CaptionRoundTrip : public ::testing::TestWithParam<QString> {};

TEST_P(CaptionRoundTrip, EveryCaptionSurvives)
{
    Rivo_Text saved;
    saved.setALABEL(GetParam());
    Rivo_PropertyBag bag;
    saved.WriteProperties(bag);
    Rivo_Text loaded;
    // Passing through the byte form tests the serialised data as well as the values held in
    // memory.
    loaded.ReadProperties(Rivo_PropertyBag::fromByteArray(bag.toByteArray()));
    EXPECT_EQ(loaded.ALABEL(), GetParam());
}

// The empty caption is the delicate row: it has to come back empty and not as "Nome_label", which
// is what a missing key gives.
INSTANTIATE_TEST_SUITE_P(RivoText, CaptionRoundTrip,
                         ::testing::Values("Nome_label", "Nome da caixa", "Endereço", ""));

TEST(RivoText, PropertyStoreRoundTrip)
{
    Rivo_Text saved;
    QFont font("DejaVu Sans", 11);
    saved.setBoxFont(font);
    saved.setBackColor(QColor(1, 2, 3));
    saved.setForeColor(QColor(200, 0, 0));
    saved.setText("Rua das Flores");
    saved.setMaxLength(80);
    saved.setToolTipText("Logradouro");
    // Both typing modes are stored along with a mixed-case text without digits, so loading must
    // write the text without applying the typing rules.
    saved.setUPTEXT(true);
    saved.setNUMERICO(true);
    saved.setAlignment(2);
    saved.setBoxEnabled(false);

    Rivo_PropertyBag bag;
    saved.WriteProperties(bag);
    Rivo_Text loaded;
    loaded.ReadProperties(Rivo_PropertyBag::fromByteArray(bag.toByteArray()));
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_EQ(loaded.BackColor(), QColor(1, 2, 3));
    EXPECT_EQ(loaded.ForeColor(), QColor(200, 0, 0));
    EXPECT_EQ(loaded.Text(), "Rua das Flores");
    EXPECT_EQ(loaded.MaxLength(), 80);
    EXPECT_EQ(loaded.ToolTipText(), "Logradouro");
    EXPECT_TRUE(loaded.UPTEXT());
    EXPECT_TRUE(loaded.NUMERICO());
    EXPECT_EQ(loaded.Alignment(), 2);
    // Asks the box directly, since Enabled() would repaint it.
    EXPECT_FALSE(loaded.Text3()->isEnabled());
}

TEST(RivoText, DefaultsAreNotStoredAndMissingKeysReadAsDefaults)
{
    Rivo_Text fresh;
    Rivo_PropertyBag bag;
    fresh.WriteProperties(bag);
    // Only the caption is stored (it differs from the first default).
    EXPECT_EQ(bag.values().keys(), QStringList{"ALABEL"});

    Rivo_Text loaded;
    // Values other than the defaults come first, so reading an empty bag has to reset them and not
    // merely leave them alone.
    loaded.setMaxLength(5);
    loaded.setUPTEXT(true);
    loaded.ReadProperties(Rivo_PropertyBag());
    EXPECT_EQ(loaded.ALABEL(), "Nome_label");
    EXPECT_EQ(loaded.MaxLength(), 50);
    EXPECT_FALSE(loaded.UPTEXT());
    EXPECT_TRUE(loaded.Text3()->isEnabled());
}

TEST(RivoText, NewInstanceMarksItsSettingsChanged)
{
    Rivo_Text t;
    QStringList changed;
    QObject::connect(&t, &Rivo_Text::PropertyChanged, [&](const QString &n) { changed << n; });
    t.resize(200, 40);
    t.InitProperties();
    // The list is compared in order, so the sequence of the notifications is fixed too.
    EXPECT_EQ(changed, (QStringList{"UPTEXT", "NUMERICO", "MaxLength"}));
    // The box takes the control's full width but keeps a height of 19, although 25 pixels remain
    // below its top at 15.
    EXPECT_EQ(t.Text3()->width(), 200);
    EXPECT_EQ(t.Text3()->y(), 15);
    EXPECT_EQ(t.Text3()->height(), 19);
}
