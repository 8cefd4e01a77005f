// The SQLite layer: saved queries, parameters, snapshots, write modes, transactions, text folding.
#include "DiscoPequeno.h"
#include "FreshDatabases.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>

using namespace jov;
using namespace jov::db;

namespace {

// Runs the database layer against freshly built database files, adding a table t and two saved
// queries before each fixture test. Most fixture tests write rows through inserir or direct
// statements and read them back as snapshots, so binding, text comparison and write modes are
// checked together. The member fresh must stay declared ahead of db, because members are
// initialised in that order and db refers to the database fresh prepares. Some tests open further
// connections on the same file or break a transaction half-way. Tests outside the fixture cover a
// full disk, password hashes and the rows the built files start with.
struct DbLayer : ::testing::Test {
    jov::testing::FreshDatabases fresh;
    Database &db = Db_Principal();

    void SetUp() override
    {
        // UNIQUE compares with the column's own collation, so with COLLATE PT a row 'Ana' excludes
        // a later 'ANA'. Several tests rely on that clash to make a write fail.
        db.execRaw("CREATE TABLE t (id INTEGER PRIMARY KEY, nome TEXT COLLATE PT NOT NULL UNIQUE, "
                   "nasc TEXT, valor INTEGER, ativo INTEGER NOT NULL DEFAULT 0)");
        // Saved queries are rows of jov_queries, so a plain INSERT is enough to make them
        // available by name. The doubled quotes are SQL escaping: the stored text of the second
        // query ends its pattern with ESCAPE '\'.
        db.execRaw("INSERT INTO jov_queries (name, sql) VALUES "
                   "('SP_T_INC', 'INSERT INTO t (nome, nasc, valor, ativo) VALUES (:pNome, :pNasc, :pValor, :pAtivo)'),"
                   "('SP_T_NOME', 'SELECT * FROM t WHERE nome LIKE :pNome ESCAPE ''\\'' ORDER BY nome')");
    }
    // Dates come in as dd/mm/yyyy and an empty one is stored as null; valor counts hundredths, so
    // 123456 stands for 1234.56. It writes with FailOnError, so a broken rule reaches the caller
    // as a DbError.
    void inserir(const QString &nome, const QString &nasc = QString(), qint64 valor = 0)
    {
        db.query("SP_T_INC").setText("pNome", nome).setDate("pNasc", nasc).setCents("pValor", valor)
            .setBool("pAtivo", true).execute(WriteMode::FailOnError);
    }
};

TEST_F(DbLayer, QueryAndParameterNamesIgnoreCaseAndOrder)
{
    ASSERT_TRUE(db.hasQuery("sp_senha"));
    ASSERT_TRUE(db.hasQuery("SP_senha"));
    auto r = db.query("SP_senha").set("PUSUARIO", "admin").open();
    ASSERT_EQ(r.RecordCount(), 1);  // login name found without regard to case
    EXPECT_EQ(r.text("usuario"), "ADMIN");
    EXPECT_EQ(r.integer("COD_USER"), 1);

    // Order of setting does not matter; a later set of the same name replaces the value.
    db.query("sp_t_inc").setBool("PATIVO", false).setCents("pvalor", 1050).set("pnasc", QVariant())
        .setText("PNOME", "x").setText("pNome", "Ana").execute(WriteMode::FailOnError);
    // The name was set twice with different capitals, PNOME and then pNome. Reading back "Ana"
    // shows that both spellings reach the same parameter.
    auto t = db.openSql("SELECT * FROM t");
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.text("nome"), "Ana");
    EXPECT_EQ(t.cents("valor"), 1050);
    EXPECT_FALSE(t.yesNo("ativo"));
}

TEST_F(DbLayer, UnknownMissingOrUnsetParametersAreErrors)
{
    // The name is looked up by query() itself, so the error comes before any parameter is set or
    // the query is opened.
    EXPECT_THROW(db.query("SP_NAO_EXISTE"), DbError);
    // unset
    EXPECT_THROW(db.query("SP_SENHA").open(), DbError);
    // unknown
    EXPECT_THROW(db.query("SP_SENHA").setText("Pusuario", "a").setText("Poutro", "b").open(), DbError);
    // Lenient writes report instead of throwing.
    auto w = db.query("SP_T_INC").setText("pNome", "a").execute(WriteMode::Lenient);
    // Three of the four parameters are still unset here. The caller of a lenient write has to look
    // at ok, because the error arrives only in the result.
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.error.isEmpty());
}

