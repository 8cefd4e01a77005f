#include "QuindleButton.h"

#include <QFocusEvent>

namespace jov::ui {

QuindleButton::QuindleButton(QWidget *parent) : QuindleButton(QString(), parent) {}

QuindleButton::QuindleButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    backColor_ = palette().color(QPalette::Button);
    connect(this, &QPushButton::clicked, this, &QuindleButton::Click);
}

void QuindleButton::setBackColor(const QColor &c)
{
    backColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Button, c);
    setPalette(p);
    setAutoFillBackground(true);
    update();
}

void QuindleButton::focusInEvent(QFocusEvent *e)
{
    QPushButton::focusInEvent(e);
    emit GotFocus();
}

void QuindleButton::focusOutEvent(QFocusEvent *e)
{
    QPushButton::focusOutEvent(e);
    emit LostFocus();
}

}  // namespace jov::ui
