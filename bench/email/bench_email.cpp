// Mass e-mail benchmark: one message with an attachment (default 1 MB) to many blind copies
// (default 10,000) through the mail layer to a local aiosmtpd on loopback, in transactions of
// at most 100 recipients over one connection, beside Python's smtplib sending the same chunks
// of the same bytes to the same server in the same run (goal: at most 1.5x its time). Prints
// recipients and bytes per second of both and the ratio. Bounded: at most 50,000 recipients,
// 16 MB, and a time limit per transaction.
//   bench_email [recipients] [attachment MB]
#include "mail/Smtp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace jov;

namespace {

// Times one bulk mail over loopback twice, first through the mail layer and then through a Python
// smtplib script, and prints both speeds and their ratio. main writes the attachment, fills in the
// message, and saves the built bytes and the address list to files that the script reads. Each
// client gets a Servidor of its own, a child Python process with its own folder, so the counts
// read from count.json belong to one client. iniciar must return true before porta or contagem is
// of use, and the destructor ends the child.
struct Servidor {
    QProcess p;
    int porta = 0;
    QString pasta;
    bool iniciar(const QString &dir)
    {
        pasta = dir;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(JOV_SOURCE_DIR "/core/tests/smtp_loopback.py"), dir, QStringLiteral("accept+count")});
        // The port line can arrive in pieces, so output is gathered until a newline shows up:
        // "PORT 2525\n" gives 2525. The wait ends after 15 s, or sooner once the child has stopped
        // running. Without a PORT line porta stays 0 and the caller gets false.
        QByteArray saida;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && !saida.contains('\n')) {
            if (!p.waitForReadyRead(500) && p.state() != QProcess::Running)
                break;
            saida += p.readAllStandardOutput();
        }
        if (saida.startsWith("PORT "))
            porta = saida.mid(5).trimmed().toInt();
        return porta > 0;
    }
    // A count file that is absent or not valid JSON gives an empty object, whose values print as
    // 0; the timings are still reported.
    QJsonObject contagem() const
    {
        QFile f(QDir(pasta).filePath(QStringLiteral("count.json")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Closes the child's standard input and gives it 5 s to end by itself before killing it. The
    // second wait lets QProcess notice the exit before p is destroyed.
    ~Servidor()
    {
        p.closeWriteChannel();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(2000);
        }
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, so here it becomes 1 recipient; in the next
    // argument it means an empty attachment.
    int n = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 1, 50000) : 10000;
    const int mb = argc > 2 ? std::clamp(QString::fromLocal8Bit(argv[2]).toInt(), 0, 16) : 1;
    QTemporaryDir tmp;
    const QString anexo = tmp.filePath(QStringLiteral("anexo.bin"));
    {
        // The inner block closes the file, and so flushes it, before its path goes into the
        // message.
        QFile f(anexo);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray b(mb * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator g(7);
        // The fixed seed gives the same attachment in each run. Whole mebibytes divide evenly by
        // 4, so the 32-bit fill reaches the last byte: 1 MB is 262,144 words.
        g.fillRange(reinterpret_cast<quint32 *>(b.data()), b.size() / 4);
        f.write(b);
    }
    mail::MensagemEmail m;
    m.de = {QStringLiteral("Comitê"), QStringLiteral("comite@exemplo.org")};
    // The sender is also the one visible recipient; the loop below adds n - 1 blind ones, so the
    // total is n.
    m.para = {{QString(), m.de.email}};
    for (int i = 0; i < n - 1; ++i)
        m.ocultos.append({QString(), QStringLiteral("p%1@exemplo.org").arg(i, 5, 10, QLatin1Char('0'))});
    m.assunto = QStringLiteral("Convite à reunião");
    m.corpo = QStringLiteral("Olá,\nvenha à reunião de sábado.\n");
    m.anexos = {anexo};

    // The bytes the layer sends, for the reference client.
    const QByteArray bytes = mail::montarMensagem(m, QDateTime::currentDateTime(), "bench@exemplo.org");
    {
        QFile f(tmp.filePath(QStringLiteral("mensagem.eml")));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        QFile l(tmp.filePath(QStringLiteral("destinatarios.txt")));
        l.open(QIODevice::WriteOnly);
        // Blind copies have to reach the script through this list, one address per line, so that
        // it sends to the same n recipients.
        for (const auto &e : m.para + m.ocultos)
            l.write(e.email.toLatin1() + "\n");
    }
    // Rounds up so that a last, partly filled transaction counts: at 100 per transaction, 10,000
    // recipients need 100 and 10,001 need 101. The message body travels once per transaction,
    // hence the product below.
    const int transacoes = (n + mail::kDestinatariosPorTransacao - 1) / mail::kDestinatariosPorTransacao;
    const double total = double(bytes.size()) * transacoes;

    QTemporaryDir d1, d2;
    Servidor s1;
    if (!s1.iniciar(d1.path())) {
        std::fprintf(stderr, "the loopback SMTP server (python3-aiosmtpd) did not start\n");
        return 1;
    }
    mail::ServidorSmtp srv;
    srv.host = QStringLiteral("127.0.0.1");
    srv.porta = s1.porta;
    QElapsedTimer t;
    t.start();
    // The timed call gets m, not the bytes built above, so whatever enviar does to build the
    // message is part of the layer's time.
    const mail::ResultadoEnvio r = mail::enviar(srv, m);
    const double camada = t.nsecsElapsed() / 1e9;
    if (!r.ok) {
        std::fprintf(stderr, "send failed: %s\n", r.erro.toUtf8().constData());
        return 1;
    }
    // The server is another process and writes its counts in its own time, so it gets a moment
    // before they are read.
    QThread::msleep(200);
    const QJsonObject c1 = s1.contagem();

    Servidor s2;
    if (!s2.iniciar(d2.path()))
        return 1;
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral(JOV_SOURCE_DIR "/bench/email/smtplib_referencia.py"), QStringLiteral("127.0.0.1"),
              QString::number(s2.porta), m.de.email, tmp.filePath(QStringLiteral("mensagem.eml")),
              tmp.filePath(QStringLiteral("destinatarios.txt")), QString::number(mail::kDestinatariosPorTransacao)});
    if (!py.waitForFinished(600000) || py.exitCode() != 0) {
        std::fprintf(stderr, "smtplib reference failed: %s\n", py.readAllStandardError().constData());
        return 1;
    }
    // The reference time is the one the script prints, not one measured around the process here.
    const double ref = py.readAllStandardOutput().trimmed().toDouble();
    QThread::msleep(200);
    const QJsonObject c2 = s2.contagem();

    std::printf("email: %d recipients, %d MB attachment, %d transactions of %lld bytes\n", n, mb, transacoes,
                qlonglong(bytes.size()));
    std::printf("email: server received: layer %d messages / %d recipients, smtplib %d / %d\n",
                c1.value("messages").toInt(), c1.value("recipients").toInt(), c2.value("messages").toInt(),
                c2.value("recipients").toInt());
    // Rates use 1e6 bytes per MB, while the attachment size is in units of 1024 * 1024. As an
    // example, 3.0 s against 2.5 s prints ratio 1.20; going over 1.5 adds the mark but leaves the
    // exit code at 0.
    std::printf("email: layer %.3f s (%.0f recipients/s, %.1f MB/s); smtplib %.3f s (%.0f recipients/s, %.1f MB/s); "
                "ratio %.2f (goal <= 1.50)%s\n",
                camada, n / camada, total / camada / 1e6, ref, n / ref, total / ref / 1e6, camada / ref,
                camada / ref > 1.5 ? "  ** over goal **" : "");
    return 0;
}