TEST_F(DbLayer, SnapshotKeepsNullApartFromEmptyAndHasExactCount)
{
    // 2024 is a leap year, so 29 February is a valid date and gets through the check in setDate.
    inserir("Bruno", "29/02/2024", 123456);
    // Direct SQL is needed for this row: setDate would turn an empty date into null, and the test
    // needs an empty string in nasc beside a null in valor.
    db.execRaw("INSERT INTO t (nome, nasc) VALUES ('Carla', '')");
    auto r = db.openSql("SELECT nome, nasc, valor FROM t ORDER BY nome");
    EXPECT_EQ(r.RecordCount(), 2);
    EXPECT_FALSE(r.BOF());
    EXPECT_EQ(r.dateText("nasc"), "29/02/2024");
    EXPECT_EQ(r.value("nasc").toString(), "2024-02-29");  // stored ISO
    r.MoveNext();
    EXPECT_FALSE(r.isNull("nasc"));
    // text() gives an empty string for null and for empty alike, so isNull() is what tells the two
    // apart.
    EXPECT_EQ(r.text("nasc"), "");
    EXPECT_TRUE(r.isNull("valor"));
    EXPECT_EQ(r.text("valor"), "");
    r.MoveNext();
    EXPECT_TRUE(r.EOF_());
    // Past the last row there is no current record, and reading one throws instead of giving an
    // empty value. MoveLast then makes the snapshot readable again.
    EXPECT_THROW(r.value("nome"), DbError);
    r.MoveLast();
    EXPECT_EQ(r.text("nome"), "Carla");
    EXPECT_THROW(r.value("naoexiste"), DbError);

    // A result without rows still knows its columns. Positions count from 0, so id is 0 and nome
    // is 1, found here under the name NOME.
    auto vazio = db.openSql("SELECT * FROM t WHERE 0");
    EXPECT_EQ(vazio.RecordCount(), 0);
    EXPECT_TRUE(vazio.EOF_());
    EXPECT_TRUE(vazio.BOF());
    EXPECT_EQ(vazio.columnIndex("NOME"), 1);
}

TEST_F(DbLayer, DateParametersAreCheckedAndEmptyMaskIsNull)
{
    // An untouched input mask counts as no date at all and gives null, not an error.
    EXPECT_TRUE(Param::date("__/__/____").isNull());
    EXPECT_TRUE(Param::date("").isNull());
    EXPECT_EQ(Param::date("01/12/1999").toString(), "1999-12-01");
    // The form is right but the day does not exist. The next case is a real day that fails on its
    // form, since day and month need two digits.
    EXPECT_THROW(Param::date("31/02/2020"), DbError);
    EXPECT_THROW(Param::date("1/2/2020"), DbError);
}

TEST_F(DbLayer, ALiveSnapshotDoesNotBlockAnotherConnection)
{
    for (int i = 0; i < 50; ++i)
        inserir(QStringLiteral("Pessoa %1").arg(i));
    auto r = db.openSql("SELECT * FROM t");  // kept alive, half read
    r.MoveNext();
    auto outra = Database::open(bases().Caminho_Base, senhaBase(), OpenOptions{false, 200});
    // The update touches all 50 rows while r stands on its second one. If the snapshot still held
    // a lock that the write had to wait for, this would end in a DbError.
    auto w = outra->sql("UPDATE t SET valor = 1").execute(WriteMode::FailOnError);
    EXPECT_EQ(w.rowsChanged, 50);
    EXPECT_EQ(r.RecordCount(), 50);
}

