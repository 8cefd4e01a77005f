/*
 * Keeps a grid's cells as texts with colours and bold in a table model, and shows them in a view
 * that fits its column widths to what they hold and sorts by right click. The model announces
 * resets, new rows and changed cells; the view's handlers measure those cells with medir and, when
 * one outgrows its column, distribuir works the widths out again from the design widths. Resizing
 * and showing run distribuir too, and it ends in caberNoEspaco, which trims the columns to the
 * viewport. A right click goes through ordenarPelaColunaEm to Ordena_Grid, which picks the kind of
 * comparison and calls ordenarPor, or hands the sort to a caller's model. Columns are set before
 * rows are added, since definirColunas drops the rows. While automatico_ is above zero, moves of
 * the current row are not reported.
 */
#include "Grade.h"

#include <QStyle>

#include "Compartilhado.h"
#include "Formularios.h"

#include <QDate>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <numeric>

namespace jov::ui {

// ---- ModeloGrade ---------------------------------------------------------------------

ModeloGrade::ModeloGrade(QObject *parent) : QAbstractTableModel(parent) {}

// A valid parent means a cell, and cells of a table have no children, so the answer there is 0.
int ModeloGrade::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(linhas_.size()); }
int ModeloGrade::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(titulos_.size()); }

// Returns null outside the grid and also for a row stored shorter than the titles, so readers
// treat both as an empty cell.
const ModeloGrade::Celula *ModeloGrade::celula(int l, int c) const
{
    if (l < 0 || l >= int(linhas_.size()) || c < 0 || c >= int(titulos_.size()))
        return nullptr;
    const auto &row = linhas_[size_t(l)];
    return c < int(row.size()) ? &row[size_t(c)] : nullptr;
}

// The writing variant fills a short row up to the full column count instead of returning null. The
// pointer holds only until the row or linhas_ is resized or reordered.
ModeloGrade::Celula *ModeloGrade::celula(int l, int c)
{
    if (l < 0 || l >= int(linhas_.size()) || c < 0 || c >= int(titulos_.size()))
        return nullptr;
    auto &row = linhas_[size_t(l)];
    if (c >= int(row.size()))
        row.resize(size_t(titulos_.size()));
    return &row[size_t(c)];
}

