#include "Documento.h"

#include "Formato.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace jov::reports {

namespace {

constexpr double kReferenciaDpi = 720;
constexpr double kPx = kReferenciaDpi / 25.4;  // reference pixels per mm
constexpr double kInfinito = std::numeric_limits<double>::infinity();

// The device growing text is measured on, so pagination does not depend on the screen.
const QPaintDevice &referencia()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kReferenciaDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

// A growing text laid out in lines on the reference device the way QPainter::drawText lays out
// a word-wrapped text in a box of the element's width. Positions are reference pixels from
// the box's top; its lines are both what the band is measured by and what is drawn.
std::unique_ptr<QTextLayout> dispor(const Elemento &e, QString texto)
{
    for (QChar &c : texto) {
        if (c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    auto l = std::make_unique<QTextLayout>(texto, e.fonte, &referencia());
    QTextOption o(e.alinhamento & Qt::AlignHorizontal_Mask);
    o.setWrapMode(QTextOption::WordWrap);
    l->setTextOption(o);
    const double largura = e.caixa.width() * kPx;
    const double entrelinha = QFontMetricsF(e.fonte, &referencia()).leading();
    double h = -entrelinha;
    l->beginLayout();
    for (QTextLine ln = l->createLine(); ln.isValid(); ln = l->createLine()) {
        ln.setLineWidth(largura);
        h = std::ceil(h + entrelinha);
        ln.setPosition(QPointF(0, h));
        h += ln.height();
    }
    l->endLayout();
    return l;
}

// How much taller than its box a text wrapped to the box's width is, in mm, when its first
// line starts `recuo` mm below the box's top: measured on the very lines dispor() lays out,
// so the band ends where its last line does.
double crescimento(const Elemento &e, const QString &texto, double recuo)
{
    QFontMetricsF fm(e.fonte, &referencia());
    const double largura = e.caixa.width() * kPx;
    // The common case: one line that fits.
    if (!texto.contains(QLatin1Char('\n')) && fm.height() <= (e.caixa.height() - recuo) * kPx + 0.5
        && fm.horizontalAdvance(texto) <= largura)
        return 0;
    const std::unique_ptr<QTextLayout> l = dispor(e, texto);
    if (l->lineCount() == 0)
        return 0;
    const QTextLine ultima = l->lineAt(l->lineCount() - 1);
    return std::max(0.0, recuo + (ultima.y() + ultima.height()) / kPx - e.caixa.height());
}

// Whether a one-line text surely fits in the width without measuring it: each of its characters
// is one of those whose widest advance (`letra`, device pixels) is known, with room to spare.
bool cabeCerto(const QString &t, double letra, double largura)
{
    if (t.size() * letra * 1.05 > largura)
        return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// The longest start of a one-line text, in whole characters, that fits in the width (device
// pixels): a text that does not fit its box is cut at the box's edge.
QString caber(const QFontMetricsF &fm, const QString &t, double largura, bool *cortado)
{
    *cortado = false;
    if (fm.horizontalAdvance(t) <= largura + 0.01)
        return t;
    *cortado = true;
    // The character boundaries, then the last one whose start fits (the widths grow with it).
    std::vector<qsizetype> limites;
    QTextBoundaryFinder b(QTextBoundaryFinder::Grapheme, t);
    for (qsizetype pos = b.toNextBoundary(); pos > 0; pos = b.toNextBoundary())
        limites.push_back(pos);
    const auto primeiroFora = std::partition_point(limites.begin(), limites.end(), [&](qsizetype pos) {
        return fm.horizontalAdvance(t.left(pos)) <= largura + 0.01;
    });
    return primeiroFora == limites.begin() ? QString() : t.left(*(primeiroFora - 1));
}

// Draws a text laid out by dispor() with its box's top-left corner at `origem` (device pixels,
// k pixels a mm): every line, or with `linhas` only those whose bottom lies in (de, ate].
void desenharLinhas(QPainter &p, const QTextLayout &l, QPointF origem, double k,
                    const std::vector<std::pair<double, double>> *linhas = nullptr, double de = 0, double ate = 0)
{
    p.save();
    p.translate(origem);
    p.scale(k / kPx, k / kPx);
    for (int j = 0; j < l.lineCount(); ++j) {
        if (linhas) {
            const double b = (*linhas)[size_t(j)].second;
            if (b <= de || b > ate)
                continue;
        }
        l.lineAt(j).draw(&p, QPointF(0, 0));
    }
    p.restore();
}

bool contem(const QRectF &fora, const QRectF &dentro)
{
    return dentro.top() >= fora.top() - 0.01 && dentro.bottom() <= fora.bottom() + 0.01
           && dentro.left() >= fora.left() - 0.01 && dentro.right() <= fora.right() + 0.01;
}

}  // namespace

Documento::Documento(const Layout &layout, Dados dados, Acrescimos acrescimos, QDate hoje)
    : layout_(layout), dados_(std::move(dados)), acrescimos_(std::move(acrescimos)),
      hoje_(dataPorExtenso(hoje))
{
    for (int f = 0; f < Nenhuma; ++f) {
        const Secao &s = secao(Faixa(f));
        for (size_t i = 0; i < s.elementos.size(); ++i) {
            const Elemento &e = s.elementos[i];
            indices_[f].push_back(e.tipo == Elemento::Campo ? dados_.indice(e.coluna) : -1);
            if (e.cresce && (e.tipo == Elemento::Campo || e.tipo == Elemento::Rotulo)) {
                cresce_[f] = true;
                crescentes_[f].push_back(i);
            }
        }
    }
    for (int f = 0; f < Nenhuma; ++f)
        alinharLinhas(Faixa(f));
    for (const Elemento &e : layout_.cabecalhoRelatorio.elementos)
        if (e.tipo == Elemento::Rotulo || e.tipo == Elemento::Campo) {
            elementoTitulo_ = &e;
            break;
        }
    paginar();
}

// Texts whose boxes start at one height stand on one line: they share one baseline, the lowest
// of those they would have alone (a one-line text centred on its box's height, a growing text
// from its box's top).
void Documento::alinharLinhas(Faixa f)
{
    const Secao &s = secao(f);
    const size_t n = s.elementos.size();
    std::vector<double> ascendente(n, 0), natural(n, 0);
    letra_[f].assign(n, 0);
    QHash<QString, double> letras;  // per font
    auto texto = [&](size_t i) {
        return s.elementos[i].tipo == Elemento::Rotulo || s.elementos[i].tipo == Elemento::Campo;
    };
    for (size_t i = 0; i < n; ++i) {
        if (!texto(i))
            continue;
        const Elemento &e = s.elementos[i];
        const QFontMetricsF fm(e.fonte, &referencia());
        ascendente[i] = fm.ascent() / kPx;
        auto it = letras.constFind(e.fonte.key());
        if (it == letras.constEnd()) {
            double maior = 0;
            for (char16_t c = 0x20; c <= 0xFF; ++c)
                if (c < 0x7F || c >= 0xA0)
                    maior = std::max(maior, fm.horizontalAdvance(QChar(c)));
            it = letras.insert(e.fonte.key(), maior / kPx);
        }
        letra_[f][i] = *it;
        natural[i] = e.cresce ? ascendente[i] : (e.caixa.height() - fm.height() / kPx) / 2 + ascendente[i];
    }
    recuo_[f].assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!texto(i))
            continue;
        double base = natural[i];
        for (size_t j = 0; j < n; ++j)
            if (texto(j) && std::abs(s.elementos[j].caixa.top() - s.elementos[i].caixa.top()) < 0.05)
                base = std::max(base, natural[j]);
        recuo_[f][i] = base - ascendente[i];
    }
}

const Secao &Documento::secao(Faixa f) const
{
    switch (f) {
    case CabRel: return layout_.cabecalhoRelatorio;
    case CabPag: return layout_.cabecalhoPagina;
    case CabGrupo: return layout_.cabecalhoGrupo;
    case Detalhe: return layout_.detalhe;
    case RodGrupo: return layout_.rodapeGrupo;
    case RodRel: return layout_.rodapeRelatorio;
    case RodPag: return layout_.rodapePagina;
    default: break;
    }
    static const Secao vazia;
    return vazia;
}

QString Documento::textoDe(const Elemento &e, int indice, int linha, int pagina) const
{
    QString t;
    auto it = e.nome.isEmpty() ? acrescimos_.textos.constEnd()
                               : acrescimos_.textos.constFind(e.nome.toCaseFolded());
    if (&e == elementoTitulo_ && acrescimos_.temTitulo)
        t = acrescimos_.titulo;
    else if (it != acrescimos_.textos.constEnd())
        t = it.value();
    else if (e.tipo == Elemento::Campo)
        return formatar(dados_.valor(linha, indice), e.formato);
    else
        t = e.texto;
    if (t.contains(QLatin1Char('%'))) {
        t.replace(QLatin1String("%D"), hoje_);
        t.replace(QLatin1String("%p"), QString::number(pagina + 1));
        t.replace(QLatin1String("%P"), QString::number(paginas()));
    }
    return t;
}

// The band's height for this row; with growing text, also how far each element moves down
// (dy) and how much taller each frame around growing text becomes (dh).
double Documento::altura(Faixa f, int linha, std::vector<double> *dy, std::vector<double> *dh) const
{
    const Secao &s = secao(f);
    if (!cresce_[f])
        return s.altura;
    const size_t n = s.elementos.size();
    std::vector<double> cresc;
    for (size_t i : crescentes_[f]) {
        const Elemento &e = s.elementos[i];
        const QString t = textoDe(e, indices_[f][i], linha, 0);
        const double g = t.isEmpty() ? 0 : crescimento(e, t, recuo_[f][i]);
        if (g > 0) {
            if (cresc.empty())
                cresc.assign(n, 0);
            cresc[i] = g;
        }
    }
    if (cresc.empty()) {  // nothing grows on this row
        if (dy)
            dy->clear();
        if (dh)
            dh->clear();
        return s.altura;
    }
    std::vector<double> desl(n, 0), alt(n, 0);
    // Elements move down by the growth of the growing text above them, in order from the top.
    std::vector<size_t> ordem(n);
    for (size_t i = 0; i < n; ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        return s.elementos[a].caixa.top() < s.elementos[b].caixa.top();
    });
    double total = 0;
    for (size_t i : ordem) {
        const QRectF &r = s.elementos[i].caixa.normalized();
        for (size_t j : crescentes_[f]) {
            if (cresc[j] <= 0 || j == i)
                continue;
            const QRectF rj = s.elementos[j].caixa.normalized();
            if (rj.bottom() <= r.top() + 0.01)
                desl[i] = std::max(desl[i], desl[j] + cresc[j]);
        }
        total = std::max(total, desl[i] + cresc[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        const Elemento &e = s.elementos[i];
        if (e.tipo == Elemento::Quadro || e.tipo == Elemento::Linha) {
            for (size_t j : crescentes_[f])
                if (cresc[j] > 0 && contem(e.caixa.normalized(), s.elementos[j].caixa))
                    alt[i] = std::max(alt[i], desl[j] + cresc[j] - desl[i]);
        } else {
            alt[i] = cresc[i];
        }
    }
    if (dy)
        *dy = std::move(desl);
    if (dh)
        *dh = std::move(alt);
    return s.altura + total;
}

Documento::Geometria::Geometria() = default;
Documento::Geometria::~Geometria() = default;
Documento::Geometria::Geometria(Geometria &&) noexcept = default;
Documento::Geometria &Documento::Geometria::operator=(Geometria &&) noexcept = default;

Documento::Geometria Documento::geometria(Faixa f, int linha) const
{
    const Secao &s = secao(f);
    const size_t n = s.elementos.size();
    Geometria g;
    g.altura = altura(f, linha, &g.dy, &g.dh);
    if (g.dy.empty()) {
        g.dy.assign(n, 0);
        g.dh.assign(n, 0);
    }
    g.topo.resize(n);
    g.base.resize(n);
    g.papel.assign(n, Geometria::Vazio);
    g.linhas.resize(n);
    g.textos.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Elemento &e = s.elementos[i];
        const QRectF r = e.caixa.normalized();
        g.topo[i] = r.top() + g.dy[i];
        g.base[i] = r.bottom() + g.dy[i] + g.dh[i];
        switch (e.tipo) {
        case Elemento::Rotulo:
        case Elemento::Campo: {
            const QString t = textoDe(e, indices_[f][i], linha, 0);
            if (t.isEmpty())
                break;
            if (!e.cresce || g.dh[i] <= 0) {
                g.papel[i] = Geometria::Fixo;
                break;
            }
            g.papel[i] = Geometria::Texto;
            g.textos[i] = dispor(e, t);
            for (int j = 0; j < g.textos[i]->lineCount(); ++j) {
                const QTextLine ln = g.textos[i]->lineAt(j);
                g.linhas[i].emplace_back(g.topo[i] + recuo_[f][i] + ln.y() / kPx,
                                         g.topo[i] + recuo_[f][i] + (ln.y() + ln.height()) / kPx);
            }
            break;
        }
        case Elemento::Imagem: {
            auto it = acrescimos_.imagens.constFind(e.nome.toCaseFolded());
            if (it != acrescimos_.imagens.constEnd() && !it->isNull())
                g.papel[i] = Geometria::Fixo;
            break;
        }
        case Elemento::Linha:
            if (g.dh[i] > 0 && qFuzzyCompare(e.caixa.left(), e.caixa.right())) {
                g.papel[i] = Geometria::Vao;
            } else {
                g.papel[i] = Geometria::Fixo;
                g.base[i] = r.bottom() + g.dy[i];
            }
            break;
        case Elemento::Quadro:
            g.papel[i] = g.dh[i] > 0 ? Geometria::Vao : Geometria::Fixo;
            break;
        }
    }
    return g;
}

// Where to end the piece of a band that starts at `de` (the previous cut at `anterior`) when
// the page ends at band position `limite`: at the page's end, moved up to the top of any
// element that would be cut in two; growing texts keep the lines that end above the cut. With
// `forcar` (a fresh page that still takes nothing whole) the page's end is taken as it is, or
// the end of the first text line left when even that is taller than the page.
Documento::Corte Documento::cortar(const Geometria &g, double de, double anterior, double limite, bool forcar)
{
    const size_t n = g.papel.size();
    double c = limite;
    if (!forcar) {
        for (bool moveu = true; moveu;) {
            moveu = false;
            for (size_t i = 0; i < n; ++i)
                if (g.papel[i] == Geometria::Fixo && g.topo[i] >= anterior && g.topo[i] < c && g.base[i] > c + 1e-6) {
                    c = g.topo[i];
                    moveu = true;
                }
        }
    }
    auto imprime = [&](double ate) {
        for (size_t i = 0; i < n; ++i) {
            if (g.papel[i] == Geometria::Fixo && g.topo[i] >= anterior && g.topo[i] < ate)
                return true;
            if (g.papel[i] == Geometria::Texto)
                for (const auto &[t, b] : g.linhas[i])
                    if (b > anterior && b <= ate)
                        return true;
        }
        return false;
    };
    bool ok = imprime(c);
    if (!ok && forcar) {
        double menor = kInfinito;
        for (size_t i = 0; i < n; ++i)
            if (g.papel[i] == Geometria::Texto)
                for (const auto &[t, b] : g.linhas[i])
                    if (b > anterior) {
                        menor = std::min(menor, b);
                        break;
                    }
        if (menor < kInfinito) {
            c = menor;
            ok = true;
        }
    }
    // Text or a whole element left below the cut?
    auto resta = [&](double corte) {
        for (size_t i = 0; i < n; ++i) {
            if (g.papel[i] == Geometria::Fixo && g.topo[i] >= corte)
                return true;
            if (g.papel[i] == Geometria::Texto && !g.linhas[i].empty() && g.linhas[i].back().second > corte)
                return true;
        }
        return false;
    };
    bool vaos = false;  // frames or rules that end below the cut
    for (size_t i = 0; i < n; ++i)
        vaos = vaos || (g.papel[i] == Geometria::Vao && g.base[i] > c);
    // Only the ends of frames left: they would make a page of empty frames, so the last line
    // of text goes on with them.
    if (ok && !forcar && vaos && !resta(c)) {
        double ultima = -kInfinito;
        for (size_t i = 0; i < n; ++i)
            if (g.papel[i] == Geometria::Texto && !g.linhas[i].empty())
                ultima = std::max(ultima, g.linhas[i].back().second);
        if (ultima > anterior && ultima <= c && imprime(ultima - 1e-3))
            c = ultima - 1e-3;
    }
    const bool sobra = resta(c) || vaos;
    // The next piece starts at the first thing left: an element below the cut, the first line
    // a text has left, or the bottom of a frame that has nothing left inside it.
    double proximo = kInfinito;
    for (size_t i = 0; i < n; ++i) {
        switch (g.papel[i]) {
        case Geometria::Fixo:
            if (g.topo[i] >= c)
                proximo = std::min(proximo, g.topo[i]);
            break;
        case Geometria::Vao:
            if (g.topo[i] >= c)
                proximo = std::min(proximo, g.topo[i]);
            else if (g.base[i] > c)
                proximo = std::min(proximo, g.base[i]);
            break;
        case Geometria::Texto:
            for (const auto &[t, b] : g.linhas[i])
                if (b > c) {
                    proximo = std::min(proximo, t);
                    break;
                }
            break;
        case Geometria::Vazio:
            break;
        }
    }
    if (proximo == kInfinito)
        proximo = c;
    return {c, std::max(proximo, de), ok, sobra};
}

void Documento::paginar()
{
    const double topo = layout_.margens.top();
    const double limite = layout_.papel.height() - layout_.margens.bottom()
                          - (layout_.rodapePagina.existe ? layout_.rodapePagina.altura : 0);
    const double alturaCabPag = layout_.cabecalhoPagina.existe ? layout_.cabecalhoPagina.altura : 0;
    const double maximo = std::max(1.0, limite - topo - alturaCabPag);
    double y = topo;
    bool corpoNaPagina = false;
    bool cabGrupoAntes = false;  // the band placed last is a group header (kept with its first row)
    int cabPagPendente = -1;  // page header whose row is the page's first row

    auto novaPagina = [&](bool primeira) {
        inicio_.push_back(int(fluxo_.size()));
        y = topo;
        corpoNaPagina = false;
        if (primeira && layout_.cabecalhoRelatorio.existe) {
            const double h = std::min(altura(CabRel, 0), maximo);
            fluxo_.push_back({CabRel, 0, float(h)});
            y += h;
        }
        if (layout_.cabecalhoPagina.existe) {
            cabPagPendente = int(fluxo_.size());
            fluxo_.push_back({CabPag, 0, float(alturaCabPag)});
            y += alturaCabPag;
        }
    };
    auto acrescentar = [&](Faixa f, int linha, double h, int peca) {
        if (cabPagPendente >= 0) {
            fluxo_[size_t(cabPagPendente)].linha = linha;
            cabPagPendente = -1;
        }
        fluxo_.push_back({f, linha, float(h), peca});
        y += h;
        corpoNaPagina = true;
    };
    // A band that does not fit on a page goes in pieces, from what is left of this page on.
    auto dividir = [&](Faixa f, int linha) {
        const Geometria g = geometria(f, linha);
        double de = 0, anterior = -1;
        for (;;) {
            const double espaco = limite - y;
            const bool paginaVazia = !corpoNaPagina && y <= topo + alturaCabPag + 1e-6;
            if (g.altura - de <= espaco + 1e-6) {
                pecas_.push_back({de, anterior, kInfinito});
                acrescentar(f, linha, std::min(g.altura - de, std::max(espaco, 0.0)), int(pecas_.size()) - 1);
                return;
            }
            Corte c = cortar(g, de, anterior, de + espaco, false);
            if (!c.imprime && !paginaVazia) {
                novaPagina(false);
                continue;
            }
            if (!c.imprime)
                c = cortar(g, de, anterior, de + espaco, true);
            if (!c.imprime || !c.sobra) {  // nothing left to go on: the rest, up to the page's edge
                pecas_.push_back({de, anterior, kInfinito});
                acrescentar(f, linha, espaco, int(pecas_.size()) - 1);
                return;
            }
            pecas_.push_back({de, anterior, c.corte});
            acrescentar(f, linha, c.corte - de, int(pecas_.size()) - 1);
            anterior = c.corte;
            de = c.proximo;
            novaPagina(false);
        }
    };
    // How much of a band taller than a page must fit where it starts: its elements laid out
    // above or beside the start of its growing texts, and their first lines.
    auto cabeca = [&](Faixa f, int linha) {
        const Geometria g = geometria(f, linha);
        double desenho = kInfinito, h = 0;
        for (size_t i = 0; i < g.papel.size(); ++i)
            if (g.papel[i] == Geometria::Texto) {
                desenho = std::min(desenho, g.topo[i] + secao(f).elementos[i].caixa.normalized().height());
                h = std::max(h, g.linhas[i].front().second);
            }
        if (desenho == kInfinito)
            return std::min(g.altura, maximo);
        for (size_t i = 0; i < g.papel.size(); ++i)
            if (g.papel[i] == Geometria::Fixo && g.topo[i] < desenho)
                h = std::max(h, g.base[i]);
        return std::min(h, maximo);
    };
    auto colocar = [&](Faixa f, int linha, double proxima) {
        const Secao &s = secao(f);
        if (!s.existe)
            return;
        const double h = altura(f, linha);
        const bool aposCabGrupo = cabGrupoAntes;
        cabGrupoAntes = false;
        // A band that does not fit moves to the next page, but not away from its group header
        // (which moved to this page with it): it starts right below it. One taller than a page
        // starts where it is when its first lines fit there.
        if (corpoNaPagina && !aposCabGrupo
            && y + (h > maximo ? cabeca(f, linha) : h) + proxima > limite + 1e-6)
            novaPagina(false);
        if (y + h <= limite + 1e-6)
            acrescentar(f, linha, h, -1);
        else
            dividir(f, linha);
        cabGrupoAntes = f == CabGrupo;
    };

    novaPagina(true);
    if (dados_.agrupado()) {
        for (const Dados::Grupo &g : dados_.grupos()) {
            // A group header stays with its first child row.
            double primeira = layout_.detalhe.existe ? altura(Detalhe, g.linhas.front()) : 0;
            if (primeira > maximo)
                primeira = cabeca(Detalhe, g.linhas.front());
            colocar(CabGrupo, g.linhas.front(), primeira);
            for (int l : g.linhas)
                colocar(Detalhe, l, 0);
            colocar(RodGrupo, g.linhas.front(), 0);
        }
    } else {
        for (int l = 0; l < dados_.linhas(); ++l)
            colocar(Detalhe, l, 0);
    }
    colocar(RodRel, std::max(0, dados_.linhas() - 1), 0);
}

void Documento::pintarFaixa(QPainter &p, Faixa f, int linha, double y, int pagina, double k, const Peca *peca) const
{
    const Secao &s = secao(f);
    std::vector<double> dy, dh;
    Geometria g;
    if (peca) {
        g = geometria(f, linha);
        dy = g.dy;
        dh = g.dh;
        y -= peca->de;  // band positions from the piece's start
    } else if (cresce_[f]) {
        altura(f, linha, &dy, &dh);
    }
    const double x0 = layout_.margens.left();
    const QFont *fonte = nullptr;
    QFontMetricsF fm(p.font());
    for (size_t i = 0; i < s.elementos.size(); ++i) {
        const Elemento &e = s.elementos[i];
        const double desl = dy.empty() ? 0 : dy[i];
        const double mais = dh.empty() ? 0 : dh[i];
        if (peca) {
            const double topo = g.topo[i], base = g.base[i];
            switch (g.papel[i]) {
            case Geometria::Vazio:
                continue;
            case Geometria::Fixo:
                if (topo < peca->anterior || topo >= peca->corte)
                    continue;
                break;
            case Geometria::Texto: {
                // The lines that end in this piece, where the whole text would put them.
                desenharLinhas(p, *g.textos[i], QPointF((x0 + e.caixa.left()) * k, (y + topo + recuo_[f][i]) * k), k,
                               &g.linhas[i], peca->anterior, peca->corte);
                if (registro_)
                    registro_->push_back({pagina, QRectF(x0 + e.caixa.left(), y + std::max(topo, peca->de), e.caixa.width(),
                                                         std::min(base, peca->corte) - std::max(topo, peca->de)),
                                          textoDe(e, indices_[f][i], linha, pagina), false,
                                          e.tipo == Elemento::Campo || !e.nome.isEmpty(), &e});
                continue;
            }
            case Geometria::Vao: {
                // A frame or rule around a growing text: the part of it in this piece.
                if (topo >= peca->corte || base <= peca->anterior)
                    continue;
                const bool comeca = topo >= peca->anterior, termina = base <= peca->corte;
                const double de = comeca ? topo : peca->de, ate = termina ? base : peca->corte;
                if (ate < de)
                    continue;
                QPen pen(Qt::black, e.espessura * k);
                p.setPen(pen);
                const double xe = (x0 + e.caixa.normalized().left()) * k, xd = (x0 + e.caixa.normalized().right()) * k;
                const double yc = (y + de) * k, yb = (y + ate) * k;
                if (e.tipo == Elemento::Linha) {
                    p.drawLine(QPointF(xe, yc), QPointF(xe, yb));
                } else if (comeca && termina) {
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(QRectF(QPointF(xe, yc), QPointF(xd, yb)));
                } else {
                    p.drawLine(QPointF(xe, yc), QPointF(xe, yb));
                    p.drawLine(QPointF(xd, yc), QPointF(xd, yb));
                    if (comeca)
                        p.drawLine(QPointF(xe, yc), QPointF(xd, yc));
                    if (termina)
                        p.drawLine(QPointF(xe, yb), QPointF(xd, yb));
                }
                continue;
            }
            }
        }
        QRectF r = e.caixa;
        if (e.tipo != Elemento::Linha)
            r.setHeight(r.height() + mais);
        r.translate(x0, y + desl);
        const QRectF d(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
        switch (e.tipo) {
        case Elemento::Rotulo:
        case Elemento::Campo: {
            const QString t = textoDe(e, indices_[f][i], linha, pagina);
            if (t.isEmpty())
                break;
            if (!fonte || !(*fonte == e.fonte)) {
                p.setFont(e.fonte);
                fonte = &e.fonte;
                fm = QFontMetricsF(p.fontMetrics());
            }
            if (e.cresce) {
                // A growing text is drawn in the very lines it was measured in, whatever the
                // device's resolution, so it ends where its band does.
                desenharLinhas(p, *dispor(e, t), d.topLeft() + QPointF(0, recuo_[f][i] * k), k);
                if (registro_)
                    registro_->push_back({pagina, QRectF(r), t, false, e.tipo == Elemento::Campo || !e.nome.isEmpty(), &e});
                break;
            }
            // One line, on the baseline it shares with the texts beside it, cut at its box's
            // edge; drawn from its baseline, which spares the text layout a box needs.
            bool cortado = false;
            const QString visivel = cabeCerto(t, letra_[f][i] * k, d.width()) ? t : caber(fm, t, d.width(), &cortado);
            double x = d.left();
            if (e.alinhamento & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double w = fm.horizontalAdvance(visivel);
                x = (e.alinhamento & Qt::AlignRight) ? d.right() - w : d.left() + (d.width() - w) / 2;
            }
            p.drawText(QPointF(x, d.top() + recuo_[f][i] * k + fm.ascent()), visivel);
            if (registro_)
                registro_->push_back({pagina, QRectF(r), visivel, cortado, e.tipo == Elemento::Campo || !e.nome.isEmpty(), &e});
            break;
        }
        case Elemento::Imagem: {
            auto it = acrescimos_.imagens.constFind(e.nome.toCaseFolded());
            if (it == acrescimos_.imagens.constEnd() || it->isNull())
                break;
            QSizeF tam = QSizeF(it->size()).scaled(d.size(), Qt::KeepAspectRatio);
            QRectF alvo(QPointF(0, 0), tam);
            alvo.moveCenter(d.center());
            p.drawImage(alvo, *it);
            break;
        }
        case Elemento::Linha: {
            QPen pen(Qt::black, e.espessura * k);
            p.setPen(pen);
            const QPointF a = e.caixa.topLeft() + QPointF(x0, y + desl);
            QPointF b = e.caixa.bottomRight() + QPointF(x0, y + desl);
            if (qFuzzyCompare(e.caixa.left(), e.caixa.right()))
                b.ry() += mais;
            p.drawLine(a * k, b * k);
            break;
        }
        case Elemento::Quadro: {
            QPen pen(Qt::black, e.espessura * k);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(d);
            break;
        }
        }
    }
}

void Documento::pintar(QPainter &p, int pagina) const
{
    if (pagina < 0 || pagina >= paginas())
        return;
    const double k = p.device()->logicalDpiX() / 25.4;
    p.save();
    p.setPen(Qt::black);
    const size_t de = size_t(inicio_[size_t(pagina)]);
    const size_t ate = pagina + 1 < paginas() ? size_t(inicio_[size_t(pagina) + 1]) : fluxo_.size();
    double y = layout_.margens.top();
    int ultimaLinha = 0;
    for (size_t i = de; i < ate; ++i) {
        const Instancia &in = fluxo_[i];
        p.setPen(Qt::black);
        pintarFaixa(p, in.faixa, in.linha, y, pagina, k, in.peca >= 0 ? &pecas_[size_t(in.peca)] : nullptr);
        y += in.altura;
        ultimaLinha = in.linha;
    }
    if (layout_.rodapePagina.existe) {
        p.setPen(Qt::black);
        pintarFaixa(p, RodPag, ultimaLinha,
                    layout_.papel.height() - layout_.margens.bottom() - layout_.rodapePagina.altura,
                    pagina, k);
    }
    p.restore();
}

bool Documento::pintarEm(QPagedPaintDevice &dispositivo, int de, int ate) const
{
    if (ate < 0 || ate >= paginas())
        ate = paginas() - 1;
    dispositivo.setPageSize(QPageSize(layout_.papel, QPageSize::Millimeter));
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    for (int i = std::max(0, de); i <= ate; ++i) {
        if (i > std::max(0, de))
            dispositivo.newPage();
        pintar(p, i);
    }
    return p.end();
}

bool Documento::exportarPdf(const QString &arquivo, QString *erro, std::vector<TextoColocado> *textos) const
{
    registro_ = textos;
    struct Fim {
        const Documento *d;
        ~Fim() { d->registro_ = nullptr; }
    } fim{this};
    QPdfWriter w(arquivo);
    w.setResolution(300);
    w.setCreator(QStringLiteral("JOV"));
    w.setTitle(layout_.titulo);
    if (!pintarEm(w)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo);
        return false;
    }
    return true;
}

}  // namespace jov::reports
