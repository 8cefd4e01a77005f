#include "ClienteHttp.h"

#include <QSocketNotifier>

#include <curl/curl.h>

namespace jov::manutencao {

namespace {

// A reply head is a few hundred bytes; past this it is no reply of a real server.
constexpr qint64 kMaiorCabeca = 64 * 1024;

}  // namespace

QString textoCabecalhoLongo() { return QStringLiteral("Resposta inválida do servidor (cabeçalho longo demais)."); }

ClienteHttp::ClienteHttp(QObject *parent) : QObject(parent)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &ClienteHttp::aoSoquete);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &ClienteHttp::aoTemporizador);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timer_.setSingleShot(true);
    // A new transfer has no socket to watch yet. Adding it makes curl ask for a timeout, and this
    // call gives the transfer its first push.
    connect(&timer_, &QTimer::timeout, this, [this] { acao(CURL_SOCKET_TIMEOUT, 0); });
}

ClienteHttp::~ClienteHttp()
{
    // The transfer must leave the multi handle before that is destroyed. Both steps can still call
    // aoSoquete, so the notifiers left over are deleted last.
    limpar();
    curl_multi_cleanup(multi_);
    for (auto &n : soquetes_) {
        delete n.ler;
        delete n.escrever;
    }
}

bool ClienteHttp::iniciar(const QString &host, int porta, const QString &caminho, QString *erro)
{
    fechar();
    if (emAcao_) {
        // Called from one of this transfer's signals: start once curl has let go of it.
        QMetaObject::invokeMethod(this, [this, host, porta, caminho] {
            QString e;
            if (!iniciar(host, porta, caminho, &e))
                emit terminado(false, e);
        }, Qt::QueuedConnection);
        return true;
    }
    easy_ = curl_easy_init();
    parado_ = false;
    linhas_.clear();
    tamanhoCabeca_ = 0;
    cabecaLonga_ = false;
    cabecaCompleta_ = false;
    const QByteArray url = (QStringLiteral("http://") + host + QLatin1Char(':') + QString::number(porta) + caminho).toUtf8();
    cabecalhos_ = curl_slist_append(nullptr, ("Host: " + host.toUtf8()).constData());
    cabecalhos_ = curl_slist_append(cabecalhos_, "Connection: close");
    cabecalhos_ = curl_slist_append(cabecalhos_, "Accept: */*");
    cabecalhos_ = curl_slist_append(cabecalhos_, "Accept-Encoding: binary");
    curl_easy_setopt(easy_, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, cabecalhos_);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, 512L * 1024L);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &ClienteHttp::aoCabecalho);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &ClienteHttp::aoDados);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &ClienteHttp::aoConectar);
    curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
    const CURLMcode m = curl_multi_add_handle(multi_, easy_);
    if (m != CURLM_OK) {
        if (erro)
            *erro = QString::fromUtf8(curl_multi_strerror(m));
        limpar();
        return false;
    }
    return true;
}

void ClienteHttp::fechar()
{
    parado_ = true;
    if (!easy_)
        return;
    if (emAcao_) {
        // curl is inside this transfer: its callbacks now refuse, and it goes once curl returns.
        QMetaObject::invokeMethod(this, [this, e = easy_] {
            // By the time this runs verificarFim may have cleaned up or another transfer may have
            // begun, so only the same, still stopped handle is released.
            if (easy_ == e && parado_)
                limpar();
        }, Qt::QueuedConnection);
        return;
    }
    limpar();
}

