// The agenda printout: a date or a period (across a year end too), with or without the
// yearly entries, written to PDF and read back with pdftotext.
#include "agenda_comum.h"

#include "agenda/AgendaAutomatica.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Print.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Layout.h"
#include "motor/Relatorios.h"
#include "Murelon.h"
#include "ui/Tessid.h"

#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace jov::relationships::teste {
namespace {

// Runs pdftotext with "-" as the output file, so the text comes back on standard output. The raw
// mode keeps the order in which the page was drawn, which ordem() depends on. The wait ends after
// 30 seconds at the latest, and a run that yields nothing gives an empty string.
QString pdfTexto(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each successful imprimir() ends in a scripted preview that exports the PDF, reads it back and
// appends to textos and exibidos together. Index n in both lists therefore belongs to the same
// printout, and a test can check which layout was chosen as well as what it printed.
struct Impressao : AgendaFixture {
    // Lives as long as the fixture, so a test can open an exported PDF again after the preview has
    // closed.
    QTemporaryDir pdfs;
    QStringList textos;  // one per preview shown
    QStringList exibidos;
    std::unique_ptr<Frm_Agenda_Print> w;

    // The event type comes before the entries that use it, and the two people before
    // lancarAutomaticas(), which turns their birthdays into yearly entries on 10/12 and 02/01. The
    // other rows surround those dates in 2025, 2026 and 2027, so that a wrong day or a wrong year
    // shows up in the text.
    void SetUp() override
    {
        AgendaFixture::SetUp();
        reports::Layouts::carregar();
        exec("INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (3, 'Reunião')");
        pessoa("Bia Souza", "Nasc = '1991-12-10', Cel = '98887777'");
        pessoa("Caio Melo", "Nasc = '2000-01-02'");
        lancarAutomaticas(Db_Principal());
        entrada("Câmara", "10/12", "2026", 3, "09:00", "pauta da sessão");
        entrada("Festa antiga", "10/12", "2025", 3, "20:00");
        entrada("Reunião final", "28/12", "2026", 3, "15:00");
        entrada("Posse", "03/01", "2027", 3, "10:00");
        entrada("Fora do período", "15/01", "2027", 3, "10:00");
        // Both layouts get the same script, because the name recorded at its end is what tells
        // them apart.
        for (const char *l : {"Dr_Agenda_1", "Dr_Agenda_2"})
            exibicao->roteiro(QString::fromLatin1(l), [this](QDialog &d) {
                auto &v = static_cast<reports::Frm_Visualizacao &>(d);
                // textos grows only after the export, so its size is the number of earlier
                // previews: the first file is agenda0.pdf, the second agenda1.pdf.
                const QString arquivo = pdfs.filePath(QStringLiteral("agenda%1.pdf").arg(textos.size()));
                // Answers the question for a file name in place of a dialog. The path is captured
                // by value because the hook stays installed after this script has returned.
                reports::dialogos().arquivoPdf = [arquivo](QWidget *, const QString &) { return arquivo; };
                v.exportarPdf();
                textos << pdfTexto(arquivo);
                exibidos << d.objectName();
            });
        w = std::make_unique<Frm_Agenda_Print>();
    }
    void TearDown() override
    {
        // The window goes first, then the report connection, and the base fixture last: the
        // reverse of how they came up.
        w.reset();
        reports::DE::fecharConexao();
        AgendaFixture::TearDown();
    }
    // Looks for each part from one character past the start of the match before it, so the parts
    // must begin in the given order. A missing part gives -1, which is not greater than ultimo and
    // fails with the whole text; std::max then keeps the last good position, so the remaining
    // parts are still checked against it.
    static void ordem(const QString &t, const QStringList &partes)
    {
        qsizetype ultimo = -1;
        for (const QString &p : partes) {
            const qsizetype pos = t.indexOf(p, ultimo + 1);
            EXPECT_GT(pos, ultimo) << s(p) << "\n" << s(t);
            ultimo = std::max(ultimo, pos);
        }
    }
};

TEST_F(Impressao, BothLayoutsReadOnlyColumnsTheirQueriesGive)
{
    EXPECT_EQ(reports::verificarLayout(Db_Principal(), QStringLiteral("Dr_Agenda_1")), QStringList{});
    EXPECT_EQ(reports::verificarLayout(Db_Principal(), QStringLiteral("Dr_Agenda_2")), QStringList{});
}

TEST_F(Impressao, OneDateWithTheYearlyEntriesAndWithoutThem)
{
    EXPECT_EQ(s(w->txt_data_Atual->Text()), "10/12/2026");
    ASSERT_TRUE(w->imprimir());
    ASSERT_EQ(exibidos, QStringList{"Dr_Agenda_2"});
    const QString t = textos[0];
    // Bia's birthday has no time and comes ahead of the 09:00 entry. Her number, stored as
    // 98887777, is printed as 9888-7777.
    ordem(t, {"Agenda - quinta-feira", "quinta-feira, 10 de dezembro de 2026", "10/12", "Hora", "Nome / Local e Evento",
              "Obs:", "Bia Souza", "Aniversário", "Cel - 9888-7777", "09:00", "Câmara", "Reunião", "pauta da sessão",
              "Pagina 1/1"});
    // One row for each half of the filter: the first has the right day in 2025, the second the
    // right year on another day.
    EXPECT_FALSE(t.contains("Festa antiga"));
    EXPECT_FALSE(t.contains("Reunião final"));

    // Ticking the box switches from Dr_Agenda_2 to Dr_Agenda_1, the layout without yearly entries.
    w->Check1->setChecked(true);
    ASSERT_TRUE(w->imprimir());
    ASSERT_EQ(exibidos, (QStringList{"Dr_Agenda_2", "Dr_Agenda_1"}));
    EXPECT_TRUE(textos[1].contains("Câmara"));
    EXPECT_FALSE(textos[1].contains("Bia Souza"));
}

TEST_F(Impressao, APeriodAcrossTheYearEndRunsByMonthThenDayInTheFirstDatesYear)
{
    w->escolherPeriodo();
    // Changing to a period empties the single date and enables the period fields.
    EXPECT_TRUE(w->txt_data_Atual->vazia());
    EXPECT_TRUE(w->Txt_DT_1->isEnabled());
    w->Txt_DT_1->setText("20/12/2026");
    w->Txt_DT_2->setText("05/01/2027");
    ASSERT_TRUE(w->imprimir());
    ASSERT_EQ(textos.size(), 1);
    const QString t = textos[0];
    // December has to come before January although 02/01 is the smaller day and month.
    ordem(t, {"Agenda - 20/12/2026 a 05/01/2027", "28/12", "Reunião final", "02/01", "Caio Melo"});
    EXPECT_FALSE(t.contains("Posse"));            // of 2027: the first date's year is the one printed
    EXPECT_FALSE(t.contains("Fora do período"));
    EXPECT_FALSE(t.contains("Bia Souza"));        // 10/12 lies before the period

    // Without the yearly entries: the same period, both sides of the year end.
    entrada("Retiro", "02/01", "2026", 3, "08:00");
    w->Check1->setChecked(true);
    ASSERT_TRUE(w->imprimir());
    ASSERT_EQ(exibidos, (QStringList{"Dr_Agenda_2", "Dr_Agenda_1"}));
    const QString u = textos[1];
    // Retiro is stored as 02/01 of 2026, months before 20/12/2026, and is still printed: the
    // January side of the period is matched by day and month within 2026. Posse, on 03/01/2027,
    // drops out for the same reason.
    ordem(u, {"Agenda - 20/12/2026 a 05/01/2027", "28/12", "Reunião final", "02/01", "Retiro"});
    EXPECT_FALSE(u.contains("Caio Melo"));        // a yearly entry
    EXPECT_FALSE(u.contains("Posse"));
    EXPECT_FALSE(u.contains("Câmara"));
    w->Check1->setChecked(false);

    // Back to one date: today again, the period fields off but kept.
    w->escolherData();
    EXPECT_EQ(s(w->txt_data_Atual->Text()), "10/12/2026");
    EXPECT_FALSE(w->Txt_DT_1->isEnabled());
    EXPECT_EQ(s(w->Txt_DT_1->Text()), "20/12/2026");
}

// A long observation runs over several lines beside the entry; the event stays right under
// the name it belongs to.
TEST_F(Impressao, ALongObservationLeavesTheEventUnderItsName)
{
    entrada("Assembleia", "10/12", "2026", 3, "19:00",
            "Levar material impresso e a lista de presença; confirmar o local com a associação de moradores "
            "e pedir cadeiras extras para os visitantes que vierem dos bairros mais distantes da cidade");
    ASSERT_TRUE(w->imprimir());
    const QString arquivo = pdfs.filePath(QStringLiteral("agenda0.pdf"));
    QProcess p;
    // The layout mode keeps words that stand side by side on one text line, so the name and the
    // start of its observation can be found together.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    qsizetype nome = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(QStringLiteral("Assembleia")))
            nome = i;
    ASSERT_GE(nome, 0);
    // Guards the access to the line after the name.
    ASSERT_LT(nome + 1, linhas.size());
    EXPECT_TRUE(linhas[nome].contains(QStringLiteral("Levar material")));
    EXPECT_TRUE(linhas[nome + 1].contains(QStringLiteral("Reunião"))) << s(linhas.mid(nome, 4).join(u'\n'));

    // On the page: the observation starts on the name's baseline and its second line stands on
    // the event's (same size: the words' bottoms coincide).
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Left edge and bottom edge of a word in millimetres. pdftotext reports points, so 72 becomes
    // 72 * 25.4 / 72 = 25.4 mm.
    struct Palavra {
        QString texto;
        double x, base;
    };
    std::vector<Palavra> palavras;
    // Captures the left edge, the bottom edge and the word itself, in that order; the loop below
    // puts the word first.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([^\"]*)\" yMin=\"[^\"]*\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &m : re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
        palavras.push_back({m.captured(3), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    auto achar = [&](const QString &t) {
        return std::find_if(palavras.begin(), palavras.end(), [&](const Palavra &w) { return w.texto == t; });
    };
    const auto assembleia = achar(QStringLiteral("Assembleia")), levar = achar(QStringLiteral("Levar"));
    ASSERT_NE(assembleia, palavras.end());
    ASSERT_NE(levar, palavras.end());
    EXPECT_NEAR(levar->base, assembleia->base, 0.05);
    // Other words on the observation's first line stand further right, so the next word with the
    // same left edge as "Levar" opens its second line.
    const auto segunda = std::find_if(levar + 1, palavras.end(), [&](const Palavra &w) {
        return std::abs(w.x - levar->x) < 0.05;
    });
    // "Reunião" is also the event of the Câmara entry, hence the search starts after the name and
    // asks for the name's left edge too.
    const auto evento = std::find_if(assembleia + 1, palavras.end(), [&](const Palavra &w) {
        return w.texto == QStringLiteral("Reunião") && std::abs(w.x - assembleia->x) < 0.05;
    });
    ASSERT_NE(segunda, palavras.end());
    ASSERT_NE(evento, palavras.end());
    // Vertical positions grow down the page, so a bottom more than 3 mm greater means a separate
    // line below the name.
    EXPECT_GT(evento->base, assembleia->base + 3);
    EXPECT_NEAR(evento->base, segunda->base, 0.05);
}

// The entry is added between two prints from the same window, so the second text contains it only
// if the data is read again.
TEST_F(Impressao, PrintingTwiceRunsTheCommandAfresh)
{
    ASSERT_TRUE(w->imprimir());
    entrada("Visita", "10/12", "2026", 3, "11:00");
    ASSERT_TRUE(w->imprimir());
    ASSERT_EQ(textos.size(), 2);
    EXPECT_FALSE(textos[0].contains("Visita"));
    EXPECT_TRUE(textos[1].contains("Visita"));
}

TEST_F(Impressao, BlankDatesAreRefusedEachWithItsMessage)
{
    struct Caso {
        bool periodo;
        const char *data, *de, *ate, *mensagem;
    } casos[] = {
        {false, "", "", "", "Favor preencher a data"},
        {true, "", "", "05/01/2027", "Favor preencher a data inicial"},
        {true, "", "20/12/2026", "", "Favor preencher a data final"},
    };
    for (const Caso &c : casos) {
        msgs->limpar();
        if (c.periodo)
            w->escolherPeriodo();
        else
            w->escolherData();
        // The fields are set after the mode, because choosing a mode changes them itself:
        // escolherData() puts today's date in, which would hide the blank case.
        w->txt_data_Atual->setText(c.data);
        w->Txt_DT_1->setText(c.de);
        w->Txt_DT_2->setText(c.ate);
        EXPECT_FALSE(w->imprimir()) << c.mensagem;
        ASSERT_EQ(msgs->registro.size(), 1) << c.mensagem;
        EXPECT_EQ(s(msgs->registro[0].texto), c.mensagem);
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Critico);
    }
    // A refusal comes before any preview is shown.
    EXPECT_TRUE(exibidos.isEmpty());
}

TEST_F(Impressao, TheAgendaOpensThePrintoutOnItsCalendarDate)
{
    QString data;
    // Copies the date while the dialog is open; this test prints nothing, it checks only what the
    // new window starts with.
    exibicao->roteiro("Frm_Agenda_Print", [&](QDialog &d) {
        data = static_cast<Frm_Agenda_Print &>(d).txt_data_Atual->Text();
    });
    Frm_Agenda a;
    a.Calendario->setSelectedDate(QDate(2026, 12, 28));
    a.calendarioClicado();
    a.imprimir();
    EXPECT_EQ(s(data), "28/12/2026");
}

}  // namespace
}  // namespace jov::relationships::teste
