// The SMTP layer against a real server on loopback.
#include "mail/Smtp.h"
#include "mail_servidor_teste.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using jov::mail::Endereco;
using jov::mail::Entrega;
using jov::mail::Falha;
using jov::mail::MensagemEmail;
using jov::mail::ServidorSmtp;
using jov::testing::ServidorHostilTeste;
using jov::testing::ServidorSmtpTeste;

namespace {

// Sends messages with jov::mail::enviar to SMTP servers started on loopback and compares the
// returned result with what the server recorded. The helpers give a valid server setting and a
// valid message, and a test then changes only the fields it is about. One kind of server stores
// the messages it accepts for reading back, while the hostile kind keeps a log and can fall
// silent, drop the connection or turn recipients away. A result is judged by its ok flag, its kind
// of failure, its text and the state of each recipient. Server objects stop their process when
// destroyed, so those created inside a loop give each case a new one.
ServidorSmtp local(int porta)
{
    ServidorSmtp s;
    s.host = QStringLiteral("127.0.0.1");
    s.porta = porta;
    // Ten seconds of silence leave room for a slow machine; tests about silence set a shorter
    // limit.
    s.silencioMs = 10000;
    return s;
}

// Valid as it stands, with exactly one recipient, so a result for it has a single entry in
// destinos and a test can spoil one field at a time.
MensagemEmail mensagemSimples()
{
    MensagemEmail m;
    m.de = {QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org")};
    m.para = {{QStringLiteral("Sr. Analista"), QStringLiteral("suporte@exemplo.org")}};
    m.assunto = QStringLiteral("Teste");
    m.corpo = QStringLiteral("linha\n");
    return m;
}

// A port on 127.0.0.1 that nobody listens on.
int portaFechada()
{
    // Listening on port 0 makes the system pick a free port. The number has to be read before
    // close(), since a closed server reports port 0.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int p = s.serverPort();
    s.close();
    return p;
}

// A file of `bytes` random bytes (they do not compress, so they travel whole).
QString anexoAleatorio(const QTemporaryDir &d, int bytes)
{
    const QString caminho = d.filePath(QStringLiteral("anexo.bin"));
    QByteArray b(bytes, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run. The generator fills whole 4-byte words, and
    // both sizes used here, 2,200,000 and 20,000, are multiples of 4, so the buffer is filled to
    // its end.
    QRandomGenerator g(11);
    g.fillRange(reinterpret_cast<quint32 *>(b.data()), b.size() / 4);
    // The file is closed when f is destroyed on return, so the content is written out before the
    // caller attaches it.
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(b);
    return caminho;
}

// `n` blind copies "p000@exemplo.org" ...; those whose number is in `recusados` are
// "recusa000@exemplo.org" ..., which the hostile server's refuse-some turns away.
MensagemEmail mensagemPara(int n, const QList<int> &recusados = {})
{
    MensagemEmail m = mensagemSimples();
    // The visible recipient is removed, leaving the blind copies as the only ones, so position i
    // in the result belongs to number i here.
    m.para.clear();
    for (int i = 0; i < n; ++i)
        m.ocultos.append({QString(), QStringLiteral("%1%2@exemplo.org")
                                         .arg(recusados.contains(i) ? "recusa" : "p")
                                         .arg(i, 3, 10, QLatin1Char('0'))});
    return m;
}

}  // namespace

TEST(MailSmtp, DeliversUtf8HeadersAndBodyWithDotLinesIntact)
{
    ServidorSmtpTeste servidor;
    // This ends the test at once if the server did not start; without a port, the sends below
    // would fail for an unrelated reason.
    JOV_EXIGIR_SERVIDOR(servidor);

    MensagemEmail m;
    // The name holds both accents and quotation marks, so it has to be encoded and quoted and
    // still come back unchanged.
    m.de = {QStringLiteral("João da Conceição \"Jão\""), QStringLiteral("joao@exemplo.org")};
    m.para = {{QStringLiteral("Sr. Analista"), QStringLiteral("suporte@exemplo.org")},
              {QString(), QStringLiteral("copia@exemplo.org")}};
    // Forty times ç is 80 bytes in UTF-8, more than one header line may carry here, so the subject
    // must be split and joined again without damage.
    m.assunto = QStringLiteral("Sugestões do Sistema jov - Comentário ") + QString(40, QChar(u'ç'));
    const QString longa = QString(300, QLatin1Char('x')) + QStringLiteral(" fim");
    // Lines that SMTP's end-of-data rule touches, at the start and in the middle, trailing
    // blanks, an equals sign and a very long line.
    m.corpo = QStringLiteral(".primeira\nJOV - V. 1.0.0\n.\n..\n. \nação = ok  \n") + longa
              + QStringLiteral("\r\nfim.\n.");

    const auto r = jov::mail::enviar(local(servidor.porta()), m);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.codigoResposta, 250);

    // The server writes each message to a file of its own, so this waits up to five seconds for
    // one to appear.
    const auto recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject &msg = recebidas[0];
    EXPECT_EQ(msg["mail_from"].toString(), "joao@exemplo.org");
    EXPECT_EQ(msg["rcpt_tos"].toVariant().toStringList(),
              (QStringList{"suporte@exemplo.org", "copia@exemplo.org"}));
    EXPECT_EQ(msg["subject"].toString(), m.assunto);
    EXPECT_EQ(msg["from_name"].toString(), m.de.nome);
    EXPECT_EQ(msg["from_addr"].toString(), "joao@exemplo.org");
    EXPECT_EQ(msg["to"].toArray(), (QJsonArray{QJsonArray{"Sr. Analista", "suporte@exemplo.org"},
                                               QJsonArray{"", "copia@exemplo.org"}}));
    // Two things differ from the text that was sent: the CRLF before "fim." reads back as a plain
    // line feed, and the last line, sent without a line end, has gained one.
    EXPECT_EQ(msg["body"].toString(),
              QStringLiteral(".primeira\nJOV - V. 1.0.0\n.\n..\n. \nação = ok  \n") + longa
                  + QStringLiteral("\nfim.\n.\n"));

    // What travelled: no line over 78 characters, no 8-bit bytes.
    const QByteArray raw = QByteArray::fromBase64(msg["raw"].toString().toLatin1());
    // Splitting at the line feed leaves the carriage return on each line, so 78 characters of text
    // count as 79 here.
    for (const QByteArray &linha : raw.split('\n'))
        EXPECT_LE(linha.size(), 79) << linha.toStdString();
    for (char c : raw)
        EXPECT_LT(uchar(c), 0x80);
}

TEST(MailSmtp, RefusalByTheServerIsAFailure)
{
    struct Caso { const char *modo; long codigo; };
    for (const Caso &c : {Caso{"refuse-rcpt", 550}, Caso{"refuse-data", 554}}) {
        SCOPED_TRACE(c.modo);
        ServidorSmtpTeste servidor(QString::fromLatin1(c.modo));
        JOV_EXIGIR_SERVIDOR(servidor);
        const auto r = jov::mail::enviar(local(servidor.porta()), mensagemSimples());
        EXPECT_FALSE(r.ok);
        // The code comes from the stage that failed: 550 for the recipient, 554 for the message
        // content.
        EXPECT_EQ(r.codigoResposta, c.codigo);
        EXPECT_FALSE(r.erro.isEmpty());
        // No message is expected, and the call waits its full time when none comes, so the wait is
        // cut to 200 ms.
        EXPECT_TRUE(servidor.mensagens(1, 200).isEmpty());
    }
}

TEST(MailSmtp, NoServerOrSilentServerFailsWithinTheTimeLimit)
{
    // Nobody listens on this port, so the connection itself fails. The second half covers a server
    // that accepts the connection but does not speak.
    auto s = local(portaFechada());
    auto r = jov::mail::enviar(s, mensagemSimples());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());

