#pragma once
// The supplier registry: name, trade name, company number, bank, telephones, contact,
// address and notes, with the list of suppliers below. A loaded supplier is saved under the
// code it was loaded with.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class MaskedEdit;
class QuindleButton;
}  // namespace jov::ui

namespace jov::materials {

class Frm_Fornecedor : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Fornecedor(QWidget *parent = nullptr);

    void Monta_Grid();
    void Txt_Matricula_LostFocus();  // loads the supplier whose code is in Txt_Matricula
    void selecionarLinha(int linha); // a click on grid1
    bool Txtcpf_LostFocus();         // false after "CNPJ Inválido"
    void salvar();
    void cancelar();
    void excluir();
    void pesquisar();                // the search button: mode 5

    QLineEdit *Txt_Matricula;
    Rivo_Text *Txt_Fornecedor, *Txt_Fantasia, *Txt_Contato, *Txt_Cargo, *Txt_Email, *Txt_Site, *Txt_Inscr_Estadual;
    Rivo_Text *Txt_End, *Txt_Num, *Txt_Complemento, *Txt_Bairro, *Txt_Cidade, *Txt_ref;
    Rivo_Text *Txt_Banco, *Txt_Agencia, *Txt_Conta;
    ui::MaskedEdit *Txtcpf, *TxtTel, *Txtcom, *txtFAX, *txt_DDD, *txt_Ramal, *Txt_CEP;
    QComboBox *CboUF;
    QPlainTextEdit *Txtobs;
    QLabel *Lbl_cont;
    ui::GradeLista *grid1;
    ui::QuindleButton *BT_excluir, *BT_Pesquisar, *BT_salvar, *BT_cancelar, *cmdfim;

    QString chaveCarregada() const { return chave_; }
    static constexpr int kMaximoObs = 255;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void colorirObs(bool comTexto);
    QString chave_;
};

}  // namespace jov::materials
