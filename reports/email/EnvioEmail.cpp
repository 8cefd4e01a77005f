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

struct EnvioEmail::Resultado {
    mail::ResultadoEnvio r;
    // Each address of the blind-copy list, in its order, as shown: its place among the
    // message's recipients, or -1 when it was left out as malformed.
    QList<std::pair<QString, int>> enderecos;
};

namespace {

// What the failure message says after its lead line: how many of the listed addresses got
// the message and which did not, then why the send stopped. Empty when every one got it.
QString explicacao(const QList<std::pair<QString, int>> &enderecos, const mail::ResultadoEnvio &r)
{
    int enviados = 0;
    bool deixados = false;
    QStringList falta;
    for (const auto &[email, i] : enderecos) {
        if (i >= 0 && i < r.destinos.size() && r.destinos[i].entrega == mail::Entrega::Aceita) {
            ++enviados;
        } else {
            falta << email;
            deixados = deixados || i < 0;
        }
    }
    if (falta.isEmpty() && r.falha == mail::Falha::Nenhuma)
        return QString();
    QStringList linhas;
    // A failure before anything went says only why; otherwise say who got it.
    if (!falta.isEmpty() && (enviados > 0 || deixados || r.falha == mail::Falha::Nenhuma)) {
        QString l = QStringLiteral("Enviado a %1 de %2 destinatários; não enviado a: %3")
                        .arg(enviados)
                        .arg(enderecos.size())
                        .arg(falta.mid(0, 10).join(QStringLiteral(", ")));
        if (falta.size() > 10)
            l += QStringLiteral(" e mais %1").arg(falta.size() - 10);
        linhas << l;
    }
    if (deixados)
        linhas << QStringLiteral("Endereços inválidos ficaram de fora.");
    if (!r.erro.isEmpty())
        linhas << r.erro;
    return linhas.join(QStringLiteral("\r\n"));
}

}  // namespace

EnvioEmail::EnvioEmail(QObject *parent) : QObject(parent) {}

EnvioEmail::~EnvioEmail()
{
    if (fio_) {
        interromper();
        fio_->wait();
        delete fio_;
    }
}

bool EnvioEmail::enviando() const { return fio_ != nullptr; }

void EnvioEmail::interromper()
{
    if (interrupcao_)
        interrupcao_->interromper();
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
    servidor.silencioMs = silencioMs;
    servidor.conexaoMs = conexaoMs;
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
    for (const QString &bruto : BccList.split(AsciiSeparator)) {
        const QString e = bruto.trimmed();
        if (e.isEmpty()) {
            ++vazios;
            continue;
        }
        if (!mail::enderecoValido(e)) {
            res->enderecos.append({visivel(e), -1});
            emit Status(QStringLiteral("Endereço inválido deixado de fora: %1").arg(visivel(e)));
            continue;
        }
        m.ocultos.append({QString(), e});
        res->enderecos.append({e, int(m.para.size() + m.ocultos.size() - 1)});
    }
    if (vazios > 0)
        emit Status(QStringLiteral("Destinatários sem endereço de e-mail deixados de fora: %1").arg(vazios));
    if (m.ocultos.isEmpty()) {
        res->r.falha = mail::Falha::Dados;
        res->r.erro = QStringLiteral("Nenhum endereço de e-mail válido entre os destinatários.");
        emit SendFailed(explicacao(res->enderecos, res->r));
        guardarConfiguracao();
        emit finished();
        return;
    }

    interrupcao_ = std::make_shared<mail::Interrupcao>();
    resultado_ = res;
    QPointer<EnvioEmail> eu(this);
    auto interrupcao = interrupcao_;
    fio_ = QThread::create([servidor, m, res, interrupcao, eu] {
        mail::Acompanhamento a;
        a.interrupcao = interrupcao.get();
        a.progresso = [eu](int pc) {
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

void EnvioEmail::concluir()
{
    if (!fio_)
        return;
    fio_->wait();
    delete fio_;
    fio_ = nullptr;
    const std::shared_ptr<Resultado> res = std::move(resultado_);
    interrupcao_.reset();
    guardarConfiguracao();
    const QString falha = explicacao(res->enderecos, res->r);
    if (falha.isEmpty())
        emit SendSuccesful();
    else
        emit SendFailed(falha);
    emit finished();
}

}  // namespace jov::reports
