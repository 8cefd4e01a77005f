// JOV: campaign office manager.
#include "db/Base.h"
#include "shell/Frm_Principal.h"
#include "ui/Encerramento.h"
#include "ui/Guarda.h"
#include "ui/Mensagens.h"
#include "windows/JanelasNucleo.h"

#include "Frm_Tabela.h"
#include "Registro.h"
#include "pesquisa/JanelasSatelites.h"

#include "fontes/Fontes.h"
#include "motor/Layout.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

namespace {

// One instance per program folder and user: a lock file says whether one runs, and a local
// socket asks it to come to the front.
QString chaveInstancia()
{
    // The canonical path resolves symbolic links, so two routes to the same program folder give
    // the same key.
    const QByteArray pasta = QDir(jov::pastaPrograma()).canonicalPath().toUtf8();
    const QString usuario = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    // The name serves as both lock file name and socket name, so the folder goes in as a short
    // hash: twelve hex digits, or 48 bits of the SHA-1.
    return QStringLiteral("jov-") + usuario + QLatin1Char('-')
           + QString::fromLatin1(QCryptographicHash::hash(pasta, QCryptographicHash::Sha1).toHex().left(12));
}

// Returns false when no server answers within a second. main exits either way, since the lock has
// already shown that another copy runs.
bool avisarInstanciaAtiva(const QString &chave)
{
    QLocalSocket s;
    s.connectToServer(chave);
    if (!s.waitForConnected(1000))
        return false;
    // The receiving side in main never reads this text; the connection alone brings its window to
    // the front.
    s.write("ativar\n");
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
    return true;
}

void carregarTraducoes(QApplication &app)
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *nome : {"qtbase_pt_BR", "qt_pt_BR"}) {
        // The application owns an installed translator and frees it at exit; one that finds no
        // file is deleted here.
        auto *t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(nome), pasta))
            app.installTranslator(t);
        else
            delete t;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Any failure a handler did not expect is shown as one message; the program goes on.
    jov::ui::AplicacaoProtegida app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JOV"));
    QApplication::setApplicationVersion(QStringLiteral(JOV_VERSAO));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    carregarTraducoes(app);
    // Printouts and windows draw with the fonts the program maps its font names to.
    for (const QString &falta : jov::fontes::preparar())
        qWarning("Fonte não encontrada: %s", qPrintable(falta));
    // Report layouts are data files built into the program; a faulty one is named here.
    for (const QString &problema : jov::reports::Layouts::carregar())
        qWarning("%s", qPrintable(problema));

    const QString chave = chaveInstancia();
    QLockFile trava(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(chave + QStringLiteral(".lock")));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(100)) {
        avisarInstanciaAtiva(chave);
        return 0;
    }

    jov::reference::registrarJanelas();
    jov::registry::registrarJanelas();
    jov::registry::registrarJanelasSatelites();
    jov::Frm_Principal principal;
    jov::ligarJanelasNucleo(principal);
    QLocalServer servidor;
    QLocalServer::removeServer(chave);
    servidor.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&servidor, &QLocalServer::newConnection, &principal, [&] {
        while (QLocalSocket *s = servidor.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (principal.isMinimized())
                principal.showMaximized();
            principal.raise();
            principal.activateWindow();
        }
    });
    servidor.listen(chave);

    if (QScreen *tela = QGuiApplication::primaryScreen())
        principal.setGeometry(tela->availableGeometry());  // also without a window manager
    principal.showMaximized();
    principal.iniciar();
    if (jov::ui::programaEncerrando())
        return 0;
    return app.exec();
}
