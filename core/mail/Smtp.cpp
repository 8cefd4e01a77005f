#include "Smtp.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUrl>

#include <curl/curl.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace jov::mail {

namespace {

// Covers the C0 and C1 controls, DEL and the Unicode line and paragraph separators. CR and LF are
// the ones that matter most: inside a name or subject they would start a new header line.
bool controle(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029;
}

bool asciiImprimivel(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Splits UTF-8 text into pieces of at most `max` bytes without cutting a character.
QList<QByteArray> pedacosUtf8(const QByteArray &utf8, int max)
{
    QList<QByteArray> pedacos;
    int i = 0;
    while (i < utf8.size()) {
        int fim = std::min<int>(i + max, utf8.size());
        // Moves the cut back to the first byte of a character. If a two-byte letter sits at
        // offsets 41 and 42, the cut at 42 falls on its second byte and moves to 41.
        while (fim < utf8.size() && fim > i && (uchar(utf8[fim]) & 0xC0) == 0x80)
            --fim;
        if (fim == i)  // a single character longer than max: cannot happen for max >= 4
            fim = std::min<int>(i + max, utf8.size());
        pedacos.append(utf8.mid(i, fim - i));
        i = fim;
    }
    return pedacos;
}

// Encoded-words (RFC 2047, base64) of at most 68 characters each, separated by CRLF SP.
QByteArray palavrasCodificadas(const QString &texto)
{
    QByteArray saida;
    // 42 bytes become 56 base64 characters, and the 12 of the =?UTF-8?B? and ?= wrapping make 68,
    // under the 75 that RFC 2047 allows. Each word must decode by itself, which is why the text is
    // cut between characters before it is encoded.
    for (const QByteArray &p : pedacosUtf8(texto.toUtf8(), 42)) {
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return saida;
}

QByteArray dataRfc5322(const QDateTime &d)
{
    // The C locale gives the English day and month names the format demands, whatever language the
    // workstation uses.
    const QLocale c = QLocale::c();
    // The offset is turned into minutes and the sign handled apart, so that division and remainder
    // work on a positive number: -10800 seconds is -180 minutes and prints as -0300.
    const int desvio = d.offsetFromUtc() / 60;
    const QString fuso = QString::asprintf("%c%02d%02d", desvio < 0 ? '-' : '+',
                                           std::abs(desvio) / 60, std::abs(desvio) % 60);
    return (c.toString(d, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + fuso).toLatin1();
}

// The message being uploaded and how far libcurl has read it. The bytes stay the same for all
// batches; only pos goes back to 0.
struct Leitura {
    QByteArray dados;
    qsizetype pos = 0;
};

// Copies whatever fits into libcurl's buffer and moves pos on. Once the data is used up k is 0,
// which libcurl takes as the end of the upload.
size_t lerCorpo(char *buffer, size_t tamanho, size_t n, void *userp)
{
    auto *l = static_cast<Leitura *>(userp);
    const size_t livre = tamanho * n;
    const size_t resta = size_t(l->dados.size() - l->pos);
    const size_t k = std::min(livre, resta);
    memcpy(buffer, l->dados.constData() + l->pos, k);
    l->pos += qsizetype(k);
    return k;
}

void iniciarCurl()
{
    // curl_global_init must be complete before any handle is created. With call_once, two threads
    // sending for the first time run it once, and the second waits for it.
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A regular file (a device or a pipe may never end) of a size a mail server takes.
bool anexoAceitavel(const QString &caminho)
{
    const QFileInfo f(caminho);
    return f.isFile() && f.size() <= kMaximoAnexo;
}

QString anexoRecusado(const QString &caminho)
{
    return QStringLiteral("O anexo %1 não é um arquivo ou passa de 25 MB.").arg(caminho);
}

}  // namespace

// Empty text passes, so a caller that needs a value has to test for emptiness separately.
bool semControles(const QString &texto)
{
    for (QChar c : texto)
        if (controle(c))
            return false;
    return true;
}

// A deliberately narrow syntax check. Because it admits only ASCII and no angle brackets, the
// address can later go through toLatin1 without loss, be wrapped in < and >, and be found again by
// escutar. A domain without a dot passes.
bool enderecoValido(const QString &email)
{
    if (email.isEmpty() || email.size() > 254 || !semControles(email))
        return false;
    static const QString proibidos = QStringLiteral(" <>()[],;:\"\\");
    for (QChar c : email)
        if (proibidos.contains(c) || c.unicode() > 0x7e)
            return false;
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    // Requires exactly one '@', with something on both sides of it.
    if (arroba <= 0 || arroba != email.lastIndexOf(QLatin1Char('@')) || arroba == email.size() - 1)
        return false;
    const QString dominio = email.mid(arroba + 1);
    return !dominio.startsWith(QLatin1Char('.')) && !dominio.endsWith(QLatin1Char('.'))
           && !dominio.contains(QStringLiteral(".."));
}

QString validar(const ServidorSmtp &s, const MensagemEmail &m)
{
    if (s.host.isEmpty() || !semControles(s.host) || s.host.contains(QLatin1Char('/'))
        || s.host.contains(QLatin1Char('@')) || s.host.contains(QLatin1Char(' ')))
        return QStringLiteral("Servidor de e-mail inválido");
    if (s.porta <= 0 || s.porta > 65535)
        return QStringLiteral("Porta do servidor de e-mail inválida");
    if (!semControles(s.usuario) || !semControles(s.senha))
        return QStringLiteral("Usuário ou senha do servidor com caracteres inválidos");
    if (!enderecoValido(m.de.email))
        return QStringLiteral("Endereço do remetente inválido");
    if (!semControles(m.de.nome))
        return QStringLiteral("Nome do remetente com caracteres inválidos");
    if (m.para.isEmpty() && m.ocultos.isEmpty())
        return QStringLiteral("Nenhum destinatário");
    if (m.prioridade != 1 && m.prioridade != 3 && m.prioridade != 5)
        return QStringLiteral("Prioridade inválida");
    for (const Endereco &e : m.para + m.ocultos) {
        if (!enderecoValido(e.email))
            return QStringLiteral("Endereço do destinatário inválido");
        if (!semControles(e.nome))
            return QStringLiteral("Nome do destinatário com caracteres inválidos");
    }
    if (!semControles(m.assunto))
        return QStringLiteral("Assunto com caracteres inválidos");
    for (const QString &caminho : m.anexos)
        if (!anexoAceitavel(caminho))
            return anexoRecusado(caminho);
    return QString();
}

QByteArray campoCabecalho(const QByteArray &nome, const QString &valor)
{
    // A value holding =? goes out encoded even when it is ASCII, or a mail reader could try to
    // decode it. The 900 limit leaves room for the header name within the 998 characters a mail
    // line may have; longer values are folded as encoded-words.
    if (asciiImprimivel(valor) && !valor.contains(QStringLiteral("=?")) && valor.size() < 900)
        return nome + ": " + valor.toLatin1();
    return nome + ": " + palavrasCodificadas(valor);
}

QByteArray enderecoCabecalho(const Endereco &e)
{
    const QByteArray endereco = "<" + e.email.toLatin1() + ">";
    if (e.nome.trimmed().isEmpty())
        return endereco;
    if (asciiImprimivel(e.nome) && !e.nome.contains(QStringLiteral("=?"))) {
        QByteArray q = e.nome.toLatin1();
        // Backslashes are doubled before the quotes are escaped. The other way round, the
        // backslash just added in front of a quote would be doubled too, and the quote would end
        // the name early.
        q.replace("\\", "\\\\").replace("\"", "\\\"");
        return "\"" + q + "\" " + endereco;
    }
    return palavrasCodificadas(e.nome) + " " + endereco;
}

QByteArray quotedPrintable(const QString &texto)
{
    QString t = texto;
    // CRLF is reduced first; replacing lone CRs first would turn one CRLF into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QList<QByteArray> linhas = t.toUtf8().split('\n');
    static const char hex[] = "0123456789ABCDEF";
    QByteArray saida;
    for (const QByteArray &linha : linhas) {
        QByteArray atual;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const uchar b = uchar(linha[i]);
            const bool ultimo = i == linha.size() - 1;
            QByteArray pedaco;
            // A blank at the end of a line is written as =20 or =09, because mail transport may
            // strip trailing blanks. Inside the line it stays as it is. An é, bytes C3 A9, becomes
            // =C3=A9.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !ultimo))
                pedaco = QByteArray(1, char(b));
            else
                pedaco = QByteArray("=") + hex[b >> 4] + hex[b & 15];
            // Keep every physical line at 76 characters or fewer, soft break included.
            if (atual.size() + pedaco.size() > 75) {
                // The piece moves to the next line whole, so an =XX code is not split. With 73
                // characters waiting, a three-character code would make 76, so the line closes at
                // 73 plus the '='. A plain character may fill it up to 75 plus the '='.
                saida += atual + "=\r\n";
                atual.clear();
            }
            atual += pedaco;
        }
        // The last line gets its CRLF as well, so a boundary added afterwards starts on a line of
        // its own.
        saida += atual + "\r\n";
    }
    return saida;
}

QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray saida;
    // Room for the two line-end bytes of each full 76-character line, plus two for a shorter last
    // one.
    saida.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        saida += b.mid(i, 76) + "\r\n";
    return saida;
}

namespace {

// The file name parameters of an attachment: plain when ASCII, else RFC 2231 (filename*)
// with an encoded-word name for readers that only know that one.
QByteArray parametrosNome(const QString &nome, QByteArray &tipo)
{
    // Quotes and backslashes take the encoded route, so the quoted form needs no escaping.
    if (asciiImprimivel(nome) && !nome.contains(QLatin1Char('"')) && !nome.contains(QLatin1Char('\\'))) {
        tipo += "; name=\"" + nome.toLatin1() + "\"";
        return "; filename=\"" + nome.toLatin1() + "\"";
    }
    tipo += ";\r\n name=\"" + palavrasCodificadas(nome) + "\"";
    // Percent-encodes the UTF-8 bytes: ação.pdf becomes a%C3%A7%C3%A3o.pdf. The characters listed
    // are left readable.
    return ";\r\n filename*=UTF-8''" + QUrl::toPercentEncoding(nome, "!#$&+-.^_`|~");
}

}  // namespace

QByteArray montarMensagem(const MensagemEmail &m, const QDateTime &data, const QByteArray &id)
{
    QByteArray para;
    for (const Endereco &e : m.para) {
        if (!para.isEmpty())
            para += ",\r\n ";
        para += enderecoCabecalho(e);
    }
    if (para.isEmpty())
        para = "undisclosed-recipients:;";
    QByteArray msg;
    msg += "Date: " + dataRfc5322(data) + "\r\n";
    msg += "From: " + enderecoCabecalho(m.de) + "\r\n";
    msg += "To: " + para + "\r\n";
    msg += campoCabecalho("Subject", m.assunto) + "\r\n";
    msg += "Message-ID: <" + id + ">\r\n";
    if (m.prioridade == 1)
        msg += "X-Priority: 1 (Highest)\r\nImportance: High\r\n";
    else if (m.prioridade == 5)
        msg += "X-Priority: 5 (Lowest)\r\nImportance: Low\r\n";
    if (m.confirmacao)
        msg += "Disposition-Notification-To: " + enderecoCabecalho(m.de) + "\r\n";
    msg += "MIME-Version: 1.0\r\n";
    // No dot-stuffing here: libcurl doubles a leading "." of every upload line itself.
    if (m.anexos.isEmpty()) {
        msg += "Content-Type: text/plain; charset=UTF-8\r\n";
        msg += "Content-Transfer-Encoding: quoted-printable\r\n";
        msg += "\r\n";
        msg += quotedPrintable(m.corpo);
        return msg;
    }
    // Neither quoted-printable nor base64 can hold "=_", so the boundary never occurs inside.
    const QByteArray limite = "=_JOV_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    msg += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n";
    msg += "\r\n";
    msg += "--" + limite + "\r\n";
    msg += "Content-Type: text/plain; charset=UTF-8\r\n";
    msg += "Content-Transfer-Encoding: quoted-printable\r\n";
    msg += "\r\n";
    msg += quotedPrintable(m.corpo);
    static const QMimeDatabase tipos;
    for (const QString &caminho : m.anexos) {
        if (!anexoAceitavel(caminho))
            throw std::runtime_error(anexoRecusado(caminho).toStdString());
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível ler o anexo %1.").arg(caminho).toStdString());
        // Never more than the limit, whatever the file has become since it was looked at.
        const QByteArray dados = f.read(kMaximoAnexo + 1);
        if (f.error() != QFileDevice::NoError)
            throw std::runtime_error(QStringLiteral("Não foi possível ler o anexo %1.").arg(caminho).toStdString());
        if (dados.size() > kMaximoAnexo)
            throw std::runtime_error(anexoRecusado(caminho).toStdString());
        QByteArray tipo = tipos.mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name().toLatin1();
        if (tipo.isEmpty() || tipo.startsWith("text/") || !asciiImprimivel(QString::fromLatin1(tipo)))
            tipo = "application/octet-stream";  // sent byte for byte, whatever the line ends
        const QByteArray disposicao = parametrosNome(QFileInfo(caminho).fileName(), tipo);
        msg += "--" + limite + "\r\n";
        msg += "Content-Type: " + tipo + "\r\n";
        msg += "Content-Transfer-Encoding: base64\r\n";
        msg += "Content-Disposition: attachment" + disposicao + "\r\n";
        msg += "\r\n";
        msg += base64EmLinhas(dados);
    }
    msg += "--" + limite + "--\r\n";
    return msg;
}

// Reads "host" or "host:port" as typed, with 25 as the default port. servidor is assigned only
// after all checks pass, so a false result leaves it unchanged.
bool lerServidor(const QString &texto, ServidorSmtp &servidor)
{
    const QString t = texto.trimmed();
    QString host = t;
    int porta = 25;
    const qsizetype dois = t.lastIndexOf(QLatin1Char(':'));
    // Only a single colon separates a port. With several, as in ::1, the whole text is the host
    // and the port stays 25. "mail:" fails because an empty port is not a number.
    if (dois >= 0 && t.indexOf(QLatin1Char(':')) == dois) {
        bool ok = false;
        porta = t.mid(dois + 1).toInt(&ok);
        if (!ok || porta <= 0 || porta > 65535)
            return false;
        host = t.left(dois);
    }
    if (host.isEmpty() || !semControles(host) || host.contains(QLatin1Char(' ')) || host.contains(QLatin1Char('/'))
        || host.contains(QLatin1Char('@')))
        return false;
    servidor.host = host;
    servidor.porta = porta;
    // Port 465 speaks TLS from the first byte. On other ports the connection starts in the clear
    // and must be upgraded by STARTTLS, or the send fails.
    servidor.seguranca = porta == 465 ? Seguranca::TlsDireto : Seguranca::StartTlsExigido;
    return true;
}

namespace {

#ifdef _WIN32
using SocketNativo = SOCKET;
void desligar(SocketNativo s) { ::shutdown(s, SD_BOTH); }
int fechar(SocketNativo s) { return ::closesocket(s); }
#else
using SocketNativo = int;
void desligar(SocketNativo s) { ::shutdown(s, SHUT_RDWR); }
int fechar(SocketNativo s) { return ::close(s); }
#endif

// The kernel's send buffer of a connection. Left to itself it grows to megabytes on a fast
// link (the whole message on loopback), and the upload then "ends" while the bytes still
// wait on this side: the silence limit on the reply after the final dot would count the
// server's reading time. Kept small, the upload moves at the pace the server reads.
constexpr int kBufferEnvio = 128 * 1024;

}  // namespace

struct Interrupcao::Estado {
    std::mutex trava;
    std::atomic<bool> parar{false};
    std::vector<SocketNativo> sockets;  // open sockets of the send
};

Interrupcao::Interrupcao() : estado_(std::make_unique<Estado>()) {}
Interrupcao::~Interrupcao() = default;

void Interrupcao::interromper()
{
    std::lock_guard<std::mutex> l(estado_->trava);
    estado_->parar = true;
    for (SocketNativo s : estado_->sockets)
        desligar(s);
}

bool Interrupcao::interrompida() const { return estado_->parar.load(); }

namespace {

curl_socket_t abrirSocket(void *userp, curlsocktype, curl_sockaddr *endereco)
{
    auto *e = static_cast<Interrupcao::Estado *>(userp);
    std::lock_guard<std::mutex> l(e->trava);
    if (e->parar)
        return CURL_SOCKET_BAD;
    int tipo = endereco->socktype;
#ifdef SOCK_CLOEXEC
    tipo |= SOCK_CLOEXEC;  // never inherited by a program started meanwhile
#endif
    const SocketNativo s = ::socket(endereco->family, tipo, endereco->protocol);
    if (s == CURL_SOCKET_BAD)
        return CURL_SOCKET_BAD;
    const int buffer = kBufferEnvio;
    ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char *>(&buffer), sizeof buffer);
    e->sockets.push_back(s);
    return s;
}

int fecharSocket(void *userp, curl_socket_t s)
{
    auto *e = static_cast<Interrupcao::Estado *>(userp);
    std::lock_guard<std::mutex> l(e->trava);
    e->sockets.erase(std::remove(e->sockets.begin(), e->sockets.end(), SocketNativo(s)), e->sockets.end());
    return fechar(s);
}

enum class Comando { Nenhum, Ehlo, StartTls, Auth, Mail, Rcpt, Data, Corpo, Quit, Outro };

// A server's reply as the user may read it: printable, one line, of a sensible length.
QString textoResposta(const QString &bruto)
{
    QString t;
    for (QChar c : bruto)
        t += controle(c) ? QLatin1Char(' ') : c;
    t = t.simplified();
    if (t.size() > 300)
        t = t.left(300) + QStringLiteral("…");
    return t;
}

// What the dialogue says: the commands that go out and the replies that come in. Only the
// first word of a command is looked at and nothing of what goes out is kept, so the login
// is never seen.
struct Escuta {
    Comando comando = Comando::Nenhum;  // the last command sent (Corpo: the message itself)
    bool respondido = false;            // its final reply has arrived
    int codigo = 0;                     // the code of the last final reply
    QString resposta;                   // and its text, every line of it
    QString partes;                     // the lines of a reply still coming
    bool saudou = false;                // the server has answered at all
    // Of the current transaction: a reply (code, text) for each RCPT sent, in order.
    int rcptEnviados = 0;
    QList<std::pair<int, QString>> respostasRcpt;
};

Comando comandoDe(const QByteArray &linha, Comando anterior)
{
    const QByteArray p = linha.left(8).toUpper();
    if (p.startsWith("EHLO") || p.startsWith("HELO"))
        return Comando::Ehlo;
    if (p.startsWith("STARTTLS"))
        return Comando::StartTls;
    if (p.startsWith("AUTH"))
        return Comando::Auth;
    if (p.startsWith("MAIL"))
        return Comando::Mail;
    if (p.startsWith("RCPT"))
        return Comando::Rcpt;
    if (p.startsWith("DATA"))
        return Comando::Data;
    if (p.startsWith("QUIT"))
        return Comando::Quit;
    // The answers to a login's challenges carry no command word.
    return anterior == Comando::Auth ? Comando::Auth : Comando::Outro;
}

int escutar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *userp)
{
    auto *e = static_cast<Escuta *>(userp);
    if (tipo == CURLINFO_HEADER_OUT) {
        e->comando = comandoDe(QByteArray(dados, qsizetype(tamanho)), e->comando);
        e->respondido = false;
        e->partes.clear();
        if (e->comando == Comando::Rcpt)
            ++e->rcptEnviados;
    } else if (tipo == CURLINFO_DATA_OUT) {
        if (e->comando != Comando::Corpo) {
            e->comando = Comando::Corpo;
            e->respondido = false;
            e->partes.clear();
        }
    } else if (tipo == CURLINFO_HEADER_IN) {
        for (QByteArray linha : QByteArray(dados, qsizetype(tamanho)).split('\n')) {
            linha = linha.trimmed();
            if (linha.size() < 3)
                continue;
            const QString texto = QString::fromUtf8(linha);
            if (e->partes.size() < 2000)
                e->partes += (e->partes.isEmpty() ? QString() : QStringLiteral(" ")) + texto;
            if (linha.size() > 3 && linha[3] == '-')
                continue;  // more lines of the same reply follow
            e->codigo = linha.left(3).toInt();
            e->resposta = textoResposta(e->partes);
            e->partes.clear();
            e->respondido = true;
            e->saudou = true;
            if (e->comando == Comando::Rcpt && e->respostasRcpt.size() < e->rcptEnviados)
                e->respostasRcpt.append({e->codigo, e->resposta});
        }
    }
    return 0;
}

struct Andamento {
    const Acompanhamento *a = nullptr;
    Interrupcao *interrupcao = nullptr;
    qint64 feitos = 0;     // bytes of the transactions already sent
    qint64 total = 1;      // bytes of the whole send
    // Starts at -1 so that 0 percent counts as a change and is reported.
    int ultimo = -1;
};

int andamento(void *userp, curl_off_t, curl_off_t, curl_off_t, curl_off_t enviados)
{
    auto *p = static_cast<Andamento *>(userp);
    if (p->interrupcao->interrompida())
        return 1;  // aborts the transfer
    if (p->a->progresso) {
        const int pc = int(std::min<qint64>(100, (p->feitos + qint64(enviados)) * 100 / p->total));
        if (pc != p->ultimo) {
            p->ultimo = pc;
            p->a->progresso(pc);
        }
    }
    return 0;
}

long segundos(int ms) { return std::max(1L, (long(ms) + 999) / 1000); }

QString comResposta(const QString &texto, const Escuta &e)
{
    if (e.resposta.isEmpty())
        return texto;
    return texto + QStringLiteral(" Resposta do servidor: ") + e.resposta;
}

// Why a transaction failed, in the user's words: the kind and the explanation.
std::pair<Falha, QString> explicar(CURLcode res, const Escuta &e, CURL *curl, const ServidorSmtp &s)
{
    const QString servidor = QStringLiteral("%1 (porta %2)").arg(s.host).arg(s.porta);
    if (e.respondido && e.codigo >= 400) {
        switch (e.comando) {
        case Comando::Nenhum:
        case Comando::Ehlo:
            return {Falha::Conexao, comResposta(QStringLiteral("O servidor %1 recusou a conexão.").arg(servidor), e)};
        case Comando::StartTls:
            return {Falha::Tls, comResposta(QStringLiteral("O servidor recusou a conexão segura (STARTTLS)."), e)};
        case Comando::Auth:
            return {Falha::Login, comResposta(QStringLiteral("O servidor recusou o usuário ou a senha."), e)};
        case Comando::Mail:
            return {Falha::Recusa, comResposta(QStringLiteral("O servidor recusou o remetente."), e)};
        case Comando::Data:
        case Comando::Corpo:
            return {Falha::Recusa, comResposta(QStringLiteral("O servidor recusou a mensagem."), e)};
        default:
            return {Falha::Recusa, comResposta(QStringLiteral("O servidor recusou o envio."), e)};
        }
    }
    long erroSistema = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &erroSistema);
    curl_off_t conectou = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &conectou);
    const bool antesDoEnvelope = e.comando == Comando::Nenhum || e.comando == Comando::Ehlo
                                 || e.comando == Comando::StartTls || e.comando == Comando::Auth;
    const long espera = antesDoEnvelope ? std::min(segundos(s.silencioMs), segundos(s.conexaoMs))
                                        : segundos(s.silencioMs);
    switch (res) {
    case CURLE_LOGIN_DENIED:
        return {Falha::Login, comResposta(QStringLiteral("O servidor recusou o usuário ou a senha."), e)};
    case CURLE_USE_SSL_FAILED:
        return {Falha::Tls, QStringLiteral("O servidor não oferece conexão segura (STARTTLS); o login não foi enviado.")};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return {Falha::Tls, QStringLiteral("A conexão segura (TLS) com o servidor falhou: o certificado do servidor "
                                           "não é confiável; nada foi enviado.")};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
        return {Falha::Tls, QStringLiteral("A conexão segura (TLS) com o servidor falhou; nada foi enviado.")};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {Falha::Conexao, QStringLiteral("O servidor %1 não foi encontrado.").arg(s.host)};
    case CURLE_COULDNT_CONNECT:
        if (erroSistema == ECONNREFUSED)
            return {Falha::Conexao, QStringLiteral("O servidor %1 recusou a conexão.").arg(servidor)};
        return {Falha::Conexao, QStringLiteral("Não foi possível conectar ao servidor %1.").arg(servidor)};
    case CURLE_OPERATION_TIMEDOUT:
        if (!e.saudou && conectou <= 0)
            return {Falha::Conexao, QStringLiteral("O servidor %1 não aceitou a conexão em %2 s.")
                                        .arg(servidor).arg(segundos(s.conexaoMs))};
        if (e.comando == Comando::Corpo && !e.respondido)
            return {Falha::Silencio, QStringLiteral("O servidor deixou de responder durante o envio da mensagem "
                                                    "(%1 s em silêncio) e não confirmou o recebimento.").arg(espera)};
        return {Falha::Silencio, QStringLiteral("O servidor deixou de responder (%1 s em silêncio).").arg(espera)};
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return {Falha::Queda, QStringLiteral("A conexão com o servidor foi encerrada antes do fim do envio.")};
    case CURLE_WEIRD_SERVER_REPLY:
        return {Falha::Queda, comResposta(QStringLiteral("O servidor deu uma resposta inválida."), e)};
    case CURLE_OUT_OF_MEMORY:
        return {Falha::Outra, QStringLiteral("Memória insuficiente para o envio.")};
    default:
        return {Falha::Outra, QStringLiteral("Falha no envio (erro %1 da biblioteca de envio).").arg(int(res))};
    }
}

