/*
 * Builds two dialogs that show who is behind the program and how to reach support. Each
 * constructor asks suporte::cartaoContato() for the contact card once and turns it into labels, so
 * a changed setting shows only in a window built afterwards. Plain entries go through texto() and
 * clickable ones through ligacao(), whose actions end in the shell service of suporte. Both
 * constructors finish in the same order: the layout is filled, the size is settled, and then the
 * window is centred from that size.
 */
#include "Frm_Sobre.h"

#include "Suporte.h"
#include "ui/Formularios.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace jov {

namespace {

// A label that opens its address through the shell when clicked.
QLabel *ligacao(const QString &texto, const QString &dica, QWidget *dono, std::function<void()> acao)
{
    // The "#" target is a dummy that makes Qt treat the text as a link; the handler ignores it and
    // runs `acao` instead. The text is escaped because the label is rich text: "A&B" is written as
    // "A&amp;B" and still reads "A&B".
    auto *l = new QLabel(dono);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()));
    l->setToolTip(dica);
    l->setCursor(Qt::PointingHandCursor);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // `dono` is the connection's context object, so the action can no longer run once that widget
    // is destroyed.
    QObject::connect(l, &QLabel::linkActivated, dono, [acao](const QString &) { acao(); });
    return l;
}

// Forces plain text because most of these strings come from the settings file: Qt's automatic
// detection could take a value with "<" in it for markup.
QLabel *texto(const QString &t, QWidget *dono)
{
    auto *l = new QLabel(dono);
    l->setTextFormat(Qt::PlainText);
    l->setText(t);
    return l;
}

QPixmap figuraPrograma()
{
    QPixmap p(420, 150);
    QPainter g(&p);
    QLinearGradient grad(0, 0, 420, 150);
    grad.setColorAt(0, QColor(0x00, 0x30, 0x13));
    grad.setColorAt(1, QColor(0x20, 0x80, 0x40));
    // A new QPixmap has undefined contents, so the gradient has to cover the whole area before any
    // text is drawn.
    g.fillRect(p.rect(), grad);
    g.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    g.setFont(f);
    g.drawText(QRect(0, 10, 420, 90), Qt::AlignCenter, QStringLiteral("JOV"));
    f.setPointSize(14);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(0, 90, 420, 40), Qt::AlignCenter, QStringLiteral("Jovitra Plus"));
    return p;
}

}  // namespace

Frm_Sobre::Frm_Sobre(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Sobre"), QStringLiteral("Sobre"));
    auto *raiz = new QVBoxLayout(this);
    auto *figura = new QLabel(this);
    figura->setPixmap(figuraPrograma());
    raiz->addWidget(figura);

    lblVersion = texto(QStringLiteral("Compilação ") + suporte::textoVersao(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    raiz->addWidget(lblVersion);

    const suporte::CartaoContato c = suporte::cartaoContato();
    auto *quadro = new QGroupBox(QStringLiteral("Informações do desenvolvedor"), this);
    auto *lq = new QVBoxLayout(quadro);
    lq->addWidget(texto(c.empresa, quadro));
    // The click handler runs long after this constructor has returned, so it captures its own copy
    // of the address and not a reference to the local card.
    const QString site = c.site;
    lblSite = ligacao(site, site, quadro, [site] { suporte::abrirEndereco(site); });
    lblSite->setObjectName(QStringLiteral("lblSite"));
    lq->addWidget(lblSite);
    lq->addWidget(texto(c.email, quadro));
    // An empty phone entry gets no label at all, which avoids a blank row in the box.
    if (!c.telefones.isEmpty())
        lq->addWidget(texto(c.telefones, quadro));
    raiz->addWidget(quadro);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdSysInfo = new QPushButton(QStringLiteral("&Sistema"), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    for (auto *b : {cmdSysInfo, cmdOK}) {
        // Push buttons in a QDialog are auto-default, so Enter could click one by itself; with
        // this off, Enter is left to the key scheme installed below.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // The text is what Info_Sistema shows when no information tool starts; an installed
    // replacement receives it as its argument.
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { suporte::Info_Sistema(QStringLiteral("ERRO 1098")); });

    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));
    adjustSize();
    // Fixes the size to what the finished layout asks for, so it must come after the last widget
    // is added.
    setFixedSize(sizeHint());
    ui::Centraliza_Form(this);
}

Frm_X_Contato::Frm_X_Contato(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_X_Contato"));
    setWindowTitle(QStringLiteral("Entre em contato"));
    // Without a frame there is no title bar and so no close button on it; the OK button below
    // calls accept().
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    auto *raiz = new QVBoxLayout(this);
    auto *moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    raiz->addWidget(moldura);
    auto *lm = new QVBoxLayout(moldura);

    const suporte::CartaoContato c = suporte::cartaoContato();
    auto *quadro = new QGroupBox(QStringLiteral("Informações da empresa"), moldura);
    auto *lq = new QVBoxLayout(quadro);
    auto *cab = texto(QStringLiteral("SAC - ATENDIMENTO"), quadro);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    cab->setFont(f);
    lq->addWidget(cab);
    // The city is optional: "X" and "Y" give "X - Y", and without a city the dash goes too.
    lq->addWidget(texto(c.cidade.isEmpty() ? c.empresa : c.empresa + QStringLiteral(" - ") + c.cidade, quadro));
    if (!c.telefones.isEmpty())
        lq->addWidget(texto(c.telefones, quadro));
    const QString site = c.site;
    lblSite = ligacao(site, QStringLiteral("Clique aqui para acessar o site"), quadro,
                      [site] { suporte::abrirEndereco(site); });
    lblSite->setObjectName(QStringLiteral("lblSite"));
    lq->addWidget(lblSite);
    lq->addWidget(texto(c.email, quadro));
    const QString msg = c.mensageiro, modelo = c.linkMensageiro;
    // Fills the link pattern with the percent-encoded account, leaving "@" readable: "a b@c" in
    // "xmpp:%1?roster" gives "xmpp:a%20b@c?roster". The pattern is copied first because replace()
    // changes the string it is called on and the captured one is needed for later clicks.
    lblMensageiro = ligacao(msg, QStringLiteral("Clique aqui para adicionar o msn"), quadro, [msg, modelo] {
        if (!msg.isEmpty())
            suporte::shell().abrir(QUrl(QString(modelo).replace(QStringLiteral("%1"),
                                                               QString::fromLatin1(QUrl::toPercentEncoding(msg, "@")))));
    });
    lblMensageiro->setObjectName(QStringLiteral("lblMensageiro"));
    // The label is created even without an account, so the lblMensageiro pointer is valid either
    // way; it is just hidden.
    lblMensageiro->setVisible(!msg.isEmpty());
    lq->addWidget(lblMensageiro);
    lq->addWidget(texto(QStringLiteral("Horário comercial"), quadro));
    lq->addWidget(texto(c.horario, quadro));
    lm->addWidget(quadro);

    cmdOK = new QPushButton(QStringLiteral("OK"), moldura);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);  // only OK itself closes the card: no key does
    lm->addWidget(cmdOK, 0, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    ui::EsquemaTeclas::instalar(this, ui::Teclas{});
    adjustSize();
    ui::Centraliza_Form(this);
}

}  // namespace jov
