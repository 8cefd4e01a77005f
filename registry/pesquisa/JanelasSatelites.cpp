/*
 * Ties window names to functions that build the windows, so that ui::Janelas can work with them by
 * name alone.
 */
#include "JanelasSatelites.h"

#include "endereco/Frm_Enderecos.h"
#include "foto/Frm_Foto.h"
#include "foto/Frm_Foto_Ampliada.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "ui/Janelas.h"
#include "voto/Frm_Voto.h"

namespace jov::registry {

void registrarJanelasSatelites()
{
    using ui::Janelas;
    Janelas::registrar(QStringLiteral("Frm_Enderecos"), [](QWidget *p) { return new Frm_Enderecos(p); });
    Janelas::registrar(QStringLiteral("Frm_Pesquisa"), [](QWidget *p) { return new Frm_Pesquisa(p); });
    // The window sets this same string as its objectName, as Frm_Foto_Ampliada does; keep the two
    // spellings alike.
    Janelas::registrar(QStringLiteral("Frm_Foto"), [](QWidget *p) { return new Frm_Foto(p); });
    Janelas::registrar(QStringLiteral("Frm_Foto_Ampliada"), [](QWidget *p) { return new Frm_Foto_Ampliada(p); });
    Janelas::registrar(QStringLiteral("Frm_Voto"), [](QWidget *p) { return new Frm_Voto(p); });
}

}  // namespace jov::registry
