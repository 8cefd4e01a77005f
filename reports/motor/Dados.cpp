/*
 * Indexes a result's columns by case-folded name, sorts its rows into groups, and checks a
 * layout's columns against its query. Printing and checking resolve names through the same lookup,
 * so a column the check accepts is also found when the rows are loaded. The check compiles the
 * query without stepping it, and an empty problem list means the layout passed.
 */
#include "Dados.h"

#include <sqlite3.h>

namespace jov::reports {

namespace {
QString chave(const QString &s) { return s.toCaseFolded(); }

int procurar(const QHash<QString, int> &indices, const QString &filhos, const QString &coluna)
{
    // The full name goes first, so a column really called "Vinculos.Nome" wins over a plain
    // "Nome".
    auto it = indices.constFind(chave(coluna));
    if (it != indices.constEnd())
        return it.value();
    // The length test demands text after the dot: with child rows "Vinculos", "Vinculos." is
    // rejected and "Vinculos.Nome" is retried as "Nome".
    if (!filhos.isEmpty() && coluna.size() > filhos.size() + 1
        && coluna.startsWith(filhos + QLatin1Char('.'), Qt::CaseInsensitive)) {
        it = indices.constFind(chave(coluna.mid(filhos.size() + 1)));
        if (it != indices.constEnd())
            return it.value();
    }
    return -1;
}

QHash<QString, int> indicesDe(const QStringList &colunas)
{
    QHash<QString, int> r;
    // Of columns whose names differ only in case, the first keeps the entry.
    for (int i = 0; i < colunas.size(); ++i)
        if (!r.contains(chave(colunas[i])))
            r.insert(chave(colunas[i]), i);
    return r;
}
}  // namespace

// The initialisers read rs_ because `linhas` has been moved from, which relies on rs_ being
// declared before the other members.
Dados::Dados(db::Recordset linhas, const Comando &comando)
    : rs_(std::move(linhas)), linhas_(rs_.RecordCount()), filhos_(comando.filhos),
      indices_(indicesDe(rs_.columns()))
{
    if (!comando.agrupado())
        return;
    agrupado_ = true;
    std::vector<int> cols;
    for (const QString &c : comando.agrupar) {
        const int i = indice(c);
        if (i < 0)
            throw ErroRelatorio(QStringLiteral("Coluna de agrupamento ausente em %1: %2").arg(comando.nome, c));
        cols.push_back(i);
    }
    QHash<QString, int> porChave;
    for (int l = 0; l < linhas_; ++l) {
        QString k;
        for (int c : cols) {
            const QVariant v = rs_.at(l, c);
            // The marker keeps a null apart from an empty text, and the separator keeps ("ab",
            // "c") apart from ("a", "bc").
            k += v.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + v.toString();
            k += QChar(0x1f);
        }
        auto it = porChave.constFind(k);
        if (it == porChave.constEnd()) {
            // The hash holds a position, not a pointer, since grupos_ may reallocate as it grows.
            // Keys A, B, A give groups {0, 2} and {1}.
            it = porChave.insert(k, int(grupos_.size()));
            grupos_.emplace_back();
        }
        grupos_[size_t(it.value())].linhas.push_back(l);
    }
}

int Dados::indice(const QString &coluna) const { return procurar(indices_, filhos_, coluna); }

QVariant Dados::valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas_ || coluna < 0)
        return QVariant();
    return rs_.at(linha, coluna);
}

QStringList colunasDaConsulta(db::Database &base, const QString &consulta)
{
    const QString sql = base.query(consulta).sql();
    sqlite3_stmt *st = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(base.handle(), texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) {
        // The message is copied before finalising, which may change the connection's error state.
        const QString erro = QString::fromUtf8(sqlite3_errmsg(base.handle()));
        sqlite3_finalize(st);
        throw db::DbError(QStringLiteral("%1: %2").arg(consulta, erro));
    }
    QStringList r;
    // Column names belong to the statement, so they are copied before it is finalised.
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        r << QString::fromUtf8(sqlite3_column_name(st, i));
    sqlite3_finalize(st);
    return r;
}

QStringList colunasAusentes(const Layout &layout, const QStringList &colunas)
{
    const QHash<QString, int> indices = indicesDe(colunas);
    QStringList faltam;
    QStringList procuradas = layout.comando.agrupar;
    procuradas += layout.colunas();
    // A column used by several elements is reported once, whatever its case.
    for (const QString &c : procuradas)
        if (procurar(indices, layout.comando.filhos, c) < 0 && !faltam.contains(c, Qt::CaseInsensitive))
            faltam << c;
    return faltam;
}

QStringList verificarLayout(db::Database &base, const Layout &layout)
{
    if (layout.comando.consulta.isEmpty())
        return {QStringLiteral("%1: layout sem comando").arg(layout.nome)};
    try {
        return colunasAusentes(layout, colunasDaConsulta(base, layout.comando.consulta));
    } catch (const db::DbError &e) {
        return {e.message()};
    }
}

QStringList verificarLayout(db::Database &base, const QString &nomeLayout)
{
    const Layout *l = Layouts::obter(nomeLayout);
    if (!l)
        return {QStringLiteral("Layout inexistente: ") + nomeLayout};
    return verificarLayout(base, *l);
}

}  // namespace jov::reports
