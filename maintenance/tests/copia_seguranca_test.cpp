// Backing up and restoring the database files: round trips, refusals, injected failures and
// another workstation holding the file.
#include "backup/CopiaSeguranca.h"
#include "ArquivosTeste.h"
#include "FreshDatabases.h"
#include "clsHuffman.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>

using namespace jov;
using manutencao::TipoBase;

using jov::testing::conteudo;
using jov::testing::gravar;
using jov::testing::incluirPessoa;

namespace {

// Opens the file anew on each call, so besides giving the count it shows that the database still
// opens with senhaBase() and answers a query.
qint64 pessoas(const QString &base)
{
    auto d = db::Database::open(base, senhaBase());
    return d->openSql(QStringLiteral("SELECT count(*) FROM eleitor")).value(0).toLongLong();
}

void incluirFoto(const QString &base, int id, const QByteArray &bytes)
{
    auto d = db::Database::open(base, senhaBase());
    d->sql(QStringLiteral("INSERT INTO Employees (ID, empname, emppic) VALUES (:i, 'X', :b)"))
        .setInt(QStringLiteral("i"), id)
        .set(QStringLiteral("b"), bytes)
        .execute(db::WriteMode::FailOnError);
}

// Each test starts from two rows in eleitor and one photo of 5000 bytes; the counts 2 and 3
// expected below follow from that. Containers go to a temporary folder of their own, apart from
// the database folder that is searched for leftovers.
class CopiaSeguranca : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fecha_Bases();  // the windows close the program's connections before touching a file
        principal = bases_.path(QStringLiteral("jov.mdb"));
        foto = bases_.path(QStringLiteral("foto.mdb"));
        incluirPessoa(principal, QStringLiteral("Ana Souza"));
        incluirPessoa(principal, QStringLiteral("José Lima"));
        incluirFoto(foto, 1, QByteArray(5000, 'p'));
    }
    // The hook is set through a free function and outlives the test object. The lambdas the tests
    // install also hold a reference to their loop variable, so the hook must be emptied before
    // another test calls into manutencao.
    void TearDown() override { manutencao::definirFalhaInjetada({}); }

    QString alvo(const char *nome) const { return destinos_.filePath(QLatin1String(nome)); }

    jov::testing::FreshDatabases bases_;
    QTemporaryDir destinos_;
    QString principal, foto;
};

TEST_F(CopiaSeguranca, RoundTripOfBothDatabasesGivesTheDataBack)
{
    const auto r1 = manutencao::copiarBase(principal, alvo("JOV_Base.bk"), senhaBase());
    ASSERT_TRUE(r1.ok) << r1.erro.toStdString();
    // No other connection holds the file here, so compaction is expected; the test with a second
    // workstation expects the opposite.
    EXPECT_TRUE(r1.compactada);
    const auto r2 = manutencao::copiarBase(foto, alvo("JOV_Foto.bk2"), senhaBase());
    ASSERT_TRUE(r2.ok) << r2.erro.toStdString();
    EXPECT_EQ(conteudo(alvo("JOV_Base.bk")).left(3), "HE3");

    // These rows exist only in the live files. The backup holds two people and the live file now
    // three, so after the restore a count of 2 means the backup's data came back, and 3 in the
    // .anterior file means the replaced database was kept.
    incluirPessoa(principal, QStringLiteral("Depois do backup"));
    incluirFoto(foto, 2, QByteArray(10, 'q'));
    ASSERT_EQ(pessoas(principal), 3);

    const auto v1 = manutencao::restaurarBase(alvo("JOV_Base.bk"), principal, TipoBase::Principal, senhaBase());
    ASSERT_TRUE(v1.ok) << v1.erro.toStdString();
    const auto v2 = manutencao::restaurarBase(alvo("JOV_Foto.bk2"), foto, TipoBase::Foto, senhaBase());
    ASSERT_TRUE(v2.ok) << v2.erro.toStdString();

    EXPECT_EQ(pessoas(principal), 2);
    auto f = db::Database::open(foto, senhaBase());
    auto rs = f->openSql(QStringLiteral("SELECT ID, emppic FROM Employees ORDER BY ID"));
    // Photo 2 was added after the backup and must be gone. Comparing all 5000 bytes of photo 1
    // shows that the blob passed through the container unchanged.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("emppic")).toByteArray(), QByteArray(5000, 'p'));
    // The replaced files are kept beside the new ones.
    EXPECT_EQ(pessoas(principal + QStringLiteral(".anterior")), 3);
    EXPECT_TRUE(QFile::exists(foto + QStringLiteral(".anterior")));
    // Nothing temporary is left in the database folder.
    const QStringList resto = QDir(bases_.folder()).entryList({QStringLiteral("jov_trabalho_*")}, QDir::Files);
    EXPECT_TRUE(resto.isEmpty()) << resto.join(' ').toStdString();
    // The restored database is the program's database again.
    EXPECT_TRUE(Abre_Base());
}

