#pragma once
// The list grid: a table model of texts with per-cell colours and hidden key columns, and
// a view that sorts by the column the user right-clicks (one direction shared by every
// grid of the program, flipped by each sort).
//
// Rows and columns count from 0 and hold data only; the column titles are the header.
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTableView>

#include <vector>

namespace jov::ui {

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrade(QObject *parent = nullptr);

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

    // Removes every row and sets the columns.
    void definirColunas(const QStringList &titulos);
    void limpar();  // rows only
    int adicionarLinha(const QStringList &celulas);  // missing cells are empty
    // The same with one background colour for every cell of the row.
    int adicionarLinha(const QStringList &celulas, const QColor &fundo);
    // Rows added between these two reach the views once, at the end (a long fill).
    void iniciarCarga();
    void terminarCarga();
    // Many rows at once (one insertion for the view, so long lists fill fast).
    void adicionarLinhas(const std::vector<QStringList> &linhas);
    void removerLinha(int linha);
    int adicionarColuna(const QString &titulo = QString());  // returns its index

    QString texto(int linha, int coluna) const;
    void definirTexto(int linha, int coluna, const QString &t);
    QStringList linha(int linha) const;
    QString titulo(int coluna) const { return titulos_.value(coluna); }

    void definirCorFundo(int linha, int coluna, const QColor &c);
    void definirCorTexto(int linha, int coluna, const QColor &c);
    QColor corFundo(int linha, int coluna) const;
    QColor corTexto(int linha, int coluna) const;
    void definirNegrito(int linha, int coluna, bool negrito);
    void definirAlinhamento(int coluna, Qt::Alignment a);

    // Stable sort of all rows by a key per row.
    enum class Tipo { Texto, Numero };
    void ordenarPor(int coluna, Tipo tipo, bool decrescente);

private:
    struct Celula {
        QString texto;
        QColor fundo, frente;
        bool negrito = false;
    };
    QStringList titulos_;
    bool carga_ = false;
    std::vector<std::vector<Celula>> linhas_;
    std::vector<Qt::Alignment> alinhamentos_;
    const Celula *celula(int l, int c) const;
    Celula *celula(int l, int c);
    // A row of as many cells as there are columns, with the given texts (the rest empty).
    std::vector<Celula> linhaDe(const QStringList &celulas) const;
};

class GradeLista : public QTableView {
    Q_OBJECT
public:
    explicit GradeLista(QWidget *parent = nullptr);
    ModeloGrade *modelo() const { return modelo_; }

    // Columns with their headers and widths in twips (0 hides a column); each column is
    // widened to show its header and, where `maisLongos` gives one, its longest value whole
    // at this font, taking the room from columns that have more than they need. As rows
    // arrive, a column whose values do not show whole is widened the same way (from the
    // first kLinhasMedidas rows of a fill); where no column has room to give, the column
    // widened most gives back down to its design.
    void definirColunas(const QStringList &titulos, const QList<int> &largurasTwips = {},
                        const QStringList &maisLongos = {});
    // Width in twips; 0 hides the column (a key column).
    void definirLargura(int coluna, int twips);
    void ocultarColuna(int coluna) { setColumnHidden(coluna, true); }

    // A model of the caller's shows instead of the grid's own (a list read as it scrolls);
    // definirColunas() brings the own model back. The right click sorts it through sort().
    void usarModelo(QAbstractItemModel *m);

    // Of the model shown.
    int linhas() const { return model()->rowCount(); }
    int colunas() const { return model()->columnCount(); }
    QString texto(int l, int c) const;
    // The current (marked) row, -1 when none.
    int linhaAtual() const;
    void definirLinhaAtual(int linha);
    int colunaAtual() const;

    // Never narrower than its columns as designed (with its frame and scroll bar), so a
    // layout gives each column the room it was designed with.
    QSize minimumSizeHint() const override;

    // Right-click sorting (on by default).
    void definirOrdenacaoDireita(bool ligada) { ordenaDireita_ = ligada; }

    void setModel(QAbstractItemModel *m) override;

signals:
    void linhaClicada(int linha, int coluna);
    // The current row moved by the user (a click, the arrow keys); not by a sort, a refill
    // or the focus arriving in the grid, which leave a window's loaded row alone.
    void linhaAtualMudou(int linha);
    void linhaDuploClique(int linha, int coluna);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    // A grid with the focus and no current cell in sight shows the focus frame round its rows.
    void paintEvent(QPaintEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

    static constexpr int kLinhasMedidas = 2000;
    // The room a cell's text needs in this grid's columns (its font, the item margins).
    int larguraTexto(const QModelIndex &celula) const;

private:
    friend void Ordena_Grid(const QString &, GradeLista *, int, int);
    int automatico_ = 0;  // > 0 while the grid itself moves the current cell
    // Columns wider together than the grid's room give up what they have beyond what
    // they need, most first, so every header shows whole.
    void caberNoEspaco();
    int precisa(int coluna) const;
    int cabecalho(int coluna) const;  // what the column's header needs
    // Widths from the design and what each column needs, the gains taken from columns
    // with room to spare.
    void distribuir();
    // Measures rows [de, ate] of the grid's own model; true when a column needs more room.
    bool medir(int de, int ate, int colunaDe = 0, int colunaAte = -1);
    QStringList maisLongos_;
    std::vector<int> desenho_;   // design widths in pixels (0: hidden)
    std::vector<int> conteudo_;  // widest value measured per column
    int medidas_ = 0;            // rows measured since the last fill began
    ModeloGrade *modelo_;
    bool ordenaDireita_ = true;
};

// Sorts grid `g` by `coluna`: "ASEN" ascending, "DESN" descending. The kind of the column
// is judged from the current row's cell: amounts ("," third from the end) and dates ("/"
// third) sort through a new hidden key column; numbers sort numerically; anything else as
// text with case taken into account. Failures are ignored.
void Ordena_Grid(const QString &direcao, GradeLista *g, int coluna, int naoUsado = 0);
// What a right click at x does: sorts the column under x in the shared direction, then
// flips the direction. Returns the column sorted, -1 when none.
int ordenarPelaColunaEm(GradeLista *g, int x);

}  // namespace jov::ui
