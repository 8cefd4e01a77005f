/*
 * Places texts and rules on a print surface, filling in defaults for arguments given as zero or
 * empty. iniciarImpressao resets the shared printing state and must run before the first text of a
 * printout, since Imprime_Texto adds Ajuste_Fonte to each size. The overloads convert their
 * argument and forward to the main routines.
 */
#include "Impressao.h"

#include <cmath>

namespace jov {
namespace {

// Halves go to the even number (the default floating-point rounding mode).
int arredondar(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

int ajusteFonteDe(const QString &nomeDispositivo)
{
    return nomeDispositivo == QStringLiteral("Epson FX-1170") ? 0 : 1;
}

void iniciarImpressao(const print::SuperficieImpressao &superficie)
{
    Pagina_Atual = 1;
    Margem_Esquerda = 10;
    Linhas_Pagina = 65;
    Ajuste_Fonte = ajusteFonteDe(superficie.nomeDispositivo());
    Linha_Atual = 0;
}

int Imprime_Texto(print::SuperficieImpressao &superficie, const QString &texto, double linha,
                  double coluna, int &tamanho, bool negrito, bool italico, bool centralizado,
                  const QString &fonte, bool alinhadoDireita)
{
    // The default is written back before the adjustment is added, so the caller sees 9 and the
    // adjustment does not build up over repeated calls.
    if (tamanho == 0)
        tamanho = 9;
    QFont f(fonte.isEmpty() ? QStringLiteral("Arial") : fonte);
    f.setPointSizeF(tamanho + Ajuste_Fonte);
    f.setBold(negrito);
    f.setItalic(italico);
    superficie.definirFonte(f);

    double inicio = coluna;
    // Centring takes precedence over right alignment and ignores `coluna`. For right alignment, a
    // text 12 wide with `coluna` 70 starts at 58.
    if (centralizado)
        inicio = (superficie.larguraImprimivel() - superficie.larguraTexto(texto)) / 2;
    else if (alinhadoDireita)
        inicio = coluna - superficie.larguraTexto(texto);

    superficie.posicionar(inicio, linha);
    superficie.imprimir(texto);
    return arredondar(superficie.yAtual());
}

int Imprime_Texto(print::SuperficieImpressao &superficie, const QString &texto, double linha,
                  double coluna, const int &tamanho, bool negrito, bool italico,
                  bool centralizado, const QString &fonte, bool alinhadoDireita)
{
    // The non-const copy selects the overload taking `int &`; passing `tamanho` itself would call
    // this function again without end.
    int copia = tamanho;
    return Imprime_Texto(superficie, texto, linha, coluna, copia, negrito, italico, centralizado,
                         fonte, alinhadoDireita);
}

int Imprime_Linha(print::SuperficieImpressao &superficie, double linha, double x,
                  double comprimento, double largura, Qt::PenStyle estilo)
{
    if (largura == 0)
        largura = 1;
    if (x == 0)
        x = superficie.xAtual();
    if (comprimento == 0)
        comprimento = superficie.larguraImprimivel();
    superficie.linha(QPointF(x, linha), QPointF(x + comprimento, linha), largura, estilo);
    return arredondar(superficie.yAtual());
}

int Imprime_Linha(print::SuperficieImpressao &superficie, double linha, const QString &x,
                  double comprimento, double largura, Qt::PenStyle estilo)
{
    // A decimal comma is accepted: "12,5" becomes 12.5. A text with both separators, such as
    // "1.234,5", fails to convert and so falls back to the current position.
    QString t = x.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double valor = t.toDouble(&ok);
    return Imprime_Linha(superficie, linha, ok ? valor : 0.0, comprimento, largura, estilo);
}

}  // namespace jov
