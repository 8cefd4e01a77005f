#pragma once
// The settings row (tab_config), the factory background colour and the campaign resets.
#include <QColor>
#include <QDialog>

#include <functional>

class QCheckBox;

namespace jov::ui {
class QuindleButton;
}

namespace jov {

// What the settings window does to the main window at once; the main window sets these.
struct GanchosConfiguracao {
    std::function<void(bool esconder)> painelLateral;  // Check1: hide (true) or show the side panel
    std::function<void(const QColor &cor)> corFundo;   // the main window's background colour
};
GanchosConfiguracao &ganchosConfiguracao();

class Frm_Configuracao : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Configuracao(QWidget *parent = nullptr);

    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5;
    ui::QuindleButton *Cmd_Zerar_Voto, *Cmd_Zerar_Placa, *Cmd_Zerar_Adesivo, *Cmd_Cor_Padrao;
    ui::QuindleButton *BT_salvar, *BT_Sair;

    void salvar();
    void restaurarCor();
    // Asks, then runs the saved query in one transaction; returns whether it ran.
    bool zerar(const QString &consulta);

private:
    void carregar();
    bool loginDesligadoAoAbrir_ = false;
};

}  // namespace jov
