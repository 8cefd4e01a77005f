// The camera through Qt Multimedia: a QCamera in a QMediaCaptureSession whose frames go to
// a QVideoSink; the window takes the latest one on each preview tick. Nothing passes
// through the system clipboard.
#include "FonteCamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QInputDialog>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace jov::registry {
namespace {

class FonteCameraQt : public FonteCamera {
public:
    ~FonteCameraQt() override { desconectar(); }

    bool conectar() override
    {
        if (camera_)
            return true;
        QCameraDevice dispositivo = dispositivo_.isNull() ? QMediaDevices::defaultVideoInput()
                                                          : dispositivo_;
        if (dispositivo.isNull())
            return false;
        dispositivo_ = dispositivo;
        camera_ = std::make_unique<QCamera>(dispositivo);
        camera_->setCameraFormat(formato_.isNull() ? formatoPadrao(dispositivo) : formato_);
        sessao_ = std::make_unique<QMediaCaptureSession>();
        sink_ = std::make_unique<QVideoSink>();
        sessao_->setCamera(camera_.get());
        sessao_->setVideoSink(sink_.get());
        QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
                         [this](const QVideoFrame &f) { ultimo_ = f; });
        camera_->start();
        if (camera_->error() != QCamera::NoError) {
            desconectar();
            return false;
        }
        return true;
    }

    void desconectar() override
    {
        if (camera_)
            camera_->stop();
        // The session holds plain pointers to the camera and the sink, so it goes before them.
        sessao_.reset();
        sink_.reset();
        camera_.reset();
        // Without this, quadro() would go on returning the last picture of the closed connection.
        ultimo_ = QVideoFrame();
    }

    bool conectada() const override { return camera_ != nullptr; }

    QImage quadro() override
    {
        if (!ultimo_.isValid())
            return QImage();
        return ultimo_.toImage();
    }

    void dialogoFonte(QWidget *pai) override
    {
        const QList<QCameraDevice> lista = QMediaDevices::videoInputs();
        if (lista.isEmpty())
            return;
        QStringList nomes;
        for (const auto &d : lista)
            nomes << d.description();
        bool ok = false;
        const QString escolhido = QInputDialog::getItem(pai, QStringLiteral("Opções"),
                                                        QStringLiteral("Câmera:"), nomes, 0, false, &ok);
        if (!ok)
            return;
        const int i = nomes.indexOf(escolhido);
        if (i < 0 || lista[i] == dispositivo_)
            return;
        dispositivo_ = lista[i];
        // The format came from the previous device's list and may not exist on the new one; a null
        // format makes conectar() leave the camera's own default.
        formato_ = QCameraFormat();
        // The teardown has to come first: conectar() returns at once while camera_ is set and
        // would keep the old device running.
        if (camera_) {
            desconectar();
            conectar();
        }
    }

    void dialogoFormato(QWidget *pai) override
    {
        const QCameraDevice d = dispositivo_.isNull() ? QMediaDevices::defaultVideoInput() : dispositivo_;
        const QList<QCameraFormat> formatos = d.videoFormats();
        if (formatos.isEmpty())
            return;
        QStringList nomes;
        for (const auto &f : formatos)
            nomes << QStringLiteral("%1 x %2").arg(f.resolution().width()).arg(f.resolution().height());
        bool ok = false;
        const QString escolhido = QInputDialog::getItem(pai, QStringLiteral("Tamanho"),
                                                        QStringLiteral("Tamanho da imagem:"), nomes, 0, false, &ok);
        const int i = nomes.indexOf(escolhido);
        if (!ok || i < 0)
            return;
        // A running camera is given the format at once; otherwise conectar() applies it at the
        // next start.
        formato_ = formatos[i];
        if (camera_)
            camera_->setCameraFormat(formato_);
    }

private:
    static QCameraFormat formatoPadrao(const QCameraDevice &d)
    {
        const QList<QCameraFormat> formatos = d.videoFormats();
        QList<QSize> tamanhos;
        for (const auto &f : formatos)
            tamanhos << f.resolution();
        const int i = tamanhoDeCaptura(tamanhos);
        return i < 0 ? QCameraFormat() : formatos[i];
    }

    QCameraDevice dispositivo_;
    QCameraFormat formato_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> sessao_;
    std::unique_ptr<QVideoSink> sink_;
    QVideoFrame ultimo_;
};

FabricaFonteCamera &fabrica()
{
    static FabricaFonteCamera f;
    return f;
}

}  // namespace

int tamanhoDeCaptura(const QList<QSize> &oferecidos)
{
    int exato = -1, menorQueCabe = -1, maior = -1;
    auto area = [&](int i) { return qint64(oferecidos[i].width()) * oferecidos[i].height(); };
    for (int i = 0; i < oferecidos.size(); ++i) {
        const QSize &s = oferecidos[i];
        if (s == kTamanhoCaptura && exato < 0)
            exato = i;
        if (s.width() >= kTamanhoCaptura.width() && s.height() >= kTamanhoCaptura.height()
            && (menorQueCabe < 0 || area(i) < area(menorQueCabe)))
            menorQueCabe = i;
        if (maior < 0 || area(i) > area(maior))
            maior = i;
    }
    return exato >= 0 ? exato : menorQueCabe >= 0 ? menorQueCabe : maior;
}

std::unique_ptr<FonteCamera> criarFonteCameraSistema() { return std::make_unique<FonteCameraQt>(); }

void definirFabricaFonteCamera(FabricaFonteCamera f) { fabrica() = std::move(f); }

std::unique_ptr<FonteCamera> criarFonteCamera()
{
    // An empty std::function tests false, which is how the system camera comes back.
    return fabrica() ? fabrica()() : criarFonteCameraSistema();
}

}  // namespace jov::registry
