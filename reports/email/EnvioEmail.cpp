/*
 * Sends one e-mail on a worker thread and reports back through signals on the thread that owns the
 * component. Send copies the account and message fields into local values, drops unusable
 * addresses and starts the thread; the worker posts progress and status as queued calls, and its
 * end queues concluir, which joins it, stores the account values and emits the outcome. fio_
 * doubles as the busy mark, parar_ carries the stop request and resultado_ the outcome across
 * threads. The password goes through a replaceable store, keyed by user and server.
 */
#include "EnvioEmail.h"

#include "mail/Smtp.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace jov::reports {

namespace {

const QString kServico = QStringLiteral("JOV e-mail");

// The system's credential store through QtKeychain; never a plain-text fallback.
class CofreSistema : public CofreSenhas {
public:
    // A missing entry still counts as an answer: respondeu is true and senha stays empty, unlike
    // other errors, which leave respondeu false.
    Leitura ler(const QString &conta) override
    {
        QKeychain::ReadPasswordJob job(kServico);
        // The job lives on the stack, so it must not delete itself when it finishes.
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(conta);
        esperar(job);
        Leitura l;
        if (job.error() == QKeychain::NoError) {
            l.respondeu = true;
            l.senha = job.textData();
        } else if (job.error() == QKeychain::EntryNotFound) {
            l.respondeu = true;
        }
        return l;
    }
    bool gravar(const QString &conta, const QString &senha) override
    {
        QKeychain::WritePasswordJob job(kServico);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(conta);
        job.setTextData(senha);
        esperar(job);
        return job.error() == QKeychain::NoError;
    }

private:
    // Turns the asynchronous job into a blocking call by running a local event loop until finished
    // or 8 seconds pass. User input is held back meanwhile, so no click or key can re-enter the
    // window; timers and other events still run.
    static void esperar(QKeychain::Job &job)
    {
        QEventLoop laco;
        QObject::connect(&job, &QKeychain::Job::finished, &laco, &QEventLoop::quit);
        QTimer::singleShot(8000, &laco, &QEventLoop::quit);  // a store that never answers
        job.start();
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
};

// Returns a reference to the pointer, so the same function serves reading and replacing the
// installed store.
CofreSenhas *&cofreInstalado()
{
    static CofreSenhas *c = nullptr;
    return c;
}

// The server text is part of the key as typed, port included: user u on srv:587 gives u@srv:587, a
// different entry from u@srv.
QString contaDe(const QString &usuario, const QString &servidor) { return usuario + QLatin1Char('@') + servidor; }

// An address as a status line shows it: control characters as "?".
QString visivel(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (!mail::semControles(QString(c)))
            c = QLatin1Char('?');
    return r;
}

}  // namespace

CofreSenhas &cofreSenhas()
{
    static CofreSistema sistema;
    return cofreInstalado() ? *cofreInstalado() : sistema;
}

void definirCofreSenhas(CofreSenhas *cofre) { cofreInstalado() = cofre; }

QString grupoConfiguracaoEmail() { return QStringLiteral("EnvioEmail"); }

// Send fills deixados before the thread starts and the worker writes r; concluir reads both after
// joining the thread, so no lock is needed.
struct EnvioEmail::Resultado {
    mail::ResultadoEnvio r;
    QStringList deixados;  // malformed addresses left out
};

EnvioEmail::EnvioEmail(QObject *parent) : QObject(parent) {}

// Blocks until the worker has returned from mail::enviar. concluir does not run on this path, so
// the account values of that send are not stored and no outcome is signalled.
EnvioEmail::~EnvioEmail()
{
    if (fio_) {
        if (parar_)
            parar_->store(true);
        fio_->wait();
        delete fio_;
    }
}

bool EnvioEmail::enviando() const { return fio_ != nullptr; }

// Merely raises the flag the worker was given; the send ends later, through concluir. Between
// sends parar_ is null and the call does nothing.
void EnvioEmail::interromper()
{
    if (parar_)
        parar_->store(true);
}

void EnvioEmail::Disconnect() { interromper(); }

void EnvioEmail::carregarConfiguracao()
{
    if (!PersistentSettings)
        return;
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("JOV"), QStringLiteral("JOV"));
    s.beginGroup(grupoConfiguracaoEmail());
    SMTPHost = s.value(QStringLiteral("Servidor")).toString();
    From = s.value(QStringLiteral("Email")).toString();
    FromDisplayName = s.value(QStringLiteral("Nome")).toString();
    UserName = s.value(QStringLiteral("Usuario")).toString();
    s.endGroup();
    // Cleared first, so a password from an earlier account cannot stay behind when user or server
    // is empty or the lookup fails.
    Password.clear();
    if (!UserName.isEmpty() && !SMTPHost.isEmpty()) {
        const CofreSenhas::Leitura l = cofreSenhas().ler(contaDe(UserName, SMTPHost));
        if (l.respondeu)
            Password = l.senha;
    }
}

