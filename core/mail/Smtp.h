#pragma once
// Sending mail over SMTP (libcurl). One call performs the whole dialogue (greeting, EHLO,
// optional STARTTLS and login, MAIL FROM, RCPT TO, DATA, QUIT) and reads every reply, so a
// server that refuses the sender, a recipient or the message makes the call fail.
//
// The message is composed here: UTF-8 text, quoted-printable body with CRLF line ends,
// RFC 2047 encoded-words for non-ASCII header texts. The end-of-data dot-stuffing of the
// body is libcurl's: it doubles every "." that begins a line of the upload, so the composed
// message must not be stuffed again (see montarMensagem).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace jov::mail {

struct Endereco {
    QString nome;   // display name, may be empty
    QString email;  // bare address: local@domain
};

enum class Seguranca {
    Nenhuma,         // plain SMTP (only allowed without login)
    StartTlsSePuder, // STARTTLS when the server offers it
    StartTlsExigido, // the dialogue stops unless STARTTLS succeeds
    TlsDireto,       // TLS from the first byte (smtps, usually port 465)
};

struct ServidorSmtp {
    QString host;
    int porta = 25;
    Seguranca seguranca = Seguranca::Nenhuma;
    // Optional login. It is only ever sent inside TLS: with a login, Nenhuma and
    // StartTlsSePuder are raised to StartTlsExigido.
    QString usuario;
    QString senha;
    int tempoLimiteMs = 10000;  // whole dialogue, connection included
};

struct MensagemEmail {
    Endereco de;
    QList<Endereco> para;
    QString assunto;
    QString corpo;
};

struct ResultadoEnvio {
    bool ok = false;
    QString erro;         // empty when ok; never contains the password
    long codigoResposta = 0;  // last SMTP reply code seen (0 when none)
};

// A bare address without spaces, control characters or the characters that delimit
// addresses in headers and commands.
bool enderecoValido(const QString &email);
// True when the text holds no control character (CR, LF, TAB, NUL, DEL, C1 ...).
bool semControles(const QString &texto);
// Empty when the message can be sent; otherwise why not.
QString validar(const ServidorSmtp &servidor, const MensagemEmail &mensagem);

// Header field "Nome: valor" with the value as encoded-words when it is not plain ASCII,
// folded with CRLF SP between words. No trailing CRLF.
QByteArray campoCabecalho(const QByteArray &nome, const QString &valor);
// "Nome" <email> for an address header (the name as a quoted string or encoded-words).
QByteArray enderecoCabecalho(const Endereco &e);
// Quoted-printable body: CRLF line ends, lines of at most 76 characters.
QByteArray quotedPrintable(const QString &texto);
// The full message (headers and body) as handed to the server, before dot-stuffing.
QByteArray montarMensagem(const MensagemEmail &m, const QDateTime &data,
                          const QByteArray &idMensagem);

// Sends the message; blocks for at most servidor.tempoLimiteMs.
ResultadoEnvio enviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem);

}  // namespace jov::mail