    ServidorSmtpTeste mudo(QStringLiteral("silent"));
    JOV_EXIGIR_SERVIDOR(mudo);
    s = local(mudo.porta());
    s.silencioMs = 1000;
    s.conexaoMs = 1000;
    QElapsedTimer t;
    t.start();
    r = jov::mail::enviar(s, mensagemSimples());
    EXPECT_FALSE(r.ok);
    // Eight seconds lie well above the one-second limits set here and below the ten seconds that
    // local() sets, so the test would notice if the shorter limits were ignored.
    EXPECT_LT(t.elapsed(), 8000);
}

TEST(MailSmtp, LoginIsNeverSentWithoutTls)
{
    // The loopback server offers no STARTTLS: with a login the dialogue must stop before AUTH.
    ServidorSmtpTeste servidor;
    JOV_EXIGIR_SERVIDOR(servidor);
    // One mode asks for no encryption and the other uses it when offered. This server offers none,
    // so both would end in an open login if the client did not stop.
    for (auto seg : {jov::mail::Seguranca::Nenhuma, jov::mail::Seguranca::StartTlsSePuder}) {
        auto s = local(servidor.porta());
        s.seguranca = seg;
        s.usuario = QStringLiteral("usuario");
        s.senha = QStringLiteral("segredo-123");
        const auto r = jov::mail::enviar(s, mensagemSimples());
        EXPECT_FALSE(r.ok);
        // The error text is shown to people, so not even a part of the password may appear in it.
        EXPECT_FALSE(r.erro.contains(QStringLiteral("segredo")));
    }
    EXPECT_TRUE(servidor.mensagens(1, 200).isEmpty());
}

