#pragma once
// The materials menu: opens the product and supplier registries, the stock entries and the
// withdrawals, and shows the product or supplier listing.
#include <QDialog>

class QGroupBox;
class QRadioButton;

namespace jov::ui {
class QuindleButton;
}

namespace jov::materials {

class Frm_Controle : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Controle(QWidget *parent = nullptr);

    void visualizar();  // "Visualizar": the listing chosen below it

    ui::QuindleButton *Cmd_Materiais, *Cmd_Fornecedores, *Cmd_Entrada, *Cmd_Saida;
    QRadioButton *Opt_Materiais, *Opt_Fornecedores;
    ui::QuindleButton *Cmd_Visualizar, *cmdfim;

protected:
    void showEvent(QShowEvent *e) override;
};

}  // namespace jov::materials
