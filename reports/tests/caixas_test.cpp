// Every shipped layout printed from rows with every field at its longest: read back word by
// word with pdftotext -bbox, no word leaves the box of the element that drew it, no caption
// is cut, and values of a fixed form (telephones of 8 and 9 digits, postal codes, dates,
// amounts, codes) print whole.
#include "ComumRelatorios.h"
#include "relatorios_fixture.h"

#include <QImage>
#include <QRegularExpression>

namespace jov::reports::teste {
namespace {

// A word as pdftotext reports it, in the units and page numbering of TextoColocado, so that
// conferir can compare the two without converting.
struct PalavraPdf {
    int pagina;  // 0-based
    QString texto;
    QRectF caixa;  // mm from the paper's top-left corner
};

// Runs pdftotext and reads its markup from standard output. When the tool is missing, fails or
// passes the 60 seconds, little or nothing is read and the list may come back empty; conferir
// asserts against that.
std::vector<PalavraPdf> palavrasPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Page tags and words are matched by one expression in a single pass, so the page counter
    // moves in step with the words. The page alternative captures nothing. A word's text ends at
    // the next "<", since a "<" inside the text arrives escaped.
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([^\"]*)\" yMin=\"([^\"]*)\" xMax=\"([^\"]*)\" yMax=\"([^\"]*)\">([^<]*)</word>"));
    std::vector<PalavraPdf> r;
    // A page tag comes before its words, so counting from -1 makes the first page 0.
    int pagina = -1;
    // pdftotext gives points of 1/72 inch: an xMin of 72 becomes 25.4 mm.
    constexpr double mm = 25.4 / 72;
    for (const QRegularExpressionMatch &m : re.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        r.push_back({pagina, t, QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                                       QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))});
    }
    return r;
}

// A text of n characters in words of a name's width.
QString longo(int n)
{
    static const QString frase = QStringLiteral("Wanderley Monteiro Albuquerque Maranhão Gonçalves ");
    QString t;
    while (t.size() < n)
        t += frase;
    // The phrase is 50 characters with its final space. When the cut falls on a space the result
    // is one shorter than n: longo(10) is "Wanderley", 9 characters, while longo(120) is two
    // phrases and "Wanderley Monteiro A".
    return t.left(n).trimmed();
}

// What a column holds at its longest, and whether it must print whole.
struct Valor {
    // The value as the row holds it, before the element's format is applied.
    QString texto;
    // True for values of a fixed form, which conferir refuses to see cut; false for free text,
    // which may be cut at the end of its box.
    bool inteiro;
};
// Decides by the format first, then by the column's name, then by the known maximum lengths. The
// order matters: a code column with the format "000#" gets "9999" and not the seven digits given
// to unformatted codes.
Valor maisLongo(const QString &coluna, const QString &formato, bool cresce, int linha)
{
    // A column qualified by its table is judged by the part after the last point, in lower case,
    // which is how the names below are written.
    const QString c = coluna.section(QLatin1Char('.'), -1).toLower();
    // Layouts name their formats; the element holds the format itself.
    const QString &f = formato;
    // The two rows carry the two lengths of telephone, so one report shows both "1234-5678" and
    // "91234-5678".
    if (f == QLatin1String("####\"-\"####"))
        return {linha == 0 ? QStringLiteral("12345678") : QStringLiteral("912345678"), true};
    if (f == QLatin1String("##\".\"###\"-\"###"))
        return {QStringLiteral("99999999"), true};
    if (f == QLatin1String("000#"))
        return {QStringLiteral("9999"), true};
    if (f.contains(QLatin1String("R$")))
        return {QStringLiteral("9999999999"), true};  // R$ 99.999.999,99
    if (f == QLatin1String("dd/MM/yyyy"))
        return {QStringLiteral("2026-12-31"), true};
    // The row carries day and month as ready text here, unlike the ISO date of the branch above.
    if (f == QLatin1String("DD/MM") || c == QLatin1String("data"))
        return {QStringLiteral("31/12"), true};
    // A format without a branch above is reported, and the value is then chosen by name. This
    // failure does not end the test, so one run names every such format. A layout with a new
    // format needs a branch here.
    if (!f.isEmpty())
        ADD_FAILURE() << "no longest value for the format " << f.toStdString();
    // Matches by prefix, so "cod_eleitor" and "Cod_profissao" both land here once in lower case.
    if (c.startsWith(QLatin1String("cod")) || c == QLatin1String("id") || c == QLatin1String("retirado_por_id")
        || c.startsWith(QLatin1String("contarde")))
        return {QStringLiteral("1999999"), true};
    static const QHash<QString, QString> fixos = {
        {QStringLiteral("ddd"), QStringLiteral("099")},   {QStringLiteral("uf"), QStringLiteral("MG")},
        {QStringLiteral("hora"), QStringLiteral("23:59")}, {QStringLiteral("ramal"), QStringLiteral("99999")},
        {QStringLiteral("cpf"), QStringLiteral("123.456.789-09")},
    };
    if (fixos.contains(c))
        return {fixos.value(c), true};
    // The person window's maximum lengths; other texts have none.
    static const QHash<QString, int> maximos = {
        {QStringLiteral("apelido"), 30}, {QStringLiteral("natural"), 25},    {QStringLiteral("email"), 40},
        {QStringLiteral("num"), 10},     {QStringLiteral("comp"), 20},       {QStringLiteral("bairro"), 25},
        {QStringLiteral("cidade"), 25},  {QStringLiteral("numero_tit"), 20}, {QStringLiteral("cargo"), 25},
    };
    // Growth wins over the maximum lengths: a growing element gets about 600 characters, to force
    // several lines, even if its column is in the table. A column that neither grows nor is listed
    // gets 120.
    return {longo(cresce ? 600 : maximos.value(c, 120)), false};
}

