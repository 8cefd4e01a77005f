#pragma once
// Print surface on a QPrinter: the system's printer or a PDF file.
// See SuperficieImpressao.h for the units (character cells).
#include "SuperficieImpressao.h"

#include <QPainter>
#include <memory>

class QPrinter;

namespace jov::print {

class SuperficieQPrinter : public SuperficieImpressao {
public:
    // Starts painting on a configured printer (not owned; it must outlive the surface).
    explicit SuperficieQPrinter(QPrinter &impressora);
    // Ends the document if terminar() was not called.
    ~SuperficieQPrinter() override;

    // A surface writing a PDF file (A4); the surface owns its printer.
    static std::unique_ptr<SuperficieQPrinter> paraPdf(const QString &arquivo);

    // A surface on a configured printer that the surface owns.
    static std::unique_ptr<SuperficieQPrinter> paraImpressora(std::unique_ptr<QPrinter> impressora);

    // A surface on the system's default printer, at high resolution; null when there is none.
    static std::unique_ptr<SuperficieQPrinter> naImpressoraPadrao();

    // Drawing in centimetres and pictures: the painter of the page, and its device pixels per
    // centimetre (origin at the printable area's top-left corner).
    QPainter &pintor() { return pintor_; }
    double pixelsPorCm() const;

    // False when the device could not be opened (no printer, unwritable file).
    bool ativa() const { return pintor_.isActive(); }
    // Ends the document (sends the job / finishes the file). Returns false on failure.
    bool terminar();

    // Character cells of a fixed size in inches instead of the default font's, e.g. the
    // classic printer character scale of 1/12 inch by 1/6 inch (kCelulaCaractere*).
    void definirCelula(double larguraPolegadas, double alturaPolegadas);
    static constexpr double kCelulaCaractereLargura = 1.0 / 12;
    static constexpr double kCelulaCaractereAltura = 1.0 / 6;

    void definirFonte(const QFont &fonte) override;
    QFont fonte() const override { return fonte_; }
    double larguraTexto(const QString &texto) const override;
    double alturaTexto() const override;
    double larguraImprimivel() const override;
    double alturaImprimivel() const override;
    void novaPagina() override;
    QString nomeDispositivo() const override;

protected:
    void desenharTexto(QPointF posicao, const QString &texto) override;
    void desenharLinha(QPointF de, QPointF ate, double largura, Qt::PenStyle estilo) override;

private:
    explicit SuperficieQPrinter(std::unique_ptr<QPrinter> propria);
    QPointF paraDispositivo(QPointF celulas) const;

    std::unique_ptr<QPrinter> propria_;
    QPrinter &impressora_;
    QPainter pintor_;
    QFont fonte_;
    double coluna_ = 1;   // device pixels per column
    double linha_ = 1;    // device pixels per line
};

}  // namespace jov::print
