#pragma once
// Stock entries by invoice: the invoice header, its supplier and its lines (each raising
// its product's balance when saved), the list of invoices entered, correction, delete and
// the printed invoice. A loaded invoice is corrected under the number it was loaded with.
#include <QDialog>
#include <QString>

class QLabel;
class QTabWidget;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class QuindleButton;
class Tessid;
}  // namespace jov::ui

namespace jov::materials {

class Frm_Estoque_Entrada : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Estoque_Entrada(QWidget *parent = nullptr);

    void Txt_Nota_LostFocus();           // loads the invoice, or starts a new one under the number
    void TxtCodigo_LostFocus();          // the supplier
    void TxtCodigo_produto_LostFocus();  // the line's product and its stock
    bool TxtValor_uni_LostFocus();
    void TxtValorNota_LostFocus();
    void incluirLinha();                 // CmdIncluirGrid
    void excluirLinhas();                // CmdExcluirgrid
    void marcarLinha(int linha);         // a click on the line grid
    void salvar();
    void cancelar();
    void excluir();
    void imprimir();
    void Monta_Grid_ent();
    void abrirDaLista(int linha);        // double click on Grid_ent
    void pesquisarFornecedor();          // mode 6
    void pesquisarProduto();             // mode 7

    QString Modo_Edicao = QStringLiteral("INC");

    QTabWidget *SSTab1;
    Rivo_Text *Txt_Nota, *TxtValorNota, *TxtCodigo, *TxtFornecedor;
    ui::Tessid *Txt_Data;
    ui::QuindleButton *BT_Novo_Fornecedor, *BT_Pesquisa_Fornecedor;
    Rivo_Text *TxtCodigo_produto, *Txtproduto, *TxtQtd, *TxtValor_uni, *TxtValor;
    ui::QuindleButton *BT_Novo_Produto, *BT_Pesquisa_Produto;
    QLabel *LBL_ESTOQUE;
    ui::GradeLista *MSFGProdutos;
    Rivo_Text *TxtItens, *TxtTotalGrid, *Txtsaldo;
    ui::QuindleButton *CmdExcluirgrid, *CmdIncluirGrid;
    ui::GradeLista *Grid_ent;
    ui::QuindleButton *BT_excluir, *BT_Imprimir, *BT_salvar, *BT_cancelar, *cmdfim;

    // The number of the invoice loaded for correction; empty for a new one.
    QString chaveCarregada() const { return chave_; }
    qint64 totalCentavos() const { return total_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Define_Grid();
    void mostrarTotais();
    void mostrarDiferenca(bool comRS = true);
    // The supplier-by-code step; false when the code is empty or not registered (the offer
    // to register it was made). `seguirCampo` moves the focus on when found.
    bool fornecedorPorCodigo(bool seguirCampo);
    void valorInvalido();  // "Valor inválido !!!", the focus back on the unit value
    QString chave_;
    qint64 total_ = 0;
};

}  // namespace jov::materials
