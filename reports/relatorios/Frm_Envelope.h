#pragma once
// Envelope printing: the marked people of the mailing list, one print job per envelope,
// with the way the envelope goes into the printer, the font size, the left margin and the
// height of the print.
#include "Frm_Aniversariantes.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace jov::ui {
class QuindleButton;
}

namespace jov::reports::relatorios {

class Frm_Envelope : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Envelope(QWidget *parent = nullptr);

    void definirLista(std::vector<Destinatario> linhas, bool diaMes);
    // Prints every marked row; true when every envelope went out.
    bool imprimir();

    QRadioButton *Option3 = nullptr;  // "Horizontal"
    QRadioButton *Option4 = nullptr;  // "Vertical"
    QLabel *ImgHorizontal = nullptr;
    QLabel *ImgVertical = nullptr;
    QComboBox *Combo1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QLabel *Label1 = nullptr;
    QScrollBar *HScroll2 = nullptr;
    QLabel *Label5 = nullptr;
    ui::QuindleButton *SSCommand1 = nullptr;
    ui::QuindleButton *cmdfim = nullptr;

private:
    void mostrarImagem();
    std::vector<Destinatario> linhas_;
    bool diaMes_ = false;
};

}  // namespace jov::reports::relatorios
