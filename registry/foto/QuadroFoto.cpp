/*
 * Paints a picture, the placeholder portrait or a notice inside a bordered box, in that order of
 * precedence. The setters change the state and request a repaint; a picture and the placeholder
 * flag are not held together, while the notice outlives changes of picture.
 */
#include "QuadroFoto.h"

#include <QPainter>
#include <QPainterPath>

namespace jov::registry {

QuadroFoto::QuadroFoto(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    mostrarPlaceholder();
}

const QImage &QuadroFoto::placeholder()
{
    // Drawn once, on the first call, and shared by all boxes afterwards.
    static const QImage img = [] {
        QImage i(120, 150, QImage::Format_RGB32);
        i.fill(QColor(0xE6, 0xE6, 0xE6));
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB4, 0xB4, 0xB4));
        p.drawEllipse(QRectF(38, 24, 44, 52));
        QPainterPath corpo;
        corpo.moveTo(14, 150);
        corpo.cubicTo(16, 96, 104, 96, 106, 150);
        corpo.closeSubpath();
        p.drawPath(corpo);
        return i;
    }();
    return img;
}

void QuadroFoto::definirImagem(const QImage &imagem)
{
    if (imagem.isNull()) {
        mostrarPlaceholder();
        return;
    }
    imagem_ = imagem;
    placeholder_ = false;
    update();
}

void QuadroFoto::mostrarPlaceholder()
{
    imagem_ = QImage();
    placeholder_ = true;
    update();
}

// Turns both picture and placeholder off, the one state in which paintEvent reaches the notice.
void QuadroFoto::limpar()
{
    imagem_ = QImage();
    placeholder_ = false;
    update();
}

void QuadroFoto::definirAviso(const QString &texto)
{
    aviso_ = texto;
    update();
}

void QuadroFoto::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect r = contentsRect();
    // Stretched without keeping proportions: a 640 by 480 frame in a square box comes out
    // narrowed.
    if (!imagem_.isNull())
        p.drawImage(r, imagem_);
    else if (placeholder_)
        p.drawImage(r, placeholder());
    else if (!aviso_.isEmpty())
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, aviso_);
}

}  // namespace jov::registry
