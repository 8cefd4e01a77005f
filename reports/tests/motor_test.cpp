// The report engine on fixture layouts: printing to PDF read back with poppler, pagination,
// grouping, the column check, the data commands and the preview.
#include "ComumRelatorios.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>

#include <algorithm>

namespace jov::reports::teste {
namespace {

// Rows for Fx_Lista, in the order given.
db::Recordset linhasLista(int quantas, const QString &obsPrimeira = QStringLiteral("obs curta"))
{
    // quantas must be at least 1: the first SELECT names the columns for the whole union and holds
    // the only :obs. Later rows match by position. Row 1 has every field filled, row 2 leaves the
    // telephones empty and the zone NULL, and the rest are filler with one line of text each.
    QString sql;
    for (int i = 1; i <= quantas; ++i) {
        if (i > 1)
            sql += QStringLiteral(" UNION ALL ");
        if (i == 1)
            sql += QStringLiteral("SELECT 1 AS Cod_eleitor, 'Ana Souza' AS Nome, '12345678' AS Tel, '912345678' AS Cel,"
                                  " '01310100' AS Cep, 7 AS Zona, 'Autorizado' AS \"Tab_Traducao_Placa.Desc\", :obs AS Obs");
        else if (i == 2)
            sql += QStringLiteral("SELECT 2, 'Bruno Lima', '', '', '12345678', NULL, 'Não autorizado', ''");
        else
            sql += QStringLiteral("SELECT %1, 'Pessoa %1', '33334444', '', '', 12, 'Instalado', ''").arg(i);
    }
    // The text is bound, not pasted into the SQL, so it may hold line breaks and thousands of
    // words without any quoting.
    return Db_Principal().sql(sql).setText(QStringLiteral("obs"), obsPrimeira).open();
}

class Motor : public BaseRelatorios {};

// A word of a written PDF with its page (1-based) and its top and bottom in mm from the
// paper's top edge, in pdftotext's reading order.
struct Palavra {
    int pagina;
    QString texto;
    // Distances grow downwards, so a word lies below another on the same page when its topo is
    // greater than the other's base.
    double topo, base;
};
std::vector<Palavra> pdfPalavras(const QString &arquivo)
{
    QProcess p;
    // With -bbox pdftotext writes each word as an element with its coordinates, grouped by page,
    // and the final dash sends the result to standard output. An empty output gives an empty
    // vector, on which the item count of esperarItensEmOrdem fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Matches either the start of a page or a word. Captures 1 and 2 are the top and bottom of the
    // word and capture 3 is its text; a page match leaves all three empty.
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">([^<]*)</word>"));
    std::vector<Palavra> r;
    int pagina = 0;
    // Matches arrive in document order, so the page counter, raised from 0 at each page start, is
    // right for the words that follow. Coordinates are in points, 72 to the inch, and 25.4 / 72
    // turns them into mm: 36 points give 12.7 mm.
    for (const QRegularExpressionMatch &m : re.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page")))
            ++pagina;
        else
            r.push_back({pagina, m.captured(3), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    }
    return r;
}

// "item001" to "item<quantas>" (or another prefix), joined by the separator.
QString itens(int quantas, const QString &separador, const QString &prefixo = QStringLiteral("item"))
{
    QStringList l;
    // Numbers are padded to at least three digits, so 7 gives item007, while 2600 keeps its four
    // digits as item2600.
    for (int i = 1; i <= quantas; ++i)
        l << prefixo + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    return l.join(separador);
}

// The item words of a PDF, in reading order, each with its page.
std::vector<Palavra> palavrasItem(const std::vector<Palavra> &todas, const QString &prefixo = QStringLiteral("item"))
{
    // The comparison is case-sensitive, so the prefix "nome" does not pick up a "Nome" caption.
    // Different prefixes let two texts of one PDF be checked apart.
    std::vector<Palavra> r;
    for (const Palavra &w : todas)
        if (w.texto.startsWith(prefixo))
            r.push_back(w);
    return r;
}

// Every item of 1..quantas once and in order, each whole between the page header (which ends
// 16 mm from the top) and the page footer (which starts 279 mm from the top), give or take
// what the PDF reader adds around a word's glyphs.
void esperarItensEmOrdem(const std::vector<Palavra> &palavras, int quantas, const QString &prefixo = QStringLiteral("item"))
{
    const std::vector<Palavra> lidas = palavrasItem(palavras, prefixo);
    // The count catches lines lost or printed twice where a page is cut. ASSERT also protects the
    // indexing below, but it leaves only this helper: the calling test goes on.
    ASSERT_EQ(int(lidas.size()), quantas);
    for (int i = 0; i < quantas; ++i) {
        const Palavra &w = lidas[size_t(i)];
        // Index i must hold number i + 1. Together with the count, this proves that each item
        // occurs once and in order.
        EXPECT_EQ(w.texto, prefixo + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        // The limits allow 0.3 mm beyond the 16 and 279 mm edges.
        EXPECT_GE(w.topo, 15.7) << w.texto.toStdString() << " on page " << w.pagina;
        EXPECT_LE(w.base, 279.3) << w.texto.toStdString() << " on page " << w.pagina;
        if (i > 0)
            EXPECT_GE(w.pagina, lidas[size_t(i) - 1].pagina);
    }
}

int contar(const std::vector<Palavra> &palavras, const QString &texto, int pagina = 0)
{
    // Whole words are compared, so a phrase cannot be found and callers pick one word of it, such
    // as "Lista" from the title. Page 0 means the whole document, as real pages start at 1.
    return int(std::count_if(palavras.begin(), palavras.end(), [&](const Palavra &w) {
        return w.texto == texto && (pagina == 0 || w.pagina == pagina);
    }));
}

TEST_F(Motor, ListPrintsCaptionsAndFormattedValues)
{
    Relatorio r(QStringLiteral("Fx_Lista"));
    // The rows are handed over ready, so no saved command runs for this layout; texto sets the
    // label Lbl_1 for this report.
    r.fonte(linhasLista(2)).texto(QStringLiteral("Lbl_1"), QStringLiteral("Cidade = Santos"));
    const QString arquivo = pdf(QStringLiteral("lista"));
    ASSERT_TRUE(r.exportarPdf(arquivo));
    const QString t = pdfTexto(arquivo);
    // The format belongs to the field, not to the value: 12345678 prints as 1234-5678 in the first
    // row's telephone and as 12.345-678 in the second row's postal code.
    for (const char *esperado : {"Lista de teste", "sábado, 26 de dezembro de 2026", "Cidade = Santos", "Cod", "Nome",
                                 "Res:", "Cel:", "Cep:", "Zona", "Placa", "1234-5678", "91234-5678", "01.310-100",
                                 "12.345-678", "0007", "Autorizado", "Não autorizado", "obs curta",
                                 "JOV - Jovitra", "Pagina 1/1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Bruno has no telephones and no zone: nothing between his name and his postal code.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Bruno Lima\\s+12\\.345-678\\s+Não autorizado"))))
        << t.toStdString();
    // The second row's NULL zone has to print as nothing, not as a padded zero.
    EXPECT_FALSE(t.contains(QStringLiteral("0000")));
}

TEST_F(Motor, PageCountIsKnownOnThePageFooterOfEveryPage)
{
    Relatorio r(QStringLiteral("Fx_Lista"));
    // Thirty rows are more than the 22 that fit on page 1, and too few for a third page.
    r.fonte(linhasLista(30));
    const QString arquivo = pdf(QStringLiteral("duas"));
    ASSERT_TRUE(r.exportarPdf(arquivo));
    EXPECT_EQ(pdfPaginas(arquivo), 2);
    const QString t = pdfTexto(arquivo);
    // Page 1 can show the total of 2 only if the whole report is divided into pages before its
    // first footer is painted.
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina 1/2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina 2/2")));
    // The page header repeats on page 2, the report header does not.
    EXPECT_EQ(t.count(QStringLiteral("Res:")), 2);
    EXPECT_EQ(t.count(QStringLiteral("Lista de teste")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Pessoa 30")));
}

TEST_F(Motor, GrowingTextIsMeasuredBeforeThePagesAreCounted)
{
    // 22 rows of one text line fit on page 1.
    Relatorio curto(QStringLiteral("Fx_Lista"));
    // The page count comes from the document itself, before any PDF is written.
    curto.fonte(linhasLista(22));
    EXPECT_EQ(curto.documento()->paginas(), 1);

    // Sixty words wrap over several lines, and the last word marks the end of the text, so finding
    // it in the PDF shows that nothing was cut off.
    QString longa;
    for (int i = 0; i < 60; ++i)
        longa += QStringLiteral("palavra%1 ").arg(i);
    longa += QStringLiteral("fimdaobservacao");
    Relatorio comprido(QStringLiteral("Fx_Lista"));
    // The row count is the same as above, so only the height of the first row's text can cause the
    // second page.
    comprido.fonte(linhasLista(22, longa));
    auto doc = comprido.documento();
    EXPECT_EQ(doc->paginas(), 2);
    const QString arquivo = pdf(QStringLiteral("cresce"));
    ASSERT_TRUE(doc->exportarPdf(arquivo));
    const QString t = pdfTexto(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("fimdaobservacao")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina 1/2")));
}

// A growing text taller than a page goes on over the next pages, each with its page header
// and footer, cut between whole lines; the rest of its band prints once.
TEST_F(Motor, ATextTallerThanAPageContinuesOnTheNextPages)
{
    // The first case has 180 lines ended by line breaks. The second is one run of 2600 words,
    // where the engine has to find the line ends itself before it can cut between them.
    const struct {
        const char *caso;
        int itens;
        const char *separador;
    } casos[] = {{"one line each", 180, "\n"}, {"wrapped", 2600, " "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Relatorio r(QStringLiteral("Fx_Lista"));
        r.fonte(linhasLista(3, itens(c.itens, QString::fromLatin1(c.separador))));
        const QString arquivo = pdf(QString::fromLatin1(c.caso));
        ASSERT_TRUE(r.exportarPdf(arquivo));
        const int paginas = pdfPaginas(arquivo);
        // With three pages or more, at least one page holds nothing but the middle of the text,
        // which is neither the start nor the end of its band.
        ASSERT_GE(paginas, 3);
        const std::vector<Palavra> palavras = pdfPalavras(arquivo);
        esperarItensEmOrdem(palavras, c.itens);
        // The caption from the page header and the page number from the footer must appear once on
        // each page, including those filled by the continued text alone.
        for (int pg = 1; pg <= paginas; ++pg) {
            EXPECT_EQ(contar(palavras, QStringLiteral("Res:"), pg), 1) << "page " << pg;
            EXPECT_EQ(contar(palavras, QStringLiteral("%1/%2").arg(pg).arg(paginas), pg), 1) << "page " << pg;
        }
        // The title and the first row's name and telephone must not be repeated on the
        // continuation pages. "Obs:" counts 3 because each of the three rows prints it once.
        EXPECT_EQ(contar(palavras, QStringLiteral("Lista")), 1);
        EXPECT_EQ(contar(palavras, QStringLiteral("Souza")), 1);
        EXPECT_EQ(contar(palavras, QStringLiteral("1234-5678")), 1);
        EXPECT_EQ(contar(palavras, QStringLiteral("Obs:")), 3);
        // The rows after it follow the end of the text.
        const Palavra ultimo = palavrasItem(palavras).back();
        const auto bruno = std::find_if(palavras.begin(), palavras.end(),
                                        [](const Palavra &w) { return w.texto == QLatin1String("Bruno"); });
        ASSERT_NE(bruno, palavras.end());
        EXPECT_EQ(contar(palavras, QStringLiteral("Bruno")), 1);
        // No page break is forced after a long text: the next row starts on the page where the
        // text ends, below its last line.
        EXPECT_EQ(bruno->pagina, ultimo.pagina);
        EXPECT_GT(bruno->topo, ultimo.base);
        EXPECT_EQ(contar(palavras, QStringLiteral("Pessoa")), 1);
    }
}

// A text taller than a page, after other rows, starts on their page when its row's fields and
// first line fit below them, else at the top of the next page.
TEST_F(Motor, ALongTextStartsWhereItsFirstLinesFit)
{
    // Page 1 takes 22 rows of one line. After 21 rows the long one is the 22nd and still has room
    // for its first line; after 22 it has to start on page 2.
    const struct {
        int antes, pagina;
    } casos[] = {{21, 1}, {22, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.antes);
        Relatorio r(QStringLiteral("Fx_Lista"));
        // The recursive part counts from 1 to antes. ORDER BY 1 sorts the whole union by code, and
        // code 99 keeps the long row last as long as antes stays below 99.
        r.fonte(Db_Principal().sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :antes) "
            "SELECT i AS Cod_eleitor, 'Pessoa ' || i AS Nome, '' AS Tel, '' AS Cel, '' AS Cep, 1 AS Zona, "
            "'' AS \"Tab_Traducao_Placa.Desc\", '' AS Obs FROM n "
            "UNION ALL SELECT 99, 'Zeca Longo', '', '', '', 1, '', :obs ORDER BY 1"))
            .setInt(QStringLiteral("antes"), c.antes).setText(QStringLiteral("obs"), itens(180, QStringLiteral("\n"))).open());
        const QString arquivo = pdf(QStringLiteral("depois%1").arg(c.antes));
        ASSERT_TRUE(r.exportarPdf(arquivo));
        const std::vector<Palavra> palavras = pdfPalavras(arquivo);
        esperarItensEmOrdem(palavras, 180);
        // The short rows all stay on page 1 in both cases, so the break can only fall directly
        // before the long row.
        EXPECT_EQ(contar(palavras, QStringLiteral("Pessoa"), 1), c.antes);
        // The name and the first line of the text must share a page, so that the row's fields are
        // not left alone at the foot of the page before.
        EXPECT_EQ(contar(palavras, QStringLiteral("Zeca"), c.pagina), 1);
        EXPECT_EQ(contar(palavras, QStringLiteral("item001"), c.pagina), 1);
    }
}

TEST_F(Motor, ATextThatJustFitsStaysOnItsPage)
{
    // The longest text whose row still fits on page 1, and one line more.
    auto documento = [&](int n) {
        // The document is used after this local Relatorio is gone, so it must not depend on r
        // staying alive.
        Relatorio r(QStringLiteral("Fx_Lista"));
        r.fonte(linhasLista(1, itens(n, QStringLiteral("\n"))));
        return r.documento();
    };
    // Finds the limit by trying one line more each time, so the test needs no fixed line count,
    // which would depend on the font. The loop tests cabe + 1 only; the export below confirms that
    // cabe itself fits on one page. The bound of 200 ends the search if the page count never
    // rises, and the ASSERT then reports it.
    int cabe = 10;
    while (cabe < 200 && documento(cabe + 1)->paginas() == 1)
        ++cabe;
    ASSERT_LT(cabe, 200);

    const QString umaPagina = pdf(QStringLiteral("cabe"));
    ASSERT_TRUE(documento(cabe)->exportarPdf(umaPagina));
    EXPECT_EQ(pdfPaginas(umaPagina), 1);
    std::vector<Palavra> palavras = pdfPalavras(umaPagina);
    esperarItensEmOrdem(palavras, cabe);
    EXPECT_EQ(contar(palavras, QStringLiteral("1/1")), 1);

    // One line more: only that line goes on to page 2.
    const QString duas = pdf(QStringLiteral("passa"));
    ASSERT_TRUE(documento(cabe + 1)->exportarPdf(duas));
    EXPECT_EQ(pdfPaginas(duas), 2);
    palavras = pdfPalavras(duas);
    esperarItensEmOrdem(palavras, cabe + 1);
    const std::vector<Palavra> lidas = palavrasItem(palavras);
    // The vector starts at 0, so index cabe - 1 is the last line that fitted and index cabe is the
    // added one.
    EXPECT_EQ(lidas[size_t(cabe) - 1].pagina, 1);
    EXPECT_EQ(lidas[size_t(cabe)].pagina, 2);
    EXPECT_EQ(contar(palavras, QStringLiteral("1/2"), 1), 1);
    EXPECT_EQ(contar(palavras, QStringLiteral("2/2"), 2), 1);
    // Page 2 holds a single line of text and still needs its complete header and footer, while the
    // name of the row is not printed again.
    EXPECT_EQ(contar(palavras, QStringLiteral("Res:"), 2), 1);
    EXPECT_EQ(contar(palavras, QStringLiteral("Souza")), 1);
}

// Long texts in a grouped list: the group header stays on the page where the band starts, two
// growing texts side by side
// (in different sizes) each go on over the pages, and the elements below them print after
// the longer one ends.
TEST_F(Motor, AGroupHeaderStaysWithTheStartOfALongText)
{
    Relatorio r(QStringLiteral("Fx_Notas"));
    // Fifteen short rows for Santos come first, so the Campinas group begins part of the way down
    // page 1. Its first row has two long texts, "Bia" with 70 more lines in Nome and 150 lines in
    // Obs, and Caio follows in the same group.
    r.fonte(Db_Principal().sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15) "
        "SELECT 'Santos' AS Cidade, 'Pessoa' AS Nome, 'curta' AS Obs FROM n "
        "UNION ALL SELECT 'Campinas', :nome, :longa UNION ALL SELECT 'Campinas', 'Caio', 'breve'"))
        .setText(QStringLiteral("nome"), QStringLiteral("Bia\n") + itens(70, QStringLiteral("\n"), QStringLiteral("nome")))
        .setText(QStringLiteral("longa"), itens(150, QStringLiteral("\n"))).open());
    const QString arquivo = pdf(QStringLiteral("notas"));
    ASSERT_TRUE(r.exportarPdf(arquivo));
    const int paginas = pdfPaginas(arquivo);
    ASSERT_GE(paginas, 3);
    const std::vector<Palavra> palavras = pdfPalavras(arquivo);
    // The two texts are printed side by side, so their words can mix in the reading order; the
    // prefixes separate them and each is checked for order on its own.
    esperarItensEmOrdem(palavras, 150);
    esperarItensEmOrdem(palavras, 70, QStringLiteral("nome"));
    // The shorter text has to pass page 2 as well, otherwise only one of the two columns would be
    // cut more than once.
    EXPECT_GT(palavrasItem(palavras, QStringLiteral("nome")).back().pagina, 2);
    const std::vector<Palavra> lidas = palavrasItem(palavras);
    // The search result is dereferenced at once, so texto must be a word that occurs in the PDF.
    auto primeira = [&](const char *texto) {
        return *std::find_if(palavras.begin(), palavras.end(), [&](const Palavra &w) { return w.texto == QLatin1String(texto); });
    };
    // The group header prints once and is not repeated on the pages where the long row continues.
    ASSERT_EQ(contar(palavras, QStringLiteral("Campinas")), 1);
    const Palavra campinas = primeira("Campinas"), bia = primeira("Bia"), caio = primeira("Caio");
    EXPECT_EQ(primeira("Santos").pagina, 1);
    // The group header, the name and the first lines of both texts must all be on page 1; a header
    // left there while its row moved to page 2 would fail here.
    EXPECT_EQ(campinas.pagina, 1);
    EXPECT_EQ(bia.pagina, 1);
    EXPECT_EQ(lidas.front().pagina, 1);
    EXPECT_EQ(primeira("nome001").pagina, 1);
    EXPECT_GT(bia.topo, campinas.base);
    EXPECT_EQ(contar(palavras, QStringLiteral("Bia")), 1);
    // "Fim do registro" once a row, Bia's below her last line, then Caio.
    EXPECT_EQ(contar(palavras, QStringLiteral("Fim")), 17);
    // Collects the closing captions below the last item on its page. The words are in reading
    // order, so the first one found belongs to Bia's row, and Caio has to start below it. The
    // total of 17 above is 15 short rows, Bia and Caio.
    std::vector<Palavra> fins;
    for (const Palavra &w : palavras)
        if (w.texto == QLatin1String("Fim") && w.pagina == lidas.back().pagina && w.topo > lidas.back().base)
            fins.push_back(w);
    ASSERT_FALSE(fins.empty());
    EXPECT_EQ(caio.pagina, lidas.back().pagina);
    EXPECT_GT(caio.topo, fins.front().base);
    // Header and footer are checked on each page, since the pages in the middle hold only
    // continued text.
    for (int pg = 1; pg <= paginas; ++pg) {
        EXPECT_EQ(contar(palavras, QStringLiteral("Notas"), pg), 1) << "page " << pg;
        EXPECT_EQ(contar(palavras, QStringLiteral("%1/%2").arg(pg).arg(paginas), pg), 1) << "page " << pg;
    }
}

