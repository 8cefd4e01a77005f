#pragma once
// The street pick: the places of the postal-code base where the typed street occurs; a
// double click fills state, city, district and postal code of the window that asked.
#include <QDialog>
#include <QPointer>

class QLabel;
class QToolButton;

namespace jov::ui { class GradeLista; }

namespace jov::registry {

class Frm_Enderecos : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Enderecos(QWidget *parent = nullptr);

    // Opens the pick for the street of `destino` (its Txt_End) and writes a pick back into
    // its CboUF, Txt_Cidade, Txt_Bairro and Txt_CEP. Shown modally.
    static void escolher(QWidget *destino);

    // Reads the street of `destino` and lists its places.
    void definirDestino(QWidget *destino);
    void Monta_Grid_CEP();
    // Copies row `linha` into the destination and closes; a row outside the list is ignored.
    void escolherLinha(int linha);

    QLabel *Label1;
    ui::GradeLista *grid1;
    QLabel *A;
    QToolButton *cmdfim;

private:
    void Define_Grid();
    QPointer<QWidget> destino_;
};

}  // namespace jov::registry
