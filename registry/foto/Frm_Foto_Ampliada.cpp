/*
 * Builds a frameless window of fixed size with a picture box and a button that closes it. It loads
 * no photo itself: Image1 is public and shows the placeholder set by its own constructor until a
 * picture is put in it.
 */
#include "Frm_Foto_Ampliada.h"

#include "QuadroFoto.h"
#include "ui/Formularios.h"
#include "ui/Teclas.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace jov::registry {

Frm_Foto_Ampliada::Frm_Foto_Ampliada(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Foto_Ampliada"));
    setWindowTitle(QStringLiteral("Foto"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(ui::twips(7020), ui::twips(7380));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    Image1 = new QuadroFoto(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Without a frame contentsRect() covers the whole box, so the picture is painted right up to
    // its edges.
    Image1->setFrameShape(QFrame::NoFrame);
    lay->addWidget(Image1, 1);
    Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    Fechar->setAutoDefault(false);  // a click (or Space) closes it, no other key
    lay->addWidget(Fechar, 0, Qt::AlignHCenter);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::EsquemaTeclas::instalar(this, ui::Teclas{});  // only "Fechar" closes it
    ui::Centraliza_Form(this);
}

}  // namespace jov::registry
