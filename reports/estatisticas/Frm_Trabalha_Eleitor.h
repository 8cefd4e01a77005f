#pragma once
// "Estatísticas gerais": counts over the whole people registry (vote status, sex, sign and
// sticker authorisations, level, civil status, birthplace, profession, qualification,
// neighbourhood with its share), the general person list on request, and the printed
// statistics. The window writes nothing.
#include <QDialog>

#include <functional>

class QLabel;
class QTabWidget;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}  // namespace jov::ui

namespace jov::reports {

class Frm_Trabalha_Eleitor : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Trabalha_Eleitor(QWidget *parent = nullptr);
    ~Frm_Trabalha_Eleitor() override;

    void Carrega_Estatisticas();   // every figure and grid of tab 1
    void Listar_Eleitores();       // Command2 "Listar eleitores"
    void Imprimir();               // SSCommand1 "Imprime"
    // The double click on the general list: opens the person of that row.
    void abrirPessoaDaLinha(int linha);

    QTabWidget *TabB, *SSTab1;
    ui::GradeLista *Grid_Geral, *Grid_Bairro, *Grid1, *Grid_civil, *Grid_natural, *Grid_Prof, *Grid_Quali;
    QLabel *Lbl_Tot_Pl_Aut, *Lbl_Tot_Pl_Nao, *Lbl_Tot_Pl_Inst, *Lbl_Tot_Pl_Cont;
    QLabel *Lbl_Tot_Ad_auto, *Lbl_Tot_Ad_Nao, *Lbl_Tot_Ad_Inst, *Lbl_Tot_Ad_Cont;
    QLabel *Lbl_Tot_Fem, *Lbl_Tot_Masc;
    QLabel *Lbl_Voto_Certo, *Lbl_Voto_Nao, *Lbl_Voto_Incerto, *Lbl_Voto_Aberto;
    QLabel *Lbl_QUALI_1, *Lbl_QUALI_2;
    QLabel *Lbl_Tot_Cadastro;
    QLabel *A;  // status panel for hints
    ui::QuindleButton *Command2, *SSCommand1, *BT_Sair;

private:
    void montarJanela();
    QWidget *montarPrincipais();
    QWidget *montarCadastrais();
    void abaMudou(int aba);
    void protegido(const std::function<void()> &passo);
};

// "Total de cadastros" in the form "###,###": empty for 0, thousands grouped with ".".
QString formatoMilhares(qint64 n);
// A share in the form "00.00" with the decimal comma: 12.5 -> "12,50".
QString formatoPercentual(double p);

}  // namespace jov::reports
