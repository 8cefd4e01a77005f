// Downloading and installing a postal-code base of about 100 MB (compressed) from a local HTTP
// server through the download window, its waits run at once, against `curl -o` plus `unzip`
// of the same archive in the same run; goal: at most 1.5x, the checks' share printed.
//
//   bench_download [rows] [--folder DIR] [--repeat 2]
// The generated archive is kept in DIR (default /tmp/jov-download-bench/<rows>).
#include "Bancada.h"
#include "MkDb.h"
#include "db/Base.h"
#include "db/Database.h"
#include "download/Frm_Download.h"
#include "download/InstalacaoCep.h"
#include "ui/Relogio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <zip.h>

using namespace jov;

namespace {

using bench::falhar;

double segundos(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// Random capitals carry about 4.7 bits in each 8-bit character, so they shrink only to some 59%
// and the archive stays large.
QString letras(QRandomGenerator &g, int n)
{
    QString s(n, QLatin1Char(' '));
    for (int i = 0; i < n; ++i)
        s[i] = QLatin1Char(char('A' + g.bounded(26)));
    return s;
}

// Builds a fresh set of databases in a subfolder, fills its CEP.mdb with random rows and packs
// that one file into the archive. Any failure ends the benchmark.
void gerarArquivo(const QString &pasta, int linhas, const QString &zipSaida)
{
    const QString fonte = QDir(pasta).filePath(QStringLiteral("fonte"));
    QDir().mkpath(fonte);
    mkdb::Options opt;
    opt.overwrite = true;
    const QStringList problemas = mkdb::build(fonte, opt);
    if (!problemas.isEmpty())
        falhar(problemas.join(QLatin1Char('\n')));
    const QString cep = QDir(fonte).filePath(QStringLiteral("CEP.mdb"));
    {
        auto db = db::Database::open(cep, senhaBase());
        QRandomGenerator g(7);
        db::Transaction tr(*db);
        auto q = db->sql(QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, Bairro, cidade, UF) VALUES (:c, :e, :b, :d, :u)"));
        for (int i = 0; i < linhas; ++i) {
            // Padded with zeros to eight digits: 1234567 is stored as 01234567.
            q.setText(QStringLiteral("c"), QStringLiteral("%1").arg(g.bounded(100000000), 8, 10, QLatin1Char('0')))
                .setText(QStringLiteral("e"), QStringLiteral("RUA ") + letras(g, 36))
                .setText(QStringLiteral("b"), letras(g, 18))
                .setText(QStringLiteral("d"), letras(g, 14))
                .setText(QStringLiteral("u"), QStringLiteral("SP"))
                .execute(db::WriteMode::FailOnError);
        }
        tr.commit();
    }
    int erro = 0;
    // ZIP_TRUNCATE starts from an empty archive even when a file of that name is already there.
    zip_t *z = zip_open(QFile::encodeName(zipSaida).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
        falhar(QStringLiteral("zip_open"));
    // Start 0 and length -1 mean the whole file. libzip does not read it yet, so it must stay in
    // place until zip_close.
    zip_source_t *s = zip_source_file(z, QFile::encodeName(cep).constData(), 0, -1);
    // The compression and writing happen inside zip_close, so its result matters as much as that
    // of adding the entry.
    if (!s || zip_file_add(z, "CEP.mdb", s, ZIP_FL_OVERWRITE) < 0 || zip_close(z) != 0)
        falhar(QStringLiteral("could not write the archive"));
}

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // it lets the window run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "repeat"});
    // At least one round is forced; with none, the best times would keep their starting value of
    // 1e300.
    const int linhas = args.numero(1200000), repeticoes = std::max(1, args.inteiro("repeat", 2));
    QString pasta = args.texto("folder");
    if (pasta.isEmpty())
        pasta = QStringLiteral("/tmp/jov-download-bench/%1").arg(linhas);
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("cep_SP.zip"));
    // Generating is slow, so an archive already in the folder is used again.
    if (!QFile::exists(arquivo)) {
        std::printf("generating a postal-code base of %d rows in %s ...\n", linhas, qPrintable(pasta));
        std::fflush(stdout);
        gerarArquivo(pasta, linhas, arquivo);
    }

    // The program's folder with its three databases.
    const QString programa = QDir(pasta).filePath(QStringLiteral("programa"));
    // The program folder is rebuilt on every run, so a base installed by an earlier run does not
    // carry over.
    QDir(programa).removeRecursively();
    QDir().mkpath(programa);
    mkdb::Options opt;
    opt.sampleCep = true;
    if (!mkdb::build(programa, opt).isEmpty())
        falhar(QStringLiteral("mkdb"));
    definirPastaPrograma(programa);
    if (!Abre_Base_Silenciosa())
        falhar(QStringLiteral("could not open the databases"));

    // The server's route table: the one URL path requested below leads to the archive on disk.
    const QString rotas = QDir(pasta).filePath(QStringLiteral("rotas.json"));
    {
        QFile f(rotas);
        f.open(QIODevice::WriteOnly);
        f.write("{\"/bases_cep/cep_SP.zip\": [\"arquivo\", \"" + arquivo.toUtf8() + "\"]}");
    }
    QProcess servidor;
    servidor.start(QStringLiteral("python3"), {QStringLiteral(JOV_SOURCE_DIR "/maintenance/tests/servidor_ceps.py"), rotas,
                                               QDir(pasta).filePath(QStringLiteral("pedidos.txt")), QStringLiteral("900")});
    // The first line the server prints is its port. Waiting for it also makes sure that the server
    // is up before anything connects.
    if (!servidor.waitForReadyRead(10000))
        falhar(QStringLiteral("server did not start"));
    const int porta = servidor.readLine().trimmed().toInt();
    // The window takes its server from the settings file. It gets the same port as the URL given
    // to curl, so both sides fetch the same archive.
    Grava_INI(QStringLiteral("Download"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1:%1").arg(porta),
              programa + QStringLiteral("/jov.ini"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/bases_cep/cep_SP.zip").arg(porta);

    // Timed waits are held until executarPendentes is called, so they add no idle time to the
    // measurement.
    ui::TemporizadoresManuais timers;
    // Replaces the save dialog with a fixed answer, since nobody is there to choose a file.
    manutencao::dialogoSalvarCep() = [programa](QWidget *, const QString &) {
        return QDir(programa).filePath(QStringLiteral("baixado.zip"));
    };
    double melhorRef = 1e300, melhorCurl = 0, melhorUnzip = 0;
    double melhor = 1e300, melhorBaixar = 0, melhorInstalar = 0, melhorVerificar = 0;
    for (int i = 0; i < repeticoes; ++i) {
        const QString refZip = QDir(pasta).filePath(QStringLiteral("ref.zip"));
        const QString refDir = QDir(pasta).filePath(QStringLiteral("ref"));
        // Earlier output is removed so that curl and unzip write everything anew in each round.
        QFile::remove(refZip);
        QDir(refDir).removeRecursively();
        const double c = bench::rodar(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                                         QStringLiteral("-o"), refZip, url});
        const double u = bench::rodar(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), refZip, QStringLiteral("-d"), refDir});
        // The parts are kept from the round with the best sum, so the printed figures add up. With
        // rounds of 1.0 + 2.0 and 0.8 + 2.5, the first wins and curl shows 1.0, although 0.8 was
        // faster.
        if (c + u < melhorRef) {
            melhorRef = c + u;
            melhorCurl = c;
            melhorUnzip = u;
        }

        manutencao::Frm_Download w;
        // The entry is found by its prefix, so the rest of its text does not matter; the handler
        // for the choice is then called directly, before the clock starts.
        w.CboUF->setCurrentIndex(w.CboUF->findText(QStringLiteral("SP - "), Qt::MatchStartsWith));
        w.escolherEstado();
        QElapsedTimer t;
        t.start();
        w.iniciar();
        // Events must be processed here for the transfer to advance. An error text also ends the
        // loop, which would otherwise never finish; the status check below then reports it.
        while (w.lblStatus->text() != QLatin1String("DOWNLOAD COMPLETO") && !w.lblStatus->text().startsWith(QLatin1String("Error")))
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        // The installation is still waiting on a timer at this point and runs inside
        // executarPendentes. With readings of 0.4 s here and 3.0 s after it, 2.6 s count as
        // unpacking and installing.
        const double baixar = segundos(t);
        timers.executarPendentes();
        const double total = segundos(t);
        if (w.lblStatus->text() != QString::fromUtf8("CONCLUÍDO"))
            falhar(QStringLiteral("the download ended with ") + w.lblStatus->text() + QLatin1Char(' ') + w.StatusBar1->text());
        if (total < melhor) {
            melhor = total;
            melhorBaixar = baixar;
            melhorInstalar = total - baixar;
            melhorVerificar = w.ultimaInstalacao().segundosVerificacao;
        }
    }
    servidor.kill();
    servidor.waitForFinished(5000);
    // Binary megabytes: 104857600 bytes print as 100.0.
    const double mb = QFileInfo(arquivo).size() / 1048576.0;
    std::printf("postal-code archive: %.1f MB (%d rows); best of %d runs\n", mb, linhas, repeticoes);
    std::printf("  curl -o + unzip          : %8.3f s  (curl %.3f, unzip %.3f)\n", melhorRef, melhorCurl, melhorUnzip);
    std::printf("  download + install       : %8.3f s  (download %.3f, unpack and install %.3f)\n", melhor, melhorBaixar,
                melhorInstalar);
    std::printf("  checks of the new base   : %8.3f s  (%.0f%% of the whole)\n", melhorVerificar, 100.0 * melhorVerificar / melhor);
    std::printf("  ratio program / curl+unzip: %7.2fx  (goal: at most 1.5x)\n", melhor / melhorRef);
    return 0;
}
