#pragma once
// One HTTP/1.0 GET at a time through libcurl's multi interface, driven by the Qt event loop
// (socket notifiers and a timer), so the window repaints and can cancel while data comes in.
//
// Redirections are not followed here: the head is handed over as it came and, unless the
// status is 200, the transfer stops before any body is delivered. close() and start() may be
// called from the signals' slots.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

class QSocketNotifier;

namespace jov::manutencao {

QString textoCabecalhoLongo();

class ClienteHttp : public QObject {
    Q_OBJECT
public:
    explicit ClienteHttp(QObject *parent = nullptr);
    ~ClienteHttp() override;

    // Connects to host:port and asks for `caminho` (request lines: GET ... HTTP/1.0, Host
    // without the port, Connection: close, Accept: */*, Accept-Encoding: binary).
    bool iniciar(const QString &host, int porta, const QString &caminho, QString *erro = nullptr);
    // Closes the connection; no further signal comes from it.
    void fechar();
    bool ativo() const { return easy_ != nullptr; }

signals:
    void conectado();
    // The whole reply head: its status line's words and every header line.
    void cabecalho(const QString &codigo, const QString &palavra3, const QList<QByteArray> &linhas);
    void dados(const QByteArray &bloco);
    // The server closed the connection (ok) or the transfer failed (`erro`; a head longer
    // than a real server sends fails with textoCabecalhoLongo()).
    void terminado(bool ok, const QString &erro);

private:
    static size_t aoCabecalho(char *p, size_t tamanho, size_t n, void *eu);
    static size_t aoDados(char *p, size_t tamanho, size_t n, void *eu);
    static int aoConectar(void *eu, char *, char *, int, int);
    static int aoSoquete(CURL *easy, int s, int what, void *eu, void *);
    static int aoTemporizador(CURLM *multi, long ms, void *eu);
    void acao(int soquete, int eventos);
    void verificarFim();
    void limpar();

    CURLM *multi_ = nullptr;
    CURL *easy_ = nullptr;
    curl_slist *cabecalhos_ = nullptr;
    QTimer timer_;
    struct Notificadores {
        QSocketNotifier *ler = nullptr;
        QSocketNotifier *escrever = nullptr;
    };
    QHash<int, Notificadores> soquetes_;
    QList<QByteArray> linhas_;
    qint64 tamanhoCabeca_ = 0;  // bytes of the reply heads so far
    bool cabecaLonga_ = false;
    bool cabecaCompleta_ = false;
    bool parado_ = false;       // head refused or closed: no more signals of this transfer
    int emAcao_ = 0;
};

}  // namespace jov::manutencao
