// Working copies: beside their target, with a lock while in use, put in place keeping the
// target's mode, and removed at start only when nobody holds them.
#include "arquivos/CopiaTrabalho.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

using namespace jov;

namespace {

QStringList arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Run in a process of its own by the test below: makes a working copy beside the file named
// in JOV_COPIA_ALVO, says where, and waits to be killed.
TEST(DISABLED_AjudanteCopiaTrabalho, CriaEEspera)
{
    CopiaTrabalho c;
    ASSERT_TRUE(c.criar(qEnvironmentVariable("JOV_COPIA_ALVO")));
    std::printf("@@ %s\n", QFile::encodeName(c.caminho()).constData());
    std::fflush(stdout);
    QThread::sleep(60);
}

}  // namespace

TEST(CopiaTrabalho, LiesBesideItsTargetLockedAndGoesAwayUnlessPutInPlace)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("jov.mdb"));
    QString caminho;
    {
        CopiaTrabalho c;
        ASSERT_TRUE(c.criar(alvo));
        caminho = c.caminho();
        const QFileInfo info(caminho);
        EXPECT_EQ(info.absolutePath(), QFileInfo(alvo).absolutePath());
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("jov_trabalho_")));
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral("_jov.mdb")));
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(arquivos(dir.path()).size(), 2) << arquivos(dir.path()).join(' ').toStdString();  // copy and lock
        // The folder's default mode (as any file the program makes), not a private one.
        QFile comum(dir.filePath(QStringLiteral("comum")));
        ASSERT_TRUE(comum.open(QIODevice::WriteOnly));
        comum.close();
        EXPECT_EQ(info.permissions(), QFileInfo(comum.fileName()).permissions());
        QFile::remove(comum.fileName());
        // A side file of the copy (an SQLite journal) belongs to it.
        QFile j(caminho + QStringLiteral("-journal"));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        // In use by this program: a clean-up leaves it.
        EXPECT_EQ(limparCopiasTrabalho(dir.path()), 0);
        EXPECT_TRUE(QFile::exists(caminho));
    }
    EXPECT_TRUE(arquivos(dir.path()).isEmpty()) << arquivos(dir.path()).join(' ').toStdString();

    // Put in place over an existing file: the content is the copy's, the mode the old file's.
    QFile antigo(alvo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    const QFileDevice::Permissions modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadUser | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(alvo, modo));
    CopiaTrabalho c;
    ASSERT_TRUE(c.criar(alvo));
    QFile f(c.caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("novo");
    f.close();
    ASSERT_TRUE(c.colocarNoLugar(alvo));
    EXPECT_EQ(arquivos(dir.path()), QStringList{QStringLiteral("jov.mdb")});
    QFile lido(alvo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("novo"));
    EXPECT_EQ(QFileInfo(alvo).permissions(), modo);
}

// A copy whose program was killed is removed; one whose program still runs, and files that
// only look alike, are left.
TEST(CopiaTrabalho, CleanUpRemovesOnlyCopiesWhoseLockIsFree)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("jov.mdb"));
    for (const char *nome : {"jov.mdb", "jov_trabalho.txt", "jov_trabalhos_antigos.mdb", "outro.mdb"}) {
        QFile f(dir.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList alheios = arquivos(dir.path());

    auto iniciar = [&](QProcess &p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("JOV_COPIA_ALVO"), alvo);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DISABLED_AjudanteCopiaTrabalho.CriaEEspera")});
        QByteArray saida;
        QDeadlineTimer prazo(20000);
        while (!saida.contains("\n@@ ") && !saida.startsWith("@@ ") && !prazo.hasExpired())
            if (p.waitForReadyRead(200))
                saida += p.readAllStandardOutput();
        const qsizetype at = saida.indexOf("@@ ");
        return at < 0 ? QString() : QFile::decodeName(saida.mid(at + 3, saida.indexOf('\n', at) - at - 3));
    };
    QProcess viva, morta;
    const QString daViva = iniciar(viva);
    const QString daMorta = iniciar(morta);
    ASSERT_FALSE(daViva.isEmpty());
    ASSERT_FALSE(daMorta.isEmpty());
    morta.kill();
    ASSERT_TRUE(morta.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(daMorta));

    EXPECT_EQ(limparCopiasTrabalho(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(daMorta));
    EXPECT_TRUE(QFile::exists(daViva));
    QStringList esperados = alheios;
    esperados << QFileInfo(daViva).fileName()
              << QFileInfo(daViva).fileName().section(QLatin1Char('_'), 0, 2) + QStringLiteral(".lock");
    esperados.sort();
    EXPECT_EQ(arquivos(dir.path()), esperados);

    viva.kill();
    ASSERT_TRUE(viva.waitForFinished(10000));
    EXPECT_EQ(limparCopiasTrabalho(dir.path()), 1);
    EXPECT_EQ(arquivos(dir.path()), alheios);
}
