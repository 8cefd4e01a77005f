/*
 * Writes a database file into a compressed container and puts a container back over a database
 * file, reporting the outcome as a Resultado instead of throwing for the database errors it
 * expects. Both directions work through a temporary file: the codec never touches the live
 * database, and the raw Conexao handles do the copying, checking and locking. Callers close their
 * own connections first, because VACUUM, the online backup and BEGIN EXCLUSIVE compete with them
 * for the file. Steps ask falhar() by name, so a test can make a chosen one fail. Early returns
 * lean on destructors to close handles, drop locks and delete the temporary file.
 */
#include "CopiaSeguranca.h"

#include "HuffmanCodec.h"
#include "db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace jov::manutencao {

namespace {

// Returned by reference, so that definirFalhaInjetada and falhar work on the same function object;
// it starts empty.
std::function<bool(const QString &)> &falhaInjetada()
{
    static std::function<bool(const QString &)> f;
    return f;
}

// With no function injected the first test is false and the step runs normally.
bool falhar(const QString &etapa)
{
    return falhaInjetada() && falhaInjetada()(etapa);
}

const QString kOcupada = QStringLiteral(
    "A base de dados está em uso por outra estação. Feche o programa nas outras estações e "
    "tente novamente.");

// Conexao turns extended result codes on, so the primary code has to be cut out of the low byte
// before comparing. For example SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5, which is
// SQLITE_BUSY.
bool ocupado(int codigo)
{
    const int primario = codigo & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// A raw connection without the program's verifier check (for files not yet trusted).
struct Conexao {
    // Owned by this struct. Call abrir once per object, since a second call would overwrite the
    // handle without closing it.
    sqlite3 *db = nullptr;
    ~Conexao()
    {
        // SQLite usually hands back a handle even when opening fails, and it must be closed as
        // well. Closing also rolls back an open transaction, which is how the exclusive lock of a
        // restore is released on an early return.
        if (db)
            sqlite3_close_v2(db);
    }
    int abrir(const QString &caminho, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, flags, nullptr);
        // Tested instead of rc, because after a failed open the handle may still exist and erro()
        // reads its message from it.
        if (db) {
            sqlite3_extended_result_codes(db, 1);
            db::registerFunctions(db);
        }
        return rc;
    }
    int exec(const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    QString erro() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }
};

// "PRAGMA quick_check" says "ok".
bool intacta(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return false;
    // A sound file gives exactly one row, "ok", and then the end. A damaged one gives rows
    // describing the problems, so both the text and the lack of a second row are tested. The text
    // is compared before the next step, which invalidates its pointer.
    bool ok = sqlite3_step(st) == SQLITE_ROW
              && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "ok"
              && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

// True when the query gives at least one row. A query that can't be prepared, for instance because
// its table doesn't exist, counts as "no", so a foreign database is refused without a separate
// error path.
bool existe(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    const bool sim = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return sim;
}

// SQLite accepts an empty file as an empty database, so the header is compared before it is
// opened. The signature is 15 characters plus a zero byte; the explicit length 16 keeps that zero
// in the comparison. A shorter file yields fewer bytes and doesn't match.
bool temCabecalhoSQLite(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Replaces `destino` by `origem` with one rename.
bool renomearSobre(const QString &origem, const QString &destino)
{
    if (falhar(QStringLiteral("renomear")))
        return false;
    // The error_code overload reports failure through ec instead of throwing, so callers can turn
    // it into a message.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(origem).constData()),
                            std::filesystem::path(QFile::encodeName(destino).constData()), ec);
    return !ec;
}

// Builds three lines of text: the given sentence, the codec's error number and its description.
// The codec result travels along because the windows choose the icon from it.
Resultado falhaCodec(const QString &inicio, const backup::HuffmanResult &r)
{
    Resultado f = Resultado::falha(inicio + QLatin1Char('\n') + QString::number(r.number)
                                   + QLatin1Char('\n') + r.description);
    f.codec = r;
    return f;
}

// Times the steps of one backup or restore.
struct Cronometro {
    // Restarted at each mark, so an entry holds the time since the previous mark and not since the
    // start: 1,500,000,000 ns is stored as 1.5. The list belongs to the Resultado being built and
    // must outlive this object; a failure returns a fresh Resultado without these times.
    QElapsedTimer t;
    QList<QPair<QString, double>> *etapas;
    explicit Cronometro(QList<QPair<QString, double>> &e) : etapas(&e) { t.start(); }
    void marcar(const char *etapa)
    {
        etapas->append({QString::fromLatin1(etapa), double(t.nsecsElapsed()) / 1e9});
        t.restart();
    }
};

}  // namespace

void definirFalhaInjetada(std::function<bool(const QString &)> falha)
{
    // An empty function switches the injection off again.
    falhaInjetada() = std::move(falha);
}

TipoBase tipoPeloNome(const QString &arquivo)
{
    return arquivo.endsWith(QStringLiteral(".bk2"), Qt::CaseInsensitive) ? TipoBase::Foto
                                                                          : TipoBase::Principal;
}

Resultado copiarBase(const QString &base, const QString &destino, const QString &senha,
                     const Progresso &progresso)
{
    Resultado r;
    Cronometro cron(r.etapas);
    std::shared_ptr<db::Database> origem;
    try {
        origem = db::Database::open(base, senha, db::OpenOptions{false, 2000});
    } catch (const db::DbError &e) {
        return Resultado::falha(QStringLiteral("Não foi possível abrir a base de dados:\n") + e.message());
    }

    // Compaction in place: VACUUM is a transaction of its own and renames nothing. When
    // another workstation holds the file, the backup goes on uncompacted.
    if (!falhar(QStringLiteral("compactar"))) {
        try {
            // A failure here only leaves compactada false; the copy below doesn't depend on it.
            origem->execRaw("VACUUM");
            r.compactada = true;
        } catch (const db::DbError &) {
            r.compactada = false;
        }
    }
    cron.marcar("compactar");

    // A consistent copy through the online backup, checked before it is encoded.
    QTemporaryFile copia(QDir(QDir::tempPath()).filePath(QStringLiteral("jov_copia_XXXXXX.mdb")));
    if (falhar(QStringLiteral("copia")) || !copia.open())
        return Resultado::falha(QStringLiteral("Não foi possível criar a cópia temporária da base de dados."));
    // Closing keeps the file and its name, and it is deleted when copia goes out of scope. SQLite
    // then opens it by name as an empty database, so no create flag is needed.
    copia.close();
    {
        // The block closes the copy's handle before the codec reads the file.
        Conexao alvo;
        if (alvo.abrir(copia.fileName(), SQLITE_OPEN_READWRITE) != SQLITE_OK)
            return Resultado::falha(QStringLiteral("Não foi possível criar a cópia temporária da base de dados:\n") + alvo.erro());
        sqlite3_backup *b = sqlite3_backup_init(alvo.db, "main", origem->handle(), "main");
        if (!b)
            return Resultado::falha(QStringLiteral("Não foi possível copiar a base de dados:\n") + alvo.erro());
        int rc = SQLITE_OK;
        // A step of -1 copies all remaining pages in one call and ends with SQLITE_DONE. While the
        // source is busy it is tried up to 50 times with 100 ms between tries, about 5 seconds of
        // sleeping in all; any other code leaves the loop at once.
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            rc = sqlite3_backup_step(b, -1);
            if (!ocupado(rc))
                break;
            sqlite3_sleep(100);
        }
        // Releases the backup object after success and failure alike. The verdict comes from rc,
        // which keeps the last step's code.
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            return Resultado::falha(ocupado(rc) ? kOcupada
                                                : QStringLiteral("Não foi possível copiar a base de dados:\n") + alvo.erro());
        cron.marcar("copiar");
        if (falhar(QStringLiteral("conferencia")) || !intacta(alvo.db))
            return Resultado::falha(QStringLiteral("A cópia da base de dados não passou na verificação; nada foi gravado."));
        cron.marcar("conferir");
    }
    // The live database is released here, as encoding and reading back need only the copy.
    origem.reset();