TEST_F(DbLayer, FailOnErrorWriteThatBreaksARuleChangesNothing)
{
    inserir("Ana");
    db.execRaw("INSERT INTO t (nome) VALUES ('Bia')");
    // The update would give both rows the same unique name: nothing may change.
    EXPECT_THROW(db.sql("UPDATE t SET nome = 'Zé'").execute(WriteMode::FailOnError), DbError);
    // Ana can take the new name before Bia collides with it, so finding Ana unchanged shows that
    // the whole statement was undone, not just the row that failed.
    auto r = db.openSql("SELECT nome FROM t ORDER BY id");
    EXPECT_EQ(r.text("nome"), "Ana");
    auto len = db.sql("UPDATE t SET nome = 'Zé'").execute(WriteMode::Lenient);
    EXPECT_FALSE(len.ok);
    EXPECT_EQ(len.rowsChanged, 0);
    // The lower-case "ana" finds the row "Ana" because the comparison uses the column's collation.
    EXPECT_EQ(db.sql("UPDATE t SET valor = 7 WHERE nome = :n").setText("n", "ana").execute().rowsChanged, 1);
}

// A write into a file replaced under the connection, or into a file opened read-only, fails
// with the program's own words for each, in both write modes and inside a transaction.
TEST_F(DbLayer, AReplacedOrReadOnlyFileSaysSo)
{
    const QString caminho = bases().Caminho_Base;
    const QString escrita = QStringLiteral("UPDATE tab_config SET COR = COR + 1");
    // Tries the same write twice, first lenient and then throwing inside a transaction, requires
    // the same text from both and returns it. It also checks that the failure is not reported as a
    // busy database.
    auto mensagem = [&](Database &d) {
        const WriteResult w = d.sql(escrita).execute(WriteMode::Lenient);
        EXPECT_FALSE(w.ok);
        try {
            // Opened inside the try, so an error on starting the transaction is caught just like
            // one from the write.
            Transaction t(d);
            d.sql(escrita).execute(WriteMode::FailOnError);
            t.commit();
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), w.error);
            EXPECT_FALSE(e.ocupada());
            return e.message();
        }
        ADD_FAILURE() << "the write went through";
        return QString();
    };
    auto leitura = Database::open(caminho, senhaBase(), OpenOptions{true, 200});
    EXPECT_EQ(mensagem(*leitura), textoSomenteLeitura());

    auto antes = Database::open(caminho, senhaBase());
    // SQLite may put off touching the file until the first statement, so this read ties the
    // connection to the old file before it is replaced.
    antes->openSql(QStringLiteral("SELECT * FROM tab_config"));
    ASSERT_TRUE(QFile::copy(caminho, caminho + QStringLiteral(".outra")));
    // std::rename replaces an existing target on POSIX systems, while QFile::rename refuses to.
    // The path then leads to the copy and the open connection still holds the old file.
    ASSERT_EQ(std::rename(QFile::encodeName(caminho + QStringLiteral(".outra")).constData(),
                          QFile::encodeName(caminho).constData()), 0);
    EXPECT_EQ(mensagem(*antes), textoSubstituida());
    EXPECT_EQ(textoSubstituida(), QStringLiteral("A base de dados foi substituída; feche o programa e abra-o novamente."));
    EXPECT_EQ(textoSomenteLeitura(), QStringLiteral("A base de dados está somente para leitura; verifique as permissões da pasta."));
}

TEST_F(DbLayer, FailedTransactionLeavesNothing)
{
    try {
        Transaction tx(db);
        inserir("Ana");
        {
            Transaction interna(db);  // nested: a savepoint
            inserir("Bia");
            // Committing the inner transaction only releases its savepoint. Bia still depends on
            // the outer one and goes away with it.
            interna.commit();
        }
        inserir("ANA");  // same name without regard to case: breaks the unique rule
        tx.commit();
        FAIL() << "expected a failure";
    } catch (const DbError &) {
    }
    EXPECT_EQ(db.openSql("SELECT * FROM t").RecordCount(), 0);
    // tx was destroyed while the exception unwound the try block, so its rollback has already
    // happened here.
    EXPECT_FALSE(db.inTransaction());

    {
        Transaction tx(db);
        inserir("Caio");
        tx.commit();
    }
    EXPECT_EQ(db.openSql("SELECT * FROM t").RecordCount(), 1);
}

