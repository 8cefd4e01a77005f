/*
 * Sends a contact report to print: the values of the request's parameters go by position as text,
 * and a callback fills its labels, Label14 for Dr_Relacao alone.
 */
#include "Frm_Rel_Contatos.h"

#include "motor/Relatorios.h"

namespace jov::relationships {

void imprimirContatos(const PedidoContatos &pedido)
{
    QVariantList parametros;
    for (const auto &p : pedido.parametros)
        parametros << p.second;  // every parameter as text
    reports::imprimir(pedido.layout, parametros, [&](reports::Relatorio &r) {
        r.texto(QStringLiteral("Lbl_1"), pedido.descricao);
        if (pedido.layout == QLatin1String("Dr_Relacao"))
            r.texto(QStringLiteral("Label14"), pedido.vinculado);
    });
}

}  // namespace jov::relationships
