// The printed statement: its layout on a recording surface, and the whole printout through
// the window's button into a PDF read back with pdftotext.
#include "BaseFinanceiro.h"

#include "Extrato.h"
#include "print/Impressao.h"
#include "print/SuperficieQPrinter.h"
#include "ui/QuindleButton.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace jov::finance::teste {
namespace {

using Gravada = print::SuperficieGravada;

// Seeds a known month, draws the statement on a recording surface and looks up the recorded texts
// and rules by exact content and place. Positions are in layout units, x being the column and y
// the line, so the numbers in the tests can be read as a page grid.
class Extrato : public BaseFinanceiro {
protected:
    void TearDown() override
    {
        // The printer hook outlives a test, and the factories installed below capture locals by
        // reference. Without this reset a later printout could call a factory whose variables are
        // gone.
        definirImpressoraExtrato({});
        BaseFinanceiro::TearDown();
    }

    // March 2026: one credit of 500,00; debits of 0,10 and 1.234,56.
    void mes()
    {
        const qint64 grafica = tipoDespesa(QStringLiteral("Gráfica"));
        const qint64 aluguel = tipoDespesa(QStringLiteral("Aluguel"));
        const qint64 nota = inserir(QStringLiteral("INSERT INTO tipo_documento (desc_doc) VALUES ('Nota fiscal')"));
        Lancamento c;
        c.tipo = QStringLiteral("C");
        c.data = QStringLiteral("2026-03-02");
        c.valor = 50000;
        c.nome = QStringLiteral("Doador");
        c.obs = QStringLiteral("festa");
        c.numero = QStringLiteral("R1");
        c.cnpj = QStringLiteral("529.982.247-25");
        lancar(c);
        // One d serves three rows, and each lancar() call writes the fields as they are at that
        // moment. The first debit therefore has no name, number or document, while the April row
        // repeats the second debit in all but its date.
        Lancamento d;
        d.data = QStringLiteral("2026-03-01");
        d.valor = 10;
        d.despesa = grafica;
        lancar(d);
        d.data = QStringLiteral("2026-03-05");
        d.valor = 123456;
        d.despesa = aluguel;
        d.documento = nota;
        d.numero = QStringLiteral("77");
        d.nome = QStringLiteral("Imobiliária");
        lancar(d);
        // If the period's end were ignored, this row would raise the debit total from 1.234,66 to
        // 2.469,22.
        d.data = QStringLiteral("2026-04-01");  // outside
        lancar(d);
    }

    static PeriodoExtrato marco()
    {
        // Each bound is given twice: first both as the text to print, then both as the ISO date
        // the queries compare with.
        return {QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), QStringLiteral("2026-03-01"),
                QStringLiteral("2026-03-31")};
    }

    static const Gravada::Texto *achar(const Gravada &g, const QString &t, int pagina = 0)
    {
        // Matches the whole text, trailing spaces included, and returns the first match in drawing
        // order; page 0 means any page. The pointer refers into g.textos, so it holds only while g
        // lives and is not drawn on again.
        for (const auto &x : g.textos)
            if (x.texto == t && (pagina == 0 || x.pagina == pagina))
                return &x;
        return nullptr;
    }
    // Where a text starts (column, line) and how big it is; fails when absent.
    static void em(const Gravada &g, const QString &t, double coluna, double linha, int pontos, bool negrito,
                   int pagina = 1)
    {
        SCOPED_TRACE(t.toStdString());
        const Gravada::Texto *x = achar(g, t, pagina);
        // A fatal assertion in a helper leaves just the helper, so the test goes on to check its
        // other texts. The trace above tells which text failed.
        ASSERT_NE(x, nullptr);
        EXPECT_DOUBLE_EQ(x->posicao.x(), coluna);
        EXPECT_DOUBLE_EQ(x->posicao.y(), linha);
        EXPECT_EQ(x->fonte.pointSize(), pontos);
        EXPECT_EQ(x->fonte.bold(), negrito);
    }
    // A right-aligned text: where it ends.
    static void terminaEm(const Gravada &g, const QString &t, double coluna, double linha, int pontos,
                          bool negrito, int pagina = 1)
    {
        SCOPED_TRACE(t.toStdString());
        const Gravada::Texto *x = achar(g, t, pagina);
        ASSERT_NE(x, nullptr);
        // The surface records where a text starts, so the end is worked out from a character width
        // of points / 9 columns. "R$ 500,00" has 9 characters; at 11 points it is 11 columns wide,
        // starts at 85 and ends at 96. The tolerance is there because ninths are not exact in
        // binary.
        EXPECT_NEAR(x->posicao.x() + t.size() * pontos / 9.0, coluna, 1e-9);
        EXPECT_DOUBLE_EQ(x->posicao.y(), linha);
        EXPECT_EQ(x->fonte.pointSize(), pontos);
        EXPECT_EQ(x->fonte.bold(), negrito);
    }
    static int regrasEm(const Gravada &g, double linha, Qt::PenStyle estilo, double largura)
    {
        int n = 0;
        // Counts instead of answering yes or no, so a rule drawn twice fails too. Just the
        // starting line is compared, and exact equality works because rules lie on whole lines.
        for (const auto &r : g.linhas)
            if (r.de.y() == linha && r.estilo == estilo && r.largura == largura)
                ++n;
        return n;
    }
};

