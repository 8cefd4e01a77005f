#pragma once
// The person search: people whose name or nickname begins with the typed text, listed
// 2.5 s after the last key; a pick hands the person's code to the window of the current
// search mode (Pesquisa.h).
#include "db/Database.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace jov::ui {
class GradeLista;
class QuindleButton;
class Temporizador;
}  // namespace jov::ui

namespace jov::registry {

class Frm_Pesquisa : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Pesquisa(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QRadioButton *Opt_1, *Opt_2;
    QLineEdit *txtnome;
    ui::GradeLista *msgrid;
    QLabel *A;
    QLabel *Lbl_Total;
    ui::QuindleButton *BT_Localiza, *BT_cancelar, *BT_Sair;
    ui::Temporizador *Timer1;

    static constexpr int kEsperaMs = 2500;

    void Pesquisa_Nome();
    void Lista_Todos();
    // Hands the current row's person back; nothing on an empty grid.
    void escolher();
    void cancelar();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void falhaPesquisa(const db::DbError &e);
    void Define_Grid();
    void mostrarDica(const QString &texto, quint32 corVB);
};

}  // namespace jov::registry
