#pragma once
// The date box: its value reads and writes as "dd/MM/yyyy"; empty it reads back as the
// empty mask "__/__/____" (windows treat both the empty text and the mask as no date).
#include <QColor>
#include <QDate>
#include "MaskedEdit.h"

namespace jov::ui {

class Tessid : public MaskedEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE setText USER true)
    Q_PROPERTY(QString Value READ Text WRITE setText)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
public:
    static inline const QString MascaraVazia = QStringLiteral("__/__/____");

    explicit Tessid(QWidget *parent = nullptr);

    // The value as shown: "dd/MM/yyyy", partly typed text, or "__/__/____" when empty.
    QString Text() const;
    QString Value() const { return Text(); }
    // Accepts "dd/MM/yyyy", "" or "__/__/____" (both clear the box).
    void setText(const QString &valor);
    void setValue(const QString &valor) { setText(valor); }

    // True when the box holds no date (empty text or the empty mask, after trimming).
    bool vazia() const;
    // The date typed, invalid when empty or not a real date.
    QDate data() const;
    void setData(const QDate &d);
    void limpar() { setText(QString()); }

    QColor BackColor() const;
    void setBackColor(const QColor &c);

signals:
    // As the enhanced text box's: a message box, a drop-down list or the window itself going
    // inactive (closing, another program) does not leave the field, and coming back does not
    // enter it again.
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool dentro_ = false;  // entered and not yet left
};

}  // namespace jov::ui
