// "Reparar Base" on a damaged main database: the copy beside it holds every readable row.
#include "FreshDatabases.h"

#include "db/Base.h"
#include "db/Database.h"
#include "db/Reparo.h"
#include "ui/Mensagens.h"
#include "windows/Frm_Base_Dados.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace jov;

namespace {

constexpr int kPessoas = 3000;

struct Reparo : ::testing::Test {
    jov::testing::FreshDatabases bases_;
    ui::MensagensGravadas msgs;

    QString principal() const { return bases().Pasta_Base + QStringLiteral("jov.mdb"); }
    QString copia() const { return bases().Pasta_Base + QStringLiteral("fileBack.mdb"); }

    void SetUp() override
    {
        ASSERT_TRUE(Db_Principal()
                        .execSql(QStringLiteral(
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO eleitor (Cod_eleitor, Nome, Nome_Chave, Obs) "
                            "SELECT i, 'PESSOA ' || i, 'PESSOA ' || i, printf('%.*c', 150, 'x') FROM n")
                                    .arg(kPessoas))
                        .ok);
    }

    // Overwrites one page of the main file that belongs to `objeto` (a table or an index)
    // with bytes that are no page at all.
    void estragarPagina(const QString &objeto)
    {
        db::Recordset rs = Db_Principal()
                               .sql(QStringLiteral("SELECT pageno FROM dbstat WHERE name = :n AND pagetype = 'leaf' "
                                                   "ORDER BY pageno"))
                               .setText(QStringLiteral("n"), objeto)
                               .open();
        ASSERT_GT(rs.RecordCount(), 4) << objeto.toStdString();
        rs.MoveFirst();
        for (qint64 i = 0; i < rs.RecordCount() / 2; ++i)
            rs.MoveNext();
        const qint64 pagina = rs.value(0).toLongLong();
        const qint64 tamanho = Db_Principal().openSql(QStringLiteral("PRAGMA page_size")).value(0).toLongLong();
        QFile f(principal());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pagina - 1) * tamanho));
        ASSERT_EQ(f.write(QByteArray(int(tamanho), char(0xA5))), tamanho);
    }

    qint64 contarNaCopia(const QString &sql)
    {
        auto d = db::Database::open(copia(), senhaBase());
        return d->openSql(sql).value(0).toLongLong();
    }
};

}  // namespace

TEST_F(Reparo, AnUnreadablePageOfPeopleLeavesACopyWithEveryOtherRowAndSaysWhatItHolds)
{
    const qint64 consultas = Db_Principal().openSql(QStringLiteral("SELECT count(*) FROM jov_queries")).value(0).toLongLong();
    const QByteArray antes = [&] {
        QFile f(principal());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    estragarPagina(QStringLiteral("eleitor"));

    Frm_Base_Erro w;
    w.reparar();

    // The copy opens with the password, is sound, and holds all but the lost page's rows.
    ASSERT_TRUE(QFile::exists(copia()));
    const qint64 salvas = contarNaCopia(QStringLiteral("SELECT count(*) FROM eleitor"));
    EXPECT_LT(salvas, kPessoas);
    EXPECT_GT(salvas, kPessoas - 100);
    EXPECT_EQ(contarNaCopia(QStringLiteral("SELECT count(*) FROM eleitor WHERE Cod_eleitor IN (1, %1)").arg(kPessoas)), 2);
    EXPECT_EQ(contarNaCopia(QStringLiteral("SELECT count(*) FROM eleitor WHERE Obs <> printf('%.*c', 150, 'x') "
                                           "OR Nome <> 'PESSOA ' || Cod_eleitor")), 0);
    EXPECT_EQ(contarNaCopia(QStringLiteral("SELECT count(*) FROM jov_queries")), consultas);
    // Codes handed out are never handed out again.
    EXPECT_GE(contarNaCopia(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'eleitor'")), kPessoas);
    {
        auto d = db::Database::open(copia(), senhaBase());
        EXPECT_EQ(d->openSql(QStringLiteral("PRAGMA integrity_check")).value(0).toString(), QStringLiteral("ok"));
        EXPECT_TRUE(d->hasQuery(QStringLiteral("SP_SENHA")));
    }

    // The repair's failure message, then what the copy holds and where rows were lost.
    ASSERT_EQ(msgs.registro.size(), 1);
    const QString texto = msgs.registro[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não é possível encontrar o arquivo ( JOV.MDB ) em: \n") + bases().Pasta_Base + "\n\n"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("eleitor: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(salvas)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Tabelas com partes ilegíveis: eleitor."))) << texto.toStdString();
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("ERRO"));

    // The damaged file itself is only read; a second repair is refused while the copy stands.
    QFile f(principal());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll().size(), antes.size());
    msgs.limpar();
    w.reparar();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Não é possível encontrar o arquivo ( JOV.MDB ) em: \n") + bases().Pasta_Base);
}

// An index is rebuilt from its table, so a damaged index loses nothing: no message.
TEST_F(Reparo, AnUnreadableIndexPageLosesNothing)
{
    estragarPagina(QStringLiteral("eleitor_nome"));
    Frm_Base_Erro w;
    w.reparar();
    EXPECT_TRUE(msgs.registro.isEmpty()) << msgs.registro.value(0).texto.toStdString();
    EXPECT_EQ(contarNaCopia(QStringLiteral("SELECT count(*) FROM eleitor")), kPessoas);
}

// Nothing that cannot be checked is left standing: a file whose schema cannot be read, or one
// of another password, gives no copy at all.
TEST_F(Reparo, NoCopyOfAFileWithoutSchemaOrOfAnotherPassword)
{
    const db::ResultadoReparo outraSenha = db::repararBase(principal(), copia(), QStringLiteral("outra senha"));
    EXPECT_FALSE(outraSenha.ok);
    EXPECT_FALSE(QFile::exists(copia()));

    const qint64 tamanho = Db_Principal().openSql(QStringLiteral("PRAGMA page_size")).value(0).toLongLong();
    QFile f(principal());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(100));
    f.write(QByteArray(int(tamanho) - 100, char(0xA5)));  // the schema's page, past the file header
    f.close();
    const db::ResultadoReparo semEsquema = db::repararBase(principal(), copia(), senhaBase());
    EXPECT_FALSE(semEsquema.ok);
    EXPECT_FALSE(QFile::exists(copia()));
    EXPECT_TRUE(QDir(bases().Pasta_Base).entryList({QStringLiteral("jov_trabalho_*")}).isEmpty());
}
