/*
 * Turns the JSON text of a report layout into a Layout object and keeps the loaded layouts in one
 * process-wide catalogue searched by name. lerLayout reads the general data first, then builds a
 * Contexto that secao hands down to elemento and aplicarModelo while the bands are filled. Bad
 * input ends in falha, which throws; Layouts::carregar catches that file by file and goes on with
 * the rest. The catalogue fills itself on first use, and its lookups return raw pointers that hold
 * only while the layout stays in it.
 */
#include "Layout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace jov::reports {

namespace {

// Because it never returns, callers can use it as the last branch of a chain without a dummy value
// after it.
[[noreturn]] void falha(const QString &origem, const QString &texto)
{
    throw ErroRelatorio(origem.isEmpty() ? texto : origem + QStringLiteral(": ") + texto);
}

// The lookup ignores case, and a text that is not one of the names comes back unchanged, so a
// layout may give either a name or a pattern of its own.
QString formatoNomeado(const QString &f)
{
    static const QMap<QString, QString> nomes{
        {QStringLiteral("telefone"), QStringLiteral("####\"-\"####")},
        {QStringLiteral("cep"), QStringLiteral("##\".\"###\"-\"###")},
        {QStringLiteral("zona"), QStringLiteral("000#")},
        {QStringLiteral("moeda"), QStringLiteral("\"R$ \"#.##0,00")},
        {QStringLiteral("data"), QStringLiteral("dd/MM/yyyy")},
        {QStringLiteral("diames"), QStringLiteral("DD/MM")},
    };
    return nomes.value(f.toLower(), f);
}

// A missing key or a value that is not an array gives an empty array here, so it fails the same
// size check as a list of the wrong length. An entry that is not a number is read as 0.
QRectF caixa(const QJsonValue &v, const QString &origem)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        falha(origem, QStringLiteral("caixa ou linha sem quatro números"));
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

// What the band readers need from the layout as a whole. lerLayout must fill it completely before
// the first call to secao, since fonts and model widths are taken from it at once.
struct Contexto {
    QString origem;
    QFont fonte;
    double largura = 190;  // printable width, mm
};

// The first type key found decides, in the order tested here: an object with both "rotulo" and
// "campo" becomes a label and its "campo" is ignored.
Elemento elemento(const QJsonObject &o, const Contexto &c)
{
    Elemento e;
    // Starts from a copy of the layout's font, so a size or weight set below changes this element
    // alone.
    e.fonte = c.fonte;
    if (o.contains(QLatin1String("rotulo"))) {
        e.tipo = Elemento::Rotulo;
        e.texto = o.value(QLatin1String("rotulo")).toString();
        e.caixa = caixa(o.value(QLatin1String("caixa")), c.origem);
    } else if (o.contains(QLatin1String("campo"))) {
        e.tipo = Elemento::Campo;
        e.coluna = o.value(QLatin1String("campo")).toString();
        // Also catches a "campo" that is not a string, because toString() then gives an empty
        // text.
        if (e.coluna.isEmpty())
            falha(c.origem, QStringLiteral("campo sem coluna"));
        e.caixa = caixa(o.value(QLatin1String("caixa")), c.origem);
    } else if (o.contains(QLatin1String("imagem"))) {
        e.tipo = Elemento::Imagem;
        e.nome = o.value(QLatin1String("imagem")).toString();
        e.caixa = caixa(o.value(QLatin1String("caixa")), c.origem);
    } else if (o.contains(QLatin1String("linha"))) {
        e.tipo = Elemento::Linha;
        // These four numbers are two end points, not a position and a size. For [0, 1, 190, 1] the
        // temporary r has width 190 and height 1, which are really x2 and y2, and the result runs
        // from (0, 1) to (190, 1), with height 0.
        const QRectF r = caixa(o.value(QLatin1String("linha")), c.origem);
        // x1, y1, x2, y2 kept as a rectangle from the first point to the second
        e.caixa = QRectF(QPointF(r.x(), r.y()), QPointF(r.width(), r.height()));
    } else if (o.contains(QLatin1String("quadro"))) {
        e.tipo = Elemento::Quadro;
        e.caixa = caixa(o.value(QLatin1String("quadro")), c.origem);
    } else {
        falha(c.origem, QStringLiteral("elemento sem tipo (rotulo, campo, imagem, linha ou quadro)"));
    }
    // Comes after the type branches, so for an image an explicit "nome" replaces the name taken
    // from "imagem".
    if (o.contains(QLatin1String("nome")))
        e.nome = o.value(QLatin1String("nome")).toString();
    if (o.contains(QLatin1String("formato")))
        e.formato = formatoNomeado(o.value(QLatin1String("formato")).toString());
    if (o.contains(QLatin1String("tamanho")))
        e.fonte.setPointSizeF(o.value(QLatin1String("tamanho")).toDouble());
    // Set even when the keys are absent: toBool() is then false, so weight and slant come from the
    // element and not from the context font.
    e.fonte.setBold(o.value(QLatin1String("negrito")).toBool());
    e.fonte.setItalic(o.value(QLatin1String("italico")).toBool());
    // Without this key the default of Elemento stays, left and vertically centred. "esquerda" is
    // accepted and changes nothing; another word is an error.
    const QString al = o.value(QLatin1String("alinhar")).toString();
    if (al == QLatin1String("direita"))
        e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    else if (al == QLatin1String("centro"))
        e.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    else if (!al.isEmpty() && al != QLatin1String("esquerda"))
        falha(c.origem, QStringLiteral("alinhamento desconhecido: ") + al);
    e.cresce = o.value(QLatin1String("cresce")).toBool();
    // Growing text has to start at the top of its box. Only the vertical part is swapped, so
    // AlignRight | AlignVCenter becomes AlignRight | AlignTop; this must follow the "alinhar"
    // step, which would otherwise put the centring back.
    if (e.cresce)
        e.alinhamento = (e.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (o.contains(QLatin1String("espessura")))
        e.espessura = o.value(QLatin1String("espessura")).toDouble();
    return e;
}

// Builds a label for the model bands without going through JSON. A tamanho of 0 keeps the size of
// the context font, and al should carry only the horizontal part, since vertical centring is added
// here.
Elemento rotulo(const QString &texto, QRectF r, const Contexto &c, bool negrito = false,
                double tamanho = 0, Qt::Alignment al = Qt::AlignLeft, const QString &nome = QString())
{
    Elemento e;
    e.tipo = Elemento::Rotulo;
    e.texto = texto;
    e.caixa = r;
    e.fonte = c.fonte;
    e.fonte.setBold(negrito);
    if (tamanho > 0)
        e.fonte.setPointSizeF(tamanho);
    e.alinhamento = al | Qt::AlignVCenter;
    e.nome = nome;
    return e;
}

// Stores the end points in the same way as the "linha" branch of elemento, so both kinds of rule
// can be handled alike.
Elemento traco(QPointF a, QPointF b)
{
    Elemento e;
    e.tipo = Elemento::Linha;
    e.caixa = QRectF(a, b);
    return e;
}

// Bands every layout of the same kind shares, named by "modelo".
void aplicarModelo(Secao &s, const QJsonObject &o, const Contexto &c)
{
    const QString modelo = o.value(QLatin1String("modelo")).toString();
    if (modelo.isEmpty())
        return;
    const double w = c.largura;
    if (modelo == QLatin1String("rodapePadrao")) {
        // A rule, the product line at the left and the page numbers at the right.
        s.altura = std::max(s.altura, 8.0);
        // Runs across the printable width, so it follows the paper and margins of the layout that
        // uses the model.
        s.elementos.push_back(traco(QPointF(0, 1), QPointF(w, 1)));
        s.elementos.push_back(rotulo(QStringLiteral("JOV - Jovitra"), QRectF(0, 2, 80, 5), c));
        const QString pagina = o.value(QLatin1String("pagina")).toString();
        // The page label is left out when "pagina" is absent or empty. With w = 190 its box runs
        // from 130 to 190, ending at the right margin.
        if (!pagina.isEmpty())
            s.elementos.push_back(rotulo(pagina + QStringLiteral(" %p/%P"), QRectF(w - 60, 2, 60, 5), c,
                                         false, 0, Qt::AlignRight));
    } else if (modelo == QLatin1String("cabecalhoFiltrado")) {
        // The header of the filtered person lists, in a frame.
        s.altura = std::max(s.altura, 36.0);
        // The frame is 34 mm high inside a band of at least 36, which leaves 2 mm below it.
        Elemento q;
        q.tipo = Elemento::Quadro;
        q.caixa = QRectF(0, 0, w, 34);
        s.elementos.push_back(q);
        s.elementos.push_back(rotulo(QStringLiteral("Relatório cadastral"), QRectF(2, 1, 120, 7), c, true, 14));
        s.elementos.push_back(rotulo(QStringLiteral("%D"), QRectF(w - 82, 1, 80, 6), c, false, 0, Qt::AlignRight));
        s.elementos.push_back(rotulo(QStringLiteral("Ordenado por: "), QRectF(2, 9, 60, 5), c, true));
        // Labels created empty but named, like this one, are there for the caller to fill through
        // the name; renaming one breaks the callers that set it.
        s.elementos.push_back(rotulo(QString(), QRectF(2, 14, w - 4, 5), c, false, 0, Qt::AlignLeft,
                                     QStringLiteral("Lbl_ORD_POR")));
        s.elementos.push_back(rotulo(QStringLiteral("Filtros:"), QRectF(2, 19, 60, 5), c, true));
        Elemento filtros = rotulo(QString(), QRectF(2, 24, w - 4, 5), c, false, 0, Qt::AlignLeft,
                                  QStringLiteral("Lbl_1"));
        s.elementos.push_back(filtros);
        s.elementos.push_back(rotulo(QStringLiteral("Total de registros:"), QRectF(2, 29, 40, 5), c, true));
        s.elementos.push_back(rotulo(QString(), QRectF(42, 29, 40, 5), c, false, 0, Qt::AlignLeft,
                                     QStringLiteral("Lbl_Total")));
    } else {
        falha(c.origem, QStringLiteral("modelo desconhecido: ") + modelo);
    }
}

// An absent or null key gives a band with existe false and height 0, which lets lerLayout tell a
// missing band from an empty one.
Secao secao(const QJsonObject &raiz, const char *chave, const Contexto &c)
{
    Secao s;
    const QJsonValue v = raiz.value(QLatin1String(chave));
    if (v.isUndefined() || v.isNull())
        return s;
    const QJsonObject o = v.toObject();
    s.existe = true;
    s.altura = o.value(QLatin1String("altura")).toDouble();
    // The model goes first: it may raise the height just read, never lower it, and its elements
    // come before the band's own. If a name occurs in both, Layout::elemento therefore finds the
    // model's.
    aplicarModelo(s, o, c);
    for (const QJsonValue &e : o.value(QLatin1String("elementos")).toArray())
        s.elementos.push_back(elemento(e.toObject(), c));
    return s;
}

// A missing value gives an empty list. An entry that is not a string becomes an empty text and
// keeps its place, so positions stay aligned with the file.
QStringList textos(const QJsonValue &v)
{
    QStringList r;
    for (const QJsonValue &x : v.toArray())
        r << x.toString();
    return r;
}

}  // namespace

// Names that differ only in case count as one column, and the spelling met first, in this band
// order, is the one returned.
QStringList Layout::colunas() const
{
    QStringList r;
    for (const Secao *s : {&cabecalhoRelatorio, &cabecalhoPagina, &cabecalhoGrupo, &rodapeGrupo,
                           &detalhe, &rodapePagina, &rodapeRelatorio})
        for (const Elemento &e : s->elementos)
            if (e.tipo == Elemento::Campo && !r.contains(e.coluna, Qt::CaseInsensitive))
                r << e.coluna;
    return r;
}

// The pointer goes into this Layout's own vectors, so it is invalid once the layout is destroyed
// or a band changes. Unnamed elements are skipped, so an empty n finds nothing.
const Elemento *Layout::elemento(const QString &n) const
{
    for (const Secao *s : {&cabecalhoRelatorio, &cabecalhoPagina, &cabecalhoGrupo, &rodapeGrupo,
                           &detalhe, &rodapePagina, &rodapeRelatorio})
        for (const Elemento &e : s->elementos)
            if (!e.nome.isEmpty() && e.nome.compare(n, Qt::CaseInsensitive) == 0)
                return &e;
    return nullptr;
}

Layout lerLayout(const QByteArray &json, const QString &origem)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        falha(origem, QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(erro.errorString()));
    // If the root is valid JSON but not an object, this is empty and the missing name below
    // reports it.
    const QJsonObject o = doc.object();
    Layout l;
    l.nome = o.value(QLatin1String("nome")).toString();
    if (l.nome.isEmpty())
        falha(origem, QStringLiteral("layout sem nome"));
    l.titulo = o.value(QLatin1String("titulo")).toString(l.nome);
    const QJsonObject cmd = o.value(QLatin1String("comando")).toObject();
    l.comando.nome = cmd.value(QLatin1String("nome")).toString();
    l.comando.consulta = cmd.value(QLatin1String("consulta")).toString();
    l.comando.parametros = textos(cmd.value(QLatin1String("parametros")));
    l.comando.agrupar = textos(cmd.value(QLatin1String("agrupar")));
    l.comando.filhos = cmd.value(QLatin1String("filhos")).toString();
    // A command without a name is allowed: the layout then gets its rows through Relatorio::fonte.
    if (!l.comando.nome.isEmpty() && l.comando.consulta.isEmpty())
        falha(origem, QStringLiteral("comando sem consulta"));
    if (o.contains(QLatin1String("papel"))) {
        const QJsonArray p = o.value(QLatin1String("papel")).toArray();
        // Reading past the end of a QJsonArray gives an undefined value, so a missing entry falls
        // back to its default: [150] means 150 x 297.
        l.papel = QSizeF(p.at(0).toDouble(210), p.at(1).toDouble(297));
    }
    if (o.contains(QLatin1String("margens"))) {
        const QJsonArray m = o.value(QLatin1String("margens")).toArray();
        // Here a missing entry becomes 0, while leaving out "margens" altogether keeps the 10 mm
        // defaults.
        l.margens = QMarginsF(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble());
    }
    Contexto c;
    c.origem = origem.isEmpty() ? l.nome : origem;
    const QJsonObject f = o.value(QLatin1String("fonte")).toObject();
    c.fonte = QFont(f.value(QLatin1String("familia")).toString(QStringLiteral("Arial")));
    c.fonte.setPointSizeF(f.value(QLatin1String("tamanho")).toDouble(9));
    c.fonte.setHintingPreference(QFont::PreferNoHinting);
    // Must be set before the bands are read, because aplicarModelo places its elements by it. With
    // the defaults it is 210 - 10 - 10 = 190.
    c.largura = l.papel.width() - l.margens.left() - l.margens.right();
    l.cabecalhoRelatorio = secao(o, "cabecalhoRelatorio", c);
    l.cabecalhoPagina = secao(o, "cabecalhoPagina", c);
    l.cabecalhoGrupo = secao(o, "cabecalhoGrupo", c);
    l.rodapeGrupo = secao(o, "rodapeGrupo", c);
    l.detalhe = secao(o, "detalhe", c);
    l.rodapePagina = secao(o, "rodapePagina", c);
    l.rodapeRelatorio = secao(o, "rodapeRelatorio", c);
    if (!l.detalhe.existe)
        falha(c.origem, QStringLiteral("layout sem faixa de detalhe"));
    // Height left for the rows between page header and footer. On a 297 mm sheet with 10 mm
    // margins, a 20 mm header and an 8 mm footer it is 249; a detail band of 249 or more is
    // refused, so at least one row fits with room to spare.
    const double corpo = l.papel.height() - l.margens.top() - l.margens.bottom()
                         - l.cabecalhoPagina.altura - l.rodapePagina.altura;
    if (corpo <= l.detalhe.altura)
        falha(c.origem, QStringLiteral("as faixas não cabem na página"));
    return l;
}

