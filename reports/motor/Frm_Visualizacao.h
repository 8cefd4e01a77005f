#pragma once
// The preview of a report: pages through it, zooms, prints on a chosen printer and exports
// to PDF. Pages are painted when they come into view (a few are kept), so the window opens
// as soon as the report is paginated.
#include "Documento.h"

#include <QDialog>
#include <QHash>
#include <QImage>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace jov::reports {

class PaginasPreview;

class Frm_Visualizacao : public QDialog {
    Q_OBJECT
public:
    // The window's objectName is the layout's name, its caption the layout's title.
    explicit Frm_Visualizacao(std::shared_ptr<const Documento> documento, QWidget *pai = nullptr);
    ~Frm_Visualizacao() override;

    const Documento &documento() const { return *doc_; }
    int paginaAtual() const;           // 0-based, the page at the top of the view
    void irPara(int pagina);
    void definirZoom(double fator);    // 1.0 = real size
    double zoom() const;
    int paginasPintadas() const;       // pages painted so far (for tests and benchmarks)

    void imprimir();                   // asks for the printer
    void exportarPdf();                // asks for the file name

    QPushButton *Bt_Primeira, *Bt_Anterior, *Bt_Proxima, *Bt_Ultima, *Bt_Imprimir, *Bt_Pdf, *Bt_Fechar;
    QSpinBox *Txt_Pagina;
    QLabel *Lbl_Paginas;
    QComboBox *Cbo_Zoom;

private:
    void atualizarPagina();
    std::shared_ptr<const Documento> doc_;
    PaginasPreview *paginas_;
};

}  // namespace jov::reports