// A lenient write whose conflict makes SQLite roll the whole transaction back (OR ROLLBACK)
// ends the operation: the transaction object notices, no later statement runs outside any
// transaction, and nothing of it stays.
TEST_F(DbLayer, ARollbackTheTransactionDidNotMakeEndsTheOperation)
{
    {
        Transaction tx(db);
        inserir("Ana");
        // 'ANA' clashes with 'Ana', and OR ROLLBACK makes SQLite end the transaction itself. Even
        // a lenient write throws here, because a returned error would let the caller carry on
        // without a transaction.
        EXPECT_THROW(db.sql("INSERT OR ROLLBACK INTO t (nome) VALUES ('ANA')").execute(WriteMode::Lenient), DbError);
        // With SQLite back in autocommit, this insert would be kept on its own if it were let
        // through.
        EXPECT_THROW(inserir("Bia"), DbError);
        EXPECT_THROW(db.openSql("SELECT * FROM t"), DbError);
        try {
            tx.commit();
            ADD_FAILURE() << "commit of a transaction SQLite rolled back";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message().toStdString(), textoTransacaoDesfeita().toStdString());
        }
    }
    // The refusal lasts as long as the broken transaction object. Once tx has left its scope, the
    // same connection reads and writes again.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.openSql("SELECT * FROM t").RecordCount(), 0);
    Transaction tx(db);
    inserir("Caio");
    tx.commit();
    EXPECT_EQ(db.openSql("SELECT * FROM t").RecordCount(), 1);
}

// On a disk that fills up in the middle of an operation, the write that meets it fails in
// either mode with the program's words, and the operation leaves nothing behind.
TEST(DiscoCheio, AWriteThatMeetsAFullDiskEndsTheOperationInEitherMode)
{
    jov::testing::FreshDatabases fresh(false, false);
    for (const WriteMode modo : {WriteMode::Lenient, WriteMode::FailOnError}) {
        // Each mode gets its own small disk and its own copy of the base, so the first round
        // leaves nothing behind for the second.
        jov::testing::DiscoPequeno disco;
        JOV_PRECISA_DISCO_PEQUENO(disco);
        ASSERT_TRUE(QFile::copy(fresh.path("jov.mdb"), disco.caminho("jov.mdb")));
        auto base = Database::open(disco.caminho("jov.mdb"), senhaBase());
        base->execRaw("CREATE TABLE a (x TEXT); CREATE TABLE b (x TEXT)");
        {
            Transaction tx(*base);
            // This write succeeds while there is still room, which gives the failed operation
            // something to undo: table a must be empty afterwards.
            base->execSql("INSERT INTO a VALUES ('antes')", WriteMode::FailOnError);
            disco.encher();
            try {
                const WriteResult r = base->execSql("INSERT INTO b VALUES ('depois')", modo);
                ADD_FAILURE() << "no failure; ok=" << r.ok << " " << r.error.toStdString();
            } catch (const DbError &e) {
                EXPECT_EQ(e.message().toStdString(), textoDiscoCheio().toStdString());
                EXPECT_TRUE(discoCheio(e.code()));
            }
            // Whatever SQLite kept of the transaction, it is not committed as if whole.
            EXPECT_THROW(
                {
                    base->execSql("INSERT INTO a VALUES ('fora')", WriteMode::Lenient);
                    tx.commit();
                },
                DbError);
        }
        // Space is given back before the checks, since the insert at the end needs room to show
        // that the connection still works.
        disco.liberar();
        EXPECT_FALSE(base->inTransaction());
        EXPECT_EQ(base->openSql("SELECT count(*) FROM a").value(0).toInt(), 0);
        EXPECT_EQ(base->openSql("SELECT count(*) FROM b").value(0).toInt(), 0);
        EXPECT_EQ(base->openSql("PRAGMA integrity_check").value(0).toString(), "ok");
        base->execSql("INSERT INTO a VALUES ('com espaço')", WriteMode::FailOnError);
        EXPECT_EQ(base->openSql("SELECT count(*) FROM a").value(0).toInt(), 1);
    }
}