Layout lerLayoutArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroRelatorio(QStringLiteral("Layout não encontrado: ") + arquivo);
    // Only the file name, without its folder, goes into the error messages.
    return lerLayout(f.readAll(), QFileInfo(arquivo).fileName());
}

namespace {
// Each layout has its own heap object, so pointers handed out survive growth of the vector. They
// do not survive removal of that layout by carregar or adicionar, and a Relatorio keeps such a
// pointer for its whole life.
struct Catalogo {
    bool carregado = false;
    std::vector<std::shared_ptr<const Layout>> layouts;
};
Catalogo &catalogo()
{
    static Catalogo c;
    return c;
}
}  // namespace

QStringList Layouts::carregar(const QString &pasta)
{
    Catalogo &c = catalogo();
    c.layouts.clear();
    // Set before reading, so an empty or faulty folder is not read again on each lookup.
    c.carregado = true;
    QStringList problemas;
    const QDir dir(pasta);
    // Sorted by file name, which fixes the winner when two files declare the same layout name: the
    // lookups take the first match.
    for (const QString &n : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        try {
            c.layouts.push_back(std::make_shared<const Layout>(lerLayoutArquivo(dir.filePath(n))));
        } catch (const ErroRelatorio &e) {
            problemas << e.mensagem();
        }
    }
    return problemas;
}