QVariant ModeloGrade::data(const QModelIndex &i, int role) const
{
    const Celula *cel = celula(i.row(), i.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cel ? cel->texto : QString();
    // An invalid colour means none was set; the empty QVariant lets the view paint with its own
    // palette.
    case Qt::BackgroundRole: return cel && cel->fundo.isValid() ? QVariant(cel->fundo) : QVariant();
    case Qt::ForegroundRole: return cel && cel->frente.isValid() ? QVariant(cel->frente) : QVariant();
    case Qt::FontRole:
        if (cel && cel->negrito) {
            // Only bold is set on this font; larguraTexto resolves the rest from the view's font
            // when it measures.
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        // An alignment of 0 stands for "not set" and falls through to left, vertically centred. A
        // column of -1 becomes a huge size_t and fails the range test.
        if (size_t(i.column()) < alinhamentos_.size() && alinhamentos_[size_t(i.column())])
            return int(alinhamentos_[size_t(i.column())]);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ModeloGrade::headerData(int s, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal)
        return titulos_.value(s);
    return QAbstractTableModel::headerData(s, o, role);
}

void ModeloGrade::definirColunas(const QStringList &titulos)
{
    beginResetModel();
    titulos_ = titulos;
    linhas_.clear();
    // Alignments keep one entry per title, so those set earlier are lost here and
    // definirAlinhamento has to be called after this.
    alinhamentos_.assign(size_t(titulos.size()), Qt::Alignment());
    endResetModel();
}

void ModeloGrade::limpar()
{
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

std::vector<ModeloGrade::Celula> ModeloGrade::linhaDe(const QStringList &celulas) const
{
    std::vector<Celula> row(size_t(titulos_.size()));
    // Texts beyond the last column are dropped: with 3 columns, a list of 5 fills 3 cells and a
    // list of 2 leaves the third empty.
    for (int c = 0; c < celulas.size() && c < int(row.size()); ++c)
        row[size_t(c)].texto = celulas[c];
    return row;
}

int ModeloGrade::adicionarLinha(const QStringList &celulas)
{
    const int n = int(linhas_.size());
    beginInsertRows({}, n, n);
    linhas_.push_back(linhaDe(celulas));
    endInsertRows();
    return n;
}

// Opens one model reset that stays open until terminarCarga, so each call needs its partner. Calls
// do not nest: a second one is ignored, and the first terminarCarga ends the load.
void ModeloGrade::iniciarCarga()
{
    if (carga_)
        return;
    beginResetModel();
    carga_ = true;
}

void ModeloGrade::terminarCarga()
{
    if (!carga_)
        return;
    // Cleared before the reset ends, so that a slot on modelReset that adds rows announces them
    // normally.
    carga_ = false;
    endResetModel();
}

int ModeloGrade::adicionarLinha(const QStringList &celulas, const QColor &fundo)
{
    const int n = int(linhas_.size());
    // Inside a load the open reset already covers the new row, and an insertion must not be
    // announced within it.
    if (!carga_)
        beginInsertRows({}, n, n);
    std::vector<Celula> row = linhaDe(celulas);
    for (Celula &c : row)
        c.fundo = fundo;
    linhas_.push_back(std::move(row));
    if (!carga_)
        endInsertRows();
    return n;
}

void ModeloGrade::adicionarLinhas(const std::vector<QStringList> &novas)
{
    // With no rows the last index below would come before the first, which beginInsertRows does
    // not accept.
    if (novas.empty())
        return;
    const int n = int(linhas_.size());
    // The range is inclusive: 3 rows added to 5 are announced as 5 to 7.
    beginInsertRows({}, n, n + int(novas.size()) - 1);
    linhas_.reserve(linhas_.size() + novas.size());
    for (const QStringList &celulas : novas)
        linhas_.push_back(linhaDe(celulas));
    endInsertRows();
}

void ModeloGrade::removerLinha(int l)
{
    if (l < 0 || l >= int(linhas_.size()))
        return;
    beginRemoveRows({}, l, l);
    linhas_.erase(linhas_.begin() + l);
    endRemoveRows();
}

int ModeloGrade::adicionarColuna(const QString &titulo)
{
    const int n = int(titulos_.size());
    beginInsertColumns({}, n, n);
    titulos_.append(titulo);
    // Titles, alignments and row lengths grow together inside the one insertion, so a view that
    // asks for the new column finds all three in step.
    alinhamentos_.push_back(Qt::Alignment());
    for (auto &row : linhas_)
        row.resize(size_t(titulos_.size()));
    endInsertColumns();
    return n;
}

QString ModeloGrade::texto(int l, int c) const
{
    const Celula *cel = celula(l, c);
    return cel ? cel->texto : QString();
}

// Writes outside the grid are ignored. The dataChanged signal also makes the grid measure the
// cell, so a longer text can widen its column.
void ModeloGrade::definirTexto(int l, int c, const QString &t)
{
    if (Celula *cel = celula(l, c)) {
        cel->texto = t;
        emit dataChanged(index(l, c), index(l, c));
    }
}

QStringList ModeloGrade::linha(int l) const
{
    QStringList r;
    for (int c = 0; c < int(titulos_.size()); ++c)
        r << texto(l, c);
    return r;
}

void ModeloGrade::definirCorFundo(int l, int c, const QColor &cor)
{
    if (Celula *cel = celula(l, c)) {
        cel->fundo = cor;
        emit dataChanged(index(l, c), index(l, c));
    }
}

void ModeloGrade::definirCorTexto(int l, int c, const QColor &cor)
{
    if (Celula *cel = celula(l, c)) {
        cel->frente = cor;
        emit dataChanged(index(l, c), index(l, c));
    }
}

QColor ModeloGrade::corFundo(int l, int c) const
{
    const Celula *cel = celula(l, c);
    return cel ? cel->fundo : QColor();
}

QColor ModeloGrade::corTexto(int l, int c) const
{
    const Celula *cel = celula(l, c);
    return cel ? cel->frente : QColor();
}

void ModeloGrade::definirNegrito(int l, int c, bool negrito)
{
    if (Celula *cel = celula(l, c)) {
        cel->negrito = negrito;
        emit dataChanged(index(l, c), index(l, c));
    }
}

void ModeloGrade::definirAlinhamento(int c, Qt::Alignment a)
{
    if (c >= 0 && size_t(c) < alinhamentos_.size())
        alinhamentos_[size_t(c)] = a;
}

namespace {

// Reads a number in C notation first and in Brazilian notation when that fails: "1.5" gives 1.5 at
// once, while "1.234,56" is refused by the first and gives 1234.56 by the second. Blank text is no
// number. v may be null when only the answer matters, and is left untouched on failure.
bool numeroDe(const QString &s, double *v)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (ok && v)
        *v = d;
    return ok;
}

}  // namespace

// Sorts the rows themselves, not a proxy, so row numbers held by callers point to other rows
// afterwards. No persistent index is remapped: the view's current index keeps its row number and
// shows whatever row lands there.
void ModeloGrade::ordenarPor(int coluna, Tipo tipo, bool decrescente)
{
    if (coluna < 0 || coluna >= int(titulos_.size()))
        return;
    emit layoutAboutToBeChanged();
    // Returns a reference, so a row too short for the column needs an empty string that outlives
    // the call.
    auto chave = [&](const std::vector<Celula> &r) -> const QString & {
        static const QString vazio;
        return size_t(coluna) < r.size() ? r[size_t(coluna)].texto : vazio;
    };
    auto menor = [&](const std::vector<Celula> &a, const std::vector<Celula> &b) {
        const QString &x = chave(a), &y = chave(b);
        if (tipo == Tipo::Numero) {
            double dx = 0, dy = 0;
            const bool nx = numeroDe(x, &dx), ny = numeroDe(y, &dy);
            // Two numbers compare by value, so "9" comes before "10"; if only one side is a
            // number, the other goes first. Two non-numbers fall through to the text comparison.
            if (nx && ny)
                return dx < dy;
            if (nx != ny)
                return !nx;  // empty or non-numeric keys first
        }
        return QString::compare(x, y, Qt::CaseSensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result: equal rows then keep their
    // previous order, and equal keys still compare as not less, as the sort requires. Empty keys
    // end up last.
    if (decrescente)
        std::stable_sort(linhas_.begin(), linhas_.end(), [&](const auto &a, const auto &b) { return menor(b, a); });
    else
        std::stable_sort(linhas_.begin(), linhas_.end(), menor);
    emit layoutChanged();
}

// ---- GradeLista ----------------------------------------------------------------------

GradeLista::GradeLista(QWidget *parent) : QTableView(parent), modelo_(new ModeloGrade(this))
{
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list grid is one field: Tab and Shift+Tab go on to the next or previous control
    // instead of walking every cell (the arrow keys move within the list).
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    // Values that arrive wider than their column widen it (see distribuir).
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        // A reset begins a new fill: measured widths and the row budget start from zero, so long
        // values of the former content no longer hold a column wide. The rows present are then
        // measured at once, which covers the end of a bulk load.
        conteudo_.assign(size_t(modelo_->columnCount()), 0);
        medidas_ = 0;
        if (medir(0, modelo_->rowCount() - 1))
            distribuir();
    });
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int de, int ate) {
        if (medir(de, ate))
            distribuir();
    });
    connect(modelo_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        if (medir(a.row(), b.row(), a.column(), b.column()))
            distribuir();
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &i) { emit linhaClicada(i.row(), i.column()); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { emit linhaDuploClique(i.row(), i.column()); });
}