TEST_F(DbLayer, TextComparesWithoutCaseOrAccentsAndWildcardsCanBeLiteral)
{
    for (const char *n : {"José", "JOSEFA", "joão", "Ângela", "Ana", "Zuleica", "Érica", "50% off", "a_b"})
        inserir(QString::fromUtf8(n));
    auto nomes = [&](const QString &padrao) {
        QStringList out;
        auto r = db.query("SP_T_NOME").setText("pNome", padrao).open();
        for (; !r.EOF_(); r.MoveNext())
            out << r.text("nome");
        return out;
    };
    EXPECT_EQ(nomes("JOSE%"), (QStringList{"José", "JOSEFA"}));
    EXPECT_EQ(nomes("josé"), (QStringList{"José"}));
    EXPECT_EQ(nomes("JOÃO"), (QStringList{"joão"}));
    // Unescaped, the pattern "%%%" would match all nine names. With the middle sign made literal,
    // only the name that contains a percent sign is left.
    EXPECT_EQ(nomes("%" + likeLiteral("%") + "%"), (QStringList{"50% off"}));
    EXPECT_EQ(nomes(likeLiteral("a_b")), (QStringList{"a_b"}));
    // As a wildcard pattern, "a%" would find Ana, a_b and, with the accent folded, Ângela. Taken
    // literally, it matches none.
    EXPECT_TRUE(nomes(likeLiteral("a%")).isEmpty());
    EXPECT_EQ(nomes(likeLiteral("O'Neil")), QStringList{});

    QStringList ordem;
    auto r = db.openSql("SELECT nome FROM t WHERE nome NOT LIKE '%\\_%' ESCAPE '\\' "
                        "AND nome NOT LIKE '5%' ORDER BY nome");
    for (; !r.EOF_(); r.MoveNext())
        ordem << r.text("nome");
    // Byte order would put Ângela and Érica after Zuleica. Folded, JOAO comes before JOSE, and
    // JOSE before the longer JOSEFA.
    EXPECT_EQ(ordem, (QStringList{"Ana", "Ângela", "Érica", "joão", "José", "JOSEFA", "Zuleica"}));

    EXPECT_EQ(foldKey(QString::fromUtf8("Conceição Ávila")), QString("CONCEICAO AVILA"));
    // The same folding is available inside SQL as the function jov_chave.
    auto k = db.openSql("SELECT jov_chave('ação') AS k");
    EXPECT_EQ(k.text("k"), "ACAO");
}

TEST(Passwords, SaltedHashVerifiesOnlyTheRightPassword)
{
    QString h1 = hashPassword("segredo", 1000);
    QString h2 = hashPassword("segredo", 1000);
    EXPECT_NE(h1, h2);  // salted
    EXPECT_FALSE(h1.contains("segredo"));
    EXPECT_TRUE(verifyPassword("segredo", h1));
    EXPECT_FALSE(verifyPassword("Segredo", h1));
    // A stored value that is just the password in plain text does not verify, although both
    // strings are equal. An empty stored value does not match an empty password either.
    EXPECT_FALSE(verifyPassword("segredo", "segredo"));
    EXPECT_FALSE(verifyPassword("", ""));
}

TEST(Databases, BuiltFilesHoldTheCoreRowsAndNoPasswordInTheClear)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    auto u = db.query("SP_VER_PERMISSAO").setText("Puser", "1").open();
    ASSERT_EQ(u.RecordCount(), 1);
    EXPECT_EQ(u.text("Usuario"), "ADMIN");
    EXPECT_EQ(u.text("Nivel"), "Administrador");
    EXPECT_TRUE(u.yesNo("AUT_USER"));
    EXPECT_TRUE(u.yesNo("aut_fin_exc"));
    EXPECT_TRUE(verifyPassword("1", u.text("Senha")));
    EXPECT_EQ(db.openSql("SELECT * FROM tab_config").RecordCount(), 1);
    EXPECT_EQ(db.openSql("SELECT * FROM tab_dicas").RecordCount(), 1);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_TRUE(bases().Db_CEP);
    auto c = bases().Db_CEP->query("SP_PCEP").setText("Pcep", "01310100").open();
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.text("Endereco"), "AVENIDA PAULISTA");

    QFile f(bases().Caminho_Base);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(senhaBase().toUtf8()));
}

}  // namespace
