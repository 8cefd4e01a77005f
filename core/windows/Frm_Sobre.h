#pragma once
// The about window and the support contact card.
#include <QDialog>

class QLabel;
class QPushButton;

namespace jov {

class Frm_Sobre : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Sobre(QWidget *parent = nullptr);
    QLabel *lblVersion, *lblSite;
    QPushButton *cmdSysInfo, *cmdOK;
};

class Frm_X_Contato : public QDialog {
    Q_OBJECT
public:
    explicit Frm_X_Contato(QWidget *parent = nullptr);
    QLabel *lblSite, *lblMensageiro;
    QPushButton *cmdOK;
};

}  // namespace jov
