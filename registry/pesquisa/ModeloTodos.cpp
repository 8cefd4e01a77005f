/*
 * Serves a long list of people to a grid from a small cache of pages. data() turns a row into a
 * page number and an offset; pagina() returns that page from the cache or has ler() choose how to
 * fetch it, and lerSql() runs the statement. The end keys of each page read are kept in limites_,
 * so a neighbouring page can start from them instead of counting rows. The caches are mutable
 * because the grid reads through const methods.
 */
#include "ModeloTodos.h"

#include "db/Database.h"

#include <algorithm>

namespace jov::registry {

namespace {

// People without a nickname are left out of the nickname list (the folded key's index
// answers this without reading the table).
const QString kComApelido = QStringLiteral("Apelido_Chave > ''");

}  // namespace

// The count is taken once and fixes rowCount() for the life of the model; sort() does not repeat
// it. It uses the same nickname condition as lerSql(), otherwise the rows and the total would
// disagree.
ModeloTodos::ModeloTodos(db::Database &base, bool porApelido, QObject *parent)
    : QAbstractTableModel(parent), base_(base), porApelido_(porApelido)
{
    const QString sql = QStringLiteral("SELECT count(*) AS n FROM eleitor")
                        + (porApelido_ ? QStringLiteral(" WHERE ") + kComApelido : QString());
    total_ = int(base_.openSql(sql).integer(QStringLiteral("n")));
}

int ModeloTodos::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : total_; }
int ModeloTodos::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : 2; }

QVariant ModeloTodos::headerData(int s, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return s == 0 ? QStringLiteral("Nome/Descrição") : s == 1 ? QStringLiteral("Código") : QString();
}

QVariant ModeloTodos::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= total_ || role != Qt::DisplayRole)
        return {};
    // Row 600 is on page 600 / 256 = 2, at position 600 - 512 = 88. The reference holds only until
    // another page is asked for, which may evict this one.
    const Pagina &p = pagina(i.row() / kLinhasPagina);
    const size_t k = size_t(i.row() % kLinhasPagina);
    if (k >= p.linhas.size())
        return QString();  // the table shrank since it was counted
    return i.column() == 0 ? p.linhas[k].mostrado : p.linhas[k].codigo;
}

void ModeloTodos::sort(int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna > 1)
        return;
    // Page numbers and end keys have meaning only within one order, so both caches are emptied
    // with it. A key left from the old order would start a page at the wrong place.
    beginResetModel();
    coluna_ = coluna;
    decrescente_ = ordem == Qt::DescendingOrder;
    ordenado_ = true;
    paginas_.clear();
    limites_.clear();
    endResetModel();
}

QString ModeloTodos::colunaChave() const
{
    if (coluna_ == 1)
        return QStringLiteral("Cod_eleitor");
    // The list is by name in both modes until the user sorts the nicknames.
    return porApelido_ && ordenado_ ? QStringLiteral("Apelido_Chave") : QStringLiteral("Nome");
}

const ModeloTodos::Pagina &ModeloTodos::pagina(int numero) const
{
    for (auto it = paginas_.begin(); it != paginas_.end(); ++it)
        if (it->numero == numero) {
            // splice() moves the page to the front without copying its rows; the back of the list
            // is thus the page unused for longest.
            paginas_.splice(paginas_.begin(), paginas_, it);
            return paginas_.front();
        }
    Pagina p;
    p.numero = numero;
    try {
        p.linhas = ler(numero);
    } catch (const std::exception &) {
        // A page that cannot be read shows empty rows; scrolling back reads it again.
        p.linhas.clear();
    }
    // End keys are kept after their page is evicted, so scrolling back can still read by key. An
    // empty page has none to record.
    if (!p.linhas.empty())
        limites_[numero] = {{p.linhas.front().chave, p.linhas.front().cod}, {p.linhas.back().chave, p.linhas.back().cod}};
    paginas_.push_front(std::move(p));
    // At 24 pages of 256 rows, at most 6144 rows stay in memory.
    while (int(paginas_.size()) > kPaginasGuardadas)
        paginas_.pop_back();
    return paginas_.front();
}