TEST_F(Motor, GroupsPrintInTheOrderOfTheQueryRows)
{
    Relatorio r(QStringLiteral("Fx_Grupos"));
    // The rows of Santos and Campinas alternate, so an engine that opened a new group at each
    // change of value would give five groups instead of three.
    r.fonte(Db_Principal().openSql(QStringLiteral(
        "SELECT 'Santos' AS Cidade, 'litoral' AS \"Grupo.Rotulo\", 'Carla' AS Nome"
        " UNION ALL SELECT 'Campinas', 'interior', 'Ana'"
        " UNION ALL SELECT 'Santos', 'litoral', 'Bruno'"
        " UNION ALL SELECT 'Campinas', 'interior', 'Dora'"
        " UNION ALL SELECT 'Atibaia', 'interior', 'Eva'")));
    auto doc = r.documento();
    // Groups stand in the order in which their city first appears, not in alphabetical order, and
    // linhas holds row numbers from 0: Santos has rows 0 and 2. The ASSERT guards the three index
    // accesses that follow.
    ASSERT_EQ(doc->dados().grupos().size(), 3u);
    EXPECT_EQ(doc->dados().grupos()[0].linhas, (std::vector<int>{0, 2}));
    EXPECT_EQ(doc->dados().grupos()[1].linhas, (std::vector<int>{1, 3}));
    EXPECT_EQ(doc->dados().grupos()[2].linhas, (std::vector<int>{4}));

    const QString arquivo = pdf(QStringLiteral("grupos"));
    ASSERT_TRUE(doc->exportarPdf(arquivo));
    const QString t = pdfTexto(arquivo);
    // Each search starts after the previous hit, so the list checks the order as well as the
    // presence, and the second "interior" cannot be the one already found. A missing text gives
    // -1; keeping the larger position lets the rest of the list still be searched from the last
    // hit.
    int ultimo = -1;
    for (const char *s : {"Pessoas por cidade", "Santos", "litoral", "Carla", "Bruno", "Campinas", "interior", "Ana",
                          "Dora", "Atibaia", "interior", "Eva", "Pag.: 1/1"}) {
        const int pos = int(t.indexOf(QString::fromUtf8(s), ultimo + 1));
        EXPECT_GT(pos, ultimo) << s << "\n" << t.toStdString();
        ultimo = std::max(ultimo, pos);
    }
    // One header per group: a city whose rows are not adjacent in the query must not print its
    // header twice.
    EXPECT_EQ(t.count(QStringLiteral("Cidade:")), 3);
}

