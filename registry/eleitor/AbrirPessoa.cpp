/*
 * Checks the permission, then whether the person window may take another code, and only then loads
 * and shows it, so a refusal leaves an open window's contents alone.
 */
#include "AbrirPessoa.h"

#include "Frm_Eleitor.h"
#include "Rivo_Text.h"
#include "shell/Sessao.h"
#include "ui/Janelas.h"

namespace jov::registry {

AberturaPessoa abrirPessoa(qint64 codigo, SePorBaixo seAberta)
{
    if (!Verifica_Permissao(QStringLiteral("AUT_cad")))
        return AberturaPessoa::Recusada;
    Frm_Eleitor *w = ui::Janelas::existente<Frm_Eleitor>();
    const bool porBaixo = w && ui::Janelas::naPilha(w);
    if (porBaixo && seAberta == SePorBaixo::Recusar) {
        ui::Janelas::recusar(w);
        return AberturaPessoa::Recusada;
    }
    // A code of 0 or less never counts as already shown, so it goes on to empty the window.
    if (w && w->codigoCarregado() == codigo && codigo > 0) {
        // Already showing that person: nothing is reloaded, so nothing typed is lost.
    } else {
        // Asked before the code box changes, since loading replaces what was typed.
        if (w && !w->podeDescartar())
            return AberturaPessoa::Recusada;
        if (!w)
            w = ui::Janelas::obter<Frm_Eleitor>();
        w->Txtcod->setTXTUSUARIO(codigo > 0 ? QString::number(codigo) : QString());
        w->saiCodigo();
    }
    if (porBaixo)
        return AberturaPessoa::PorBaixo;
    ui::Janelas::exibir(w);
    return AberturaPessoa::Exibida;
}

}  // namespace jov::registry