// No fixture is needed: the paths name files that don't exist, and the kind has to come from the
// name alone.
TEST(CopiaSegurancaTipo, KindComesFromTheExtensionWithoutRegardToCase)
{
    EXPECT_EQ(manutencao::tipoPeloNome("x/JOV_Foto_1.bk2"), TipoBase::Foto);
    EXPECT_EQ(manutencao::tipoPeloNome("x/JOV_Foto_1.BK2"), TipoBase::Foto);
    EXPECT_EQ(manutencao::tipoPeloNome("x/JOV_Base_1.bk"), TipoBase::Principal);
    EXPECT_EQ(manutencao::tipoPeloNome("x/JOV_Base_1.BK"), TipoBase::Principal);
}

// Each container that must not replace the database: the old one stays whole and working.
TEST_F(CopiaSeguranca, RefusedContainersLeaveTheDatabaseUntouched)
{
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    ASSERT_TRUE(manutencao::copiarBase(foto, alvo("foto.bk2"), senhaBase()).ok);
    const QByteArray bom = conteudo(alvo("base.bk"));

    QByteArray corrompido = bom;
    // XOR with a value other than zero always changes the byte (0x00 becomes 0x5A, for example),
    // so the damage is certain whatever the container holds there. The middle is chosen so that
    // the first bytes stay as they were.
    corrompido[corrompido.size() / 2] = char(corrompido[corrompido.size() / 2] ^ 0x5A);
    gravar(alvo("corrompido.bk"), corrompido);
    gravar(alvo("truncado.bk"), bom.left(bom.size() / 2));
    // A container of a file of another format.
    QFile::remove(alvo("texto.bk"));
    // This container is properly encoded, so unpacking it succeeds and the refusal has to come
    // from the check of what was unpacked.
    gravar(alvo("texto.txt"), QByteArray(20000, 'a') + "texto qualquer");
    ASSERT_TRUE(backup::clsHuffman().EncodeFile(alvo("texto.txt"), alvo("texto.bk")).ok());
    // A main database made with another database password.
    QTemporaryDir outra;
    // The password is changed in a copy, because principal must stay as it is for the comparisons
    // below.
    ASSERT_TRUE(QFile::copy(principal, outra.filePath("jov.mdb")));
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(outra.filePath("jov.mdb")).constData(), &raw), SQLITE_OK);
        const QByteArray sal(16, 's');
        // The hash is derived with the same salt and the same 64 rounds that the UPDATE stores.
        // The three values must agree, or the copy would hold a verifier that matches no password
        // instead of one that matches another password.
        const QByteArray h = db::pbkdf2(QStringLiteral("outra senha"), sal, 64);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, "UPDATE jov_verificador SET salt = ?, hash = ?, iteracoes = 64", -1, &st, nullptr);
        sqlite3_bind_blob(st, 1, sal.constData(), int(sal.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 2, h.constData(), int(h.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // The statement has to be finalized first: sqlite3_close refuses to close a connection
        // that still has one open. The file is closed before EncodeFile reads it.
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }
    ASSERT_TRUE(backup::clsHuffman().EncodeFile(outra.filePath("jov.mdb"), alvo("senha.bk")).ok());

    // tipo also selects the file the restore is aimed at: principal for TipoBase::Principal, foto
    // otherwise.
    struct Caso {
        const char *arquivo;
        TipoBase tipo;
        const char *contem;  // part of the message
    };
    const Caso casos[] = {
        {"corrompido.bk", TipoBase::Principal, "Não foi possível ler o arquivo de backup"},
        {"truncado.bk", TipoBase::Principal, "Não foi possível ler o arquivo de backup"},
        {"texto.bk", TipoBase::Principal, "não contém uma base de dados deste programa"},
        {"foto.bk2", TipoBase::Principal, "é um backup da base de FOTOS"},
        {"base.bk", TipoBase::Foto, "é um backup da base principal"},
        {"senha.bk", TipoBase::Principal, "outra senha da base de dados"},
        {"nao_existe.bk", TipoBase::Principal, "Não foi possível ler o arquivo de backup"},
    };
    // Both files are compared after every case, so a refused restore of one database can't alter
    // the other unnoticed. The snapshots are taken once, which means that changes left by one case
    // would show in the following ones too.
    const QByteArray antes = conteudo(principal);
    const QByteArray antesFoto = conteudo(foto);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString base = c.tipo == TipoBase::Principal ? principal : foto;
        const auto r = manutencao::restaurarBase(alvo(c.arquivo), base, c.tipo, senhaBase());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.contem))) << r.erro.toStdString();
        EXPECT_EQ(conteudo(principal), antes);
        EXPECT_EQ(conteudo(foto), antesFoto);
        EXPECT_EQ(pessoas(principal), 2);
        // The old file is set aside under this name when it is replaced, so its absence shows that
        // the refusal left the original in place.
        EXPECT_FALSE(QFile::exists(base + QStringLiteral(".anterior")));
    }
    const QStringList resto = QDir(bases_.folder()).entryList({QStringLiteral("jov_trabalho_*")}, QDir::Files);
    EXPECT_TRUE(resto.isEmpty()) << resto.join(' ').toStdString();
}

