/*
 * Puts the backup, restore, history and folder-choice windows in front of copiarBase and
 * restaurarBase. Backup and restore run on the window's own thread: they raise trabalhando_, close
 * the program's and the reports' connections, run the file work with a progress callback that
 * keeps the window painted, and reopen the databases through reabrirBases(). Reopening comes after
 * the file work and before any use of Db_Principal(), whether the work succeeded or not. While
 * trabalhando_ is set, leaving the window and starting a second run are refused. A backup enters
 * the history only when both databases were saved.
 */
#include "JanelasBackup.h"

#include "CopiaSeguranca.h"
#include "NavegadorPastas.h"
#include "db/Base.h"
#include "motor/Relatorios.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace jov::manutencao {

JOV_REGISTRA_JANELA(Frm_Back_UP);
JOV_REGISTRA_JANELA(Frm_Restore);
JOV_REGISTRA_JANELA(Frm_Historico1);
JOV_REGISTRA_JANELA(frm_sel_path);

// Returned by reference, so the way of reopening can be replaced. The function returns false on
// failure and puts the reason in *motivo; the callers treat an empty function as a failure too.
std::function<bool(QString *)> &reabrirBases()
{
    static std::function<bool(QString *)> f = [](QString *motivo) { return Abre_Base_Silenciosa(motivo); };
    return f;
}

