#pragma once
// The material search: products by the beginning of their description (modes 4, 7 and 8)
// or suppliers by the beginning of their name (modes 5 and 6), listed 2.5 s after the last
// key; a pick hands the code to the materials window of the current search mode.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace jov::ui {
class GradeLista;
class QuindleButton;
class Temporizador;
}  // namespace jov::ui

namespace jov::materials {

class Frm_Pesquisa_Estoque : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Pesquisa_Estoque(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QLineEdit *txtnome;
    ui::GradeLista *msgrid;
    QLabel *A, *Lbl_Total;
    ui::QuindleButton *BT_Localiza, *BT_cancelar, *BT_Sair;
    ui::Temporizador *Timer1;

    static constexpr int kEsperaMs = 2500;
    // Whether the current mode lists suppliers (5 and 6) rather than products.
    static bool listaFornecedores();

    void Pesquisa_Nome();
    void Lista_Todos();
    void escolher();   // hands the current row back; nothing on the empty grid
    void cancelar();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void Define_Grid();
};

// Registers where modes 4 to 8 of this search and mode 0 of the person search hand their
// pick (the first call does it; the search and the withdrawal window call it when made).
void registrarDestinos();

}  // namespace jov::materials
