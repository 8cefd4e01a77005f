/*
 * Wraps SQLite connections: opening with a password check, queries stored by name in the file,
 * reads, writes and nested transactions. A Query carries its text and named parameters to runRead
 * or runWrite, which take a prepared statement from the connection's cache, bind it, step it to
 * the end and reset it through a guard. A read copies all its rows, so the Recordset needs no open
 * statement afterwards. Failures are thrown as DbError, though runWrite can report milder ones in
 * its result. Transaction objects raise a counter on the connection, by which later statements
 * notice that SQLite rolled back on its own.
 */
#include "Database.h"
#include "Texto.h"

#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <unordered_map>

namespace jov::db {

QString textoOcupada()
{
    return QStringLiteral("Base de dados ocupada por outra estação; tente novamente.");
}

QString textoDiscoCheio()
{
    return QStringLiteral("Disco cheio: não foi possível gravar. Libere espaço e tente novamente.");
}

QString textoTransacaoDesfeita()
{
    return QStringLiteral("A base de dados desfez a gravação antes do fim; nada foi gravado.");
}

QString textoSubstituida()
{
    return QStringLiteral("A base de dados foi substituída; feche o programa e abra-o novamente.");
}

QString textoSomenteLeitura()
{
    return QStringLiteral("A base de dados está somente para leitura; verifique as permissões da pasta.");
}

// An empty result means the code has no wording of the program's own; falha and execRaw then use
// SQLite's message instead.
QString textoProprio(int code)
{
    if (ocupada(code))
        return textoOcupada();
    if (discoCheio(code))
        return textoDiscoCheio();
    if (substituida(code))
        return textoSubstituida();
    if (somenteLeitura(code))
        return textoSomenteLeitura();
    return QString();
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset() : d_(std::make_shared<Data>()) {}

// The position runs from -1 (before the first row) to the row count (after the last). An empty
// result is at BOF and EOF_ at once, wherever the position stands.
int Recordset::RecordCount() const { return d_->rows; }
bool Recordset::EOF_() const { return d_->rows == 0 || pos_ >= d_->rows; }
bool Recordset::BOF() const { return d_->rows == 0 || pos_ < 0; }
void Recordset::MoveFirst() { pos_ = 0; }
// Stops at the row count, as MovePrevious stops at -1, so extra calls do not push the position
// further out.
void Recordset::MoveNext() { if (pos_ < d_->rows) ++pos_; }
void Recordset::MovePrevious() { if (pos_ >= 0) --pos_; }
void Recordset::MoveLast() { pos_ = d_->rows - 1; }
// Any row is accepted here; a position outside the result is caught by cell when a value is read.
void Recordset::setPosition(int row) { pos_ = row; }
int Recordset::columnCount() const { return d_->columns.size(); }
QStringList Recordset::columns() const { return d_->columns; }

// Names match without regard to case, and when two columns share a name the first one is returned.
int Recordset::columnIndex(const QString &name) const
{
    for (int i = 0; i < d_->columns.size(); ++i) {
        const QString &c = d_->columns[i];
        if (c.size() == name.size() && c.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Cells lie in one flat array, row after row: with 3 columns, row 2 and column 1 is cell 2 * 3 + 1
// = 7. The range test also catches reading at EOF_ or BOF.
const Recordset::Cell &Recordset::cell(int row, int column) const
{
    if (row < 0 || row >= d_->rows || column < 0 || column >= d_->columns.size())
        throw DbError(QStringLiteral("Posição fora do resultado"));
    return d_->cells[size_t(row) * d_->columns.size() + column];
}

const Recordset::Cell &Recordset::cell(const QString &column) const
{
    int c = columnIndex(column);
    if (c < 0)
        throw DbError(QStringLiteral("Coluna inexistente: %1").arg(column));
    return cell(pos_, c);
}

// Text and blob cells hold only an offset and a length into the shared arena. The value returned
// is a copy, so it outlives the Recordset. NULL becomes an empty QVariant.
QVariant Recordset::Data::toVariant(const Cell &c) const
{
    switch (c.type) {
    case SQLITE_INTEGER: return QVariant(qlonglong(c.i));
    case SQLITE_FLOAT: return QVariant(c.d);
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(arena.data() + c.off, qsizetype(c.len)));
    case SQLITE_BLOB: return QVariant(QByteArray(arena.data() + c.off, qsizetype(c.len)));
    default: return QVariant();
    }
}

QVariant Recordset::at(int row, int column) const { return d_->toVariant(cell(row, column)); }
QVariant Recordset::value(int column) const { return at(pos_, column); }
QVariant Recordset::value(const QString &column) const { return d_->toVariant(cell(column)); }

bool Recordset::isNull(const QString &column) const { return cell(column).type == SQLITE_NULL; }
// Text is decoded straight from the arena; numbers are converted to text, and NULL gives a null
// QString.
QString Recordset::text(const QString &column) const
{
    const Cell &c = cell(column);
    if (c.type == SQLITE_TEXT)
        return QString::fromUtf8(d_->arena.data() + c.off, qsizetype(c.len));
    return c.type == SQLITE_NULL ? QString() : d_->toVariant(c).toString();
}
// NULL and text that is not a whole number both give 0, so use isNull where the difference
// matters.
qint64 Recordset::integer(const QString &column) const { return value(column).toLongLong(); }
// Whole numbers other than 0 are true, -1 included. Text counts by its numeric value, so "0" and
// "abc" are both false.
bool Recordset::yesNo(const QString &column) const
{
    QVariant v = value(column);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString)
        return v.toString().toLongLong() != 0;
    return v.toLongLong() != 0;
}
// Only the first ten characters are read, so "2024-03-05 14:30:00" gives 5 March 2024. NULL or
// unreadable text gives an invalid date, which dateText turns into "".
QDate Recordset::date(const QString &column) const
{
    QVariant v = value(column);
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
QString Recordset::dateText(const QString &column) const
{
    QDate d = date(column);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
// The stored number comes back unscaled: 1250 is returned as 1250. NULL gives 0.
qint64 Recordset::cents(const QString &column) const { return value(column).toLongLong(); }

// ---------------------------------------------------------------- Param

QVariant Param::date(const QString &ddMMyyyy)
{
    // An empty field or an untouched mask is stored as NULL, while any other text that is not a
    // date throws. "05/03/2024" becomes "2024-03-05", a form that sorts in date order as text and
    // that Recordset::date reads back.
    QString t = ddMMyyyy.trimmed();
    if (t.isEmpty() || t == QLatin1String("__/__/____"))
        return QVariant();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw DbError(QStringLiteral("Data inválida: %1").arg(t));
    return d.toString(Qt::ISODate);
}

QVariant Param::date(const QDate &d)
{
    // Unlike the text overload, an invalid date is not an error here: it becomes NULL.
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// ---------------------------------------------------------------- Query

Query &Query::set(const QString &name, const QVariant &value)
{
    // The name may come with or without its colon. Setting it again, in whatever case, replaces
    // the earlier value. Whether the statement really has such a parameter is checked only when it
    // runs.
    QString n = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (auto &p : params_) {
        if (p.first.compare(n, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return *this;
        }
    }
    params_.emplace_back(n, value);
    return *this;
}

// A Query refers to the Database that made it, so it must not be run after that connection is
// gone.
Recordset Query::open() { return db_->runRead(*this); }
WriteResult Query::execute(WriteMode mode) { return db_->runWrite(*this, mode); }

// ---------------------------------------------------------------- SQL functions

namespace {

// The collation keeps no state, so there is nothing to release.
void collationFree(void *) {}

// SQLite passes lengths and does not promise a terminating zero, hence the views of exact size.
int collation(void *, int la, const void *a, int lb, const void *b)
{
    return texto::comparar(std::string_view(static_cast<const char *>(a), la),
                           std::string_view(static_cast<const char *>(b), lb));
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text[, escape]) — NULL in, NULL out.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Zero stands for no ESCAPE clause.
    char32_t esc = 0;
    if (argc == 3) {
        const char *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        std::string_view ev(e ? e : "", e ? sqlite3_value_bytes(argv[2]) : 0);
        size_t i = 0;
        if (ev.empty()) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        // `proximo` moves `i` past one character. Bytes left over mean there was more than one, so
        // an accented escape of two bytes is still accepted.
        esc = texto::proximo(ev, i);
        if (i != ev.size()) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // The pattern is the first argument, because SQLite turns "x LIKE y" into like(y, x). The
    // length is asked after the text, since fetching the text may convert the value and change its
    // size.
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    int lp = sqlite3_value_bytes(argv[0]);
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    int lt = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, texto::like(std::string_view(p, lp), std::string_view(t, lt), esc));
}

void chaveFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    std::string k = texto::chave(std::string_view(s, sqlite3_value_bytes(argv[0])));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as `k` is gone when this returns.
    sqlite3_result_text(ctx, k.data(), int(k.size()), SQLITE_TRANSIENT);
}

}  // namespace

// These belong to one connection, so each must register them before it runs a statement that uses
// them. "like" replaces SQLite's own operator.
void registerFunctions(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, "PT", SQLITE_UTF8, nullptr, collation, collationFree);
    // DETERMINISTIC lets the functions be used in indexes. INNOCUOUS lets views and other schema
    // text call them even after permitirSoLeitura has turned trusted schema off.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "jov_chave", 1, flags, nullptr, chaveFunction, nullptr, nullptr);
}

namespace {

QString erro(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// The failure of a statement: a lock held elsewhere in the program's own words, anything
// else with its context and SQLite's reason.
DbError falha(const QString &contexto, sqlite3 *db, int rc)
{
    if (const QString proprio = textoProprio(rc); !proprio.isEmpty())
        return DbError(proprio, rc);
    // sqlite3_errmsg describes the connection's latest call, so this text has to be built before
    // anything else runs on it.
    return DbError(QStringLiteral("%1: %2").arg(contexto, erro(db)), rc);
}

// Resets a statement whatever happens, so it holds no lock afterwards.
struct Reset {
    sqlite3_stmt *s;
    ~Reset()
    {
        sqlite3_reset(s);
        // The statement stays in the cache, so without this the old values would still be bound at
        // its next use.
        sqlite3_clear_bindings(s);
    }
};

}  // namespace

// "50%_a" becomes "50\%\_a". The backslashes take effect only in a LIKE that names the backslash
// with ESCAPE.
QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Gives the same key as the SQL function jov_chave, so a key computed here can be compared with
// one computed inside a query.
QString foldKey(const QString &text)
{
    QByteArray u = text.toUtf8();
    std::string k = texto::chave(std::string_view(u.constData(), u.size()));
    return QString::fromUtf8(k.data(), qsizetype(k.size()));
}

// ---------------------------------------------------------------- passwords

QByteArray randomSalt(int bytes)
{
    // The generator fills whole 32-bit words, so `bytes` must be a multiple of 4. hashPassword
    // asks for 16, which is four words.
    QByteArray s(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(s.data()),
                                         reinterpret_cast<quint32 *>(s.data()) + bytes / 4);
    return s;
}

// The result is 32 bytes long. Changing the hash, the length or the encoding of the password would
// make every stored hash stop matching.
QByteArray pbkdf2(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, 32);
}

QString hashPassword(const QString &password, int iterations)
{
    // Each call draws a new salt, so the same password gives a different text every time. The
    // iteration count is stored beside salt and hash, so raising it later leaves older entries
    // verifiable.
    QByteArray salt = randomSalt(16);
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(pbkdf2(password, salt, iterations).toHex()));
}

namespace {
bool iguais(const QByteArray &a, const QByteArray &b)
{
    // The differences are gathered over the whole length instead of stopping at the first one, so
    // the time taken does not show how many leading bytes match. Only a difference in size returns
    // early.
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    for (int i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}
}  // namespace

bool verifyPassword(const QString &password, const QString &stored)
{
    // The text must have the four parts written by hashPassword; anything else is simply a failed
    // match.
    const QStringList p = stored.split(QLatin1Char('$'));
    if (p.size() != 4 || p[0] != QLatin1String("pbkdf2"))
        return false;
    bool ok = false;
    int it = p[1].toInt(&ok);
    // The count comes from stored data, so it is limited before the derivation, whose running time
    // grows with it.
    if (!ok || it < 1 || it > kIteracoesMaximas)
        return false;
    QByteArray salt = QByteArray::fromHex(p[2].toLatin1());
    QByteArray hash = QByteArray::fromHex(p[3].toLatin1());
    return iguais(pbkdf2(password, salt, it), hash);
}

// ---------------------------------------------------------------- Database

struct Database::StatementCache {
    // Owns the statements, keyed by their exact SQL text: two texts that differ by one blank are
    // two entries.
    std::unordered_map<QString, sqlite3_stmt *> stmts;
    ~StatementCache()
    {
        for (auto &[k, s] : stmts)
            sqlite3_finalize(s);
    }
};

std::shared_ptr<Database> Database::open(const QString &path, const QString &password,
                                         OpenOptions options)
{
    // Only an existing file is opened and none is created. If any later step throws, the Database
    // under construction is destroyed and closes its handle.
    QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("Arquivo não encontrado: %1").arg(path), SQLITE_CANTOPEN);

    std::shared_ptr<Database> d(new Database());
    d->path_ = path;
    d->cache_ = std::make_unique<StatementCache>();
    // One thread uses a connection, so the per-call mutex is not needed.
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &d->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the reason is read from
        // it. The destructor then closes it.
        QString m = d->db_ ? erro(d->db_) : QStringLiteral("falha ao abrir");
        throw DbError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, m), rc);
    }
    sqlite3_extended_result_codes(d->db_, 1);
    sqlite3_busy_timeout(d->db_, options.busyTimeoutMs);
    registerFunctions(d->db_);
    try {
        // SQLite keeps this setting per connection and not in the file, so it has to be repeated
        // at every opening.
        d->execRaw("PRAGMA foreign_keys = ON");
        if (!options.readOnly)
            d->execRaw("PRAGMA journal_mode = DELETE");
        // The verifier is read before anything else of the file: a view (or a virtual table)
        // in its place would run the file's own statements at every opening.
        if (d->openSql(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'jov_verificador' "
                                      "COLLATE NOCASE AND substr(sql, 1, 14) <> 'CREATE VIRTUAL'"))
                .RecordCount() != 1)
            throw DbError(QStringLiteral("O verificador de senha não é uma tabela"), SQLITE_CORRUPT);
        Recordset v = d->openSql(QStringLiteral("SELECT salt, hash, iteracoes FROM jov_verificador"));
        if (v.RecordCount() != 1)
            throw DbError(QStringLiteral("Arquivo sem verificador de senha"));
        QByteArray salt = v.value(0).toByteArray();
        QByteArray hash = v.value(1).toByteArray();
        // The count is checked as a 64-bit number before it is narrowed to int, so a huge value
        // cannot wrap round into the accepted range.
        const qint64 it = v.value(2).toLongLong();
        if (it < 1 || it > kIteracoesMaximas)
            throw DbError(QStringLiteral("Verificador de senha inválido"), SQLITE_CORRUPT);
        if (!iguais(pbkdf2(password, salt, int(it)), hash))
            throw DbError(QStringLiteral("Senha do banco de dados não confere"), SQLITE_AUTH);
    } catch (const DbError &e) {
        // A busy base keeps its own message. Other failures gain the path and keep their code for
        // the caller to test.
        if (e.ocupada())
            throw;
        throw DbError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, e.message()), e.code());
    }
    return d;
}

