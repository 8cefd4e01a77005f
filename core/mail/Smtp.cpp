/*
 * Checks, builds and sends an e-mail over SMTP with libcurl. The path runs through enviar: validar
 * rejects bad input, montarMensagem renders headers, body and attachments into one block of
 * memory, and that same block is uploaded once per batch of recipients. During a transfer libcurl
 * calls back into lerCorpo for the bytes, escutar for the server's replies and andamento for
 * progress and cancelling, each working on a struct that lives in enviar. The formatting functions
 * do not check for control characters themselves, so validar has to run before them.
 */
#include "Smtp.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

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

// Returns the first problem found as text for the user, or an empty string when everything passes.
// It touches neither the network nor the attachment files; unreadable attachments show up only in
// montarMensagem.
QString validar(const ServidorSmtp &s, const MensagemEmail &m)
{
    // The host is pasted into a URL later, where '/' or '@' would change which part is read as the
    // host.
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
    // Hidden recipients alone are enough; the To header then gets a placeholder.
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

// Expects a message that passed validar and an id without angle brackets. Hidden recipients are
// not written anywhere in the result; they exist only in the envelope that enviar hands to
// libcurl. Throws std::runtime_error when an attachment cannot be read, and then nothing of the
// message is returned.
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
    // Priority 3 is the normal case and adds no header.
    if (m.prioridade == 1)
        msg += "X-Priority: 1 (Highest)\r\nImportance: High\r\n";
    else if (m.prioridade == 5)
        msg += "X-Priority: 5 (Lowest)\r\nImportance: Low\r\n";
    if (m.confirmacao)
        msg += "Disposition-Notification-To: " + enderecoCabecalho(m.de) + "\r\n";
    msg += "MIME-Version: 1.0\r\n";
    // No dot-stuffing here: libcurl doubles a leading "." of every upload line itself.
    if (m.anexos.isEmpty()) {
        // Without attachments the text is the whole body, so no boundary or part headers are
        // needed.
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
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível ler o anexo %1").arg(caminho).toStdString());
        const QByteArray dados = f.readAll();
        // readAll has no way to report failure and returns what it got, so a read that broke off
        // halfway would look like a shorter file without this test.
        if (f.error() != QFileDevice::NoError)
            throw std::runtime_error(QStringLiteral("Não foi possível ler o anexo %1").arg(caminho).toStdString());
        // The type is chosen from the file name alone; the content is not examined.
        QByteArray tipo = tipos.mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name().toLatin1();
        if (tipo.isEmpty() || tipo.startsWith("text/") || !asciiImprimivel(QString::fromLatin1(tipo)))
            tipo = "application/octet-stream";  // sent byte for byte, whatever the line ends
        // Must come before the Content-Type line is written, since parametrosNome also appends the
        // name parameter to tipo.
        const QByteArray disposicao = parametrosNome(QFileInfo(caminho).fileName(), tipo);
        msg += "--" + limite + "\r\n";
        msg += "Content-Type: " + tipo + "\r\n";
        msg += "Content-Transfer-Encoding: base64\r\n";
        msg += "Content-Disposition: attachment" + disposicao + "\r\n";
        msg += "\r\n";
        msg += base64EmLinhas(dados);
    }
    // The trailing "--" marks the end of the last part; without it a reader may take the message
    // as cut off.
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

// What the dialogue says about each recipient: the command goes out, its reply comes in.
// Only RCPT lines are read; everything else (the login above all) is dropped unseen.
struct Escuta {
    QString pendente;       // the address of the RCPT TO awaiting its reply
    QStringList recusados;  // of the current transaction
    int aceitos = 0;
};

// libcurl's debug callback. The data is not null-terminated, so its length has to be used. A
// command going out sets or clears pendente, and the reply coming in settles it.
int escutar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *userp)
{
    auto *e = static_cast<Escuta *>(userp);
    if (tipo == CURLINFO_HEADER_OUT) {
        const QByteArray linha(dados, qsizetype(tamanho));
        // Cleared on every outgoing command, so that the reply to DATA or QUIT is not booked to
        // the last recipient.
        e->pendente.clear();
        if (linha.startsWith("RCPT TO:<")) {
            const qsizetype fim = linha.indexOf('>');
            // The address starts at 9, the length of "RCPT TO:<"; a '>' at that very place would
            // mean an empty address.
            if (fim > 9)
                e->pendente = QString::fromLatin1(linha.mid(9, fim - 9));
        }
    } else if (tipo == CURLINFO_HEADER_IN && !e->pendente.isEmpty()) {
        const QByteArray linha(dados, qsizetype(tamanho));
        // The last line of a reply: three digits and a blank (or nothing) after them.
        if (linha.size() >= 3 && (linha.size() == 3 || linha[3] != '-')) {
            // Only a 2xx reply accepts the recipient. A refusal sent as "550-" and then "550 "
            // reaches this point once, at its last line, and is therefore listed once.
            if (linha[0] == '2')
                ++e->aceitos;
            else
                e->recusados.append(e->pendente);
            e->pendente.clear();
        }
    }
    return 0;
}