const Layout *Layouts::obter(const QString &nome)
{
    if (!catalogo().carregado)
        carregar();
    for (const auto &l : catalogo().layouts)
        if (l->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return l.get();
    return nullptr;
}

QStringList Layouts::nomes()
{
    if (!catalogo().carregado)
        carregar();
    QStringList r;
    for (const auto &l : catalogo().layouts)
        r << l->nome;
    return r;
}

void Layouts::adicionar(Layout layout)
{
    // Loading has to come first. Otherwise the first later lookup would load the folder and clear
    // the layout added here.
    if (!catalogo().carregado)
        carregar();
    auto &ls = catalogo().layouts;
    // The comparison reads layout.nome, so the removal must be finished before layout is moved
    // from below.
    ls.erase(std::remove_if(ls.begin(), ls.end(),
                            [&](const auto &l) { return l->nome.compare(layout.nome, Qt::CaseInsensitive) == 0; }),
             ls.end());
    ls.push_back(std::make_shared<const Layout>(std::move(layout)));
}

// If several layouts declare the same command, the first in catalogue order supplies it. The
// pointer lies inside that layout and lives as long as it does.
const Comando *Layouts::comando(const QString &nome)
{
    if (!catalogo().carregado)
        carregar();
    for (const auto &l : catalogo().layouts)
        if (!l->comando.nome.isEmpty() && l->comando.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &l->comando;
    return nullptr;
}

}  // namespace jov::reports
