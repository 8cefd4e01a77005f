#pragma once
// The contacts report window: prints the recorded contacts filtered by person (this person,
// the people linked to one worker, everybody), contact type, sector and status.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class Rivo_Text;

namespace jov::ui {
class QuindleButton;
}

namespace jov::relationships {

// What a print runs: the command with its parameters (all text, "9999999999" for "all"), the
// layout and the texts set in its header.
struct PedidoContatos {
    QString comando;                              // "Teste_1" or "Teste_2"
    QString layout;                               // "Dr_Contatos" or "Dr_Relacao"
    QList<QPair<QString, QString>> parametros;    // in order
    QString descricao;                            // Lbl_1 (the shared Texto_Ordenacao)
    QString vinculado;                            // Label14 of Dr_Relacao
};

class Frm_Rel_Contatos : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Rel_Contatos(QWidget *parent = nullptr);

    // The contacts window's person (its Txtcod and Txt_Nome).
    void definirPessoa(const QString &codigo, const QString &nome);

    void escolherPessoa(int opcao);   // 1 this person, 2 the linked people of a worker, 3 all
    void escolherTipo(bool umTipo);
    void escolherSetor(bool umSetor);
    void escolherStatus(int opcao);   // 1 no pending, 2 pending, 3 both
    void preencherVinculados();
    void preencherTipos();
    void preencherSetores();

    // Command6: checks the choices and builds the run (false after a refusal message).
    bool montarPedido(PedidoContatos &pedido);
    // Command6: builds the run and prints it.
    void imprimir();

    QRadioButton *OPT_P_1, *OPT_P_2, *OPT_P_3;
    Rivo_Text *Txt_Nome;
    QLineEdit *Txtcod;
    QComboBox *Cbo_Vinculado;
    QRadioButton *OPT_TP_1, *OPT_TP_2;
    QComboBox *Cbo_Tipo_Contato;
    QRadioButton *Opt_SETOR, *Opt_SETOR_TODOS;
    QComboBox *Cbo_setor;
    QRadioButton *OPT_ST_1, *OPT_ST_2, *OPT_ST_3;
    ui::QuindleButton *Command6, *BT_Sair;

    static inline const QString kTodos = QStringLiteral("9999999999");
};

// Prints a run on the report engine.
void imprimirContatos(const PedidoContatos &pedido);

}  // namespace jov::relationships
