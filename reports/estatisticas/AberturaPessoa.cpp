#include "AberturaPessoa.h"

#include "Rivo_Text.h"
#include "shell/Sessao.h"
#include "ui/Janelas.h"

#include <QDialog>

namespace jov::reports {

bool abrirPessoa(qint64 codigo)
{
    if (!Verifica_Permissao(QStringLiteral("AUT_cad")))
        return false;
    // Open lower in the stack, the person window is refused and keeps its person.
    QDialog *w = ui::Janelas::paraExibir(QStringLiteral("Frm_Eleitor"));
    if (!w)
        return false;
    if (auto *cod = w->findChild<Rivo_Text *>(QStringLiteral("Txtcod"))) {
        cod->setTXTUSUARIO(codigo > 0 ? QString::number(codigo) : QString());
        emit cod->LostFocus();  // the box's leave-field handler loads the person
    }
    ui::Janelas::exibir(w);
    return true;
}

}  // namespace jov::reports