Database::~Database()
{
    // Statements have to be finalized before the connection closes; sqlite3_close_v2 would
    // otherwise keep it alive until the last one is gone.
    cache_.reset();
    if (db_)
        sqlite3_close_v2(db_);
}

// Runs fixed text without parameters or rows, outside the statement cache. It does not check the
// transaction state, so Transaction does that itself before calling it.
void Database::execRaw(const char *sql)
{
    char *msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // SQLite allocates `msg`, so it is copied first and then freed.
        QString m = msg ? QString::fromUtf8(msg) : erro(db_);
        sqlite3_free(msg);
        const QString proprio = textoProprio(rc);
        throw DbError(proprio.isEmpty() ? m : proprio, rc);
    }
}

// False means the table has no such name. A file without a jov_queries table throws instead.
bool Database::hasQuery(const QString &name)
{
    Recordset r = sql(QStringLiteral("SELECT 1 FROM jov_queries WHERE name = :n COLLATE NOCASE"))
                      .setText(QStringLiteral("n"), name)
                      .open();
    return r.RecordCount() > 0;
}

Query Database::query(const QString &name)
{
    // Only the lookup happens here; the returned Query still needs its parameters and a call to
    // open or execute. The text is read from the file at each call, so a changed query takes
    // effect at once.
    Recordset r;
    try {
        r = sql(QStringLiteral("SELECT sql FROM jov_queries WHERE name = :n COLLATE NOCASE"))
                .setText(QStringLiteral("n"), name)
                .open();
    } catch (const DbError &e) {
        if (e.ocupada())
            throw;
        throw DbError(QStringLiteral("Consulta %1 indisponível: %2").arg(name, e.message()), e.code());
    }
    if (r.RecordCount() == 0)
        throw DbError(QStringLiteral("Consulta inexistente: %1").arg(name));
    return Query(this, name, r.text(QStringLiteral("sql")));
}