void GradeLista::usarModelo(QAbstractItemModel *m)
{
    // A null model brings back the grid's own.
    setModel(m ? m : modelo_);
}

void GradeLista::setModel(QAbstractItemModel *m)
{
    QTableView::setModel(m);
    // Each setModel gives the view a new selection model, so the connection is made here, after
    // the base call, and not once in the constructor.
    if (QItemSelectionModel *s = selectionModel())
        connect(s, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
            if (automatico_ == 0 && atual.isValid())
                emit linhaAtualMudou(atual.row());
        });
}

void GradeLista::focusInEvent(QFocusEvent *e)
{
    // The view makes its first row current when the focus arrives by the keyboard: that is
    // no choice of the user's.
    ++automatico_;
    QTableView::focusInEvent(e);
    --automatico_;
    viewport()->update();  // its focus frame
}

QString GradeLista::texto(int l, int c) const
{
    if (model() == modelo_)
        return modelo_->texto(l, c);
    return model()->index(l, c).data(Qt::DisplayRole).toString();
}

// Room for the title plus the header margin on both sides and 4 pixels more. A column without a
// title needs 0.
int GradeLista::cabecalho(int c) const
{
    const QFontMetrics fh(horizontalHeader()->font());
    const int margem = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
    const QString t = modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return t.isEmpty() ? 0 : fh.horizontalAdvance(t) + margem;
}

