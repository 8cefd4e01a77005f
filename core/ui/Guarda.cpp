/*
 * Runs event deliveries inside one try block: AplicacaoProtegida::notify() hands the normal
 * QApplication delivery to entregarProtegido(), and relatar() turns an escaped exception into a
 * log entry and a critical message. The sender of the failed event then gets false.
 */
#include "Guarda.h"

#include "db/Base.h"
#include "ui/Mensagens.h"

#include <QGuiApplication>

namespace jov::ui {

QString textoFalhaInesperada(const std::exception *e)
{
    const QString motivo = e ? QString::fromUtf8(e->what()) : QString();
    // An error with ocupada() set is shown with its own text alone, without the general sentence
    // in front.
    if (const auto *d = dynamic_cast<const db::DbError *>(e); d && d->ocupada())
        return motivo;
    return QStringLiteral("Não foi possível concluir a operação.")
           + (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo);
}

namespace {

void relatar(const std::exception *e)
{
    static bool relatando = false;
    const QString texto = textoFalhaInesperada(e);
    registrarOcorrencia(QStringLiteral("Falha não tratada: ") + texto);
    if (relatando)
        return;  // a failure while the message is up is only logged
    relatando = true;
    // Override cursors stack, so they are popped until none is left; otherwise a wait cursor would
    // stay over the message.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    try {
        msgBox(texto, Icone::Critico);
    } catch (...) {
    }
    relatando = false;
}

}  // namespace

bool entregarProtegido(const std::function<bool()> &entrega)
{
    try {
        return entrega();
    } catch (const std::exception &e) {
        relatar(&e);
    } catch (...) {
        relatar(nullptr);
    }
    return false;
}

bool AplicacaoProtegida::notify(QObject *receptor, QEvent *evento)
{
    return entregarProtegido([&] { return QApplication::notify(receptor, evento); });
}

}  // namespace jov::ui