TEST_F(CopiaSeguranca, FailuresAtEachRestoreStepLeaveTheOldDatabase)
{
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    // The backup holds two people and the live file three. A restore that reported failure but had
    // replaced the file would therefore show up as a count of 2.
    incluirPessoa(principal, QStringLiteral("Depois"));
    const QByteArray antes = conteudo(principal);
    for (const char *etapa : {"temporario", "descompactar", "travar", "somente leitura", "guardar", "colocar"}) {
        SCOPED_TRACE(etapa);
        // The hook answers true for one step only, so the other steps run for real until that one
        // is reached. It refers to etapa and is valid only within this pass; the next pass
        // replaces it.
        manutencao::definirFalhaInjetada([&](const QString &e) { return e == QLatin1String(etapa); });
        const auto r = manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.erro.isEmpty());
        if (QLatin1String(etapa) == QLatin1String("somente leitura")) {
            // This step must give the shared read-only text at the start of the message, and must
            // stop before the old file is set aside.
            EXPECT_TRUE(r.erro.startsWith(db::textoSomenteLeitura())) << r.erro.toStdString();
            EXPECT_FALSE(QFile::exists(principal + QStringLiteral(".anterior")));
        }
        EXPECT_EQ(conteudo(principal), antes);
        EXPECT_EQ(pessoas(principal), 3);
    }
}

TEST_F(CopiaSeguranca, FailuresAtEachBackupStepLeaveNoContainerAndTheDatabaseWhole)
{
    const QByteArray antes = conteudo(principal);
    for (const char *etapa : {"copia", "conferencia", "releitura"}) {
        SCOPED_TRACE(etapa);
        manutencao::definirFalhaInjetada([&](const QString &e) { return e == QLatin1String(etapa); });
        const auto r = manutencao::copiarBase(principal, alvo("base.bk"), senhaBase());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.erro.isEmpty());
        // Every pass writes to the same name, so a container left by one step would be found here.
        EXPECT_FALSE(QFile::exists(alvo("base.bk")));
        EXPECT_EQ(pessoas(principal), 2);
    }
    // With the hook emptied, the next failure can come only from the real path, and its number is
    // the one the codec reports.
    manutencao::definirFalhaInjetada({});
    // A folder that does not exist: the codec's own error.
    const auto r = manutencao::copiarBase(principal, destinos_.filePath("nao/existe/base.bk"), senhaBase());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.codec.number, backup::kErrPathNotFound);
    EXPECT_EQ(pessoas(principal), 2);
    Q_UNUSED(antes);
}

