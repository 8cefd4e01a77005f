/*
 * Collects a name, a reply address, a message type and a text, and mails them to the support
 * mailbox. The constructor lays out the fields and decides which keys the text box keeps for
 * itself; eventFilter() looks after that box's colours as the focus moves. enviar() is the one
 * path to the mail: it checks the fields, builds the message with tipoMensagem(), sends it and
 * reports each stage through status(). A failed check or a failed send leaves the window open with
 * what was typed, and success closes it.
 */
#include "Frm_Sugestao.h"

#include "Suporte.h"
#include "checks/Verificacoes.h"
#include "mail/Smtp.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Rivo_Text.h"
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace jov {

namespace {
// Used when the box is built and again when it loses the focus, so that it returns to the same
// colour.
constexpr quint32 kFundoTexto = 0xFFC0C0;
}

Frm_Sugestao::Frm_Sugestao(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Sugestao"), QStringLiteral("Envio de Comentarios, sugestões e erros do sistemas"));

    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("Canal direto Usuário/Desenvolvedor."), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    cab->setFont(f);
    raiz->addWidget(cab);
    auto *intro = new QLabel(QStringLiteral("Envie suas sugestões, solicitações, comentários e até bug´s (defeitos)  que tenham ocorrido no sistema."), this);
    intro->setWordWrap(true);
    raiz->addWidget(intro);

    // The boxes show their captions above themselves.
    Txt_Nome = new Rivo_Text(this);
    Txt_Nome->setObjectName(QStringLiteral("Txt_Nome"));
    Txt_Nome->setALABEL(QStringLiteral("Seu Nome"));
    Txt_Email = new Rivo_Text(this);
    Txt_Email->setObjectName(QStringLiteral("Txt_Email"));
    Txt_Email->setALABEL(QStringLiteral("Seu e-mail"));
    for (Rivo_Text *t : {Txt_Nome, Txt_Email}) {
        // The caption is set before this point, so the size hint is asked of a box that already
        // has it.
        t->setMinimumHeight(t->sizeHint().height());
        raiz->addWidget(t);
    }

    auto *tipo = new QGroupBox(QStringLiteral("Tipo mensagem"), this);
    auto *lt = new QHBoxLayout(tipo);
    opt1 = new QRadioButton(QStringLiteral("Comentário"), tipo);
    opt1->setObjectName(QStringLiteral("opt1"));
    Opt2 = new QRadioButton(QStringLiteral("Sugestão/Solicitação"), tipo);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    Opt3 = new QRadioButton(QStringLiteral("bug´s (Defeito Ocorrido)"), tipo);
    Opt3->setObjectName(QStringLiteral("Opt3"));
    for (auto *o : {opt1, Opt2, Opt3})
        lt->addWidget(o);
    // Radio buttons with the same parent exclude each other, so checking one here means that one
    // type is chosen from the start.
    opt1->setChecked(true);
    raiz->addWidget(tipo);

    raiz->addWidget(new QLabel(QStringLiteral("Assunto"), this));
    Txtobs = new QPlainTextEdit(this);
    Txtobs->setObjectName(QStringLiteral("Txtobs"));
    Txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txtobs->setToolTip(QStringLiteral("texto"));
    ui::definirCorFundo(Txtobs, ui::corVB(kFundoTexto));
    Txtobs->setMinimumHeight(140);
    raiz->addWidget(Txtobs);

    A = new QLabel(this);
    A->setObjectName(QStringLiteral("A"));
    // The label must fill its own background, otherwise the palette colour set by status() would
    // not show.
    A->setAutoFillBackground(true);
    A->setMinimumHeight(22);
    raiz->addWidget(A);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    Cmd_Enviar = new ui::QuindleButton(QStringLiteral("Enviar"), this);
    Cmd_Enviar->setObjectName(QStringLiteral("Cmd_Enviar"));
    Cmd_Enviar->setToolTip(QStringLiteral("Enviar Sugestão"));
    BT_Sair = new ui::QuindleButton(this);
    BT_Sair->setObjectName(QStringLiteral("BT_Sair"));
    BT_Sair->setToolTip(QStringLiteral("Sair (ESC)"));
    BT_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (auto *b : {Cmd_Enviar, BT_Sair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    connect(Cmd_Enviar, &QPushButton::clicked, this, [this] { enviar(); });
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::close);
    // An empty address is let through here so that the user can leave the box and fill in the
    // fields in another order; enviar() refuses it later.
    connect(Txt_Email, &Rivo_Text::LostFocus, this, [this] {
        if (!Txt_Email->Text().isEmpty())
            Valida_Email(Txt_Email);
    });
    // The focus colours are handled in eventFilter(), which sees the box's events before the box
    // does.
    Txtobs->installEventFilter(this);

    // While the text has the focus, Enter and Esc belong to it.
    ui::Teclas t = ui::Teclas::padrao(this);
    // Keeps the standard handlers before two of them are replaced, so the new ones can hand over
    // to them whenever the focus is outside the text.
    auto padrao = t;
    t.enter = [this, padrao] { return Txtobs->hasFocus() ? false : padrao.enter(); };
    t.esc = [this, padrao] { return Txtobs->hasFocus() ? false : padrao.esc(); };
    ui::EsquemaTeclas::instalar(this, t);

    setFixedWidth(560);
    adjustSize();
    // Takes the size that adjustSize() has just worked out for the 560 pixel width, so it has to
    // follow it.
    setFixedSize(size());  // fixed border: the window keeps its size
    ui::Centraliza_Form(this);
}

bool Frm_Sugestao::eventFilter(QObject *o, QEvent *e)
{
    if (o == Txtobs && e->type() == QEvent::FocusIn) {
        ui::Destaca_Campo(Txtobs, true);
    } else if (o == Txtobs && e->type() == QEvent::FocusOut) {
        ui::Destaca_Campo(Txtobs, false);
        // Must come after Destaca_Campo, so that this box's own background is the last one
        // applied.
        ui::definirCorFundo(Txtobs, ui::corVB(kFundoTexto));
    }
    // The event is passed on and not swallowed, so the text box still does its own focus handling.
    return QDialog::eventFilter(o, e);
}

void Frm_Sugestao::status(const QString &texto, quint32 cor)
{
    A->setText(texto);
    QPalette p = A->palette();
    p.setColor(QPalette::Window, ui::corVB(cor));
    A->setPalette(p);
    // Repaints at once: enviar() goes straight from here into the send, and an ordinary update
    // would wait for the event loop.
    A->repaint();
}

// Returns the caption of the checked button, which goes into both the subject and the body:
// rewording a button also rewords the mails.
QString Frm_Sugestao::tipoMensagem() const
{
    for (QRadioButton *o : {opt1, Opt2, Opt3})
        if (o->isChecked())
            return o->text();
    return opt1->text();
}

bool Frm_Sugestao::enviar()
{
    // Shows the message, puts the focus on the field at fault and returns false, so each check
    // below can report and leave in one statement. The checks run in order and the first failure
    // ends the attempt, so the user sees one message at a time.
    auto falta = [](QWidget *campo, const QString &texto) {
        ui::msgBox(texto, ui::Icone::Informacao);
        ui::Foca_Controle(campo);
        return false;
    };
    if (Txt_Nome->Text().trimmed().isEmpty())
        return falta(Txt_Nome, QStringLiteral("Favor Preencher o Nome !!!"));
    if (Txt_Email->Text().trimmed().isEmpty())
        return falta(Txt_Email, QStringLiteral("Favor Preencher o e-mail !!!"));
    if (Txtobs->toPlainText().trimmed().isEmpty())
        return falta(Txtobs, QStringLiteral("Favor Preencher o texto !!!"));
    // The name and the address go into the mail's header and commands: no control characters.
    if (!mail::semControles(Txt_Nome->Text()))
        return falta(Txt_Nome, QStringLiteral("O nome contém caracteres inválidos"));
    // Trimmed before the check, so the string that is validated is exactly the one used as the
    // sender.
    const QString email = Txt_Email->Text().trimmed();
    if (!mail::enderecoValido(email))
        return falta(Txt_Email, QStringLiteral("Email inválido"));

    const QString tipo = tipoMensagem();
    mail::MensagemEmail m;
    m.de = {Txt_Nome->Text().trimmed(), email};
    m.para = {{QStringLiteral("Sr. Analista"), suporte::caixaSuporte()}};
    m.assunto = QStringLiteral("Sugestões do Sistema jov - ") + tipo;
    // The body starts with the version and the type on lines of their own, for example "JOV - V.
    // 1.0.0", then "Comentário", then the text as typed.
    m.corpo = QStringLiteral("JOV - V. ") + suporte::textoVersao() + QLatin1Char('\n') + tipo + QLatin1Char('\n')
              + Txtobs->toPlainText();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    status(QStringLiteral("Enviando..."), 0x80FFFF);
    const mail::ResultadoEnvio r = mail::enviar(suporte::servidorSuporte(), m);
    // Restored before the result is looked at, so both outcomes show their message box with the
    // normal cursor and the override is undone exactly once.
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        status(QStringLiteral("Falhou..."), 0x0000FF);
        ui::msgBox(QStringLiteral("Mensagem não enviada. Certifique-se de que voce esta conectado à internet ou servidor SMTP negado !"),
                   ui::Icone::Critico, QStringLiteral("Error"));
        return false;
    }
    status(QStringLiteral("ENVIADO !"), 0x00C000);
    ui::msgBox(QStringLiteral("E-mail enviado com sucesso, em breve entraremos em contato !\n"), ui::Icone::Nenhum,
               QStringLiteral("Obrigado"));
    // Reached only after the thank-you message has been dismissed.
    accept();
    return true;
}

}  // namespace jov