TEST(MailSmtp, HeaderAndCommandInjectionIsRefusedBeforeConnecting)
{
    ServidorSmtpTeste servidor;
    JOV_EXIGIR_SERVIDOR(servidor);
    struct Caso { const char *nome; void (*mudar)(MensagemEmail &); };
    const Caso casos[] = {
        {"CRLF in name", [](MensagemEmail &m) { m.de.nome = "Ana\r\nBcc: x@y.org"; }},
        {"LF in e-mail", [](MensagemEmail &m) { m.de.email = "ana@exemplo.org\nRCPT TO:<x@y.org>"; }},
        {"space in e-mail", [](MensagemEmail &m) { m.de.email = "ana @exemplo.org"; }},
        {"angle in e-mail", [](MensagemEmail &m) { m.de.email = "ana@exemplo.org>"; }},
        {"no domain", [](MensagemEmail &m) { m.de.email = "ana@"; }},
        {"two @", [](MensagemEmail &m) { m.de.email = "a@b@exemplo.org"; }},
        {"tab in subject", [](MensagemEmail &m) { m.assunto = "a\tb"; }},
        {"CR in subject", [](MensagemEmail &m) { m.assunto = "a\rSubject: b"; }},
        {"bad recipient", [](MensagemEmail &m) { m.para[0].email = "x\r\n@y"; }},
        {"no recipient", [](MensagemEmail &m) { m.para.clear(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Built anew for each case, so a field spoiled by one case does not make the next one
        // fail.
        MensagemEmail m = mensagemSimples();
        c.mudar(m);
        const auto r = jov::mail::enviar(local(servidor.porta()), m);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    EXPECT_TRUE(servidor.mensagens(1, 200).isEmpty());
}

// The limits are on the server's silence, never on the whole send: a slow upload that keeps
// moving ends, and a server silent after the final dot, at QUIT or in the middle of the
// upload is given up on after the silence limit (libcurl alone waits 120 s at QUIT).
TEST(MailSmtp, LimitsAreOnSilenceNotOnTheWholeSend)
{
    QTemporaryDir d;
    const QString anexo = anexoAleatorio(d, 2'200'000);  // about 3 MB on the wire
    struct Caso {
        const char *flags;
        int silencioMs;
        bool comAnexo;
        bool ok;
        Falha falha;
        const char *erro;
    };
    const Caso casos[] = {
        // About 3 s of upload at 1 MB/s, with a limit of 2 s on silence: it finishes.
        {"read-rate=1000000", 2000, true, true, Falha::Nenhuma, ""},
        {"silent-after-data", 1000, false, false, Falha::Silencio,
         "O servidor deixou de responder durante o envio da mensagem (1 s em silêncio) e não confirmou o recebimento."},
        {"silent-at-quit", 1000, false, true, Falha::Nenhuma, ""},
        {"stall-data", 1000, true, false, Falha::Silencio,
         "O servidor deixou de responder durante o envio da mensagem (1 s em silêncio) e não confirmou o recebimento."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.flags);
        ServidorHostilTeste servidor(QString::fromLatin1(c.flags));
        JOV_EXIGIR_SERVIDOR(servidor);
        auto s = local(servidor.porta());
        s.silencioMs = c.silencioMs;
        MensagemEmail m = mensagemSimples();
        if (c.comAnexo)
            m.anexos = {anexo};
        QElapsedTimer t;
        t.start();
        const auto r = jov::mail::enviar(s, m);
        EXPECT_LT(t.elapsed(), 30000);  // bounded: a few times the limit, not minutes
        // With "silent-at-quit" the send counts as done, because the server had already confirmed
        // the message before it went quiet. Silence after the data leaves no confirmation, so that
        // send has to count as failed.
        EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
        EXPECT_EQ(r.falha, c.falha);
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro));
        ASSERT_EQ(r.destinos.size(), 1);
        EXPECT_EQ(r.destinos[0].entrega, c.ok ? Entrega::Aceita : Entrega::NaoAlcancada);
        // A successful case waits for its message to show up in the log. A failed one asks for 0
        // messages, which is met at the first look.
        const QJsonArray recebidas = servidor.registro(c.ok ? 1 : 0)["messages"].toArray();
        ASSERT_EQ(recebidas.size(), c.ok ? 1 : 0);
        // Base64 turns 3 bytes into 4, so the attachment alone takes at least 2,933,333 bytes. A
        // smaller count would mean that the upload was cut short.
        if (c.ok && c.comAnexo)
            EXPECT_GT(recebidas[0].toObject()["bytes"].toInt(), 2'200'000 * 4 / 3);
    }
}

// A stop from another thread ends the send at once, even while the server holds it silent
// after the final dot with a long silence limit.
TEST(MailSmtp, AnInterruptionEndsTheSendAtOnce)
{
    ServidorHostilTeste servidor(QStringLiteral("silent-after-data"));
    JOV_EXIGIR_SERVIDOR(servidor);
    auto s = local(servidor.porta());
    // With two minutes of allowed silence, an end within seconds can only come from the
    // interruption.
    s.silencioMs = 120000;
    jov::mail::Interrupcao interrupcao;
    // The sending side sets these flags while the test thread polls them, so they have to be
    // atomic.
    std::atomic<bool> enviado{false}, terminou{false};
    jov::mail::Acompanhamento a;
    a.interrupcao = &interrupcao;
    a.progresso = [&](int pc) {
        if (pc == 100)
            enviado = true;
    };
    // A plain object written by the other thread. It may be read only after join(), which makes
    // the finished result visible here.
    jov::mail::ResultadoEnvio r;
    std::thread fio([&] {
        r = jov::mail::enviar(s, mensagemSimples(), a);
        terminou = true;
    });
    QElapsedTimer t;
    t.start();
    // Waiting for 100 percent puts the stop after the upload, where the client has nothing left to
    // send. The time bound keeps the test from hanging if that point is not reached.
    while (!enviado && t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(enviado);
    QThread::msleep(200);  // the client now waits for the reply to the final dot
    // The clock starts again just before the stop, so the check below measures the reaction alone
    // and not the upload.
    t.restart();
    interrupcao.interromper();
    while (!terminou && t.elapsed() < 60000)
        QThread::msleep(10);
    EXPECT_LT(t.elapsed(), 5000);
    // The checks before this line are EXPECT, not ASSERT: leaving the function with the thread
    // still joinable would end the whole program.
    fio.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.falha, Falha::Interrompida);
    EXPECT_EQ(r.erro, QStringLiteral("Envio interrompido."));
    // All the text had been sent, but without the server's reply the recipient may not be reported
    // as reached.
    EXPECT_EQ(r.destinos.value(0).entrega, Entrega::NaoAlcancada);
}

// A send that stops or is refused part-way says, recipient by recipient, who got it.
TEST(MailSmtp, APartlyDeliveredSendSaysWhoGotIt)
{
    {
        SCOPED_TRACE("150 recipients, the connection drops in the second transaction");
        ServidorHostilTeste servidor(QStringLiteral("drop-at-rcpt=120"));
        JOV_EXIGIR_SERVIDOR(servidor);
        const auto r = jov::mail::enviar(local(servidor.porta()), mensagemPara(150));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.falha, Falha::Queda);
        EXPECT_EQ(r.erro, QStringLiteral("A conexão com o servidor foi encerrada antes do fim do envio."));
        // The recipients travel in groups of 100. The first group was confirmed before the
        // connection dropped at recipient 120, in the second, so its 100 stay counted although the
        // send as a whole failed.
        EXPECT_EQ(r.aceitos, 100);
        ASSERT_EQ(r.destinos.size(), 150);
        for (int i = 0; i < 150; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.destinos[i].email, QStringLiteral("p%1@exemplo.org").arg(i, 3, 10, QLatin1Char('0')));
            // Index 99 is the last one accepted and index 100 the first not reached. Recipients
            // 100 to 119 were named to the server, but their transaction did not finish.
            EXPECT_EQ(r.destinos[i].entrega, i < 100 ? Entrega::Aceita : Entrega::NaoAlcancada);
        }
        const QJsonArray recebidas = servidor.registro(1)["messages"].toArray();
        ASSERT_EQ(recebidas.size(), 1);
        EXPECT_EQ(recebidas[0].toObject()["rcpt"].toArray().size(), 100);
    }
    {
        SCOPED_TRACE("45 of 50 taken, 5 refused");
        ServidorHostilTeste servidor(QStringLiteral("refuse-some"));
        JOV_EXIGIR_SERVIDOR(servidor);
        // The refused ones include the first, the last and two neighbours, so a result shifted by
        // one position would show up.
        const QList<int> recusados{0, 7, 8, 30, 49};
        const auto r = jov::mail::enviar(local(servidor.porta()), mensagemPara(50, recusados));
        EXPECT_FALSE(r.ok);
        // The dialogue itself ran to its end, so no kind of failure is set. Only ok, the count and
        // the single entries show that five recipients were left out.
        EXPECT_EQ(r.falha, Falha::Nenhuma);
        EXPECT_EQ(r.aceitos, 45);
        EXPECT_EQ(r.erro, QStringLiteral("O servidor recusou 5 destinatário(s)."));
        ASSERT_EQ(r.destinos.size(), 50);
        for (int i = 0; i < 50; ++i) {
            SCOPED_TRACE(i);
            if (recusados.contains(i)) {
                EXPECT_EQ(r.destinos[i].entrega, Entrega::Recusada);
                // The server's reply is kept word for word for each refused recipient, with that
                // recipient's own address in it.
                EXPECT_EQ(r.destinos[i].resposta,
                          QStringLiteral("550 5.1.1 <%1>: Mailbox unavailable").arg(r.destinos[i].email));
            } else {
                EXPECT_EQ(r.destinos[i].entrega, Entrega::Aceita);
                EXPECT_EQ(r.destinos[i].resposta, QString());
            }
        }
        const QJsonArray recebidas = servidor.registro(1)["messages"].toArray();
        ASSERT_EQ(recebidas.size(), 1);
        EXPECT_EQ(recebidas[0].toObject()["rcpt"].toArray().size(), 45);
    }
}

