#include "Reparo.h"

#include "Database.h"
#include "arquivos/CopiaTrabalho.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sqlite3.h>

#include <limits>

namespace jov::db {
namespace {

struct Conexao {
    sqlite3 *h = nullptr;
    ~Conexao()
    {
        if (h)
            sqlite3_close_v2(h);
    }
};

struct Comando {
    sqlite3_stmt *st = nullptr;
    ~Comando() { sqlite3_finalize(st); }
    bool preparar(sqlite3 *h, const QString &sql)
    {
        sqlite3_finalize(st);
        st = nullptr;
        return sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
    }
};

QString identificador(QString nome)
{
    nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString texto(sqlite3_stmt *st, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)) : QString();
}

bool executar(sqlite3 *h, const QString &sql)
{
    return sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

struct Objeto {
    QString tipo, nome, sql;
};

// Copies the rows of one table. Reads run by row id from a position on; when a read fails,
// the position moves on by doubling steps until a read from there succeeds, then back by
// halving to the nearest position that still reads, so as few rows as possible are skipped.
void copiarTabela(sqlite3 *origem, sqlite3 *destino, TabelaReparada &t)
{
    const QString nome = identificador(t.nome);
    QStringList colunas;
    {
        Comando info;
        if (!info.preparar(destino, QStringLiteral("PRAGMA table_info(%1)").arg(nome))) {
            t.incompleta = true;
            return;
        }
        while (sqlite3_step(info.st) == SQLITE_ROW)
            colunas << identificador(texto(info.st, 1));
    }
    QStringList marcas;
    for (int i = 0; i <= colunas.size(); ++i)
        marcas << QStringLiteral("?%1").arg(i + 1);
    Comando inserir;
    if (colunas.isEmpty()
        || !inserir.preparar(destino, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (%3)")
                                          .arg(nome, colunas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))))) {
        t.incompleta = true;
        return;
    }
    Comando ler;
    if (!ler.preparar(origem, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid")
                                  .arg(colunas.join(QLatin1String(", ")), nome))) {
        t.incompleta = true;
        return;
    }
    const int n = int(colunas.size()) + 1;
    auto legivelDesde = [&](sqlite3_int64 posicao) {
        sqlite3_reset(ler.st);
        sqlite3_bind_int64(ler.st, 1, posicao);
        const int rc = sqlite3_step(ler.st);
        sqlite3_reset(ler.st);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    sqlite3_int64 posicao = std::numeric_limits<sqlite3_int64>::min();
    for (;;) {
        sqlite3_reset(ler.st);
        sqlite3_bind_int64(ler.st, 1, posicao);
        int rc;
        bool fim = false;
        while ((rc = sqlite3_step(ler.st)) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(ler.st, 0);
            sqlite3_reset(inserir.st);
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(inserir.st, i + 1, sqlite3_column_value(ler.st, i));
            if (sqlite3_step(inserir.st) == SQLITE_DONE)
                ++t.linhas;
            else
                t.incompleta = true;  // a value the table's own rules refuse
            if (id == std::numeric_limits<sqlite3_int64>::max()) {
                fim = true;
                break;
            }
            posicao = id + 1;
        }
        sqlite3_reset(inserir.st);
        if (fim || rc == SQLITE_DONE)
            break;
        // Unreadable from `posicao` on: find the nearest position past it that reads.
        t.incompleta = true;
        sqlite3_int64 passo = 1, alcancada = 0;
        bool achou = false;
        while (!__builtin_add_overflow(posicao, passo, &alcancada)) {
            if (legivelDesde(alcancada)) {
                achou = true;
                break;
            }
            if (passo > std::numeric_limits<sqlite3_int64>::max() / 2)
                break;
            passo *= 2;
        }
        if (!achou)
            break;  // nothing past this point reads
        sqlite3_int64 falha = passo / 2, ok = passo;  // posicao + falha does not read
        if (passo == 1)
            falha = 0;
        while (ok - falha > 1) {
            const sqlite3_int64 meio = falha + (ok - falha) / 2;
            if (legivelDesde(posicao + meio))
                ok = meio;
            else
                falha = meio;
        }
        posicao += ok;
    }
}

}  // namespace

bool ResultadoReparo::perdeuAlgo() const
{
    if (!naoRecriados.isEmpty())
        return true;
    for (const TabelaReparada &t : tabelas)
        if (t.incompleta)
            return true;
    return false;
}

QString ResultadoReparo::resumo() const
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QStringList linhas, incompletas;
    for (const TabelaReparada &t : tabelas) {
        if (t.linhas > 0 || t.incompleta)
            linhas << QStringLiteral("%1: %2").arg(t.nome, br.toString(t.linhas));
        if (t.incompleta)
            incompletas << t.nome;
    }
    QString s = QStringLiteral("Registros gravados em fileBack.mdb por tabela: ") + linhas.join(QLatin1String("; "))
                + QLatin1Char('.');
    if (!incompletas.isEmpty())
        s += QStringLiteral("\nTabelas com partes ilegíveis: ") + incompletas.join(QLatin1String(", ")) + QLatin1Char('.');
    if (!naoRecriados.isEmpty())
        s += QStringLiteral("\nNão recriados: ") + naoRecriados.join(QLatin1String(", ")) + QLatin1Char('.');
    return s;
}

