#include "Teclas.h"

#include "checks/Verificacoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace jov::ui {

Teclas Teclas::padrao(QWidget *janela)
{
    Teclas t;
    // The handlers can be copied and outlive the window, so they hold a guarded pointer.
    QPointer<QWidget> j(janela);
    t.enter = [j] { return j && proximoCampo(j); };
    t.esc = [j] {
        if (j)
            j->close();
        return true;
    };
    return t;
}

bool proximoCampo(QWidget *janela)
{
    if (!janela)
        return false;
    QWidget *atual = QApplication::focusWidget();
    if (!atual || atual->window() != janela->window())
        atual = janela->focusWidget() ? janela->focusWidget() : janela;
    QWidget *w = atual->nextInFocusChain();
    while (w && w != atual) {
        if (w->window() == janela->window() && (w->focusPolicy() & Qt::TabFocus)
            && w->isEnabled() && w->isVisibleTo(janela->window()) && !w->focusProxy()) {
            focarPeloTeclado(w);
            return true;
        }
        w = w->nextInFocusChain();
    }
    return false;
}

void focarPeloTeclado(QWidget *campo)
{
    if (!campo)
        return;
    // As after Tab: the style then draws the focus frame of buttons, options, check boxes
    // and lists, whose own look does not change with the focus.
    campo->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    campo->setFocus(Qt::TabFocusReason);
}

EsquemaTeclas::EsquemaTeclas(QWidget *janela, Teclas teclas)
    : QObject(janela), janela_(janela), teclas_(std::move(teclas))
{
    setObjectName(QStringLiteral("jov_esquema_teclas"));
    // The filter sits on the application because one on the window would not see keys sent to its
    // child fields.
    qApp->installEventFilter(this);
}

EsquemaTeclas *EsquemaTeclas::instalar(QWidget *janela, Teclas teclas)
{
    if (!janela)
        return nullptr;
    // Swap the handlers in the existing filter; a second one would answer each key twice.
    if (auto *antigo = de(janela)) {
        antigo->teclas_ = std::move(teclas);
        return antigo;
    }
    return new EsquemaTeclas(janela, std::move(teclas));
}

EsquemaTeclas *EsquemaTeclas::de(QWidget *janela)
{
    return janela ? janela->findChild<EsquemaTeclas *>(QStringLiteral("jov_esquema_teclas"),
                                                       Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool EsquemaTeclas::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !janela_ || !alvo->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(alvo);
    // For a field inside a dialog, window() is that dialog, so an open child dialog does not
    // trigger its parent's keys.
    if (w->window() != janela_)
        return false;
    auto *k = static_cast<QKeyEvent *>(evento);
    // Ctrl and Alt combinations stay with the field; Shift and the keypad flag do not matter.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const Teclas::Acao *acao = nullptr;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: acao = &teclas_.enter; break;
    case Qt::Key_Escape: acao = &teclas_.esc; break;
    case Qt::Key_F1: acao = &teclas_.f1; break;
    case Qt::Key_F3: acao = &teclas_.f3; break;
    case Qt::Key_F4: acao = &teclas_.f4; break;
    case Qt::Key_F5: acao = &teclas_.f5; break;
    default: return false;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool esc = k->key() == Qt::Key_Escape;
    // The dialog's own Esc (reject) and Enter (press the default button) are no way out of
    // a window: a key the window does not answer does nothing once it reaches the window
    // itself. Before that, Enter still reaches a focused button (its own click) and a
    // multi-line box.
    if (!*acao) {
        if (esc || (enter && w == janela_))
            return true;
        // True swallows the key, so Enter in a plain line edit ends here, while a button or
        // multi-line box still gets it.
        if (enter)
            return !(qobject_cast<QAbstractButton *>(w) || qobject_cast<QPlainTextEdit *>(w)
                     || qobject_cast<QTextEdit *>(w));
        return false;
    }
    // At the window itself Enter and Esc are used up whatever the handler returns, or QDialog
    // would apply its own meaning to them.
    if (w == janela_ && (enter || esc)) {
        Teclas::Acao copia = *acao;
        copia();
        return true;
    }
    // The handler may close or destroy the window: copy it first.
    Teclas::Acao copia = *acao;
    return copia();
}

bool maiusculaNaCaixa(QLineEdit *caixa, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const QString t = static_cast<QKeyEvent *>(evento)->text();
    // Keys that yield no text, or something other than a single letter, take the normal path.
    if (t.size() != 1 || !t.at(0).isLetter())
        return false;
    int tecla = t.at(0).unicode();
    // A result equal to the typed code means there is nothing to change, and the box handles the
    // key itself.
    if (Tecla_Maiuscula(tecla) == t.at(0).unicode())
        return false;
    // insert() replaces the selection, as normal typing does.
    caixa->insert(QString(QChar(tecla)));
    return true;
}

}  // namespace jov::ui