void EnvioEmail::guardarConfiguracao()
{
    if (!PersistentSettings)
        return;
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("JOV"), QStringLiteral("JOV"));
        s.beginGroup(grupoConfiguracaoEmail());
        s.setValue(QStringLiteral("Servidor"), SMTPHost);
        s.setValue(QStringLiteral("Email"), From);
        s.setValue(QStringLiteral("Nome"), FromDisplayName);
        s.setValue(QStringLiteral("Usuario"), UserName);
        s.endGroup();
        s.sync();
    }
    if (!UserName.isEmpty() && !cofreSenhas().gravar(contaDe(UserName, SMTPHost), Password))
        emit Status(QStringLiteral("Nenhum cofre de senhas do sistema respondeu: a senha não foi guardada e "
                                   "terá de ser digitada no próximo uso."));
}

// Runs on the caller's thread up to fio_->start(). Both early failures emit SendFailed and
// finished before this method returns, so callers must be ready for those signals during the call.
void EnvioEmail::Send()
{
    if (fio_)
        return;
    mail::ServidorSmtp servidor;
    if (!mail::lerServidor(SMTPHost, servidor)) {
        emit SendFailed(QStringLiteral("Servidor SMTP inválido: use servidor ou servidor:porta"));
        emit finished();
        return;
    }
    servidor.usuario = UserName;
    servidor.senha = Password;
    servidor.tempoLimiteMs = tempoLimiteMs;
    servidor.autoridadesConfiaveis = autoridadesConfiaveis;

    mail::MensagemEmail m;
    m.de = {FromDisplayName.trimmed(), From.trimmed()};
    if (!Recipient.trimmed().isEmpty())
        m.para = {{QString(), Recipient.trimmed()}};
    m.assunto = Subject;
    m.corpo = Message;
    m.prioridade = Priority;
    m.confirmacao = Receipt;
    for (const QString &a : Attachment.split(AsciiSeparator, Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            m.anexos << a.trimmed();

    auto res = std::make_shared<Resultado>();
    int vazios = 0;
    // Empty parts are kept here so they can be counted: a;;b; yields two valid entries and two
    // blanks. Blanks produce a status line, while malformed entries also go into deixados and turn
    // the final outcome into a failure.
    for (const QString &bruto : BccList.split(AsciiSeparator)) {
        const QString e = bruto.trimmed();
        if (e.isEmpty()) {
            ++vazios;
            continue;
        }
        if (!mail::enderecoValido(e)) {
            res->deixados << visivel(e);
            emit Status(QStringLiteral("Endereço inválido deixado de fora: %1").arg(visivel(e)));
            continue;
        }
        m.ocultos.append({QString(), e});
    }
    if (vazios > 0)
        emit Status(QStringLiteral("Destinatários sem endereço de e-mail deixados de fora: %1").arg(vazios));
    if (m.ocultos.isEmpty()) {
        emit SendFailed(QStringLiteral("Nenhum endereço de e-mail válido entre os destinatários"));
        guardarConfiguracao();
        emit finished();
        return;
    }

    // Each send gets its own flag and result. The lambda holds shared pointers to both, which
    // keeps the raw pointer in a.interromper valid for the whole transfer.
    parar_ = std::make_shared<std::atomic<bool>>(false);
    resultado_ = res;
    QPointer<EnvioEmail> eu(this);
    auto parar = parar_;
    fio_ = QThread::create([servidor, m, res, parar, eu] {
        mail::Acompanhamento a;
        a.interromper = parar.get();
        a.progresso = [eu](int pc) {
            // Called on the worker thread; the queued call moves the signal to the component's
            // thread, where eu is checked again before use.
            QMetaObject::invokeMethod(eu, [eu, pc] { if (eu) emit eu->Progress(pc); }, Qt::QueuedConnection);
        };
        a.situacao = [eu](const QString &linha) {
            QMetaObject::invokeMethod(eu, [eu, linha] { if (eu) emit eu->Status(linha); }, Qt::QueuedConnection);
        };
        res->r = mail::enviar(servidor, m, a);
    });
    connect(fio_, &QThread::finished, this, &EnvioEmail::concluir, Qt::QueuedConnection);
    fio_->start();
}

// Clears fio_ before emitting anything, so enviando() is already false in the handlers and they
// may close the window or send again.
void EnvioEmail::concluir()
{
    if (!fio_)
        return;
    fio_->wait();
    delete fio_;
    fio_ = nullptr;
    // Taken into a local, so a new Send from a handler cannot replace the result still being
    // reported.
    const std::shared_ptr<Resultado> res = std::move(resultado_);
    parar_.reset();
    guardarConfiguracao();
    // Success needs every non-blank address to have been well formed. With three addresses and one
    // malformed, the other two are sent, yet SendFailed is emitted, naming the one left out.
    if (res->r.ok && res->deixados.isEmpty()) {
        emit SendSuccesful();
    } else {
        QString explicacao = res->r.erro;
        if (!res->deixados.isEmpty()) {
            if (!explicacao.isEmpty())
                explicacao += QStringLiteral("\r\n");
            explicacao += QStringLiteral("Endereços inválidos, não enviados: ") + res->deixados.join(QStringLiteral(", "));
        }
        emit SendFailed(explicacao);
    }
    emit finished();
}

}  // namespace jov::reports
