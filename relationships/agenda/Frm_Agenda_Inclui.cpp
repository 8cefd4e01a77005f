/*
 * Builds the entry dialog in code and moves one agenda entry between its fields and the database.
 * The hidden Txt_cod decides what a save does: a whole number there means change that row,
 * anything else means add a new one. saiCodigo fills the fields from that id, and salvar checks
 * them in screen order, runs the matching stored command, refreshes an agenda window if one exists
 * and closes. The event types come from tipo_evento with their ids kept as item data, so the list
 * has to be filled before saiCodigo can select a type or salvar can write one.
 */
#include "Frm_Agenda_Inclui.h"

#include "Frm_Agenda.h"
#include "Frm_Tabela.h"
#include "RelacoesComum.h"
#include "Rivo_Text.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>

namespace jov::relationships {

namespace {

QLabel *rotulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

Frm_Agenda_Inclui::Frm_Agenda_Inclui(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Agenda_Inclui"), QStringLiteral(" Incluir / alterar - Agendamento de eventos"));
    setFixedSize(ui::larguraComTitulo(this, ui::twips(5265)), ui::twips(4125));

    auto *lay = new QVBoxLayout(this);
    lay->setSpacing(3);
    Txt_Responsavel = new Rivo_Text(this);
    Txt_Responsavel->setObjectName(QStringLiteral("Txt_Responsavel"));
    Txt_Responsavel->setALABEL(QStringLiteral("Nome / Local"));
    lay->addWidget(Txt_Responsavel);

    auto *g = new QGridLayout;
    g->addWidget(rotulo(this, QStringLiteral("Tipo do evento")), 0, 0);
    g->addWidget(rotulo(this, QStringLiteral("Data")), 0, 2);
    g->addWidget(rotulo(this, QStringLiteral("Hora")), 0, 3);
    Cbo_Tipo_Evento = new QComboBox(this);
    Cbo_Tipo_Evento->setObjectName(QStringLiteral("Cbo_Tipo_Evento"));
    Cbo_Tipo_Evento->setEditable(false);
    g->addWidget(Cbo_Tipo_Evento, 1, 0);
    SSCommand3 = ui::botaoLegenda(this, QStringLiteral("SSCommand3"), QString(), QStringLiteral("Inclui novo"));
    SSCommand3->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    SSCommand3->setFixedWidth(ui::twips(330));
    g->addWidget(SSCommand3, 1, 1);
    Txt_data = new ui::Tessid(this);
    Txt_data->setObjectName(QStringLiteral("Txt_data"));
    g->addWidget(Txt_data, 1, 2);
    auto *hl = new QHBoxLayout;
    hl->setSpacing(0);
    Txt_HORA_INI = new ui::MaskedEdit(QStringLiteral("##:##"), this);
    Txt_HORA_INI->setObjectName(QStringLiteral("Txt_HORA_INI"));
    Txt_HORA_INI->setFixedWidth(ui::twips(700));
    hl->addWidget(Txt_HORA_INI);
    auto *setas = new QVBoxLayout;
    setas->setSpacing(0);
    Command2 = ui::botaoLegenda(this, QStringLiteral("Command2"), QStringLiteral("▲"), QString());
    Command1 = ui::botaoLegenda(this, QStringLiteral("Command1"), QStringLiteral("▼"), QString());
    // The arrows refuse focus, so clicking them leaves it where it was. If they took it from the
    // hour box, the focus-out branch of eventFilter would run saiHora on a half-typed hour before
    // horaMais could read it.
    for (auto *b : {Command2, Command1}) {
        b->setFixedSize(ui::twips(280), ui::twips(170));
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPointSize(5);
        b->setFont(f);
        setas->addWidget(b);
    }
    hl->addLayout(setas);
    g->addLayout(hl, 1, 3);
    g->setColumnStretch(0, 1);
    lay->addLayout(g);

    auto *obsTopo = new QHBoxLayout;
    obsTopo->addWidget(rotulo(this, QStringLiteral("Observações do agendamento")));
    obsTopo->addStretch();
    Lbl_cont = new QLabel(QString::number(kMaxObs), this);
    Lbl_cont->setObjectName(QStringLiteral("Lbl_cont"));
    obsTopo->addWidget(Lbl_cont);
    lay->addLayout(obsTopo);
    Txtobs = new QPlainTextEdit(this);
    Txtobs->setObjectName(QStringLiteral("Txtobs"));
    Txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txtobs->setTabChangesFocus(true);
    ui::definirCorFundo(Txtobs, ui::corVB(0xFFC0C0));
    lay->addWidget(Txtobs, 1);

    // Never shown: it only carries the id of the entry being changed. Left empty, the window adds
    // a new entry.
    Txt_cod = new QLineEdit(this);
    Txt_cod->setObjectName(QStringLiteral("Txt_cod"));
    Txt_cod->hide();

    auto *botoes = new QHBoxLayout;
    CMD_Confirmar = ui::botaoLegenda(this, QStringLiteral("CMD_Confirmar"), QStringLiteral("Incluir evento"), QStringLiteral("Incluir Evento (F5)"));
    BT_cancelar = ui::botaoLegenda(this, QStringLiteral("BT_cancelar"), QStringLiteral("Cancela"), QStringLiteral("Cancela (F3)"));
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"));
    botoes->addWidget(CMD_Confirmar);
    botoes->addStretch();
    botoes->addWidget(BT_cancelar);
    botoes->addWidget(BT_Sair);
    lay->addLayout(botoes);

    setTabOrder(Txt_Responsavel, Cbo_Tipo_Evento);
    setTabOrder(Cbo_Tipo_Evento, SSCommand3);
    setTabOrder(SSCommand3, Txt_data);
    setTabOrder(Txt_data, Txt_HORA_INI);
    setTabOrder(Txt_HORA_INI, Txtobs);
    setTabOrder(Txtobs, CMD_Confirmar);

    Cbo_Tipo_Evento->installEventFilter(this);
    Txt_HORA_INI->installEventFilter(this);
    ui::instalarDestaque(Txt_data);
    ui::instalarDestaque(Txtobs);

    // Typing stops at the limit; a text loaded from the table is shown whole.
    connect(Txtobs, &QPlainTextEdit::textChanged, this, [this] {
        // The focus test separates typing from loading: saiCodigo writes the text while the box
        // normally has no focus, so a longer stored text is not cut. With 260 characters pasted
        // in, the first 255 stay. The blocker stops setPlainText from raising textChanged again
        // inside its own handler, and the cursor is moved because setPlainText puts it back at the
        // start.
        const QString t = Txtobs->toPlainText();
        if (Txtobs->hasFocus() && t.size() > kMaxObs) {
            const QSignalBlocker b(Txtobs);
            Txtobs->setPlainText(t.left(kMaxObs));
            Txtobs->moveCursor(QTextCursor::End);
        }
    });
    Txtobs->installEventFilter(this);
    connect(SSCommand3, &ui::QuindleButton::clicked, this, [this] { incluiNovo(); });
    connect(Command2, &ui::QuindleButton::clicked, this, [this] { horaMais(1); });
    connect(Command1, &ui::QuindleButton::clicked, this, [this] { horaMais(-1); });
    connect(CMD_Confirmar, &ui::QuindleButton::clicked, this, [this] { salvar(); });
    connect(BT_cancelar, &ui::QuindleButton::clicked, this, [this] { cancelar(); });
    connect(BT_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);

    // Enter walks the fields, Esc closes, F5 saves; F3 is not this window's.
    ui::Teclas t = ui::Teclas::padrao(this);
    t.f5 = [this] {
        salvar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    ui::Centraliza_Form(this);
    // Runs last, so that if the table can't be read the message appears over a complete window
    // whose type list is merely empty.
    try {
        preencherTipos();
    } catch (const std::exception &e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

// Watches three fields on behalf of the dialog: the type list drops open when focus reaches it,
// the hour is checked when focus leaves it, and the counter is updated as keys are released. The
// events are only observed; the base class result is returned, so the fields still handle them
// themselves.
bool Frm_Agenda_Inclui::eventFilter(QObject *alvo, QEvent *e)
{
    // The visibility test keeps the list from dropping open when focus lands on it before the
    // window is on screen.
    if (alvo == Cbo_Tipo_Evento && e->type() == QEvent::FocusIn && isVisible()) {
        Cbo_Tipo_Evento->showPopup();
    } else if (alvo == Txt_HORA_INI && e->type() == QEvent::FocusOut) {
        saiHora();
    } else if (alvo == Txtobs && e->type() == QEvent::KeyRelease) {
        // Counted on release, after the key press has changed the text and the limit has been
        // applied. A text of 55 characters shows 200.
        Lbl_cont->setText(QString::number(kMaxObs - Txtobs->toPlainText().size()));
    }
    return QDialog::eventFilter(alvo, e);
}

// Refills the type list and leaves nothing selected, so a refill also drops the user's choice. A
// blank entry comes first, letting the user undo a choice; salvar refuses it just as it refuses no
// selection, because both give an empty text. An empty table leaves the list without even the
// blank entry.
void Frm_Agenda_Inclui::preencherTipos()
{
    Cbo_Tipo_Evento->clear();
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tipo_evento"));
    if (rs.RecordCount() == 0)
        return;
    Cbo_Tipo_Evento->addItem(QString());
    for (; !rs.EOF_(); rs.MoveNext())
        Cbo_Tipo_Evento->addItem(rs.text(QStringLiteral("Desc_evento")), rs.integer(QStringLiteral("Id_Evento")));
    Cbo_Tipo_Evento->setCurrentIndex(-1);
}

void Frm_Agenda_Inclui::incluiNovo()
{
    reference::Inclui_Novo(QStringLiteral("Frm_Tipo_Evento"), [this] {
        try {
            preencherTipos();
        } catch (const std::exception &e) {
            ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
        }
    });
}

// Loads the entry whose id is in Txt_cod. Text that is not a whole number, or an id with no row,
// returns before any field is touched, so whatever was on screen stays.
void Frm_Agenda_Inclui::saiCodigo()
{
    bool numero = false;
    Txt_cod->text().trimmed().toLongLong(&numero);
    if (!numero)
        return;
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_AGENDA_ID"))
                           .setText(QStringLiteral("Pcod"), Txt_cod->text().trimmed()).open();
    if (rs.RecordCount() == 0)
        return;
    Txt_Responsavel->setText(rs.text(QStringLiteral("Responsavel")));
    // The type is matched by its description, not by its id. A description that is no longer in
    // the list gives -1, which leaves the type unselected and makes salvar ask for it.
    Cbo_Tipo_Evento->setCurrentIndex(Cbo_Tipo_Evento->findText(rs.text(QStringLiteral("Desc_evento")), Qt::MatchExactly));
    // The entry's day and month, in its own year (a yearly entry: this year).
    const QString ano = rs.text(QStringLiteral("Ano")).trimmed();
    Txt_data->setText(rs.text(QStringLiteral("Data")) + u'/'
                      + (ano.isEmpty() ? QString::number(ui::hoje().year()) : ano));
    Txt_HORA_INI->setText(rs.isNull(QStringLiteral("hora")) ? ui::mascaraVazia(Txt_HORA_INI->Mask())
                                                             : rs.text(QStringLiteral("hora")));
    Txtobs->setPlainText(rs.text(QStringLiteral("obs")));
}

// Moves the hour by whole hours and keeps the minutes. QTime wraps around midnight, so 23:30 plus
// one hour becomes 00:30. An empty or unreadable hour counts as 00:00, so the first click up gives
// 01:00 and the first click down gives 23:00.
void Frm_Agenda_Inclui::horaMais(int horas)
{
    QTime h = QTime::fromString(Txt_HORA_INI->text(), QStringLiteral("HH:mm"));
    if (!h.isValid())
        h = QTime(0, 0);
    Txt_HORA_INI->setText(h.addSecs(horas * 3600).toString(QStringLiteral("HH:mm")));
}

void Frm_Agenda_Inclui::saiHora()
{
    if (!Valida_Hora(Txt_HORA_INI, true, false))
        Txt_HORA_INI->setText(QString());
}

// Empties the window for another entry but keeps the date, which is read before Limpa_Campos and
// put back afterwards, so several entries can be made for the same day. Clearing Txt_cod matters
// most: with the old id left there, the next save would overwrite that entry instead of adding
// one.
void Frm_Agenda_Inclui::cancelar()
{
    const QString data = Txt_data->Text();
    ui::Limpa_Campos(this);
    Txt_Responsavel->setText(QString());
    Txt_cod->clear();
    Txt_HORA_INI->setText(QString());
    Txtobs->clear();
    Cbo_Tipo_Evento->setCurrentIndex(-1);
    Txt_data->setText(data);
    Lbl_cont->setText(QString::number(kMaxObs));
    ui::Foca_Controle(Txt_Responsavel);
}

// Checks, writes, refreshes and closes. Each refusal returns false with the window still open and
// the fields as typed, so the user can correct them and save again.
bool Frm_Agenda_Inclui::salvar()
{
    bool numero = false;
    // A key that is not a whole number is dropped here, which turns the save into an insert.
    Txt_cod->text().trimmed().toLongLong(&numero);
    if (!numero)
        Txt_cod->clear();
    if (Txt_Responsavel->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher nome"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Responsavel);
        return false;
    }
    if (Cbo_Tipo_Evento->currentText().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o TIPO DO EVENTO"), ui::Icone::Informacao);
        ui::Foca_Controle(Cbo_Tipo_Evento);
        return false;
    }
    if (Txt_data->vazia()) {
        ui::msgBox(QStringLiteral("Favor preencher data"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_data);
        return false;
    }
    if (!Valida_Data(Txt_data))
        return false;
    // Compared by day alone: today is still accepted, yesterday is refused. This applies to
    // changes as well as to new entries.
    const QDate data = Txt_data->data();
    if (data < ui::hoje()) {
        ui::msgBox(QStringLiteral("Agenda já realizada"), ui::Icone::Informacao);
        return false;
    }
    // The presence of the key picks the permission, the stored command and whether Pcod is sent,
    // so the three always agree.
    const QString chave = Txt_cod->text().trimmed();
    const bool altera = !chave.isEmpty();
    if (!Verifica_Permissao(altera ? QStringLiteral("AUT_Age_ALT") : QStringLiteral("AUT_Age_INC")))
        return false;

    // The day and the year are stored apart. For 05/03/2031, Pdata gets "05/03" and Pano gets
    // "2031". Event types 1 and 2 get a null year, which marks the entry as yearly; saiCodigo
    // reads an empty year back as the current one.
    const qint64 evento = Cbo_Tipo_Evento->currentData().toLongLong();
    db::WriteResult r;
    try {
        db::Query q = Db_Principal().query(altera ? QStringLiteral("SP_AGENDA_ALT") : QStringLiteral("SP_AGENDA_INC"));
        if (altera)
            q.setText(QStringLiteral("Pcod"), chave);
        q.setText(QStringLiteral("pResponsavel"), Txt_Responsavel->Text().trimmed());
        q.setText(QStringLiteral("Pdata"), data.toString(QStringLiteral("dd/MM")));
        q.setText(QStringLiteral("PHora"), Txt_HORA_INI->text().trimmed());
        q.setInt(QStringLiteral("pEvento_ID"), evento);
        if (evento == 1 || evento == 2)
            q.setNull(QStringLiteral("Pano"));
        else
            q.setText(QStringLiteral("Pano"), data.toString(QStringLiteral("yyyy")));
        q.setText(QStringLiteral("pObs"), Txtobs->toPlainText());
        r = q.execute(db::WriteMode::Lenient);
    } catch (const std::exception &e) {
        // An exception is folded into the result, so a throw and a reported failure share the one
        // message below.
        r.ok = false;
        r.error = QString::fromUtf8(e.what());
    }
    if (!r.ok) {
        ui::msgBox(QStringLiteral("Não foi possível gravar o evento.\r") + r.error, ui::Icone::Critico);
        return false;
    }
    // No error but no row touched means the id matched nothing, for example because the entry was
    // deleted while this window was open.
    if (altera && r.rowsChanged == 0) {
        ui::msgBox(QStringLiteral("O evento não foi alterado: ele não existe mais na agenda."), ui::Icone::Informacao);
        return false;
    }
    // The entry is already stored at this point. A failure while redrawing the agenda is therefore
    // only reported, and the window still closes and returns true.
    if (auto *agenda = ui::Janelas::existente<Frm_Agenda>()) {
        try {
            agenda->Monta_Grid();
            agenda->Monta_Grid_Tipo_Eventos();
            agenda->Monta_Grid_Eventos();
        } catch (const std::exception &e) {
            ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
        }
    }
    close();
    return true;
}

JOV_REGISTRA_JANELA(Frm_Agenda_Inclui);

}  // namespace jov::relationships
