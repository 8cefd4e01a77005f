/*
 * Builds the label for the marked-row counter: parented to the caller's widget, which then owns
 * it, with text updates left to callers.
 */
#include "Legendas.h"

#include <QLabel>

namespace jov::reports {

QLabel *contadorMarcas(QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QStringLiteral("lbl_qtd"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(13.5);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

}  // namespace jov::reports