// Each failure in the program's own Portuguese, with the server's reply when there is one;
// never the mail library's English.
TEST(MailSmtp, FailuresAreExplainedWithTheServersReply)
{
    struct Caso {
        const char *flags;  // "": no server on the port; "silent": one that never answers
        bool login;
        bool confiar;
        Falha falha;
        const char *erro;  // %1: the port
    };
    const Caso casos[] = {
        {"", false, false, Falha::Conexao, "O servidor 127.0.0.1 (porta %1) recusou a conexão."},
        {"silent", false, false, Falha::Silencio, "O servidor deixou de responder (1 s em silêncio)."},
        {"tls+refuse-auth", true, true, Falha::Login,
         "O servidor recusou o usuário ou a senha. Resposta do servidor: 535 5.7.8 Authentication credentials invalid"},
        {"tls", true, false, Falha::Tls,
         "A conexão segura (TLS) com o servidor falhou: o certificado do servidor não é confiável; nada foi enviado."},
        {"accept", true, false, Falha::Tls, "O servidor não oferece conexão segura (STARTTLS); o login não foi enviado."},
        {"refuse-data", false, false, Falha::Recusa,
         "O servidor recusou a mensagem. Resposta do servidor: 554 5.7.1 Message rejected as spam"},
        {"drop-in-data", false, false, Falha::Queda, "A conexão com o servidor foi encerrada antes do fim do envio."},
    };
    QTemporaryDir d;
    const QString anexo = anexoAleatorio(d, 20000);
    for (const Caso &c : casos) {
        // The text in flags names the case and also chooses its server: none for an empty text,
        // the plain one for "silent" and the hostile one for the rest.
        SCOPED_TRACE(c.flags);
        const QString flags = QString::fromLatin1(c.flags);
        std::unique_ptr<ServidorSmtpTeste> servidor;
        if (flags == "silent")
            servidor = std::make_unique<ServidorSmtpTeste>(flags);
        else if (!flags.isEmpty())
            servidor = std::make_unique<ServidorHostilTeste>(flags);
        if (servidor)
            JOV_EXIGIR_SERVIDOR(*servidor);
        // Without a server, the port is one that was just closed, which makes the system refuse
        // the connection.
        auto s = local(servidor ? servidor->porta() : portaFechada());
        s.silencioMs = 1000;
        if (c.login) {
            s.usuario = QStringLiteral("jov");
            s.senha = QStringLiteral("S3nha-Secreta!");
        }
        // The test certificate is handed over as trusted only where the login has to get past TLS.
        // The case "tls" leaves it out, so the certificate check is what fails there.
        if (c.confiar)
            s.autoridadesConfiaveis = servidor->certificado();
        MensagemEmail m = mensagemSimples();
        m.anexos = {anexo};
        const auto r = jov::mail::enviar(s, m);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.falha, c.falha);
        QString erro = QString::fromUtf8(c.erro);
        // Only one text has a place for the port. Calling arg() on a text without one would make
        // Qt print a warning.
        if (erro.contains(QStringLiteral("%1")))
            erro = erro.arg(s.porta);
        EXPECT_EQ(r.erro, erro);
        // A refusal of the message is the server's answer for its recipient, who is marked as
        // refused. In the other failures no such answer came, so the recipient counts as not
        // reached.
        const Entrega esperada = c.falha == Falha::Recusa ? Entrega::Recusada : Entrega::NaoAlcancada;
        for (const auto &dst : r.destinos)
            EXPECT_EQ(dst.entrega, esperada);
        if (c.falha == Falha::Recusa)
            EXPECT_EQ(r.destinos.value(0).resposta, QStringLiteral("554 5.7.1 Message rejected as spam"));
    }
}