// The greatest of three needs: with a header of 50 pixels, a longest expected value of 80 and a
// widest measured cell of 95, the column needs 95.
int GradeLista::precisa(int c) const
{
    int p = cabecalho(c);
    if (c < maisLongos_.size() && !maisLongos_[c].isEmpty())
        p = std::max(p, fontMetrics().horizontalAdvance(maisLongos_[c]) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 6);
    if (size_t(c) < conteudo_.size())
        p = std::max(p, conteudo_[size_t(c)]);
    return p;
}

int GradeLista::larguraTexto(const QModelIndex &i) const
{
    const QString t = i.data(Qt::DisplayRole).toString();
    if (t.isEmpty())
        return 0;
    const QVariant f = i.data(Qt::FontRole);
    // Resolving against the view's font keeps the cell's bold and takes family and size from the
    // grid, so a bold cell is measured at its real width.
    const QFontMetrics fm(f.isValid() ? f.value<QFont>().resolve(font()) : font());
    return fm.horizontalAdvance(t) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 6;
}

// Widths in conteudo_ only grow until the next reset, so a shortened text does not shrink its
// column. The result is true only if a cell exceeds both the widest so far and the current column
// width; otherwise the caller has nothing to lay out. An empty range, such as 0 to -1 for a model
// without rows, measures nothing.
bool GradeLista::medir(int de, int ate, int colunaDe, int colunaAte)
{
    const int n = modelo_->columnCount();
    if (int(conteudo_.size()) < n)
        conteudo_.resize(size_t(n), 0);
    // The default of -1, or an end past the last column, means up to the last column.
    if (colunaAte < 0 || colunaAte >= n)
        colunaAte = n - 1;
    bool cresceu = false;
    // The budget counts rows over all calls since the last reset, so a long fill stops being
    // measured after kLinhasMedidas rows, and later changes to cells no longer widen anything.
    for (int l = std::max(0, de); l <= ate && medidas_ < kLinhasMedidas; ++l, ++medidas_)
        for (int c = std::max(0, colunaDe); c <= colunaAte; ++c) {
            // Key columns are never seen, so their texts must not claim room.
            if (isColumnHidden(c))
                continue;
            const int w = larguraTexto(modelo_->index(l, c));
            if (w > conteudo_[size_t(c)]) {
                conteudo_[size_t(c)] = w;
                cresceu = cresceu || w > columnWidth(c);
            }
        }
    return cresceu;
}

