/*
 * Builds three SQLite files from the scripts: parse splits each script into plain SQL and named
 * queries, and build runs them through one Raw connection per file, then prepares every saved
 * query before that file commits. Each file grows under a temporary name inside one transaction.
 * The temporaries take their final names only after all three have committed, and a failure on the
 * way deletes them. Problems come back as text in the returned list.
 */
#include "MkDb.h"

#include "db/Base.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

namespace jov::mkdb {
namespace {

struct Parsed {
    QString database;   // jov, foto, CEP, CEP-sample
    QString script;
    std::vector<std::pair<QString, QString>> queries;
};

// Walks the lines with a pointer to the current target: p.script at first, then the SQL of the
// latest marker. With "CREATE TABLE t (a);", "-- query: Q1" and "SELECT a FROM t;", the script
// receives the first line and Q1 ends up as "SELECT a FROM t", its semicolon cut. Blank lines may
// precede the header; other text there adds a problem and stops the parse.
Parsed parse(const Script &s, QStringList &problemas)
{
    Parsed p;
    const QStringList linhas = QString::fromUtf8(s.text).split(QLatin1Char('\n'));
    static const QRegularExpression cab(QStringLiteral("^--\\s*database:\\s*(\\S+)\\s*$"));
    static const QRegularExpression marca(QStringLiteral("^--\\s*query:\\s*(\\S+)\\s*$"));
    QString *alvo = &p.script;
    for (const QString &l : linhas) {
        if (p.database.isEmpty()) {
            auto m = cab.match(l.trimmed());
            if (m.hasMatch()) {
                p.database = m.captured(1);
                continue;
            }
            if (l.trimmed().isEmpty())
                continue;
            problemas << QStringLiteral("%1: a primeira linha deve ser '-- database: NOME'")
                             .arg(QString::fromUtf8(s.path));
            return p;
        }
        auto m = marca.match(l.trimmed());
        if (m.hasMatch()) {
            p.queries.emplace_back(m.captured(1), QString());
            // emplace_back may move the vector's elements, so the pointer is taken again after
            // each one.
            alvo = &p.queries.back().second;
            continue;
        }
        *alvo += l + QLatin1Char('\n');
    }
    for (auto &q : p.queries) {
        QString t = q.second.trimmed();
        while (t.endsWith(QLatin1Char(';')))
            t.chop(1);
        q.second = t.trimmed();
    }
    return p;
}

// Owns one SQLite handle; exec and bindRun turn its errors into DbError, with onde saying where
// the failure happened. Closing the handle with a transaction open rolls that back, so an
// abandoned build commits nothing.
class Raw {
public:
    explicit Raw(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw db::DbError(QStringLiteral("não foi possível criar %1").arg(path));
        db::registerFunctions(db);
    }
    ~Raw() { sqlite3_close_v2(db); }
    void exec(const QString &sql, const QString &onde)
    {
        char *msg = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            QString m = msg ? QString::fromUtf8(msg) : QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_free(msg);
            throw db::DbError(QStringLiteral("%1: %2").arg(onde, m));
        }
    }
    // Runs one statement that returns no rows; a row counts as failure, since only SQLITE_DONE is
    // accepted. The type of each value picks its storage: byte arrays as blobs, int and qlonglong
    // as integers, the rest as UTF-8 text.
    void bindRun(const char *sql, const std::vector<QVariant> &vals, const QString &onde)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw db::DbError(QStringLiteral("%1: %2").arg(onde, QString::fromUtf8(sqlite3_errmsg(db))));
        for (size_t i = 0; i < vals.size(); ++i) {
            const QVariant &v = vals[i];
            if (v.typeId() == QMetaType::QByteArray) {
                QByteArray b = v.toByteArray();
                // SQLite numbers parameters from 1, and SQLITE_TRANSIENT makes it copy the bytes,
                // as b is gone before the step.
                sqlite3_bind_blob(s, int(i + 1), b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(s, int(i + 1), v.toLongLong());
            } else {
                QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(s, int(i + 1), u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        }
        int rc = sqlite3_step(s);
        QString m = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            throw db::DbError(QStringLiteral("%1: %2").arg(onde, m));
    }
    // Prepares sql without running it and returns an empty string if it is exactly one statement,
    // else the reason. "SELECT 1; SELECT 2" prepares its first part, leaves " SELECT 2" in tail
    // and is refused.
    QString compila(const QString &sql)
    {
        sqlite3_stmt *s = nullptr;
        QByteArray u = sql.toUtf8();
        const char *tail = nullptr;
        int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, &tail);
        QString m = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
        if (rc != SQLITE_OK)
            return m;
        // SQLite reports success with a null statement for blank or comment-only text.
        if (!s)
            return QStringLiteral("consulta vazia");
        while (tail && *tail && QChar(QLatin1Char(*tail)).isSpace())
            ++tail;
        if (tail && *tail)
            return QStringLiteral("mais de um comando");
        return QString();
    }
    sqlite3 *db = nullptr;
};

}  // namespace

QStringList build(const QString &folder, const Options &options)
{
    QStringList problemas;
    std::vector<Parsed> todos;
    for (const Script &s : scripts())
        todos.push_back(parse(s, problemas));
    if (!problemas.isEmpty())
        return problemas;

    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return {QStringLiteral("não foi possível criar a pasta %1").arg(folder)};

    const QString senha = options.password.isEmpty() ? senhaBase() : options.password;
    struct Arquivo { QString nome; QString banco; };
    const std::vector<Arquivo> arquivos = {{QStringLiteral("jov.mdb"), QStringLiteral("jov")},
                                           {QStringLiteral("foto.mdb"), QStringLiteral("foto")},
                                           {QStringLiteral("CEP.mdb"), QStringLiteral("CEP")}};
    // All three names are checked before the first file is made, so one existing file stops the
    // whole build.
    for (const auto &a : arquivos)
        if (!options.overwrite && QFile::exists(dir.filePath(a.nome)))
            return {QStringLiteral("%1 já existe (use --force)").arg(dir.filePath(a.nome))};

    QStringList temporarios;
    try {
        for (const auto &a : arquivos) {
            const QString tmp = dir.filePath(a.nome + QStringLiteral(".novo"));
            // A leftover from an interrupted run would otherwise be opened with its old tables.
            QFile::remove(tmp);
            temporarios << tmp;
            Raw raw(tmp);
            raw.exec(QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA foreign_keys = ON; BEGIN;"), a.nome);
            raw.exec(QStringLiteral("CREATE TABLE jov_queries (name TEXT PRIMARY KEY COLLATE NOCASE, "
                                    "sql TEXT NOT NULL);"
                                    "CREATE TABLE jov_verificador (salt BLOB NOT NULL, hash BLOB NOT NULL, "
                                    "iteracoes INTEGER NOT NULL);"),
                     a.nome);
            // The verifier row holds a salted hash of senha, beside the salt and the iteration
            // count needed to derive it again.
            const QByteArray salt = db::randomSalt(16);
            raw.bindRun("INSERT INTO jov_verificador (salt, hash, iteracoes) VALUES (?, ?, ?)",
                        {salt, db::pbkdf2(senha, salt, options.verifierIterations),
                         qlonglong(options.verifierIterations)},
                        a.nome);
            std::vector<std::pair<QString, QString>> consultas;
            for (size_t i = 0; i < todos.size(); ++i) {
                const Parsed &p = todos[i];
                bool deste = p.database == a.banco
                             || (options.sampleCep && a.banco == QLatin1String("CEP")
                                 && p.database == QLatin1String("CEP-sample"));
                if (!deste)
                    continue;
                const QString onde = QString::fromUtf8(scripts()[i].path);
                if (!p.script.trimmed().isEmpty())
                    raw.exec(p.script, onde);
                for (const auto &q : p.queries)
                    consultas.emplace_back(q.first, onde);
                // The key ignores case, so "Lista" and "lista" in one database collide and the
                // insert throws.
                for (const auto &q : p.queries)
                    raw.bindRun("INSERT INTO jov_queries (name, sql) VALUES (?, ?)", {q.first, q.second},
                                onde + QStringLiteral(" (consulta %1)").arg(q.first));
            }
            // Every saved query must compile against the finished schema.
            for (const auto &c : consultas) {
                sqlite3_stmt *s = nullptr;
                QByteArray n = c.first.toUtf8();
                sqlite3_prepare_v2(raw.db, "SELECT sql FROM jov_queries WHERE name = ?", -1, &s, nullptr);
                sqlite3_bind_text(s, 1, n.constData(), -1, SQLITE_TRANSIENT);
                QString sql;
                if (sqlite3_step(s) == SQLITE_ROW)
                    sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
                sqlite3_finalize(s);
                // Failures are collected rather than thrown here, so one run lists all the bad
                // queries of this database.
                QString e = raw.compila(sql);
                if (!e.isEmpty())
                    problemas << QStringLiteral("%1: consulta %2: %3").arg(c.second, c.first, e);
            }
            if (a.banco == QLatin1String("jov"))
                raw.bindRun("UPDATE Passwords SET Senha = ? WHERE Cod_user = 1",
                            {db::hashPassword(options.adminPassword)}, a.nome);
            // This text is a signal to the catch below, which drops it because problemas already
            // holds the details.
            if (!problemas.isEmpty())
                throw db::DbError(QStringLiteral("consultas inválidas"));
            raw.exec(QStringLiteral("COMMIT;"), a.nome);
        }
        // By now each Raw has gone out of scope and closed its file.
        for (int i = 0; i < int(arquivos.size()); ++i) {
            const QString final = dir.filePath(arquivos[i].nome);
            // QFile::rename does not replace an existing file.
            QFile::remove(final);
            if (!QFile::rename(temporarios[i], final))
                throw db::DbError(QStringLiteral("não foi possível gravar %1").arg(final));
        }
    } catch (const db::DbError &e) {
        if (problemas.isEmpty() || e.message() != QLatin1String("consultas inválidas"))
            problemas << e.message();
        // Unwinding has already closed raw, so its file can be deleted.
        for (const QString &t : temporarios)
            QFile::remove(t);
    }
    return problemas;
}

}  // namespace jov::mkdb
