// Locating and opening the databases, and the settings file.
#include "FreshDatabases.h"
#include "MkDb.h"
#include "db/Base.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace jov;

namespace {

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper, and the
// calling test goes on. The file is closed when f goes out of scope, so the bytes are on hand for
// whoever reads next.
void escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Reads without text mode, so line endings can be compared byte by byte. A file that cannot be
// opened gives the same empty result as an empty one.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SettingsFile, ReadsWithProfileRules)
{
    QTemporaryDir d;
    const QString ini = d.filePath("x.ini");
    // The same key stands first in another section with a wrong value, so a search that ignored
    // sections would return "errado". The right entry has spaces inside the brackets and around
    // key and value, a different case, and quotes.
    escrever(ini, "; comentario\r\n[Outra]\r\nCaminho=errado\r\n[ geral ]\r\n  CAMINHO =  \"C:\\dados\\\"  \r\n"
                  "Longo=" + QByteArray(300, 'x') + "\r\n");
    // The quotes and outer spaces go, but the backslash before the closing quote is kept as an
    // ordinary character.
    EXPECT_EQ(Le_INI("Geral", "caminho", ini), "C:\\dados\\");
    EXPECT_EQ(Le_INI("GERAL", "Longo", ini).size(), 254);
    // A missing key, section or file all read as an empty string, so a caller cannot tell them
    // apart from an empty value.
    EXPECT_EQ(Le_INI("Geral", "Falta", ini), "");
    EXPECT_EQ(Le_INI("Falta", "Caminho", ini), "");
    EXPECT_EQ(Le_INI("Geral", "Caminho", d.filePath("nao.ini")), "");
}

TEST(SettingsFile, WritingKeepsOtherLinesAndCreatesWhatIsMissing)
{
    QTemporaryDir d;
    const QString ini = d.filePath("REDE.INI");
    escrever(ini, "; nota\r\n[Geral]\r\nCaminho=/a/\r\nOutra=1\r\n\r\n[Fim]\r\nX=2\r\n");
    ASSERT_TRUE(Grava_INI("GERAL", "caminho", "/b/", d.filePath("rede.ini")));  // found whatever the case
    // The changed line takes the caller's spelling of the key, while the section header keeps its
    // own. The comment, blank line, other keys and CRLF endings must survive byte for byte.
    EXPECT_EQ(ler(ini), QByteArray("; nota\r\n[Geral]\r\ncaminho=/b/\r\nOutra=1\r\n\r\n[Fim]\r\nX=2\r\n"));
    // The new key belongs inside [Geral], although another section follows it. Reading X from
    // [Fim] afterwards shows that the later section is still intact.
    ASSERT_TRUE(Grava_INI("Geral", "Nova", "z", ini));
    EXPECT_EQ(Le_INI("Geral", "Nova", ini), "z");
    EXPECT_EQ(Le_INI("Fim", "X", ini), "2");
    ASSERT_TRUE(Grava_INI("Secao", "K", "v", d.filePath("novo.ini")));
    EXPECT_EQ(Le_INI("secao", "k", d.filePath("novo.ini")), "v");
}

// A value, key or section with a line break would plant lines of its own in the file.
TEST(SettingsFile, LineBreaksCannotPlantASectionOrKey)
{
    QTemporaryDir d;
    const QString ini = d.filePath("jov.ini");
    escrever(ini, "[Base]\r\nSenha=certa\r\n[Geral]\r\nCaminho=/a/\r\n");
    const QByteArray antes = ler(ini);
    // The rows put the break in the value as CRLF, LF and CR alone, then in the key, then in the
    // section name, so each argument is covered.
    struct Caso {
        const char *secao, *chave, *valor;
    } casos[] = {
        {"Geral", "Caminho", "/b/\r\n[Base]\r\nSenha=plantada"},
        {"Geral", "Caminho", "/b/\n[Base]\nSenha=plantada"},
        {"Geral", "Caminho", "/b/\r[Base]\rSenha=plantada"},
        {"Geral", "Caminho\r\n[Base]\r\nSenha", "plantada"},
        {"Geral]\r\n[Base", "Senha", "plantada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        // The write is refused as a whole rather than stripped of its breaks: the result is false
        // and the file keeps the same bytes, so the valid part "/b/" is not stored either.
        EXPECT_FALSE(Grava_INI(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave),
                               QString::fromLatin1(c.valor), ini));
        EXPECT_EQ(Le_INI("Base", "Senha", ini), "certa");
        EXPECT_EQ(ler(ini), antes);
    }
    // An ordinary value with a space and an accent still goes through and reads back the same.
    ASSERT_TRUE(Grava_INI("Geral", "Caminho", "/pasta com espaço/", ini));
    EXPECT_EQ(Le_INI("Geral", "Caminho", ini), QString::fromUtf8("/pasta com espaço/"));
}

// A file whose password verifier asks for more work than any file the program builds is
// refused at once, whichever of the three files it is.
TEST(OpenDatabases, VerifierAskingForTooManyIterationsIsRefused)
{
    for (const char *arquivo : {"jov.mdb", "CEP.mdb", "foto.mdb"}) {
        // The second value is 2^32 + 1. Cut to 32 bits it would become 1 and slip under the limit,
        // so the number must be compared at full width.
        for (const char *iteracoes : {"1000001", "4294967297"}) {
            SCOPED_TRACE(std::string(arquivo) + " " + iteracoes);
            jov::testing::FreshDatabases fresh(false, false);
            const QString caminho = fresh.path(QString::fromLatin1(arquivo));
            // The change is made through a normal opening, while the verifier is still good. The
            // connection is a temporary that ends with the statement, so the next opening starts
            // anew and reads the changed count.
            db::Database::open(caminho, senhaBase())
                ->execSql(QStringLiteral("UPDATE jov_verificador SET iteracoes = ") + QString::fromLatin1(iteracoes),
                          db::WriteMode::FailOnError);
            try {
                db::Database::open(caminho, senhaBase());
                ADD_FAILURE() << "opened";
            } catch (const db::DbError &e) {
                // The text is compared so that another failure, such as a wrong password, does not
                // count as the expected refusal.
                EXPECT_TRUE(e.message().contains(QString::fromUtf8("Verificador de senha inválido")))
                    << e.message().toStdString();
            }
        }
    }
}

// The verifier is read at every opening: a view in its place would run the file's own
// statements (a recursive one delayed every start by seconds).
TEST(OpenDatabases, AVerifierThatIsNotAPlainTableIsRefused)
{
    // The first view simply passes on the real rows, so its values are correct and only its kind
    // can cause the refusal. The second also counts to 3000000 before it gives a row.
    const char *vistas[] = {
        "CREATE VIEW jov_verificador AS SELECT * FROM v0",
        "CREATE VIEW jov_verificador AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 3000000) SELECT salt, hash, iteracoes FROM v0, (SELECT max(i) FROM n)",
    };
    for (const char *arquivo : {"jov.mdb", "CEP.mdb", "foto.mdb"}) {
        for (const char *vista : vistas) {
            SCOPED_TRACE(std::string(arquivo) + " " + vista);
            jov::testing::FreshDatabases fresh(false, false);
            const QString caminho = fresh.path(QString::fromLatin1(arquivo));
            {
                // Renaming keeps the true verifier rows under v0, where the views read them. The
                // block closes this connection before the file is opened again.
                auto db = db::Database::open(caminho, senhaBase());
                db->execRaw("ALTER TABLE jov_verificador RENAME TO v0");
                db->execRaw(vista);
            }
            try {
                db::Database::open(caminho, senhaBase());
                ADD_FAILURE() << "opened";
            } catch (const db::DbError &e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8("O verificador de senha não é uma tabela")))
                    << e.message().toStdString();
            }
        }
    }
}