TEST_F(Extrato, OnePageLaidOutLineByLine)
{
    mes();
    Gravada g;  // any printer but the Epson: one point more on every size
    Imprime_Extrato(g, marco(), QDate(2026, 3, 20));

    EXPECT_EQ(g.pagina, 1);
    // A statement that fits on one page carries no page number.
    for (const auto &t : g.textos)
        EXPECT_FALSE(t.texto.startsWith(QStringLiteral("Pág:")));
    em(g, QStringLiteral("20/03/2026"), 76, 2, 10, false);
    em(g, QStringLiteral("Relatório Financeiro          "), 15, 2, 13, true);
    EXPECT_TRUE(achar(g, QStringLiteral("Relatório Financeiro          "))->fonte.italic());
    em(g, QStringLiteral("Periodo 01/03/2026 a 31/03/2026"), 10, 4, 11, true);

    em(g, QStringLiteral("Créditos(R$)"), 3, 7, 9, true);
    em(g, QStringLiteral("Data"), 4, 8, 7, true);
    em(g, QStringLiteral("Descrição"), 12, 8, 7, true);
    em(g, QStringLiteral("CNPJ/CPF e NOME"), 30, 8, 7, true);
    em(g, QStringLiteral("Nº DOC e Descrição DOC"), 55, 8, 7, true);
    em(g, QStringLiteral("Valor (R$)  e OBS"), 75, 8, 7, true);
    EXPECT_EQ(regrasEm(g, 8, Qt::DashLine, 2), 1);
    EXPECT_EQ(regrasEm(g, 9, Qt::DashLine, 2), 1);

    // The credit, on two lines.
    em(g, QStringLiteral("02/03/2026"), 4, 9, 7, false);
    em(g, QStringLiteral("529.982.247-25"), 30, 9, 7, false);
    em(g, QStringLiteral("R1"), 55, 9, 7, false);
    terminaEm(g, QStringLiteral("500,00"), 80, 9, 7, false);
    em(g, QStringLiteral("Doador"), 30, 10, 7, false);
    em(g, QStringLiteral("festa"), 65, 10, 7, false);
    EXPECT_EQ(regrasEm(g, 9, Qt::DotLine, 1), 1);
    EXPECT_EQ(regrasEm(g, 11, Qt::DashLine, 2), 1);
    em(g, QStringLiteral("Total de Lançamentos -----> 01 - Valor total dos créditos -----> "), 32, 12, 11, false);
    terminaEm(g, QStringLiteral("R$ 500,00"), 96, 12, 11, true);

    // The debits, dates one point larger.
    em(g, QStringLiteral("Débitos(R$)"), 3, 13, 9, true);
    em(g, QStringLiteral("Valor (R$) e OBS"), 75, 14, 7, true);
    em(g, QStringLiteral("01/03/2026"), 4, 15, 8, false);
    em(g, QStringLiteral("Gráfica"), 12, 15, 7, false);
    terminaEm(g, QStringLiteral("0,10"), 80, 15, 7, false);
    // The first debit has nothing to show on its second line, yet the next one still starts two
    // lines down, at 17 and not 16.
    em(g, QStringLiteral("05/03/2026"), 4, 17, 8, false);
    em(g, QStringLiteral("Aluguel"), 12, 17, 7, false);
    em(g, QStringLiteral("77"), 55, 17, 7, false);
    terminaEm(g, QStringLiteral("1.234,56"), 80, 17, 7, false);
    em(g, QStringLiteral("Imobiliária"), 30, 18, 7, false);
    em(g, QStringLiteral("Nota fiscal"), 55, 18, 7, false);
    EXPECT_EQ(achar(g, QStringLiteral("01/04/2026")), nullptr);
    EXPECT_EQ(regrasEm(g, 19, Qt::DashLine, 2), 1);
    em(g, QStringLiteral("Total de Lançamentos -----> 02 - Valor total dos débitos -----> "), 32, 20, 11, false);
    // 10 + 123456 cents make 123466, so the ten cents must survive the sum.
    terminaEm(g, QStringLiteral("R$ 1.234,66"), 96, 20, 11, true);

    // Totals, balance and the balance in words.
    EXPECT_EQ(regrasEm(g, 22, Qt::DashLine, 3), 1);
    em(g, QStringLiteral("Totais dos Créditos ----> "), 55, 23, 11, true);
    terminaEm(g, QStringLiteral("500,00 + "), 96, 23, 11, false);
    em(g, QStringLiteral("Totais dos Débitos -----> "), 55, 24, 11, true);
    terminaEm(g, QStringLiteral("1.234,66 - "), 96, 24, 11, false);
    // Fatal, because the loop below would check nothing and still pass if the rule were absent.
    ASSERT_EQ(regrasEm(g, 26, Qt::DashLine, 4), 1);
    for (const auto &r : g.linhas)
        if (r.de.y() == 26) {
            EXPECT_EQ(r.de.x(), 80);
            EXPECT_EQ(r.ate.x(), 125);
        }
    // 500,00 less 1.234,66 is -734,66. The minus sign goes before the currency sign, and two
    // spaces follow it, unlike the single space in the section totals.
    terminaEm(g, QStringLiteral("-R$  734,66"), 96, 27, 13, true);
    em(g, QStringLiteral("Total geral ----->"), 60, 27, 13, true);
    terminaEm(g, QStringLiteral("(Menos Setecentos e Trinta e Quatro Reais e Sessenta e Seis Centavos)"), 96, 29, 10,
              true);
}