// Prints the report to PDF and checks every word against the boxes its texts were drawn in:
// each word lies in the box of a text holding it, no fixed caption is cut, and no value of the
// columns in `inteiros` (lower case) is cut.
void conferir(Relatorio &r, const QString &arquivo, const QSet<QString> &inteiros)
{
    // Filled by exportarPdf with the texts it placed: what was drawn, where, and whether it was
    // cut.
    std::vector<TextoColocado> textos;
    // The placed texts point into the document's layout: it must outlive them.
    const auto documento = r.documento();
    // An ASSERT in this helper leaves only the helper, so the caller's loop still goes on to the
    // next layout.
    ASSERT_TRUE(documento->exportarPdf(arquivo, nullptr, &textos));
    ASSERT_FALSE(textos.empty());
    for (const TextoColocado &t : textos) {
        EXPECT_FALSE(t.cortado && !t.campo) << "caption cut: " << t.texto.toStdString();
        // The column is looked up in lower case, so callers must fill `inteiros` with lower-case
        // names or a cut value would pass unnoticed.
        EXPECT_FALSE(t.cortado && t.elemento->tipo == Elemento::Campo && inteiros.contains(t.elemento->coluna.toLower()))
            << "value cut: " << t.elemento->coluna.toStdString() << " " << t.texto.toStdString();
    }
    const std::vector<PalavraPdf> palavras = palavrasPdf(arquivo);
    // Without this, a PDF from which no word could be read would pass with nothing compared.
    ASSERT_FALSE(palavras.empty());
    int fora = 0;
    for (const PalavraPdf &w : palavras) {
        // A drawn text usually splits into several PDF words, so a word needs only to be contained
        // in a text of the same page. When several texts hold the same word, one whose box
        // encloses it is enough. The 0.2 mm on each side absorbs small differences between the
        // font metrics of the two programs.
        const bool dentro = std::any_of(textos.begin(), textos.end(), [&](const TextoColocado &t) {
            return t.pagina == w.pagina && t.texto.contains(w.texto)
                   && w.caixa.left() >= t.caixa.left() - 0.2 && w.caixa.right() <= t.caixa.right() + 0.2
                   && w.caixa.top() >= t.caixa.top() - 0.2 && w.caixa.bottom() <= t.caixa.bottom() + 0.2;
        });
        // The counter rises only for words outside, because of the short circuit, and only the
        // first ten are described in full. The check after the loop still gives the total.
        if (!dentro && ++fora <= 10)
            ADD_FAILURE() << "\"" << w.texto.toStdString() << "\" on page " << w.pagina + 1 << " at ["
                          << w.caixa.left() << ", " << w.caixa.top() << " - " << w.caixa.right() << ", "
                          << w.caixa.bottom() << "] mm is in no box of its text";
    }
    EXPECT_EQ(fora, 0);
}

class Caixas : public BaseRelatorios {};

