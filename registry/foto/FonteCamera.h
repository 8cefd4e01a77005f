#pragma once
// Where the camera window gets its pictures from: a source that can be connected and
// disconnected, asked for its latest frame, and asked to show its source and size choices.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace jov::registry {

class FonteCamera {
public:
    virtual ~FonteCamera() = default;
    // Connects to the first video device; false when there is none or it cannot start.
    virtual bool conectar() = 0;
    virtual void desconectar() = 0;
    virtual bool conectada() const = 0;
    // The latest frame; null when none has arrived yet.
    virtual QImage quadro() = 0;
    // "Opções" and "Tamanho": the choice of device and of picture size.
    virtual void dialogoFonte(QWidget *pai) = 0;
    virtual void dialogoFormato(QWidget *pai) = 0;
};

// The size the camera captures at unless "Tamanho" chose another.
inline constexpr QSize kTamanhoCaptura{352, 288};
// Which of a device's picture sizes to capture at: the capture size itself when offered,
// else the smallest that holds it, else the largest; -1 for an empty list.
int tamanhoDeCaptura(const QList<QSize> &oferecidos);

// The system's camera through Qt Multimedia.
std::unique_ptr<FonteCamera> criarFonteCameraSistema();

// The source the camera window uses (tests install a fake one); empty restores the system's.
using FabricaFonteCamera = std::function<std::unique_ptr<FonteCamera>()>;
void definirFabricaFonteCamera(FabricaFonteCamera fabrica);
std::unique_ptr<FonteCamera> criarFonteCamera();

}  // namespace jov::registry