std::vector<ModeloTodos::Linha> ModeloTodos::ler(int numero) const
{
    ++lidas_;
    const QString chave = colunaChave();
    const bool soCodigo = chave == u"Cod_eleitor";
    // The code breaks ties between equal names, giving every row one fixed place. Without it,
    // people with the same name could be repeated or skipped at a page boundary.
    const QString asc = soCodigo ? QStringLiteral("Cod_eleitor") : chave + QStringLiteral(", Cod_eleitor");
    const QString desc = soCodigo ? QStringLiteral("Cod_eleitor DESC") : chave + QStringLiteral(" DESC, Cod_eleitor DESC");
    // Both columns change direction together, which lets a single comparison of the (key, code)
    // pair describe the rows on either side.
    const QString adiante = decrescente_ ? desc : asc, atras = decrescente_ ? asc : desc;
    auto depois = [&](const char *op) {
        return soCodigo ? QStringLiteral("Cod_eleitor %1 :c").arg(QLatin1String(op))
                        : QStringLiteral("(%1, Cod_eleitor) %2 (:k, :c)").arg(chave, QLatin1String(op));
    };
    if (numero == 0)
        return lerSql(QString(), adiante, {}, 0, kLinhasPagina, 0);
    // If the page before ended at (ANA, 7), this one asks for pairs greater than (ANA, 7): another
    // ANA with code 9 comes first, then the later names. In descending order the comparison is
    // "<".
    if (auto it = limites_.find(numero - 1); it != limites_.end()) {
        const auto &[k, c] = it->second.second;
        return lerSql(depois(decrescente_ ? "<" : ">"), adiante, k, c, kLinhasPagina, 0);
    }
    // Going back, the rows are read in the opposite order so that LIMIT takes those nearest the
    // known key, then reversed into list order. Reading them in list order would return the start
    // of the whole table.
    if (auto it = limites_.find(numero + 1); it != limites_.end()) {
        const auto &[k, c] = it->second.first;
        std::vector<Linha> l = lerSql(depois(decrescente_ ? ">" : "<"), atras, k, c, kLinhasPagina, 0);
        std::reverse(l.begin(), l.end());
        return l;
    }
    // A jump with no neighbour read: counted over the same ordered index.
    return lerSql(QString(), adiante, {}, 0, kLinhasPagina, numero * kLinhasPagina);
}

std::vector<ModeloTodos::Linha> ModeloTodos::lerSql(const QString &onde, const QString &ordem, const QVariant &chave,
                                                    qint64 cod, int limite, int deslocamento) const
{
    QStringList condicoes;
    if (porApelido_)
        condicoes << kComApelido;
    if (!onde.isEmpty())
        condicoes << onde;
    const QString colChave = colunaChave();
    // The key has an alias of its own because it may be Apelido_Chave, which is not among the
    // columns shown.
    QString sql = QStringLiteral("SELECT Cod_eleitor, Nome, Apelido, %1 AS jov_chave_ordem FROM eleitor").arg(colChave);
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(" LIMIT :limite OFFSET :deslocamento");
    db::Query q = base_.sql(sql);
    q.setInt(QStringLiteral("limite"), limite).setInt(QStringLiteral("deslocamento"), deslocamento);
    if (!onde.isEmpty()) {
        q.setInt(QStringLiteral("c"), cod);
        // A condition on the code alone has no :k, so the key is bound only where the text names
        // it.
        if (onde.contains(QLatin1String(":k")))
            q.set(QStringLiteral("k"), chave);
    }
    const db::Recordset rs = q.open();
    const int cCod = rs.columnIndex(QStringLiteral("Cod_eleitor"));
    const int cNome = rs.columnIndex(QStringLiteral("Nome"));
    const int cApelido = rs.columnIndex(QStringLiteral("Apelido"));
    const int cChave = rs.columnIndex(QStringLiteral("jov_chave_ordem"));
    std::vector<Linha> linhas;
    linhas.reserve(size_t(rs.RecordCount()));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        Linha l;
        l.cod = rs.at(i, cCod).toLongLong();
        l.codigo = QString::number(l.cod);
        // Kept as the QVariant the database returned, to be bound again unchanged when a
        // neighbouring page is read.
        l.chave = rs.at(i, cChave);
        const QString apelido = rs.at(i, cApelido).toString();
        if (porApelido_)
            l.mostrado = apelido;
        else if (apelido.isEmpty())
            l.mostrado = rs.at(i, cNome).toString();
        else
            l.mostrado = rs.at(i, cNome).toString() + QStringLiteral(" / ") + apelido;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}  // namespace jov::registry
