// The SMTP layer against a real server on loopback.
#include "mail/Smtp.h"
#include "mail_servidor_teste.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>

#include <gtest/gtest.h>

using jov::mail::Endereco;
using jov::mail::MensagemEmail;
using jov::mail::ServidorSmtp;
using jov::testing::ServidorSmtpTeste;

namespace {

// Points the client at the loopback server with a limit of ten seconds and no login. The security
// mode keeps its default, and tests that need other values change the returned copy.
ServidorSmtp local(int porta)
{
    ServidorSmtp s;
    s.host = QStringLiteral("127.0.0.1");
    s.porta = porta;
    s.tempoLimiteMs = 10000;
    return s;
}

// A message the client accepts. The refusal tests start from it and change one field, so a failure
// can be put down to that field.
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
    // Port 0 lets the system pick a free port. The number has to be read before the close, after
    // which the socket no longer has one.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int p = s.serverPort();
    s.close();
    return p;
}

}  // namespace

TEST(MailSmtp, DeliversUtf8HeadersAndBodyWithDotLinesIntact)
{
    ServidorSmtpTeste servidor;
    JOV_EXIGIR_SERVIDOR(servidor);

    MensagemEmail m;
    // The name mixes accents with double quotes, so it needs both encoding and escaping to come
    // back unchanged.
    m.de = {QStringLiteral("João da Conceição \"Jão\""), QStringLiteral("joao@exemplo.org")};
    m.para = {{QStringLiteral("Sr. Analista"), QStringLiteral("suporte@exemplo.org")},
              {QString(), QStringLiteral("copia@exemplo.org")}};
    // The forty added letters take two bytes each in UTF-8, so the encoded subject is too long for
    // one header line and has to be folded.
    m.assunto = QStringLiteral("Sugestões do Sistema jov - Comentário ") + QString(40, QChar(u'ç'));
    const QString longa = QString(300, QLatin1Char('x')) + QStringLiteral(" fim");
    // Lines that SMTP's end-of-data rule touches, at the start and in the middle, trailing
    // blanks, an equals sign and a very long line.
    m.corpo = QStringLiteral(".primeira\nJOV - V. 1.0.0\n.\n..\n. \nação = ok  \n") + longa
              + QStringLiteral("\r\nfim.\n.");

    const auto r = jov::mail::enviar(local(servidor.porta()), m);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.codigoResposta, 250);

    const auto recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject &msg = recebidas[0];
    EXPECT_EQ(msg["mail_from"].toString(), "joao@exemplo.org");
    // These are the envelope recipients, in the order of m.para; the To header is checked
    // separately below, where the second one has an empty name.
    EXPECT_EQ(msg["rcpt_tos"].toVariant().toStringList(),
              (QStringList{"suporte@exemplo.org", "copia@exemplo.org"}));
    EXPECT_EQ(msg["subject"].toString(), m.assunto);
    EXPECT_EQ(msg["from_name"].toString(), m.de.nome);
    EXPECT_EQ(msg["from_addr"].toString(), "joao@exemplo.org");
    EXPECT_EQ(msg["to"].toArray(), (QJsonArray{QJsonArray{"Sr. Analista", "suporte@exemplo.org"},
                                               QJsonArray{"", "copia@exemplo.org"}}));
    // Two things may differ from what was sent: "\r\n" arrives as "\n", and the last line, a lone
    // dot, gains a line end. The dots doubled for the transfer must be single again.
    EXPECT_EQ(msg["body"].toString(),
              QStringLiteral(".primeira\nJOV - V. 1.0.0\n.\n..\n. \nação = ok  \n") + longa
                  + QStringLiteral("\nfim.\n.\n"));

    // What travelled: no line over 78 characters, no 8-bit bytes.
    const QByteArray raw = QByteArray::fromBase64(msg["raw"].toString().toLatin1());
    // Splitting at "\n" leaves the "\r" on each line, so 78 characters of text count as 79 here.
    for (const QByteArray &linha : raw.split('\n'))
        EXPECT_LE(linha.size(), 79) << linha.toStdString();
    // The cast matters where char is signed: a byte of 0x80 or more would be negative and pass the
    // comparison.
    for (char c : raw)
        EXPECT_LT(uchar(c), 0x80);
}