QString linhaDestino(const Destino &d)
{
    switch (d.entrega) {
    case Entrega::Aceita:
        return QStringLiteral("Destinatário aceito: %1").arg(d.email);
    case Entrega::Recusada:
        return QStringLiteral("Destinatário recusado: %1 (resposta do servidor: %2)").arg(d.email, d.resposta);
    case Entrega::NaoAlcancada:
        break;
    }
    return QStringLiteral("Destinatário não alcançado: %1").arg(d.email);
}

}  // namespace

ResultadoEnvio enviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem, const Acompanhamento &acomp)
{
    ResultadoEnvio r;
    for (const Endereco &e : mensagem.para + mensagem.ocultos)
        r.destinos.append({e.email, Entrega::NaoAlcancada, QString()});
    r.erro = validar(servidor, mensagem);
    if (!r.erro.isEmpty()) {
        r.falha = Falha::Dados;
        return r;
    }
    auto situacao = [&acomp](const QString &linha) {
        if (acomp.situacao)
            acomp.situacao(linha);
    };

    QByteArray id = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "."
                    + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "@"
                    + mensagem.de.email.section(QLatin1Char('@'), 1).toLatin1();
    Leitura leitura;
    try {
        leitura.dados = montarMensagem(mensagem, QDateTime::currentDateTime(), id);
    } catch (const std::bad_alloc &) {
        r.falha = Falha::Dados;
        r.erro = QStringLiteral("Memória insuficiente para montar a mensagem e seus anexos.");
        return r;
    } catch (const std::exception &e) {
        r.falha = Falha::Dados;
        r.erro = QString::fromUtf8(e.what());
        return r;
    }

    iniciarCurl();
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.falha = Falha::Outra;
        r.erro = QStringLiteral("Falha ao iniciar o envio de e-mail");
        return r;
    }
    Interrupcao propria;
    Interrupcao &interrupcao = acomp.interrupcao ? *acomp.interrupcao : propria;

    Seguranca seg = servidor.seguranca;
    const bool comLogin = !servidor.usuario.isEmpty();
    if (comLogin && (seg == Seguranca::Nenhuma || seg == Seguranca::StartTlsSePuder))
        seg = Seguranca::StartTlsExigido;

    QString host = servidor.host;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QByteArray url = (seg == Seguranca::TlsDireto ? QByteArray("smtps://") : QByteArray("smtp://"))
                           + host.toUtf8() + ":" + QByteArray::number(servidor.porta);

    const QByteArray de = "<" + mensagem.de.email.toLatin1() + ">";
    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray senha = servidor.senha.toUtf8();
    const QByteArray autoridades = servidor.autoridadesConfiaveis.toLocal8Bit();
    Escuta escuta;
    Andamento prog;
    prog.a = &acomp;
    prog.interrupcao = &interrupcao;
    const long silencio = segundos(servidor.silencioMs);

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Limits on silence only: each reply (QUIT included), the upload's stalls and the
    // connection. No limit on the whole transfer, so a slow send that keeps moving ends.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1, servidor.conexaoMs)));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, silencio);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, silencio);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, abrirSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &interrupcao.estado());
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, fecharSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &interrupcao.estado());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, lerCorpo);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitura.dados.size()));
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
    // A refused recipient does not stop the others.