void GradeLista::definirColunas(const QStringList &titulos, const QList<int> &larguras, const QStringList &maisLongos)
{
    maisLongos_ = maisLongos;
    // The own model returns before its columns are set, so the header being laid out below is the
    // one on show.
    if (model() != modelo_)
        setModel(modelo_);
    for (int c = 0; c < modelo_->columnCount(); ++c)
        setColumnHidden(c, false);
    desenho_.clear();
    // Only columns with a width given get a design entry. distribuir walks these entries, so
    // columns past them, such as the sort keys added later, keep the width and visibility they
    // have.
    for (int c = 0; c < std::min(larguras.size(), titulos.size()); ++c)
        desenho_.push_back(larguras[c] > 0 ? twips(larguras[c]) : 0);
    modelo_->definirColunas(titulos);  // the reset measures nothing yet: no rows
    updateGeometry();
    distribuir();
}

void GradeLista::distribuir()
{
    // The widths as designed, each widened to what it needs at this font (header, longest
    // value); what a column gains comes off the columns with room to spare, so the total
    // stays as designed.
    const int n = int(desenho_.size());
    // An example: designs 100, 60 and 40 with needs 80, 90 and 40 start as 100, 90 and 40, with
    // extra at 30. The first loop takes the 20 the first column can spare, leaving 80 and an extra
    // of 10. The second loop takes that 10 back from the middle column, if its header allows,
    // giving 80, 80 and 40: the designed total of 200.
    std::vector<int> larg(desenho_), prec(size_t(n), 0);
    int extra = 0;
    for (int c = 0; c < n; ++c) {
        // A design of 0 marks a hidden column; with a need of 0 it neither gains nor gives width.
        prec[size_t(c)] = desenho_[size_t(c)] <= 0 ? 0 : precisa(c);
        if (prec[size_t(c)] > larg[size_t(c)]) {
            extra += prec[size_t(c)] - larg[size_t(c)];
            larg[size_t(c)] = prec[size_t(c)];
        }
    }
    // A grid on screen wider than its columns first gives them its free room.
    if (extra > 0 && isVisible() && viewport()->width() > 0) {
        int total = 0;
        for (int c = 0; c < n; ++c)
            total += larg[size_t(c)];
        // Only the part that does not fit has to be recovered: columns of 230 in a viewport of 215
        // with an extra of 30 leave 15 to take back.
        extra = std::max(0, std::min(extra, total - viewport()->width()));
    }
    while (extra > 0) {
        int folgada = -1;
        // Takes from the column with the most to spare. Each pass either uses up extra or brings
        // that column down to its need, so the loop ends.
        for (int c = 0; c < n; ++c)
            if (larg[size_t(c)] - prec[size_t(c)] > 0 && larg[size_t(c)] > 0
                && (folgada < 0 || larg[size_t(c)] - prec[size_t(c)] > larg[size_t(folgada)] - prec[size_t(folgada)]))
                folgada = c;
        if (folgada < 0)
            break;
        const int tira = std::min<int>(extra, larg[size_t(folgada)] - prec[size_t(folgada)]);
        larg[size_t(folgada)] -= tira;
        extra -= tira;
    }
    // No room left to take: the column widened most past its design gives back (its
    // values are then cut), never below its design or its header.
    while (extra > 0) {
        int mais = -1, ganho = 0;
        for (int c = 0; c < n; ++c) {
            // A header wider than the design raises the floor, so titles stay whole even where
            // values are cut.
            const int g = larg[size_t(c)] - std::max(desenho_[size_t(c)], cabecalho(c));
            if (desenho_[size_t(c)] > 0 && g > ganho) {
                ganho = g;
                mais = c;
            }
        }
        if (mais < 0)
            break;
        const int tira = std::min(extra, ganho);
        larg[size_t(mais)] -= tira;
        extra -= tira;
    }
    for (int c = 0; c < n; ++c) {
        if (desenho_[size_t(c)] <= 0) {
            setColumnHidden(c, true);
        } else {
            setColumnHidden(c, false);
            if (columnWidth(c) != larg[size_t(c)])
                setColumnWidth(c, larg[size_t(c)]);
        }
    }
    // Runs last, on the widths just set, because the steps above keep the designed total, which
    // may itself be wider than the viewport.
    caberNoEspaco();
}

