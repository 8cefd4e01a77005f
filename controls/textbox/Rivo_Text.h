#pragma once
// Rivo_Text: a caption label above a single-line text box, with the house typing rules
// (the apostrophe is always refused; optional upper-case and digits-only modes), a focus
// look (flat, bold, pale yellow while focused) and a clean-up of spaces on leaving.
//
// Events are signals. Those with arguments pass them by reference so a handler may change
// them: connect them directly (the default for objects of one thread), never queued.
// setFocus() on the control gives the focus to its box; focus-in and focus-out events are
// forwarded to the control itself after its own handling (GotFocus / LostFocus likewise),
// so a host's leave handler reads the cleaned text.
#include "RivoGlobal.h"
#include "Rivo_PropertyBag.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class Rivo_TextBox;

class RIVO_EXPORT Rivo_Text : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QFont Font READ Font WRITE setBoxFont)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setBoxEnabled)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(bool UPTEXT READ UPTEXT WRITE setUPTEXT)
    Q_PROPERTY(bool NUMERICO READ NUMERICO WRITE setNUMERICO)
    Q_PROPERTY(QString ALABEL READ ALABEL WRITE setALABEL)
    Q_PROPERTY(QString TXTUSUARIO READ TXTUSUARIO WRITE setTXTUSUARIO NOTIFY Change USER true)
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)
    Q_PROPERTY(QString text READ Text WRITE setText NOTIFY Change)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)

public:
    explicit Rivo_Text(QWidget *parent = nullptr);
    ~Rivo_Text() override;

    // Key codes: a typed character's code (Unicode; 8 Backspace, 13 Enter, 27 Esc, Ctrl+letter
    // 1..26), 0 discards it. Each method changes the code in place and returns it.
    int Maiuscula(int &KeyAscii);        // a..z -> A..Z, anything else unchanged
    int Numero_KeyPress(int &KeyAscii);  // keeps 0..9 and Backspace, else 0

    // Text helpers: each returns the result and also writes it into the box.
    QString RemoveSPACE(QString &esString);        // without its first character
    QString RemoveSPACEend(QString &esString);     // without its last character
    QString RemoveExtraSpaces(QString &esString);  // every run of spaces becomes one

    QColor BackColor() const;
    void setBackColor(const QColor &color);
    QFont Font() const;
    void setBoxFont(const QFont &font);
    // Reading repaints the box: white when enabled, grey when not. Writing only enables.
    bool Enabled();
    void setBoxEnabled(bool enabled);
    QColor ForeColor() const;
    void setForeColor(const QColor &color);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);
    // Limits typing only (0 = no limit); text written by the host is never cut.
    int MaxLength() const;
    void setMaxLength(int length);
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    bool UPTEXT() const;
    void setUPTEXT(bool on);
    bool NUMERICO() const;
    void setNUMERICO(bool on);
    QString ALABEL() const;
    void setALABEL(const QString &caption);
    QString TXTUSUARIO() const;
    void setTXTUSUARIO(const QString &text);
    QString Text() const;
    void setText(const QString &text);
    int Alignment() const;  // 0 left, 1 right, 2 centred
    void setAlignment(int alignment);

    // 0 flat (while focused), 1 three-dimensional.
    int Appearance() const;

    QLabel *Label1() const { return label_; }
    QLineEdit *Text3() const;

    // A newly placed instance: design width, flags off, MaxLength 50 (all marked changed).
    void InitProperties();
    // Design-time settings, written and read in one fixed order.
    void WriteProperties(Rivo_PropertyBag &bag) const;
    void ReadProperties(const Rivo_PropertyBag &bag);

    QSize sizeHint() const override;
    // Never narrower than its caption, so a layout cannot cut it.
    QSize minimumSizeHint() const override;

    // Twips to pixels at 1440 twips per inch and 96 pixels per inch.
    static int twipsToPixels(int twips);
    // An OLE colour (&HBBGGRR, or &H800000nn for a system colour) as a QColor.
    static QColor fromOleColor(quint32 ole);

signals:
    void Click();
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);  // KeyCode: Qt::Key; Shift: 1 shift, 2 ctrl, 4 alt
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int &Button, int &Shift, float &X, float &Y);  // X, Y in twips
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);
    void Change();
    void GotFocus();
    void LostFocus();
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class Rivo_TextBox;
    void typedCharacter(int &code);
    void keyReleased(int keyCode, int shift);
    void enterField();
    void leaveField();
    void forwardFocusEvent(bool in, Qt::FocusReason reason);
    void writeBox(const QString &text);
    void layoutBox();

    QLabel *label_ = nullptr;
    Rivo_TextBox *box_ = nullptr;
    bool upText_ = false;
    bool numerico_ = false;
    int maxLength_ = 50;
};