namespace {

// Spells out the title bar's parts, so a window gets a title and a close button but no minimise or
// maximise button.
constexpr Qt::WindowFlags kFixa = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                  | Qt::WindowCloseButtonHint;

void fundo(QWidget *w, const QColor &cor)
{
    // Without this Qt doesn't fill a child widget with the Window colour set below.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// Sets two palette roles because labels draw with WindowText and line edits with Text; the same
// helper then serves both.
void cor(QWidget *w, const QColor &c, bool negrito = false)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
    if (negrito) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
}

QPushButton *botao(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // In a QDialog an auto-default button can be pressed by Enter typed in another field.
    // Switching it off leaves Enter to the key scheme installed by each window.
    b->setAutoDefault(false);
    return b;
}

ui::QuindleButton *botaoSair(QWidget *pai)
{
    auto *b = ui::botaoImagem(pai, QStringLiteral("cmdfim"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    b->setAutoDefault(false);
    return b;
}

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')) ? pasta
                                                                                  : pasta + QDir::separator();
}

// The text is r.erro in both cases; just the icon differs. A codec failure with an error number
// takes its icon from the codec's message table, while failures of the other steps, which leave no
// such number, are shown as critical.
void mostrarResultadoCodec(const Resultado &r)
{
    if (r.codec.number != 0 && !r.codec.ok()) {
        const backup::HuffmanMessage m = backup::encodeFileMessage(r.codec);
        ui::msgBox(r.erro, m.icon == backup::HuffmanMessage::Icon::Warning ? ui::Icone::Aviso : ui::Icone::Critico);
    } else {
        ui::msgBox(r.erro, ui::Icone::Critico);
    }
}

}  // namespace

// ---- Frm_Back_UP -------------------------------------------------------------------------

Frm_Back_UP::Frm_Back_UP(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Back_UP"));
    setWindowTitle(QStringLiteral("BACKUP de base de dados ..."));
    setWindowFlags(kFixa);
    fundo(this, Qt::white);

    auto *g = new QGridLayout(this);
    Label1 = ui::rotulo(this, QStringLiteral("Selecione local e click em criar backup."), "Label1");
    cor(Label1, Qt::red);
    g->addWidget(Label1, 0, 0, 1, 3);
    g->addWidget(ui::rotulo(this, QStringLiteral("Selecione local para armazenar o BACKUP"), "Label2"), 1, 0, 1, 3);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    cor(Text2, Qt::blue, true);
    // The separator is added already here, so the user sees the folder in the form in which the
    // file names will be appended.
    Text2->setText(comBarra(NavegadorPastas::pastaInicial()));
    g->addWidget(Text2, 2, 0, 1, 2);
    Command1 = botao(this, QStringLiteral("..."), "Command1");
    g->addWidget(Command1, 2, 2);
    g->addWidget(ui::rotulo(this, QStringLiteral("Nome dos arquivos de backup"), "Label3"), 3, 0, 1, 3);
    Txt_Nome = new QLineEdit(this);
    Txt_Nome->setObjectName(QStringLiteral("Txt_Nome"));
    Txt_Nome1 = new QLineEdit(this);
    Txt_Nome1->setObjectName(QStringLiteral("Txt_Nome1"));
    // Both names are proposed by the program and can't be typed over.
    for (QLineEdit *e : {Txt_Nome, Txt_Nome1}) {
        e->setReadOnly(true);
        cor(e, Qt::red);
    }
    g->addWidget(Txt_Nome, 4, 0, 1, 2);
    g->addWidget(ui::rotulo(this, QStringLiteral("JOV-Base Principal"), "Label4"), 4, 2);
    g->addWidget(Txt_Nome1, 5, 0, 1, 2);
    g->addWidget(ui::rotulo(this, QStringLiteral("JOV-Base Foto"), "Label5"), 5, 2);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    g->addWidget(ProgressBar1, 6, 0, 1, 3);
    Lbl_Status = ui::rotulo(this, QString(), "Lbl_Status");
    cor(Lbl_Status, Qt::black, true);
    Lbl_Status->hide();
    g->addWidget(Lbl_Status, 7, 0, 1, 3);
    auto *botoes = new QHBoxLayout;
    cmdHistorico = botao(this, QStringLiteral("Histórico"), "cmdHistorico");
    cmdCriar = botao(this, QStringLiteral("Criar backup"), "cmdCriar");
    cmdfim = botaoSair(this);
    botoes->addWidget(cmdHistorico);
    botoes->addWidget(cmdCriar);
    botoes->addStretch(1);
    botoes->addWidget(cmdfim);
    g->addLayout(botoes, 8, 0, 1, 3);
    g->setColumnStretch(0, 1);
    // The bar and the status line keep their room while hidden: the window never changes size.
    for (QWidget *w : {static_cast<QWidget *>(ProgressBar1), static_cast<QWidget *>(Lbl_Status)}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    // The label starts empty, so one line of text is reserved before the window's fixed height is
    // taken from the layout.
    Lbl_Status->setMinimumHeight(Lbl_Status->fontMetrics().height());

    // Proposed names from the current date and time: JOV_Base_DDMMYY_HHMM.
    const QDateTime agora = ui::agora();
    // Day, month and two-digit year, then hour and minute: on 5 March at 14:07 it starts with 0503
    // and ends with _1407. The clock is read once, so the two files of one backup carry the same
    // suffix.
    const QString sufixo = agora.toString(QStringLiteral("ddMMyy")) + QLatin1Char('_')
                           + agora.toString(QStringLiteral("HHmm"));
    Txt_Nome->setText(QStringLiteral("JOV_Base_") + sufixo);
    Txt_Nome1->setText(QStringLiteral("JOV_Foto_") + sufixo);

    connect(Command1, &QPushButton::clicked, this, &Frm_Back_UP::escolherPasta);
    connect(cmdHistorico, &QPushButton::clicked, this, [] { ui::Janelas::abrir(QStringLiteral("Frm_Historico1")); });
    connect(cmdCriar, &QPushButton::clicked, this, &Frm_Back_UP::criarBackup);
    connect(cmdfim, &QPushButton::clicked, this, [this] {
        if (!trabalhando_)
            reject();
    });

    // Esc only: Enter is left to a focused button's click.
    ui::Teclas t;
    // Returns true even when the window stays open, so that a refused Esc counts as handled and
    // doesn't reach the dialog's own Esc, which would close it.
    t.esc = [this] {
        if (!trabalhando_)
            reject();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);
    // The height comes from the layout's hint, so this must follow the creation of the widgets and
    // the retained sizes above.
    setFixedSize(ui::twips(7200), sizeHint().height());
    ui::Centraliza_Form(this);
}

// Covers the title bar's close button; Esc and cmdfim make the same test on their own.
void Frm_Back_UP::closeEvent(QCloseEvent *e)
{
    if (trabalhando_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void Frm_Back_UP::escolherPasta()
{
    const QString pasta = frm_sel_path::escolher();
    // escolher() returns empty text when no folder was confirmed, and then the current folder
    // stays.
    if (!pasta.isEmpty())
        Text2->setText(pasta);
}

// Called from within copiarBase, which blocks the event loop, so the pending paint events are
// processed here. User input is held back meanwhile, so that no click or key can act on the window
// in the middle of the work.
void Frm_Back_UP::progresso(qint16 valor)
{
    Lbl_Status->setText(QStringLiteral("compactando base de dados"));
    ProgressBar1->setValue(valor);
    if (valor >= 100)
        Lbl_Status->setText(QStringLiteral("Salvando base de dados..."));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Saves the main database, then asks about the photos, then reopens both and writes the history.
// The photo question is asked even if the main backup failed, and past the checks at the top the
// window closes whatever the outcome.
void Frm_Back_UP::criarBackup()
{
    if (trabalhando_)
        return;
    if (Text2->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Selecione o local do Backup e clique no botao Criar Backup..."),
                   ui::Icone::Informacao, QStringLiteral("Selecionar local do Backup..."));
        return;
    }
    if (Txt_Nome->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o nome do arquivo do Backup da base Principal"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Nome);
        return;
    }
    if (Txt_Nome1->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o nome do arquivo do Backup da base FOTO"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Nome1);
        return;
    }
    const QString pasta = comBarra(Text2->text());
    // The extensions matter later: on a restore tipoPeloNome tells the photo database from the
    // main one by .bk2 alone.
    const QString alvoPrincipal = pasta + Txt_Nome->text().trimmed() + QStringLiteral(".bk");
    const QString alvoFoto = pasta + Txt_Nome1->text().trimmed() + QStringLiteral(".bk2");
    const QString caminhoBase = bases().Caminho_Base;
    const QString caminhoFoto = bases().Caminho_Foto;
    const QString senha = senhaBase();
    // The codec passes the value by reference; progresso takes it by value, so the window can't
    // change the codec's count.
    const auto aoProgredir = [this](qint16 &p) { progresso(p); };

    // The flag is raised before events are processed, so that a close request arriving there is
    // already refused.
    auto comecar = [this](const QString &status) {
        trabalhando_ = true;
        Lbl_Status->show();
        ProgressBar1->show();
        Lbl_Status->setText(status);
        cmdHistorico->setEnabled(false);
        cmdCriar->setEnabled(false);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The bar and the status line stay visible, with the bar back at 0, since a second run for the
    // photos may follow.
    auto terminar = [this] {
        trabalhando_ = false;
        ProgressBar1->setValue(0);
        cmdHistorico->setEnabled(true);
        cmdCriar->setEnabled(true);
    };

    comecar(QStringLiteral("Iniciando backup..."));
    // The program's own connections and the one used by the reports would otherwise compete with
    // copiarBase, which opens the file itself and tries to compact it.
    Fecha_Bases();
    reports::DE::fecharConexao();
    Resultado principal;
    {
        ui::Ampulheta a;
        principal = copiarBase(caminhoBase, alvoPrincipal, senha, aoProgredir);
    }
    terminar();
    // Each container's outcome is told once it was written and read back.
    if (principal.ok)
        ui::msgBox(backup::encodeFileMessage(principal.codec).text, ui::Icone::Informacao);
    else
        mostrarResultadoCodec(principal);

    // Stays false when the user declines the photo backup, so a backup of the main database alone
    // isn't recorded.
    bool fotoOk = false;
    if (ui::msgBox(QStringLiteral("BACKUP BASE FOTOS\nDeseja fazer backup da base de FOTOS?"), ui::Icone::Pergunta,
                   QStringLiteral("Mensagem de Sistema"), ui::Botoes::SimNao)
        == ui::Resposta::Sim) {
        comecar(QStringLiteral("Iniciando backup DE FOTOS..."));
        Resultado foto;
        {
            ui::Ampulheta a;
            foto = copiarBase(caminhoFoto, alvoFoto, senha, aoProgredir);
        }
        terminar();
        fotoOk = foto.ok;
        if (foto.ok)
            ui::msgBox(backup::encodeFileMessage(foto.codec).text, ui::Icone::Informacao);
        else
            mostrarResultadoCodec(foto);
    }

    QString motivo;
    // The history is written through Db_Principal(), so the databases must be open again first.
    // With an empty function motivo stays empty and the message shows no reason.
    const bool reaberta = reabrirBases() ? reabrirBases()(&motivo) : false;
    if (!reaberta) {
        ui::msgBox(QStringLiteral("Não foi possível abrir novamente a base de dados:\n") + motivo
                       + QStringLiteral("\nFeche o programa e abra-o novamente."),
                   ui::Icone::Critico);
    } else if (principal.ok && fotoOk) {
        // Only a backup of both databases, each written and read back, is recorded.
        try {
            // The clock is read again, so the history shows when the work ended, while the file
            // names carry the time the window was created.
            const QDateTime agora = ui::agora();
            Db_Principal()
                .query(QStringLiteral("SP_Historico_INC"))
                .setText(QStringLiteral("Pdata"), agora.toString(QStringLiteral("dd/MM/yyyy")))
                .setText(QStringLiteral("PHora"), agora.toString(QStringLiteral("HH:mm:ss")))
                .setText(QStringLiteral("Puser"), sessao().Login_Usuario)
                .setText(QStringLiteral("pcaminho"), QStringLiteral("(FOTO)") + Text2->text().trimmed())
                .execute(db::WriteMode::FailOnError);
        } catch (const db::DbError &e) {
            // The containers are already written and checked at this point, so a failed insert is
            // a warning and the files are kept.
            ui::msgBox(QStringLiteral("O backup foi feito, mas não foi possível registrá-lo no histórico:\n")
                           + e.message(),
                       ui::Icone::Aviso);
        }
    }
    accept();
}

// ---- Frm_Restore -------------------------------------------------------------------------

Frm_Restore::Frm_Restore(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Restore"));
    setWindowTitle(QStringLiteral("Restauração de base de dados ...."));
    setWindowFlags(kFixa);
    fundo(this, Qt::white);

    auto *g = new QGridLayout(this);
    // The navigator supplies the drive, folder and file lists; this window places them in its own
    // layout. The patterns are the two extensions that criarBackup writes.
    navegador = new NavegadorPastas(this, {QStringLiteral("*.bk"), QStringLiteral("*.bk2")});
    g->addWidget(ui::rotulo(this, QStringLiteral("Selecione o local e clique no botão restaurar"), "Label1"), 0, 0);
    g->addWidget(navegador->Drive1, 1, 0);
    g->addWidget(navegador->Dir1, 2, 0);
    g->addWidget(ui::rotulo(this, QStringLiteral("Selecione arquivo de backup"), "Label2"), 0, 1);
    g->addWidget(navegador->File1, 1, 1, 2, 1);
    Lbl_Arquivo = ui::rotulo(this, QString(), "Lbl_Arquivo");
    cor(Lbl_Arquivo, Qt::black, true);
    Lbl_Arquivo->setWordWrap(true);
    g->addWidget(Lbl_Arquivo, 3, 0, 1, 2);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    QSizePolicy sp = ProgressBar1->sizePolicy();
    // The hidden bar keeps its place, so the layout doesn't jump when a restore starts.
    sp.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(sp);
    g->addWidget(ProgressBar1, 4, 0, 1, 2);
    StatusBar1 = ui::rotulo(this, QStringLiteral("Selecione o arquivo de backup e clique em restaurar"), "StatusBar1");
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    StatusBar1->setWordWrap(true);
    g->addWidget(StatusBar1, 5, 0, 1, 2);
    auto *botoes = new QHBoxLayout;
    cmdRestaurar = botao(this, QStringLiteral("Restaurar"), "cmdRestaurar");
    cmdfim = botaoSair(this);
    botoes->addWidget(cmdRestaurar);
    botoes->addStretch(1);
    botoes->addWidget(cmdfim);
    g->addLayout(botoes, 6, 0, 1, 2);

    // A change of drive or folder forgets the chosen file; a folder that cannot be read is
    // refused and the lists go back to where they started.
    connect(navegador, &NavegadorPastas::pastaMudou, this, [this] { Lbl_Arquivo->clear(); });
    connect(navegador, &NavegadorPastas::driveMudou, this, [this] { Lbl_Arquivo->clear(); });
    // Going back is queued so that it runs after the navigator has finished the change that raised
    // this signal, instead of altering its lists from inside it. With navegador as context, the
    // call is dropped if the navigator is destroyed first.
    connect(navegador, &NavegadorPastas::falhou, this, [this] {
        ui::msgBox(QStringLiteral("Pasta sem acesso ..."), ui::Icone::Informacao, QStringLiteral("Drive sem acesso ..."));
        QMetaObject::invokeMethod(navegador, [this] { navegador->voltarAoInicio(); }, Qt::QueuedConnection);
    });
    // The label is the only record of the choice: restaurar reads the path from its text, and an
    // empty label means that no file was chosen.
    connect(navegador, &NavegadorPastas::arquivoClicado, this, [this](const QString &c) { Lbl_Arquivo->setText(c); });
    connect(cmdRestaurar, &QPushButton::clicked, this, &Frm_Restore::restaurar);
    connect(cmdfim, &QPushButton::clicked, this, [this] {
        // The result tells the opener whether the database was replaced: Accepted once restaurou_
        // is set, Rejected otherwise.
        if (!trabalhando_)
            done(restaurou_ ? Accepted : Rejected);
    });

    ui::Teclas t = ui::Teclas::padrao(this);
    t.esc = [this] {
        if (!trabalhando_)
            done(restaurou_ ? Accepted : Rejected);
        return true;
    };
    // Enter moves no focus here: it opens the folder under the cursor, as a double click
    // does, and a focused button takes it as its click.
    t.enter = [this] {
        // False leaves the key to the focused widget, true swallows it. With the focus in the file
        // list, for example, Enter does nothing; in the folder list or on a button it goes
        // through.
        QWidget *f = focusWidget();
        return f != navegador->Dir1 && !qobject_cast<QAbstractButton *>(f);
    };
    ui::EsquemaTeclas::instalar(this, t);
    setFixedSize(ui::twips(7800), ui::twips(5400));
    ui::Centraliza_Form(this);
}

void Frm_Restore::closeEvent(QCloseEvent *e)
{
    if (trabalhando_) {
        e->ignore();
        return;
    }
    setResult(restaurou_ ? Accepted : Rejected);
    QDialog::closeEvent(e);
}

// Runs inside restaurarBase, so repainting depends on the processEvents call below, with user
// input held back. At 100 the decoding is over, but the checks and the swap are still to come,
// hence the change of text.
void Frm_Restore::progresso(qint16 valor)
{
    StatusBar1->setText(QStringLiteral("Descompactando base de dados"));
    ProgressBar1->setValue(valor);
    if (valor >= 100)
        StatusBar1->setText(QStringLiteral("Restaurando base de dados ..."));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Closes the databases, restores the chosen file and reopens them before any outcome is shown. A
// failure leaves the window open for another choice; a success closes it with Accepted.
void Frm_Restore::restaurar()
{
    if (trabalhando_)
        return;
    const QString arquivo = Lbl_Arquivo->text();
    if (arquivo.isEmpty()) {
        ui::msgBox(QStringLiteral("Selecione o arquivo de backup e clique no botão restaurar..."),
                   ui::Icone::Informacao, QStringLiteral("Selecione o caminho ..."));
        return;
    }
    // Set before the connections are closed and cleared after they are reopened, so the window
    // can't be left while the program has no database.
    trabalhando_ = true;
    ProgressBar1->show();
    // The file name decides both the target path and the kind of content restaurarBase insists on.
    // A photo backup renamed to .bk is therefore refused by the check and doesn't overwrite the
    // main database.
    const TipoBase tipo = tipoPeloNome(arquivo);
    const QString base = tipo == TipoBase::Foto ? bases().Caminho_Foto : bases().Caminho_Base;
    Fecha_Bases();
    reports::DE::fecharConexao();
    Resultado r;
    {
        ui::Ampulheta a;
        r = restaurarBase(arquivo, base, tipo, senhaBase(), [this](qint16 &p) { progresso(p); });
    }
    QString motivo;
    // Reopened after a failure as well, because the earlier database is then still in place and
    // the rest of the program needs it.
    const bool reaberta = reabrirBases() ? reabrirBases()(&motivo) : false;
    ProgressBar1->setValue(0);
    trabalhando_ = false;
    if (!r.ok) {
        StatusBar1->setText(QStringLiteral("Selecione o arquivo de backup e clique em restaurar"));
        // The reason for the failed restore comes first; trouble with reopening is a second,
        // separate message.
        mostrarResultadoCodec(r);
        if (!reaberta)
            ui::msgBox(QStringLiteral("Não foi possível abrir a base de dados:\n") + motivo, ui::Icone::Critico);
        return;
    }
    // Set even if reopening failed, since the file on disk has already been replaced.
    restaurou_ = true;
    if (!reaberta) {
        ui::msgBox(QStringLiteral("A base foi restaurada, mas não foi possível abri-la:\n") + motivo
                       + QStringLiteral("\nFeche o programa e abra-o novamente."),
                   ui::Icone::Critico);
    }
    accept();
}

// ---- Frm_Historico1 ----------------------------------------------------------------------

Frm_Historico1::Frm_Historico1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Historico1"));
    setWindowTitle(QStringLiteral("Histórico de BACKUP´S"));
    setWindowFlags(kFixa);
    fundo(this, QColor(0xC0, 0xC0, 0xC0));
    auto *v = new QVBoxLayout(this);
    Grid1 = new ui::GradeLista(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    v->addWidget(Grid1, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    cmdfim = botaoSair(this);
    h->addWidget(cmdfim);
    v->addLayout(h);
    connect(cmdfim, &QPushButton::clicked, this, &QDialog::reject);
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));
    // The width is the sum of the three column widths passed to definirColunas in preencher, 1800
    // + 1500 + 8000 = 11300 twips, plus 60. Change both places together.
    setFixedSize(ui::twips(1800 + 1500 + 8000) + 60, ui::twips(4800));
    // The history is read once, during construction; an open window doesn't follow later backups.
    preencher();
    ui::Centraliza_Form(this);
}

// Loads the rows in the order the stored query returns them. Date and time share the first column,
// so the four fields read fill three cells. If reading fails midway, the rows already added stay
// and the error is shown.
void Frm_Historico1::preencher()
{
    ui::Ampulheta a;
    Grid1->definirColunas({QStringLiteral("Data e hora"), QStringLiteral("Usuário"), QStringLiteral("Caminho/Local")},
                          {1800, 1500, 8000});
    Grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Lista_Historico")).open();
        for (; !rs.eof(); rs.MoveNext())
            Grid1->modelo()->adicionarLinha({rs.text(QStringLiteral("Data")) + QStringLiteral(" - ") + rs.text(QStringLiteral("hora")),
                                             rs.text(QStringLiteral("User")), rs.text(QStringLiteral("caminho"))});
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler o histórico de backups:\n") + e.message(), ui::Icone::Critico);
    }
}

// ---- frm_sel_path ------------------------------------------------------------------------

frm_sel_path::frm_sel_path(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_sel_path"));
    setWindowTitle(QStringLiteral("Diretório ..."));
    // No control box: the window is left with "&Ok" or Esc.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fundo(this, Qt::white);
    auto *v = new QVBoxLayout(this);
    navegador = new NavegadorPastas(this);
    v->addWidget(navegador->Drive1);
    v->addWidget(navegador->Dir1, 1);
    v->addWidget(ui::rotulo(this, QStringLiteral("Arquivos do local selecionado ..."), "Label1"));
    // Starts with the navigator's current folder, so the label is right before the first change
    // signal arrives.
    Lbl_Caminho = ui::rotulo(this, navegador->caminho(), "Lbl_Caminho");
    cor(Lbl_Caminho, Qt::blue, true);
    Lbl_Caminho->setWordWrap(true);
    v->addWidget(Lbl_Caminho);
    cmdOk = botao(this, QStringLiteral("&Ok"), "cmdOk");
    v->addWidget(cmdOk, 0, Qt::AlignRight);

    connect(navegador, &NavegadorPastas::pastaMudou, this, [this] { Lbl_Caminho->setText(navegador->caminho()); });
    // The return to the starting folder is queued for the same reason as in Frm_Restore: the
    // navigator is still handling the failed change when it emits this.
    connect(navegador, &NavegadorPastas::falhou, this, [this] {
        ui::msgBox(QStringLiteral("Não posso acessar o drive ..."), ui::Icone::Informacao, QStringLiteral("Drive sem acesso ..."));
        QMetaObject::invokeMethod(navegador, [this] { navegador->voltarAoInicio(); }, Qt::QueuedConnection);
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Stored just on Ok. Leaving with Esc doesn't touch escolhido_, so moving through folders
        // alone chooses nothing.
        escolhido_ = navegador->caminho();
        accept();
    });
    ui::Teclas t = ui::Teclas::padrao(this);
    // Starts from the default keys and replaces Enter: in the folder list it is left to the list,
    // elsewhere it moves to the next field.
    t.enter = [this] {
        if (focusWidget() == navegador->Dir1)
            return false;  // opens the folder, as a double click
        return ui::proximoCampo(this);
    };
    ui::EsquemaTeclas::instalar(this, t);
    setFixedSize(ui::twips(4800), ui::twips(5400));
    ui::Centraliza_Form(this);
}

// Shows the window and returns the folder confirmed with Ok. The answer is read right after
// exibir, so this relies on that call lasting until the window is closed.
QString frm_sel_path::escolher()
{
    auto *w = ui::Janelas::obter<frm_sel_path>();
    // The window may be destroyed while it is shown. The guarded pointer then becomes null and the
    // result is empty text, which escolherPasta takes as no choice.
    QPointer<frm_sel_path> guarda(w);
    ui::Janelas::exibir(w);
    return guarda ? guarda->escolhido() : QString();
}

}  // namespace jov::manutencao
