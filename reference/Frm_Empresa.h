#pragma once
// Companies and organisations: name, tax number, contact, telephones, address and
// observations, on the reference-table editor.
#include "Frm_Tabela.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace jov::reference {

class Frm_Empresa : public Frm_Tabela {
    Q_OBJECT
public:
    explicit Frm_Empresa(QWidget *parent = nullptr);

    void cancelar() override;
    void imprimir() override;  // the loaded company's sheet; nothing when none is loaded
    void Txtcpf_LostFocus();   // the CNPJ check on leaving its box

    Rivo_Text *Txt_Empresa, *Txt_Tipo, *Txt_Contato, *Txt_Cargo, *Txt_Email, *Txt_Site;
    Rivo_Text *Txt_End, *Txt_Num, *Txt_Complemento, *Txt_Bairro, *Txt_Cidade, *Txt_ref;
    ui::MaskedEdit *Txt_N_Func, *Txtcpf, *TxtTel, *txtCel, *Txtcom, *txt_DDD, *txt_Ramal, *Txt_CEP;
    QComboBox *CboUF;
    QPlainTextEdit *Txtobs;
    QLabel *Lbl_Contador;   // characters that may still be typed in Txtobs

    static constexpr int kMaximoObs = 255;

protected:
    bool camposPreenchidos() override;
    void carregarCampos(const db::Recordset &rs) override;
    void definirParametros(db::Query &q) override;
    QWidget *campoFoco() const override;

private:
    void montarCampos();
    void encherEstados();
    void colorirObs(bool comTexto);
};

}  // namespace jov::reference