// Where Abre_Base looks for the databases, from what rede.ini says.
struct CasoPasta {
    const char *nome;
    const char *arquivoIni;   // nullptr: no settings file
    QByteArray conteudo;      // %D = the data folder
    bool usaPastaDados;       // false: the program folder
};

TEST(OpenDatabases, FolderComesFromTheSettingsFile)
{
    // With no file, section or value, the program folder is used. The data folder is accepted with
    // or without a final slash, and the file name, section and key are found in capitals too.
    const CasoPasta casos[] = {
        {"sem arquivo", nullptr, "", false},
        {"sem secao", "rede.ini", "[Outra]\nCaminho=%D/\n", false},
        {"valor vazio", "rede.ini", "[Geral]\nCaminho=\n", false},
        {"com barra", "rede.ini", "[Geral]\nCaminho=%D/\n", true},
        {"sem barra", "rede.ini", "[Geral]\nCaminho=%D\n", true},
        {"nome em maiusculas", "REDE.INI", "[GERAL]\nCAMINHO=%D/\n", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir programa, dados;
        // Both folders get a full set of databases, so Abre_Base succeeds whichever one it picks
        // and only the resulting paths show the choice.
        for (const QString &pasta : {programa.path(), dados.path()}) {
            mkdb::Options o;
            // Few iterations keep the password check quick, which matters with two folders built
            // for each of the six rows.
            o.verifierIterations = 16;
            ASSERT_TRUE(mkdb::build(pasta, o).isEmpty());
        }
        definirPastaPrograma(programa.path());
        if (c.arquivoIni) {
            QByteArray t = c.conteudo;
            // The temporary folder's name is known only at run time, so the table carries a marker
            // that is filled in here.
            t.replace("%D", dados.path().toUtf8());
            escrever(programa.filePath(c.arquivoIni), t);
        }
        ui::MensagensGravadas msgs;
        EXPECT_TRUE(Abre_Base());
        // One slash is expected at the end in both spellings, because the file names are appended
        // directly to the folder.
        const QString esperada = (c.usaPastaDados ? dados.path() : programa.path()) + "/";
        EXPECT_EQ(bases().Pasta_Base, esperada);
        EXPECT_EQ(bases().Caminho_Base, esperada + "jov.mdb");
        EXPECT_EQ(bases().Caminho_CEP, esperada + "CEP.mdb");
        EXPECT_EQ(bases().Db_Principal->path(), esperada + "jov.mdb");
        EXPECT_TRUE(bases().Db_CEP);
        EXPECT_TRUE(msgs.registro.isEmpty());
        // The bases are closed before the temporary folders are deleted, since an open file can
        // block removal on some systems. The program folder is shared state and is reset for the
        // next row.
        Fecha_Bases();
        definirPastaPrograma(QString());
    }
}

TEST(OpenDatabases, LongFolderValueIsCutAt254Characters)
{
    QTemporaryDir programa;
    definirPastaPrograma(programa.path());
    // The value is 301 characters long. The cut leaves the slash and 253 letters, and the final
    // slash is added after the cut, so the stored folder has 255 characters.
    const QByteArray longo = "/" + QByteArray(300, 'p');
    escrever(programa.filePath("rede.ini"), "[Geral]\nCaminho=" + longo + "\n");
    ui::MensagensGravadas msgs;
    EXPECT_FALSE(Abre_Base());
    // Pasta_Base holds the folder that was tried even though the opening failed.
    EXPECT_EQ(bases().Pasta_Base, QString::fromUtf8(longo.left(254)) + "/");
    definirPastaPrograma(QString());
}

// Each way the main database can fail to open reaches the failure path and creates no file.
TEST(OpenDatabases, FailuresReachTheHookAndCreateNothing)
{
    // The values index motivos below, so the two lists must keep the same order.
    enum Caso { Ausente, NaoEBanco, SenhaErrada, SemSP_SENHA, Ocupada };
    const char *motivos[] = {"Arquivo não encontrado", "file is not a database",
                             "Senha do banco de dados não confere", "Consulta SP_SENHA ausente",
                             "Base de dados ocupada por outra estação; tente novamente."};
    for (Caso caso : {Ausente, NaoEBanco, SenhaErrada, SemSP_SENHA, Ocupada}) {
        SCOPED_TRACE(int(caso));
        QTemporaryDir programa;
        mkdb::Options o;
        o.verifierIterations = 16;
        if (caso == SenhaErrada)
            o.password = "outra senha";
        if (caso != Ausente)
            ASSERT_TRUE(mkdb::build(programa.path(), o).isEmpty());
        if (caso == Ausente)
            QFile::remove(programa.filePath("jov.mdb"));
        // The built file is overwritten with 4096 bytes that lack an SQLite header, so it exists
        // and has content but cannot be read as a database.
        if (caso == NaoEBanco)
            escrever(programa.filePath("jov.mdb"), QByteArray(4096, 'x'));
        if (caso == SemSP_SENHA) {
            // Saved queries are rows of jov_queries. Removing one leaves a file that opens with
            // the right password, so this failure comes from the later look for SP_SENHA.
            auto db = db::Database::open(programa.filePath("jov.mdb"), senhaBase());
            db->execRaw("DELETE FROM jov_queries WHERE name = 'SP_SENHA'");
        }
        // Another workstation writing: a lock no wait gets past (the busy timeout of the
        // program's own connection runs out first).
        std::shared_ptr<db::Database> outra;
        if (caso == Ocupada) {
            // The pointer outra is declared outside this block so that its lock is still held when
            // Abre_Base runs.
            outra = db::Database::open(programa.filePath("jov.mdb"), senhaBase());
            outra->execRaw("BEGIN EXCLUSIVE");
        }
        // Listed after all preparation, so files left by the steps above appear in both lists and
        // only those made by Abre_Base would show as a difference.
        const QStringList antes = QDir(programa.path()).entryList(QDir::Files);
        definirPastaPrograma(programa.path());
        int paradas = 0, janelas = 0;
        // The hooks hold references to these local counters. They must be cleared at the end of
        // the pass, or a later failure would write to variables that no longer exist.
        ganchosBase().antesDaMensagem = [&] { ++paradas; };
        ganchosBase().janelaErroBase = [&] { ++janelas; };
        ui::MensagensGravadas msgs;
        EXPECT_FALSE(Abre_Base());
        EXPECT_FALSE(bases().Db_Principal);
        // Code that asks for the main database through the function gets an exception, whereas the
        // field in bases() is just null.
        EXPECT_THROW(Db_Principal(), db::DbError);
        ASSERT_EQ(msgs.registro.size(), 1);
        // The message has a fixed first line and the reason on the second. The count is asserted
        // before linhas[1] is read.
        const QStringList linhas = msgs.registro[0].texto.split('\n');
        ASSERT_EQ(linhas.size(), 2) << msgs.registro[0].texto.toStdString();
        EXPECT_EQ(linhas[0], "Base nao encontrada");
        EXPECT_TRUE(linhas[1].contains(QString::fromUtf8(motivos[caso]))) << linhas[1].toStdString();
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);
        EXPECT_EQ(msgs.registro[0].titulo, "JOV");
        // The password must not show up in what the user sees, and the log is held to the same
        // rule below.
        EXPECT_FALSE(msgs.registro[0].texto.contains(senhaBase()));
        EXPECT_EQ(paradas, 1);
        EXPECT_EQ(janelas, 1);
        // The reason is kept in the log beside the settings, without the password.
        const QByteArray log = ler(programa.filePath("jov.log"));
        EXPECT_TRUE(log.contains(motivos[caso])) << log.toStdString();
        EXPECT_FALSE(log.contains(senhaBase().toUtf8()));
        QStringList depois = QDir(programa.path()).entryList(QDir::Files);
        // The log is the one new file allowed. In particular, no empty jov.mdb may appear when the
        // file was absent.
        depois.removeAll("jov.log");
        EXPECT_EQ(depois, antes);
        ganchosBase() = {};
        definirPastaPrograma(QString());
    }
}

