/*
 * Paints character-cell layouts on a QPrinter by converting cells to device pixels. The
 * constructor opens the painter and measures the default font on the device to get the pixels per
 * column and per line; measuring divides by these two factors and drawing multiplies by them. If
 * the painter cannot start, both stay at 1, drawing does nothing and ativa() returns false.
 */
#include "SuperficieQPrinter.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

namespace jov::print {

SuperficieQPrinter::SuperficieQPrinter(QPrinter &impressora) : impressora_(impressora)
{
    if (!pintor_.begin(&impressora_))
        return;
    // Character cells from the default font as this device draws it.
    const QFontMetricsF m(fontePadrao(), &impressora_);
    coluna_ = m.averageCharWidth() > 0 ? m.averageCharWidth() : 1;
    linha_ = m.lineSpacing() > 0 ? m.lineSpacing() : 1;
    definirFonte(fontePadrao());
}

SuperficieQPrinter::SuperficieQPrinter(std::unique_ptr<QPrinter> propria)
    : SuperficieQPrinter(*propria)
{
    // The delegated constructor already refers to this printer; moving the pointer passes on
    // ownership and leaves the object where it is.
    propria_ = std::move(propria);
}

SuperficieQPrinter::~SuperficieQPrinter()
{
    // Runs before the members are destroyed, so the document is finished while an owned printer
    // still exists.
    terminar();
}

std::unique_ptr<SuperficieQPrinter> SuperficieQPrinter::paraPdf(const QString &arquivo)
{
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setOutputFormat(QPrinter::PdfFormat);
    impressora->setOutputFileName(arquivo);
    impressora->setPageSize(QPageSize(QPageSize::A4));
    return std::unique_ptr<SuperficieQPrinter>(new SuperficieQPrinter(std::move(impressora)));
}

std::unique_ptr<SuperficieQPrinter> SuperficieQPrinter::paraImpressora(std::unique_ptr<QPrinter> impressora)
{
    return std::unique_ptr<SuperficieQPrinter>(new SuperficieQPrinter(std::move(impressora)));
}

std::unique_ptr<SuperficieQPrinter> SuperficieQPrinter::naImpressoraPadrao()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return paraImpressora(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

double SuperficieQPrinter::pixelsPorCm() const
{
    return impressora_.resolution() / 2.54;
}

bool SuperficieQPrinter::terminar()
{
    // A second call finds the painter inactive and returns false, so only the first result tells
    // whether the job succeeded.
    if (!pintor_.isActive())
        return false;
    return pintor_.end();
}

void SuperficieQPrinter::definirCelula(double larguraPolegadas, double alturaPolegadas)
{
    // Zero or a negative size keeps the present value. At 600 dots per inch, 1/12 by 1/6 inch
    // gives cells of 50 by 100 pixels.
    if (larguraPolegadas > 0)
        coluna_ = larguraPolegadas * impressora_.resolution();
    if (alturaPolegadas > 0)
        linha_ = alturaPolegadas * impressora_.resolution();
}

void SuperficieQPrinter::definirFonte(const QFont &fonte)
{
    fonte_ = fonte;
    if (pintor_.isActive())
        pintor_.setFont(fonte_);
}

double SuperficieQPrinter::larguraTexto(const QString &texto) const
{
    return QFontMetricsF(fonte_, &impressora_).horizontalAdvance(texto) / coluna_;
}

double SuperficieQPrinter::alturaTexto() const
{
    return QFontMetricsF(fonte_, &impressora_).lineSpacing() / linha_;
}

double SuperficieQPrinter::larguraImprimivel() const
{
    return impressora_.width() / coluna_;
}

double SuperficieQPrinter::alturaImprimivel() const
{
    return impressora_.height() / linha_;
}

void SuperficieQPrinter::novaPagina()
{
    if (pintor_.isActive())
        impressora_.newPage();
    // The position is reset even without an active painter.
    voltarAoInicio();
}

QString SuperficieQPrinter::nomeDispositivo() const
{
    if (impressora_.outputFormat() == QPrinter::PdfFormat)
        return QString();
    return impressora_.printerName();
}

QPointF SuperficieQPrinter::paraDispositivo(QPointF celulas) const
{
    return QPointF(celulas.x() * coluna_, celulas.y() * linha_);
}

void SuperficieQPrinter::desenharTexto(QPointF posicao, const QString &texto)
{
    if (!pintor_.isActive())
        return;
    const QFontMetricsF m(fonte_, &impressora_);
    pintor_.setPen(Qt::black);
    // drawText() places the baseline, while positions mean the top-left corner, hence the added
    // ascent.
    pintor_.drawText(paraDispositivo(posicao) + QPointF(0, m.ascent()), texto);
}

void SuperficieQPrinter::desenharLinha(QPointF de, QPointF ate, double largura, Qt::PenStyle estilo)
{
    if (!pintor_.isActive())
        return;
    // Pen widths are in points.
    QPen caneta(Qt::black);
    // One point at 600 dots per inch is 600 / 72, about 8.3 pixels.
    caneta.setWidthF(largura * impressora_.resolution() / 72.0);
    caneta.setStyle(estilo);
    pintor_.setPen(caneta);
    pintor_.drawLine(paraDispositivo(de), paraDispositivo(ate));
}

}  // namespace jov::print
