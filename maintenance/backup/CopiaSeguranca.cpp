#include "CopiaSeguranca.h"

#include "HuffmanCodec.h"
#include "arquivos/CopiaTrabalho.h"
#include "db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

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
    sqlite3 *db = nullptr;
    Conexao() = default;
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;
    ~Conexao() { fechar(); }
    void fechar()
    {
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }
    int abrir(const QString &caminho, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, flags, nullptr);
        if (db) {
            sqlite3_extended_result_codes(db, 1);
            db::registerFunctions(db);
        }
        return rc;
    }
    int exec(const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    QString erro() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }
};

// The check says "ok": "PRAGMA quick_check" (the structure of every page) or "PRAGMA
// integrity_check" (that, and every index entry against its row).
bool intacta(sqlite3 *db, const char *pragma = "PRAGMA quick_check")
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW
              && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "ok"
              && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

// Copies the whole database `origem` into `destino` in one step of SQLite's online backup:
// one transaction on the destination under SQLite's own locking, waiting for another
// workstation's lock as long as the connections' busy timeouts, `tentativas` times. Returns
// SQLite's result code.
int copiarPorSQLite(sqlite3 *destino, sqlite3 *origem, int tentativas = 1)
{
    sqlite3_backup *b = sqlite3_backup_init(destino, "main", origem, "main");
    if (!b)
        return sqlite3_extended_errcode(destino);
    int rc = SQLITE_OK;
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        rc = sqlite3_backup_step(b, -1);
        if (!ocupado(rc))
            break;
        sqlite3_sleep(100);
    }
    const int fim = sqlite3_backup_finish(b);
    return rc == SQLITE_DONE ? fim : rc;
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

// Copies the bytes of `origem` into the (empty) file `destino`.
bool copiarBytes(const QString &origem, const QString &destino)
{
    QFile de(origem), para(destino);
    if (!de.open(QIODevice::ReadOnly) || !para.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bloco;
    while (!(bloco = de.read(1 << 20)).isEmpty())
        if (para.write(bloco) != bloco.size())
            return false;
    return de.error() == QFileDevice::NoError && para.flush();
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
            origem->execRaw("VACUUM");
            r.compactada = true;
        } catch (const db::DbError &) {
            r.compactada = false;
        }
    }
    cron.marcar("compactar");

    // A consistent copy through the online backup, checked before it is encoded. It is a
    // working copy beside the database (with the folder's access rights, never in the
    // system's temporary folder), removed when the backup ends however it ends.
    CopiaTrabalho copia;
    if (falhar(QStringLiteral("copia")) || !copia.criar(base))
        return Resultado::falha(QStringLiteral("Não foi possível criar a cópia temporária da base de dados."));
    {
        Conexao alvo;
        if (alvo.abrir(copia.caminho(), SQLITE_OPEN_READWRITE) != SQLITE_OK)
            return Resultado::falha(QStringLiteral("Não foi possível criar a cópia temporária da base de dados:\n") + alvo.erro());
        const int rc = copiarPorSQLite(alvo.db, origem->handle(), 50);
        if (rc != SQLITE_OK)
            return Resultado::falha(ocupado(rc) ? kOcupada
                                                : QStringLiteral("Não foi possível copiar a base de dados:\n") + alvo.erro());
        cron.marcar("copiar");
        if (falhar(QStringLiteral("conferencia")) || !intacta(alvo.db))
            return Resultado::falha(QStringLiteral("A cópia da base de dados não passou na verificação; nada foi gravado."));
        cron.marcar("conferir");
    }
    origem.reset();

    backup::clsHuffman codec;
    codec.setProgressHandler(progresso);
    const backup::HuffmanResult enc = codec.EncodeFile(copia.caminho(), destino);
    if (!enc.ok())
        return falhaCodec(QStringLiteral("Não foi possível gravar o arquivo de backup."), enc);
    cron.marcar("codificar");

    // Read-back: the container as written must decode to exactly the copy. (Tests may change
    // the written container at this step.)
    const bool falhaReleitura = falhar(QStringLiteral("releitura"));
    backup::clsHuffman leitor;
    bool igual = false;
    const backup::HuffmanResult dec = leitor.CompareFile(destino, copia.caminho(), igual);
    if (!dec.ok() || !igual || falhaReleitura) {
        QFile::remove(destino);
        return Resultado::falha(QStringLiteral("O arquivo de backup gravado não confere com a base de dados; "
                                               "ele foi removido. Verifique o local escolhido e tente novamente."));
    }
    cron.marcar("reler");
    r.codec = enc;
    return r;
}

