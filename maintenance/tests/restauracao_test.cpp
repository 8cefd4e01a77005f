// Restoring into a database other workstations are using, refusing damaged databases, the
// backup's read-back, a hot journal beside the live file, and where working copies go.
#include "ArquivosTeste.h"
#include "FreshDatabases.h"
#include "backup/CopiaSeguranca.h"
#include "clsHuffman.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>

#include <cstdio>

using namespace jov;
using manutencao::TipoBase;

using jov::testing::conteudo;
using jov::testing::gravar;
using jov::testing::incluirPessoa;

namespace {

QStringList nomes(const QString &base)
{
    auto d = db::Database::open(base, senhaBase(), db::OpenOptions{true, 2000});
    QStringList r;
    for (auto rs = d->openSql(QStringLiteral("SELECT Nome FROM eleitor ORDER BY Nome")); !rs.eof(); rs.MoveNext())
        r << rs.text(QStringLiteral("Nome"));
    return r;
}

QString verificacao(const QString &base, const char *pragma = "PRAGMA integrity_check")
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(base).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    db::registerFunctions(raw);
    sqlite3_stmt *st = nullptr;
    QString r;
    if (sqlite3_prepare_v2(raw, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return r;
}

// Run in a process of its own by the test below, as another workstation: writes a row and
// reads whether the marker person exists, over and over, until the stop file appears. Each
// round prints "@@ <n> ok <marker count>" or "@@ <n> erro <message>".
TEST(DISABLED_AjudanteOutraEstacao, EscreveELe)
{
    const QString base = qEnvironmentVariable("JOV_AJUDANTE_BASE");
    const QString parar = qEnvironmentVariable("JOV_AJUDANTE_PARAR");
    auto d = db::Database::open(base, qEnvironmentVariable("JOV_AJUDANTE_SENHA"));
    for (int n = 1; n < 100000 && !QFile::exists(parar); ++n) {
        try {
            d->sql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave) VALUES (:n, jov_chave(:n))"))
                .setText(QStringLiteral("n"), QStringLiteral("Escritor %1").arg(n))
                .execute(db::WriteMode::FailOnError);
            const qint64 m = d->openSql(QStringLiteral("SELECT count(*) FROM eleitor WHERE Nome = 'Marcador'"))
                                 .value(0).toLongLong();
            std::printf("@@ %d ok %lld\n", n, qlonglong(m));
        } catch (const db::DbError &e) {
            std::printf("@@ %d erro %s\n", n, e.what());
        }
        std::fflush(stdout);
        QThread::msleep(5);
    }
}

class Restauracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fecha_Bases();
        principal = bases_.path(QStringLiteral("jov.mdb"));
        incluirPessoa(principal, QStringLiteral("Ana Souza"));
        incluirPessoa(principal, QStringLiteral("José Lima"));
    }
    void TearDown() override { manutencao::definirFalhaInjetada({}); }
    QString alvo(const char *nome) const { return destinos_.filePath(QLatin1String(nome)); }

    jov::testing::FreshDatabases bases_;
    QTemporaryDir destinos_;
    QString principal;
};

struct Linha {
    int n = 0;
    bool ok = false;
    int marcador = 0;
    QString texto;
};

}  // namespace

