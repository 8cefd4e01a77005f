#include "Frm_Email.h"

#include "EnvioEmail.h"
#include "Rivo_Text.h"
#include "db/Base.h"
#include "Legendas.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jov::reports {

namespace {

// Background of the mark cell in a marked row, shared by marcar and marcarTodos.
const QColor kMarca = ui::corVB(0xC0FFFF);

// Holds the replacement file chooser; while it is empty, localizarArquivo falls back to
// dialogoAnexos.
EscolhaAnexos &escolhaInstalada()
{
    static EscolhaAnexos e;
    return e;
}

QStringList dialogoAnexos(QWidget *janela)
{
    QFileDialog d(janela, QStringLiteral("Select File Attachment(s)"));
    d.setFileMode(QFileDialog::ExistingFiles);
    // Qt takes the patterns from the last parentheses of each entry; the earlier pair is part of
    // the visible label.
    d.setNameFilters({QStringLiteral("All Files (*.*) (*)"),
                      QStringLiteral("HTML Files (*.htm;*.html;*.shtml) (*.htm *.html *.shtml)"),
                      QStringLiteral("Images (*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif)")});
    d.setOption(QFileDialog::ReadOnly, false);
    // Cancelling gives an empty list, which leaves the attachment field as it was.
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles();
}

// A maximo of 0 leaves the box's own length limit untouched.
Rivo_Text *caixa(QWidget *pai, const char *nome, const QString &titulo, int maximo = 0)
{
    auto *b = new Rivo_Text(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setALABEL(titulo);
    if (maximo > 0)
        b->setMaxLength(maximo);
    b->setMinimumHeight(b->sizeHint().height());
    return b;
}

QLineEdit *linha(QWidget *pai, const char *nome)
{
    auto *l = new QLineEdit(pai);
    l->setObjectName(QString::fromLatin1(nome));
    ui::instalarDestaque(l);
    return l;
}

ui::QuindleButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica,
                         QStyle::StandardPixmap figura)
{
    auto *b = new ui::QuindleButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(figura));
    return b;
}

}  // namespace

void definirEscolhaAnexos(EscolhaAnexos escolha) { escolhaInstalada() = std::move(escolha); }

// The order matters: montarJanela creates the widgets that the grid loading and the signal
// handlers use, and the component must exist before Carrega_Config_SMTP reads from it. The click
// handlers connected in montarJanela use poSendMail at click time, after it has been set.
Frm_Email::Frm_Email(QWidget *parent) : QDialog(parent)
{
    montarJanela();
    ui::Centraliza_Form(this);
    Monta_Grid_Emails();
    poSendMail = new EnvioEmail(this);
    connect(poSendMail, &EnvioEmail::Progress, this,
            [this](int pc) { lblProgress->setText(QString::number(pc) + QStringLiteral("% complete")); });
    connect(poSendMail, &EnvioEmail::Status, this, [this](const QString &l) { status(l); });
    connect(poSendMail, &EnvioEmail::SendSuccesful, this, [this] {
        ui::msgBox(QStringLiteral("E-mail enviado com sucesso!"));
        lblProgress->clear();
    });
    // While the window waits to close, the failure is expected from the user's own stop, so no
    // message box is shown.
    connect(poSendMail, &EnvioEmail::SendFailed, this, [this](const QString &explicacao) {
        if (!fecharAoTerminar_)
            ui::msgBox(QStringLiteral("Erro de envio, favor verificar configurações ") + QStringLiteral("\r\n") + explicacao);
        lblProgress->clear();
    });
    // The component emits finished after the success or failure signal, so the message box comes
    // first and the button and cursor are restored after it.
    connect(poSendMail, &EnvioEmail::finished, this, [this] { terminouEnvio(); });
    // The order of these entries must match the valores table in montarJanela, which turns the
    // index into the priority.
    cboPriority->addItems({QStringLiteral("Normal"), QStringLiteral("Alta"), QStringLiteral("Baixa")});
    cboPriority->setCurrentIndex(0);
    Carrega_Config_SMTP();
    SSTab1->setCurrentIndex(0);
}

