#pragma once
// The agenda window: the entries of the day picked on the month calendar, the dates and the
// event types of the shown month with their counts, and the commemorative days of the day.
// Opening it enters the missing birthdays and profession days (AgendaAutomatica.h).
#include <QCheckBox>
#include <QDate>
#include <QDialog>

#include <functional>

class QLabel;
class Murelon;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}  // namespace jov::ui

namespace jov::relationships {

// A tick box that reports the mouse being released on it, after its state changed.
class CaixaMarcacao : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
signals:
    void soltouMouse();
protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class Frm_Agenda : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Agenda(QWidget *parent = nullptr);

    // The three grids, rebuilt for the calendar date.
    void Monta_Grid();
    void Monta_Grid_Eventos();
    void Monta_Grid_Tipo_Eventos();

    // What the user does (public so other windows and tests can drive them).
    void calendarioClicado();              // Calendario's Click
    void gridEventosClicado(int linha);    // -1: the header
    void marcarLinha(int linha);           // the day grid's selection
    void incluir();                        // CMD_Atualizar
    void editar();                         // double click, Enter, F4
    void excluir();                        // cmd_exclui
    void imprimir();                       // Bt_Imprimir
    void saltar(const QString &janela);    // Frm_Eleitor, Frm_Relacionamentos, Frm_Vinculos
    void marcacaoSolta();                  // the mouse released on Check1 or Check2

    // The marked row of the day grid (the one carrying "X", wherever a sort moved it), -1
    // when none.
    int linhaMarcada() const;
    QDate mesExibido() const { return Mes_Exibido; }

    ui::GradeLista *Grid_Agenda = nullptr;
    ui::GradeLista *Grid_Eventos = nullptr;
    ui::GradeLista *Grid_tipo_evento = nullptr;
    Murelon *Calendario = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Lbl_Total = nullptr;
    CaixaMarcacao *Check1 = nullptr;
    CaixaMarcacao *Check2 = nullptr;
    ui::QuindleButton *Command1 = nullptr;
    ui::QuindleButton *Command5 = nullptr;
    ui::QuindleButton *Command3 = nullptr;
    ui::QuindleButton *cmd_exclui = nullptr;
    ui::QuindleButton *Bt_Imprimir = nullptr;
    ui::QuindleButton *CMD_Atualizar = nullptr;
    ui::QuindleButton *cmd_Sair = nullptr;

    // Columns of the day grid.
    enum { ColX, ColHora, ColEvento, ColNome, ColObs, ColId };

private:
    void abrirAgenda();
    void definirTitulo();
    QDate dataCalendario() const;
    void passo(const std::function<void()> &f);

    QDate Mes_Exibido;
};

}  // namespace jov::relationships
