// The person window's printout: the record sheet Dr_Eleitor.
#include "Frm_Eleitor.h"

#include "Rivo_Text.h"
#include "foto/Fotos.h"
#include "motor/Relatorios.h"

#include <QImage>

namespace jov::registry {

void Frm_Eleitor::imprimir()
{
    const QString codigo = Txtcod->TXTUSUARIO().trimmed();
    if (codigo.isEmpty())
        return;
    const qint64 numero = codigo.toLongLong();
    // The stored photo, read for the sheet alone: the window's picture may hold a new one not
    // yet saved. A missing or unreadable photo leaves the sheet's picture empty, silently.
    QImage foto;
    try {
        foto = foto::ler(numero);
    } catch (...) {
        foto = QImage();
    }
    reports::imprimir(QStringLiteral("Dr_Eleitor"), {QString::number(numero)}, [&](reports::Relatorio &r) {
        if (!foto.isNull())
            r.imagem(QStringLiteral("Image1"), foto);
    });
}

}  // namespace jov::registry
