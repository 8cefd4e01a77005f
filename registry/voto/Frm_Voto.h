#pragma once
// The vote-status window: shows and sets one person's vote status with an observation,
// and hands the choice back (Voto.h) for a person not yet saved.
//
//   auto *w = ui::Janelas::obter<registry::Frm_Voto>();
//   w->Txt_id_Eleitor->setText(codigo);   // "" for a person not yet saved
//   w->Txt_Nome->setText(nome);
//   w->Txt_id_Eleitor_LostFocus();
//   ui::Janelas::exibir(w);
//   if (registry::Voto_Informado) ... registry::Voto_Escolhido, registry::Obs_Voto
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class Rivo_Text;

namespace jov::ui { class QuindleButton; }

namespace jov::registry {

class Frm_Voto : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Voto(QWidget *parent = nullptr);

    Rivo_Text *Txt_Nome;
    QRadioButton *Opt_certo, *Opt_nao, *Opt_incerto, *Opt_emaberto;
    QPlainTextEdit *Txtobs;
    QLabel *Lbl_cont;
    ui::QuindleButton *Command1, *Command2, *Command3, *Command4;
    ui::QuindleButton *BT_salvar, *BT_cancelar, *BT_Sair;
    QLineEdit *Txt_id_Eleitor;

    static constexpr int kMaxObs = 255;

    // The code field's leave step: loads the stored status of a numeric code.
    void Txt_id_Eleitor_LostFocus();
    // Saves (with the people area's change or insert right) and closes; false when refused
    // or the write failed (the window stays open).
    bool salvar();
    void cancelar();
    int escolhido() const;

    // The jump buttons open their window when it exists in this program. `preparar` fills
    // the target (by default: the name or the person's code into its field).
    using Preparo = std::function<void(QWidget *alvo, const QString &nome, qint64 codigo)>;
    static void definirPreparo(const QString &janela, Preparo preparar);

private:
    void saltar(const QString &janela);
    void escolher(int tipo);
};

}  // namespace jov::registry