// The empty name makes error messages speak of "SQL" instead of a stored query.
Query Database::sql(const QString &statement) { return Query(this, QString(), statement); }

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Database::conferirTransacao() const
{
    // The counter holds the Transaction objects still unfinished. If SQLite is back in autocommit
    // while it is above 0, the transaction is gone and the next statement would be stored on its
    // own, so the work stops here.
    if (transacoes_ > 0 && !inTransaction())
        throw DbError(textoTransacaoDesfeita(), SQLITE_ABORT_ROLLBACK);
}
void Database::setBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

namespace {

// The allow-list: a SELECT, the columns it reads, the functions it calls.
int soLeitura(void *, int acao, const char *, const char *, const char *, const char *)
{
    return acao == SQLITE_SELECT || acao == SQLITE_READ || acao == SQLITE_FUNCTION ? SQLITE_OK : SQLITE_DENY;
}

}  // namespace

void Database::permitirSoLeitura(int limiteMs)
{
    // Functions the file's schema names (views, generated columns) run only when harmless.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Defensive mode blocks SQL that could damage the file itself, such as direct writes to the
    // schema table.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_set_authorizer(db_, soLeitura, nullptr);
    limiteMs_ = limiteMs;
    // Each statement's clock starts when it begins running; the progress handler stops it
    // once the time is up (the step then fails with SQLITE_INTERRUPT).
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void *eu, void *, void *) -> int {
            auto *d = static_cast<Database *>(eu);
            d->prazo_ = QDeadlineTimer(d->limiteMs_);
            return 0;
        },
        this);
    // The clock is looked at about every 1000 virtual machine instructions, and a non-zero answer
    // interrupts the statement. With a limit of 5000, one still running after five seconds is
    // stopped at the next look.
    sqlite3_progress_handler(
        db_, 1000, [](void *eu) -> int { return static_cast<Database *>(eu)->prazo_.hasExpired() ? 1 : 0; }, this);
}

