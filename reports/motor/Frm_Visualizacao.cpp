/*
 * Shows a paginated report in a modal window, where the reader scrolls, zooms, prints or exports
 * it. The vertical scroll bar is the one record of the position: the current page is worked out
 * from it, and the navigation buttons and the page box move it. Its change signal then brings the
 * page number and the buttons up to date. The scrolling view turns the bar's value into page
 * rectangles and asks for the image of a page when that page has to be painted. A zoom change must
 * drop those images, because they are kept by page number alone. Printing and export go through
 * the document itself, not through the screen images.
 */
#include "Frm_Visualizacao.h"

#include "Relatorios.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <limits>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <list>

namespace jov::reports {

// The pages one above the other, each painted into an image when first seen at this zoom.
// The view scrolls over them itself (no widget as tall as the report: Qt caps a widget's
// height, which a report of some thousand pages passes).
class PaginasPreview : public QAbstractScrollArea {
public:
    // Pixels around and between the pages. The zoom does not scale it.
    static constexpr int kMargem = 16;
    static constexpr int kCache = 8;

    PaginasPreview(std::shared_ptr<const Documento> doc, QWidget *pai) : QAbstractScrollArea(pai), doc_(std::move(doc))
    {
        setObjectName(QStringLiteral("Area"));
        viewport()->setObjectName(QStringLiteral("Paginas"));
        viewport()->setAutoFillBackground(false);
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
        ajustar();
    }

    double zoom = 1.0;
    int pintadas = 0;

    // 96 dots per inch stand for real size, and 25.4 mm make an inch. Paper of 210 x 297 mm at
    // zoom 1.0 gives 794 x 1123 pixels, and at 2.0 about twice that.
    double dpi() const { return 96.0 * zoom; }
    QSize tamanhoPagina() const
    {
        const double k = dpi() / 25.4;
        return QSize(qRound(doc_->papel().width() * k), qRound(doc_->papel().height() * k));
    }
    // Distance from the top of one page to the top of the next, 1123 + 16 = 1139 in that example,
    // so page 2 (0-based) starts at 16 + 2 * 1139 = 2294. The sums are 64-bit because they grow
    // with the page count.
    qint64 passo() const { return qint64(tamanhoPagina().height()) + kMargem; }
    qint64 topoDaPagina(int i) const { return kMargem + qint64(i) * passo(); }
    // The change of page falls in the middle of the gap: with a step of 1139, page 1 starts at
    // 1155 but is already the answer from 1147 on. Positions outside the report give the nearest
    // page, and an empty report gives 0.
    int paginaEm(qint64 y) const
    {
        return int(std::clamp<qint64>((y - kMargem / 2) / std::max<qint64>(1, passo()), 0,
                                      std::max(0, doc_->paginas() - 1)));
    }
    int larguraTotal() const { return tamanhoPagina().width() + 2 * kMargem; }
    qint64 alturaTotal() const { return kMargem + qint64(doc_->paginas()) * passo(); }
    // Must follow every change of zoom: the cached images have the old size and the scroll ranges
    // the old height. The cache and its order list are emptied together.
    void ajustar()
    {
        cache_.clear();
        ordem_.clear();
        atualizarBarras();
        viewport()->update();
    }
    // The top of the view, in pixels from the top of the first page's margin.
    qint64 topo() const { return verticalScrollBar()->value(); }
    void irParaY(qint64 y) { verticalScrollBar()->setValue(int(std::clamp<qint64>(y, 0, verticalScrollBar()->maximum()))); }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        atualizarBarras();
    }
    // Nothing is shifted here: paintEvent reads both bars again and places the pages itself.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void paintEvent(QPaintEvent *ev) override
    {
        QPainter p(viewport());
        p.fillRect(ev->rect(), QColor(0x80, 0x80, 0x80));
        const QSize tam = tamanhoPagina();
        const int vw = viewport()->width();
        // A view wider than the page and its margins centres them (1000 against 826 gives 87); a
        // narrower one follows the horizontal bar.
        const int x0 = vw > larguraTotal() ? (vw - larguraTotal()) / 2 : -horizontalScrollBar()->value();
        const qint64 y0 = topo();
        for (int i = paginaEm(y0 + ev->rect().top()); i < doc_->paginas(); ++i) {
            const qint64 y = topoDaPagina(i) - y0;
            if (y > ev->rect().bottom())
                break;
            const QRect r(x0 + kMargem, int(y), tam.width(), tam.height());
            // Keeps a page that only borders the exposed area, such as one just above the gap,
            // from being rendered for nothing.
            if (!r.intersects(ev->rect()))
                continue;
            p.drawImage(r.topLeft(), imagem(i));
            p.setPen(Qt::black);
            // The frame runs one pixel outside the page on all four sides, so it covers none of
            // the page's content.
            p.drawRect(r.adjusted(-1, -1, 0, 0));
        }
    }

private:
    void atualizarBarras()
    {
        const QSize vp = viewport()->size();
        const qint64 maxY = std::max<qint64>(0, alturaTotal() - vp.height());
        // A scroll bar holds an int, so a taller report is cut to the largest int rather than
        // wrapping to a negative range.
        verticalScrollBar()->setRange(0, int(std::min<qint64>(maxY, std::numeric_limits<int>::max())));
        verticalScrollBar()->setPageStep(std::max(1, vp.height()));
        horizontalScrollBar()->setRange(0, std::max(0, larguraTotal() - vp.width()));
        horizontalScrollBar()->setPageStep(std::max(1, vp.width()));
    }

