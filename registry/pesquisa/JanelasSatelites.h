#pragma once
// Registers the registry's small windows by name in the window registry: Frm_Enderecos,
// Frm_Pesquisa, Frm_Foto, Frm_Foto_Ampliada and Frm_Voto.
namespace jov::registry {
void registrarJanelasSatelites();
}
