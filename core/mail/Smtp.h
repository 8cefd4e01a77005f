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
#include <QStringList>

#include <atomic>
#include <functional>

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
    int tempoLimiteMs = 10000;  // whole dialogue, connection included (per transaction)
    // Certificate authorities trusted besides the system's (a PEM file); empty: the system's.
    QString autoridadesConfiaveis;
};

// Reads "host[:port]" as typed in a server box: port 465 means TLS from the first byte, any
// other STARTTLS, required. No port: 25. False when the text is no host or port.
bool lerServidor(const QString &texto, ServidorSmtp &servidor);

// At most this many recipients per transaction (RFC 5321 4.5.3.1.8 lets a server refuse
// more); a message to more is sent in several transactions of the same bytes.
inline constexpr int kDestinatariosPorTransacao = 100;

struct MensagemEmail {
    Endereco de;
    QList<Endereco> para;     // the To: header; each is also a recipient
    QList<Endereco> ocultos;  // blind copies: recipients that no header names
    QString assunto;
    QString corpo;
    QStringList anexos;       // paths of files attached whole (multipart/mixed, base64)
    int prioridade = 3;       // X-Priority: 1 high, 3 normal, 5 low (3 adds no header)
    bool confirmacao = false; // Disposition-Notification-To: the sender
};

struct ResultadoEnvio {
    bool ok = false;          // every recipient accepted and the message taken
    QString erro;             // empty when ok; never contains the password
    long codigoResposta = 0;  // last SMTP reply code seen (0 when none)
    QStringList recusados;    // recipients the server refused
    int aceitos = 0;          // recipients the server took the message for
    bool interrompido = false;  // stopped by the caller
};

// What a long send reports while it runs (called on the sending thread).
struct Acompanhamento {
    std::function<void(int percentual)> progresso;  // 0 to 100 over the whole send
    std::function<void(const QString &linha)> situacao;  // a status line (never the login)
    const std::atomic<bool> *interromper = nullptr;  // set to stop the transfer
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
// Attachments are read here; a file that cannot be read throws std::runtime_error.
QByteArray montarMensagem(const MensagemEmail &m, const QDateTime &data,
                          const QByteArray &idMensagem);
// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray base64EmLinhas(const QByteArray &dados);

// Sends the message; blocks for at most servidor.tempoLimiteMs per transaction. One message
// (one Message-ID, the same bytes) goes to all recipients, in transactions of at most
// kDestinatariosPorTransacao over one connection and one login. A recipient the server
// refuses is listed in `recusados` and the others still get the message.
ResultadoEnvio enviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem,
                      const Acompanhamento &acompanhamento = {});

}  // namespace jov::mail
