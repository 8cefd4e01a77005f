#pragma once
// Sends a comment, request or defect report to the support mailbox.
#include <QDialog>

class QLabel;
class Rivo_Text;
class QPlainTextEdit;
class QRadioButton;

namespace jov::ui {
class QuindleButton;
}

namespace jov {

class Frm_Sugestao : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Sugestao(QWidget *parent = nullptr);

    Rivo_Text *Txt_Nome, *Txt_Email;
    QRadioButton *opt1, *Opt2, *Opt3;
    QPlainTextEdit *Txtobs;
    QLabel *A;  // status strip
    ui::QuindleButton *Cmd_Enviar, *BT_Sair;

    // "Enviar": checks the fields and sends; returns whether the mail was accepted.
    bool enviar();

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    void status(const QString &texto, quint32 corVB);
    QString tipoMensagem() const;
};

}  // namespace jov