TEST_F(Motor, ColumnCheckFindsWhatTheCommandDoesNotReturn)
{
    const Layout lista = fixture(QStringLiteral("Fx_Lista"));
    // Case does not matter; a qualified name is a column of that very name.
    EXPECT_EQ(colunasAusentes(lista, {QStringLiteral("COD_ELEITOR"), QStringLiteral("nome"), QStringLiteral("tel"),
                                      QStringLiteral("Cel"), QStringLiteral("zona"),
                                      QStringLiteral("tab_traducao_placa.desc"), QStringLiteral("Obs")}),
              QStringList{QStringLiteral("Cep")});
    // The plain name Desc does not stand in for Tab_Traducao_Placa.Desc: the whole qualified name
    // must be among the returned columns.
    EXPECT_EQ(colunasAusentes(lista, {QStringLiteral("Cod_eleitor"), QStringLiteral("Nome"), QStringLiteral("Tel"),
                                      QStringLiteral("Cel"), QStringLiteral("Cep"), QStringLiteral("Zona"),
                                      QStringLiteral("Desc"), QStringLiteral("Obs")}),
              QStringList{QStringLiteral("Tab_Traducao_Placa.Desc")});

    // Grouped: the child rows' prefix may be left out; grouping columns are checked too.
    const Layout grupos = fixture(QStringLiteral("Fx_Grupos"));
    EXPECT_TRUE(colunasAusentes(grupos, {QStringLiteral("Cidade"), QStringLiteral("Grupo.Rotulo"), QStringLiteral("Nome")}).isEmpty());
    // A missing grouping column is reported under its full name, dot included.
    EXPECT_EQ(colunasAusentes(grupos, {QStringLiteral("Cidade"), QStringLiteral("Nome")}),
              QStringList{QStringLiteral("Grupo.Rotulo")});

    // Against the saved query in the database.
    EXPECT_TRUE(verificarLayout(Db_Principal(), QStringLiteral("Fx_Contagem")).isEmpty());
    // The column is changed in this local Layout only, so the check has exactly one name to report
    // that the saved query lacks.
    Layout errado = fixture(QStringLiteral("Fx_Contagem"));
    errado.detalhe.elementos[1].coluna = QStringLiteral("Inexistente");
    EXPECT_EQ(verificarLayout(Db_Principal(), errado), QStringList{QStringLiteral("Inexistente")});
    // A command that fails and a layout name that does not exist are both reported as one entry in
    // the list, not as an exception. Only the number of entries is checked, not their wording.
    EXPECT_EQ(verificarLayout(Db_Principal(), QStringLiteral("Fx_Grupos")).size(), 1);
    EXPECT_EQ(verificarLayout(Db_Principal(), QStringLiteral("Fx_Sem_Layout")).size(), 1);
}

