#pragma once
// The postal-code base download window: fetches one state's (or the whole country's) base
// as a ZIP archive over HTTP and installs it in the database folder.
#include <QDialog>

#include "InstalacaoCep.h"

#include <QFile>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace jov::ui {
class QuindleButton;
class Temporizador;
}

namespace jov::manutencao {

class ClienteHttp;

// "1,5 KB": the count in B, KB, MB or GB, two decimals at most (halves to even), decimal comma.
QString formatoBytes(qint64 n);

// An address split as the window splits it: "http://" and "www." dropped, the path from the
// first "/", the port after ":" (80 when none; 0 when it is not a number).
struct EnderecoHttp {
    QString host;
    int porta = 80;
    QString caminho;
};
EnderecoHttp dividirEndereco(const QString &endereco);

// The archive's path on the server for an entry of the state list ("" when none).
QString caminhoArquivo(const QString &entrada);

// The server's host (setting Servidor of [Download] in jov.ini).
QString servidorCeps();

// How the window asks where to store the archive; tests replace it. Returns "" on cancel.
std::function<QString(QWidget *pai, const QString &proposto)> &dialogoSalvarCep();

class Frm_Download : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Download(QWidget *parent = nullptr);
    ~Frm_Download() override;

    QComboBox *CboUF;
    QLabel *lblArquivo;
    QLabel *lblVelocidade;
    QLabel *lblRestante;
    QLabel *lblCompleto;
    QProgressBar *ProgressBar1;
    QLabel *lblPorcentagem;
    QLabel *lblStatus;           // the status label
    QLabel *StatusBar1;          // the status panel
    QPushButton *cmdIniciar;
    ui::QuindleButton *cmdCancelar;
    ui::QuindleButton *cmdfim;

    void escolherEstado();       // the state list lost the focus
    void iniciar();
    void cancelar();
    QString caminhoEscolhido() const { return caminho_; }
    QString arquivoLocal() const { return arquivo_.fileName(); }
    bool ocupado() const;
    const ResultadoInstalacao &ultimaInstalacao() const { return instalacao_; }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void conectar(const EnderecoHttp &e);
    void aoConectar();
    void aoCabecalho(const QString &codigo, const QString &palavra3, const QList<QByteArray> &linhas);
    void aoDados(const QByteArray &bloco);
    void aoTerminar(bool ok, const QString &erro);
    void atualizarExibicao(bool final);
    void extrair();
    void instalar();
    void parar();                 // stops without unpacking: the postal-code base is reopened
    void descartarArquivo();      // closes and deletes the archive of a download that failed
    void reabrirCep();
    void rotulo(const QString &texto, const QColor &cor);
    void ampulheta(bool ligar);
    void sair();

    ClienteHttp *http_;
    ui::Temporizador *espera2_;
    ui::Temporizador *Timer1;     // 4000 ms, then the unpacking
    ui::Temporizador *espera5_;
    QString caminho_;             // archive path on the server
    QFile arquivo_;
    QString nomeProposto_;
    EnderecoHttp atual_;
    qint64 esperado_ = -1;
    qint64 recebidos_ = 0;
    qint64 inicio_ = 0;
    qint64 ultimaExibicao_ = 0;
    int redirecionamentos_ = 0;
    ResultadoInstalacao instalacao_;
    bool baixando_ = false;
    bool cepFechado_ = false;
    bool ampulheta_ = false;
};

}  // namespace jov::manutencao