namespace {

// The cache keeps ownership of the statement returned. Callers must not finalize it, nor keep it
// beyond the next call, which may empty the cache.
sqlite3_stmt *preparar(sqlite3 *db, std::unordered_map<QString, sqlite3_stmt *> &cache,
                       const Query &q)
{
    auto it = cache.find(q.sql());
    if (it != cache.end())
        return it->second;
    QByteArray u = q.sql().toUtf8();
    sqlite3_stmt *s = nullptr;
    const char *tail = nullptr;
    int rc = sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    // Text with nothing to run, such as a lone comment, gives SQLITE_OK and a null statement; it
    // is refused as well.
    if (rc != SQLITE_OK || !s) {
        DbError e = falha(q.name().isEmpty() ? QStringLiteral("SQL") : q.name(), db, rc);
        if (s)
            sqlite3_finalize(s);
        throw e;
    }
    // Only blanks and semicolons may follow the first statement. "SELECT 1; " passes, while
    // "SELECT 1; SELECT 2" is refused, because SQLite prepares just the first and the rest would
    // be ignored.
    while (tail && *tail && (*tail == ' ' || *tail == '\n' || *tail == '\r' || *tail == '\t' || *tail == ';'))
        ++tail;
    if (tail && *tail) {
        sqlite3_finalize(s);
        throw DbError(QStringLiteral("%1: mais de um comando").arg(q.name()));
    }
    // Past 200 entries the whole cache is emptied. That is possible because runRead and runWrite
    // finish and reset their statement before returning, and the new one is not in the map yet.
    if (cache.size() > 200) {
        for (auto &[k, st] : cache)
            sqlite3_finalize(st);
        cache.clear();
    }
    cache.emplace(q.sql(), s);
    return s;
}

void ligar(sqlite3_stmt *s, int idx, const QVariant &v)
{
    int rc;
    if (v.isNull()) {
        rc = sqlite3_bind_null(s, idx);
    } else {
        // The value is bound by its own type because SQLite tells types apart: the number 10 and
        // the text "10" may not compare as equal.
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(s, idx, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(s, idx, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, idx, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            // The blob is copied by SQLite, since `b` ends with this block.
            rc = sqlite3_bind_blob64(s, idx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // Dates go in as "yyyy-MM-dd" text, the same form that Param::date produces.
            rc = sqlite3_bind_text(s, idx, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        // Every remaining type is passed as the text QVariant makes of it.
        default: {
            QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text64(s, idx, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("Falha ao passar parâmetro %1").arg(idx), rc);
}

// Names must match in both directions, without regard to case. With ":cod" in the SQL, a value set
// as "Cod" fits, leaving it out throws, and an additional "nome" throws too. SQLite alone would
// treat a parameter left unbound as NULL.
void ligarParametros(sqlite3_stmt *s, const Query &q,
                     const std::vector<std::pair<QString, QVariant>> &params)
{
    const int n = sqlite3_bind_parameter_count(s);
    std::vector<bool> usado(params.size(), false);
    // SQLite numbers parameters from 1, and a name used twice in the text has a single number.
    for (int i = 1; i <= n; ++i) {
        const char *nome = sqlite3_bind_parameter_name(s, i);
        if (!nome)
            throw DbError(QStringLiteral("%1: parâmetro sem nome").arg(q.name()));
        // The name reported includes its prefix character, which the names kept by Query::set do
        // not have.
        QString pn = QString::fromUtf8(nome + 1);
        bool achou = false;
        for (size_t k = 0; k < params.size(); ++k) {
            if (params[k].first.compare(pn, Qt::CaseInsensitive) == 0) {
                ligar(s, i, params[k].second);
                usado[k] = true;
                achou = true;
                break;
            }
        }
        if (!achou)
            throw DbError(QStringLiteral("%1: parâmetro não informado: %2")
                              .arg(q.name().isEmpty() ? QStringLiteral("SQL") : q.name(), pn));
    }
    for (size_t k = 0; k < params.size(); ++k)
        if (!usado[k])
            throw DbError(QStringLiteral("%1: parâmetro desconhecido: %2")
                              .arg(q.name().isEmpty() ? QStringLiteral("SQL") : q.name(), params[k].first));
}

}  // namespace

Recordset Database::runRead(const Query &q)
{
    conferirTransacao();
    sqlite3_stmt *s = preparar(db_, cache_->stmts, q);
    // The guard is in place before the binding, so a parameter error also leaves the cached
    // statement reset and unbound.
    Reset guard{s};
    ligarParametros(s, q, q.params_);
    auto data = std::make_shared<Recordset::Data>();
    const int nc = sqlite3_column_count(s);
    for (int c = 0; c < nc; ++c)
        data->columns << QString::fromUtf8(sqlite3_column_name(s, c));
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < nc; ++c) {
            Recordset::Cell cell;
            // The type is asked first, because it is no longer defined once SQLite has converted
            // the value.
            cell.type = sqlite3_column_type(s, c);
            cell.len = 0;
            switch (cell.type) {
            case SQLITE_INTEGER:
                cell.i = sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                cell.d = sqlite3_column_double(s, c);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                // The pointer is fetched before the length, and it is valid only until the next
                // step, so the bytes are copied into the arena.
                const void *p = cell.type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(s, c))
                                                         : sqlite3_column_blob(s, c);
                int n = sqlite3_column_bytes(s, c);
                // An offset is kept rather than a pointer, since the arena may move in memory as
                // it grows.
                cell.off = data->arena.size();
                cell.len = quint32(n);
                if (n > 0)
                    data->arena.append(static_cast<const char *>(p), size_t(n));
                break;
            }
            default:
                cell.type = SQLITE_NULL;
                cell.i = 0;
            }
            data->cells.push_back(cell);
        }
        ++data->rows;
    }
    // Any ending other than SQLITE_DONE throws, so rows read before a failure are not passed off
    // as a complete result.
    if (rc != SQLITE_DONE)
        throw falha(q.name().isEmpty() ? QStringLiteral("SQL") : q.name(), db_, rc);
    Recordset r;
    r.d_ = std::move(data);
    // Starts on the first row, or already at EOF_ when there are no rows.
    r.pos_ = 0;
    return r;
}

WriteResult Database::runWrite(const Query &q, WriteMode mode)
{
    WriteResult res;
    // Outside the try, so a lost transaction throws whatever the mode.
    conferirTransacao();
    try {
        sqlite3_stmt *s = preparar(db_, cache_->stmts, q);
        Reset guard{s};
        ligarParametros(s, q, q.params_);
        int rc;
        // Rows returned by the statement, as from a RETURNING clause, are stepped over so that it
        // runs to its end.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throw falha(q.name().isEmpty() ? QStringLiteral("SQL") : q.name(), db_, rc);
        // SQLite updates this count only for INSERT, UPDATE and DELETE, and the row id only for an
        // insert. After any other statement both still hold earlier values.
        res.rowsChanged = sqlite3_changes(db_);
        res.lastInsertId = sqlite3_last_insert_rowid(db_);
    } catch (const DbError &e) {
        // A full disk, a damaged file or an I/O error may have taken the whole transaction
        // with it: what the operation wrote before is gone, so it must not go on.
        if (mode == WriteMode::FailOnError || falhaGrave(e.code()))
            throw;
        // A milder failure can also end the transaction, for example through a ROLLBACK conflict
        // rule. It then throws even in the tolerant mode, because the earlier writes are gone.
        if (transacoes_ > 0 && !inTransaction())
            throw DbError(e.message() + QLatin1Char('\n') + textoTransacaoDesfeita(), e.code());
        // In the tolerant mode the failure shows only in the result, so the caller has to look at
        // `ok`.
        res.ok = false;
        res.rowsChanged = 0;
        res.error = e.message();
    }
    return res;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : db_(db)
{
    db_.conferirTransacao();
    // Inside an open transaction this becomes a savepoint, which can be undone without losing the
    // outer work. The serial number gives each one its own name: sp1, sp2 and so on.
    if (db_.inTransaction()) {
        static int serial = 0;
        savepoint_ = QStringLiteral("sp%1").arg(++serial);
        db_.execRaw(QStringLiteral("SAVEPOINT %1").arg(savepoint_).toUtf8().constData());
    } else {
        // IMMEDIATE takes the write lock now, so a busy base is reported here and not halfway
        // through the writes.
        db_.execRaw("BEGIN IMMEDIATE");
    }
    // Counted only after the start succeeded: when a constructor throws, the destructor does not
    // run and could not lower the counter again.
    ++db_.transacoes_;
}

void Transaction::commit()
{
    // A second call does nothing.
    if (done_)
        return;
    // SQLite rolled it back on its own (after a full disk or an I/O error): nothing of it
    // is stored, and committing now would only report "no transaction is active".
    db_.conferirTransacao();
    // If this throws, `done_` stays false and the destructor rolls back. Releasing a savepoint
    // stores nothing by itself; its changes depend on the outer COMMIT.
    if (savepoint_.isEmpty())
        db_.execRaw("COMMIT");
    else
        db_.execRaw(QStringLiteral("RELEASE %1").arg(savepoint_).toUtf8().constData());
    done_ = true;
    --db_.transacoes_;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    // The counter drops even when there is nothing left to undo, so that later statements on the
    // connection are not refused.
    --db_.transacoes_;
    if (!db_.inTransaction())
        return;  // SQLite already rolled it back
    // The destructor may run while another exception is on its way, and a second one would end the
    // program, so a failed rollback is swallowed.
    try {
        if (savepoint_.isEmpty()) {
            db_.execRaw("ROLLBACK");
        } else {
            QByteArray n = savepoint_.toUtf8();
            // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes
            // it.
            db_.execRaw(("ROLLBACK TO " + n).constData());
            db_.execRaw(("RELEASE " + n).constData());
        }
    } catch (...) {
    }
}

}  // namespace jov::db
