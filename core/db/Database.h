#pragma once
// Thin layer over SQLite for the three database files.
//
//  * A file is opened, never created; it must carry the verifier of the database password.
//  * Every read is a snapshot: the rows are copied out and the statement is reset at once,
//    so no reader holds a lock while the user looks at the result.
//  * Saved queries are stored by name in each file (table jov_queries); names and parameter
//    names are matched without regard to case, parameters are set by name in any order, and an
//    unknown or unset parameter is an error.
//  * Writes report the rows they changed: lenient (reports the failure) or fail-on-error
//    (throws; the statement changes nothing). A full disk, a damaged file, an I/O error or a
//    transaction SQLite has rolled back throws in either mode (see falhaGrave).
#include <QByteArray>
#include <QDate>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace jov::db {

// Whether a result code says another workstation holds the file (SQLITE_BUSY, SQLITE_LOCKED
// and their extended forms).
inline bool ocupada(int code) { return (code & 0xff) == 5 || (code & 0xff) == 6; }
// The program's own words for it: every read or write that meets such a lock fails with
// this text, so no window reports it as something else.
QString textoOcupada();
// A file replaced under an open connection (renamed over or deleted since it was opened:
// SQLITE_READONLY_DBMOVED), and a file or folder that may not be written (the other
// SQLITE_READONLY codes): each has its own words in place of SQLite's "attempt to write a
// readonly database".
inline bool substituida(int code) { return code == 1032; }
inline bool somenteLeitura(int code) { return (code & 0xff) == 8 && !substituida(code); }
QString textoSubstituida();
QString textoSomenteLeitura();
// The program's own text for a result code that has one (busy, full disk, replaced,
// read-only); empty for any other.
QString textoProprio(int code);

// A full disk (SQLITE_FULL), in the program's words wherever a write meets one: a database
// write, a spreadsheet export, an install.
inline bool discoCheio(int code) { return (code & 0xff) == 13; }
QString textoDiscoCheio();
// Failures after which the connection cannot be trusted to hold what an operation wrote
// before them: a full disk, a damaged file (SQLITE_CORRUPT, SQLITE_NOTADB) and an I/O error.
// SQLite may already have rolled the whole transaction back, so such a failure ends the
// operation whatever the statement's mode.
inline bool falhaGrave(int code)
{
    const int p = code & 0xff;
    return p == 13 || p == 11 || p == 26 || p == 10;  // FULL, CORRUPT, NOTADB, IOERR
}
// The text of a transaction that SQLite ended on its own (after such a failure).
QString textoTransacaoDesfeita();

class DbError : public std::runtime_error {
public:
    DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), code_(code) {}
    int code() const { return code_; }
    bool ocupada() const { return db::ocupada(code_); }
    QString message() const { return QString::fromStdString(what()); }
private:
    int code_;
};

// A static copy of a result: record count, cursor, columns by name without regard to case.
class Recordset {
public:
    Recordset();
    int RecordCount() const;           // exact
    bool EOF_() const;                 // past the last row (also when empty)
    bool BOF() const;                  // before the first row (also when empty)
    bool eof() const { return EOF_(); }
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int position() const { return pos_; }
    void setPosition(int row);

    int columnCount() const;
    QStringList columns() const;
    int columnIndex(const QString &name) const;  // -1 when absent
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    // Current row. An unknown column throws DbError. Reading with no current row throws.
    QVariant value(const QString &column) const;
    QVariant value(int column) const;
    bool isNull(const QString &column) const;
    QString text(const QString &column) const;        // null reads as ""
    qint64 integer(const QString &column) const;      // null reads as 0
    bool yesNo(const QString &column) const;          // any non-zero is true
    QDate date(const QString &column) const;          // ISO column; invalid when null
    QString dateText(const QString &column) const;    // "dd/MM/yyyy", "" when null
    qint64 cents(const QString &column) const;        // money column
    QVariant at(int row, int column) const;

private:
    friend class Database;
    // Cells are kept as SQLite gave them (text and blobs as bytes in one arena) and turned
    // into Qt values only when read, so copying a large result out costs little.
    struct Cell {
        int type;           // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
        quint32 len;
        union {
            qint64 i;
            double d;
            quint64 off;
        };
    };
    struct Data {
        QStringList columns;
        std::vector<Cell> cells;  // row-major
        std::string arena;
        int rows = 0;
        QVariant toVariant(const Cell &c) const;
    };
    const Cell &cell(int row, int column) const;
    const Cell &cell(const QString &column) const;
    std::shared_ptr<const Data> d_;
    int pos_ = 0;
};

enum class WriteMode { Lenient, FailOnError };

struct WriteResult {
    bool ok = true;
    int rowsChanged = 0;
    qint64 lastInsertId = 0;
    QString error;  // empty when ok
};

class Database;

// A parameter value; use the typed helpers to get the stored forms right.
struct Param {
    static QVariant text(const QString &s) { return s; }
    static QVariant integer(qint64 v) { return v; }
    static QVariant yesNo(bool v) { return qint64(v ? 1 : 0); }
    // "dd/MM/yyyy" (or a QDate) -> ISO "yyyy-MM-dd"; empty text or "__/__/____" -> null.
    // A text that is not a valid date throws DbError.
    static QVariant date(const QString &ddMMyyyy);
    static QVariant date(const QDate &d);
    // Money is stored as integer cents (parse typed amounts with the money helpers first).
    static QVariant cents(qint64 c) { return c; }
    static QVariant null() { return QVariant(); }
};

