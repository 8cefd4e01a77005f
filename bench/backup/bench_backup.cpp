// Backup and restore of a jov.mdb of generated people (default 1,000,000), in one run:
//  * the codec file to file, each run in a fresh process (bench_backup_codec), against
//    `zstd -1 -T1` (encode) and `zstd -d` (decode) of the same file to a file, best of
//    --repeat runs, also with `sync` of zstd's output (the codec syncs its file before it
//    takes its name); goal: at most 1x each;
//  * the peak memory of encode and decode above the same process's own before the work
//    (goal: under 64 MiB);
//  * the whole backup (compaction, copy, check, encode, read-back) and the whole restore
//    (decode, validate, swap), each step's time beside.
//
//   bench_backup [people] [--folder DIR] [--repeat 3]
// The generated database is kept in DIR (default /tmp/jov-backup-bench/<people>) for later runs.
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "MkDb.h"
#include "backup/CopiaSeguranca.h"
#include "clsHuffman.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace jov;

namespace {

using bench::falhar;

struct Medida {
    double processo = 1e300;  // whole process, start to end
    double codec = 1e300;
    long memoriaKb = 0;
};

Medida rodarFilho(const QString &modo, const QString &de, const QString &para)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(JOV_BACKUP_CODEC), {modo, de, para});
    if (!p.waitForStarted(10000) || !p.waitForFinished(-1) || p.exitCode() != 0)
        falhar(QStringLiteral("child ") + modo + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    Medida m;
    m.processo = double(t.nsecsElapsed()) / 1e9;
    const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split(' ');
    m.codec = campos.value(0).toDouble();
    m.memoriaKb = campos.value(1).toLong();
    return m;
}

// zstd writing `saida`; with `sincronizar`, then `sync saida` (the codec's files are synced to
// disk before they take their name, so that is the same durable work).
double rodarFerramenta(const QStringList &args, const QString &saida, bool sincronizar)
{
    QElapsedTimer t;
    t.start();
    for (const auto &[programa, argumentos] :
         {std::pair<QString, QStringList>{QStringLiteral("zstd"), args}, {QStringLiteral("sync"), {saida}}}) {
        if (programa == QLatin1String("sync") && !sincronizar)
            break;
        QProcess p;
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(programa, argumentos);
        if (!p.waitForStarted(10000) || !p.waitForFinished(-1) || p.exitCode() != 0)
            falhar(programa + QLatin1Char(' ') + argumentos.join(' ') + QStringLiteral(" failed"));
    }
    return double(t.nsecsElapsed()) / 1e9;
}

