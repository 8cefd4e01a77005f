#pragma once
// "Lista todos" of the person search: every person, read a page at a time as the grid shows
// it, so a registry of a million people shows its first screen at once and keeps only a
// bounded number of pages in memory.
//
// Pages are read by key ranges over an ordered index (the rows after the last key of the page
// before, or before the first key of the page after); a jump to a page with no known
// neighbour counts its way there over the same index. Each page is a snapshot read: no
// statement stays open between pages.
//
// Columns: 0 what the grid shows (the name, "name / nickname", or the nickname alone in the
// nickname mode, where people without one are left out), 1 the person's code. sort() orders
// by the shown column (the name or the nickname, as the database compares text) or by the code.
#include <QAbstractTableModel>
#include <QString>

#include <list>
#include <map>
#include <optional>
#include <vector>

namespace jov::db {
class Database;
}

namespace jov::registry {

class ModeloTodos : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kLinhasPagina = 256;
    static constexpr int kPaginasGuardadas = 24;  // the most pages held at once

    ModeloTodos(db::Database &base, bool porApelido, QObject *parent = nullptr);

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;
    void sort(int coluna, Qt::SortOrder ordem) override;

    int paginasGuardadas() const { return int(paginas_.size()); }
    int paginasLidas() const { return lidas_; }

private:
    struct Linha {
        QString mostrado, codigo;
        QVariant chave;   // the sort column's value
        qint64 cod = 0;
    };
    struct Pagina {
        int numero = 0;
        std::vector<Linha> linhas;
    };
    const Pagina &pagina(int numero) const;
    std::vector<Linha> ler(int numero) const;
    std::vector<Linha> lerSql(const QString &onde, const QString &ordem, const QVariant &chave, qint64 cod,
                              int limite, int deslocamento) const;
    QString colunaChave() const;

    db::Database &base_;
    bool porApelido_;
    int coluna_ = 0;        // 0: the shown text's column, 1: the code
    bool decrescente_ = false;
    bool ordenado_ = false;  // sorted by the user (a right click on the grid)
    int total_ = 0;
    mutable std::list<Pagina> paginas_;  // most recently used first
    // First and last keys of the pages read so far (key value, code).
    mutable std::map<int, std::pair<std::pair<QVariant, qint64>, std::pair<QVariant, qint64>>> limites_;
    mutable int lidas_ = 0;
};

}  // namespace jov::registry
