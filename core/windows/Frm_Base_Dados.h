#pragma once
// The database-folder window (points the program at another folder, e.g. a shared one) and
// the database-error window shown when the main database cannot be opened at start-up.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace jov::ui {
class QuindleButton;
}

namespace jov {

// The file-open dialog of the folder window; tests replace it. Returns "" when cancelled.
using EscolhaBase = std::function<QString(QWidget *janela)>;
void definirEscolhaBase(EscolhaBase escolha);

// Beeps (twice before the closing messages); tests may silence it.
std::function<void()> &bipe();

class Frm_Base_Dados : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Base_Dados(QWidget *parent = nullptr);
    QLineEdit *txtArquivo;
    QLabel *lbl_cam;
    QPushButton *cmdLocalizar;
    ui::QuindleButton *BT_salvar;
    ui::QuindleButton *BT_Sair;

    void localizar();
    void salvar();
};

class Frm_Base_Erro : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Base_Erro(QWidget *parent = nullptr);
    QPushButton *cmdReparar;
    QPushButton *cmdCaminho;
    QPushButton *cmdRestaurar;
    ui::QuindleButton *cmdfim;

    void reparar();
    void restaurar();
};

}  // namespace jov