// Counts the design widths, not the widened ones, so long values do not push the window's layout
// wider. The scroll bar is included even while it is hidden.
QSize GradeLista::minimumSizeHint() const
{
    QSize m = QTableView::minimumSizeHint();
    int colunas = 0;
    for (int w : desenho_)
        colunas += w;
    if (colunas > 0)
        m.setWidth(std::max(m.width(), colunas + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
    return m;
}

void GradeLista::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    distribuir();
}

void GradeLista::showEvent(QShowEvent *e)
{
    QTableView::showEvent(e);
    // The viewport rules in distribuir and caberNoEspaco apply only to a visible grid, so the
    // first showing has to lay the columns out again.
    distribuir();
}

void GradeLista::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    if (!hasFocus())
        return;
    // visualRect gives an invalid rectangle for no index or a hidden column, and one outside the
    // viewport for a row scrolled away; in each of these cases the frame below is drawn.
    const QRect atual = visualRect(currentIndex());
    if (atual.isValid() && viewport()->rect().intersects(atual))
        return;  // the current cell shows the focus itself (not one of a hidden key column)
    QPainter p(viewport());
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = viewport()->rect();
    o.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
}

void GradeLista::focusOutEvent(QFocusEvent *e)
{
    QTableView::focusOutEvent(e);
    // Repaints the whole viewport, since the frame drawn in paintEvent runs along its edge and
    // would otherwise remain in part.
    viewport()->update();
}

void GradeLista::caberNoEspaco()
{
    // Only a grid on screen has its real width: one still being built keeps its design.
    const int espaco = viewport()->width();
    if (espaco <= 0 || !isVisible())
        return;
    const int n = modelo_->columnCount();
    int total = 0;
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c))
            total += columnWidth(c);
    // Widths of 120 and 100 with needs of 90 and 95 in a space of 200 have 30 and 5 to spare: the
    // first column gives 20 and the total fits. When no column can spare more, the rest stays
    // wider than the viewport.
    while (total > espaco) {
        int folgada = -1, folga = 0;
        for (int c = 0; c < n; ++c) {
            if (isColumnHidden(c) || columnWidth(c) == 0)
                continue;
            // No column is narrowed below 20 pixels, even one that needs less.
            const int f = columnWidth(c) - std::max(20, precisa(c));
            if (f > folga) {
                folga = f;
                folgada = c;
            }
        }
        if (folgada < 0)
            return;
        const int tira = std::min(folga, total - espaco);
        setColumnWidth(folgada, columnWidth(folgada) - tira);
        total -= tira;
    }
}

void GradeLista::definirLargura(int coluna, int tw)
{
    // The design entry changes as well, or the next distribuir would put the old width back.
    if (coluna >= 0 && size_t(coluna) < desenho_.size())
        desenho_[size_t(coluna)] = tw > 0 ? twips(tw) : 0;
    if (tw <= 0) {
        setColumnHidden(coluna, true);
    } else {
        setColumnHidden(coluna, false);
        setColumnWidth(coluna, twips(tw));
    }
}

int GradeLista::linhaAtual() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void GradeLista::definirLinhaAtual(int l)
{
    if (l < 0 || l >= linhas())
        return;
    // Keeps the current column, or takes the first when there is no current cell.
    int c = std::max(0, colunaAtual());
    setCurrentIndex(model()->index(l, c));
}

