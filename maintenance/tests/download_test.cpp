// The postal-code base download window against a small HTTP server on 127.0.0.1.
#include "DiscoPequeno.h"
#include "FreshDatabases.h"
#include "MkDb.h"
#include "db/Base.h"
#include "db/Database.h"
#include "download/Frm_Download.h"
#include "download/InstalacaoCep.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace jov;
using namespace jov::manutencao;

namespace {

// The fixed path is tried first; the bare name leaves the search to PATH.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

QString script(const char *nome) { return QStringLiteral(JOV_SOURCE_DIR "/maintenance/tests/") + QLatin1String(nome); }

// Runs a helper script to its end, for at most a minute. A script that does not start, overruns or
// exits with a code other than 0 records a test failure with the script's own error text.
bool rodar(const QStringList &args)
{
    QProcess p;
    p.start(python(), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// A file that cannot be opened reads as no bytes, the same as an empty one, so a comparison means
// something when the file is known to exist.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the rows for a postal code through the saved query SP_PCEP, the way a downloaded base is
// read. The result tells three states apart: -1 when the base is closed, 0 when it is open without
// that code, 1 or more when the code is there.
int encontrados(const QString &cep)
{
    if (!bases().Db_CEP)
        return -1;
    return bases().Db_CEP->query(QStringLiteral("SP_PCEP")).setText(QStringLiteral("Pcep"), cep).open().RecordCount();
}

// The server runs for at most a minute and only on 127.0.0.1.
struct Servidor {
    QProcess processo;
    // Stays 0 when the script reports no port in time; apontar() turns that into a failure.
    int porta = 0;
    // Path of the file in which the script logs the requests it receives; pedidos() reads it back.
    QString registro;
    // Writes the routes as JSON, path to [action, argument], then starts the script and blocks
    // until its first output line, which is the port it listens on. No port number is fixed in the
    // tests.
    Servidor(const QJsonObject &rotas, const QTemporaryDir &d)
    {
        const QString arqRotas = d.filePath(QStringLiteral("rotas.json"));
        QFile f(arqRotas);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(rotas).toJson());
        // Closing flushes the JSON to disk; the script started below must find it complete.
        f.close();
        registro = d.filePath(QStringLiteral("pedidos.txt"));
        processo.start(python(), {script("servidor_ceps.py"), arqRotas, registro, QStringLiteral("60")});
        if (processo.waitForReadyRead(10000))
            porta = processo.readLine().trimmed().toInt();
    }
    ~Servidor()
    {
        // The wait after the kill lets the process end before the QProcess object is destroyed.
        processo.kill();
        processo.waitForFinished(5000);
    }
    // Reads the log anew at each call, so the result holds the requests logged so far.
    QString pedidos() const
    {
        QFile f(registro);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// Gives each test its own databases, temporary folder, recorded message boxes and hand-driven
// timers. The save dialog and the free-space probe are replaceable functions that outlive the
// fixture, so whatever a test puts there has to be undone in TearDown().
struct Download : ::testing::Test {
    jov::testing::FreshDatabases bases_;
    QTemporaryDir d_;
    ui::MensagensGravadas msgs;
    ui::TemporizadoresManuais timers;
    QString salvarEm;

    void SetUp() override
    {
        salvarEm = d_.filePath(QStringLiteral("baixado.zip"));
        // Captures the fixture, not the path: salvarEm is read when the dialog is asked, so a
        // value assigned later in a test still counts.
        dialogoSalvarCep() = [this](QWidget *, const QString &) { return salvarEm; };
    }
    // Copied while the fixture is constructed, before a test body can replace the probe, so this
    // is the real one.
    std::function<qint64(const QString &)> espacoReal_ = espacoLivre();
    void TearDown() override
    {
        // The function set above points into this fixture and must not remain once the fixture is
        // gone.
        dialogoSalvarCep() = nullptr;
        // A test's replacement may refer to its local variables, which no longer exist by now.
        espacoLivre() = espacoReal_;
    }

    // A postal-code base like the shipped one, holding one street the sample lacks.
    QString novaBase(bool comTabela = true)
    {
        // The two variants get separate folders, so a test can build both and pack them side by
        // side.
        const QString pasta = d_.filePath(comTabela ? QStringLiteral("nova") : QStringLiteral("errada"));
        QDir().mkpath(pasta);
        mkdb::Options opt;
        opt.verifierIterations = 64;
        // An empty result from build() means success; otherwise it carries something to report.
        EXPECT_TRUE(mkdb::build(pasta, opt).isEmpty());
        if (!comTabela)
            return QDir(pasta).filePath(QStringLiteral("jov.mdb"));  // a database of ours, no CEP table
        auto db = db::Database::open(QDir(pasta).filePath(QStringLiteral("CEP.mdb")), senhaBase());
        // 77000000 is the marker of the new base: the tests expect 0 rows for it while the old
        // base is in use and 1 after a successful install. The sample's own 01310100 plays the
        // opposite part, showing that the old base still answers.
        EXPECT_TRUE(db->execSql(QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, Bairro, cidade, UF) VALUES "
                                               "('77000000', 'RUA NOVA', 'CENTRO', 'PALMAS', 'TO')")).ok);
        return QDir(pasta).filePath(QStringLiteral("CEP.mdb"));
    }
    // A fresh postal-code base changed by `comandos` (run on it as they are).
    QString baseAlterada(const QString &nome, const QStringList &comandos)
    {
        // One folder per name, so each altered base starts from a fresh build and keeps none of
        // another case's changes.
        const QString pasta = d_.filePath(nome);
        QDir().mkpath(pasta);
        mkdb::Options opt;
        opt.verifierIterations = 64;
        EXPECT_TRUE(mkdb::build(pasta, opt).isEmpty());
        const QString cep = QDir(pasta).filePath(QStringLiteral("CEP.mdb"));
        auto db = db::Database::open(cep, senhaBase());
        // The commands run in list order, which matters when one prepares data or renames a table
        // for the next.
        for (const QString &c : comandos)
            db->execRaw(c.toUtf8().constData());
        return cep;
    }
    // Lists the installer's working copies, which are made beside the base they are to replace. An
    // empty list means the install tidied up after itself, whether it succeeded or failed.
    QStringList sobras() const
    {
        return QDir(bases_.folder()).entryList({QStringLiteral("jov_trabalho_*")}, QDir::Files | QDir::Hidden);
    }
    // Builds an archive through the script and returns its path. Each entry is "name in the
    // archive=file on disk", so "Cep.MDB=/tmp/x" stores /tmp/x as Cep.MDB. With estragar the
    // content is damaged; declarar from 0 up makes the entry state that size instead of its true
    // one, and a negative value leaves the true size.
    QString zip(const QString &nome, const QStringList &entradas, bool estragar = false, qint64 declarar = -1)
    {
        const QString saida = d_.filePath(nome);
        QStringList args{script("fazer_zip.py"), saida};
        args << entradas;
        if (estragar)
            args << QStringLiteral("--estragar");
        if (declarar >= 0)
            args << QStringLiteral("--declarar=%1").arg(declarar);
        EXPECT_TRUE(rodar(args));
        return saida;
    }
    void apontar(const Servidor &s)
    {
        ASSERT_GT(s.porta, 0);
        ASSERT_TRUE(Grava_INI(QStringLiteral("Download"), QStringLiteral("Servidor"),
                              QStringLiteral("127.0.0.1:%1").arg(s.porta), bases_.path(QStringLiteral("jov.ini"))));
    }
    // Chooses the entry, starts, lets the transfer run, then runs the waits at once.
    QString baixar(Frm_Download &w, const QString &entrada)
    {
        // The entry is found by the start of its text: "TO - " is enough, without the state's full
        // name.
        w.CboUF->setCurrentIndex(w.CboUF->findText(entrada, Qt::MatchStartsWith));
        // Stores the archive path for the chosen entry, which iniciar() then works from; hence the
        // order.
        w.escolherEstado();
        w.iniciar();
        QElapsedTimer t;
        t.start();
        // The transfer advances through the event loop, so events are pumped here until the status
        // shows completion or an error, or the window is no longer busy. The 20-second limit keeps
        // a stuck transfer from hanging the test.
        while (t.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            const QString s = w.lblStatus->text();
            if (s == QLatin1String("DOWNLOAD COMPLETO") || s.startsWith(QLatin1String("Error")) || !w.ocupado())
                break;
        }
        // After DOWNLOAD COMPLETO the remaining work waits on timers. Running them by hand carries
        // the window to its final status, such as CONCLUÍDO, without real delays.
        timers.executarPendentes();
        return w.lblStatus->text();
    }
};

}  // namespace

TEST(DownloadFormatos, BytesAddressesAndArchivePaths)
{
    // Sizes use steps of 1024, a decimal comma and at most two decimals, without trailing zeros:
    // 1536 / 1024 gives "1,5 KB" and 2560000 / 1048576 = 2.4414 gives "2,44 MB". GB is the top
    // unit, so 5000 GB is not turned into a larger one.
    const std::pair<qint64, const char *> bytes[] = {
        {0, "0 B"}, {512, "512 B"}, {1023, "1023 B"}, {1024, "1 KB"}, {1536, "1,5 KB"}, {2560000, "2,44 MB"},
        {1152, "1,12 KB"},            // 1,125 KB: the half goes to the even hundredth
        {1167, "1,14 KB"},            // 1,1396...
        {3 * 1024 * 1024 + 1024 * 1024 / 2, "3,5 MB"}, {5LL * 1024 * 1024 * 1024, "5 GB"},
        {5000LL * 1024 * 1024 * 1024, "5000 GB"},
    };
    for (const auto &[n, texto] : bytes)
        EXPECT_EQ(formatoBytes(n), QString::fromUtf8(texto)) << n;

    struct Caso {
        const char *endereco, *host;
        int porta;
        const char *caminho;
    };
    const Caso casos[] = {
        {"www.cep.example.com/bases_cep/cep_SP.zip", "cep.example.com", 80, "/bases_cep/cep_SP.zip"},
        {"HTTP://WWW.exemplo.com.br:8080/a/b.zip", "exemplo.com.br", 8080, "/a/b.zip"},
        {"127.0.0.1:5000", "127.0.0.1", 5000, "/"},
        {"servidor:abc/x", "servidor", 0, "/x"},
        {"servidor:0/x", "servidor", 0, "/x"},
        {"https://outro.com/x.zip", "https", 0, "//outro.com/x.zip"},
    };
    for (const Caso &c : casos) {
        const EnderecoHttp e = dividirEndereco(QString::fromLatin1(c.endereco));
        EXPECT_EQ(e.host, QString::fromLatin1(c.host)) << c.endereco;
        EXPECT_EQ(e.porta, c.porta) << c.endereco;
        EXPECT_EQ(e.caminho, QString::fromLatin1(c.caminho)) << c.endereco;
    }

    // The two-letter code at the start of the entry picks the file. AC has its own spelling in
    // capitals, CEP_AC.Zip, COMPLETO maps to cep_TOTAL.zip, and an empty entry gives an empty
    // path.
    EXPECT_EQ(caminhoArquivo(QStringLiteral("AC - Acre")), QStringLiteral("/bases_cep/CEP_AC.Zip"));
    EXPECT_EQ(caminhoArquivo(QStringLiteral("SP - São Paulo")), QStringLiteral("/bases_cep/cep_SP.zip"));
    EXPECT_EQ(caminhoArquivo(QStringLiteral("COMPLETO - TODOS OS ESTADOS")), QStringLiteral("/bases_cep/cep_TOTAL.zip"));
    EXPECT_EQ(caminhoArquivo(QString()), QString());
}

TEST_F(Download, ARedirectedDownloadInstallsABaseTheAddressLookUpFinds)
{
    const QString zipBom = zip(QStringLiteral("bom.zip"), {QStringLiteral("Cep.MDB=") + novaBase()});  // any case
    // The first address answers with a redirection to the second, which serves the archive, so the
    // install succeeds only if the redirection is followed.
    Servidor s({{QStringLiteral("/bases_cep/cep_TO.zip"), QJsonArray{QStringLiteral("redirecionar"), QStringLiteral("/espelho/cep_TO.zip")}},
                {QStringLiteral("/espelho/cep_TO.zip"), QJsonArray{QStringLiteral("arquivo"), zipBom}}},
               d_);
    apontar(s);
    // Without this the final count of 1 would not prove that the row came from the download.
    ASSERT_EQ(encontrados(QStringLiteral("77000000")), 0);

    Frm_Download w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Base CEPS"));
    EXPECT_EQ(w.CboUF->itemText(0), QString());
    EXPECT_EQ(w.CboUF->itemText(1), QStringLiteral("COMPLETO - TODOS OS ESTADOS"));
    EXPECT_EQ(w.CboUF->itemText(2), QStringLiteral("AC - Acre"));
    EXPECT_EQ(baixar(w, QStringLiteral("TO - ")), QStringLiteral("CONCLUÍDO"));
    EXPECT_EQ(w.StatusBar1->text(), QStringLiteral("CONCLUÍDO"));
    EXPECT_EQ(w.lblArquivo->text(), QStringLiteral("cep_TO.zip"));
    EXPECT_EQ(w.lblPorcentagem->text(), QStringLiteral("100%"));
    const QString tamanho = formatoBytes(QFileInfo(zipBom).size());
    // Received and total must end equal, both being the archive's size on disk.
    EXPECT_EQ(w.lblCompleto->text(), tamanho + QStringLiteral(" / ") + tamanho);
    EXPECT_FALSE(QFile::exists(salvarEm));  // the archive goes once unpacked
    // One row shows that the new base was put in place, opened again and is readable through its
    // saved query.
    EXPECT_EQ(encontrados(QStringLiteral("77000000")), 1);
    EXPECT_TRUE(msgs.registro.isEmpty());

    const QString pedidos = s.pedidos();
    // The log separates requests with a "--" line. Matching from its start fixes both the order,
    // original address before mirror, and the exact headers; Host carries no port although the
    // server does not listen on 80.
    EXPECT_TRUE(pedidos.startsWith(QStringLiteral("GET /bases_cep/cep_TO.zip HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                                                  "Connection: close\r\nAccept: */*\r\nAccept-Encoding: binary\n--\n"
                                                  "GET /espelho/cep_TO.zip HTTP/1.0\r\n")))
        << pedidos.toStdString();
}

TEST_F(Download, RefusedDownloadsAndArchivesLeaveTheOldBaseWorking)
{
    const QString base = novaBase();
    // A harmless text file, for an archive that holds no base at all. The inner block closes it,
    // so its content is on disk before the script packs it.
    const QString texto = d_.filePath(QStringLiteral("leia.txt"));
    {
        QFile f(texto);
        f.open(QIODevice::WriteOnly);
        f.write("nada");
    }
    QJsonObject rotas;
    // Adds the answer for one state: the server performs acao with arg when that state's archive
    // is requested.
    auto rota = [&rotas](const char *uf, const char *acao, const QString &arg) {
        rotas[QStringLiteral("/bases_cep/cep_%1.zip").arg(QLatin1String(uf))] = QJsonArray{QLatin1String(acao), arg};
    };
    rota("BA", "arquivo", zip(QStringLiteral("sem.zip"), {QStringLiteral("leia.txt=") + texto}));
    // Both entries count as CEP.mdb, since case and folder are ignored, so the installer cannot
    // tell which one is meant.
    rota("CE", "arquivo", zip(QStringLiteral("dois.zip"), {QStringLiteral("CEP.mdb=") + base, QStringLiteral("copia/cep.MDB=") + base}));
    rota("DF", "arquivo", zip(QStringLiteral("crc.zip"), {QStringLiteral("CEP.mdb=") + base}, true));
    rota("ES", "arquivo", zip(QStringLiteral("errada.zip"), {QStringLiteral("CEP.mdb=") + novaBase(false)}));
    rota("GO", "truncar", zip(QStringLiteral("meio.zip"), {QStringLiteral("CEP.mdb=") + base}));
    rota("MA", "status", QStringLiteral("500 Internal Server Error"));
    // The whole file name must match: ending in CEP.mdb is not enough.
    rota("AL", "arquivo", zip(QStringLiteral("antigo.zip"), {QStringLiteral("ANTIGO_CEP.mdb=") + base}));
    rota("RJ", "redirecionar", QStringLiteral("/bases_cep/cep_RJ.zip"));  // to itself
    // This route and the next make the response header too long in two ways, and both must end in
    // the same error.
    rota("RN", "cabecalho", QStringLiteral("200000"));
    rota("RO", "cabecalhos", QStringLiteral("2000"));
    Servidor s(rotas, d_);
    apontar(s);

    struct Caso {
        const char *estado;
        const char *status;
        const char *painel;     // start of the status panel's text
        bool arquivoFica;
    };
    // Failures come in two kinds. When the archive arrived but cannot be installed, lblStatus
    // shows ERRO NA INSTALAÇÃO and the panel gives the reason. When the transfer itself fails,
    // lblStatus carries the reason and the panel stays empty, marked here by "". TO has no route,
    // so the server does not find it.
    const Caso casos[] = {
        {"BA", "ERRO NA INSTALAÇÃO", "O arquivo baixado não contém a base CEP.mdb", false},
        {"CE", "ERRO NA INSTALAÇÃO", "O arquivo baixado contém mais de uma base CEP.mdb", false},
        {"DF", "ERRO NA INSTALAÇÃO", "O arquivo baixado está corrompido", false},
        {"ES", "ERRO NA INSTALAÇÃO", "CEP.mdb do arquivo não tem a tabela de CEPs", false},
        {"GO", "Error: Incomplete download (", "", false},
        {"MA", "Error: Unknown Status (500 Internal)", "", false},
        {"AL", "ERRO NA INSTALAÇÃO", "O arquivo baixado não contém a base CEP.mdb", false},
        {"RJ", "Error: Too many redirections", "", false},
        {"RN", "Error: Resposta inválida do servidor (cabeçalho longo demais).", "", false},
        {"RO", "Error: Resposta inválida do servidor (cabeçalho longo demais).", "", false},
        {"TO", "Error: File not found", "", true},  // the one failure that keeps its (empty) archive
    };
    for (const Caso &c : casos) {
        // Each case gets a new window, while the server, the save path and the base in use are
        // shared, so a failure must leave them fit for the next case.
        Frm_Download w;
        const QString fim = baixar(w, QString::fromLatin1(c.estado) + QStringLiteral(" - "));
        // Compares just the length of the expected text, because some messages go on with details,
        // as "Incomplete download (" does.
        EXPECT_EQ(fim.left(QString::fromUtf8(c.status).size()), QString::fromUtf8(c.status)) << c.estado;
        if (*c.painel)
            EXPECT_TRUE(w.StatusBar1->text().startsWith(QString::fromUtf8(c.painel))) << c.estado << ": " << w.StatusBar1->text().toStdString();
        else
            EXPECT_EQ(w.StatusBar1->text(), QString()) << c.estado;
        EXPECT_EQ(QFile::exists(salvarEm), c.arquivoFica) << c.estado;
        if (c.arquivoFica)
            EXPECT_EQ(QFileInfo(salvarEm).size(), 0) << c.estado;
        EXPECT_FALSE(w.ocupado()) << c.estado;
        // The sample's code is found and the marker is not: the old base was reopened and nothing
        // of the refused one got in.
        EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1) << c.estado;
        EXPECT_EQ(encontrados(QStringLiteral("77000000")), 0) << c.estado;
        EXPECT_EQ(sobras(), QStringList()) << c.estado;
    }
    EXPECT_TRUE(msgs.registro.isEmpty());
    // The server answering 302 to itself is asked six times: the first request and five redirections.
    EXPECT_EQ(s.pedidos().count(QStringLiteral("GET /bases_cep/cep_RJ.zip ")), 6);
}

TEST_F(Download, CancellingASilentServerDeletesTheArchiveAndReopensTheBase)
{
    // This route accepts the request and sends nothing, which holds the download open long enough
    // to cancel it.
    Servidor s({{QStringLiteral("/bases_cep/cep_SP.zip"), QJsonArray{QStringLiteral("silencio"), QStringLiteral("30")}}}, d_);
    apontar(s);
    Frm_Download w;
    w.CboUF->setCurrentIndex(w.CboUF->findText(QStringLiteral("SP - "), Qt::MatchStartsWith));
    w.escolherEstado();
    w.iniciar();
    QElapsedTimer t;
    t.start();
    // baixar() would wait for the transfer to end, so the events are pumped here just until the
    // download has begun.
    while (t.elapsed() < 10000 && w.lblStatus->text() != QLatin1String("Baixando arquivo"))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The loop also ends when its time runs out; this check tells the two apart.
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Baixando arquivo"));
    // The file is created before any data arrives, so cancelling has something to delete.
    EXPECT_TRUE(QFile::exists(salvarEm));
    EXPECT_EQ(bases().Db_CEP, nullptr);  // closed while the download runs

    // No events are processed between this call and the checks, so cancelling must finish its work
    // before it returns.
    w.cancelar();
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("CANCELADO"));
    EXPECT_FALSE(QFile::exists(salvarEm));
    EXPECT_FALSE(w.ocupado());
    EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1);
}

TEST_F(Download, StartRefusesABlankStateABadPortAndTheProgramsOwnDatabases)
{
    Frm_Download w;
    // No entry has been chosen yet, so a notice is due and nothing starts.
    w.iniciar();
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Favor selecionar o estado desejado")});
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);

    msgs.limpar();
    // "abc" is no number, so the address splits into port 0 and iniciar() must answer with Erro2.
    ASSERT_TRUE(Grava_INI(QStringLiteral("Download"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1:abc"),
                          bases_.path(QStringLiteral("jov.ini"))));
    w.CboUF->setCurrentIndex(w.CboUF->findText(QStringLiteral("PR - "), Qt::MatchStartsWith));
    w.escolherEstado();
    EXPECT_EQ(w.caminhoEscolhido(), QStringLiteral("/bases_cep/cep_PR.zip"));
    w.CboUF->setCurrentIndex(0);  // a blank entry keeps the previous choice
    w.escolherEstado();
    EXPECT_EQ(w.caminhoEscolhido(), QStringLiteral("/bases_cep/cep_PR.zip"));
    w.CboUF->setCurrentIndex(w.CboUF->findText(QStringLiteral("PR - "), Qt::MatchStartsWith));
    w.iniciar();
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Erro2 em fazer download do arquivo, favor tentar depois")});
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1);

    // The unusable port is still in jov.ini, yet the expected message is about the destination:
    // the check on the save path comes before the one on the address. FOTO.MDB in capitals is
    // protected like the other two.
    for (const char *nome : {"jov.mdb", "CEP.mdb", "FOTO.MDB"}) {
        msgs.limpar();
        const QString alvo = bases_.path(QLatin1String(nome));
        // The bytes are taken before the attempt and compared afterwards, since a base must not be
        // emptied even for a moment and then refused.
        const QByteArray antes = [&] {
            QFile f(alvo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        salvarEm = alvo;
        w.iniciar();
        ASSERT_EQ(msgs.registro.size(), 1) << nome;
        EXPECT_TRUE(msgs.registro[0].texto.startsWith(QStringLiteral("O arquivo não pode substituir uma base de dados do sistema:")))
            << nome;
        QFile f(alvo);
        if (f.open(QIODevice::ReadOnly))
            EXPECT_EQ(f.readAll(), antes) << nome;
        EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1) << nome;
    }
}

TEST_F(Download, TheSaveDialogProposesTheArchiveInTheDatabaseFolderAndAFileThatStaysGivesErro1)
{
    QString proposto;
    // Replaces the fixture's dialog to record the path the window proposes, while still answering
    // with salvarEm.
    dialogoSalvarCep() = [this, &proposto](QWidget *, const QString &p) {
        proposto = p;
        return salvarEm;
    };
    salvarEm = d_.filePath(QStringLiteral("pasta.zip"));
    // The subfolder keeps pasta.zip from being empty as well. No server is started in this test:
    // the error has to come before any transfer.
    ASSERT_TRUE(QDir().mkpath(salvarEm + QStringLiteral("/dentro")));  // a folder: it cannot be deleted as a file
    Frm_Download w;
    w.CboUF->setCurrentIndex(w.CboUF->findText(QStringLiteral("AC - "), Qt::MatchStartsWith));
    w.escolherEstado();
    w.iniciar();
    // The proposal joins the database folder and the file name from the request path, so AC keeps
    // its unusual capitals.
    EXPECT_EQ(proposto, QDir(bases().Pasta_Base).filePath(QStringLiteral("CEP_AC.Zip")));
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Erro1 em fazer download do arquivo, favor tentar depois")});
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Aviso);
    EXPECT_FALSE(w.ocupado());
    EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1);
}

// A downloaded base is read only through its saved query, so that query is tried at install
// under the rules the look-up runs it with: one that would write, copy the base elsewhere,
// attach another file, change a setting, recurse or run without end, and one the look-up
// cannot use, is refused, as is a verifier that is not a plain table; the old base stays.
TEST_F(Download, AHostileOrUnusableBaseIsRefusedAtInstall)
{
    // A download through the window closes the base on its own; here instalarBaseCep() is called
    // directly, so the test closes it first and reopens it at the end.
    Fecha_CEP();
    const QString destino = bases_.path(QStringLiteral("CEP.mdb"));
    const QByteArray antes = ler(destino);
    // A path prefix outside the database folder. The queries that try to create a file append the
    // postal code to it, so any file named fora_* would show that one got through.
    const QString fora = d_.filePath(QStringLiteral("fora_"));
    // Builds the command that replaces the saved query. The new text sits inside an SQL literal,
    // so each single quote in it is doubled: 'x' becomes ''x''.
    auto pcep = [](QString sql) {
        return QStringLiteral("UPDATE jov_queries SET sql = '") + sql.replace(QLatin1Char('\''), QStringLiteral("''"))
               + QStringLiteral("' WHERE name = 'SP_PCEP'");
    };
    // The four columns the look-up needs, with no condition. Cases extend it; "semparametro" uses
    // it as it is, so the look-up's Pcep has no place to go.
    const QString colunas = QStringLiteral("SELECT cidade, UF, ENDERECO AS Endereco, Bairro FROM CEP");
    // Ends at the parenthesis: the reason follows it and is checked separately through detalhe.
    const char *recusada = "A consulta SP_PCEP de CEP.mdb do arquivo foi recusada (";
    struct Caso {
        const char *nome;
        QStringList comandos;
        const char *erro;
        const char *detalhe;
    };
    // In "cruzada" the first command adds 30 rows, so joining the table with itself seven times
    // gives at least 30^7, about 21.9 billion combinations. The count must visit them all before a
    // first row appears, so the query can end only by being interrupted. In "vista" the view
    // returns the same rows as the renamed table, yet must still be refused for not being a table.
    // The wordings "not authorized" and "authorization denied" are SQLite's own.
    const Caso casos[] = {
        {"copia", {pcep(QStringLiteral("VACUUM INTO '") + fora + QStringLiteral("' || :Pcep"))}, recusada, "authorization denied"},
        {"escrita", {pcep(QStringLiteral("INSERT INTO CEP (CEP) VALUES (:Pcep)"))}, recusada, "not authorized"},
        {"anexo", {pcep(QStringLiteral("ATTACH '") + fora + QStringLiteral("' || :Pcep AS x"))}, recusada, "not authorized"},
        {"ajuste", {pcep(QStringLiteral("PRAGMA journal_mode = OFF"))}, recusada, "not authorized"},
        {"recursiva",
         {pcep(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT cidade, UF, "
                              "ENDERECO AS Endereco, Bairro FROM CEP, n WHERE CEP = :Pcep"))},
         recusada, "not authorized"},
        {"cruzada",
         {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                         "INSERT INTO CEP (CEP) SELECT 10000000 + i FROM n"),
          pcep(QStringLiteral("SELECT cidade, UF, Endereco, Bairro FROM (SELECT a.cidade, a.UF, a.ENDERECO AS Endereco, "
                              "a.Bairro, count(*) FROM CEP a, CEP b, CEP c, CEP d, CEP e, CEP f, CEP g WHERE a.CEP <> :Pcep)"))},
         recusada, "interrupted"},
        {"dois", {pcep(colunas + QStringLiteral(" WHERE CEP = :Pcep; DELETE FROM CEP"))}, recusada, "mais de um comando"},
        {"parametros", {pcep(colunas + QStringLiteral(" WHERE CEP = :Pcep AND UF = :Puf"))}, recusada, "parâmetro não informado: Puf"},
        {"semparametro", {pcep(colunas)}, recusada, "parâmetro desconhecido: Pcep"},
        {"coluna", {pcep(QStringLiteral("SELECT cidade, UF, ENDERECO AS Endereco FROM CEP WHERE CEP = :Pcep"))},
         "A consulta SP_PCEP de CEP.mdb do arquivo não devolve a coluna Bairro", ""},
        {"semconsulta", {QStringLiteral("DELETE FROM jov_queries WHERE name = 'SP_PCEP'")}, "CEP.mdb do arquivo não tem a consulta SP_PCEP", ""},
        {"vista",
         {QStringLiteral("ALTER TABLE jov_verificador RENAME TO v0"), QStringLiteral("CREATE VIEW jov_verificador AS SELECT * FROM v0")},
         "CEP.mdb do arquivo não pôde ser aberta (", "O verificador de senha não é uma tabela"},
    };
    for (const Caso &c : casos) {
        const QString nome = QString::fromLatin1(c.nome);
        const ResultadoInstalacao r = instalarBaseCep(
            zip(nome + QStringLiteral(".zip"), {QStringLiteral("CEP.mdb=") + baseAlterada(nome, c.comandos)}), destino, senhaBase());
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.erro))) << c.nome << ": " << r.erro.toStdString();
        // An empty detalhe is contained in any text, so cases without a detail pass here on the
        // strength of the line above.
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.detalhe))) << c.nome << ": " << r.erro.toStdString();
        EXPECT_EQ(ler(destino), antes) << c.nome;
        EXPECT_EQ(sobras(), QStringList()) << c.nome;
    }
    // Checked once after all cases: neither the copy nor the attachment left a file behind.
    EXPECT_EQ(QDir(d_.path()).entryList({QStringLiteral("fora_*")}), QStringList());
    ASSERT_TRUE(Abre_CEP());
    EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1);
}

// An archive's entry may declare at most 2 GiB and no more than the disk takes while keeping
// 200 MB free, and no more bytes than it declares are written; refused, the old base stays.
TEST_F(Download, AnEntryOverTheCapTheFreeSpaceOrItsDeclaredSizeIsRefused)
{
    Fecha_CEP();
    const QString destino = bases_.path(QStringLiteral("CEP.mdb"));
    const QByteArray antes = ler(destino);
    const QString nova = novaBase();
    const qint64 tamanho = QFileInfo(nova).size();
    // The case "mentira" declares 4096 bytes; the real base must be clearly larger for that to be
    // false.
    ASSERT_GT(tamanho, 8192);
    qint64 livre = -1;
    // Refers to the local variable, so each case sets the free space by assigning livre.
    espacoLivre() = [&livre](const QString &) { return livre; };
    struct Caso {
        const char *nome;
        qint64 declarar;  // -1: the entry's true size
        qint64 livre;     // -1: unknown
        const char *erro; // nullptr: installed
    };
    // Each case isolates one limit. "bomba" declares 3 GiB with 2^50 bytes free, so only the 2 GiB
    // cap can refuse it. "disco" is one byte short of the base's size plus kReservaDisco, and
    // "cabe" has exactly that much and passes. In "mentira" the free space is unknown, which does
    // not refuse by itself, so the false size is met while writing. "cabe" comes last because it
    // replaces the base that the others compare with.
    const Caso casos[] = {
        {"bomba", 3LL * 1024 * 1024 * 1024, qint64(1) << 50, "CEP.mdb do arquivo é grande demais (3 GB; o limite é 2 GB)"},
        {"disco", -1, tamanho + kReservaDisco - 1, "Disco cheio: não foi possível gravar. Libere espaço e tente novamente. ("},
        {"mentira", 4096, -1, "CEP.mdb do arquivo tem mais dados do que declara (4 KB)"},
        {"cabe", -1, tamanho + kReservaDisco, nullptr},
    };
    for (const Caso &c : casos) {
        livre = c.livre;
        const ResultadoInstalacao r = instalarBaseCep(
            zip(QString::fromLatin1(c.nome) + QStringLiteral(".zip"), {QStringLiteral("CEP.mdb=") + nova}, false, c.declarar),
            destino, senhaBase());
        EXPECT_EQ(r.ok, c.erro == nullptr) << c.nome << ": " << r.erro.toStdString();
        if (c.erro) {
            EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.erro))) << c.nome << ": " << r.erro.toStdString();
            EXPECT_EQ(ler(destino), antes) << c.nome;
        }
        EXPECT_EQ(sobras(), QStringList()) << c.nome;
    }
    // The installed file is byte for byte the one that was packed.
    EXPECT_EQ(ler(destino), ler(nova));
}

// Other users of a shared database folder keep their access to the new base.
TEST_F(Download, TheInstalledBaseKeepsTheModeOfTheBaseItReplaces)
{
    Fecha_CEP();
    const QString destino = bases_.path(QStringLiteral("CEP.mdb"));
    const QString arquivo = zip(QStringLiteral("bom.zip"), {QStringLiteral("CEP.mdb=") + novaBase()});
    // The mask applies to the whole process, so the old one is kept and put back at the end. Under
    // 027 a file created with 0666 gets 0640, so a base that ends as 0664 must have had its mode
    // set explicitly.
    const mode_t mascara = ::umask(027);
    // Pairs of old mode and expected mode. The last has no old base to copy from, so the mask
    // decides: 0666 without 027 is 0640. It comes last because it removes the file the others
    // change.
    const std::pair<int, int> casos[] = {{0664, 0664}, {0644, 0644}, {0604, 0604}, {-1, 0640}};  // -1: no old base
    for (const auto &[antes, depois] : casos) {
        if (antes < 0)
            QFile::remove(destino);
        else
            ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), mode_t(antes)), 0);
        const ResultadoInstalacao r = instalarBaseCep(arquivo, destino, senhaBase());
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &st), 0);
        // 07777 drops the file-type bits and keeps the permission and special bits.
        EXPECT_EQ(st.st_mode & 07777, mode_t(depois)) << std::oct << antes;
    }
    ::umask(mascara);
}

// A base that does not fit on the database folder's disk: the install says the disk is
// full in the program's words, and the old base stays, with no working copy left beside it.
TEST_F(Download, AnInstallThatMeetsAFullDiskKeepsTheOldBase)
{
    // 1 << 20 bytes is 1 MiB; the entry made below has 2 MiB and cannot fit.
    jov::testing::DiscoPequeno disco(1 << 20);
    JOV_PRECISA_DISCO_PEQUENO(disco);
    const QString grande = d_.filePath(QStringLiteral("CEP.mdb"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These bytes are no database, yet the expected error is the full disk: space runs out
        // before the content is examined.
        f.write(QByteArray(2 << 20, 'x'));
    }
    const QString arquivo = zip(QStringLiteral("grande.zip"), {QStringLiteral("CEP.mdb=") + grande});
    // The destination is on the small disk, while the archive stays in the temporary folder, so it
    // is the unpacking that meets the limit.
    const QString destino = disco.caminho(QStringLiteral("CEP.mdb"));
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antiga");
    }
    // Refused before writing from the disk's free space; and, with the free space taken as
    // ample, when the write itself meets the full disk.
    for (const bool espacoFalso : {false, true}) {
        // The second pass reports 2^40 bytes free, which gets past the advance check and leaves
        // the write itself to fail.
        if (espacoFalso)
            espacoLivre() = [](const QString &) { return qint64(1) << 40; };
        const ResultadoInstalacao r = instalarBaseCep(arquivo, destino, senhaBase());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.contains(db::textoDiscoCheio())) << r.erro.toStdString();
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("antiga"));
        // The old base must be the single file left, so no partial copy remains to take up the
        // little space there is.
        EXPECT_EQ(QDir(disco.pasta()).entryList(QDir::Files), QStringList{QStringLiteral("CEP.mdb")});
    }

    // The archive itself saved on a full disk: the download ends with the reason, leaves no
    // archive and the base in use stays.
    QJsonObject rotas;
    rotas[QStringLiteral("/bases_cep/cep_SE.zip")] = QJsonArray{QStringLiteral("arquivo"), arquivo};
    Servidor s(rotas, d_);
    apontar(s);
    salvarEm = disco.caminho(QStringLiteral("baixado.zip"));
    // Fills what is left of the disk, so the archive cannot be saved. The free space still reads
    // as ample from the loop above, so the error has to come from writing.
    disco.encher();
    Frm_Download w;
    EXPECT_EQ(baixar(w, QStringLiteral("SE - ")).toStdString(),
              "Error: Disco cheio: não foi possível gravar. Libere espaço e tente novamente.");
    EXPECT_FALSE(QFile::exists(salvarEm));
    // The base in use lies in the fixture's folder, not on the small disk; it must be open again
    // after the failed download.
    EXPECT_EQ(encontrados(QStringLiteral("01310100")), 1);
}
