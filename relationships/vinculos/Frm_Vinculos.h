#pragma once
// The campaign-worker network: every person to whom others are linked, with the number of
// people linked and its share of all registered people, and the people linked to the chosen
// worker. Writes nothing to the database.
//
// Showing one person's links (other windows):
//   auto *w = ui::Janelas::obter<relationships::Frm_Vinculos>();
//   w->mostrarPessoa(nome, codigo);   // codigo 0: the person found by name
//   ui::Janelas::exibir(w);
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace jov::ui {
class GradeLista;
class ListaOculta;
class QuindleButton;
}  // namespace jov::ui

namespace jov::relationships {

class Frm_Vinculos : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Vinculos(QWidget *parent = nullptr);
    ~Frm_Vinculos() override;

    // Opening's fills, public for the benchmark.
    void Monta_Grid_Vinculo();   // the workers grid
    void Carrega_Lista();        // the name box's items and List1
    void Monta_Grid();           // the people linked to the worker in Txtcod

    // A worker row or a linked-person row clicked (the row counts from 0).
    void clicarVinculo(int linha);
    void clicarRelac(int linha);
    void duploCliqueVinculo(int linha);
    void duploCliqueRelac(int linha);
    // The name box's leave step: the chosen person as the worker, with the people linked.
    Q_INVOKABLE void Cbo_Eleitor_LostFocus();
    // The entry point: writes the name and runs the leave step; a known code picks that
    // person even when others share the name.
    Q_INVOKABLE void mostrarPessoa(const QString &nome, qlonglong codigo);

    void Abre_Situacao_Voto();   // any vote-status button
    void cadastro();             // Command2
    void contatos();             // Command5
    void agenda();               // Command3
    void imprimir();             // SSCommand1

    QComboBox *Cbo_Eleitor;
    ui::GradeLista *Grid_Vinculo, *Grid_Relac;
    QLabel *Label1;
    ui::QuindleButton *Command3, *Command2, *Command5;
    QGroupBox *Frame_Voto;
    ui::QuindleButton *Cmd_emaberto, *Cmd_incerto, *Cmd_certo, *Cmd_nao;
    ui::QuindleButton *SSCommand1, *BT_Sair;
    QLabel *Lbl_Cabos, *Lbl_Total, *StatusBar1;
    QLineEdit *Txtcod, *tXT_ID_2, *Txt_Id;
    ui::ListaOculta *List1;

    // Grid_Vinculo's columns.
    enum { ColCodigo, ColNome, ColQtd, ColPerc, ColVinc, ColMarca };

private:
    class ModeloNomes;
    void Define_Grid_Vinculo();
    void Define_Grid();
    void mostrarStatus(const QString &texto, quint32 corFundo);
    void mostrarSituacao(qint64 codigo);
    void marcar(int linha);
    void desmarcar();
    void sairNome(QWidget *destino);
    qint64 codigoEscolhido() const;  // the picked item's code when the box still shows it
    void abrirPessoa(qint64 codigo, bool esconderSePorBaixo);
    void focoMudou(QWidget *antigo, QWidget *novo);
    ModeloNomes *nomes_;
    qint64 codigoPedido_ = 0;  // the code handed over with the name (mostrarPessoa)
    // The worker row last clicked: its text in the name box and its person.
    QString textoClicado_;
    qint64 codigoClicado_ = 0;
    bool preenchendo_ = false;
};

}  // namespace jov::relationships
