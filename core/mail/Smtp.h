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

#include <functional>
#include <memory>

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
    // Limits on silence, never on the whole send, so a slow send that keeps moving goes on:
    // the longest wait for any one reply (the final QUIT included) and the longest stall of
    // the message's upload; and the time to connect, TLS, greeting and login included.
    int silencioMs = 30000;
    int conexaoMs = 15000;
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

// An attachment larger than this, or one that is not a regular file, is refused before
// anything is sent.
inline constexpr qint64 kMaximoAnexo = 25LL * 1024 * 1024;

// What became of one recipient.
enum class Entrega {
    Aceita,        // the server took the message for it
    Recusada,      // the server refused it, or refused the message (`resposta` says how)
    NaoAlcancada,  // the send stopped before the server answered for it
};

struct Destino {
    QString email;
    Entrega entrega = Entrega::NaoAlcancada;
    QString resposta;  // the server's reply when it refused (code and text)
};

// Why a send stopped (Nenhuma: it went through every transaction; some recipients may
// still have been refused).
enum class Falha {
    Nenhuma,
    Dados,         // refused before connecting: an address, a text, an attachment
    Conexao,       // the server could not be found or reached, or refused the connection
    Silencio,      // the server stopped answering or stopped taking the message
    Queda,         // the connection closed or broke before the end
    Login,         // the server refused the user name or the password
    Tls,           // no secure connection (refused, failed, or a certificate not trusted)
    Recusa,        // the server refused the sender or the message
    Interrompida,  // stopped by the caller
    Outra,
};

struct ResultadoEnvio {
    bool ok = false;          // every recipient accepted and the message taken
    Falha falha = Falha::Nenhuma;
    QString erro;             // in Portuguese; empty when ok; never contains the password
    long codigoResposta = 0;  // last SMTP reply code seen (0 when none)
    QList<Destino> destinos;  // every recipient: the To: ones, then the blind copies
    int aceitos = 0;          // recipients the server took the message for
};

// Stops a send from another thread. The send's sockets are shut down at once, so no wait
// for a reply (the final QUIT included) outlasts the stop.
class Interrupcao {
public:
    Interrupcao();
    ~Interrupcao();
    Interrupcao(const Interrupcao &) = delete;
    Interrupcao &operator=(const Interrupcao &) = delete;
    void interromper();
    bool interrompida() const;

    struct Estado;
    Estado &estado() { return *estado_; }

private:
    std::unique_ptr<Estado> estado_;
};

// What a long send reports while it runs (called on the sending thread).
struct Acompanhamento {
    std::function<void(int percentual)> progresso;  // 0 to 100 over the whole send
    std::function<void(const QString &linha)> situacao;  // a status line (never the login)
    Interrupcao *interrupcao = nullptr;  // another thread may stop the send through it
};

// A bare address without spaces, control characters or the characters that delimit
// addresses in headers and commands.
bool enderecoValido(const QString &email);
// True when the text holds no control character (CR, LF, TAB, NUL, DEL, C1 ...).
bool semControles(const QString &texto);
// Empty when the message can be sent; otherwise why not (attachments included: each must
// be a regular file of at most kMaximoAnexo bytes).
QString validar(const ServidorSmtp &servidor, const MensagemEmail &mensagem);

// Header field "Nome: valor" with the value as encoded-words when it is not plain ASCII,
// folded with CRLF SP between words. No trailing CRLF.
QByteArray campoCabecalho(const QByteArray &nome, const QString &valor);
// "Nome" <email> for an address header (the name as a quoted string or encoded-words).
QByteArray enderecoCabecalho(const Endereco &e);
// Quoted-printable body: CRLF line ends, lines of at most 76 characters.
QByteArray quotedPrintable(const QString &texto);
// The full message (headers and body) as handed to the server, before dot-stuffing.
// Attachments are read here; a file that cannot be read, or is larger than kMaximoAnexo,
// throws std::runtime_error.
QByteArray montarMensagem(const MensagemEmail &m, const QDateTime &data,
                          const QByteArray &idMensagem);
// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray base64EmLinhas(const QByteArray &dados);

// Sends the message, blocking until the server has answered for every recipient, or has
// been silent longer than servidor.silencioMs, or the send was stopped. One message (one
// Message-ID, the same bytes) goes to all recipients, in transactions of at most
// kDestinatariosPorTransacao over one connection and one login. A recipient the server
// refuses is marked so in `destinos` and the others still get the message; a failure stops
// the send, and the recipients not yet answered for are marked NaoAlcancada.
ResultadoEnvio enviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem,
                      const Acompanhamento &acompanhamento = {});

}  // namespace jov::mail
