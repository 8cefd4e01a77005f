/*
 * Mounts a tmpfs of limited size over a temporary folder and takes up or gives back its room
 * through one filler file. The constructor either mounts or leaves the reason in motivo_, so
 * montado has to be asked before the folder is used: without a mount, encher would write to the
 * disk that holds the folder. encher and liberar share the filler's name, and the destructor
 * detaches the mount.
 */
#include "DiscoPequeno.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace jov::testing {

namespace {
const char *kEnchimento = ".enchimento";
}

DiscoPequeno::DiscoPequeno(qint64 bytes)
{
    if (!ponto_.isValid()) {
        motivo_ = QStringLiteral("pasta temporária");
        return;
    }
    // The default size gives "size=8388608,mode=0755".
    const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("jov-teste", QFile::encodeName(ponto_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                opcoes.constData())
        != 0) {
        // errno is read at once, before another call can change it.
        motivo_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    montado_ = true;
}

DiscoPequeno::~DiscoPequeno()
{
    // Without a mount there is nothing to detach; the folder itself goes afterwards, with ponto_.
    if (!montado_)
        return;
    // Files still open (a connection not yet closed) must not keep the mount: detach it.
    ::umount2(QFile::encodeName(ponto_.path()).constData(), MNT_DETACH);
}

void DiscoPequeno::encher()
{
    const QByteArray caminho = QFile::encodeName(ponto_.filePath(QString::fromLatin1(kEnchimento)));
    // O_APPEND lets a second call go on behind a filler that is already there.
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    static const char zeros[4096] = {};
    for (;;) {
        const ssize_t n = ::write(fd, zeros, sizeof zeros);
        if (n <= 0)
            break;
    }
    // The last partial block too.
    while (::write(fd, zeros, 1) == 1) {
    }
    ::close(fd);
}

void DiscoPequeno::liberar() { QFile::remove(ponto_.filePath(QString::fromLatin1(kEnchimento))); }

// -1 tells a failed query from a full disk, which gives 0.
qint64 DiscoPequeno::livre() const
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(ponto_.path()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

}  // namespace jov::testing
