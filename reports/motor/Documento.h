#pragma once
// A laid-out report: the layout's bands over its rows, paginated in full when built (growing
// text measured, so the page count is known before the first page is painted), and each page
// painted on demand.
//
// The paginated report keeps, per band printed, only which band, which row and its height:
// memory grows with the rows read, not with the pages painted.
//
// A band taller than what is left of its page moves to the next page; one taller than a whole
// page (a long growing text) starts where it is when its head fits there and prints in pieces
// over as many pages as it needs, each page with its page header and footer. A growing text
// is cut between whole lines; every other element stays whole on the page its top falls on;
// a frame or rule around a growing text continues from page to page (its top edge on the
// first, its bottom edge on the last).
#include "Dados.h"
#include "Layout.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;
class QPagedPaintDevice;

namespace jov::reports {

// What the caller sets for one run: texts of labels and pictures, by element name.
struct Acrescimos {
    QHash<QString, QString> textos;   // keys folded (toCaseFolded)
    QHash<QString, QImage> imagens;
    QString titulo;                   // replaces the first control of the report header
    bool temTitulo = false;
    void texto(const QString &elemento, const QString &t) { textos.insert(elemento.toCaseFolded(), t); }
    void imagem(const QString &elemento, const QImage &i) { imagens.insert(elemento.toCaseFolded(), i); }
};

// Where a text was drawn: its page (0-based), its element's box on the page (mm from the
// paper's top-left corner), the text as drawn and whether a one-line text was cut at the box's
// edge; campo: the text of a bound field or one the caller sets, not a fixed caption.
struct TextoColocado {
    int pagina;
    QRectF caixa;
    QString texto;
    bool cortado;
    bool campo;
    const Elemento *elemento;
};

class Documento {
public:
    Documento(const Layout &layout, Dados dados, Acrescimos acrescimos, QDate hoje);
    Documento(const Documento &) = delete;
    Documento &operator=(const Documento &) = delete;

    int paginas() const { return int(inicio_.size()); }
    const Layout &layout() const { return layout_; }
    const Dados &dados() const { return dados_; }
    QSizeF papel() const { return layout_.papel; }

    // Paints one page (0-based) with the paper's top-left corner at the painter's origin, at
    // the painter device's own resolution.
    void pintar(QPainter &p, int pagina) const;
    // All pages (or pages de..ate, 0-based, inclusive) on a printer or a PDF writer.
    bool pintarEm(QPagedPaintDevice &dispositivo, int de = 0, int ate = -1) const;
    // Writes the report to a PDF file; false (with the reason) when it cannot be written.
    // With `textos`, also tells where each text went.
    bool exportarPdf(const QString &arquivo, QString *erro = nullptr, std::vector<TextoColocado> *textos = nullptr) const;

private:
    enum Faixa : quint8 { CabRel, CabPag, CabGrupo, Detalhe, RodGrupo, RodRel, RodPag, Nenhuma };
    // The part of a band printed on one page: band positions (mm from the band's top) from
    // `de` shown at the top of the piece. An element belongs to the piece its top falls in
    // ([anterior, corte)), a growing text's line to the piece its bottom falls in
    // ((anterior, corte]).
    struct Peca {
        double de = 0;
        double anterior = -1;  // the previous piece's cut; -1 on the first piece
        double corte = 0;      // infinity on the last piece
    };
    struct Instancia {
        Faixa faixa;
        int linha;
        float altura;
        int peca = -1;  // into pecas_; -1: the whole band
    };
    // Where a band's elements lie for one row, for cutting it into pieces.
    struct Geometria {
        enum Papel : quint8 { Vazio, Fixo, Vao, Texto };
        std::vector<double> dy, dh, topo, base;  // mm from the band's top
        std::vector<Papel> papel;
        std::vector<std::vector<std::pair<double, double>>> linhas;  // top and bottom of each text line
        std::vector<std::unique_ptr<QTextLayout>> textos;              // the laid-out growing texts
        double altura = 0;
        Geometria();
        ~Geometria();
        Geometria(Geometria &&) noexcept;
        Geometria &operator=(Geometria &&) noexcept;
    };
    struct Corte {
        double corte, proximo;
        bool imprime;
        bool sobra;  // something is left for the next piece (else only the band's empty bottom)
    };
    const Secao &secao(Faixa f) const;
    void alinharLinhas(Faixa f);
    Geometria geometria(Faixa f, int linha) const;
    static Corte cortar(const Geometria &g, double de, double anterior, double limite, bool forcar);
    double altura(Faixa f, int linha, std::vector<double> *dy = nullptr, std::vector<double> *dh = nullptr) const;
    QString textoDe(const Elemento &e, int indice, int linha, int pagina) const;
    void pintarFaixa(QPainter &p, Faixa f, int linha, double y, int pagina, double k, const Peca *peca = nullptr) const;
    void paginar();

    Layout layout_;
    Dados dados_;
    Acrescimos acrescimos_;
    QString hoje_;
    std::vector<Instancia> fluxo_;
    std::vector<Peca> pecas_;
    std::vector<int> inicio_;              // first flow entry of each page
    std::vector<int> indices_[Nenhuma];    // column of each element, per band
    bool cresce_[Nenhuma] = {};
    std::vector<size_t> crescentes_[Nenhuma];  // the band's growing texts
    std::vector<double> recuo_[Nenhuma];       // per element: from its box's top to its text's top, mm
    std::vector<double> letra_[Nenhuma];       // per element: its font's widest Latin-1 character, mm
    mutable std::vector<TextoColocado> *registro_ = nullptr;
    const Elemento *elementoTitulo_ = nullptr;  // first control of the report header
};

}  // namespace jov::reports