TEST_F(Extrato, TheEpsonPrintsEverySizeOnePointSmaller)
{
    mes();
    Gravada g(QStringLiteral("Epson FX-1170"));
    Imprime_Extrato(g, marco(), QDate(2026, 3, 20));
    // Compared with the previous test, 13 becomes 12, 7 becomes 6 and 8 becomes 7 while columns
    // and lines stay put. Right-aligned texts still end at 96, so their start has to move with the
    // narrower characters.
    em(g, QStringLiteral("Relatório Financeiro          "), 15, 2, 12, true);
    em(g, QStringLiteral("02/03/2026"), 4, 9, 6, false);
    em(g, QStringLiteral("01/03/2026"), 4, 15, 7, false);
    terminaEm(g, QStringLiteral("-R$  734,66"), 96, 27, 12, true);
}

TEST_F(Extrato, APeriodWithoutEntriesPrintsZeroCountsAndAnEmptyBalanceInWords)
{
    mes();
    Gravada g;
    // The end is missing, both as typed and as a query bound. An open end would have let in the
    // March 2026 rows that mes() stored, so the zero counts below show that a missing bound
    // matches nothing.
    Imprime_Extrato(g, {QStringLiteral("01/01/2025"), QStringLiteral("__/__/____"), QStringLiteral("2025-01-01"), QVariant()},
                    QDate(2026, 3, 20));
    em(g, QStringLiteral("Periodo 01/01/2025 a __/__/____"), 10, 4, 11, true);
    EXPECT_NE(achar(g, QStringLiteral("Créditos(R$)")), nullptr);
    EXPECT_NE(achar(g, QStringLiteral("Débitos(R$)")), nullptr);
    EXPECT_NE(achar(g, QStringLiteral("Total de Lançamentos -----> 00 - Valor total dos créditos -----> ")), nullptr);
    EXPECT_NE(achar(g, QStringLiteral("Total de Lançamentos -----> 00 - Valor total dos débitos -----> ")), nullptr);
    int zeros = 0;
    for (const auto &t : g.textos)
        zeros += t.texto == QStringLiteral("R$ 0,00");
    // One for each section total. The balance is not counted, since it is written with two spaces
    // after the currency sign.
    EXPECT_EQ(zeros, 2);
    EXPECT_NE(achar(g, QStringLiteral("0,00 + ")), nullptr);
    EXPECT_NE(achar(g, QStringLiteral("0,00 - ")), nullptr);
    EXPECT_NE(achar(g, QStringLiteral("R$  0,00")), nullptr);
    // A zero balance yields no words, which leaves the brackets empty.
    EXPECT_NE(achar(g, QStringLiteral("()")), nullptr);
}