struct Andamento {
    const Acompanhamento *a = nullptr;
    qint64 feitos = 0;     // bytes of the transactions already sent
    qint64 total = 1;      // bytes of the whole send
    // Starts at -1 so that 0 percent counts as a change and is reported.
    int ultimo = -1;
};

// Called repeatedly by libcurl during a transfer, on the thread that runs enviar. A non-zero
// return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which enviar reports as an
// interruption.
int andamento(void *userp, curl_off_t, curl_off_t, curl_off_t, curl_off_t enviados)
{
    auto *p = static_cast<Andamento *>(userp);
    if (p->a->interromper && p->a->interromper->load())
        return 1;  // aborts the transfer
    if (p->a->progresso) {
        // Progress covers all batches together. With two batches of 1000 bytes, 500 bytes into the
        // second gives (1000 + 500) * 100 / 2000 = 75.
        const int pc = int(std::min<qint64>(100, (p->feitos + qint64(enviados)) * 100 / p->total));
        if (pc != p->ultimo) {
            p->ultimo = pc;
            p->a->progresso(pc);
        }
    }
    return 0;
}

}  // namespace

// Blocks until all batches are done or one fails. Refused recipients do not stop the others: they
// are collected in recusados, and the result is ok only when none was refused and no transfer
// failed. After a failure or an interruption, aceitos still counts the recipients of earlier
// batches, who have been sent the message.
ResultadoEnvio enviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem, const Acompanhamento &acomp)
{
    ResultadoEnvio r;
    r.erro = validar(servidor, mensagem);
    if (!r.erro.isEmpty())
        return r;
    auto situacao = [&acomp](const QString &linha) {
        if (acomp.situacao)
            acomp.situacao(linha);
    };

    // Clock time plus a 64-bit random number keeps two messages apart even within the same
    // millisecond. The part after '@' is the sender's domain, which validar has already checked.
    QByteArray id = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "."
                    + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "@"
                    + mensagem.de.email.section(QLatin1Char('@'), 1).toLatin1();
    Leitura leitura;
    try {
        // Built before any connection is made, so an unreadable attachment ends the send without
        // contacting the server.
        leitura.dados = montarMensagem(mensagem, QDateTime::currentDateTime(), id);
    } catch (const std::exception &e) {
        r.erro = QString::fromUtf8(e.what());
        return r;
    }

    iniciarCurl();
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.erro = QStringLiteral("Falha ao iniciar o envio de e-mail");
        return r;
    }

    Seguranca seg = servidor.seguranca;
    const bool comLogin = !servidor.usuario.isEmpty();
    // With a login, the two modes that could continue in the clear are raised to mandatory
    // STARTTLS, so the password is not sent over an unencrypted connection.
    if (comLogin && (seg == Seguranca::Nenhuma || seg == Seguranca::StartTlsSePuder))
        seg = Seguranca::StartTlsExigido;

    QString host = servidor.host;
    // A bare IPv6 address needs brackets in a URL, or its colons could not be told from the one
    // before the port.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QByteArray url = (seg == Seguranca::TlsDireto ? QByteArray("smtps://") : QByteArray("smtp://"))
                           + host.toUtf8() + ":" + QByteArray::number(servidor.porta);

    const QByteArray de = "<" + mensagem.de.email.toLatin1() + ">";
    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray senha = servidor.senha.toUtf8();
    const QByteArray autoridades = servidor.autoridadesConfiaveis.toLocal8Bit();
    // libcurl keeps only pointers to this buffer and to leitura, escuta and prog, so they must
    // outlive the handle.
    char erroCurl[CURL_ERROR_SIZE] = {0};
    Escuta escuta;
    Andamento prog;
    prog.a = &acomp;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erroCurl);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(servidor.tempoLimiteMs));
    // The limit applies to each curl_easy_perform, so every batch gets the full time, connecting
    // included.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(servidor.tempoLimiteMs));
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
    // Older libcurl releases spell the option with three Ls.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif
    // Not for logging: libcurl calls the debug function only in verbose mode, and without it
    // escutar would see no refusals.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, escutar);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &escuta);
    // Progress is off by default in libcurl; left so, andamento would not run and the send could
    // not be cancelled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, andamento);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &prog);
    // When no file is given, libcurl keeps its default certificate authorities.
    if (!autoridades.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, autoridades.constData());
    switch (seg) {
    case Seguranca::Nenhuma:
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        break;
    case Seguranca::StartTlsSePuder:
        // Uses STARTTLS if the server offers it and carries on unencrypted otherwise; only sends
        // without a login get here.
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
    // Visible and hidden recipients are treated alike in the envelope, and the server is told
    // nothing of the difference.
    for (const Endereco &e : mensagem.para + mensagem.ocultos)
        destinatarios.append("<" + e.email.toLatin1() + ">");
    const int n = int(destinatarios.size());
    // Rounds up so that a partly filled last batch is counted: if the limit were 100, 250
    // recipients would give 349 / 100 = 3.
    const int transacoes = (n + kDestinatariosPorTransacao - 1) / kDestinatariosPorTransacao;
    prog.total = std::max<qint64>(1, qint64(transacoes) * leitura.dados.size());
    situacao(QStringLiteral("Conectando ao servidor %1:%2").arg(servidor.host).arg(servidor.porta));

    bool falhou = false;
    // The same handle serves all batches, which lets libcurl reuse the open connection.
    for (int t = 0; t < transacoes && !falhou; ++t) {
        const int de0 = t * kDestinatariosPorTransacao;
        const int ate = std::min(n, de0 + kDestinatariosPorTransacao);
        curl_slist *rcpt = nullptr;
        for (int i = de0; i < ate; ++i)
            rcpt = curl_slist_append(rcpt, destinatarios[i].constData());
        // libcurl does not copy this list, so it may be freed only after curl_easy_perform has
        // returned.
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        // Back to the start of the message; otherwise the next batch would upload nothing.
        leitura.pos = 0;
        // Refusals are gathered per batch, because the checks below compare their number with the
        // size of this batch. r keeps the running totals.
        escuta = Escuta();
        erroCurl[0] = 0;
        if (transacoes > 1)
            situacao(QStringLiteral("Enviando a mensagem: destinatários %1 a %2 de %3").arg(de0 + 1).arg(ate).arg(n));
        else
            situacao(QStringLiteral("Enviando a mensagem a %1 destinatário(s)").arg(n));

        const CURLcode res = curl_easy_perform(curl);
        curl_slist_free_all(rcpt);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.codigoResposta);
        for (const QString &x : escuta.recusados)
            situacao(QStringLiteral("Destinatário recusado pelo servidor: %1").arg(x));
        r.recusados += escuta.recusados;
        const int tamanho = ate - de0;
        if (res == CURLE_OK) {
            // In a batch of 10 with one refusal, 9 are added. Recipients of a failed batch are not
            // counted, even if the server had accepted their addresses.
            r.aceitos += tamanho - int(escuta.recusados.size());
        } else if (res == CURLE_ABORTED_BY_CALLBACK) {
            r.interrompido = true;
            r.erro = QStringLiteral("Envio interrompido");
            falhou = true;
        } else if (escuta.recusados.size() == tamanho) {
            // Every recipient of this transaction refused: the next ones may still go.
        } else {
            // The error buffer has the more specific text; the generic one stands in when libcurl
            // left it empty.
            r.erro = QString::fromUtf8(erroCurl[0] ? erroCurl : curl_easy_strerror(res));
            if (res == CURLE_LOGIN_DENIED)
                r.erro = QStringLiteral("O servidor recusou o usuário ou a senha (") + r.erro + QLatin1Char(')');
            else if (res == CURLE_USE_SSL_FAILED)
                r.erro = QStringLiteral("O servidor não oferece conexão segura (STARTTLS); o login não foi enviado");
            if (r.codigoResposta > 0)
                r.erro += QStringLiteral(" (resposta %1)").arg(r.codigoResposta);
            falhou = true;
        }
        // A batch whose recipients were all refused counts as done too, so the percentage still
        // reaches the end.
        prog.feitos += leitura.dados.size();
    }
    curl_easy_cleanup(curl);

    if (!falhou && r.recusados.isEmpty()) {
        r.ok = true;
        // Reports 100 only if andamento did not already do so.
        if (acomp.progresso && prog.ultimo != 100)
            acomp.progresso(100);
        situacao(QStringLiteral("Mensagem aceita pelo servidor para %1 destinatário(s)").arg(r.aceitos));
    } else if (!falhou) {
        // Reached when the transfers went through but some recipients were refused: the error
        // names them, while the status line still tells how many were accepted.
        r.erro = QStringLiteral("Destinatários recusados pelo servidor: ") + r.recusados.join(QStringLiteral(", "));
        situacao(QStringLiteral("Mensagem aceita pelo servidor para %1 destinatário(s)").arg(r.aceitos));
    }
    return r;
}

}  // namespace jov::mail
