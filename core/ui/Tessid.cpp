#include "Tessid.h"

#include <QFocusEvent>

namespace jov::ui {

Tessid::Tessid(QWidget *parent) : MaskedEdit(QStringLiteral("##/##/####"), parent) {}

QString Tessid::Text() const { return MaskedEdit::text(); }

void Tessid::setText(const QString &valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty() || v == MascaraVazia)
        MaskedEdit::setText(MascaraVazia);
    else
        MaskedEdit::setText(v);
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
    // Partly typed text or an impossible day such as 31/02/2024 gives an invalid QDate.
    return QDate::fromString(Text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void Tessid::setData(const QDate &d)
{
    // An invalid date clears the box.
    setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QColor Tessid::BackColor() const { return palette().color(QPalette::Base); }

void Tessid::setBackColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

namespace {
bool passageira(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }
}  // namespace

void Tessid::focusInEvent(QFocusEvent *e)
{
    MaskedEdit::focusInEvent(e);
    if (passageira(e->reason()) && dentro_)
        return;
    dentro_ = true;
    emit GotFocus();
}

void Tessid::focusOutEvent(QFocusEvent *e)
{
    MaskedEdit::focusOutEvent(e);
    if (passageira(e->reason()) || !dentro_)
        return;
    dentro_ = false;
    emit LostFocus();
}

}  // namespace jov::ui
