#include "FalhaGravacao.h"

#include "Database.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace jov::db {

bool semEspaco(const QString &caminho)
{
    QFileInfo fi(caminho);
    const QString pasta = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    QStorageInfo disco(pasta);
    if (!disco.isValid())
        return false;
    disco.refresh();
    // A write that failed for want of room leaves less than a block or so; a little more
    // covers writes in flight elsewhere.
    return disco.bytesAvailable() < 64 * 1024;
}

QString motivoFalhaGravacao(const QFileDevice &arquivo)
{
    if (semEspaco(arquivo.fileName()))
        return textoDiscoCheio();
    const QString t = arquivo.errorString();
    return t.isEmpty() || t == QLatin1String("Unknown error") ? QStringLiteral("erro de gravação") : t;
}

bool concluirGravacao(QSaveFile &arquivo)
{
    if (!arquivo.flush()) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}

}  // namespace jov::db
