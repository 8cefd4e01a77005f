#pragma once
// The product registry: description, category, unit, balance and minimum, internal code,
// location, notes and the inventory mark. A save takes the code box as leaving it would: an
// empty box is a new product, another code loads that product first. A loaded product's
// balance is written only when the user changed that box, so movements saved meanwhile on
// another workstation stay counted.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class Rivo_Text;

namespace jov::ui {
class QuindleButton;
}

namespace jov::materials {

class Frm_Produtos : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Produtos(QWidget *parent = nullptr);

    void TxtCodigo_LostFocus();  // loads the product whose code is in TxtCodigo
    void salvar();
    void cancelar();
    void excluir();
    void pesquisar();            // F1, the search button: mode 4
    void incluiCategoria();      // "Inclui novo" beside the category list
    void encherCategorias();

    Rivo_Text *TxtCodigo, *Txt_Descricao, *Txt_ESTOQUE, *TxtQTDMinima, *Txt_Cod_Barras, *Txt_Localizacao;
    QComboBox *cbocategoria, *CboUnidade;
    ui::QuindleButton *BT_Nova_Categoria;
    QPlainTextEdit *TxtObs;
    QCheckBox *SSCheck1;
    ui::QuindleButton *BT_excluir, *BT_Pesquisar, *BT_salvar, *BT_cancelar, *cmdfim;

    // The product loaded (its code and the balance shown when it was loaded); empty when none.
    QString chaveCarregada() const { return chave_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void limpar();
    QString chave_;
    QString saldoCarregado_;
};

}  // namespace jov::materials