Resultado restaurarBase(const QString &arquivo, const QString &base, TipoBase tipo,
                        const QString &senha, const Progresso &progresso)
{
    Resultado r;
    Cronometro cron(r.etapas);
    const QDir pasta = QFileInfo(base).absoluteDir();
    const QString naoAlterada = QStringLiteral("; a base de dados não foi alterada.");
    CopiaTrabalho novo;  // the decoded file, beside the database
    if (falhar(QStringLiteral("temporario")) || !novo.criar(base))
        return Resultado::falha(QStringLiteral("Não foi possível gravar na pasta da base de dados:\n")
                                + QDir::toNativeSeparators(pasta.absolutePath()));

    backup::clsHuffman codec;
    codec.setProgressHandler(progresso);
    backup::HuffmanResult dec = codec.DecodeFile(arquivo, novo.caminho());
    if (dec.ok() && falhar(QStringLiteral("descompactar")))
        dec = backup::codec::corruptError(QStringLiteral("injected"));
    if (!dec.ok())
        return falhaCodec(QStringLiteral("Não foi possível ler o arquivo de backup") + naoAlterada, dec);
    cron.marcar("decodificar");

    // The decoded file must be an intact database of this program and of the chosen kind:
    // every page, every row against its indexes, the kind's own table, this database password.
    const QString naoEDaqui = QStringLiteral("O arquivo escolhido não contém uma base de dados deste programa") + naoAlterada;
    if (!temCabecalhoSQLite(novo.caminho()))
        return Resultado::falha(naoEDaqui);
    {
        Conexao c;
        if (c.abrir(novo.caminho(), SQLITE_OPEN_READONLY) != SQLITE_OK || !intacta(c.db, "PRAGMA integrity_check"))
            return Resultado::falha(QStringLiteral("O arquivo de backup está danificado") + naoAlterada);
        const bool principal = existe(c.db, "SELECT 1 FROM jov_queries WHERE name = 'SP_SENHA' COLLATE NOCASE");
        const bool foto = existe(c.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Employees'");
        if (tipo == TipoBase::Principal && !principal)
            return Resultado::falha(foto ? QStringLiteral("O arquivo escolhido é um backup da base de FOTOS, não da base "
                                                          "principal") + naoAlterada
                                         : naoEDaqui);
        if (tipo == TipoBase::Foto && !foto)
            return Resultado::falha(principal ? QStringLiteral("O arquivo escolhido é um backup da base principal, não da "
                                                               "base de FOTOS") + naoAlterada
                                              : naoEDaqui);
    }
    try {
        db::Database::open(novo.caminho(), senha, db::OpenOptions{true, 1000});
    } catch (const db::DbError &e) {
        if (e.code() == SQLITE_AUTH)
            return Resultado::falha(QStringLiteral("O backup foi feito com outra senha da base de dados") + naoAlterada);
        return Resultado::falha(naoEDaqui);
    }
    cron.marcar("validar");

    if (!QFileInfo::exists(base)) {
        if (!novo.colocarNoLugar(base))
            return Resultado::falha(QStringLiteral("Não foi possível colocar a base restaurada no lugar da atual") + naoAlterada);
        cron.marcar("trocar");
        return r;
    }

    // The live file, through SQLite: another workstation's transaction is waited for, a hot
    // journal beside it is rolled back first, and the file stays the same file (its mode, and
    // every other workstation's open connection, which reads the restored data next).
    Conexao alvo;
    bool danificada = alvo.abrir(base, SQLITE_OPEN_READWRITE) != SQLITE_OK;
    if (!danificada) {
        sqlite3_busy_timeout(alvo.db, 5000);
        // Nothing is written while another workstation is writing (a write lock is free for
        // now), and a file that is no database any more is replaced as a file below.
        int rc = falhar(QStringLiteral("travar"))            ? SQLITE_BUSY
                 : falhar(QStringLiteral("somente leitura")) ? SQLITE_READONLY
                                                             : alvo.exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            rc = alvo.exec("SELECT count(*) FROM sqlite_master");
            alvo.exec("ROLLBACK");
        }
        if (ocupado(rc))
            return Resultado::falha(kOcupada);
        if (db::somenteLeitura(rc))  // not ours to replace
            return Resultado::falha(db::textoSomenteLeitura() + QLatin1Char('\n') + QStringLiteral("A base de dados não foi alterada."));
        danificada = rc != SQLITE_OK;
    }

    // The old database is kept as "<name>.anterior": a consistent copy of what it held.
    const QString anterior = base + QStringLiteral(".anterior");
    {
        CopiaTrabalho guarda;
        bool guardada = !falhar(QStringLiteral("guardar")) && guarda.criar(anterior);
        if (guardada) {
            if (danificada) {
                guardada = copiarBytes(base, guarda.caminho());
            } else {
                Conexao c;
                const int rc = c.abrir(guarda.caminho(), SQLITE_OPEN_READWRITE) == SQLITE_OK
                                   ? copiarPorSQLite(c.db, alvo.db) : SQLITE_CANTOPEN;
                if (ocupado(rc))
                    return Resultado::falha(kOcupada);
                guardada = rc == SQLITE_OK;
            }
        }
        if (!guardada || !guarda.colocarNoLugar(anterior))
            return Resultado::falha(QStringLiteral("Não foi possível guardar a base de dados atual como ")
                                    + QFileInfo(anterior).fileName() + naoAlterada);
    }
    cron.marcar("guardar");

    if (danificada) {
        // No workstation can use the file as it is. A journal beside it belongs to the old
        // file and would be played into the restored one: it goes first.
        alvo.fechar();
        QFile::remove(base + QStringLiteral("-journal"));
        if (falhar(QStringLiteral("colocar")) || !novo.colocarNoLugar(base))
            return Resultado::falha(QStringLiteral("Não foi possível colocar a base restaurada no lugar da atual") + naoAlterada);
    } else {
        Conexao origem;
        int rc = SQLITE_IOERR;
        if (!falhar(QStringLiteral("colocar")) && origem.abrir(novo.caminho(), SQLITE_OPEN_READONLY) == SQLITE_OK)
            rc = copiarPorSQLite(alvo.db, origem.db);
        if (ocupado(rc))
            return Resultado::falha(kOcupada);
        if (rc != SQLITE_OK)
            return Resultado::falha(QStringLiteral("Não foi possível colocar a base restaurada no lugar da atual:\n")
                                    + QString::fromUtf8(sqlite3_errstr(rc)) + naoAlterada);
    }
    cron.marcar("trocar");
    return r;
}

}  // namespace jov::manutencao
