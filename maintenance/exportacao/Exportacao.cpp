/*
 * Reads one SQLite table in slices and feeds it, cell by cell, to the workbook writer. The column
 * list comes from the table itself and gives parallel lists that say how the values of each column
 * are to be shown: as plain values, dates or yes/no. The writer is started by the first row, so an
 * empty table creates no file. It is finished only after a slice comes back empty, and an early
 * return leaves it to its destructor, which drops the unfinished workbook.
 */
#include "Exportacao.h"

#include "PlanilhaXls.h"
#include "db/Database.h"

#include <sqlite3.h>

#include <limits>
#include <vector>

namespace jov::manutencao {

namespace {

// Nenhuma lets the text through unchanged; the other two fix the positions at which serialDe looks
// for year, month and day.
enum class FormaData { Nenhuma, Iso, Brasileira };

// Columns holding dates as text: ISO "yyyy-MM-dd" in the people table, "dd/MM/yyyy" in the
// backup history.
FormaData formaData(const QString &tabela, const QString &coluna)
{
    const QString t = tabela.toLower(), c = coluna.toLower();
    if (t == QLatin1String("eleitor") && (c == QLatin1String("nasc") || c == QLatin1String("cadastrado")))
        return FormaData::Iso;
    if (t == QLatin1String("hist_backup") && c == QLatin1String("data"))
        return FormaData::Brasileira;
    return FormaData::Nenhuma;
}

// Yes/no columns: any non-zero value is yes (1).
bool simNao(const QString &tabela, const QString &coluna)
{
    if (tabela.compare(QLatin1String("eleitor"), Qt::CaseInsensitive) != 0)
        return false;
    static const QStringList colunas = {QStringLiteral("Sexo"), QStringLiteral("Nasc_Atualizado"),
                                        QStringLiteral("Profissao_Atualizado")};
    return colunas.contains(coluna, Qt::CaseInsensitive);
}

// Columns the program keeps for itself, which the table as the user knows it does not have:
// the folded search keys of the people table, the backup history's key and sort moment, and
// the person an automatic agenda entry belongs to. They are not exported.
bool interna(const QString &tabela, const QString &coluna)
{
    struct Coluna {
        QLatin1String tabela, coluna;
    };
    static const Coluna internas[] = {
        {QLatin1String("eleitor"), QLatin1String("Nome_Chave")},
        {QLatin1String("eleitor"), QLatin1String("Apelido_Chave")},
        {QLatin1String("hist_backup"), QLatin1String("Id")},
        {QLatin1String("hist_backup"), QLatin1String("Quando")},
        {QLatin1String("agenda"), QLatin1String("Cod_eleitor")},
    };
    for (const Coluna &c : internas)
        if (tabela.compare(c.tabela, Qt::CaseInsensitive) == 0 && coluna.compare(c.coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reads exactly n digits, so "07" gives 7. A sign, a space or another character gives -1, which
// the range checks of serialDe turn away.
int digitos(const unsigned char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The serial day of a date text, 0 when it is not a date Excel can show.
int serialDe(const unsigned char *p, int n, FormaData forma)
{
    // The length is checked first because the fixed offsets below read up to byte 9.
    if (n != 10)
        return 0;
    int a, m, d;
    if (forma == FormaData::Iso) {
        if (p[4] != '-' || p[7] != '-')
            return 0;
        a = digitos(p, 4), m = digitos(p + 5, 2), d = digitos(p + 8, 2);
    } else {
        if (p[2] != '/' || p[5] != '/')
            return 0;
        d = digitos(p, 2), m = digitos(p + 3, 2), a = digitos(p + 6, 4);
    }
    // A month or day that digitos refused is -1 and fails here too. The range of years is left to
    // serialExcel, which answers 0 for years it cannot show.
    if (a < 0 || m < 1 || m > 12 || d < 1)
        return 0;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 divides by 100 but not by 400, so 29/02/1900 is refused and the cell stays text.
    const bool bis = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    if (d > dias[m - 1] + (m == 2 && bis ? 1 : 0))
        return 0;
    return xls::serialExcel(a, m, d);
}

// Quotes a name as an SQL identifier, doubling inner quotes: a"b becomes "a""b". Names cannot be
// bound as parameters, so they go into the statement text through here.
QString aspas(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Finalizes its statement on leaving the scope, on error returns as well; SQLite accepts a null
// statement there.
struct Comando {
    sqlite3_stmt *st = nullptr;
    ~Comando() { sqlite3_finalize(st); }
};

// Copies the connection's last error, which a later call on the same connection may overwrite, so
// it is read right after the failure.
QString erroSqlite(sqlite3 *h) { return QString::fromUtf8(sqlite3_errmsg(h)); }

}  // namespace

const QStringList &tabelasExportaveis()
{
    static const QStringList t = {QStringLiteral("Agenda"),  QStringLiteral("Eleitor"),
                                  QStringLiteral("Empresa"), QStringLiteral("Profissao"),
                                  QStringLiteral("Hist_Backup"), QStringLiteral("TAB_LOCAL_VOTACAO")};
    return t;
}

ResultadoExportacao exportarTabela(db::Database &base, const QString &tabela, const QString &nomePlanilha,
                                   const QString &destino, const std::function<void()> &progresso)
{
    ResultadoExportacao r;
    sqlite3 *h = base.handle();
    // Columns, with the declared type that tells the blob columns.
    QStringList nomes, selecionadas;
    std::vector<bool> omitida;
    std::vector<FormaData> datas;
    std::vector<bool> logicas;
    {
        Comando c;
        const QByteArray sql = (QStringLiteral("PRAGMA table_info(") + aspas(tabela) + QLatin1Char(')')).toUtf8();
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &c.st, nullptr) != SQLITE_OK) {
            r.erro = erroSqlite(h);
            return r;
        }
        int rc;
        while ((rc = sqlite3_step(c.st)) == SQLITE_ROW) {
            // In a table_info row, column 1 is the name and column 2 the declared type.
            const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(c.st, 1)));
            const QString tipo = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(c.st, 2)));
            if (interna(tabela, nome))
                continue;
            const bool blob = tipo.contains(QLatin1String("BLOB"), Qt::CaseInsensitive);
            selecionadas << aspas(nome);
            // A blob column loses its header text but keeps its place, so index i means the same
            // column in nomes, datas, logicas and the query result.
            nomes << (blob ? QString() : nome);
            omitida.push_back(blob);
            datas.push_back(formaData(tabela, nome));
            logicas.push_back(simNao(tabela, nome));
        }
        // The loop also ends on an error; only SQLITE_DONE means that the column list is whole.
        if (rc != SQLITE_DONE) {
            r.erro = erroSqlite(h);
            return r;
        }
    }
    // table_info gives no rows for a table that does not exist, so such a name also ends here as
    // empty and not as an error.
    if (selecionadas.isEmpty()) {
        r.vazia = true;
        return r;
    }
    // The row id comes first, which moves exported column i to result column i + 1. Ordering by it
    // is what allows the next slice to go on after the last row seen.
    const QByteArray sql = (QStringLiteral("SELECT rowid, ") + selecionadas.join(QLatin1String(", "))
                            + QStringLiteral(" FROM ") + aspas(tabela)
                            + QStringLiteral(" WHERE rowid > ?1 ORDER BY rowid LIMIT 20000")).toUtf8();
    Comando c;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &c.st, nullptr) != SQLITE_OK) {
        r.erro = erroSqlite(h);
        return r;
    }
    const int colunas = int(nomes.size());
    if (colunas == 0 || sqlite3_column_count(c.st) != colunas + 1) {
        r.vazia = colunas == 0;
        if (!r.vazia)
            r.erro = QStringLiteral("a tabela mudou durante a leitura");
        return r;
    }
    xls::EscritorXls w(destino);
    bool iniciada = false;
    // Read in slices by row id: no read stays open for long, so other workstations can
    // keep saving while a large table is exported.
    sqlite3_int64 ultimo = std::numeric_limits<sqlite3_int64>::min();
    for (;;) {
        // The reset ends the previous slice's read and must come before the bind, which SQLite
        // refuses on a statement still in use.
        sqlite3_reset(c.st);
        sqlite3_bind_int64(c.st, 1, ultimo);
        int lidas = 0, rc;
        while ((rc = sqlite3_step(c.st)) == SQLITE_ROW) {
            if (!iniciada) {
                if (!w.iniciar(nomePlanilha, nomes, &r.erro))
                    return r;
                iniciada = true;
            }
            ++lidas;
            // Carries the place from one slice to the next. With 45,000 rows the slices hold
            // 20,000, 20,000 and 5,000; a fourth finds nothing and ends the loop. Rows saved
            // meanwhile with higher ids are exported too.
            ultimo = sqlite3_column_int64(c.st, 0);
            w.novaLinha();
            for (int i = 0; i < colunas; ++i) {
                const int k = i + 1;
                // SQLite may keep different types in one column, so the stored type of the value
                // decides, row by row, and not the declared one.
                switch (sqlite3_column_type(c.st, k)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(c.st, k);
                    // In a yes/no column -1 is written as 1, like any other non-zero value.
                    w.inteiro(i, logicas[size_t(i)] ? (v != 0 ? 1 : 0) : v);
                    break;
                }
                case SQLITE_FLOAT:
                    w.numero(i, sqlite3_column_double(c.st, k));
                    break;
                case SQLITE_TEXT: {
                    // The text is fetched before its length, because the fetch may convert the
                    // value. The pointer holds only until the next step or reset.
                    const unsigned char *p = sqlite3_column_text(c.st, k);
                    const int n = sqlite3_column_bytes(c.st, k);
                    if (datas[size_t(i)] != FormaData::Nenhuma) {
                        // "2024-02-29" in an ISO column becomes the serial 45351. The break leaves
                        // the switch, so the text branches below are passed over.
                        if (const int s = serialDe(p, n, datas[size_t(i)])) {
                            w.data(i, s);
                            break;
                        }
                        // A date Excel cannot show stays text, as the program shows it.
                        if (n == 10 && datas[size_t(i)] == FormaData::Iso && p[4] == '-') {
                            // Rearranged by position: "1875-03-09" becomes "09/03/1875".
                            const QByteArray t = QByteArray(reinterpret_cast<const char *>(p) + 8, 2) + '/'
                                                 + QByteArray(reinterpret_cast<const char *>(p) + 5, 2) + '/'
                                                 + QByteArray(reinterpret_cast<const char *>(p), 4);
                            w.texto(i, t.constData(), int(t.size()));
                            break;
                        }
                    }
                    if (n > 0)  // an empty text is an empty cell, as a Null is
                        w.texto(i, reinterpret_cast<const char *>(p), n);
                    break;
                }
                default:  // Null values and blobs leave the cell empty
                    break;
                }
            }
        }
        // A slice that stopped for another reason, such as a locked database, fails the whole
        // export; the rows written so far are dropped with the writer.
        if (rc != SQLITE_DONE) {
            r.erro = erroSqlite(h);
            return r;
        }
        if (lidas == 0)
            break;
        if (progresso)
            progresso();
    }
    // Ends the last read before the workbook is finished, so the table is not held while the file
    // is completed.
    sqlite3_reset(c.st);
    if (!iniciada) {
        r.vazia = true;
        return r;
    }
    // The reason is already in r.erro; the counts below are filled only for a workbook that is in
    // place.
    if (!w.concluir(&r.erro))
        return r;
    r.ok = true;
    r.planilhas = w.planilhas();
    r.registros = w.registros();
    r.textosCortados = w.textosCortados();
    return r;
}

}  // namespace jov::manutencao
