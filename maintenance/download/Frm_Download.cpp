#include "Frm_Download.h"

#include "ClienteHttp.h"
#include "InstalacaoCep.h"
#include "db/Base.h"
#include "db/Database.h"
#include "db/FalhaGravacao.h"
#include "shell/Frm_Principal.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace jov::manutencao {

JOV_REGISTRA_JANELA(Frm_Download);

namespace {

// The literals carry red in the lowest byte: 0x0080FF is red 255, green 128, blue 0.
const QColor kVerde = ui::corVB(0xFF00);
const QColor kAmarelo = ui::corVB(0xFFFF);
const QColor kLaranja = ui::corVB(0x0080FF);
const QColor kVermelho = ui::corVB(0xFF);

qint64 metadePar(double v)
{
    return qint64(std::nearbyint(v));  // the default rounding mode: halves to even
}

qint64 ticks() { return ui::agora().toMSecsSinceEpoch(); }

// Negative times count as zero, and hours do not wrap at a day: 90061 seconds give 25:01:01.
QString horas(qint64 s)
{
    if (s < 0)
        s = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void erroDownload(const QString &texto) { ui::msgBox(texto, ui::Icone::Aviso, QStringLiteral("Error")); }

}  // namespace

// The unit is the largest of the four that fits n, chosen before rounding, so 1048575 shows as
// 1024 KB and not as 1 MB. 1536 gives 153600 / 1024 = 150 hundredths, shown as 1,5 KB. The product
// with 100 is taken in 128 bits, since it could pass the range of qint64.
QString formatoBytes(qint64 n)
{
    if (n <= 0)
        return QStringLiteral("0 B");
    static const char *unidades[] = {"B", "KB", "MB", "GB"};
    int k = 0;
    qint64 divisor = 1;
    while (k < 3 && n >= divisor * 1024) {
        divisor *= 1024;
        ++k;
    }
    // Hundredths, rounded with halves to even, in whole numbers (no floating error).
    const __int128 num = __int128(n) * 100;
    qint64 q = qint64(num / divisor);
    const qint64 resto = qint64(num % divisor);
    if (2 * resto > divisor || (2 * resto == divisor && (q % 2) == 1))
        ++q;
    // A closing zero is dropped and a leading one kept: 50 hundredths become ,5 while 5 become
    // ,05, as in 1075 bytes, which is 1,05 KB.
    QString t = QString::number(q / 100);
    const int frac = int(q % 100);
    if (frac != 0)
        t += QLatin1Char(',') + (frac % 10 == 0 ? QString::number(frac / 10) : QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0')));
    return t + QLatin1Char(' ') + QLatin1String(unidades[k]);
}

// Splits without checking that the host is usable: servidor:8080/x.zip gives host servidor, port
// 8080 and path /x.zip. Without a slash the path is /, and without a colon porta stays as
// EnderecoHttp sets it. Callers take port 0 as an invalid address.
EnderecoHttp dividirEndereco(const QString &endereco)
{
    QString a = endereco.trimmed();
    if (a.toLower().startsWith(QLatin1String("http://")))
        a = a.mid(7);
    if (a.toLower().startsWith(QLatin1String("www.")))
        a = a.mid(4);
    EnderecoHttp e;
    const int barra = a.indexOf(QLatin1Char('/'));
    e.caminho = barra >= 0 ? a.mid(barra) : QStringLiteral("/");
    const QString hostPorta = barra >= 0 ? a.left(barra) : a;
    const int dois = hostPorta.indexOf(QLatin1Char(':'));
    e.host = dois >= 0 ? hostPorta.left(dois) : hostPorta;
    if (dois >= 0) {
        // The leading digits, as a number; none (or past the last port) reads as 0.
        const QString p = hostPorta.mid(dois + 1).trimmed();
        qint64 v = 0;
        for (QChar c : p) {
            // Stopping once v has passed 65535 also keeps a long row of digits from overflowing
            // it. 80abc reads as 80, 65536 as 0.
            if (!c.isDigit() || v > 65535)
                break;
            v = v * 10 + c.digitValue();
        }
        e.porta = v > 65535 ? 0 : int(v);
    }
    return e;
}

// Only the first two letters of the entry count: "SP - ..." gives /bases_cep/cep_SP.zip, and the
// CO of COMPLETO stands for the whole country. AC is spelt differently on the server side of the
// path, so it is handled apart from the list. A blank or unknown entry gives an empty string.
QString caminhoArquivo(const QString &entrada)
{
    const QString duas = entrada.left(2);
    if (duas == QLatin1String("CO"))
        return QStringLiteral("/bases_cep/cep_TOTAL.zip");
    if (duas == QLatin1String("AC"))
        return QStringLiteral("/bases_cep/CEP_AC.Zip");
    static const QStringList estados = QStringLiteral("AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                                           .split(QLatin1Char(' '));
    if (estados.contains(duas))
        return QStringLiteral("/bases_cep/cep_") + duas + QStringLiteral(".zip");
    return {};
}

// The value is read anew at each call. It may carry a port or a prefix, because iniciar joins it
// with the path and has dividirEndereco take the whole apart.
QString servidorCeps()
{
    const QString s = Le_INI(QStringLiteral("Download"), QStringLiteral("Servidor"),
                             pastaPrograma() + QStringLiteral("/jov.ini")).trimmed();
    return s.isEmpty() ? QStringLiteral("cep.example.com") : s;
}

// Returns a reference to the one shared function object, so a caller can put another way of asking
// for the target in place of the file dialog.
std::function<QString(QWidget *, const QString &)> &dialogoSalvarCep()
{
    static std::function<QString(QWidget *, const QString &)> f = [](QWidget *pai, const QString &proposto) {
        return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar como"), proposto,
                                            QStringLiteral("Alle Dateien (*.*)"));
    };
    return f;
}

Frm_Download::Frm_Download(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Download"));
    setWindowTitle(QStringLiteral("Base CEPS"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Bases de CEP do BRASIL por estados"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont fb = titulo->font();
    fb.setBold(true);
    titulo->setFont(fb);
    v->addWidget(titulo);
    auto *le = new QLabel(QStringLiteral("Estado"), this);
    le->setObjectName(QStringLiteral("Label2"));
    v->addWidget(le);
    CboUF = new QComboBox(this);
    CboUF->setObjectName(QStringLiteral("CboUF"));
    CboUF->setEditable(false);
    v->addWidget(CboUF);

    auto *quadro = new QGroupBox(QStringLiteral("Status da tranferência"), this);
    quadro->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(quadro);
    auto linha = [&](int r, const QString &rot, const char *nome, const QString &inicial) {
        auto *l = new QLabel(rot, quadro);
        g->addWidget(l, r, 0);
        auto *val = new QLabel(inicial, quadro);
        val->setObjectName(QLatin1String(nome));
        g->addWidget(val, r, 1, 1, 2);
        return val;
    };
    lblArquivo = linha(0, QStringLiteral("Arquivo:"), "lblArquivo", QString());
    lblVelocidade = linha(1, QStringLiteral("Velocidade:"), "lblVelocidade", QStringLiteral("0 B/s"));
    lblRestante = linha(2, QStringLiteral("Restante:"), "lblRestante", QStringLiteral("00:00:00"));
    lblCompleto = linha(3, QStringLiteral("Completo:"), "lblCompleto", QStringLiteral("0 B / 0 B"));
    ProgressBar1 = new QProgressBar(quadro);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    g->addWidget(ProgressBar1, 4, 0, 1, 2);
    lblPorcentagem = new QLabel(QStringLiteral("0%"), quadro);
    lblPorcentagem->setObjectName(QStringLiteral("lblPorcentagem"));
    lblPorcentagem->setMinimumWidth(40);
    g->addWidget(lblPorcentagem, 4, 2);
    g->setColumnStretch(1, 1);
    v->addWidget(quadro);

    auto *ls = new QLabel(QStringLiteral("Status atual"), this);
    ls->setObjectName(QStringLiteral("Label3"));
    v->addWidget(ls);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setFont(fb);
    // Room for two lines: a failure's reason can be longer than the window is wide.
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumHeight(2 * QFontMetrics(fb).lineSpacing() + 6);
    // A dark face, so the status colours (yellow, green, orange, red) read well.
    lblStatus->setAutoFillBackground(true);
    {
        QPalette p = lblStatus->palette();
        p.setColor(QPalette::Window, Qt::black);
        lblStatus->setPalette(p);
    }
    v->addWidget(lblStatus);

    auto *h = new QHBoxLayout;
    cmdIniciar = new QPushButton(QStringLiteral("Iniciar Download"), this);
    cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));
    cmdIniciar->setAutoDefault(false);
    cmdCancelar = new ui::QuindleButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setToolTip(QStringLiteral("Cancela (F3)"));
    cmdCancelar->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    cmdfim = new ui::QuindleButton(this);
    cmdfim->setObjectName(QStringLiteral("cmdfim"));
    cmdfim->setToolTip(QStringLiteral("Sair (ESC)"));
    cmdfim->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (ui::QuindleButton *b : {cmdCancelar, cmdfim}) {
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(40, 36);
        b->setAutoDefault(false);
    }
    h->addWidget(cmdIniciar);
    h->addStretch(1);
    h->addWidget(cmdCancelar);
    h->addWidget(cmdfim);
    v->addLayout(h);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    StatusBar1->setMinimumHeight(3 * StatusBar1->fontMetrics().lineSpacing() + 6);
    StatusBar1->setWordWrap(true);
    v->addWidget(StatusBar1);

    http_ = new ClienteHttp(this);
    espera2_ = new ui::Temporizador(this, 2000);
    Timer1 = new ui::Temporizador(this, 4000);
    espera5_ = new ui::Temporizador(this, 5000);
    connect(http_, &ClienteHttp::conectado, this, &Frm_Download::aoConectar);
    connect(http_, &ClienteHttp::cabecalho, this, &Frm_Download::aoCabecalho);
    connect(http_, &ClienteHttp::dados, this, &Frm_Download::aoDados);
    connect(http_, &ClienteHttp::terminado, this, &Frm_Download::aoTerminar);
    connect(espera2_, &ui::Temporizador::timeout, this, [this] {
        espera2_->stop();
        Timer1->start();
    });
    connect(Timer1, &ui::Temporizador::timeout, this, [this] {
        Timer1->stop();
        extrair();
    });
    connect(espera5_, &ui::Temporizador::timeout, this, [this] {
        espera5_->stop();
        instalar();
    });
    connect(cmdIniciar, &QPushButton::clicked, this, &Frm_Download::iniciar);
    connect(cmdCancelar, &QPushButton::clicked, this, &Frm_Download::cancelar);
    connect(cmdfim, &QPushButton::clicked, this, &Frm_Download::sair);
    CboUF->installEventFilter(this);

    ui::Teclas t = ui::Teclas::padrao(this);
    t.esc = [this] {
        sair();
        return true;
    };
    t.f3 = [this] {
        cancelar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    CboUF->addItem(QString());
    CboUF->addItem(QStringLiteral("COMPLETO - TODOS OS ESTADOS"));
    try {
        db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT ESTADO, nome FROM estado ORDER BY nome"));
        for (; !rs.eof(); rs.MoveNext())
            CboUF->addItem(rs.text(QStringLiteral("ESTADO")) + QStringLiteral(" - ") + rs.text(QStringLiteral("nome")));
    } catch (const db::DbError &) {
    }
    setFixedSize(ui::twips(6000), sizeHint().height());
    ui::Centraliza_Form(this);
}

Frm_Download::~Frm_Download()
{
    // A window taken down while it works leaves no archive behind and the base open.
    if (ocupado()) {
        http_->fechar();
        descartarArquivo();
    }
    if (cepFechado_)
        Abre_CEP();
    if (ampulheta_)
        QApplication::restoreOverrideCursor();
}

bool Frm_Download::eventFilter(QObject *o, QEvent *e)
{
    if (o == CboUF && e->type() == QEvent::FocusOut)
        escolherEstado();
    return QDialog::eventFilter(o, e);
}

// True from the start of the connection to the start of the installation, the waits included.
// iniciar does nothing while it holds, and leaving the window cancels the work first.
bool Frm_Download::ocupado() const
{
    return baixando_ || espera2_->isActive() || Timer1->isActive() || espera5_->isActive();
}

// An entry without a path leaves the previous caminho_ in place, which is why iniciar also tests
// the text itself for blank.
void Frm_Download::escolherEstado()
{
    const QString c = caminhoArquivo(CboUF->currentText());
    if (!c.isEmpty())
        caminho_ = c;
}

void Frm_Download::rotulo(const QString &texto, const QColor &cor)
{
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::WindowText, cor);
    lblStatus->setPalette(p);
    lblStatus->setText(texto);
}

// Override cursors are stacked, and this is asked for again at each connection and each stage.
// Remembering the state keeps it to one push and one pop.
void Frm_Download::ampulheta(bool ligar)
{
    if (ligar == ampulheta_)
        return;
    ampulheta_ = ligar;
    if (ligar)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Frm_Download::reabrirCep()
{
    Abre_CEP();
    cepFechado_ = false;
}

// A failed download leaves no archive behind, except where the window's rules keep it (the
// empty archive of a file the server does not have).
void Frm_Download::descartarArquivo()
{
    arquivo_.close();
    if (!arquivo_.fileName().isEmpty())
        QFile::remove(arquivo_.fileName());
}

// The common way out after a failure once the base was closed. It leaves arquivo_ alone, so
// callers close or delete the file themselves.
void Frm_Download::parar()
{
    baixando_ = false;
    ampulheta(false);
    reabrirCep();
}

void Frm_Download::iniciar()
{
    if (ocupado())
        return;
    escolherEstado();
    if (CboUF->currentText().trimmed().isEmpty() || caminho_.isEmpty()) {
        ui::msgBox(QStringLiteral("Favor selecionar o estado desejado"), ui::Icone::Informacao);
        ui::Foca_Controle(CboUF);
        return;
    }
    rotulo(QString(), Qt::black);
    StatusBar1->clear();
    lblVelocidade->setText(QStringLiteral("0 B/s"));
    lblRestante->setText(QStringLiteral("00:00:00"));
    lblCompleto->setText(QStringLiteral("0 B / 0 B"));
    lblPorcentagem->setText(QStringLiteral("0%"));
    ProgressBar1->setValue(0);
    redirecionamentos_ = 0;

    Fecha_CEP();
    cepFechado_ = true;
    nomeProposto_ = caminho_.mid(caminho_.lastIndexOf(QLatin1Char('/')) + 1);
    const QString proposto = QDir(bases().Pasta_Base).filePath(nomeProposto_);
    QString alvo = dialogoSalvarCep() ? dialogoSalvarCep()(this, proposto) : QString();
    if (alvo.trimmed().isEmpty())
        alvo = proposto;
    // The archive is deleted and rewritten here: never one of the program's databases.
    if (ehBaseDoSistema(alvo)) {
        erroDownload(QStringLiteral("O arquivo não pode substituir uma base de dados do sistema:\n") + alvo);
        parar();
        return;
    }
    for (int tentativa = 0; tentativa < 5 && QFileInfo::exists(alvo); ++tentativa) {
        QFile::remove(alvo);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (QFileInfo::exists(alvo)) {
        erroDownload(QStringLiteral("Erro1 em fazer download do arquivo, favor tentar depois"));
        parar();
        return;
    }
    arquivo_.close();
    arquivo_.setFileName(alvo);
    if (!arquivo_.open(QIODevice::WriteOnly)) {
        rotulo(QStringLiteral("Error: ") + db::motivoFalhaGravacao(arquivo_), kVermelho);
        descartarArquivo();
        parar();
        return;
    }
    const EnderecoHttp e = dividirEndereco(servidorCeps() + caminho_);
    if (e.porta == 0) {
        descartarArquivo();
        erroDownload(QStringLiteral("Erro2 em fazer download do arquivo, favor tentar depois"));
        parar();
        return;
    }
    recebidos_ = 0;
    esperado_ = -1;
    http_->fechar();
    lblArquivo->setText(nomeProposto_);
    conectar(e);
}

void Frm_Download::conectar(const EnderecoHttp &e)
{
    atual_ = e;
    baixando_ = true;
    QString erro;
    if (!http_->iniciar(e.host, e.porta, e.caminho, &erro)) {
        rotulo(QStringLiteral("Error: ") + erro, kVermelho);
        descartarArquivo();
        parar();
    }
}

void Frm_Download::aoConectar()
{
    // The clock starts with the connection, not with the click, and again after a redirection, so
    // the speed leaves out the time spent waiting.
    inicio_ = ticks();
    ultimaExibicao_ = inicio_;
    ampulheta(true);
    rotulo(QStringLiteral("Baixando arquivo"), kAmarelo);
}

void Frm_Download::aoCabecalho(const QString &codigo, const QString &palavra3, const QList<QByteArray> &linhas)
{
    auto valor = [&linhas](const char *nome) -> QString {
        const QByteArray n(nome);
        for (const QByteArray &l : linhas)
            if (l.toLower().startsWith(n.toLower()))
                return QString::fromLatin1(l.mid(n.size())).trimmed();
        return {};
    };
    if (codigo == QLatin1String("200")) {
        bool ok = false;
        const qint64 n = valor("Content-Length: ").toLongLong(&ok);
        esperado_ = ok && n >= 0 ? n : -1;
        return;
    }
    const QString local = codigo == QLatin1String("302") ? valor("Location: ") : QString();
    if (codigo == QLatin1String("302") && !local.isEmpty()) {
        rotulo(QStringLiteral("Redirection"), lblStatus->palette().color(QPalette::WindowText));
        http_->fechar();
        if (++redirecionamentos_ > 5) {
            rotulo(QStringLiteral("Error: Too many redirections"), kVermelho);
            descartarArquivo();
            parar();
            return;
        }
        EnderecoHttp novo;
        if (local.startsWith(QLatin1Char('/')))
            novo = {atual_.host, atual_.porta, local};  // a path on the same server
        else
            novo = dividirEndereco(local);
        if (novo.porta == 0) {
            descartarArquivo();
            erroDownload(QStringLiteral("Erro3 em fazer download do arquivo, favor tentar depois"));
            parar();
            return;
        }
        ProgressBar1->setValue(100);
        conectar(novo);
        return;
    }
    http_->fechar();
    if (codigo == QLatin1String("404")) {
        arquivo_.close();  // the empty archive stays
        ProgressBar1->setValue(100);
        rotulo(QStringLiteral("Error: File not found"), kVermelho);
    } else {
        descartarArquivo();
        rotulo(QStringLiteral("Error: Unknown Status (") + codigo + QLatin1Char(' ') + palavra3 + QLatin1Char(')'), kVermelho);
    }
    parar();
}

void Frm_Download::aoDados(const QByteArray &bloco)
{
    if (!arquivo_.isOpen()) {
        http_->fechar();
        return;
    }
    if (arquivo_.write(bloco) != bloco.size()) {
        http_->fechar();
        rotulo(QStringLiteral("Error: ") + db::motivoFalhaGravacao(arquivo_), kVermelho);
        descartarArquivo();
        parar();
        return;
    }
    recebidos_ += bloco.size();
    atualizarExibicao(false);
}

void Frm_Download::atualizarExibicao(bool final)
{
    const QString total = esperado_ >= 0 ? formatoBytes(esperado_) : QStringLiteral("?");
    // The final figure is the size on disk, so the file must be closed, and with that flushed,
    // before this call.
    if (final) {
        lblCompleto->setText(formatoBytes(QFileInfo(arquivo_.fileName()).size()) + QStringLiteral(" / ") + total);
        lblVelocidade->setText(QStringLiteral("0 B/s"));
        lblRestante->setText(QStringLiteral("00:00:00"));
        lblPorcentagem->setText(QStringLiteral("100%"));
        ProgressBar1->setValue(100);
        return;
    }
    const qint64 agora = ticks();
    // Blocks can come in far faster than anyone reads, so the labels change at most once a second.
    if (agora - ultimaExibicao_ < 1000)
        return;
    ultimaExibicao_ = agora;
    lblCompleto->setText(formatoBytes(recebidos_) + QStringLiteral(" / ") + total);
    // With 1500000 of 4000000 bytes after 3000 ms: 3 seconds, 500000 bytes per second shown as
    // 488,28 KB/s, 2500000 / 500000 = 5 seconds left, and 37.5 percent rounded to 38.
    const qint64 decorridos = metadePar(double(agora - inicio_) / 1000.0);
    if (decorridos > 0) {
        const qint64 velocidade = metadePar(double(recebidos_) / double(decorridos));
        lblVelocidade->setText(formatoBytes(velocidade) + QStringLiteral("/s"));
        if (velocidade > 0 && esperado_ >= 0)
            lblRestante->setText(horas(metadePar(double(esperado_ - recebidos_) / double(velocidade))));
        else if (esperado_ < 0)
            lblRestante->setText(QStringLiteral("--:--:--"));
    }
    if (esperado_ > 0) {
        // The limit matters when more bytes arrive than were announced. An announced length of 0
        // is kept out above, as it would divide by zero.
        const int pct = int(std::clamp<qint64>(metadePar(double(recebidos_) * 100.0 / double(esperado_)), 0, 100));
        lblPorcentagem->setText(QString::number(pct) + QLatin1Char('%'));
        ProgressBar1->setValue(pct);
    }
}

void Frm_Download::aoTerminar(bool ok, const QString &erro)
{
    baixando_ = false;
    const bool curto = esperado_ >= 0 && recebidos_ < esperado_;
    // What is still buffered goes to disk now: a disk that fills up here is no complete
    // download.
    if (ok && !curto && arquivo_.isOpen() && !arquivo_.flush()) {
        rotulo(QStringLiteral("Error: ") + db::motivoFalhaGravacao(arquivo_), kVermelho);
        descartarArquivo();
        parar();
        return;
    }
    if (curto || !ok) {
        // An archive that arrived shorter than announced, or broken off, is of no use.
        descartarArquivo();
        if (curto) {
            rotulo(QStringLiteral("Error: Incomplete download (") + formatoBytes(recebidos_) + QStringLiteral(" / ")
                       + formatoBytes(esperado_) + QLatin1Char(')'),
                   kVermelho);
        } else {
            rotulo(QStringLiteral("Error: ") + erro, kVermelho);
        }
        parar();
        return;
    }
    ampulheta(true);
    rotulo(QStringLiteral("DOWNLOAD COMPLETO"), kVerde);
    arquivo_.close();
    atualizarExibicao(true);
    espera2_->start(2000);
}

// Nothing is unpacked yet: this shows the stage, makes sure that the base is closed and leaves
// time for the label to be painted. The archive is opened in instalar.
void Frm_Download::extrair()
{
    ampulheta(true);
    rotulo(QStringLiteral("EXTRAINDO"), kLaranja);
    Fecha_CEP();
    cepFechado_ = true;
    espera5_->start(5000);
}

void Frm_Download::instalar()
{
    ResultadoInstalacao r;
    const QString destino = bases().Caminho_CEP;
    // Without a known destination the installer is not called, and the message takes the same path
    // as its own errors.
    if (destino.isEmpty())
        r.erro = QStringLiteral("Pasta da base de dados desconhecida");
    else
        r = instalarBaseCep(arquivo_.fileName(), destino, senhaBase());
    instalacao_ = r;
    StatusBar1->setText(r.ok ? QStringLiteral("CEP.mdb instalado (") + formatoBytes(r.bytes) + QLatin1Char(')') : r.erro);
    // The archive goes whether or not the installation worked, so another attempt needs a new
    // download. The base is reopened only now, since its file could not be replaced while in use.
    QFile::remove(arquivo_.fileName());
    reabrirCep();
    ampulheta(false);
    if (r.ok) {
        rotulo(QStringLiteral("CONCLUÍDO"), kVerde);
        StatusBar1->setText(QStringLiteral("CONCLUÍDO"));
    } else {
        rotulo(QStringLiteral("ERRO NA INSTALAÇÃO"), kVermelho);
    }
}

void Frm_Download::cancelar()
{
    http_->fechar();
    espera2_->stop();
    Timer1->stop();
    espera5_->stop();
    baixando_ = false;
    ampulheta(false);
    rotulo(QStringLiteral("CANCELADO"), kVermelho);
    descartarArquivo();
    reabrirCep();
}

// reject() hides the dialog without passing through closeEvent, so both carry the same steps. The
// base is open again before the main window refreshes, and without a main window the refresh is
// left out.
void Frm_Download::sair()
{
    if (ocupado()) {
        cancelar();
    } else if (cepFechado_) {
        reabrirCep();
    }
    reject();
    if (Frm_Principal *p = Frm_Principal::instancia())
        p->Atualiza_Tela_Principal();
}

// Reached by the title bar's close button; the work is cancelled and the base reopened before the
// dialog itself handles the event.
void Frm_Download::closeEvent(QCloseEvent *e)
{
    if (ocupado())
        cancelar();
    else if (cepFechado_)
        reabrirCep();
    QDialog::closeEvent(e);
    if (Frm_Principal *p = Frm_Principal::instancia())
        p->Atualiza_Tela_Principal();
}

}  // namespace jov::manutencao