int GradeLista::colunaAtual() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void GradeLista::mousePressEvent(QMouseEvent *e)
{
    // The base class does not see this press, so a right click sorts without selecting the row
    // under the mouse. The position is relative to the viewport, as columnAt expects.
    if (e->button() == Qt::RightButton && ordenaDireita_) {
        ordenarPelaColunaEm(this, int(e->position().x()));
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

// ---- sorting -------------------------------------------------------------------------

void Ordena_Grid(const QString &direcao, GradeLista *g, int coluna, int)
{
    if (!g || coluna < 0 || coluna >= g->colunas())
        return;
    // Only "DESN", in upper or lower case, sorts descending; any other text sorts ascending.
    const bool desc = direcao.compare(QLatin1String("DESN"), Qt::CaseInsensitive) == 0;
    if (g->model() != g->modelo()) {  // a model of its own sorts itself
        g->model()->sort(coluna, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    ModeloGrade *m = g->modelo();
    // A sort is no choice of a row: the current row (none, when none is) stays as it was.
    struct Automatico {
        GradeLista *g;
        explicit Automatico(GradeLista *grade) : g(grade) { ++g->automatico_; }
        ~Automatico() { --g->automatico_; }
    } automatico(g);
    const int atualAntes = g->linhaAtual();
    const int linha = atualAntes < 0 ? 0 : atualAntes;  // the kind is judged from the first row then
    if (linha >= m->rowCount())
        return;  // nothing to sort
    // 1. the clicked column becomes current (on the current row only)
    if (atualAntes >= 0)
        g->setCurrentIndex(m->index(linha, coluna));
    // 2. kind of the column, from the current cell
    const QString atual = m->texto(linha, coluna);
    // The kind comes from the shape of one cell: "1.234,56" has its comma third from the end and
    // is an amount, "25/12/2023" has a slash third and is a date. The amount is tested first, and
    // the length test keeps the index inside the text.
    const bool montante = atual.size() >= 3 && atual.at(atual.size() - 3) == u',';
    const bool data = !montante && atual.size() >= 3 && atual.at(2) == u'/';

    if (montante || data) {
        const int chave = m->adicionarColuna();
        // Hidden before it is filled, so that medir skips the key texts written below.
        g->setColumnHidden(chave, true);
        qint64 anterior = 0;
        for (int l = 0; l < m->rowCount(); ++l) {
            const QString t = m->texto(l, coluna).trimmed();
            QString k;
            if (montante) {
                // whole part of the amount: thousands dots and the cents dropped
                QString inteiro = t.section(u',', 0, 0);
                inteiro.remove(u'.').remove(u' ');
                bool ok = false;
                const qint64 v = inteiro.toLongLong(&ok);
                k = ok ? QString::number(v) : QString();
            } else if (!t.isEmpty()) {
                // The key is the count of days from 30/12/1899, so 01/01/1900 gives 2. An empty
                // cell keeps an empty key, while a text that is no valid date repeats the key of
                // the last valid date above it, or 0 if there was none.
                const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
                if (d.isValid())
                    anterior = QDate(1899, 12, 30).daysTo(d);
                k = QString::number(anterior);
            }
            m->definirTexto(l, chave, k);
        }
        // The current cell is now in a hidden column, the case where paintEvent draws the focus
        // round the whole viewport.
        if (atualAntes >= 0)
            g->setCurrentIndex(m->index(linha, chave));
        m->ordenarPor(chave, ModeloGrade::Tipo::Numero, desc);
        return;
    }
    // Judged from the one cell: if it is empty or not a number, the whole column sorts as text,
    // and "10" then comes before "9".
    if (numeroDe(atual, nullptr))
        m->ordenarPor(coluna, ModeloGrade::Tipo::Numero, desc);
    else
        m->ordenarPor(coluna, ModeloGrade::Tipo::Texto, desc);
}

int ordenarPelaColunaEm(GradeLista *g, int x)
{
    if (!g)
        return -1;
    const int coluna = g->columnAt(x);
    // A click to the right of the last column returns before the flip, so the shared direction
    // stays as it was.
    if (coluna < 0)
        return -1;
    Ordena_Grid(Ordem_Decrescente ? QStringLiteral("DESN") : QStringLiteral("ASEN"), g, coluna, 0);
    Ordem_Decrescente = !Ordem_Decrescente;
    return coluna;
}

}  // namespace jov::ui
