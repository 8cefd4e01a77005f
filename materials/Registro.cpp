// Where the searches hand their picks in the materials windows: modes 4 to 8 of the material
// search and mode 0 of the person search (the withdrawal's person).
#include "Frm_Estoque_Entrada.h"
#include "Frm_Fornecedor.h"
#include "Frm_Pesquisa_Estoque.h"
#include "Frm_Produtos.h"
#include "Frm_Retirada.h"
#include "Comum.h"
#include "pesquisa/Pesquisa.h"

namespace jov::materials {

// Each mode names a window class, the box in it that takes the picked code, and the handler to run
// on that window. The handler is the one the box runs when the user leaves it, so a picked code is
// looked up exactly like a typed one.
void registrarDestinos()
{
    static bool feito = false;
    if (feito)
        return;
    // Set before the registrations, so a second call returns at once and leaves the table alone.
    feito = true;
    using registry::definirDestinoPesquisa;
    definirDestinoPesquisa(4, {QStringLiteral("Frm_Produtos"), QStringLiteral("TxtCodigo"), [](QWidget *w) {
                                   // The cast is not checked at run time: the class here must be
                                   // the one named in the same entry, or the handler runs on the
                                   // wrong type.
                                   protegido([w] { static_cast<Frm_Produtos *>(w)->TxtCodigo_LostFocus(); });
                               }});
    definirDestinoPesquisa(5, {QStringLiteral("Frm_Fornecedor"), QStringLiteral("Txt_Matricula"), [](QWidget *w) {
                                   protegido([w] { static_cast<Frm_Fornecedor *>(w)->Txt_Matricula_LostFocus(); });
                               }});
    definirDestinoPesquisa(6, {QStringLiteral("Frm_Estoque_Entrada"), QStringLiteral("TxtCodigo"), [](QWidget *w) {
                                   protegido([w] { static_cast<Frm_Estoque_Entrada *>(w)->TxtCodigo_LostFocus(); });
                               }});
    // Modes 6 and 7 reach the same window and differ only in the box and its handler.
    definirDestinoPesquisa(7, {QStringLiteral("Frm_Estoque_Entrada"), QStringLiteral("TxtCodigo_produto"), [](QWidget *w) {
                                   protegido([w] { static_cast<Frm_Estoque_Entrada *>(w)->TxtCodigo_produto_LostFocus(); });
                               }});
    definirDestinoPesquisa(8, {QStringLiteral("Frm_Retirada"), QStringLiteral("txtref"), [](QWidget *w) {
                                   protegido([w] { static_cast<Frm_Retirada *>(w)->txtref_LostFocus(); });
                               }});
    // Mode 0 passes no window or box name, just the handler.
    registry::definirSaidaPesquisa(0, [](QWidget *w) {
        protegido([w] { static_cast<Frm_Retirada *>(w)->Txtcod_LostFocus(); });
    });
}

}  // namespace jov::materials
