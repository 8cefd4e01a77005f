/*
 * Shows a live camera preview and delivers the frame on show to another window. Iniciar connects a
 * source and starts Timer1; each tique copies a frame into Image1 and restarts the timer while
 * rodando_ is set. Capturar takes the picture from Image1, stops the source, passes the picture to
 * destino() and closes. Closing goes through done, which calls Parar, so fonte_ is held from a
 * successful Iniciar until the next Parar.
 */
#include "Frm_Foto.h"

#include "FotoPessoa.h"
#include "QuadroFoto.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace jov::registry {
namespace {
const QString kSemCamera = QStringLiteral("Nenhuma câmera encontrada");
}

Frm_Foto::Frm_Foto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Foto"));
    setWindowTitle(QStringLiteral("Fotografar"));  // not shown (no title bar); named in messages
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(ui::twips(6795), ui::twips(5355));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *fora = new QVBoxLayout(this);
    auto *cima = new QHBoxLayout;
    Image1 = new QuadroFoto(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(ui::twips(5280), ui::twips(4320));
    Image1->limpar();
    cima->addWidget(Image1, 0, Qt::AlignTop);

    auto *botoes = new QVBoxLayout;
    auto botao = [&](const char *nome, const QString &titulo) {
        auto *b = new QPushButton(titulo, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
        return b;
    };
    BT_Iniciar = botao("BT_Iniciar", QStringLiteral("Iniciar"));
    BT_Parar = botao("BT_Parar", QStringLiteral("Parar"));
    BT_Opcoes = botao("BT_Opcoes", QStringLiteral("Opções"));
    BT_Tamanho = botao("BT_Tamanho", QStringLiteral("Tamanho"));
    botoes->addStretch();
    BT_Sair = new QToolButton(this);
    BT_Sair->setObjectName(QStringLiteral("BT_Sair"));
    BT_Sair->setToolTip(QStringLiteral("Sair (ESC)"));
    BT_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BT_Sair->setIconSize(QSize(24, 24));
    botoes->addWidget(BT_Sair, 0, Qt::AlignHCenter);
    cima->addLayout(botoes);
    fora->addLayout(cima);

    // The capture button runs under the picture across the window.
    BT_Capturar = new QPushButton(QStringLiteral("CAPTURAR IMAGEM"), this);
    BT_Capturar->setObjectName(QStringLiteral("BT_Capturar"));
    QFont f = BT_Capturar->font();
    f.setBold(true);
    BT_Capturar->setFont(f);
    fora->addWidget(BT_Capturar);

    Timer1 = new ui::Temporizador(this, kIntervaloMs);
    Timer1->stop();

    connect(BT_Iniciar, &QPushButton::clicked, this, &Frm_Foto::Iniciar);
    connect(BT_Parar, &QPushButton::clicked, this, &Frm_Foto::Parar);
    // habilitar first runs from a successful Iniciar or from Parar, so a click can come while no
    // source is connected; the check makes it do nothing.
    connect(BT_Opcoes, &QPushButton::clicked, this, [this] {
        if (fonte_)
            fonte_->dialogoFonte(this);
    });
    connect(BT_Tamanho, &QPushButton::clicked, this, [this] {
        if (fonte_)
            fonte_->dialogoFormato(this);
    });
    connect(BT_Capturar, &QPushButton::clicked, this, &Frm_Foto::Capturar);
    connect(BT_Sair, &QToolButton::clicked, this, &QDialog::close);
    connect(Timer1, &ui::Temporizador::timeout, this, &Frm_Foto::tique);

    ui::Teclas t;
    t.esc = ui::Teclas::padrao(this).esc;  // the exit button's key; nothing else
    ui::EsquemaTeclas::instalar(this, t);
    ui::Centraliza_Form(this);
}

// Destroying the dialog without closing it does not go through done, so a source still connected
// is released here.
Frm_Foto::~Frm_Foto()
{
    if (fonte_)
        fonte_->desconectar();
}

// destino_ is a QPointer and turns null when its window is destroyed; the picture then goes to the
// open Frm_Eleitor, if there is one.
QWidget *Frm_Foto::destino() const
{
    if (destino_)
        return destino_;
    return ui::Janelas::existente(QStringLiteral("Frm_Eleitor"));
}

void Frm_Foto::habilitar(bool ligada)
{
    BT_Opcoes->setEnabled(ligada);
    BT_Tamanho->setEnabled(ligada);
    BT_Parar->setEnabled(ligada);
    BT_Iniciar->setEnabled(!ligada);
}

void Frm_Foto::Iniciar()
{
    if (fonte_)
        return;  // already connected
    Timer1->setInterval(kIntervaloMs);
    Timer1->stop();
    auto fonte = criarFonteCamera();
    // The source stays local until it has connected, so a failed attempt leaves fonte_ null and
    // Iniciar can be tried again.
    if (!fonte || !fonte->conectar()) {
        Image1->limpar();
        Image1->definirAviso(kSemCamera);
        return;
    }
    Image1->definirAviso(QString());
    fonte_ = std::move(fonte);
    rodando_ = true;
    habilitar(true);
    Timer1->start();
}

void Frm_Foto::tique()
{
    // Stopped while the frame is fetched, so the next interval counts from the end of this tick,
    // however slow the camera is.
    Timer1->stop();
    if (fonte_) {
        const QImage q = fonte_->quadro();
        // A null frame leaves the previous one on show; passing it on would bring up the
        // placeholder.
        if (!q.isNull())
            Image1->definirImagem(q);
    }
    if (rodando_)
        Timer1->start();
}

void Frm_Foto::Parar()
{
    // Image1 is not cleared, so the last frame can still be captured after stopping. A repeated
    // call finds no source and changes nothing.
    rodando_ = false;
    Timer1->stop();
    if (fonte_) {
        fonte_->desconectar();
        fonte_.reset();
    }
    habilitar(false);
}

void Frm_Foto::Capturar()
{
    if (!Image1->temImagem())
        return;  // nothing shown yet: the preview goes on
    Timer1->stop();
    const QImage img = Image1->imagem();
    // The camera is let go before the receiving window gets the picture; img already holds the
    // frame.
    if (fonte_)
        Parar();
    foto::receberFoto(destino(), img);
    close();
}

// close() on the visible dialog arrives here by way of reject(). After Capturar the source is
// already gone and this second Parar has nothing to disconnect.
void Frm_Foto::done(int r)
{
    // Closing the window in any way ends the preview and lets the camera go.
    Parar();
    QDialog::done(r);
}

}  // namespace jov::registry