TEST_F(Extrato, ALongPeriodBreaksThePageAndNumbersOnlyTheLaterPages)
{
    Lancamento c;
    c.tipo = QStringLiteral("C");
    for (int i = 0; i < 30; ++i) {
        // The remainder keeps the day between 01 and 28: the last two entries, i = 28 and 29, fall
        // on the 1st and 2nd again. The padding to two digits keeps the text a proper ISO date.
        c.data = QStringLiteral("2026-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        lancar(c);
    }
    Gravada g;
    Imprime_Extrato(g, marco(), QDate(2026, 3, 20));
    EXPECT_EQ(g.pagina, 2);
    int primeira = 0, segunda = 0;
    // An exact match on the amount counts entries alone, because the total of 300,00 reads
    // differently.
    for (const auto &t : g.textos)
        if (t.texto == QStringLiteral("10,00"))
            (t.pagina == 1 ? primeira : segunda) += 1;
    // Two lines per entry give (55 - 9) / 2 + 1 = 24 on the first page, which leaves 30 - 24 = 6
    // for the second.
    EXPECT_EQ(primeira, 24);  // lines 9 to 55
    EXPECT_EQ(segunda, 6);
    em(g, QStringLiteral("Pág: 2"), 79, 64, 10, false, 2);
    em(g, QStringLiteral("Relatório Financeiro          "), 15, 2, 13, true, 2);
    bool pontilhada = false;
    for (const auto &r : g.linhas)
        pontilhada |= r.pagina == 2 && r.de.y() == 4 && r.estilo == Qt::DotLine && r.de.x() == 6 && r.ate.x() == 105;
    EXPECT_TRUE(pontilhada);
    for (const auto &t : g.textos)
        EXPECT_FALSE(t.pagina == 1 && t.texto.startsWith(QStringLiteral("Pág:")));
    EXPECT_NE(achar(g, QStringLiteral("Total de Lançamentos -----> 30 - Valor total dos créditos -----> "), 2), nullptr);
}

TEST_F(Extrato, CreditsEndingLowOnThePageCarryTheirTotalsOverButDebitTotalsStay)
{
    Lancamento c;
    c.tipo = QStringLiteral("C");
    // 24 is the exact fill of page 1 found in the previous test, so no entry moves to page 2 and
    // the totals alone are put to the test.
    for (int i = 0; i < 24; ++i)
        lancar(c);
    Gravada g;
    Imprime_Extrato(g, marco(), QDate(2026, 3, 20));
    // The last credit on line 55 leaves the line at 57: the totals open page 2 at line 8.
    em(g, QStringLiteral("Total de Lançamentos -----> 24 - Valor total dos créditos -----> "), 32, 8, 11, false, 2);

    // Debits down to line 57: their totals stay on the page.
    Db_Principal().execRaw("DELETE FROM financeiro");
    Lancamento d;
    for (int i = 0; i < 22; ++i)
        lancar(d);
    Gravada h;
    Imprime_Extrato(h, marco(), QDate(2026, 3, 20));
    // No credits: the debits run from line 13 to 55, which leaves the line at 57.
    const Gravada::Texto *t = achar(h, QStringLiteral("Total de Lançamentos -----> 22 - Valor total dos débitos -----> "));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pagina, 1);
    EXPECT_EQ(t->posicao.y(), 58);
    EXPECT_EQ(h.pagina, 2);  // the totals of both that follow open page 2
}

TEST(ExtratoAjudas, StepsAndCounts)
{
    // The expected values are l + 0.5 and l + 1.5 with halves rounded to the even number: 11 gives
    // 11.5 and 12.5, both 12, while 12 gives 12.5 and 13.5, so 12 and 14. Rounding halves upward
    // would give 13 for 11 + 1.5 and shift the layout.
    for (auto [l, meio, passo] : {std::tuple{8, 8, 10}, {11, 12, 12}, {12, 12, 14}, {19, 20, 20}})
        EXPECT_EQ(std::pair(meioPasso(l), passoEMeio(l)), std::pair(meio, passo)) << l;
    // Counts are padded to two digits but not cut to them, as 123 shows.
    EXPECT_EQ(contagem(0), QStringLiteral("00"));
    EXPECT_EQ(contagem(5), QStringLiteral("05"));
    EXPECT_EQ(contagem(12), QStringLiteral("12"));
    EXPECT_EQ(contagem(123), QStringLiteral("123"));
}