ResultadoReparo repararBase(const QString &origem, const QString &destino, const QString &senha)
{
    ResultadoReparo r;
    if (QFileInfo::exists(destino)) {
        r.erro = QStringLiteral("%1 já existe").arg(destino);
        return r;
    }
    if (!QFileInfo(origem).isFile()) {
        r.erro = QStringLiteral("%1 não encontrado").arg(origem);
        return r;
    }
    // A file of another password is not ours to copy; a damaged verifier shows at the check.
    try {
        Database::open(origem, senha, OpenOptions{true, 2000});
    } catch (const DbError &e) {
        if ((e.code() & 0xff) == SQLITE_AUTH) {
            r.erro = e.message();
            return r;
        }
    }

    Conexao fonte;
    if (sqlite3_open_v2(QFile::encodeName(origem).constData(), &fonte.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        r.erro = QStringLiteral("não foi possível ler %1").arg(origem);
        return r;
    }
    sqlite3_busy_timeout(fonte.h, 2000);
    registerFunctions(fonte.h);
    std::vector<Objeto> objetos;
    {
        Comando esquema;
        if (!esquema.preparar(fonte.h, QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                                      "WHERE sql IS NOT NULL ORDER BY rowid"))) {
            r.erro = QString::fromUtf8(sqlite3_errmsg(fonte.h));
            return r;
        }
        int rc;
        while ((rc = sqlite3_step(esquema.st)) == SQLITE_ROW) {
            Objeto o{texto(esquema.st, 0), texto(esquema.st, 1), texto(esquema.st, 2)};
            if (!o.nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                objetos.push_back(o);
        }
        if (rc != SQLITE_DONE) {
            r.erro = QString::fromUtf8(sqlite3_errmsg(fonte.h));
            return r;
        }
    }

    CopiaTrabalho copiaTrabalho;
    if (!copiaTrabalho.criar(destino)) {
        r.erro = QStringLiteral("não foi possível gravar na pasta de %1").arg(destino);
        return r;
    }
    const QString trabalho = copiaTrabalho.caminho();
    {
        Conexao copia;
        if (sqlite3_open_v2(QFile::encodeName(trabalho).constData(), &copia.h,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            r.erro = QStringLiteral("não foi possível criar %1").arg(trabalho);
            return r;
        }
        registerFunctions(copia.h);
        executar(copia.h, QStringLiteral("PRAGMA journal_mode = OFF"));
        executar(copia.h, QStringLiteral("PRAGMA synchronous = OFF"));
        {
            Comando versao;
            if (versao.preparar(fonte.h, QStringLiteral("PRAGMA user_version")) && sqlite3_step(versao.st) == SQLITE_ROW)
                executar(copia.h, QStringLiteral("PRAGMA user_version = %1").arg(sqlite3_column_int64(versao.st, 0)));
        }
        bool ok = executar(copia.h, QStringLiteral("BEGIN"));
        for (const Objeto &o : objetos) {
            if (o.tipo != QLatin1String("table"))
                continue;
            TabelaReparada t;
            t.nome = o.nome;
            if (!executar(copia.h, o.sql)) {
                t.incompleta = true;
                r.tabelas.push_back(t);
                continue;
            }
            copiarTabela(fonte.h, copia.h, t);
            r.tabelas.push_back(t);
        }
        // Codes handed out stay handed out: the copied rows already raised each counter to
        // their largest id; the file's own counters raise it further where they still read.
        {
            Comando seq;
            if (seq.preparar(fonte.h, QStringLiteral("SELECT name, seq FROM sqlite_sequence"))) {
                Comando gravar;
                if (gravar.preparar(copia.h, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"))) {
                    while (sqlite3_step(seq.st) == SQLITE_ROW) {
                        sqlite3_reset(gravar.st);
                        sqlite3_bind_value(gravar.st, 1, sqlite3_column_value(seq.st, 0));
                        sqlite3_bind_value(gravar.st, 2, sqlite3_column_value(seq.st, 1));
                        sqlite3_step(gravar.st);
                    }
                    sqlite3_reset(gravar.st);
                }
            }
        }
        for (const Objeto &o : objetos)
            if (o.tipo != QLatin1String("table") && !executar(copia.h, o.sql))
                r.naoRecriados << o.nome;
        ok = ok && executar(copia.h, QStringLiteral("COMMIT"));
        if (!ok) {
            r.erro = QString::fromUtf8(sqlite3_errmsg(copia.h));
            return r;
        }
    }

    // The copy must open as the program opens its files and be sound throughout.
    try {
        auto d = Database::open(trabalho, senha);
        const QString verificacao = d->openSql(QStringLiteral("PRAGMA integrity_check")).value(0).toString();
        if (verificacao != QLatin1String("ok"))
            throw DbError(verificacao);
    } catch (const DbError &e) {
        r.erro = e.message();
        return r;
    }
    if (!copiaTrabalho.colocarNoLugar(destino)) {
        r.erro = QStringLiteral("não foi possível gravar %1").arg(destino);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace jov::db
