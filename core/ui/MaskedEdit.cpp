#include "MaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace jov::ui {
namespace {

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

MaskedEdit::MaskedEdit(const QString &mascara, QWidget *parent) : MaskedEdit(parent)
{
    setMask(mascara);
}

void MaskedEdit::setMask(const QString &mascara)
{
    mascara_ = mascara;
    if (mascara_.isEmpty())
        return;
    digitos_.truncate(lugares());
    mostrar();
}

int MaskedEdit::lugares() const
{
    return int(mascara_.count(u'#'));
}

bool MaskedEdit::completo() const
{
    return digitos_.size() == lugares();
}

QString MaskedEdit::ClipText() const
{
    if (mascara_.isEmpty()) {
        QString so;
        for (QChar c : QLineEdit::text()) {
            if (ehDigito(c))
                so += c;
        }
        return so;
    }
    return digitos_;
}

void MaskedEdit::setText(const QString &texto)
{
    if (mascara_.isEmpty()) {
        QLineEdit::setText(texto);
        return;
    }

    QString novos;
    bool aceito = false;
    if (texto.size() == mascara_.size()) {
        // A masked text: literals in place, digits from the left, then prompts.
        aceito = true;
        bool vazio = false;
        for (qsizetype i = 0; i < texto.size() && aceito; ++i) {
            const QChar m = mascara_[i];
            const QChar c = texto[i];
            if (m != u'#') {
                aceito = c == m;
            } else if (c == kPrompt) {
                vazio = true;
            } else if (ehDigito(c) && !vazio) {
                novos += c;
            } else {
                aceito = false;
            }
        }
    }
    if (!aceito && texto.size() <= lugares()) {
        // Empty, or the bare digits as stored.
        aceito = true;
        for (QChar c : texto)
            aceito = aceito && ehDigito(c);
        novos = aceito ? texto : QString();
    }
    if (!aceito) {
        qWarning("MaskedEdit: \"%s\" does not fit the mask \"%s\"; field cleared",
                 qUtf8Printable(texto), qUtf8Printable(mascara_));
        novos.clear();
    }
    digitos_ = novos;
    mostrar();
}

void MaskedEdit::mostrar()
{
    QString exibido = mascara_;
    qsizetype proximo = 0;
    int cursor = -1;
    for (qsizetype i = 0; i < exibido.size(); ++i) {
        if (exibido[i] != u'#')
            continue;
        if (proximo < digitos_.size()) {
            exibido[i] = digitos_[proximo++];
        } else {
            exibido[i] = kPrompt;
            if (cursor < 0)
                cursor = int(i);
        }
    }
    if (QLineEdit::text() != exibido)
        QLineEdit::setText(exibido);
    setCursorPosition(cursor < 0 ? int(exibido.size()) : cursor);
}

void MaskedEdit::acrescentar(const QString &texto)
{
    const QString antes = QLineEdit::text();
    for (QChar c : texto) {
        if (ehDigito(c) && digitos_.size() < lugares())
            digitos_ += c;
    }
    mostrar();
    if (QLineEdit::text() != antes)
        emit textEdited(QLineEdit::text());
}

bool MaskedEdit::tudoSelecionado() const
{
    return hasSelectedText() && selectedText().size() == QLineEdit::text().size();
}

void MaskedEdit::keyPressEvent(QKeyEvent *event)
{
    if (mascara_.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QString antes = QLineEdit::text();
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (tudoSelecionado())
            digitos_.clear();
        else if (event->key() == Qt::Key_Backspace && !digitos_.isEmpty())
            digitos_.chop(1);
        mostrar();
        if (QLineEdit::text() != antes)
            emit textEdited(QLineEdit::text());
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        if (tudoSelecionado())
            digitos_.clear();
        acrescentar(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (event == QKeySequence::Cut || event == QKeySequence::Undo || event == QKeySequence::Redo
        || event == QKeySequence::DeleteEndOfLine || event == QKeySequence::DeleteStartOfWord
        || event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteCompleteLine) {
        event->accept();
        return;
    }

    const QString t = event->text();
    const bool imprimivel = !t.isEmpty() && t.at(0).isPrint()
                            && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (imprimivel) {
        if (ehDigito(t.at(0)) && tudoSelecionado())
            digitos_.clear();
        acrescentar(t);
        event->accept();
        return;
    }
    // Navigation, copy, select-all, Enter, Esc, Tab and function keys behave as usual.
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (mascara_.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    acrescentar(event->commitString());
    event->accept();
}

}  // namespace jov::ui
