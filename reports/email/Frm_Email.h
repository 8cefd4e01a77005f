#pragma once
// "Envio de e-mails": one message, with attachments, to the people marked in the list of
// SP_LISTA_EMAILS, as blind copies. The window writes nothing to the database.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}  // namespace jov::ui

namespace jov::reports {

class EnvioEmail;

// The file-open dialog of "Localizar arquivo...": the chosen paths, none when cancelled.
// Tests install their own.
using EscolhaAnexos = std::function<QStringList(QWidget *janela)>;
void definirEscolhaAnexos(EscolhaAnexos escolha);  // empty: the system's dialog

class Frm_Email : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Email(QWidget *parent = nullptr);
    ~Frm_Email() override;

    void Monta_Grid_Emails();
    void marcar(int linha);          // a click on a data row
    void marcarTodos();
    void desmarcarTodos();
    void localizarArquivo();         // cmdBrowse
    void enviar();                   // cmdSend
    int priority() const { return prioridade_; }
    bool receipt() const { return confirmacao_; }
    EnvioEmail *componente() const { return poSendMail; }

    ui::GradeLista *grid1;
    ui::QuindleButton *cmdMarcaTodos, *cmdDesmarcaTodos;
    QLabel *lbl_qtd;
    QLineEdit *txtBcc;
    QTabWidget *SSTab1;
    Rivo_Text *txtSubject;
    QPlainTextEdit *txtMsg;
    QLineEdit *txtAttach;
    ui::QuindleButton *cmdBrowse;
    Rivo_Text *txtFromName, *txtFrom;
    QLineEdit *txtServer, *txtUserName, *txtPassword;
    QComboBox *cboPriority;
    QCheckBox *ckReceipt;
    QListWidget *lstStatus;
    QLabel *lblProgress;
    ui::QuindleButton *cmdSend, *cmdfim;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montarJanela();
    void Define_Grid_Emails();
    void Carrega_Config_SMTP();
    void status(const QString &linha);
    void terminouEnvio();

    EnvioEmail *poSendMail = nullptr;
    int prioridade_ = 3;
    bool confirmacao_ = false;
    int marcados_ = 0;
    bool fecharAoTerminar_ = false;
};

}  // namespace jov::reports
