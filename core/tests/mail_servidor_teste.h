#pragma once
// A real SMTP server on 127.0.0.1 (python3 + aiosmtpd, see smtp_loopback.py) for one test.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace jov::testing {

// The python that has aiosmtpd (the system one first: a PATH python may lack it).
inline QString pythonComAiosmtpd()
{
    for (const QString &p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess pr;
        pr.start(p, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        if (pr.waitForFinished(10000) && pr.exitStatus() == QProcess::NormalExit && pr.exitCode() == 0)
            return p;
    }
    return QString();
}

class ServidorSmtpTeste {
public:
    // modo: "accept", "refuse-rcpt", "refuse-data" or "silent" (never answers), with flags
    // "+tls", "+refuse-some", "+count" (see smtp_loopback.py).
    explicit ServidorSmtpTeste(const QString &modo = QStringLiteral("accept"),
                               const char *script = "smtp_loopback.py")
    {
        const QString python = pythonComAiosmtpd();
        if (python.isEmpty())
            return;
        proc_.start(python, {QStringLiteral(JOV_SOURCE_DIR "/core/tests/") + QString::fromLatin1(script),
                             dir_.path(), modo});
        QElapsedTimer t;
        t.start();
        QByteArray saida;
        while (t.elapsed() < 15000 && !saida.contains('\n')) {
            if (!proc_.waitForReadyRead(500) && proc_.state() != QProcess::Running)
                break;
            saida += proc_.readAllStandardOutput();
        }
        if (saida.startsWith("PORT "))
            porta_ = saida.mid(5).trimmed().toInt();
    }
    ~ServidorSmtpTeste()
    {
        if (proc_.state() == QProcess::NotRunning)
            return;
        proc_.closeWriteChannel();
        if (!proc_.waitForFinished(5000)) {
            proc_.kill();
            proc_.waitForFinished(2000);
        }
    }
    bool disponivel() const { return porta_ > 0; }
    // The throwaway certificate of a "+tls" server (PEM), to be trusted by the client.
    QString certificado() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString pasta() const { return dir_.path(); }
    int porta() const { return porta_; }

    // The messages received so far, oldest first, waiting up to `ms` for `n` of them.
    QList<QJsonObject> mensagens(int n = 1, int ms = 5000) const
    {
        QElapsedTimer t;
        t.start();
        QList<QJsonObject> lista;
        do {
            lista.clear();
            QDir d(dir_.path());
            const QStringList nomes = d.entryList({QStringLiteral("msg-*.json")}, QDir::Files, QDir::Name);
            for (const QString &nome : nomes) {
                QFile f(d.filePath(nome));
                if (f.open(QIODevice::ReadOnly))
                    lista.append(QJsonDocument::fromJson(f.readAll()).object());
            }
            if (lista.size() >= n)
                break;
            QThread::msleep(50);
        } while (t.elapsed() < ms);
        return lista;
    }

protected:
    QTemporaryDir dir_;
    QProcess proc_;
    int porta_ = 0;
};

// A server that misbehaves on purpose (smtp_hostil.py): flags such as "tls+refuse-some",
// "silent-after-data", "drop-at-rcpt=120", "read-rate=1000000".
class ServidorHostilTeste : public ServidorSmtpTeste {
public:
    explicit ServidorHostilTeste(const QString &flags) : ServidorSmtpTeste(flags, "smtp_hostil.py") {}

    // What the server took so far: {"messages": [{"rcpt": [...], "bytes": n}], "quit": k,
    // "connections": k}, waiting up to `ms` for `mensagens` messages.
    QJsonObject registro(int mensagens = 0, int ms = 3000) const
    {
        QElapsedTimer t;
        t.start();
        QJsonObject o;
        do {
            QFile f(dir_.filePath(QStringLiteral("log.json")));
            if (f.open(QIODevice::ReadOnly))
                o = QJsonDocument::fromJson(f.readAll()).object();
            if (o.value(QStringLiteral("messages")).toArray().size() >= mensagens)
                break;
            QThread::msleep(50);
        } while (t.elapsed() < ms);
        return o;
    }
};

}  // namespace jov::testing

#define JOV_EXIGIR_SERVIDOR(s) \
    ASSERT_TRUE((s).disponivel()) << "the loopback SMTP server (python3-aiosmtpd) did not start"