    // Returns the kept image or paints it now. The reference points into cache_, so use it before
    // the next call, which may remove or move entries.
    const QImage &imagem(int i)
    {
        auto it = cache_.find(i);
        if (it != cache_.end())
            return it.value();
        const qreal ratio = devicePixelRatioF();
        const QSize tam = tamanhoPagina();
        QImage img(tam * ratio, QImage::Format_RGB32);
        // The resolution must match the pixel size, since Qt turns font points into pixels through
        // it. At zoom 1.0 and ratio 1 it is 96 / 0.0254, rounded to 3780.
        const int dpm = qRound(dpi() * ratio / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        img.fill(Qt::white);
        {
            QPainter pp(&img);
            pp.setRenderHint(QPainter::Antialiasing);
            pp.setRenderHint(QPainter::TextAntialiasing);
            doc_->pintar(pp, i);
        }
        // Set only after painting: earlier, the painter would work in logical pixels and scale
        // everything once more. With it set, drawImage covers tamanhoPagina() on the screen.
        img.setDevicePixelRatio(ratio);
        ++pintadas;
        ordem_.push_back(i);
        // The page painted longest ago leaves, however recently it was shown: painting a ninth
        // page drops the first. If it comes back into view it is painted and counted again.
        if (int(ordem_.size()) > kCache) {
            cache_.remove(ordem_.front());
            ordem_.pop_front();
        }
        return cache_.insert(i, img).value();
    }

    std::shared_ptr<const Documento> doc_;
    QHash<int, QImage> cache_;
    // The pages in cache_, oldest first. Both must hold the same page numbers.
    std::list<int> ordem_;
};

namespace {
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // In a dialog, Enter would otherwise press one of these buttons while the user types a page
    // number.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

Frm_Visualizacao::Frm_Visualizacao(std::shared_ptr<const Documento> documento, QWidget *pai)
    : QDialog(pai), doc_(std::move(documento))
{
    // From here on only doc_ can be used, as documento has been moved from. It must not be null.
    setObjectName(doc_->layout().nome);
    setWindowTitle(doc_->layout().titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(true);

    Bt_Imprimir = botao(this, "Bt_Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir em uma impressora"));
    Bt_Pdf = botao(this, "Bt_Pdf", QStringLiteral("Exportar PDF"), QStringLiteral("Gravar o relatório em um arquivo PDF"));
    Bt_Primeira = botao(this, "Bt_Primeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    Bt_Anterior = botao(this, "Bt_Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    Bt_Proxima = botao(this, "Bt_Proxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    Bt_Ultima = botao(this, "Bt_Ultima", QStringLiteral(">|"), QStringLiteral("Última página"));
    Bt_Fechar = botao(this, "Bt_Fechar", QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"));
    Txt_Pagina = new QSpinBox(this);
    Txt_Pagina->setObjectName(QStringLiteral("Txt_Pagina"));
    // An empty report still needs a valid range, hence at least 1.
    Txt_Pagina->setRange(1, std::max(1, doc_->paginas()));
    Lbl_Paginas = new QLabel(QStringLiteral("de %1").arg(doc_->paginas()), this);
    Lbl_Paginas->setObjectName(QStringLiteral("Lbl_Paginas"));
    Cbo_Zoom = new QComboBox(this);
    Cbo_Zoom->setObjectName(QStringLiteral("Cbo_Zoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        Cbo_Zoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is 100%, matching the view's initial zoom. It is set before the signal is connected,
    // so definirZoom does not run while paginas_ does not exist yet.
    Cbo_Zoom->setCurrentIndex(2);

    auto *barra = new QHBoxLayout;
    barra->addWidget(Bt_Imprimir);
    barra->addWidget(Bt_Pdf);
    barra->addSpacing(12);
    barra->addWidget(Bt_Primeira);
    barra->addWidget(Bt_Anterior);
    barra->addWidget(new QLabel(QStringLiteral("Página"), this));
    barra->addWidget(Txt_Pagina);
    barra->addWidget(Lbl_Paginas);
    barra->addWidget(Bt_Proxima);
    barra->addWidget(Bt_Ultima);
    barra->addSpacing(12);
    barra->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    barra->addWidget(Cbo_Zoom);
    barra->addStretch();
    barra->addWidget(Bt_Fechar);

    paginas_ = new PaginasPreview(doc_, this);

    auto *v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addWidget(paginas_, 1);
    // As tall as a 768-pixel screen allows with a title bar and a task bar; smaller screens
    // get what they have.
    QSize tamanho(std::min(980, paginas_->larguraTotal() + 60), 690);
    if (const QScreen *tela = screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(0, 40));
    resize(tamanho);

    connect(Bt_Primeira, &QPushButton::clicked, this, [this] { irPara(0); });
    connect(Bt_Anterior, &QPushButton::clicked, this, [this] { irPara(paginaAtual() - 1); });
    connect(Bt_Proxima, &QPushButton::clicked, this, [this] { irPara(paginaAtual() + 1); });
    connect(Bt_Ultima, &QPushButton::clicked, this, [this] { irPara(doc_->paginas() - 1); });
    connect(Txt_Pagina, &QSpinBox::editingFinished, this, [this] { irPara(Txt_Pagina->value() - 1); });
    connect(Cbo_Zoom, &QComboBox::currentIndexChanged, this,
            [this](int) { definirZoom(Cbo_Zoom->currentData().toDouble()); });
    // Covers the moves that do not pass through irPara, such as the wheel or dragging the bar.
    connect(paginas_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { atualizarPagina(); });
    connect(Bt_Imprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(Bt_Pdf, &QPushButton::clicked, this, [this] { exportarPdf(); });
    connect(Bt_Fechar, &QPushButton::clicked, this, &QDialog::accept);
    atualizarPagina();
}

Frm_Visualizacao::~Frm_Visualizacao() = default;

int Frm_Visualizacao::paginaAtual() const
{
    // The added margin makes this agree with irPara, which stops half a margin above the page. For
    // page 2 the view is at 2286, and 2286 + 16 = 2302 falls in page 2.
    return paginas_->paginaEm(paginas_->topo() + PaginasPreview::kMargem);
}

void Frm_Visualizacao::irPara(int pagina)
{
    pagina = std::clamp(pagina, 0, std::max(0, doc_->paginas() - 1));
    paginas_->irParaY(paginas_->topoDaPagina(pagina) - PaginasPreview::kMargem / 2);
    // Needed even though the bar has its own signal: when its value does not change, no signal
    // comes, and the box would keep the typed number.
    atualizarPagina();
}

void Frm_Visualizacao::definirZoom(double fator)
{
    // Read before the zoom changes, because the same scroll value means another page at another
    // zoom. The view then returns to the start of that page.
    const int pagina = paginaAtual();
    paginas_->zoom = fator;
    paginas_->ajustar();
    irPara(pagina);
}

double Frm_Visualizacao::zoom() const { return paginas_->zoom; }

int Frm_Visualizacao::paginasPintadas() const { return paginas_->pintadas; }

void Frm_Visualizacao::atualizarPagina()
{
    const int p = paginaAtual();
    // Keeps the box from signalling a value that the window itself has set.
    const QSignalBlocker b(Txt_Pagina);
    Txt_Pagina->setValue(p + 1);
    Bt_Primeira->setEnabled(p > 0);
    Bt_Anterior->setEnabled(p > 0);
    Bt_Proxima->setEnabled(p + 1 < doc_->paginas());
    Bt_Ultima->setEnabled(p + 1 < doc_->paginas());
}

void Frm_Visualizacao::imprimir()
{
    QPrinter impressora(QPrinter::HighResolution);
    // Puts the origin at the corner of the paper instead of at the printer's printable area.
    impressora.setFullPage(true);
    impressora.setDocName(doc_->layout().titulo);
    impressora.setFromTo(1, doc_->paginas());
    if (!dialogos().impressora || !dialogos().impressora(impressora, this))
        return;
    int de = 0, ate = doc_->paginas() - 1;
    // The printer counts pages from 1 and the document from 0: a choice of 3 to 5 becomes 2 to 4.
    // Without a last page, printing runs to the end.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        de = impressora.fromPage() - 1;
        ate = impressora.toPage() > 0 ? impressora.toPage() - 1 : ate;
    } else if (impressora.printRange() == QPrinter::CurrentPage) {
        de = ate = paginaAtual();
    }
    if (!doc_->pintarEm(impressora, de, ate))
        ui::msgBox(QStringLiteral("Não foi possível imprimir na impressora escolhida."), ui::Icone::Critico);
}

void Frm_Visualizacao::exportarPdf()
{
    if (!dialogos().arquivoPdf)
        return;
    QString arquivo = dialogos().arquivoPdf(this, doc_->layout().nome + QStringLiteral(".pdf"));
    if (arquivo.isEmpty())
        return;
    // "lista.PDF" stays as it is, while "lista.txt" becomes "lista.txt.pdf".
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".pdf");
    QString erro;
    if (!doc_->exportarPdf(arquivo, &erro))
        ui::msgBox(erro, ui::Icone::Critico);
}

}  // namespace jov::reports
