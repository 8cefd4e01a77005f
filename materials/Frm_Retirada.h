#pragma once
// Material withdrawals: the registered person who takes the materials, the products and
// quantities taken (each lowering its product's balance when saved), the list of past
// withdrawals, correction, delete and the printed withdrawal. A loaded withdrawal is
// corrected under the number it was loaded with.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QTabWidget;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}  // namespace jov::ui

namespace jov::materials {

class Frm_Retirada : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Retirada(QWidget *parent = nullptr);

    void Txtcod_LostFocus();     // the person by code (also after a pick in the person search)
    void Txt_Nome_LostFocus();   // the person by name
    void txtref_LostFocus();     // the product by code (also after a pick in the material search)
    void txtdesc_LostFocus();    // the product by description
    void incluirLinha();
    void excluirLinhas();
    void selecionarLinha(int linha);
    void Txt_Nota_LostFocus();   // loads the withdrawal whose number is in Txt_Nota
    void abrirDaLista(int linha);
    void Monta_Grid_Retirados();
    void salvar();
    void cancelar();
    void excluir();
    void imprimir();
    void pesquisarPessoa();      // mode 0 of the person search
    void pesquisarProduto();     // mode 8

    QString Modo_Edicao = QStringLiteral("INC");

    QTabWidget *SSTab1;
    Rivo_Text *Txtcod, *Txt_Nome;
    ui::QuindleButton *BT_Pesquisa_Pessoa;
    Rivo_Text *txtref, *txtdesc, *txtqtd;
    ui::QuindleButton *BT_Pesquisa_Produto;
    QLabel *LBL_ESTOQUE;
    ui::GradeLista *msgrid_produto;
    Rivo_Text *txtiten;
    ui::QuindleButton *CmdExcluirgrid, *CmdIncluirGrid;
    QLineEdit *Txt_Nota;
    ui::GradeLista *Grid_Retirados;
    ui::QuindleButton *BT_excluir, *BT_Imprimir, *BT_salvar, *BT_cancelar, *cmdfim;

    QString chaveCarregada() const { return chave_; }
    int linhaSelecionada() const { return selecionada_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Define_Grid();
    void esquecerProduto();  // empties the product's boxes after a code or description was not registered
    // The person-by-code step; false when the code is empty or names nobody (the offer to
    // register the person was made). `seguirCampo` moves the focus on when found.
    bool pessoaPorCodigo(bool seguirCampo);
    // The person-by-name look-up; false when nobody has the name ("Pessoa Não encontrada").
    bool pessoaPorNome();
    QString chave_;
    QString nomeDoCodigo_;  // the name the code box filled in (not typed by the user)
    QString codigoDoNome_;  // the code that name belongs to
    int selecionada_ = -1;
    bool amarela_ = true;   // colour of the next line added
};

}  // namespace jov::materials