void etapas(const char *titulo, const manutencao::Resultado &r)
{
    double total = 0;
    for (const auto &e : r.etapas)
        total += e.second;
    std::printf("%-8s total %7.3f s:", titulo, total);
    for (const auto &e : r.etapas)
        std::printf("  %s %.3f", qPrintable(e.first), e.second);
    std::printf("\n");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder", "repeat"});
    const int pessoas = args.numero(1000000), repeticoes = std::max(1, args.inteiro("repeat", 3));
    QString pasta = args.texto("folder");
    if (QStandardPaths::findExecutable(QStringLiteral("zstd")).isEmpty())
        falhar(QStringLiteral("zstd is not installed"));
    if (pasta.isEmpty())
        pasta = QDir::temp().filePath(QStringLiteral("jov-backup-bench/%1").arg(pessoas));
    QDir().mkpath(pasta);
    const QDir d(pasta);
    const QString base = d.filePath(QStringLiteral("jov.mdb"));
    if (!QFile::exists(base) || !QFile::exists(d.filePath(QStringLiteral("pronto")))) {
        std::printf("generating %d people in %s ...\n", pessoas, qPrintable(pasta));
        std::fflush(stdout);
        mkdb::Options o;
        o.overwrite = true;
        const QStringList erros = mkdb::build(pasta, o);
        if (!erros.isEmpty())
            falhar(erros.join('\n'));
        auto db = db::Database::open(base, senhaBase());
        bench::gerarPessoas(*db, pessoas);
        QFile pronto(d.filePath(QStringLiteral("pronto")));
        pronto.open(QIODevice::WriteOnly);
    }
    const qint64 tamanho = QFileInfo(base).size();
    std::printf("jov.mdb: %d people, %.1f MB\n", pessoas, double(tamanho) / 1e6);

    const QString bk = d.filePath(QStringLiteral("bench.bk")), volta = d.filePath(QStringLiteral("volta.mdb"));
    const QString zst = d.filePath(QStringLiteral("bench.zst")), zvolta = d.filePath(QStringLiteral("zvolta.mdb"));
    Medida enc, dec;
    double zEnc = 1e300, zDec = 1e300, zEncS = 1e300, zDecS = 1e300;
    const QStringList zEncArgs = {QStringLiteral("-1"), QStringLiteral("-T1"), QStringLiteral("-q"), QStringLiteral("-f"), base,
                                  QStringLiteral("-o"), zst};
    const QStringList zDecArgs = {QStringLiteral("-d"), QStringLiteral("-q"), QStringLiteral("-f"), zst, QStringLiteral("-o"), zvolta};
    for (int i = 0; i < repeticoes; ++i) {
        const Medida e = rodarFilho(QStringLiteral("--encode"), base, bk);
        zEnc = std::min(zEnc, rodarFerramenta(zEncArgs, zst, false));
        zEncS = std::min(zEncS, rodarFerramenta(zEncArgs, zst, true));
        const Medida v = rodarFilho(QStringLiteral("--decode"), bk, volta);
        zDec = std::min(zDec, rodarFerramenta(zDecArgs, zvolta, false));
        zDecS = std::min(zDecS, rodarFerramenta(zDecArgs, zvolta, true));
        if (e.processo < enc.processo)
            enc = e;
        if (v.processo < dec.processo)
            dec = v;
        enc.memoriaKb = std::max(enc.memoriaKb, e.memoriaKb);
        dec.memoriaKb = std::max(dec.memoriaKb, v.memoriaKb);
    }
    {
        QFile x(base), y(volta);
        if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size())
            falhar(QStringLiteral("decoded file differs in size"));
        while (!x.atEnd())
            if (x.read(1 << 20) != y.read(1 << 20))
                falhar(QStringLiteral("decoded file differs"));
    }
    const double mb = double(tamanho) / 1e6;
    std::printf("container: %.1f MB (%.2f of zstd -1's %.1f MB)\n", double(QFileInfo(bk).size()) / 1e6,
                double(QFileInfo(bk).size()) / double(QFileInfo(zst).size()), double(QFileInfo(zst).size()) / 1e6);
    std::printf("encode file to file: %.3f s (%.0f MB/s; codec %.3f s)  zstd -1 -T1: %.3f s, with sync %.3f s  "
                "ratio %.2fx, %.2fx to zstd+sync (goal <= 1)\n",
                enc.processo, mb / enc.processo, enc.codec, zEnc, zEncS, enc.processo / zEnc, enc.processo / zEncS);
    std::printf("decode file to file: %.3f s (%.0f MB/s; codec %.3f s)  zstd -d:     %.3f s, with sync %.3f s  "
                "ratio %.2fx, %.2fx to zstd+sync (goal <= 1)\n",
                dec.processo, mb / dec.processo, dec.codec, zDec, zDecS, dec.processo / zDec, dec.processo / zDecS);
    std::printf("peak memory above the process's own: encode %.1f MiB, decode %.1f MiB (goal < 64)\n",
                double(enc.memoriaKb) / 1024, double(dec.memoriaKb) / 1024);

    // The whole backup and restore, on a copy so the generated file stays as it is.
    const QString trabalho = d.filePath(QStringLiteral("trabalho.mdb"));
    QFile::remove(trabalho);
    if (!QFile::copy(base, trabalho))
        falhar(QStringLiteral("cannot copy the database"));
    const manutencao::Resultado b = manutencao::copiarBase(trabalho, bk, senhaBase());
    if (!b.ok)
        falhar(b.erro);
    etapas("backup", b);
    const manutencao::Resultado r = manutencao::restaurarBase(bk, trabalho, manutencao::TipoBase::Principal, senhaBase());
    if (!r.ok)
        falhar(r.erro);
    etapas("restore", r);
    for (const QString &f : {bk, volta, zst, zvolta, trabalho, trabalho + QStringLiteral(".anterior")})
        QFile::remove(f);
    return 0;
}
