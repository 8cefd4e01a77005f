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

QuindleButton *botaoImagem(QWidget *pai, const QString &nome, const QString &dica, QStyle::StandardPixmap figura)
{
    auto *b = new QuindleButton(pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 36);
    return b;
}

QuindleButton *botaoLegenda(QWidget *pai, const QString &nome, const QString &legenda, const QString &dica)
{
    auto *b = new QuindleButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

QuindleButton *botaoLegenda(QWidget *pai, const QString &nome, const QString &legenda, const QString &dica,
                            QStyle::StandardPixmap figura)
{
    auto *b = botaoLegenda(pai, nome, legenda, dica);
    b->setIcon(pai->style()->standardIcon(figura));
    return b;
}

}  // namespace jov::ui