// Destroyed in mid-send, the window will not get the finished signal that would remove the wait
// cursor, so it is removed here. The component, a child object, is deleted afterwards and its
// destructor waits for the worker.
Frm_Email::~Frm_Email()
{
    if (poSendMail && poSendMail->enviando())
        QApplication::restoreOverrideCursor();
}

// Creates every public widget and connects their handlers. Object names repeat the member names,
// so widgets can also be found by name.
void Frm_Email::montarJanela()
{
    ui::prepararJanela(this, QStringLiteral("Frm_Email"), QStringLiteral("Envio de e-mails"));
    setFixedSize(ui::twips(8760), ui::twips(7665));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    auto *topo = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Destinatários"), this);
    QFont fb = titulo->font();
    fb.setBold(true);
    titulo->setFont(fb);
    topo->addWidget(titulo);
    topo->addStretch(1);
    cmdMarcaTodos = botao(this, "cmdMarcaTodos", QString(), QStringLiteral("Marca todos"), QStyle::SP_DialogYesButton);
    cmdDesmarcaTodos = botao(this, "cmdDesmarcaTodos", QString(), QStringLiteral("Desmarca todos"), QStyle::SP_DialogNoButton);
    topo->addWidget(cmdMarcaTodos);
    topo->addWidget(cmdDesmarcaTodos);
    auto *total = new QLabel(QStringLiteral("Total:"), this);
    total->setFont(fb);
    topo->addWidget(total);
    lbl_qtd = contadorMarcas(this);
    // Reserves room for six digits, so the row of buttons does not shift as the count grows.
    lbl_qtd->setMinimumWidth(lbl_qtd->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    topo->addWidget(lbl_qtd);
    raiz->addLayout(topo);

    grid1 = new ui::GradeLista(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    raiz->addWidget(grid1, 1);

    // Hidden and outside the focus order; enviar writes the gathered address list here.
    txtBcc = new QLineEdit(this);
    txtBcc->setObjectName(QStringLiteral("txtBcc"));
    txtBcc->setVisible(false);
    txtBcc->setFocusPolicy(Qt::NoFocus);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // tab 0
    auto *aba0 = new QWidget;
    auto *g0 = new QGridLayout(aba0);
    g0->setContentsMargins(6, 4, 6, 4);
    txtSubject = caixa(aba0, "txtSubject", QStringLiteral("Assunto"), 250);
    g0->addWidget(txtSubject, 0, 0, 1, 3);
    g0->addWidget(new QLabel(QStringLiteral("Texto"), aba0), 1, 0, Qt::AlignTop);
    txtMsg = new QPlainTextEdit(aba0);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::definirCorFundo(txtMsg, ui::corVB(0xFFC0C0));
    g0->addWidget(txtMsg, 1, 1, 1, 2);
    g0->addWidget(new QLabel(QStringLiteral("Arquivo"), aba0), 2, 0);
    txtAttach = linha(aba0, "txtAttach");
    g0->addWidget(txtAttach, 2, 1);
    cmdBrowse = new ui::QuindleButton(QStringLiteral("Localizar arquivo..."), aba0);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    g0->addWidget(cmdBrowse, 2, 2);
    g0->setRowStretch(1, 1);
    // The page was created without a parent; addTab hands its ownership to the tab widget.
    SSTab1->addTab(aba0, QStringLiteral("Envio de e-mail"));
    // tab 1
    auto *aba1 = new QWidget;
    auto *g1 = new QGridLayout(aba1);
    g1->setContentsMargins(6, 4, 6, 4);
    txtFromName = caixa(aba1, "txtFromName", QStringLiteral("Seu Nome"), 100);
    txtFrom = caixa(aba1, "txtFrom", QStringLiteral("Seu E-mail"), 254);
    g1->addWidget(txtFromName, 0, 0);
    g1->addWidget(txtFrom, 0, 1);
    auto *aut = new QGroupBox(QStringLiteral("Autenticação Servidor SMTP"), aba1);
    aut->setObjectName(QStringLiteral("Frame_Autenticacao"));
    auto *ga = new QGridLayout(aut);
    txtServer = linha(aut, "txtServer");
    txtServer->setToolTip(QStringLiteral("servidor ou servidor:porta (465: TLS direto; outras: STARTTLS)"));
    txtUserName = linha(aut, "txtUserName");
    txtPassword = linha(aut, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    // Masks the typed password with character 42, the asterisk.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    ga->addWidget(new QLabel(QStringLiteral("Servidor SMTP"), aut), 0, 0);
    ga->addWidget(txtServer, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Usuário"), aut), 1, 0);
    ga->addWidget(txtUserName, 1, 1);
    ga->addWidget(new QLabel(QStringLiteral("Senha"), aut), 2, 0);
    ga->addWidget(txtPassword, 2, 1);
    g1->addWidget(aut, 1, 0);
    auto *op = new QGroupBox(QStringLiteral("Opções"), aba1);
    op->setObjectName(QStringLiteral("Frame_Opcoes"));
    auto *go = new QGridLayout(op);
    go->addWidget(new QLabel(QStringLiteral("Prioridade de envio"), op), 0, 0);
    cboPriority = new QComboBox(op);
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    cboPriority->setToolTip(QStringLiteral("Sets the Prioirty of the Mail Message"));
    // Routes the list's events through eventFilter, which decides which keys reach it.
    cboPriority->installEventFilter(this);
    go->addWidget(cboPriority, 0, 1);
    ckReceipt = new QCheckBox(QStringLiteral("Solicitar confirmação de recebimento de e-mail"), op);
    ckReceipt->setObjectName(QStringLiteral("ckReceipt"));
    ckReceipt->setToolTip(QStringLiteral("Request a Return Receipt"));
    go->addWidget(ckReceipt, 1, 0, 1, 2);
    g1->addWidget(op, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("Status"), aba1), 2, 0, 1, 2);
    lstStatus = new QListWidget(aba1);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    g1->addWidget(lstStatus, 3, 0, 1, 2);
    lblProgress = new QLabel(QStringLiteral("Progresso"), aba1);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    g1->addWidget(lblProgress, 4, 0, 1, 2);
    g1->setRowStretch(3, 1);
    SSTab1->addTab(aba1, QStringLiteral("Configurações de envio"));
    raiz->addWidget(SSTab1, 1);

    auto *baixo = new QHBoxLayout;
    cmdSend = botao(this, "cmdSend", QStringLiteral("Enviar"), QString(), QStyle::SP_DialogApplyButton);
    cmdfim = botao(this, "cmdfim", QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    baixo->addStretch(1);
    baixo->addWidget(cmdSend);
    baixo->addStretch(1);
    baixo->addWidget(cmdfim);
    raiz->addLayout(baixo);

    connect(grid1, &ui::GradeLista::linhaClicada, this, [this](int l, int) { marcar(l); });
    connect(cmdMarcaTodos, &ui::QuindleButton::Click, this, [this] { marcarTodos(); });
    connect(cmdDesmarcaTodos, &ui::QuindleButton::Click, this, [this] { desmarcarTodos(); });
    connect(cmdBrowse, &ui::QuindleButton::Click, this, [this] { localizarArquivo(); });
    // An exception must not travel through Qt's event loop, so it ends here. enviar may already
    // have set the wait cursor and disabled the button, and both are undone; with no override
    // cursor set, the restore does nothing.
    connect(cmdSend, &ui::QuindleButton::Click, this, [this] {
        try {
            enviar();
        } catch (const std::exception &e) {
            QApplication::restoreOverrideCursor();
            cmdSend->setEnabled(true);
            ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
        }
    });
    // With a send running, Disconnect raises the stop flag and close() is turned down by
    // closeEvent, which leaves the closing to terminouEnvio. With none running, the window closes
    // at once.
    connect(cmdfim, &ui::QuindleButton::Click, this, [this] {
        poSendMail->Disconnect();
        close();
    });
    // Maps the list position to the message priority: 0 Normal gives 3, 1 Alta gives 1, 2 Baixa
    // gives 5. An index of -1, no selection, keeps the previous value.
    connect(cboPriority, &QComboBox::currentIndexChanged, this, [this](int i) {
        static const int valores[] = {3, 1, 5};
        if (i >= 0 && i < 3)
            prioridade_ = valores[i];
    });
    connect(ckReceipt, &QCheckBox::toggled, this, [this](bool on) { confirmacao_ = on; });
    // Each tab change puts the focus on the first field of the new page. Code that switches tabs
    // and wants another field must set the focus afterwards.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int aba) {
        ui::Foca_Controle(aba == 0 ? static_cast<QWidget *>(txtSubject) : static_cast<QWidget *>(txtFromName));
    });

    // Enter moves on and Esc closes, except in the message text, which keeps both keys: a new
    // line, and nothing for Esc (the typed message is never lost to a stray Esc).
    ui::Teclas t = ui::Teclas::padrao(this);
    auto noTexto = [this] { return txtMsg->hasFocus(); };
    // The default handlers are copied before being replaced, because the new ones call them;
    // calling t.enter from inside itself would recurse without end.
    auto enter = t.enter, esc = t.esc;
    // False leaves the key to the text box, which inserts the line break; for Esc below, true
    // marks it as handled, so nothing happens.
    t.enter = [noTexto, enter] { return noTexto() ? false : enter(); };
    t.esc = [noTexto, esc] { return noTexto() ? true : esc(); };
    ui::EsquemaTeclas::instalar(this, t);
}

// The column order is a contract with the other methods: column 0 holds the mark that marcar
// toggles and enviar tests, column 2 the address enviar collects. Moving a column means changing
// those indexes and the row built in Monta_Grid_Emails.
void Frm_Email::Define_Grid_Emails()
{
    grid1->definirColunas({QStringLiteral("X"), QStringLiteral("Nome"), QStringLiteral("E-mail"),
                           QStringLiteral("Cidade"), QStringLiteral("Vínculo"), QStringLiteral("NASC")},
                          {300, 2500, 3500, 1500, 2500, 1200});
    grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
}

void Frm_Email::Monta_Grid_Emails()
{
    Define_Grid_Emails();
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_EMAILS")).open();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each row starts with an empty mark cell, then the fields in the column order of
    // Define_Grid_Emails.
    for (; !rs.EOF_(); rs.MoveNext())
        grid1->modelo()->adicionarLinha({QString(), rs.text(QStringLiteral("nome")), rs.text(QStringLiteral("EMAIL")),
                                         rs.text(QStringLiteral("cidade")), rs.text(QStringLiteral("Cabo")),
                                         rs.text(QStringLiteral("nasc"))});
    QApplication::restoreOverrideCursor();
    marcados_ = 0;
    lbl_qtd->setText(QStringLiteral("0"));
}

// Toggles one row. The cell text is the mark itself; bold and background just show it, and
// marcados_ follows along: from 4, clicking an unmarked row gives 5 and clicking it again gives 4.
// A row outside the grid is ignored.
void Frm_Email::marcar(int l)
{
    if (l < 0 || l >= grid1->linhas())
        return;
    const int coluna = grid1->colunaAtual();
    ui::ModeloGrade *m = grid1->modelo();
    if (!m->texto(l, 0).isEmpty()) {
        m->definirTexto(l, 0, QString());
        m->definirNegrito(l, 0, false);
        m->definirCorFundo(l, 0, Qt::white);
        --marcados_;
    } else {
        m->definirTexto(l, 0, QStringLiteral("X"));
        m->definirNegrito(l, 0, true);
        m->definirCorFundo(l, 0, kMarca);
        ++marcados_;
    }
    lbl_qtd->setText(QString::number(marcados_));
    // Puts the current cell on the toggled row in the column that was current before; with no
    // current column the selection is left alone.
    if (coluna >= 0)
        grid1->setCurrentIndex(m->index(l, coluna));
}

void Frm_Email::marcarTodos()
{
    // Counting restarts from zero because rows already marked are visited too: with 3 of 10
    // marked, the result is 10, not 13.
    marcados_ = 0;
    ui::ModeloGrade *m = grid1->modelo();
    for (int l = 0; l < m->rowCount(); ++l) {
        m->definirTexto(l, 0, QStringLiteral("X"));
        m->definirNegrito(l, 0, true);
        m->definirCorFundo(l, 0, kMarca);
        ++marcados_;
    }
    lbl_qtd->setText(QString::number(marcados_));
}

// Clears the marks of all rows, marked or not, so the count can simply be set to zero.
void Frm_Email::desmarcarTodos()
{
    ui::ModeloGrade *m = grid1->modelo();
    for (int l = 0; l < m->rowCount(); ++l) {
        m->definirTexto(l, 0, QString());
        m->definirNegrito(l, 0, false);
        m->definirCorFundo(l, 0, Qt::white);
    }
    marcados_ = 0;
    lbl_qtd->setText(QStringLiteral("0"));
}

// Adds to the field instead of replacing it, so files from several folders can be gathered in
// repeated calls. Choosing a.pdf and then b.pdf gives a.pdf;b.pdf, with the same separator enviar
// hands to the component.
void Frm_Email::localizarArquivo()
{
    QStringList arquivos;
    try {
        arquivos = escolhaInstalada() ? escolhaInstalada()(this) : dialogoAnexos(this);
    } catch (const std::exception &) {
        // A chooser that throws is treated like a cancelled one: the field keeps its text.
        return;
    }
    for (const QString &a : arquivos) {
        const QString caminho = QDir::toNativeSeparators(a);
        if (txtAttach->text().isEmpty())
            txtAttach->setText(caminho);
        else
            txtAttach->setText(txtAttach->text() + QLatin1Char(';') + caminho);
    }
}

void Frm_Email::Carrega_Config_SMTP()
{
    // Must be on before the load, which otherwise returns without reading. It stays on, so the
    // component also stores the account values after a send.
    poSendMail->PersistentSettings = true;
    poSendMail->carregarConfiguracao();
    txtServer->setText(poSendMail->SMTPHost);
    txtFrom->setTXTUSUARIO(poSendMail->From);
    txtFromName->setTXTUSUARIO(poSendMail->FromDisplayName);
    txtUserName->setText(poSendMail->UserName);
    txtPassword->setText(poSendMail->Password);
}

void Frm_Email::status(const QString &linha)
{
    lstStatus->addItem(linha);
    lstStatus->scrollToBottom();
    // Selection and current row are dropped, so the newest line is visible without looking chosen.
    lstStatus->clearSelection();
    lstStatus->setCurrentRow(-1);
}

// Validates, collects and starts; the result arrives later through the component's signals. The
// checks stop at the first empty field with one message, and nothing has been changed in the
// component by then.
void Frm_Email::enviar()
{
    // A second call during a transfer is ignored, before it could clear the status list or stack
    // another wait cursor.
    if (poSendMail->enviando())
        return;
    // 1. the checks, in this order
    if (txtFromName->TXTUSUARIO().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher o Nome !!!"), ui::Icone::Informacao);
        return;
    }
    if (txtFrom->TXTUSUARIO().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher o e-mail !!!"), ui::Icone::Informacao);
        return;
    }
    if (txtSubject->TXTUSUARIO().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher o assunto !!!"), ui::Icone::Informacao);
        SSTab1->setCurrentIndex(0);
        ui::Foca_Controle(txtSubject);
        return;
    }
    if (txtMsg->toPlainText().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher o texto !!!"), ui::Icone::Informacao);
        SSTab1->setCurrentIndex(0);
        // Has to follow the tab change, whose handler moves the focus to txtSubject.
        ui::Foca_Controle(txtMsg);
        return;
    }
    if (txtServer->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher o endereço do servidor SMTP !!!"), ui::Icone::Informacao);
        ui::Foca_Controle(txtServer);
        return;
    }
    if (txtUserName->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher o usuário do servidor SMTP !!!"), ui::Icone::Informacao);
        ui::Foca_Controle(txtUserName);
        return;
    }
    // Trimmed for this test alone; the component receives the password exactly as typed, since
    // spaces can be part of it.
    if (txtPassword->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor Preencher a senha do servidor SMTP !!!"), ui::Icone::Informacao);
        SSTab1->setCurrentIndex(1);
        ui::Foca_Controle(txtPassword);
        return;
    }
    // 2. the blind copies of the marked rows
    txtBcc->clear();
    QString lista;
    // Joins the addresses of the marked rows in grid order: a, b and c give a;b;c. A marked row
    // without an address between two others leaves a gap, as in a;;b, which Send counts and skips.
    for (int l = 0; l < grid1->linhas(); ++l) {
        if (grid1->texto(l, 0) != QLatin1String("X"))
            continue;
        if (lista.isEmpty())
            lista = grid1->texto(l, 2);
        else
            lista += QLatin1Char(';') + grid1->texto(l, 2);
    }
    txtBcc->setText(lista);
    // 3.
    if (lista.trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor escolher destinatários !!!"), ui::Icone::Informacao);
        return;
    }
    // 4.
    cmdSend->setEnabled(false);
    lstStatus->clear();
    // The button, status list and cursor are set before Send because Send can fail at once and
    // emit its status lines and finished during the call. Set afterwards, they would undo what
    // terminouEnvio had just restored, leaving the button disabled and the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 5.
    EnvioEmail &c = *poSendMail;
    c.AsciiSeparator = QStringLiteral(";");
    c.SMTPHost = txtServer->text().trimmed();
    c.From = txtFrom->TXTUSUARIO().trimmed();
    c.FromDisplayName = txtFromName->TXTUSUARIO().trimmed();
    // Uses the local list and not the text of txtBcc, because a QLineEdit cuts its text at its
    // maximum length and a long list would lose addresses.
    c.BccList = lista;
    // The visible addressee is the sender; the chosen people are passed solely as blind copies, so
    // they do not see each other's addresses.
    c.Recipient = c.From;
    c.Subject = txtSubject->TXTUSUARIO();
    c.Message = txtMsg->toPlainText();
    c.Attachment = txtAttach->text().trimmed();
    c.Priority = prioridade_;
    c.Receipt = confirmacao_;
    c.UserName = txtUserName->text().trimmed();
    c.Password = txtPassword->text();
    c.Send();
}

// Runs after every outcome, including failures raised inside Send itself, and so balances the
// single setOverrideCursor of enviar.
void Frm_Email::terminouEnvio()
{
    // 6. once the send has returned
    txtServer->setText(poSendMail->SMTPHost);
    QApplication::restoreOverrideCursor();
    cmdSend->setEnabled(true);
    if (fecharAoTerminar_)
        close();
}

// The first close during a send is refused, which keeps the window and its component alive until
// the worker has stopped. When finished arrives, terminouEnvio calls close() again; enviando() is
// false by then and the event goes through.
void Frm_Email::closeEvent(QCloseEvent *e)
{
    if (poSendMail && poSendMail->enviando()) {
        // The transfer is stopped first; the window closes once it has.
        fecharAoTerminar_ = true;
        poSendMail->interromper();
        status(QStringLiteral("Interrompendo o envio..."));
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// QDialog::reject hides the dialog without a close event, which would bypass the wait in
// closeEvent, so a running send is routed through close(). This cannot loop, because closeEvent
// returns before reaching the base class while a send runs.
void Frm_Email::reject()
{
    if (poSendMail && poSendMail->enviando()) {
        close();  // stops the transfer first
        return;
    }
    QDialog::reject();
}

bool Frm_Email::eventFilter(QObject *o, QEvent *e)
{
    // The priority list answers the arrows and the mouse only; Tab and Shift+Tab still take
    // the focus on (Enter and Esc are the window's, seen before the list).
    if (o == cboPriority && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Tab && k != Qt::Key_Backtab)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

JOV_REGISTRA_JANELA(Frm_Email);

}  // namespace jov::reports
