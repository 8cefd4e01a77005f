#pragma once
// The mail component of the mass e-mail window: one message with its attachments to many
// blind copies, sent on a thread of its own so the window keeps answering; progress,
// status lines, success and failure come back as signals on the window's thread.
//
// Account values live per user of the operating system: server, sender, name and user in
// the user's settings (never in the program's files or database), the password in the
// system's credential store, or nowhere when no store answers.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

namespace jov::mail {
class Interrupcao;
}

namespace jov::reports {

// Where the mail password is kept. The default is the system's store (QtKeychain); tests
// install a fake.
class CofreSenhas {
public:
    virtual ~CofreSenhas() = default;
    struct Leitura {
        bool respondeu = false;  // the store answered (a password may still be absent)
        QString senha;
    };
    virtual Leitura ler(const QString &conta) = 0;
    // False when the password could not be kept.
    virtual bool gravar(const QString &conta, const QString &senha) = 0;
};
CofreSenhas &cofreSenhas();
void definirCofreSenhas(CofreSenhas *cofre);  // not owned; nullptr restores the system's

class EnvioEmail : public QObject {
    Q_OBJECT
public:
    explicit EnvioEmail(QObject *parent = nullptr);
    ~EnvioEmail() override;  // stops a send still running and waits for it

    // Account values, kept between runs once PersistentSettings is on.
    bool PersistentSettings = false;
    QString SMTPHost, From, FromDisplayName, UserName, Password;
    // One message.
    QString BccList;      // addresses separated by AsciiSeparator
    QString Recipient;    // the To: address
    QString Subject, Message;
    QString Attachment;   // paths separated by AsciiSeparator
    QString AsciiSeparator = QStringLiteral(";");
    int Priority = 3;     // 1 high, 3 normal, 5 low
    bool Receipt = false;
    // Certificate authorities trusted besides the system's (a PEM file), for a private server.
    QString autoridadesConfiaveis;
    // Limits on the server's silence (each reply, and stalls of the upload) and on
    // connecting; none on the whole send.
    int silencioMs = 30000;
    int conexaoMs = 15000;

    // Reads the kept account values (PersistentSettings on).
    void carregarConfiguracao();
    // Starts the send and returns at once; finished() follows SendSuccesful or SendFailed.
    void Send();
    bool enviando() const;
    // Stops a running send at once (its connection is shut down); SendFailed and
    // finished() follow.
    void interromper();
    // The closing call: stops a send still running.
    void Disconnect();

signals:
    void Progress(int percentual);
    void Status(const QString &linha);
    void SendSuccesful();
    void SendFailed(const QString &explicacao);
    void finished();

private:
    void guardarConfiguracao();
    void concluir();

    QThread *fio_ = nullptr;
    std::shared_ptr<mail::Interrupcao> interrupcao_;
    struct Resultado;
    std::shared_ptr<Resultado> resultado_;
};

// The settings group of the account values (user scope).
QString grupoConfiguracaoEmail();

}  // namespace jov::reports