// Returns the text of a PDF, or an empty string when the tool cannot start, takes over 30 seconds
// or exits with an error; callers must check for empty. The layout option keeps a printed row on
// one text line, which the row patterns rely on, and the final dash sends the text to standard
// output.
QString lerPdf(const QString &arquivo)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Extrato, TheButtonPrintsTheStatementOfThePeriodAsTyped)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    mes();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("extrato.pdf"));
    int abertas = 0;
    // Replaces the real printer with a PDF file and counts how often one is asked for. The
    // captured locals must outlive the click below.
    definirImpressoraExtrato([&]() -> std::unique_ptr<print::SuperficieImpressao> {
        ++abertas;
        return print::SuperficieQPrinter::paraPdf(arquivo);
    });
    abrir();
    w->Tab1->setCurrentIndex(3);
    w->Bt_Imprimir->click();
    // The window turns a failure into a message box, so an empty record is what shows that the
    // printout ran through. The texts are printed to explain a failing run.
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
    EXPECT_EQ(abertas, 1);
    const QString t = lerPdf(arquivo);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório Financeiro"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo 01/03/2026 a 31/03/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("20/03/2026")));
    // Spaces between columns are matched loosely because their number depends on how pdftotext
    // maps positions to characters.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("02/03/2026 +529\\.982\\.247-25 +R1 +500,00"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("05/03/2026 +Aluguel +77 +1\\.234,56"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Imobiliária +Nota fiscal"))));
    EXPECT_FALSE(t.contains(QStringLiteral("01/04/2026")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total de Lançamentos -----> 01 - Valor total dos créditos -----> +R\\$ 500,00"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total de Lançamentos -----> 02 - Valor total dos débitos -----> +R\\$ 1\\.234,66"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totais dos Créditos ----> +500,00 \\+"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totais dos Débitos -----> +1\\.234,66 -"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total geral -----> +-R\\$ +734,66"))));
    EXPECT_TRUE(t.contains(QStringLiteral("(Menos Setecentos e Trinta e Quatro Reais e Sessenta e Seis Centavos)")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pág:")));
}

TEST_F(Extrato, APrinterFailureOrABadPeriodDateStopsWithItsMessage)
{
    mes();
    int abertas = 0;
    QTemporaryDir dir;
    // The factory is installed once and calls whatever this holds, so each case changes the
    // outcome by assigning here.
    std::function<std::unique_ptr<print::SuperficieImpressao>()> qual;
    definirImpressoraExtrato([&]() -> std::unique_ptr<print::SuperficieImpressao> {
        ++abertas;
        return qual();
    });
    abrir();
    const auto casos = std::vector<std::pair<const char *, std::function<std::unique_ptr<print::SuperficieImpressao>()>>>{
        {"sem impressora", [] { return nullptr; }},
        {"arquivo impossível",
         [] { return print::SuperficieQPrinter::paraPdf(QStringLiteral("/nonexistent-dir/x/extrato.pdf")); }},
        {"consulta falha", [&] {
             Db_Principal().execRaw("DROP TABLE financeiro");
             return print::SuperficieQPrinter::paraPdf(dir.filePath(QStringLiteral("parcial.pdf")));
         }},
    };
    for (const auto &[nome, f] : casos) {
        SCOPED_TRACE(nome);
        qual = f;
        msgs->limpar();
        w->imprimirExtrato();
        // Three different causes lead to the same single message, and no exception reaches the
        // caller.
        EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Problemas com a impressora, favor verificar!")});
        EXPECT_EQ(msgs->registro.value(0).botoes, ui::Botoes::Ok);
    }
    // Each case asked for a printer exactly once, so a failure is not retried.
    EXPECT_EQ(abertas, 3);

    // A date that is not one is reported first; nothing is printed.
    msgs->limpar();
    w->Txt_Dt_Fin->setText(QStringLiteral("31/02/2026"));
    w->imprimirExtrato();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Data Inválida")});
    EXPECT_TRUE(w->Txt_Dt_Fin->vazia());
    // Still 3: the date check comes before a printer is requested. The bad box has also been
    // emptied, and 31/02 fails although it fits the mask.
    EXPECT_EQ(abertas, 3);
}

}  // namespace
}  // namespace jov::finance::teste
