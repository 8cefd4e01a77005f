#pragma once
// The telephone book: the telephones of the people whose name or nickname begins with the
// typed text, searched once 2 s after a key is released; a listed person opens in the
// person window.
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

namespace jov::relationships {

class Frm_Agenda_Telefonica : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Agenda_Telefonica(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QLineEdit *txtnome;
    QRadioButton *Opt_1, *Opt_2;
    ui::GradeLista *msgrid;
    QLabel *A;
    ui::QuindleButton *BT_cancelar, *BT_Sair;
    ui::Temporizador *Timer1;

    static constexpr int kEsperaMs = 2000;

    void Pesquisa();
    void cancelar();
    // Opens the person of a grid row (counting from 0) in the person window.
    void abrirLinha(int linha);
    // The telephone text of one person as the grid shows it.
    static QString telefones(const QVariant &ddd, const QVariant &tel, const QVariant &cel, const QVariant &com);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void Define_Grid();
    void mostrarStatus(const QString &texto, quint32 corVB);
};

}  // namespace jov::relationships
