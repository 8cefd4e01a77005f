#pragma once
// The agenda printout: one date or a period, with or without the yearly entries (birthdays,
// profession days), through the layouts Dr_Agenda_1 and Dr_Agenda_2.
#include <QCheckBox>
#include <QDialog>

class QRadioButton;

namespace jov::ui {
class QuindleButton;
class Tessid;
}  // namespace jov::ui

namespace jov::relationships {

class CaixaMarcacao;

class Frm_Agenda_Print : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Agenda_Print(QWidget *parent = nullptr);

    void escolherData();     // OptionButton1
    void escolherPeriodo();  // OptionButton2
    void marcacaoSolta();    // the mouse released on Check1
    bool imprimir();         // Bt_Imprimir; true when a layout was shown

    QRadioButton *OptionButton1 = nullptr;
    QRadioButton *OptionButton2 = nullptr;
    ui::Tessid *txt_data_Atual = nullptr;
    ui::Tessid *Txt_DT_1 = nullptr;
    ui::Tessid *Txt_DT_2 = nullptr;
    CaixaMarcacao *Check1 = nullptr;
    ui::QuindleButton *Bt_Imprimir = nullptr;
    ui::QuindleButton *cmd_Sair = nullptr;
};

}  // namespace jov::relationships