TEST(OpenDatabases, MissingPostalCodeBaseIsSilent)
{
    jov::testing::FreshDatabases fresh(false, false);
    // Only the main database is required. Without this one the start still succeeds and Db_CEP
    // stays null, so users of the postal-code base have to test for that. SQLite creates missing
    // files by default, hence the check that none appeared.
    QFile::remove(fresh.path("CEP.mdb"));
    ui::MensagensGravadas msgs;
    EXPECT_TRUE(Abre_Base());
    EXPECT_TRUE(bases().Db_Principal);
    EXPECT_FALSE(bases().Db_CEP);
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_FALSE(QFile::exists(fresh.path("CEP.mdb")));
}

// The postal-code base comes from outside and its saved query is its own text: through its
// connection statements only read, and a long one is stopped.
TEST(PostalCodeBase, ItsConnectionOnlyReadsAndStopsALongStatement)
{
    jov::testing::FreshDatabases fresh;
    ASSERT_TRUE(bases().Db_CEP);
    // This reference is good only until the base is closed further down. After reopening, the test
    // goes through bases() again.
    db::Database &cep = *bases().Db_CEP;
    const QString copia = fresh.path("copia.db");
    const QString principal = bases().Caminho_Base;
    const QString recusados[] = {
        "VACUUM INTO '" + copia + "'",
        "ATTACH '" + principal + "' AS x",
        "INSERT INTO CEP (CEP) VALUES ('99999999')",
        "DELETE FROM CEP",
        "CREATE TEMP TABLE t AS SELECT * FROM CEP",
        "PRAGMA journal_mode",
        "PRAGMA writable_schema = 1",
        "BEGIN",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n",
    };
    // The same code is expected for every statement, including the endless recursion: it is
    // refused while being prepared instead of being started and timed out.
    for (const QString &sql : recusados) {
        try {
            cep.openSql(sql);
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.code(), 23) << sql.toStdString() << ": " << e.message().toStdString();  // SQLITE_AUTH
        }
    }
    EXPECT_FALSE(QFile::exists(copia));
    // SQLite gives a null name for a schema it does not know, so this shows that the ATTACH left
    // nothing behind.
    EXPECT_EQ(sqlite3_db_filename(cep.handle(), "x"), nullptr);
    // The count is still 12, so neither the INSERT nor the DELETE took effect.
    EXPECT_EQ(cep.openSql("SELECT count(*) FROM CEP").value(0).toInt(), 12);
    // What the address look-up runs still works: the saved query, the street search, sorting.
    EXPECT_EQ(cep.query("SP_PCEP").setText("Pcep", "01310100").open().text("Endereco"), "AVENIDA PAULISTA");
    EXPECT_EQ(cep.sql("SELECT cidade FROM CEP WHERE ENDERECO LIKE :r ORDER BY UF COLLATE PT, cidade COLLATE PT")
                  .setText("r", "rua xv%").open().RecordCount(), 2);

    // A base copied in by hand whose query would copy the whole base elsewhere, or that runs a
    // cross join for ever: the look-up fails (and so finds nothing) instead.
    Fecha_CEP();
    {
        // Opened directly rather than through Abre_CEP, this connection can write, which is how
        // the test plants its own rows and queries.
        auto escrita = db::Database::open(bases().Caminho_CEP, senhaBase());
        // One transaction covers the 2000 inserts and the saved queries. Otherwise each insert
        // would be committed on its own, which is far slower.
        db::Transaction t(*escrita);
        auto q = escrita->sql("INSERT INTO CEP (CEP, ENDERECO) VALUES (:c, 'RUA')");
        for (int i = 0; i < 2000; ++i)
            q.setText("c", QString::number(10000000 + i)).execute(db::WriteMode::FailOnError);
        // Doubled quotes stand for one quote inside an SQL string, so the stored query reads
        // VACUUM INTO '<copia>_' || :Pcep. With the code used below, its target would be the
        // copy's name followed by "_01310100". The other query pairs the matching row with three
        // full passes over about 2012 rows, some 8 billion combinations.
        escrita->execSql("INSERT INTO jov_queries (name, sql) VALUES ('SP_COPIA', 'VACUUM INTO ''" + copia
                             + "_'' || :Pcep'), ('SP_CRUZADA', 'SELECT a.cidade, a.UF, a.ENDERECO AS Endereco, a.Bairro, "
                               "count(*) FROM CEP a, CEP b, CEP c, CEP d WHERE a.CEP = :Pcep')",
                         db::WriteMode::FailOnError);
        t.commit();
    }
    ASSERT_TRUE(Abre_CEP());
    for (const char *consulta : {"SP_COPIA", "SP_CRUZADA"}) {
        try {
            bases().Db_CEP->query(consulta).setText("Pcep", "01310100").open();
            ADD_FAILURE() << "ran: " << consulta;
        } catch (const db::DbError &e) {
            // The copy is refused before it runs. The cross join is a plain read and so is allowed
            // to start, then is interrupted for taking too long.
            EXPECT_EQ(e.code(), std::string(consulta) == "SP_COPIA" ? 23 : 9)  // SQLITE_AUTH, SQLITE_INTERRUPT
                << consulta << ": " << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(copia + "_01310100"));
    // The interrupted statement leaves the connection usable: the normal look-up still finds its
    // one row among the added ones.
    EXPECT_EQ(bases().Db_CEP->query("SP_PCEP").setText("Pcep", "01310100").open().RecordCount(), 1);
}

}  // namespace
