#pragma once
// The rows a layout prints: a snapshot read in full before anything is painted (the
// statement is finalised when the read returns), optionally grouped.
//
// A grouped result has one parent per distinct combination of the grouping columns, in the
// order in which the combination first appears among the rows, and under each parent its
// rows (the child rows) in the rows' order.
//
// Columns are found by the names the layouts use, without regard to case. A qualified name
// ("Tab_Traducao_Placa.Desc") is a column of that very name: the saved query gives it with
// an alias (AS "Tab_Traducao_Placa.Desc"). A name that starts with the child rows' name
// ("Vinculos.Nome" for child rows "Vinculos") is also found without that prefix.
#include "Layout.h"
#include "db/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace jov::reports {

class Dados {
public:
    struct Grupo {
        std::vector<int> linhas;  // first is the parent row's values
    };

    Dados() = default;
    // Groups by comando.agrupar when the command is grouped; throws ErroRelatorio when a
    // grouping column is missing.
    explicit Dados(db::Recordset linhas, const Comando &comando = {});

    int linhas() const { return linhas_; }
    QStringList colunas() const { return rs_.columns(); }
    // -1 when the rows have no such column.
    int indice(const QString &coluna) const;
    QVariant valor(int linha, int coluna) const;
    bool agrupado() const { return agrupado_; }
    const std::vector<Grupo> &grupos() const { return grupos_; }

private:
    db::Recordset rs_;
    int linhas_ = 0;
    QString filhos_;
    QHash<QString, int> indices_;  // folded name -> column
    bool agrupado_ = false;
    std::vector<Grupo> grupos_;
};

// The column names a saved query returns, read from its compiled statement without running
// it. Throws db::DbError when the query is missing or does not compile.
QStringList colunasDaConsulta(db::Database &base, const QString &consulta);

// The bound columns (and grouping columns) of a layout that its command does not return,
// checked without regard to case with the rule above. The command is the layout's own
// unless `colunas` is given (a selection handed in by the caller).
QStringList colunasAusentes(const Layout &layout, const QStringList &colunas);
// The same against the layout's saved query in `base`; a missing or failing query is
// reported as one problem in the list.
QStringList verificarLayout(db::Database &base, const Layout &layout);
QStringList verificarLayout(db::Database &base, const QString &nomeLayout);

}  // namespace jov::reports