TEST_F(CopiaSeguranca, AnotherWorkstationWritingMeansNoCompactionAndNoRestore)
{
    sqlite3 *outra = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(principal).constData(), &outra), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock without changing anything. Other connections can
    // still read but not write, which is why the backup succeeds with compactada false while the
    // restore is refused.
    ASSERT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Backup goes on without compacting: reading is still allowed.
    const auto r = manutencao::copiarBase(principal, alvo("base.bk"), senhaBase());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_FALSE(r.compactada);

    // Restore is refused while the other station holds the file.
    const auto v = manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase());
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.erro.contains(QStringLiteral("outra estação"))) << v.erro.toStdString();
    EXPECT_FALSE(QFile::exists(principal + QStringLiteral(".anterior")));
    // The lock must be released before the last restore, which is expected to succeed on the same
    // file. Nothing was written in the transaction, so the count stays 2.
    sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outra);
    EXPECT_EQ(pessoas(principal), 2);

    // Once it is free the restore goes through.
    EXPECT_TRUE(manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase()).ok);
}

TEST_F(CopiaSeguranca, RestoreReplacesADamagedOrMissingFile)
{
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    // 4096 bytes of 'x' have no SQLite header, so the target can't be opened as a database and the
    // restore must not depend on reading it.
    gravar(principal, QByteArray(4096, 'x'));  // damaged beyond use
    // SQLite looks for a journal by the database's name. One left from the old file would be taken
    // as belonging to the restored one, so the restore has to remove it.
    gravar(principal + QStringLiteral("-journal"), QByteArray(512, 'j'));
    auto r = manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(pessoas(principal), 2);
    EXPECT_FALSE(QFile::exists(principal + QStringLiteral("-journal")));

    QFile::remove(principal);
    r = manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(pessoas(principal), 2);
}

// A file system that takes no more than a few kilobytes per file (as a full disk would):
// neither the backup nor the restore leaves anything behind, and the database stays.
TEST_F(CopiaSeguranca, AFullDiskLeavesTheDatabaseAndNoFiles)
{
    // The container is made before the limit applies, so the restore below has a good source and
    // can fail only while writing.
    ASSERT_TRUE(manutencao::copiarBase(principal, alvo("base.bk"), senhaBase()).ok);
    const QByteArray antes = conteudo(principal);
    // The database must be well above the 32 KB limit set below; a smaller one could fit, and the
    // restore would then succeed.
    ASSERT_GT(antes.size(), 64 * 1024);
    // The limit and the signal handling apply to the whole process, so they are put back by the
    // destructor. The order matters: the signal is ignored before the limit drops and restored
    // after the limit is lifted, since SIGXFSZ by default ends the process.
    struct Limite {
        rlimit antigo{};
        void (*sinal)(int) = nullptr;
        Limite()
        {
            getrlimit(RLIMIT_FSIZE, &antigo);
            sinal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
            rlimit r = antigo;
            // Only the soft limit is lowered. The hard limit keeps its value, which lets an
            // ordinary process raise the soft one again.
            r.rlim_cur = 32 * 1024;
            setrlimit(RLIMIT_FSIZE, &r);
        }
        ~Limite()
        {
            setrlimit(RLIMIT_FSIZE, &antigo);
            std::signal(SIGXFSZ, sinal);
        }
    };
    {
        // The block ends the limit before the checks that follow, so they read and open the files
        // under normal conditions.
        Limite limite;
        const auto r = manutencao::restaurarBase(alvo("base.bk"), principal, TipoBase::Principal, senhaBase());
        EXPECT_FALSE(r.ok);
        const auto b = manutencao::copiarBase(principal, alvo("outro.bk"), senhaBase());
        EXPECT_FALSE(b.ok);
    }
    EXPECT_EQ(conteudo(principal), antes);
    EXPECT_FALSE(QFile::exists(alvo("outro.bk")));
    const QStringList resto = QDir(bases_.folder()).entryList({QStringLiteral("jov_trabalho_*")}, QDir::Files);
    EXPECT_TRUE(resto.isEmpty()) << resto.join(' ').toStdString();
    EXPECT_EQ(pessoas(principal), 2);
}

}  // namespace