#if LIBCURL_VERSION_NUM >= 0x080200
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLOWFAILS, 1L);
#else
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, escutar);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &escuta);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, andamento);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &prog);
    if (!autoridades.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, autoridades.constData());
    switch (seg) {
    case Seguranca::Nenhuma:
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        break;
    case Seguranca::StartTlsSePuder:
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        break;
    case Seguranca::StartTlsExigido:
    case Seguranca::TlsDireto:
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        break;
    }
    if (comLogin) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }

    QList<QByteArray> destinatarios;
    for (const Destino &d : r.destinos)
        destinatarios.append("<" + d.email.toLatin1() + ">");
    const int n = int(destinatarios.size());
    const int transacoes = (n + kDestinatariosPorTransacao - 1) / kDestinatariosPorTransacao;
    prog.total = std::max<qint64>(1, qint64(transacoes) * leitura.dados.size());
    situacao(QStringLiteral("Conectando ao servidor %1:%2").arg(servidor.host).arg(servidor.porta));

    int t = 0;
    for (; t < transacoes && r.falha == Falha::Nenhuma; ++t) {
        if (interrupcao.interrompida()) {
            r.falha = Falha::Interrompida;
            break;
        }
        const int de0 = t * kDestinatariosPorTransacao;
        const int ate = std::min(n, de0 + kDestinatariosPorTransacao);
        curl_slist *rcpt = nullptr;
        for (int i = de0; i < ate; ++i)
            rcpt = curl_slist_append(rcpt, destinatarios[i].constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        leitura.pos = 0;
        escuta.rcptEnviados = 0;
        escuta.respostasRcpt.clear();
        if (transacoes > 1)
            situacao(QStringLiteral("Enviando a mensagem: destinatários %1 a %2 de %3").arg(de0 + 1).arg(ate).arg(n));
        else
            situacao(QStringLiteral("Enviando a mensagem a %1 destinatário(s)").arg(n));

        const CURLcode res = curl_easy_perform(curl);
        curl_slist_free_all(rcpt);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.codigoResposta);

        // The recipients the server took (RCPT answered 2xx); the others it refused.
        QList<int> tomados;
        for (int i = de0; i < ate; ++i) {
            const int k = i - de0;
            if (k >= escuta.respostasRcpt.size())
                continue;  // never asked for, or never answered: not reached
            if (escuta.respostasRcpt[k].first / 100 == 2)
                tomados.append(i);
            else
                r.destinos[i] = {r.destinos[i].email, Entrega::Recusada, escuta.respostasRcpt[k].second};
        }
        const bool todosRecusados = tomados.isEmpty() && escuta.respostasRcpt.size() == ate - de0;
        if (res == CURLE_OK) {
            for (int i : tomados)
                r.destinos[i].entrega = Entrega::Aceita;
            r.aceitos += int(tomados.size());
        } else if (interrupcao.interrompida() || res == CURLE_ABORTED_BY_CALLBACK) {
            r.falha = Falha::Interrompida;
        } else if (!todosRecusados) {
            // Every recipient of this transaction refused: the next ones may still go.
            const auto [falha, texto] = explicar(res, escuta, curl, servidor);
            r.falha = falha;
            r.erro = texto;
            if (falha == Falha::Recusa)  // the message refused: refused for each of them too
                for (int i : tomados)
                    r.destinos[i] = {r.destinos[i].email, Entrega::Recusada, escuta.resposta};
        }
        for (int i = de0; i < ate; ++i)
            situacao(linhaDestino(r.destinos[i]));
        prog.feitos += leitura.dados.size();
    }
    // The closing QUIT waits for its reply no longer than the silence limit.
    curl_easy_cleanup(curl);

    for (int i = t * kDestinatariosPorTransacao; i < n; ++i)
        situacao(linhaDestino(r.destinos[i]));
    if (r.falha == Falha::Interrompida)
        r.erro = QStringLiteral("Envio interrompido.");
    if (r.falha != Falha::Nenhuma)
        return r;
    const int recusados = n - r.aceitos;
    if (recusados == 0) {
        r.ok = true;
        if (acomp.progresso && prog.ultimo != 100)
            acomp.progresso(100);
    } else {
        r.erro = QStringLiteral("O servidor recusou %1 destinatário(s).").arg(recusados);
    }
    situacao(QStringLiteral("Mensagem aceita pelo servidor para %1 destinatário(s)").arg(r.aceitos));
    return r;
}

}  // namespace jov::mail
