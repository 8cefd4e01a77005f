#pragma once
// Print surfaces: what the printing routines draw on.
//
// Units: character cells. A surface measures positions and widths in columns and lines,
// so layouts pass whole character positions:
//   - one column is the average character width of the default font (Arial, 9 points)
//     on the surface's device;
//   - one line is that font's line spacing.
// The origin (0, 0) is the top-left corner of the printable area. Font sizes stay in
// points; pen widths are in points.
//
// Like a printer, a surface has a current position: printing a text draws it at the current
// position (the position is the text's top-left corner) and then moves to the start of the
// next line (x = 0, y += text height); drawing a line moves to the line's end.
//
// Implementations: SuperficieQPrinter (a QPrinter: a real printer or a PDF file) and
// SuperficieGravada (records what was drawn, for tests).
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

namespace jov::print {

class SuperficieImpressao {
public:
    virtual ~SuperficieImpressao() = default;

    virtual void definirFonte(const QFont &fonte) = 0;
    virtual QFont fonte() const = 0;
    // Width of a text in the current font, in columns.
    virtual double larguraTexto(const QString &texto) const = 0;
    // Height of a line of text in the current font, in lines.
    virtual double alturaTexto() const = 0;

    // Width and height of the printable area, in columns and lines.
    virtual double larguraImprimivel() const = 0;
    virtual double alturaImprimivel() const = 0;

    virtual void novaPagina() = 0;
    // The printer's device name; empty for a PDF file.
    virtual QString nomeDispositivo() const = 0;

    double xAtual() const { return x_; }
    double yAtual() const { return y_; }
    void posicionar(double x, double y)
    {
        x_ = x;
        y_ = y;
    }

    // Prints a text at the current position, then moves to the start of the next line.
    void imprimir(const QString &texto);
    // Draws a line, then moves to its end.
    void linha(QPointF de, QPointF ate, double largura = 1, Qt::PenStyle estilo = Qt::SolidLine);

protected:
    virtual void desenharTexto(QPointF posicao, const QString &texto) = 0;
    virtual void desenharLinha(QPointF de, QPointF ate, double largura, Qt::PenStyle estilo) = 0;
    // Page change done by the implementation: back to the top-left corner.
    void voltarAoInicio() { posicionar(0, 0); }

private:
    double x_ = 0;
    double y_ = 0;
};

// The default font of printouts.
QFont fontePadrao();

// Records each text (with position, font and page) and each line, for tests.
// Metrics are simple and exact: at 9 points every character is one column wide and a text is
// one line high; other sizes scale in proportion (size / 9).
class SuperficieGravada : public SuperficieImpressao {
public:
    struct Texto {
        QString texto;
        QPointF posicao;
        QFont fonte;
        int pagina = 1;
    };
    struct Linha {
        QPointF de, ate;
        double largura = 1;
        Qt::PenStyle estilo = Qt::SolidLine;
        int pagina = 1;
    };

    explicit SuperficieGravada(QString nome = QString(), double largura = 100, double altura = 70);

    void definirFonte(const QFont &fonte) override { fonte_ = fonte; }
    QFont fonte() const override { return fonte_; }
    double larguraTexto(const QString &texto) const override;
    double alturaTexto() const override;
    double larguraImprimivel() const override { return largura_; }
    double alturaImprimivel() const override { return altura_; }
    void novaPagina() override;
    QString nomeDispositivo() const override { return nome_; }

    QList<Texto> textos;
    QList<Linha> linhas;
    int pagina = 1;

protected:
    void desenharTexto(QPointF posicao, const QString &texto) override;
    void desenharLinha(QPointF de, QPointF ate, double largura, Qt::PenStyle estilo) override;

private:
    double escala() const;

    QString nome_;
    double largura_;
    double altura_;
    QFont fonte_;
};

}  // namespace jov::print