TEST_F(Motor, ACommandRunAgainReadsAfresh)
{
    // The registry is still empty, so the first count is 0; this print also leaves the command
    // open for the steps below.
    QString t = pdfTexto(imprimirParaPdf(QStringLiteral("Fx_Contagem")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total:\\s+0")))) << t.toStdString();
    EXPECT_TRUE(DE::aberto(QStringLiteral("Fx_Contagem")));
    // Results are found by name without regard to case: fx_contagem reaches the command opened as
    // Fx_Contagem.
    EXPECT_EQ(DE::resultado(QStringLiteral("fx_contagem"))->valor(0, 0).toInt(), 0);
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Fx_Contagem")});

    // The command is still open with its result of 0. The next print shows 1 only if it runs the
    // query again.
    Db_Principal().execSql(QStringLiteral("INSERT INTO eleitor (Nome) VALUES ('Fulano')"), db::WriteMode::FailOnError);
    t = pdfTexto(imprimirParaPdf(QStringLiteral("Fx_Contagem")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total:\\s+1")))) << t.toStdString();
    // The product line without page numbers.
    EXPECT_TRUE(t.contains(QStringLiteral("JOV - Jovitra")));
    EXPECT_FALSE(t.contains(QStringLiteral("1/1")));

    // The backup closes the report connection; the next print opens it again.
    DE::fecharConexao();
    // Closing the connection must also close the command that was open on it.
    EXPECT_FALSE(DE::conexaoAberta());
    EXPECT_FALSE(DE::aberto(QStringLiteral("Fx_Contagem")));
    // Db_Principal can still write while the report connection is closed. A total of 2 shows that
    // the next print reopened the connection and read both rows.
    Db_Principal().execSql(QStringLiteral("INSERT INTO eleitor (Nome) VALUES ('Beltrano')"), db::WriteMode::FailOnError);
    t = pdfTexto(imprimirParaPdf(QStringLiteral("Fx_Contagem")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total:\\s+2"))));
    // None of the prints, including the one after the closing, may have raised a message.
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_F(Motor, AFailingCommandShowsOneMessageAndNoPreview)
{
    EXPECT_FALSE(imprimir(QStringLiteral("Fx_Grupos")));
    // ASSERT, because the next lines read the first entry. Only the start of the message is
    // compared, so any detail after it may vary.
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Critico);
    EXPECT_TRUE(msgs->registro[0].texto.startsWith(QStringLiteral("Não foi possível imprimir o relatório Fx_Grupos.")));
    EXPECT_TRUE(exibicao->exibidas.isEmpty());

    // Clears the record so that the counts start again: the unknown layout adds the first message,
    // and the two arguments to a command that is printed elsewhere without any add the second.
    msgs->limpar();
    EXPECT_FALSE(imprimir(QStringLiteral("Dr_Nao_Existe")));
    EXPECT_EQ(msgs->registro.size(), 1);
    EXPECT_FALSE(imprimir(QStringLiteral("Fx_Contagem"), {1, 2}));
    EXPECT_EQ(msgs->registro.size(), 2);
}

TEST_F(Motor, CallerAdditionsHoldForOneRunOnly)
{
    QImage foto(40, 20, QImage::Format_RGB32);
    foto.fill(Qt::red);
    Relatorio primeira(QStringLiteral("Fx_Lista"));
    // The picture, the label and the title belong to this Relatorio and must not reach the layout
    // that the second one loads by the same name.
    primeira.fonte(linhasLista(1)).imagem(QStringLiteral("Image1"), foto).texto(QStringLiteral("Lbl_1"), QStringLiteral("Filtro A"))
        .titulo(QStringLiteral("Outro título"));
    const QString a = pdf(QStringLiteral("com"));
    ASSERT_TRUE(primeira.exportarPdf(a));
    EXPECT_GE(pdfImagens(a), 1);
    EXPECT_TRUE(pdfTexto(a).contains(QStringLiteral("Outro título")));

    Relatorio segunda(QStringLiteral("Fx_Lista"));
    segunda.fonte(linhasLista(1));
    const QString b = pdf(QStringLiteral("sem"));
    ASSERT_TRUE(segunda.exportarPdf(b));
    // No picture, no filter label and the title back to its own text: anything stored in the
    // shared layout by the first run would show up here.
    EXPECT_EQ(pdfImagens(b), 0);
    const QString t = pdfTexto(b);
    EXPECT_FALSE(t.contains(QStringLiteral("Filtro A")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de teste")));
}

TEST_F(Motor, PreviewPaintsOnlyThePagesInView)
{
    Relatorio r(QStringLiteral("Fx_Lista"));
    // Four hundred rows give 15 pages or more, so painting the whole report would far exceed the
    // limit of 3 below, and page index 10 is sure to exist.
    r.fonte(linhasLista(400));
    auto doc = r.documento();
    ASSERT_GE(doc->paginas(), 15);
    Frm_Visualizacao v(doc);
    EXPECT_EQ(v.objectName(), QStringLiteral("Fx_Lista"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Lista de teste"));
    // Creating the window must not paint any page; the counter starts to move when the window is
    // rendered, which grab forces.
    EXPECT_EQ(v.paginasPintadas(), 0);
    v.show();
    v.grab();
    EXPECT_GE(v.paginasPintadas(), 1);
    EXPECT_LE(v.paginasPintadas(), 3);
    EXPECT_EQ(v.Lbl_Paginas->text(), QStringLiteral("de %1").arg(doc->paginas()));

    // irPara and paginaAtual count pages from 0, while the page box shows them from 1, so index 10
    // is displayed as 11.
    v.irPara(10);
    // The counter adds up over the life of the window, so the pages painted by one step are the
    // difference from this value.
    const int antes = v.paginasPintadas();
    v.grab();
    EXPECT_EQ(v.paginaAtual(), 10);
    EXPECT_EQ(v.Txt_Pagina->value(), 11);
    EXPECT_LE(v.paginasPintadas() - antes, 3);
    v.Bt_Ultima->click();
    EXPECT_EQ(v.paginaAtual(), doc->paginas() - 1);
    EXPECT_FALSE(v.Bt_Proxima->isEnabled());
    // Zooming changes the height of the pages, so the scroll position has to be worked out again;
    // the current page must stay the same.
    v.definirZoom(2.0);
    EXPECT_EQ(v.paginaAtual(), doc->paginas() - 1);

    // Printing goes to the chosen printer (a PDF file here), every page.
    const QString arquivo = pdf(QStringLiteral("impressora"));
    // Takes the place of the printer dialog: it points the printer at a PDF file and returns true,
    // as if the user had accepted. The file name is captured by value, so the stored function does
    // not refer to a local variable of this test.
    dialogos().impressora = [arquivo](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(arquivo);
        return true;
    };
    v.imprimir();
    // Printing covers all the pages, including those the preview has never painted.
    EXPECT_EQ(pdfPaginas(arquivo), doc->paginas());
}

// A report of thousands of pages: every page can be reached, the last one included (a view
// as tall as the whole report would pass Qt's widget height limit).
TEST_F(Motor, PreviewReachesTheLastPageOfAVeryLongReport)
{
    Relatorio r(QStringLiteral("Fx_Lista"));
    // The query generates the 200,000 rows itself, so nothing has to be inserted first.
    r.fonte(Db_Principal().openSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
        "SELECT i AS Cod_eleitor, 'Pessoa ' || i AS Nome, '33334444' AS Tel, '' AS Cel, '' AS Cep, 12 AS Zona, "
        "'Instalado' AS \"Tab_Traducao_Placa.Desc\", '' AS Obs FROM n")));
    auto doc = r.documento();
    Frm_Visualizacao v(doc);
    v.definirZoom(2.0);
    // Height of a page in pixels at zoom 2, from mm through inches at 96 pixels each: a page of
    // 297 mm gives about 2245 pixels. The ASSERT then makes sure that the pages together really
    // exceed the largest height Qt allows for a widget, without which this test would prove
    // nothing.
    const double alturaPagina = doc->papel().height() / 25.4 * 96.0 * 2.0;
    ASSERT_GT(doc->paginas() * alturaPagina, double(QWIDGETSIZE_MAX));
    v.show();
    v.Bt_Ultima->click();
    EXPECT_EQ(v.paginaAtual(), doc->paginas() - 1);
    EXPECT_EQ(v.Txt_Pagina->value(), doc->paginas());
    // One page back from the end checks that single pages can still be told apart at this depth,
    // and the counts below that only the pages in view are painted.
    v.irPara(doc->paginas() - 2);
    EXPECT_EQ(v.paginaAtual(), doc->paginas() - 2);
    const int antes = v.paginasPintadas();
    v.grab();
    EXPECT_GE(v.paginasPintadas() - antes, 1);
    EXPECT_LE(v.paginasPintadas() - antes, 3);
}

TEST_F(Motor, StandardFilteredListHeaderTakesTheCallersLabels)
{
    Relatorio r(QStringLiteral("Fx_Filtrado"));
    // The labels are plain texts set by the caller, the total included: the engine does not count
    // the two rows for Lbl_Total.
    r.fonte(Db_Principal().openSql(QStringLiteral("SELECT 'Ana' AS Nome UNION ALL SELECT 'Bia'")))
        .texto(QStringLiteral("Lbl_ORD_POR"), QStringLiteral("Nome"))
        .texto(QStringLiteral("lbl_1"), QStringLiteral("Cidade igual a Santos"))
        .texto(QStringLiteral("Lbl_Total"), QStringLiteral("2"));
    const QString arquivo = pdf(QStringLiteral("filtrado"));
    ASSERT_TRUE(r.exportarPdf(arquivo));
    const QString t = pdfTexto(arquivo);
    // The texts must follow one another from top to bottom. Order matters for the total: "2" is
    // searched only after its caption, so the 2026 in the date cannot satisfy it.
    int ultimo = -1;
    for (const char *s : {"Relatório cadastral", "sábado, 26 de dezembro de 2026", "Ordenado por:", "Nome", "Filtros:",
                          "Cidade igual a Santos", "Total de registros:", "2", "Ana", "Bia", "JOV - Jovitra",
                          "Pag.: 1/1"}) {
        const int pos = int(t.indexOf(QString::fromUtf8(s), ultimo + 1));
        EXPECT_GT(pos, ultimo) << s << "\n" << t.toStdString();
        ultimo = std::max(ultimo, pos);
    }
}

TEST(Layouts, FileProblemsAreNamed)
{
    // Each text breaks one rule: JSON cut short, no name, no detail band, an element with neither
    // field nor label, a box of three numbers, an unknown alignment, a command with nothing but a
    // name, a band 500 high and an unknown footer model.
    const char *ruins[] = {
        "{",
        "{\"detalhe\": {\"altura\": 5}}",
        "{\"nome\": \"X\"}",
        "{\"nome\": \"X\", \"detalhe\": {\"altura\": 5, \"elementos\": [{\"caixa\": [0,0,1,1]}]}}",
        "{\"nome\": \"X\", \"detalhe\": {\"altura\": 5, \"elementos\": [{\"campo\": \"A\", \"caixa\": [0,0,1]}]}}",
        "{\"nome\": \"X\", \"detalhe\": {\"altura\": 5, \"elementos\": [{\"rotulo\": \"A\", \"caixa\": [0,0,1,1], \"alinhar\": \"meio\"}]}}",
        "{\"nome\": \"X\", \"comando\": {\"nome\": \"C\"}, \"detalhe\": {\"altura\": 5}}",
        "{\"nome\": \"X\", \"detalhe\": {\"altura\": 500}}",
        "{\"nome\": \"X\", \"detalhe\": {\"altura\": 5}, \"rodapePagina\": {\"modelo\": \"outro\"}}",
    };
    for (const char *json : ruins)
        EXPECT_THROW(lerLayout(QByteArray(json), QStringLiteral("x.json")), ErroRelatorio) << json;
    // The smallest layout accepted is a name and a detail band with its height. It shows that the
    // texts above fail for their own fault and not because the reader rejects everything.
    EXPECT_NO_THROW(lerLayout(QByteArray("{\"nome\": \"X\", \"detalhe\": {\"altura\": 5}}")));
}

}  // namespace
}  // namespace jov::reports::teste
