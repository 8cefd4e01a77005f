#include "QuindleButton.h"

#include <QLabel>

#include <QHBoxLayout>

#include <QFocusEvent>
#include <QKeyEvent>

namespace jov::ui {

QuindleButton::QuindleButton(QWidget *parent) : QuindleButton(QString(), parent) {}

QuindleButton::QuindleButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    backColor_ = palette().color(QPalette::Button);
    // Never the dialog's default button: a button that looks it while the focus is elsewhere
    // would show a focus that is not there (the window's keys say what Enter does).
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &QuindleButton::Click);
}

void QuindleButton::keyPressEvent(QKeyEvent *e)
{
    // Enter that reaches the focused button is its click, as on any desktop.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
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
    // The base class goes first, so a GotFocus handler runs after Qt's own focus handling.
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
    // The picture comes from the parent's style, so pai must not be null.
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
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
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

QuindleButton *botaoIncluiNovo(QWidget *pai, const char *nome)
{
    auto *b = new QuindleButton(QStringLiteral("+"), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QStringLiteral("Inclui novo"));
    b->setFixedWidth(24);
    return b;
}

BarraPesquisa barraPesquisa(QWidget *janela)
{
    BarraPesquisa b;
    // The layout has no parent yet: the caller must add it to the window's layout, which then owns
    // it.
    b.layout = new QHBoxLayout;
    b.Lbl_Total = new QLabel(QStringLiteral("0"), janela);
    b.Lbl_Total->setObjectName(QStringLiteral("Lbl_Total"));
    QFont ft = b.Lbl_Total->font();
    ft.setBold(true);
    ft.setPointSizeF(13.5);
    b.Lbl_Total->setFont(ft);
    b.layout->addWidget(b.Lbl_Total);
    b.layout->addStretch();
    // Appends to the bar at once, so the order of the calls below is the order on screen.
    auto botao = [&](const char *nome, const QString &titulo, const QString &dica) {
        auto *bt = new QuindleButton(titulo, janela);
        bt->setObjectName(QLatin1String(nome));
        bt->setToolTip(dica);
        b.layout->addWidget(bt);
        return bt;
    };
    b.BT_Localiza = botao("BT_Localiza", QStringLiteral("Lista todos"), QStringLiteral("Pesquisar (F1)"));
    b.BT_cancelar = botao("BT_cancelar", QStringLiteral("Cancela"), QStringLiteral("Cancela (F3)"));
    b.BT_Sair = botao("BT_Sair", QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"));
    return b;
}

}  // namespace jov::ui
