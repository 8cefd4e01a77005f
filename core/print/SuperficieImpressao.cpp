/*
 * Keeps the current position in step with what is drawn, calling the drawing hooks each surface
 * supplies, and implements the surface that stores texts and lines in lists with their page
 * number.
 */
#include "SuperficieImpressao.h"

namespace jov::print {

QFont fontePadrao()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    return f;
}

void SuperficieImpressao::imprimir(const QString &texto)
{
    // The hook gets the position before it moves, and the step down uses the font in force now.
    desenharTexto(QPointF(x_, y_), texto);
    x_ = 0;
    y_ += alturaTexto();
}

void SuperficieImpressao::linha(QPointF de, QPointF ate, double largura, Qt::PenStyle estilo)
{
    desenharLinha(de, ate, largura, estilo);
    x_ = ate.x();
    y_ = ate.y();
}

SuperficieGravada::SuperficieGravada(QString nome, double largura, double altura)
    : nome_(std::move(nome)), largura_(largura), altura_(altura), fonte_(fontePadrao())
{
}

double SuperficieGravada::escala() const
{
    // At 18 points the scale is 2, so five characters measure 10 columns by 2 lines.
    return fonte_.pointSizeF() / 9.0;
}

double SuperficieGravada::larguraTexto(const QString &texto) const
{
    return double(texto.size()) * escala();
}

double SuperficieGravada::alturaTexto() const
{
    return escala();
}

void SuperficieGravada::novaPagina()
{
    ++pagina;
    voltarAoInicio();
}

void SuperficieGravada::desenharTexto(QPointF posicao, const QString &texto)
{
    textos.append({texto, posicao, fonte_, pagina});
}

void SuperficieGravada::desenharLinha(QPointF de, QPointF ate, double largura, Qt::PenStyle estilo)
{
    linhas.append({de, ate, largura, estilo, pagina});
}

}  // namespace jov::print
