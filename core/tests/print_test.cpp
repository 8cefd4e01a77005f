/*
 * Checks amounts written out in words and the routines that print text and lines on an abstract
 * surface. SuperficieGravada keeps what is drawn in lists, so most printing tests call
 * Imprime_Texto or Imprime_Linha and then inspect the newest entry, in columns and lines. The
 * routines share globals in jov, such as Ajuste_Fonte and Pagina_Atual, which iniciarImpressao
 * resets. The last tests send the same routines through SuperficieQPrinter, once into a PDF whose
 * text is read back and once to a path that cannot be opened.
 */
#include "print/Extenso.h"
#include "print/Impressao.h"
#include "print/SuperficieImpressao.h"
#include "print/SuperficieQPrinter.h"

#include <QDir>
#include <QRegularExpression>
#include <limits>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using jov::print::SuperficieGravada;

namespace {

// ---- amounts in words -----------------------------------------------------------------

TEST(ValorExtenso, Tabela)
{
    // The rows fix how groups are joined. After the thousands, a rest up to 100 or a round hundred
    // takes "e" (110000 cents: "Um Mil e Cem"), and other rests take a comma (115000 cents: "Um
    // Mil, Cento e Cinqüenta"). "de" precedes the currency when nothing lies below the millions,
    // so 200000000 cents has it and 250000000 does not. Zero gives an empty text.
    const struct {
        qint64 centavos;
        const char *texto;
    } casos[] = {
        {100, "Um Real"},
        {2100, "Vinte e Um Reais"},
        {110000, "Um Mil e Cem Reais"},
        {123456, "Um Mil, Duzentos e Trinta e Quatro Reais e Cinqüenta e Seis Centavos"},
        {250000000, "Dois Milhões, Quinhentos Mil Reais"},
        {10000000000, "Cem Milhões de Reais"},
        {100000000, "Um Milhão de Reais"},
        {200000000, "Dois Milhões de Reais"},
        {100000000000, "Um Bilhão de Reais"},
        {100000000050, "Um Bilhão de Reais e Cinqüenta Centavos"},
        {100100000, "Um Milhão, Um Mil Reais"},
        {100000100, "Um Milhão e Um Reais"},
        {1, "Um Centavo"},
        {-500, "Menos Cinco Reais"},
        {-50, "Menos Cinqüenta Centavos"},
        {0, ""},
        {50, "Cinqüenta Centavos"},
        {11000, "Cento e Dez Reais"},
        {11500, "Cento e Quinze Reais"},
        {4000, "Quarenta Reais"},
        {10000, "Cem Reais"},
        {99900, "Novecentos e Noventa e Nove Reais"},
        {105000, "Um Mil e Cinqüenta Reais"},
        {115000, "Um Mil, Cento e Cinqüenta Reais"},
        {120000, "Um Mil e Duzentos Reais"},
        {1900000, "Dezenove Mil Reais"},
        {10100, "Cento e Um Reais"},
        {101, "Um Real e Um Centavo"},
        {199, "Um Real e Noventa e Nove Centavos"},
        {1000000, "Dez Mil Reais"},
        {std::numeric_limits<qint64>::max(),
         "Noventa e Dois Quatrilhões, Duzentos e Trinta e Três Trilhões, Setecentos e Vinte "
         "Bilhões, Trezentos e Sessenta e Oito Milhões, Quinhentos e Quarenta e Sete Mil, "
         "Setecentos e Cinqüenta e Oito Reais e Sete Centavos"},
        {std::numeric_limits<qint64>::min(),
         "Menos Noventa e Dois Quatrilhões, Duzentos e Trinta e Três Trilhões, Setecentos e "
         "Vinte Bilhões, Trezentos e Sessenta e Oito Milhões, Quinhentos e Quarenta e Sete "
         "Mil, Setecentos e Cinqüenta e Oito Reais e Oito Centavos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.centavos);
        EXPECT_EQ(jov::Valor_Extenso(c.centavos, QStringLiteral("Reais"), QStringLiteral("Real")),
                  QString::fromUtf8(c.texto));
    }
}

TEST(ValorExtenso, PalavrasDaUnidadeDoChamador)
{
    // The plural word is passed before the singular one; swapping them would give "Três Dólar".
    EXPECT_EQ(jov::Valor_Extenso(300, QStringLiteral("Dólares"), QStringLiteral("Dólar")),
              QStringLiteral("Três Dólares"));
    EXPECT_EQ(jov::Valor_Extenso(100, QStringLiteral("Dólares"), QStringLiteral("Dólar")),
              QStringLiteral("Um Dólar"));
}

// ---- printing routines on the recording surface ---------------------------------------

class ImpressaoGravada : public ::testing::Test {
protected:
    // The font adjustment is a global, so it is set before each test of this fixture and a value
    // left by an earlier test cannot leak in.
    void SetUp() override { jov::Ajuste_Fonte = 1; }
    // Puts the shared page state back to its start values, while the surface member still exists.
    void TearDown() override { jov::iniciarImpressao(superficie); }
    // The 100 columns of width are what the centring and default-length checks below calculate
    // with.
    SuperficieGravada superficie{QStringLiteral("Impressora"), 100, 70};
};

TEST_F(ImpressaoGravada, TamanhoZeroImprimeANoveMaisOAjuste)
{
    for (int ajuste : {0, 1}) {
        jov::Ajuste_Fonte = ajuste;
        // The size is passed as a variable because the routine replaces 0 by 9 in it. The
        // adjustment goes into the font alone: with an adjustment of 1 the variable reads 9 and
        // the font 10.
        int tamanho = 0;
        jov::Imprime_Texto(superficie, QStringLiteral("Total"), 5, 10, tamanho);
        EXPECT_EQ(tamanho, 9);  // the caller's variable too
        EXPECT_EQ(superficie.textos.back().fonte.pointSizeF(), 9 + ajuste);
        EXPECT_EQ(superficie.textos.back().fonte.family(), QStringLiteral("Arial"));

        jov::Imprime_Texto(superficie, QStringLiteral("Total"), 5, 10, 12, true, true, false,
                           QStringLiteral("Courier New"));
        const QFont f = superficie.textos.back().fonte;
        EXPECT_EQ(f.pointSizeF(), 12 + ajuste);
        EXPECT_TRUE(f.bold());
        EXPECT_TRUE(f.italic());
        EXPECT_EQ(f.family(), QStringLiteral("Courier New"));
    }
}

TEST_F(ImpressaoGravada, PosicaoEsquerdaDireitaECentro)
{
    // No size is passed below, so the default 9 plus this 1 gives the 10 points.
    jov::Ajuste_Fonte = 1;  // 10 points: every character is 10/9 column wide here
    const QString texto = QStringLiteral("1.234,56");
    jov::Imprime_Texto(superficie, texto, 7, 20);
    EXPECT_EQ(superficie.textos.back().posicao, QPointF(20, 7));
    // The surface measures with its current font, so this has to follow a print call in the same
    // size.
    const double largura = superficie.larguraTexto(texto);  // at the 10 points just set
    EXPECT_DOUBLE_EQ(largura, 8 * 10.0 / 9);

    // The last argument aligns right: the text is about 8.89 columns wide and must start near
    // 64.11 to end at 73.
    jov::Imprime_Texto(superficie, texto, 8, 73, 0, false, false, false, QString(), true);
    const auto direita = superficie.textos.back();
    EXPECT_DOUBLE_EQ(direita.posicao.x() + largura, 73.0);  // ends exactly at the column
    EXPECT_EQ(direita.posicao.y(), 8);

    // With both flags set, column 73 is ignored and the text starts near (100 - 8.89) / 2 = 45.56.
    jov::Imprime_Texto(superficie, texto, 9, 73, 0, false, false, true, QString(), true);
    EXPECT_DOUBLE_EQ(superficie.textos.back().posicao.x(), (100 - largura) / 2);  // centred wins
}

TEST_F(ImpressaoGravada, DevolveALinhaAbaixoArredondadaAoPar)
{
    // The height added is the adjusted size divided by 9, and halves go to the even number. The
    // row starting at 1.5 tells this apart from rounding halves up, which would give 3.
    const struct {
        double linha;
        int tamanho;
        int ajuste;
        int esperado;
    } casos[] = {
        {5, 9, 0, 6},     // 5 + 1
        {5, 18, 0, 7},    // 5 + 2
        {5, 12, 1, 6},    // 5 + 13/9 = 6.44
        {1.5, 9, 0, 2},   // 2.5 -> 2
        {2.5, 9, 0, 4},   // 3.5 -> 4
        {0, 27, 0, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        jov::Ajuste_Fonte = c.ajuste;
        EXPECT_EQ(jov::Imprime_Texto(superficie, QStringLiteral("x"), c.linha, 10, c.tamanho),
                  c.esperado);
    }
}

TEST_F(ImpressaoGravada, LinhaComValoresPadrao)
{
    jov::Imprime_Texto(superficie, QStringLiteral("x"), 3, 10);  // leaves x at 0, y at 4
    // A current x other than 0 is needed here, since a start of 0 means "from where the surface
    // stands" and could not otherwise be told from column 0.
    superficie.posicionar(12, 4);
    EXPECT_EQ(jov::Imprime_Linha(superficie, 20, 0), 20);
    auto l = superficie.linhas.back();
    EXPECT_EQ(l.de, QPointF(12, 20));          // start 0: the current position
    EXPECT_EQ(l.ate, QPointF(112, 20));        // length 0: the printable width
    EXPECT_EQ(l.largura, 1);                   // width 0: 1
    EXPECT_EQ(l.estilo, Qt::SolidLine);

    // The start may also come as text. The next number is a length, not an end column, so the line
    // runs from 10 to 10 + 50 = 60.
    EXPECT_EQ(jov::Imprime_Linha(superficie, 21, QStringLiteral("10"), 50, 2, Qt::DashLine), 21);
    l = superficie.linhas.back();
    EXPECT_EQ(l.de, QPointF(10, 21));
    EXPECT_EQ(l.ate, QPointF(60, 21));
    EXPECT_EQ(l.largura, 2);
    EXPECT_EQ(l.estilo, Qt::DashLine);

    superficie.posicionar(5, 0);
    jov::Imprime_Linha(superficie, 22.5, QStringLiteral("abc"), 10);  // not a number: current x
    EXPECT_EQ(superficie.linhas.back().de, QPointF(5, 22.5));
    // The returned line is rounded to the even number as well, so 22.5 gives 22.
    EXPECT_EQ(jov::Imprime_Linha(superficie, 22.5, 1, 1), 22);
}

TEST(EstadoImpressao, AjusteDependeDaImpressora)
{
    SuperficieGravada epson(QStringLiteral("Epson FX-1170"));
    // Both counters are moved off their start values first; otherwise the checks below would pass
    // even if iniciarImpressao left them alone.
    jov::Pagina_Atual = 7;
    jov::Linha_Atual = 40;
    jov::iniciarImpressao(epson);
    EXPECT_EQ(jov::Ajuste_Fonte, 0);
    EXPECT_EQ(jov::Pagina_Atual, 1);
    EXPECT_EQ(jov::Margem_Esquerda, 10);
    EXPECT_EQ(jov::Linhas_Pagina, 65);
    EXPECT_EQ(jov::Linha_Atual, 0);

    // The printer name must match exactly: a suffix or a change of case already gives the
    // adjustment of the other printers.
    for (const char *nome : {"Epson FX-1170 ESC/P", "epson fx-1170", "HP LaserJet", ""}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(jov::ajusteFonteDe(QString::fromUtf8(nome)), 1);
    }
}

// ---- a page through the printer surface, read back from the PDF -----------------------

TEST(SuperficieQPrinter, PaginaEmPdfLidaDeVolta)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("extrato.pdf"));
    {
        // The surface lives in this inner block, so it is destroyed before pdftotext opens the
        // file.
        auto superficie = jov::print::SuperficieQPrinter::paraPdf(arquivo);
        ASSERT_TRUE(superficie->ativa());
        // A PDF surface has no device name, which leads to the adjustment of 1, as for the empty
        // name in the test above.
        EXPECT_EQ(superficie->nomeDispositivo(), QString());
        jov::iniciarImpressao(*superficie);
        EXPECT_EQ(jov::Ajuste_Fonte, 1);
        // A4 in 9-point cells: roughly 90-130 columns and 65 or more lines.
        EXPECT_GT(superficie->larguraImprimivel(), 80);
        EXPECT_GE(superficie->alturaImprimivel(), jov::Linhas_Pagina);

        // Each returned line is carried on as the position of the next item, so nothing here
        // depends on a fixed line height.
        int linha = jov::Imprime_Texto(*superficie, QStringLiteral("Extrato Financeiro"), 2, 0, 14,
                                       true, false, true);
        EXPECT_GE(linha, 3);
        jov::Imprime_Linha(*superficie, linha, jov::Margem_Esquerda, 60);
        linha = jov::Imprime_Texto(*superficie, QStringLiteral("Saldo anterior"), linha + 1,
                                   jov::Margem_Esquerda);
        // Printing the label moved linha one line down; linha - 1 goes back, so the amount lands
        // beside it, ending at column 70. The pattern checked later needs both on one text line.
        jov::Imprime_Texto(*superficie, QStringLiteral("1.234,56"), linha - 1, 70, 0, false,
                           false, false, QString(), true);
        jov::Imprime_Texto(*superficie, jov::Valor_Extenso(123456), linha + 1,
                           jov::Margem_Esquerda);
        superficie->novaPagina();
        ++jov::Pagina_Atual;
        jov::Imprime_Texto(*superficie, QStringLiteral("Página 2"), 1, jov::Margem_Esquerda);
        EXPECT_TRUE(superficie->terminar());
    }

    QProcess p;
    // "-layout" keeps the columns in place, and the final "-" sends the text to standard output,
    // where it is read below.
    p.start(pdftotext, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext closes each page with a form feed, so splitting there gives one string per page;
    // the empty piece after the last one is dropped.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Extrato Financeiro")));
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Saldo anterior +1\\.234,56"))))
        << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Cinqüenta e Seis Centavos")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2")));
    // Shows that the page break really separated the content and that page one was not repeated.
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("Saldo")));
}

TEST(SuperficieQPrinter, ArquivoImpossivelNaoFicaAtivo)
{
    auto superficie =
        jov::print::SuperficieQPrinter::paraPdf(QStringLiteral("/nonexistent-dir/x/extrato.pdf"));
    EXPECT_FALSE(superficie->ativa());
    // Drawing on it is harmless.
    jov::Imprime_Texto(*superficie, QStringLiteral("x"), 1, 1);
    jov::Imprime_Linha(*superficie, 2, 1, 1);
    // Both ativa and terminar report the failure, so a caller can find out before drawing or at
    // the end.
    EXPECT_FALSE(superficie->terminar());
}

}  // namespace
