#include "Smtp.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

#include <curl/curl.h>

#include <mutex>

namespace jov::mail {

namespace {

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
    for (const QByteArray &p : pedacosUtf8(texto.toUtf8(), 42)) {
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return saida;
}

QByteArray dataRfc5322(const QDateTime &d)
{
    const QLocale c = QLocale::c();
    const int desvio = d.offsetFromUtc() / 60;
    const QString fuso = QString::asprintf("%c%02d%02d", desvio < 0 ? '-' : '+',
                                           std::abs(desvio) / 60, std::abs(desvio) % 60);
    return (c.toString(d, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + fuso).toLatin1();
}

struct Leitura {
    QByteArray dados;
    qsizetype pos = 0;
};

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
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool semControles(const QString &texto)
{
    for (QChar c : texto)
        if (controle(c))
            return false;
    return true;
}

bool enderecoValido(const QString &email)
{
    if (email.isEmpty() || email.size() > 254 || !semControles(email))
        return false;
    static const QString proibidos = QStringLiteral(" <>()[],;:\"\\");
    for (QChar c : email)
        if (proibidos.contains(c) || c.unicode() > 0x7e)
            return false;
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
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
    if (m.para.isEmpty())
        return QStringLiteral("Nenhum destinatário");
    for (const Endereco &e : m.para) {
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
        q.replace("\\", "\\\\").replace("\"", "\\\"");
        return "\"" + q + "\" " + endereco;
    }
    return palavrasCodificadas(e.nome) + " " + endereco;
}

QByteArray quotedPrintable(const QString &texto)
{
    QString t = texto;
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
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !ultimo))
                pedaco = QByteArray(1, char(b));
            else
                pedaco = QByteArray("=") + hex[b >> 4] + hex[b & 15];
            // Keep every physical line at 76 characters or fewer, soft break included.
            if (atual.size() + pedaco.size() > 75) {
                saida += atual + "=\r\n";
                atual.clear();
            }
            atual += pedaco;
        }
        saida += atual + "\r\n";
    }
    return saida;
}

QByteArray montarMensagem(const MensagemEmail &m, const QDateTime &data, const QByteArray &id)
{
    QByteArray para;
    for (const Endereco &e : m.para) {
        if (!para.isEmpty())
            para += ",\r\n ";
        para += enderecoCabecalho(e);
    }
    QByteArray msg;
    msg += "Date: " + dataRfc5322(data) + "\r\n";
    msg += "From: " + enderecoCabecalho(m.de) + "\r\n";
    msg += "To: " + para + "\r\n";
    msg += campoCabecalho("Subject", m.assunto) + "\r\n";
    msg += "Message-ID: <" + id + ">\r\n";
    msg += "MIME-Version: 1.0\r\n";
    msg += "Content-Type: text/plain; charset=UTF-8\r\n";
    msg += "Content-Transfer-Encoding: quoted-printable\r\n";
    msg += "\r\n";
    // No dot-stuffing here: libcurl doubles a leading "." of every upload line itself.
    msg += quotedPrintable(m.corpo);
    return msg;
}

ResultadoEnvio enviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem)
{
    ResultadoEnvio r;
    r.erro = validar(servidor, mensagem);
    if (!r.erro.isEmpty())
        return r;

    iniciarCurl();
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.erro = QStringLiteral("Falha ao iniciar o envio de e-mail");
        return r;
    }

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
    curl_slist *rcpt = nullptr;
    for (const Endereco &e : mensagem.para)
        rcpt = curl_slist_append(rcpt, ("<" + e.email.toLatin1() + ">").constData());

    QByteArray id = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "."
                    + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "@"
                    + mensagem.de.email.section(QLatin1Char('@'), 1).toLatin1();
    Leitura leitura;
    leitura.dados = montarMensagem(mensagem, QDateTime::currentDateTime(), id);

    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray senha = servidor.senha.toUtf8();
    char erroCurl[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erroCurl);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(servidor.tempoLimiteMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(servidor.tempoLimiteMs));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, lerCorpo);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitura.dados.size()));
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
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

    const CURLcode res = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.codigoResposta);
    if (res == CURLE_OK) {
        r.ok = true;
    } else {
        r.erro = QString::fromUtf8(erroCurl[0] ? erroCurl : curl_easy_strerror(res));
        if (r.codigoResposta > 0)
            r.erro += QStringLiteral(" (resposta %1)").arg(r.codigoResposta);
    }
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace jov::mail
