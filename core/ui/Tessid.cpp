#include "Tessid.h"

#include <QFocusEvent>

namespace jov::ui {

Tessid::Tessid(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    setMaxLength(10);
}

QString Tessid::Text() const { return displayText(); }

void Tessid::setText(const QString &valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty() || v == MascaraVazia)
        QLineEdit::setText(QString());
    else
        QLineEdit::setText(v);
}

bool Tessid::vazia() const
{
    const QString t = Text().trimmed();
    return t.isEmpty() || t == MascaraVazia;
}

QDate Tessid::data() const
{
    if (vazia())
        return {};
    return QDate::fromString(Text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void Tessid::setData(const QDate &d)
{
    setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QColor Tessid::BackColor() const { return palette().color(QPalette::Base); }

void Tessid::setBackColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

void Tessid::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    emit GotFocus();
}

void Tessid::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    emit LostFocus();
}

}  // namespace jov::ui