// Builds, for each layout, a two-row SELECT of literals out of the layout's own columns, so no
// table has to hold the long values and a new layout is covered without touching the test.
TEST_F(Caixas, NoWordOfAnyLayoutLeavesItsElementsBox)
{
    QStringList shipped;
    for (const QString &n : Layouts::nomes())
        if (!n.startsWith(QLatin1String("Fx_")))
            shipped << n;
    // Guards against a registry that comes back empty or short, with which the loop would prove
    // little.
    ASSERT_GE(shipped.size(), 18);
    // A new QImage has undefined pixels, hence the fill.
    QImage foto(300, 400, QImage::Format_RGB32);
    foto.fill(Qt::darkGray);
    for (const QString &nome : shipped) {
        SCOPED_TRACE(nome.toStdString());
        const Layout &l = *Layouts::obter(nome);
        // Each column once, with the format and growth of the first element bound to it.
        QStringList colunas = l.colunas();
        // A grouping column need not be drawn by an element, but the rows must still have it. The
        // comparison ignores case so that a column is not selected twice under two spellings.
        for (const QString &g : l.comando.agrupar)
            if (!colunas.contains(g, Qt::CaseInsensitive))
                colunas << g;
        // Keyed by the lower-case column. The sections are walked from the report header to the
        // page footer, so for a column drawn in several places the earliest section in that list
        // decides the format.
        QHash<QString, std::pair<QString, bool>> forma;
        for (const Secao *s : {&l.cabecalhoRelatorio, &l.cabecalhoPagina, &l.cabecalhoGrupo, &l.detalhe,
                               &l.rodapeGrupo, &l.rodapeRelatorio, &l.rodapePagina})
            for (const Elemento &e : s->elementos)
                if (e.tipo == Elemento::Campo && !forma.contains(e.coluna.toLower()))
                    forma.insert(e.coluna.toLower(), {e.formato, e.cresce});
        QSet<QString> inteiros;  // columns that print whole
        QString sql;
        // The rows differ only in telephone columns. In a layout without telephones they are
        // equal, and a plain UNION would merge them into one; UNION ALL keeps both.
        for (int linha = 0; linha < 2; ++linha) {
            sql += linha ? QStringLiteral(" UNION ALL SELECT ") : QStringLiteral("SELECT ");
            for (int i = 0; i < colunas.size(); ++i) {
                // A column that no element draws gets an empty format and no growth, so maisLongo
                // goes by its name alone.
                const auto [formato, cresce] = forma.value(colunas[i].toLower());
                const Valor v = maisLongo(colunas[i], formato, cresce, linha);
                if (v.inteiro)
                    inteiros << colunas[i].toLower();
                // A copy, because replace() changes the string in place and `v` is constant.
                QString texto = v.texto;
                // Quotes inside the value are doubled to stay within the SQL literal. The alias is
                // quoted and keeps the layout's spelling, so even a name with a point in it comes
                // back as one column name.
                sql += (i ? QStringLiteral(", '") : QStringLiteral("'")) + texto.replace(u'\'', QStringLiteral("''"))
                       + QStringLiteral("' AS \"") + colunas[i] + QStringLiteral("\"");
            }
        }
        Relatorio r(nome);
        r.fonte(Db_Principal().sql(sql).open());
        if (nome.startsWith(QLatin1String("Dr_Agenda")))
            r.titulo(QStringLiteral("Agenda - 20/12/2026 a 05/01/2027"));
        for (const char *rotulo : {"Lbl_1", "Label14", "Lbl_ORD_POR"})
            r.texto(QString::fromLatin1(rotulo), longo(300));
        r.texto(QStringLiteral("Lbl_Total"), QStringLiteral("1000000"));
        r.imagem(QStringLiteral("Image1"), foto);
        conferir(r, pdf(nome), inteiros);
    }
}


