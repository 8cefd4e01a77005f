#pragma once
// The backup, restore, backup-history and folder-picker windows.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}

namespace jov::manutencao {

class NavegadorPastas;

// Makes the windows' database work visible: reopening the databases after a backup or a
// restore (the program's own opening routine, without its messages). Tests may replace it.
std::function<bool(QString *motivo)> &reabrirBases();

class Frm_Back_UP : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Back_UP(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Text2;
    QPushButton *Command1;      // "..."
    QLineEdit *Txt_Nome;
    QLineEdit *Txt_Nome1;
    QProgressBar *ProgressBar1;
    QLabel *Lbl_Status;
    QPushButton *cmdHistorico;
    QPushButton *cmdCriar;
    ui::QuindleButton *cmdfim;

    void criarBackup();
    bool trabalhando() const { return trabalhando_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void progresso(qint16 valor);
    void escolherPasta();
    bool trabalhando_ = false;
};

class Frm_Restore : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Restore(QWidget *parent = nullptr);

    NavegadorPastas *navegador;
    QLabel *Lbl_Arquivo;        // the chosen file's full path
    QProgressBar *ProgressBar1;
    QLabel *StatusBar1;
    QPushButton *cmdRestaurar;
    ui::QuindleButton *cmdfim;

    void restaurar();
    // True once a restore replaced a database (the window then closes accepted).
    bool restaurou() const { return restaurou_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void progresso(qint16 valor);
    bool trabalhando_ = false;
    bool restaurou_ = false;
};

class Frm_Historico1 : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Historico1(QWidget *parent = nullptr);
    ui::GradeLista *Grid1;
    ui::QuindleButton *cmdfim;
    void preencher();
};

class frm_sel_path : public QDialog {
    Q_OBJECT
public:
    explicit frm_sel_path(QWidget *parent = nullptr);
    NavegadorPastas *navegador;
    QLabel *Lbl_Caminho;
    QPushButton *cmdOk;
    // The folder handed over by "&Ok" (empty when the window was left with Esc).
    QString escolhido() const { return escolhido_; }

    // Shows the picker and returns the folder chosen, empty when none.
    static QString escolher();

private:
    QString escolhido_;
};

}  // namespace jov::manutencao