TEST(MailSmtp, RefusalByTheServerIsAFailure)
{
    struct Caso { const char *modo; long codigo; };
    // The two modes refuse at different steps, the recipient and the message data, and the reply
    // code of the refusing step must reach the caller.
    for (const Caso &c : {Caso{"refuse-rcpt", 550}, Caso{"refuse-data", 554}}) {
        SCOPED_TRACE(c.modo);
        ServidorSmtpTeste servidor(QString::fromLatin1(c.modo));
        JOV_EXIGIR_SERVIDOR(servidor);
        const auto r = jov::mail::enviar(local(servidor.porta()), mensagemSimples());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.codigoResposta, c.codigo);
        EXPECT_FALSE(r.erro.isEmpty());
        // With no message to find, the call waits the whole time given, so the wait is kept to 200
        // ms.
        EXPECT_TRUE(servidor.mensagens(1, 200).isEmpty());
    }
}

TEST(MailSmtp, NoServerOrSilentServerFailsWithinTheTimeLimit)
{
    // With no listener the connection itself fails. The second half covers the other case: a
    // server that accepts the connection and then says nothing, where only the time limit ends the
    // call.
    auto s = local(portaFechada());
    auto r = jov::mail::enviar(s, mensagemSimples());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());

    ServidorSmtpTeste mudo(QStringLiteral("silent"));
    JOV_EXIGIR_SERVIDOR(mudo);
    s = local(mudo.porta());
    s.tempoLimiteMs = 1500;
    QElapsedTimer t;
    t.start();
    r = jov::mail::enviar(s, mensagemSimples());
    EXPECT_FALSE(r.ok);
    // The limit is 1500 ms; the wider bound leaves room for a slow machine and still catches a
    // call that ignores it.
    EXPECT_LT(t.elapsed(), 8000);
}

TEST(MailSmtp, LoginIsNeverSentWithoutTls)
{
    // The loopback server offers no STARTTLS: with a login the dialogue must stop before AUTH.
    ServidorSmtpTeste servidor;
    JOV_EXIGIR_SERVIDOR(servidor);
    // StartTlsSePuder may go on in the clear when the server has no TLS, but not with a login:
    // both modes must fail here.
    for (auto seg : {jov::mail::Seguranca::Nenhuma, jov::mail::Seguranca::StartTlsSePuder}) {
        auto s = local(servidor.porta());
        s.seguranca = seg;
        s.usuario = QStringLiteral("usuario");
        s.senha = QStringLiteral("segredo-123");
        const auto r = jov::mail::enviar(s, mensagemSimples());
        EXPECT_FALSE(r.ok);
        // Error texts can end up on screen or in a log, so the password must not be part of them.
        EXPECT_FALSE(r.erro.contains(QStringLiteral("segredo")));
    }
    EXPECT_TRUE(servidor.mensagens(1, 200).isEmpty());
}

TEST(MailSmtp, HeaderAndCommandInjectionIsRefusedBeforeConnecting)
{
    ServidorSmtpTeste servidor;
    JOV_EXIGIR_SERVIDOR(servidor);
    // The change is a plain function pointer, which the lambdas below convert to because they
    // capture nothing.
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
        // A new message for each case keeps one change from carrying over to the next.
        MensagemEmail m = mensagemSimples();
        c.mudar(m);
        const auto r = jov::mail::enviar(local(servidor.porta()), m);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    // The server runs in its accepting mode, so the empty folder shows that the refusals came from
    // the client.
    EXPECT_TRUE(servidor.mensagens(1, 200).isEmpty());
}