// The five filtered lists from the selection itself, over the report fixture and two people
// with every field at its longest (telephones of 8 and of 9 digits).
TEST_F(Caixas, TheFilteredListsKeepTheSelectionsLongestValuesInTheirBoxes)
{
    // Must come first: the telephone counts at the end include one person of this fixture.
    preencherCadastro(Db_Principal());
    db::Database &b = Db_Principal();
    const QString t = longo(120);
    // The satellite rows in this test share the code 9, which the people inserted below refer to,
    // so the joined texts are at their longest too.
    b.sql(QStringLiteral("INSERT INTO profissao (Cod_profissao, desc_profissao) VALUES (9, :t)")).setText("t", t)
        .execute(db::WriteMode::FailOnError);
    b.sql(QStringLiteral("INSERT INTO Empresa (Cod_Empresa, desc_Empresa) VALUES (9, :t)")).setText("t", t)
        .execute(db::WriteMode::FailOnError);
    b.sql(QStringLiteral("INSERT INTO tab_Regiao (Cod_REGIAO, SIGLA, descr_regiao) VALUES (9, :t, :t)")).setText("t", t)
        .execute(db::WriteMode::FailOnError);
    b.sql(QStringLiteral("INSERT INTO grau_parentesco (grau_id, grau_desc) VALUES (9, :t)")).setText("t", t)
        .execute(db::WriteMode::FailOnError);
    b.sql(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (ID_LOCAL_VOTACAO, Zona, Secao, LOCAL_VOTACAO) VALUES (9, 9999, 9999, :t)"))
        .setText("t", t).execute(db::WriteMode::FailOnError);
    // Each of the two people has a single number in Tel, Cel and Com: 8 digits for the first, 9
    // for the second. The codes 1999998 and 1999999 have seven digits, as wide as the codes of the
    // layout test.
    for (int i = 0; i < 2; ++i) {
        const int cod = 1999998 + i;
        const QString tel = i == 0 ? QStringLiteral("32345678") : QStringLiteral("912345678");
        b.sql(QStringLiteral(
                  "INSERT INTO eleitor (Cod_eleitor, Cadastrado, Nome, Nome_Chave, Apelido, Nasc, Sexo, Estado_Civil, "
                  "\"Natural\", CPF, Numero_TIT, Cargo, Email, Obs, Endereco, Num, Comp, Bairro, Cidade, UF, CEP, Regiao, "
                  "ddd, Tel, Cel, Com, ramal, Local_ID, Placa, Adesivo, quali_1, quali_2, Tipo_Quali, Cabo_eleitoral, Grau, "
                  "Cod_profissao, Empresa) VALUES (:cod, '2026-12-31', :nome, 'W', :t30, '1999-12-31', 1, 6, :t25, "
                  "'123.456.789-09', :t20, :t25, :t40, :longo, :nome, :t10, :t20, :t25, :t25, 'MG', '99999999', 9, '099', "
                  ":tel, :tel, :tel, '99999', 9, 2, 3, 1, 1, 2, 1, 9, 9, 9)"))
            .setInt("cod", cod).setText("nome", t).setText("t30", longo(30)).setText("t25", longo(25))
            .setText("t20", longo(20)).setText("t40", longo(40)).setText("t10", longo(10)).setText("longo", longo(600))
            .setText("tel", tel).execute(db::WriteMode::FailOnError);
        b.sql(QStringLiteral("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO, Obs) VALUES (:cod, 3, :t)"))
            .setInt("cod", cod).setText("t", t).execute(db::WriteMode::FailOnError);
    }
    // The selection needs the report functions, which are registered on this connection and not
    // assumed on the main one.
    auto conexao = relatorios::abrirConexao();
    // Left at its defaults: no filter and the order by name, so the whole registry is listed.
    relatorios::Filtros f;
    // The year is passed in as a constant, so the result does not depend on the day the test runs.
    const relatorios::Selecao sel = relatorios::montar(f, 2026);
    ASSERT_TRUE(sel.erro.isEmpty()) << sel.erro.toStdString();
    QSet<QString> inteiros;
    for (const char *c : {"tel", "cel", "com", "cep", "zona", "secao", "nasc", "cadastrado", "cod_eleitor", "ddd", "uf",
                          "ramal", "cpf"})
        inteiros << QString::fromLatin1(c);
    for (const char *nome : {"Dr_Rel_1", "DR_REL_2", "DR_REL_3", "DR_REL_4", "DR_REL_5"}) {
        SCOPED_TRACE(nome);
        Relatorio r{QString::fromLatin1(nome)};
        r.fonte(relatorios::abrir(*conexao, sel));
        r.texto(QStringLiteral("Lbl_1"), sel.descricao).texto(QStringLiteral("Lbl_ORD_POR"), sel.ordenacao);
        r.texto(QStringLiteral("Lbl_Total"), QStringLiteral("7"));
        std::vector<TextoColocado> textos;
        // This first export serves only to count the telephones; conferir exports the same report
        // again for its own checks.
        ASSERT_TRUE(r.documento()->exportarPdf(pdf(QStringLiteral("sel")), nullptr, &textos));
        // Each telephone prints whole: Ana's and the three of one of the two people.
        for (const char *tel : {"3234-5678", "91234-5678"})
            EXPECT_EQ(std::count_if(textos.begin(), textos.end(), [&](const TextoColocado &x) {
                          // Equality and not containment: a telephone cut or joined to other text
                          // does not count.
                          return x.texto == QLatin1String(tel);
                      }),
                      4)
                << tel;
        conferir(r, pdf(QString::fromLatin1(nome)), inteiros);
    }
}

}  // namespace
}  // namespace jov::reports::teste
