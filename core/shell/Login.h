#pragma once
// The login sequence: start-up window, login window, password change, and applying the
// logged-in user's access flags to the main window.
#include <QDialog>
#include <QStringList>

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace jov::ui {
class ListaOculta;
class Temporizador;
}

namespace jov {

class Frm_Principal;

// The one-character password the built-in user "ADMIN" ships with (setting
// [Login] SenhaFabrica of jov.ini beside the program; "1" when unset).
QString senhaFabrica();

// Access flag -> objectNames of the main window's controls it disables, in order.
const std::vector<std::pair<QString, QStringList>> &tabelaPermissoes();
// Disables the main window's controls of every area whose access flag is not true for
// the logged-in user (a missing user row closes every area).
void Aplica_Permissoes();
void Aplica_Permissoes(Frm_Principal &principal);

class Frm_Inicial : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Inicial(QWidget *parent = nullptr);
    QLabel *lblStatus;
    ui::Temporizador *Timer1;
    ui::Temporizador *Timer2;

    // Only the finished start-up accepts this window: any other way out of it (the close
    // box, Alt+F4) ends the program. It answers no key, Esc included.
    void reject() override;

protected:
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void timer1();
    void timer2();
};

class Frm_Senha : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Senha(QWidget *parent = nullptr);
    QLineEdit *txtUser;
    QLineEdit *txtSenha;
    ui::ListaOculta *List4;
    QPushButton *btnNSenha;
    QPushButton *BtnCancelar;
    QPushButton *BtnOK;

    void carregar();        // the load step (run by the constructor)
    void entrar();          // OK / F5
    void trocarSenha();     // btnNSenha
    void cancelar();        // ends the program
    // Only an accepted login goes on: any other way out (Esc, the close box, Alt+F4) ends
    // the program.
    void reject() override;
    // After a successful password change: the password box is enabled, empty and focused.
    void senhaTrocada();
};

class Frm_Troca_Senha : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Troca_Senha(QWidget *parent = nullptr);
    QLabel *lblUser;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *BtnOK;
    QPushButton *BtnCancelar;

    void confirmar();
};

}  // namespace jov
