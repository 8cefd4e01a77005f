#pragma once
// The mailing list: the people of the report window's selection with their postal address,
// marked one by one or all at once, printed as envelopes (Frm_Envelope) or labels
// (Frm_Etiqueta_CFG).
#include "db/Database.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}  // namespace jov::ui

namespace jov::reports::relatorios {

// One marked row of the list, copied out before anything prints.
struct Destinatario {
    QString nome, endereco, bairroCidade, cep, nascimento;
};

class Frm_Aniversariantes : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Aniversariantes(QWidget *parent = nullptr);

    // Fills the grid from the selection (every row, in its order).
    void preencher(db::Recordset rs);
    // A click on a data row (0 = first person) toggles its mark.
    void alternarMarca(int linha);
    void marcarTodos();
    void desmarcarTodos();
    bool marcada(int linha) const;
    // The marked rows in the grid's current order.
    std::vector<Destinatario> marcados() const;
    bool imprimirDiaMes() const;

    // "Imprimir envelopes" / "Imprimir Etiquetas": opens the window when a row is marked.
    void imprimirEnvelopes();
    void imprimirEtiquetas();

    QLabel *Label4 = nullptr;
    ui::GradeLista *grid1 = nullptr;
    QLabel *lbl_qtd = nullptr;
    ui::QuindleButton *cmdMarcaTodos = nullptr;
    ui::QuindleButton *cmdDesmarcaTodos = nullptr;
    ui::QuindleButton *cmd_Envelope = nullptr;
    ui::QuindleButton *Command1 = nullptr;
    QCheckBox *Check1 = nullptr;
    ui::QuindleButton *BT_Sair = nullptr;

private:
    bool algumMarcado() const;
};

}  // namespace jov::reports::relatorios
