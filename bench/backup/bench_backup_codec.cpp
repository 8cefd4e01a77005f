// The codec of the backup benchmark in a process of its own: encodes or decodes one file into
// another and prints "<seconds> <peak KiB above the process's own before the work>".
//   bench_backup_codec --encode|--decode FROM TO
#include "clsHuffman.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

// A field of /proc/self/status in KiB: VmRSS, or VmHWM for the process's own peak (getrusage's
// figure would include the parent's before exec).
long statusKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo)).trimmed().split(' ').first().toLong();
    return 0;
}

// Codes one file and prints "<seconds> <peak KiB above the start>".
int filho(const QString &modo, const QString &de, const QString &para)
{
    const long inicio = statusKb("VmRSS:");
    jov::backup::clsHuffman h;
    QElapsedTimer t;
    t.start();
    const jov::backup::HuffmanResult r = modo == QLatin1String("--encode") ? h.EncodeFile(de, para) : h.DecodeFile(de, para, QString());
    const double s = double(t.nsecsElapsed()) / 1e9;
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.detail));
        return 1;
    }
    std::printf("%.6f %ld\n", s, std::max(0L, statusKb("VmHWM:") - inicio));
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || (QByteArray(argv[1]) != "--encode" && QByteArray(argv[1]) != "--decode")) {
        std::fprintf(stderr, "usage: bench_backup_codec --encode|--decode FROM TO\n");
        return 2;
    }
    return filho(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
}