// A saved query, or a fixed statement, with its parameters.
class Query {
public:
    Query &set(const QString &name, const QVariant &value);  // case-insensitive, any order
    Query &setText(const QString &name, const QString &v) { return set(name, Param::text(v)); }
    Query &setInt(const QString &name, qint64 v) { return set(name, Param::integer(v)); }
    Query &setBool(const QString &name, bool v) { return set(name, Param::yesNo(v)); }
    Query &setDate(const QString &name, const QString &ddMMyyyy) { return set(name, Param::date(ddMMyyyy)); }
    Query &setDate(const QString &name, const QDate &d) { return set(name, Param::date(d)); }
    Query &setCents(const QString &name, qint64 cents) { return set(name, Param::cents(cents)); }
    Query &setNull(const QString &name) { return set(name, QVariant()); }

    Recordset open();                                     // read: a snapshot
    WriteResult execute(WriteMode mode = WriteMode::Lenient);
    const QString &name() const { return name_; }
    const QString &sql() const { return sql_; }

private:
    friend class Database;
    Query(Database *db, QString name, QString sql) : db_(db), name_(std::move(name)), sql_(std::move(sql)) {}
    Database *db_;
    QString name_;
    QString sql_;
    std::vector<std::pair<QString, QVariant>> params_;
};

struct OpenOptions {
    bool readOnly = false;
    int busyTimeoutMs = 5000;
};

class Database {
public:
    // Opens an existing file and checks the password verifier. Throws DbError when the file is
    // missing, not a database, or the password does not match. Never creates a file.
    static std::shared_ptr<Database> open(const QString &path, const QString &password,
                                          OpenOptions options = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return path_; }

    // Saved query by name (case-insensitive); throws DbError when there is none.
    Query query(const QString &name);
    bool hasQuery(const QString &name);
    // A fixed statement written in the program (no user text in it: use parameters).
    Query sql(const QString &statement);

    // Convenience: a fixed statement without parameters.
    Recordset openSql(const QString &statement) { return sql(statement).open(); }
    WriteResult execSql(const QString &statement, WriteMode mode = WriteMode::Lenient)
    { return sql(statement).execute(mode); }

    qint64 lastInsertId() const;
    // Whether SQLite holds a transaction open on this connection.
    bool inTransaction() const;
    // How long a statement waits for another workstation's lock before failing.
    void setBusyTimeout(int ms);
    // For statements that come from outside the program (a downloaded base): from now on a
    // statement prepared on this connection may only select, read columns and call
    // functions (no write, ATTACH, PRAGMA or recursive query; anything else fails to prepare
    // with "not authorized"), and a statement still running after `limiteMs` is interrupted.
    void permitirSoLeitura(int limiteMs);
    sqlite3 *handle() const { return db_; }

    // Internals used by Query and Transaction.
    Recordset runRead(const Query &q);
    WriteResult runWrite(const Query &q, WriteMode mode);
    void execRaw(const char *sql);  // throws

private:
    friend class Transaction;
    Database() = default;
    // Throws when a Transaction is open here but SQLite has already ended it, so no
    // statement of the operation runs outside it.
    void conferirTransacao() const;
    struct StatementCache;
    sqlite3 *db_ = nullptr;
    int transacoes_ = 0;  // Transaction objects open on this connection
    QString path_;
    std::unique_ptr<StatementCache> cache_;
    int limiteMs_ = 0;
    QDeadlineTimer prazo_;  // of the statement running, under permitirSoLeitura
};

// BEGIN IMMEDIATE ... COMMIT; rolled back unless commit() was called. Nested use becomes a
// savepoint. While one is open, every statement on the connection first checks that SQLite
// has not rolled the transaction back on its own (a full disk, an I/O error): it throws
// instead of running outside any transaction, and commit() throws likewise.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
private:
    Database &db_;
    QString savepoint_;
    bool done_ = false;
};

// Escapes a user's text for LIKE ... ESCAPE '\': '%', '_' and '\' become literal.
QString likeLiteral(const QString &text);
// The folded key of a text (upper case, accents removed) as the collation and LIKE see it.
QString foldKey(const QString &text);

// Password verifier helpers (PBKDF2-SHA256 with a random salt).
// The most iterations a stored hash or a file's verifier may ask for: a larger count is
// refused, so a crafted file cannot keep the program computing for ever.
constexpr int kIteracoesMaximas = 1000000;
QByteArray randomSalt(int bytes = 16);
QByteArray pbkdf2(const QString &password, const QByteArray &salt, int iterations);
// "pbkdf2$<iterations>$<salt hex>$<hash hex>"
QString hashPassword(const QString &password, int iterations = 60000);
bool verifyPassword(const QString &password, const QString &stored);

}  // namespace jov::db

namespace jov::db {
// Registers the collation PT, the folding LIKE and jov_chave() on a raw connection
// (done for every connection Database::open makes; mkdb uses it while building files).
void registerFunctions(sqlite3 *db);
}  // namespace jov::db