// An attachment that is no regular file (a device that never ends, a folder) or is larger
// than 25 MB is refused before connecting.
TEST(MailSmtp, AnAttachmentThatIsNoFileOrTooLargeIsRefusedBeforeConnecting)
{
    ServidorHostilTeste servidor(QStringLiteral("accept"));
    JOV_EXIGIR_SERVIDOR(servidor);
    QTemporaryDir d;
    const QString grande = d.filePath(QStringLiteral("grande.bin"));
    const QString limite = d.filePath(QStringLiteral("limite.bin"));
    {
        QFile g(grande), l(limite);  // sparse files: no disk used
        // One byte over the limit must be refused, while the second file has exactly the permitted
        // size and must pass.
        ASSERT_TRUE(g.open(QIODevice::WriteOnly) && g.resize(jov::mail::kMaximoAnexo + 1));
        ASSERT_TRUE(l.open(QIODevice::WriteOnly) && l.resize(jov::mail::kMaximoAnexo));
    }
    // /dev/zero opens and reads like a file but has no end, and a folder has no content to send,
    // so checking that the path exists would not be enough.
    for (const QString &caminho : {QStringLiteral("/dev/zero"), d.path(), grande}) {
        SCOPED_TRACE(caminho.toStdString());
        MensagemEmail m = mensagemSimples();
        m.anexos = {caminho};
        const auto r = jov::mail::enviar(local(servidor.porta()), m);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.falha, Falha::Dados);
        EXPECT_EQ(r.erro, QStringLiteral("O anexo %1 não é um arquivo ou passa de 25 MB.").arg(caminho));
    }
    // Counting connections proves more than finding no message: the refusal has to come before the
    // server is contacted at all.
    EXPECT_EQ(servidor.registro()["connections"].toInt(), 0);
    MensagemEmail m = mensagemSimples();
    m.anexos = {limite};
    // Calling validar directly checks the largest permitted attachment without sending 25 MB; an
    // empty text means that there is no objection.
    EXPECT_EQ(jov::mail::validar(local(servidor.porta()), m), QString());
}