    backup::clsHuffman codec;
    codec.setProgressHandler(progresso);
    const backup::HuffmanResult enc = codec.EncodeFile(copia.fileName(), destino);
    if (!enc.ok())
        return falhaCodec(QStringLiteral("Não foi possível gravar o arquivo de backup."), enc);
    cron.marcar("codificar");

    // Read-back: the container must decode to exactly the copy.
    backup::clsHuffman leitor;
    // Set by CompareFile. The reader gets no progress handler, so the bar doesn't move during this
    // pass.
    bool igual = false;
    const backup::HuffmanResult dec = leitor.CompareFile(destino, copia.fileName(), igual);
    if (!dec.ok() || !igual || falhar(QStringLiteral("releitura"))) {
        // A container that can't be read back or differs must not stay where it could be taken for
        // a good backup.
        QFile::remove(destino);
        return Resultado::falha(QStringLiteral("O arquivo de backup gravado não confere com a base de dados; "
                                               "ele foi removido. Verifique o local escolhido e tente novamente."));
    }
    cron.marcar("reler");
    // The encoder's result is kept because the backup window builds its success text from it.
    r.codec = enc;
    return r;
}

Resultado restaurarBase(const QString &arquivo, const QString &base, TipoBase tipo,
                        const QString &senha, const Progresso &progresso)
{
    Resultado r;
    Cronometro cron(r.etapas);
    const QFileInfo info(base);
    const QDir pasta = info.absoluteDir();
    // Created in the database's own folder, so that the final rename stays within one volume; a
    // rename across volumes would fail.
    QTemporaryFile novo(pasta.filePath(QStringLiteral("jov_restauracao_XXXXXX.mdb")));
    if (falhar(QStringLiteral("temporario")) || !novo.open())
        return Resultado::falha(QStringLiteral("Não foi possível gravar na pasta da base de dados:\n")
                                + QDir::toNativeSeparators(pasta.absolutePath()));
    novo.close();

    backup::clsHuffman codec;
    codec.setProgressHandler(progresso);
    backup::HuffmanResult dec = codec.DecodeFile(arquivo, novo.fileName());
    if (dec.ok() && falhar(QStringLiteral("descompactar")))
        dec = backup::codec::corruptError(QStringLiteral("injected"));
    if (!dec.ok())
        return falhaCodec(QStringLiteral("Não foi possível ler o arquivo de backup; a base de dados não foi alterada."), dec);
    cron.marcar("decodificar");

    // The decoded file must be an intact database of this program and of the chosen kind.
    const QString naoEDaqui = QStringLiteral(
        "O arquivo escolhido não contém uma base de dados deste programa; a base de dados não foi alterada.");
    if (!temCabecalhoSQLite(novo.fileName()))
        return Resultado::falha(naoEDaqui);
    {
        // The block closes this read-only handle before the file is opened again with the password
        // and later renamed.
        Conexao c;
        if (c.abrir(novo.fileName(), SQLITE_OPEN_READONLY) != SQLITE_OK || !intacta(c.db))
            return Resultado::falha(QStringLiteral(
                "O arquivo de backup está danificado; a base de dados não foi alterada."));
        // Both markers are looked up whatever kind was asked for, since the other one picks the
        // message. With Principal chosen, a file that has Employees but no SP_SENHA is reported as
        // a photo backup; a file with neither is reported as foreign.
        const bool principal = existe(c.db, "SELECT 1 FROM jov_queries WHERE name = 'SP_SENHA' COLLATE NOCASE");
        const bool foto = existe(c.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Employees'");
        if (tipo == TipoBase::Principal && !principal)
            return Resultado::falha(foto ? QStringLiteral("O arquivo escolhido é um backup da base de FOTOS, não da base "
                                                          "principal; a base de dados não foi alterada.")
                                         : naoEDaqui);
        if (tipo == TipoBase::Foto && !foto)
            return Resultado::falha(principal ? QStringLiteral("O arquivo escolhido é um backup da base principal, não da "
                                                               "base de FOTOS; a base de dados não foi alterada.")
                                              : naoEDaqui);
    }
    try {
        // Opened just to see whether the program accepts the file with this password; the returned
        // pointer is dropped at once. SQLITE_AUTH is told apart from other errors because there
        // the backup itself is a database, made with another password.
        db::Database::open(novo.fileName(), senha, db::OpenOptions{true, 1000});
    } catch (const db::DbError &e) {
        if (e.code() == SQLITE_AUTH)
            return Resultado::falha(QStringLiteral("O backup foi feito com outra senha da base de dados; "
                                                   "a base de dados não foi alterada."));
        return Resultado::falha(naoEDaqui);
    }
    cron.marcar("validar");

    // The swap, while the old file is locked against every other workstation.
    Conexao antiga;
    // Without an old file there is nothing to lock or to keep, and the restored file simply takes
    // the name.
    const bool haviaAntiga = QFileInfo::exists(base);
    if (haviaAntiga) {
        if (antiga.abrir(base, SQLITE_OPEN_READWRITE) == SQLITE_OK) {
            sqlite3_busy_timeout(antiga.db, 1000);
            // Waits up to 1000 ms for the other connections. The lock then lasts until the
            // ROLLBACK after the swap, or until antiga is destroyed on an early return.
            const int rc = falhar(QStringLiteral("travar")) ? SQLITE_BUSY : antiga.exec("BEGIN EXCLUSIVE");
            if (ocupado(rc))
                return Resultado::falha(kOcupada);
            // Any other failure: the old file is damaged and is replaced all the same.
        }
        // No transaction of ours is writing: a journal left beside the old file is stale and
        // would be played into the new one.
        QFile::remove(base + QStringLiteral("-journal"));
        // The old file is copied under a second name and then renamed, so an earlier .anterior
        // survives until its replacement is complete: jov.mdb goes to jov.mdb.anterior.novo and
        // then to jov.mdb.anterior.
        const QString anterior = base + QStringLiteral(".anterior");
        const QString anteriorNovo = anterior + QStringLiteral(".novo");
        // QFile::copy refuses to overwrite, so a leftover from an interrupted restore would make
        // the copy fail.
        QFile::remove(anteriorNovo);
        if (falhar(QStringLiteral("guardar")) || !QFile::copy(base, anteriorNovo)
            || !renomearSobre(anteriorNovo, anterior)) {
            QFile::remove(anteriorNovo);
            return Resultado::falha(QStringLiteral("Não foi possível guardar a base de dados atual como ")
                                    + QFileInfo(anterior).fileName()
                                    + QStringLiteral("; a base de dados não foi alterada."));
        }
    }
    // Until this rename succeeds the database under its own name is still the old one, and novo
    // deletes the decoded file if the function returns here.
    if (!renomearSobre(novo.fileName(), base))
        return Resultado::falha(QStringLiteral("Não foi possível colocar a base restaurada no lugar da atual; "
                                               "a base de dados não foi alterada."));
    // The file now lives under the database's name, so the temporary object has nothing left to
    // delete.
    novo.setAutoRemove(false);
    if (antiga.db)
        antiga.exec("ROLLBACK");
    cron.marcar("trocar");
    return r;
}

}  // namespace jov::manutencao
