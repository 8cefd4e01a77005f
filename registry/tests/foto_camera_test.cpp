#include "foto/FonteCamera.h"
#include "foto/Frm_Foto.h"
#include "foto/QuadroFoto.h"
#include "ui/Janelas.h"
#include "ui/Relogio.h"

#include <QCheckBox>
#include <QDialog>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::registry;

namespace {

// What the fake camera was asked to do, shared by every source the window creates.
struct Registro {
    // The counts live outside the fakes because a source may be replaced between a stop and a new
    // start. A null proximo means that no frame has arrived yet, and existe set to false makes
    // connecting fail.
    int conexoes = 0, desconexoes = 0, quadros = 0, dialogosFonte = 0, dialogosFormato = 0;
    bool existe = true;
    QImage proximo;
};

class CameraFalsa : public FonteCamera {
public:
    explicit CameraFalsa(Registro &r) : r_(r) {}
    bool conectar() override
    {
        // Counts attempts, including those that fail.
        ++r_.conexoes;
        conectada_ = r_.existe;
        return conectada_;
    }
    void desconectar() override
    {
        // Counted only when a connection was open, so a repeated call does not hide a missing
        // release or add a false one.
        if (conectada_)
            ++r_.desconexoes;
        conectada_ = false;
    }
    bool conectada() const override { return conectada_; }
    QImage quadro() override
    {
        ++r_.quadros;
        return r_.proximo;
    }
    void dialogoFonte(QWidget *) override { ++r_.dialogosFonte; }
    void dialogoFormato(QWidget *) override { ++r_.dialogosFormato; }

private:
    Registro &r_;
    bool conectada_ = false;
};

// One flat colour per frame, so a single pixel is enough to tell which frame is shown.
QImage quadroDe(QRgb cor)
{
    QImage i(352, 288, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

class Camera : public ::testing::Test {
protected:
    // The members, the window among them, are built before this body runs. The fake is therefore
    // used only because the window asks for its source later, when the camera is started.
    Camera()
    {
        definirFabricaFonteCamera([this] { return std::make_unique<CameraFalsa>(reg); });
        pessoa.setObjectName(QStringLiteral("Frm_Eleitor"));
        foto->setObjectName(QStringLiteral("Picture1"));
        marca->setObjectName(QStringLiteral("CK_Foto"));
        janela->definirDestino(&pessoa);
    }
    ~Camera() override
    {
        // The window goes first, while the counts and the dialog it refers to still exist. The
        // factory captures this fixture, so it must not stay installed after it.
        delete janela;
        definirFabricaFonteCamera({});
    }
    Registro reg;
    // Declared before the window so that it is in place when the window is built and outlives it.
    ui::TemporizadoresManuais timers;
    QDialog pessoa;
    QuadroFoto *foto = new QuadroFoto(&pessoa);
    QCheckBox *marca = new QCheckBox(&pessoa);
    Frm_Foto *janela = new Frm_Foto;
};

TEST_F(Camera, CapturarAntesDeIniciarNadaMuda)
{
    janela->show();
    janela->BT_Capturar->click();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(foto->mostraPlaceholder());
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(reg.conexoes, 0);
    // Without a camera connected its dialogs do nothing.
    janela->BT_Opcoes->click();
    janela->BT_Tamanho->click();
    EXPECT_EQ(reg.dialogosFonte + reg.dialogosFormato, 0);
}

TEST_F(Camera, IniciarDuasVezesConectaUmaVezEOQuadroAtualiza)
{
    janela->show();
    janela->BT_Iniciar->click();
    // Called directly because the button is disabled by now, and a click on a disabled button does
    // nothing.
    janela->Iniciar();
    EXPECT_EQ(reg.conexoes, 1);
    EXPECT_FALSE(janela->BT_Iniciar->isEnabled());
    EXPECT_TRUE(janela->BT_Parar->isEnabled() && janela->BT_Opcoes->isEnabled() && janela->BT_Tamanho->isEnabled());

    // No frame yet: the preview goes on and a capture does nothing.
    timers.avancar(Frm_Foto::kIntervaloMs);
    janela->BT_Capturar->click();
    EXPECT_TRUE(janela->isVisible());
    reg.proximo = quadroDe(qRgb(10, 20, 30));
    // Advancing by three intervals has to fire the timer three times, once per frame.
    EXPECT_EQ(timers.avancar(3 * Frm_Foto::kIntervaloMs), 3);  // ten frames a second
    EXPECT_EQ(janela->Image1->imagem().pixel(0, 0), qRgb(10, 20, 30));

    janela->BT_Opcoes->click();
    janela->BT_Tamanho->click();
    EXPECT_EQ(reg.dialogosFonte, 1);
    EXPECT_EQ(reg.dialogosFormato, 1);

    // Stopping freezes the last frame and lets the camera go; starting again reconnects.
    janela->BT_Parar->click();
    EXPECT_EQ(reg.desconexoes, 1);
    // A new colour is ready at the camera, so a preview that still read frames would show 99
    // instead of the old pixel.
    reg.proximo = quadroDe(qRgb(99, 99, 99));
    EXPECT_EQ(timers.avancar(1000), 0);
    EXPECT_EQ(janela->Image1->imagem().pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_TRUE(janela->BT_Iniciar->isEnabled());
    EXPECT_FALSE(janela->BT_Parar->isEnabled());
    janela->BT_Iniciar->click();
    EXPECT_EQ(reg.conexoes, 2);
}

TEST_F(Camera, CapturarEntregaOQuadroEFecha)
{
    janela->show();
    janela->BT_Iniciar->click();
    reg.proximo = quadroDe(qRgb(1, 200, 3));
    timers.avancar(Frm_Foto::kIntervaloMs);
    // One click hands over the frame, ticks the photo box, closes the window, frees the camera and
    // stops the timer.
    janela->BT_Capturar->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(reg.desconexoes, 1);
    EXPECT_EQ(foto->imagem().pixel(5, 5), qRgb(1, 200, 3));
    EXPECT_TRUE(marca->isChecked());
    EXPECT_EQ(timers.ativos(), 0);
}

TEST_F(Camera, FecharDesconectaEDeixaAFotoDaPessoa)
{
    janela->show();
    janela->BT_Iniciar->click();
    reg.proximo = quadroDe(qRgb(1, 2, 3));
    timers.avancar(Frm_Foto::kIntervaloMs);
    // Leaving releases the camera as a capture does, but the previewed frame must not reach the
    // person.
    janela->BT_Sair->click();
    EXPECT_EQ(reg.desconexoes, 1);
    EXPECT_EQ(timers.ativos(), 0);
    EXPECT_TRUE(foto->mostraPlaceholder());
    EXPECT_FALSE(marca->isChecked());
}

TEST_F(Camera, SemCameraAJanelaAvisa)
{
    reg.existe = false;
    janela->show();
    janela->BT_Iniciar->click();
    EXPECT_EQ(janela->Image1->aviso(), QStringLiteral("Nenhuma câmera encontrada"));
    // The start button stays usable after a failure, so the user can plug in a camera and try
    // again.
    EXPECT_TRUE(janela->BT_Iniciar->isEnabled());
    EXPECT_FALSE(janela->rodando());
    janela->BT_Capturar->click();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(marca->isChecked());
}

TEST(CameraDoSistema, SemDispositivoNaoConecta)
{
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    auto fonte = criarFonteCameraSistema();
    EXPECT_FALSE(fonte->conectar());
    EXPECT_FALSE(fonte->conectada());
    EXPECT_TRUE(fonte->quadro().isNull());
    // Disconnecting a source that never connected has to be accepted as well.
    fonte->desconectar();
}

}  // namespace
