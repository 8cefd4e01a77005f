#pragma once
// The campaign's books: tab 0 edits one credit or debit entry; tabs 1 and 2 list the debits
// and credits of the reporting period with their count and sum; tab 3 totals both per
// expense type, stores the period and prints the statement.
//
// Money is integer cents from the amount box to the database and back. The period boxes
// are passed to every list, total, load and statement as they stand; a blank or unfinished
// bound finds nothing.
#include "db/Database.h"

#include <QDialog>
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class MaskedEdit;
class QuindleButton;
class Tessid;
}  // namespace jov::ui

namespace jov::finance {

class Frm_Financeiro : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Financeiro(QWidget *parent = nullptr);
    ~Frm_Financeiro() override;

    // ---- the entry (tab 0) ----
    void salvar();                  // BT_salvar, F5 on any tab
    void cancelar();                // BT_cancelar, F3, after every save and delete
    void excluir();                 // BT_excluir
    void Txt_Cod_LostFocus();       // loads the entry whose id is in Txt_Cod
    void escolherPessoa(bool fisica, bool focar = true);  // PF / PJ
    bool Txt_CNPJ_LostFocus();      // false after "CPF Inválido" / "CNPJ Inválido"
    bool Txt_Valor_LostFocus();     // false after "Valor Inválido"
    void incluiNovo(QComboBox *lista);  // the "Inclui novo" button beside a list
    void encherListas();

    // ---- lists, totals, period (tabs 1 to 3) ----
    void Monta_Grid_Deb();
    void Monta_Grid_Cred();
    void Monta_Total_Cred();
    void Monta_Total_Deb();
    void abrirDaLista(ui::GradeLista *grade, int linha);  // the double click on a list
    void salvarPeriodo();           // Bt_Salvar_Dt
    void imprimirExtrato();         // Bt_Imprimir

    // The edit mode: "INC" for a new entry, "ALT" for a loaded one.
    QString Modo_Edicao = QStringLiteral("INC");

    QTabWidget *Tab1;
    QLabel *A;  // status panel
    ui::QuindleButton *BT_excluir, *BT_salvar, *BT_cancelar, *cmdfim;

    QLineEdit *Txt_Cod;  // hidden: id of the loaded entry
    QGroupBox *Frame_Tipo;
    QRadioButton *OPT_TIPO_1, *Opt_TIPO_2;
    ui::Tessid *Txt_Data;
    QComboBox *Cbo_Tipo_Desp, *Cbo_Tipo_DOC, *Cbo_Forma;
    ui::QuindleButton *BT_Novo_Desp, *BT_Novo_DOC, *BT_Novo_Forma;
    Rivo_Text *Txt_Num, *Txt_Valor, *Txt_nome;
    QGroupBox *Frame_Pessoa;
    QRadioButton *PJ, *PF;
    QLabel *LblCPF_CNPJ;
    ui::MaskedEdit *Txt_CNPJ;
    QPlainTextEdit *txt_OBS;
    QLabel *Lbl_cont;

    ui::GradeLista *Grid_Deb, *Grid_CRED;
    QLabel *Lbl_Tot_DEB, *Lbl_Vlr_DEB, *Lbl_Tot_cred, *Lbl_Vlr_Cred;
    ui::GradeLista *Grid_Total_Creditos, *Grid_Total_Debitos;
    ui::Tessid *Txt_Dt_Ini, *Txt_Dt_Fin;
    ui::QuindleButton *Bt_Salvar_Dt, *Bt_Imprimir;

    static constexpr int kMaximoObs = 255;
    static inline const QString kMascaraCnpj = QStringLiteral("##.###.###/####-##");
    static inline const QString kMascaraCpf = QStringLiteral("###.###.###-##");

    // A period box as a query bound: the ISO date, or no value when blank or unfinished.
    static QVariant limite(const ui::Tessid *caixa);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montarJanela();
    QWidget *montarLancamento();
    QWidget *montarLista(bool debitos);
    QWidget *montarTotais();
    void abaMudou(int aba);
    void Define_Grid_Lista(ui::GradeLista *g);
    void Define_Grid_Total(ui::GradeLista *g);
    void Monta_Grid(ui::GradeLista *g, const QString &consulta, const QString &tipo, QLabel *qtd, QLabel *soma);
    void Monta_Total(ui::GradeLista *g, const QString &tipo);
    void limparCampos();
    db::Query comPeriodo(db::Query q) const;
    // Runs a step; a failure shows one message instead of leaving the handler.
    void protegido(const std::function<void()> &passo);

    bool primeiraExibicao_ = true;
};

}  // namespace jov::finance
