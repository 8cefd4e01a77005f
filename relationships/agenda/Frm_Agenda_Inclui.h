#pragma once
// The agenda entry window: adds one entry or changes the one whose id the hidden key field
// holds. After a save it rebuilds an open agenda window's grids and closes.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Rivo_Text;

namespace jov::ui {
class MaskedEdit;
class QuindleButton;
class Tessid;
}  // namespace jov::ui

namespace jov::relationships {

class Frm_Agenda_Inclui : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Agenda_Inclui(QWidget *parent = nullptr);

    void preencherTipos();        // the event-type list, as on opening
    void saiCodigo();             // Txt_cod's leave: loads the entry with that id
    void incluiNovo();            // SSCommand3
    void horaMais(int horas);     // Command2 (+1) and Command1 (-1)
    void saiHora();               // Txt_HORA_INI's leave
    void cancelar();              // BT_cancelar
    bool salvar();                // CMD_Confirmar, F5; true when written and closed

    Rivo_Text *Txt_Responsavel = nullptr;
    QComboBox *Cbo_Tipo_Evento = nullptr;
    ui::QuindleButton *SSCommand3 = nullptr;
    ui::Tessid *Txt_data = nullptr;
    ui::MaskedEdit *Txt_HORA_INI = nullptr;
    ui::QuindleButton *Command2 = nullptr;
    ui::QuindleButton *Command1 = nullptr;
    QPlainTextEdit *Txtobs = nullptr;
    QLabel *Lbl_cont = nullptr;
    QLineEdit *Txt_cod = nullptr;
    ui::QuindleButton *CMD_Confirmar = nullptr;
    ui::QuindleButton *BT_cancelar = nullptr;
    ui::QuindleButton *BT_Sair = nullptr;

    static constexpr int kMaxObs = 255;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;
};

}  // namespace jov::relationships