// Another workstation (a second process) goes on writing and reading while the restore runs:
// its next read sees the restored database and its writes after the restore land in it.
TEST_F(Restauracao, AnotherWorkstationWritesAndReadsThroughTheRestore)
{
    incluirPessoa(principal, QStringLiteral("Marcador"));
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    {
        auto d = db::Database::open(principal, senhaBase());
        d->execSql(QStringLiteral("DELETE FROM eleitor WHERE Nome = 'Marcador'"), db::WriteMode::FailOnError);
    }
    const QFileDevice::Permissions modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::WriteGroup | QFileDevice::ReadUser | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(principal, modo));

    const QString parar = destinos_.filePath(QStringLiteral("parar"));
    QProcess outra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JOV_AJUDANTE_BASE"), principal);
    env.insert(QStringLiteral("JOV_AJUDANTE_PARAR"), parar);
    env.insert(QStringLiteral("JOV_AJUDANTE_SENHA"), senhaBase());
    outra.setProcessEnvironment(env);
    outra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DISABLED_AjudanteOutraEstacao.EscreveELe")});
    ASSERT_TRUE(outra.waitForStarted(10000));
    QByteArray saida;
    auto linhas = [&] {
        saida += outra.readAllStandardOutput();
        QList<Linha> r;
        for (const QByteArray &l : saida.split('\n')) {
            if (!l.startsWith("@@ "))
                continue;
            const QList<QByteArray> p = l.mid(3).split(' ');
            if (p.size() < 3)
                continue;  // not complete yet
            r.append({p[0].toInt(), p[1] == "ok", p[2].toInt(), QString::fromUtf8(l)});
        }
        return r;
    };
    auto esperar = [&](int quantas) {
        QDeadlineTimer prazo(30000);
        while (linhas().size() < quantas && !prazo.hasExpired() && outra.state() == QProcess::Running)
            outra.waitForReadyRead(100);
        return linhas().size() >= quantas;
    };
    ASSERT_TRUE(esperar(5)) << saida.toStdString();

    const auto r = manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Rounds the other workstation made before the restore may still be in the pipe: wait
    // for rounds that saw the restored data, however busy the machine.
    auto leituras = [&] {
        const QList<Linha> l = linhas();
        return std::count_if(l.begin(), l.end(), [](const Linha &x) { return x.marcador == 1; });
    };
    {
        QDeadlineTimer prazo(30000);
        while (leituras() < 12 && !prazo.hasExpired() && outra.state() == QProcess::Running)
            outra.waitForReadyRead(100);
    }
    gravar(parar, "1");
    ASSERT_TRUE(outra.waitForFinished(20000));
    const QList<Linha> todas = linhas();

    // No failure at any moment; once the marker was seen it stays seen.
    int primeira = -1;
    for (int i = 0; i < todas.size(); ++i) {
        EXPECT_TRUE(todas[i].ok) << todas[i].texto.toStdString();
        if (primeira < 0 && todas[i].marcador == 1)
            primeira = i;
        if (primeira >= 0)
            EXPECT_EQ(todas[i].marcador, 1) << todas[i].texto.toStdString();
    }
    ASSERT_GE(primeira, 0) << "the other workstation never read the restored database";
    ASSERT_GE(todas.size() - primeira, 10);

    // Every write made after a read of the restored data is in the file; the ones from
    // before the restore are gone with the old content.
    const QStringList agora = nomes(principal);
    EXPECT_TRUE(agora.contains(QStringLiteral("Marcador")));
    EXPECT_FALSE(agora.contains(QStringLiteral("Escritor 1")));
    for (int i = primeira + 1; i < todas.size(); ++i)
        EXPECT_TRUE(agora.contains(QStringLiteral("Escritor %1").arg(todas[i].n))) << todas[i].n;
    EXPECT_EQ(verificacao(principal), QStringLiteral("ok"));
    EXPECT_EQ(QFileInfo(principal).permissions(), modo);
    EXPECT_TRUE(nomes(principal + QStringLiteral(".anterior")).contains(QStringLiteral("Escritor 1")));
}

// A container that is good as a container but holds a damaged database: refused, and the
// base is left as it was.
TEST_F(Restauracao, ADamagedDatabaseInsideAGoodContainerIsRefused)
{
    int pagina = 0, tamanho = 0;
    {
        auto d = db::Database::open(principal, senhaBase());
        pagina = int(d->openSql(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'eleitor'")).value(0).toLongLong());
        tamanho = int(d->openSql(QStringLiteral("PRAGMA page_size")).value(0).toLongLong());
    }
    ASSERT_GT(pagina, 1);
    const QByteArray bom = conteudo(principal);
    const qsizetype inicio = qsizetype(pagina - 1) * tamanho;
    ASSERT_LE(inicio + tamanho, bom.size());

    // One data page overwritten, the file's header intact.
    QByteArray pagina_ = bom;
    for (int i = 0; i < tamanho; ++i)
        pagina_[inicio + i] = char((i * 37 + 11) & 0xff);
    // One name changed in its row only: the index on the names no longer agrees with it
    // (a quick check does not see this; the full check does).
    QByteArray indice = bom;
    const qsizetype nome = indice.indexOf("Ana Souza", inicio);
    ASSERT_TRUE(nome > inicio && nome < inicio + tamanho);
    indice[nome + 8] = 'b';

    struct Caso {
        const char *nome;
        QByteArray base;
    };
    const QByteArray antes = conteudo(principal);
    for (const Caso &c : {Caso{"pagina", pagina_}, Caso{"indice", indice}}) {
        SCOPED_TRACE(c.nome);
        const QString mdb = destinos_.filePath(QLatin1String(c.nome) + QStringLiteral(".mdb"));
        const QString bk = destinos_.filePath(QLatin1String(c.nome) + QStringLiteral(".bk"));
        gravar(mdb, c.base);
        if (QLatin1String(c.nome) == QLatin1String("indice"))
            ASSERT_EQ(verificacao(mdb, "PRAGMA quick_check"), QStringLiteral("ok"));
        ASSERT_TRUE(backup::clsHuffman().EncodeFile(mdb, bk).ok());
        const auto r = manutencao::restaurarBase(bk, principal, TipoBase::Principal, senhaBase());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("danificado"))) << r.erro.toStdString();
        EXPECT_EQ(conteudo(principal), antes);
        EXPECT_FALSE(QFile::exists(principal + QStringLiteral(".anterior")));
    }
    EXPECT_EQ(nomes(principal), (QStringList{QStringLiteral("Ana Souza"), QStringLiteral("José Lima")}));
}

