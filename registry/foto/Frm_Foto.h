#pragma once
// The camera window: a live picture from the camera and "CAPTURAR IMAGEM", which hands the
// shown frame to the window that opened it (its Picture1 and CK_Foto, see FotoPessoa.h).
#include "FonteCamera.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QPushButton;
class QToolButton;

namespace jov::ui { class Temporizador; }

namespace jov::registry {

class QuadroFoto;

class Frm_Foto : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Foto(QWidget *parent = nullptr);
    ~Frm_Foto() override;

    // The window that receives the picture; by default the open person window.
    void definirDestino(QWidget *destino) { destino_ = destino; }

    QuadroFoto *Image1;
    QPushButton *BT_Iniciar, *BT_Parar, *BT_Opcoes, *BT_Tamanho, *BT_Capturar;
    QToolButton *BT_Sair;
    ui::Temporizador *Timer1;

    void Iniciar();
    void Parar();
    void Capturar();
    bool rodando() const { return rodando_; }
    FonteCamera *fonte() const { return fonte_.get(); }

    static constexpr int kIntervaloMs = 100;

    void done(int r) override;

private:
    void tique();
    void habilitar(bool ligada);
    QWidget *destino() const;

    std::unique_ptr<FonteCamera> fonte_;  // connected between start and stop
    bool rodando_ = false;
    QPointer<QWidget> destino_;
};

}  // namespace jov::registry