void ClienteHttp::limpar()
{
    if (easy_) {
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    curl_slist_free_all(cabecalhos_);
    cabecalhos_ = nullptr;
}

int ClienteHttp::aoConectar(void *eu, char *, char *, int, int)
{
    auto *c = static_cast<ClienteHttp *>(eu);
    // A slot of conectado may call fechar, so parado_ is read again after the signal to abort
    // before the request is sent.
    if (!c->parado_)
        emit c->conectado();
    return c->parado_ ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

size_t ClienteHttp::aoCabecalho(char *p, size_t tamanho, size_t n, void *eu)
{
    auto *c = static_cast<ClienteHttp *>(eu);
    const size_t total = tamanho * n;
    if (c->parado_)
        return 0;
    c->tamanhoCabeca_ += qint64(total);
    if (c->tamanhoCabeca_ > kMaiorCabeca) {
        c->cabecaLonga_ = true;
        return 0;
    }
    QByteArray linha(p, qsizetype(total));
    if (linha != "\r\n" && linha != "\n") {
        c->linhas_.append(linha.trimmed());
        return total;
    }
    // End of the head: the status line's words, separated by single spaces.
    const QList<QByteArray> palavras = c->linhas_.value(0).split(' ');
    const QString codigo = QString::fromLatin1(palavras.value(1));
    const QString terceira = QString::fromLatin1(palavras.value(2));
    const QList<QByteArray> linhas = c->linhas_;
    c->linhas_.clear();
    c->cabecaCompleta_ = true;
    const bool segue = codigo == QLatin1String("200");
    if (!segue)
        c->parado_ = true;  // no body of a reply that is not the file
    emit c->cabecalho(codigo, terceira, linhas);
    return segue && !c->parado_ ? total : 0;
}

size_t ClienteHttp::aoDados(char *p, size_t tamanho, size_t n, void *eu)
{
    auto *c = static_cast<ClienteHttp *>(eu);
    const size_t total = tamanho * n;
    if (c->parado_)
        return 0;
    // The block only points into curl's buffer and is valid until the slot returns; a slot that
    // keeps it must make a deep copy.
    emit c->dados(QByteArray::fromRawData(p, qsizetype(total)));
    return c->parado_ ? 0 : total;
}

int ClienteHttp::aoSoquete(CURL *, int s, int what, void *eu, void *)
{
    auto *c = static_cast<ClienteHttp *>(eu);
    Notificadores &n = c->soquetes_[s];
    if (what == CURL_POLL_REMOVE) {
        // This can run inside the activated signal of one of these notifiers, so they are switched
        // off now and deleted later. The reference n is dead after the remove below.
        for (QSocketNotifier *q : {n.ler, n.escrever})
            if (q) {
                q->setEnabled(false);
                q->deleteLater();
            }
        c->soquetes_.remove(s);
        return 0;
    }
    if (!n.ler) {
        n.ler = new QSocketNotifier(qintptr(s), QSocketNotifier::Read, c);
        connect(n.ler, &QSocketNotifier::activated, c, [c, s] { c->acao(s, CURL_CSELECT_IN); });
    }
    if (!n.escrever) {
        n.escrever = new QSocketNotifier(qintptr(s), QSocketNotifier::Write, c);
        connect(n.escrever, &QSocketNotifier::activated, c, [c, s] { c->acao(s, CURL_CSELECT_OUT); });
    }
    n.ler->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    n.escrever->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    return 0;
}

int ClienteHttp::aoTemporizador(CURLM *, long ms, void *eu)
{
    auto *c = static_cast<ClienteHttp *>(eu);
    c->timer_.stop();
    // A negative time means no timer. Zero still goes through the event loop, because curl must
    // not be entered again from its own callback.
    if (ms >= 0)
        c->timer_.start(int(ms));
    return 0;
}

void ClienteHttp::acao(int soquete, int eventos)
{
    int correndo = 0;
    ++emAcao_;
    curl_multi_socket_action(multi_, curl_socket_t(soquete), eventos, &correndo);
    --emAcao_;
    verificarFim();
}

void ClienteHttp::verificarFim()
{
    int restantes = 0;
    while (CURLMsg *m = curl_multi_info_read(multi_, &restantes)) {
        if (m->msg != CURLMSG_DONE || m->easy_handle != easy_)
            continue;
        const CURLcode r = m->data.result;
        const bool avisar = !parado_;
        // curl refuses a head line of more than 100 kB as if memory had run out.
        const bool longa = cabecaLonga_ || (r == CURLE_OUT_OF_MEMORY && !cabecaCompleta_);
        limpar();
        if (avisar)
            emit terminado(r == CURLE_OK, r == CURLE_OK ? QString()
                                          : longa       ? textoCabecalhoLongo()
                                                        : QString::fromUtf8(curl_easy_strerror(r)));
        return;
    }
}

}  // namespace jov::manutencao