// The container as written is what is read back: one byte changed on the disk, or another
// good container in its place, and the backup fails and leaves no container.
TEST_F(Restauracao, ABackupWhoseWrittenContainerDiffersFromTheDatabaseFails)
{
    const QString outro = destinos_.filePath(QStringLiteral("outro.bk"));
    ASSERT_TRUE(backup::clsHuffman().EncodeFile(bases_.path(QStringLiteral("foto.mdb")), outro).ok());
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> mudar;
    };
    const Caso casos[] = {
        {"um byte", [](const QString &c) {
             QByteArray b = conteudo(c);
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x01);
             gravar(c, b);
         }},
        {"outro backup", [&](const QString &c) { gravar(c, conteudo(outro)); }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString destino = alvo("base.bk");
        int vezes = 0;
        manutencao::definirFalhaInjetada([&](const QString &etapa) {
            if (etapa == QLatin1String("releitura")) {
                ++vezes;
                k.mudar(destino);
            }
            return false;
        });
        const auto r = manutencao::copiarBase(principal, destino, senhaBase());
        EXPECT_EQ(vezes, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("não confere"))) << r.erro.toStdString();
        EXPECT_FALSE(QFile::exists(destino));
    }
    manutencao::definirFalhaInjetada({});
    EXPECT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
}

// The live file has a hot journal (another workstation died inside a transaction whose pages
// had reached the file): the restored content is the backup's, whether the live file is
// still a database (the kept old content is then the old database as it was before that
// transaction) or is damaged beyond use.
TEST_F(Restauracao, AHotJournalBesideTheLiveFileDoesNotAlterTheRestoredContent)
{
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    incluirPessoa(principal, QStringLiteral("Depois do backup"));

    for (const bool danificada : {false, true}) {
        SCOPED_TRACE(danificada ? "damaged live file" : "live file");
        QTemporaryDir viva;
        const QString base = viva.filePath(QStringLiteral("jov.mdb"));
        {
            sqlite3 *x = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(principal).constData(), &x), SQLITE_OK);
            db::registerFunctions(x);
            sqlite3_exec(x, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
            ASSERT_EQ(sqlite3_exec(x, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(x,
                                   "UPDATE eleitor SET Nome = 'Lixo ' || Nome;"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                   "INSERT INTO eleitor (Nome, Nome_Chave) SELECT 'Lixo ' || i || printf('%.200c', 'x'), 'LIXO' FROM n",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            // The file and its journal as a crash in the middle of that transaction leaves them.
            ASSERT_TRUE(QFile::copy(principal, base));
            ASSERT_TRUE(QFile::copy(principal + QStringLiteral("-journal"), base + QStringLiteral("-journal")));
            sqlite3_exec(x, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(x);
        }
        ASSERT_NE(conteudo(base), conteudo(principal)) << "the transaction's pages did not reach the file";
        ASSERT_GT(QFileInfo(base + QStringLiteral("-journal")).size(), 512);
        if (danificada) {
            QByteArray b = conteudo(base);
            b.replace(0, 100, QByteArray(100, 'x'));
            gravar(base, b);
        }

        const auto r = manutencao::restaurarBase(alvo("base.bk"), base, TipoBase::Principal, senhaBase());
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(nomes(base), (QStringList{QStringLiteral("Ana Souza"), QStringLiteral("José Lima")}));
        EXPECT_EQ(verificacao(base), QStringLiteral("ok"));
        EXPECT_FALSE(QFile::exists(base + QStringLiteral("-journal")));
        if (!danificada) {
            EXPECT_EQ(nomes(base + QStringLiteral(".anterior")),
                      (QStringList{QStringLiteral("Ana Souza"), QStringLiteral("Depois do backup"),
                                   QStringLiteral("José Lima")}));
            EXPECT_EQ(verificacao(base + QStringLiteral(".anterior")), QStringLiteral("ok"));
        }
    }
}

// The backup's copy of the database is a working copy beside it, locked while the backup
// runs, and gone afterwards.
TEST_F(Restauracao, TheBackupCopyLiesBesideTheDatabaseWhileItRuns)
{
    QStringList durante;
    manutencao::definirFalhaInjetada([&](const QString &etapa) {
        if (etapa == QLatin1String("releitura"))
            durante = QDir(bases_.folder()).entryList({QStringLiteral("jov_trabalho_*")}, QDir::Files);
        return false;
    });
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    ASSERT_EQ(durante.size(), 2) << durante.join(' ').toStdString();  // the copy and its lock
    EXPECT_TRUE(durante.filter(QStringLiteral("_jov.mdb")).size() == 1) << durante.join(' ').toStdString();
    EXPECT_TRUE(durante.filter(QStringLiteral(".lock")).size() == 1) << durante.join(' ').toStdString();
    EXPECT_TRUE(QDir(bases_.folder()).entryList({QStringLiteral("jov_trabalho_*")}, QDir::Files).isEmpty());
}
