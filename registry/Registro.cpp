/*
 * Holds the vote choice the registry's windows share and enters the person window's factory in the
 * window registry.
 */
#include "Registro.h"

#include "ui/Janelas.h"
#include "eleitor/Frm_Eleitor.h"

namespace jov::registry {

bool Voto_Informado = false;
int Voto_Escolhido = 0;
QString Obs_Voto;

void registrarJanelas()
{
    ui::Janelas::registrar(QStringLiteral("Frm_Eleitor"),
                           [](QWidget *pai) -> QDialog * { return new Frm_Eleitor(pai); });
}

}  // namespace jov::registry
