// The contacts report window and the printed lists of links and contacts: the filters and
// their description, the parameters as text, the rows each filter gives, and the PDF read
// back with pdftotext.
#include "vinculos_comum.h"

#include "Rivo_Text.h"
#include "contatos/Frm_Rel_Contatos.h"
#include "contatos/Frm_Relacionamentos.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Layout.h"
#include "motor/Relatorios.h"
#include "ui/Compartilhado.h"
#include "ui/QuindleButton.h"
#include "vinculos/Frm_Vinculos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

namespace jov::relationships::teste {
namespace {

// Reads a PDF back as text: "-raw" keeps the order of the content stream and the last "-" sends
// the text to standard output. It waits at most 30 seconds. If pdftotext cannot run, the result is
// empty, and the tests fail at their first expected phrase rather than here.
QString pdfTexto(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What a parameter carries when its filter is left open; the default request passes it for type,
// status and sector alike.
const QString kTodos = QStringLiteral("9999999999");

// Holds three people, five contacts and a script for the preview window. Printing in a test opens
// the preview, the script exports it to a PDF and appends its text to `textos`, so a test clicks
// the print button and then reads the newest item. The filter tests skip printing and run the
// saved query through linhas().
struct RelContatos : RelacoesFixture {
    qint64 ana = 0, bia = 0, caio = 0, cabo = 0;
    qint64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, c1 = 0;
    QTemporaryDir pdfs;
    QStringList textos;

    void SetUp() override
    {
        RelacoesFixture::SetUp();
        reports::Layouts::carregar();
        // The worker is created first because the id goes into Cabo_eleitoral of Ana and Bia. Caio
        // gets no link, so he must stay out of whatever is limited to the worker's people.
        cabo = pessoa(QStringLiteral("ZECA LÍDER"), QStringLiteral("Apelido = 'Zeca'"));
        ana = pessoa(QStringLiteral("ANA COSTA"), QStringLiteral("Cabo_eleitoral = %1, Tel = '33334444'").arg(cabo));
        bia = pessoa(QStringLiteral("BIA SOUZA"), QStringLiteral("Cabo_eleitoral = %1").arg(cabo));
        caio = pessoa(QStringLiteral("CAIO MELO"));
        // The arguments are person, date, type, subject, sector and whether it is resolved. Here
        // a2 and b1 are resolved, a1 and b1 have sector 3, a2 and c1 have sector 0; the expected
        // rows further down follow from this mix.
        a1 = contato(ana, QStringLiteral("2026-11-01"), 1, QStringLiteral("Buraco na rua"), 3);
        a2 = contato(ana, QStringLiteral("2026-11-05"), 2, QStringLiteral("Vaga na creche"), 0, true);
        a3 = contato(ana, QStringLiteral("2026-11-09"), 1, QStringLiteral("Remédio"), 1);
        b1 = contato(bia, QStringLiteral("2026-11-02"), 2, QStringLiteral("Emprego"), 3, true);
        c1 = contato(caio, QStringLiteral("2026-11-03"), 1, QStringLiteral("Iluminação"), 0);
        for (const char *l : {"Dr_Contatos", "Dr_Relacao", "Dr_Vinculo"})
            exibicao->roteiro(QString::fromLatin1(l), [this](QDialog &d) {
                // The cast relies on these three names being shown by Frm_Visualizacao; a name
                // added to the loop must be shown by it too.
                auto &v = static_cast<reports::Frm_Visualizacao &>(d);
                // The count of texts read so far numbers the file: the first print writes r0.pdf
                // and the second r1.pdf, so a later export cannot be mistaken for an earlier one.
                const QString arquivo = pdfs.filePath(QStringLiteral("r%1.pdf").arg(textos.size()));
                // Replaces the question for a file name, so that the export goes straight to the
                // temporary folder.
                reports::dialogos().arquivoPdf = [arquivo](QWidget *, const QString &) { return arquivo; };
                v.exportarPdf();
                textos << pdfTexto(arquivo);
            });
    }
    void TearDown() override
    {
        // The reports' own connection is closed before the base class takes its part down.
        reports::DE::fecharConexao();
        RelacoesFixture::TearDown();
    }
    std::unique_ptr<Frm_Rel_Contatos> abrir(qint64 pessoa, const QString &nome)
    {
        auto w = std::make_unique<Frm_Rel_Contatos>();
        w->definirPessoa(QString::number(pessoa), nome);
        return w;
    }
    static void escolher(QComboBox *c, const QString &texto)
    {
        const int i = c->findText(texto);
        // Index 0 is the blank item of these lists, so a real choice must come after it. The
        // assertion leaves this helper, not the test that called it.
        ASSERT_GT(i, 0) << s(texto);
        c->setCurrentIndex(i);
    }
    // The contacts a run's saved query gives, by id.
    static QList<qint64> linhas(const PedidoContatos &p)
    {
        // Follows the choice made by montarPedido: "Teste_1" is the report by person or for
        // everybody, and the other command is the report on a worker's people.
        db::Query q = Db_Principal().query(p.comando == QLatin1String("Teste_1") ? QStringLiteral("Rel_Contatos")
                                                                                 : QStringLiteral("Rel_Contatos_CABO"));
        for (const auto &par : p.parametros)
            q.setText(par.first, par.second);
        QList<qint64> ids;
        for (db::Recordset rs = q.open(); !rs.EOF_(); rs.MoveNext())
            ids << rs.integer(QStringLiteral("Id_Contato"));
        // Sorted so that the expected lists can be written in the order the contacts were created,
        // whatever order the query gives.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(RelContatos, DefaultsForAPersonDescribeEveryFilter)
{
    auto w = abrir(ana, QStringLiteral("ANA COSTA"));
    // The window opens on the chosen person, with the choice marked in bold and the three lists
    // disabled until their own option is clicked.
    EXPECT_TRUE(w->OPT_P_1->isChecked() && w->OPT_P_1->font().bold());
    EXPECT_FALSE(w->Cbo_Vinculado->isEnabled());
    EXPECT_FALSE(w->Cbo_Tipo_Contato->isEnabled());
    EXPECT_FALSE(w->Cbo_setor->isEnabled());
    EXPECT_TRUE(w->OPT_ST_3->isChecked());
    PedidoContatos p;
    ASSERT_TRUE(w->montarPedido(p));
    EXPECT_EQ(p.comando, QStringLiteral("Teste_1"));
    EXPECT_EQ(p.layout, QStringLiteral("Dr_Contatos"));
    EXPECT_EQ(p.descricao, QStringLiteral(" + Pessoa = ANA COSTA + Todos os Tipos de contato + Todos os Setores\\Responsáveis"
                                          " + Status = Todas os tipos de contatos (\"OK e PENDENTES\")"));
    // The comparison covers the order of the parameters as well as their values. Just the person
    // is narrowed; the other three carry the open value.
    EXPECT_EQ(p.parametros, (QList<QPair<QString, QString>>{{QStringLiteral("pcod"), QString::number(ana)},
                                                            {QStringLiteral("popt"), kTodos},
                                                            {QStringLiteral("pExecutado"), kTodos},
                                                            {QStringLiteral("pEnc_PARA"), kTodos}}));
    // All three of Ana's contacts, pending and resolved, and none of Bia's or Caio's.
    EXPECT_EQ(linhas(p), (QList<qint64>{a1, a2, a3}));
}

TEST_F(RelContatos, ChoicesWithoutAPickAreRefused)
{
    auto w = abrir(ana, QStringLiteral("ANA COSTA"));
    w->OPT_P_2->click();
    EXPECT_TRUE(w->Cbo_Vinculado->isEnabled());
    EXPECT_EQ(w->Cbo_Vinculado->count(), 2);  // blank, then the one holder whose people were contacted
    EXPECT_EQ(w->Cbo_Vinculado->itemText(1), QStringLiteral("ZECA LÍDER"));
    PedidoContatos p;
    EXPECT_FALSE(w->montarPedido(p));
    EXPECT_EQ(ultima(), QStringLiteral("Favor Preencher o Nome vinculado !!!"));
    w->OPT_P_3->click();
    // Choosing everybody both disables the list and empties it, so the worker's name cannot linger
    // in a later request.
    EXPECT_FALSE(w->Cbo_Vinculado->isEnabled());
    EXPECT_EQ(w->Cbo_Vinculado->count(), 0);
    // The three items are the blank one and types 1 and 2, the two types used by the contacts in
    // SetUp.
    w->OPT_TP_1->click();
    // Only the types some contact has (E-mail has none).
    EXPECT_EQ(w->Cbo_Tipo_Contato->count(), 3);
    EXPECT_EQ(w->Cbo_Tipo_Contato->findText(QStringLiteral("E-mail")), -1);
    // Cleared so that ultima() below can come from the second refusal alone.
    msgs->limpar();
    EXPECT_FALSE(w->montarPedido(p));
    EXPECT_EQ(ultima(), QStringLiteral("Favor Preencher o tipo do contato  !!!"));
    EXPECT_EQ(msgs->registro.last().icone, ui::Icone::Informacao);
}

TEST_F(RelContatos, EachFilterGivesItsRows)
{
    // `escolher` makes the choices in a new window, `descricao` is a piece the description must
    // contain, and `esperado` lists the ids in ascending order.
    struct Caso {
        const char *nome;
        std::function<void(Frm_Rel_Contatos &)> escolher;
        QString descricao;
        QList<qint64> esperado;
    };
    // To trace two of them: Ana has a1, a2 and a3, and a2 is resolved, so her pending ones are a1
    // and a3. For the worker, Ana's three and Bia's b1 qualify, while c1 drops out because Caio
    // has no link.
    const std::vector<Caso> casos = {
        {"pending of this person", [](Frm_Rel_Contatos &w) { w.OPT_ST_2->click(); },
         QStringLiteral(" + Status = Pendências (Todos os contatos\"PENDENTES\")"), {a1, a3}},
        {"resolved of everybody", [](Frm_Rel_Contatos &w) { w.OPT_P_3->click(); w.OPT_ST_1->click(); },
         QStringLiteral(" + Todas as pessoas"), {a2, b1}},
        {"one type", [](Frm_Rel_Contatos &w) { w.OPT_P_3->click(); w.OPT_TP_1->click(); escolher(w.Cbo_Tipo_Contato, QStringLiteral("Telefonema")); },
         QStringLiteral(" + Tipo do contato = Telefonema"), {a1, a3, c1}},
        {"one sector", [](Frm_Rel_Contatos &w) { w.OPT_P_3->click(); w.Opt_SETOR->click(); escolher(w.Cbo_setor, QStringLiteral("Saúde / Maria")); },
         QStringLiteral(" + Setor\\Responsável = Saúde / Maria"), {a1, b1}},
        {"sector chosen, none picked: passed to nobody", [](Frm_Rel_Contatos &w) { w.OPT_P_3->click(); w.Opt_SETOR->click(); },
         QStringLiteral(" + Todas as pessoas + Todos os Tipos de contato + Status"), {a2, c1}},
        {"the people of a worker", [](Frm_Rel_Contatos &w) { w.OPT_P_2->click(); escolher(w.Cbo_Vinculado, QStringLiteral("ZECA LÍDER")); },
         QStringLiteral(" + Vinculado = ZECA LÍDER"), {a1, a2, a3, b1}},
        {"pending of a worker's people", [](Frm_Rel_Contatos &w) { w.OPT_P_2->click(); escolher(w.Cbo_Vinculado, QStringLiteral("ZECA LÍDER")); w.OPT_ST_2->click(); },
         QStringLiteral(" + Status = Pendências"), {a1, a3}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that the options clicked in one do not carry over to the
        // next.
        auto w = abrir(ana, QStringLiteral("ANA COSTA"));
        c.escolher(*w);
        PedidoContatos p;
        ASSERT_TRUE(w->montarPedido(p));
        EXPECT_TRUE(p.descricao.contains(c.descricao)) << s(p.descricao);
        EXPECT_EQ(linhas(p), c.esperado);
    }
    // The sector chosen without a pick passes "0" and says nothing of sectors.
    auto w = abrir(ana, QStringLiteral("ANA COSTA"));
    w->Opt_SETOR->click();
    PedidoContatos p;
    ASSERT_TRUE(w->montarPedido(p));
    // Position 3 is pEnc_PARA. The "0" matches contacts stored with sector 0, which is why the
    // table above expects a2 and c1 for this choice. value() gives an empty pair instead of
    // stopping the program should the list be shorter.
    EXPECT_EQ(p.parametros.value(3).second, QStringLiteral("0"));
    EXPECT_FALSE(p.descricao.contains(QStringLiteral("Setor")));
    // The worker's report takes no sector.
    w->OPT_P_2->click();
    escolher(w->Cbo_Vinculado, QStringLiteral("ZECA LÍDER"));
    ASSERT_TRUE(w->montarPedido(p));
    EXPECT_EQ(p.comando, QStringLiteral("Teste_2"));
    // The sector parameter is gone although Opt_SETOR is still chosen from above, and the first
    // parameter now holds the worker's id in place of Ana's.
    EXPECT_EQ(p.parametros.size(), 3);
    EXPECT_EQ(p.parametros.value(0).second, QString::number(cabo));
    EXPECT_EQ(p.vinculado, QStringLiteral("ZECA LÍDER"));
}

TEST_F(RelContatos, LayoutsReadOnlyColumnsTheirQueriesGive)
{
    // An empty list from verificarLayout means it had nothing to report for the layout, and on
    // failure the list itself is printed.
    for (const char *l : {"Dr_Contatos", "Dr_Relacao", "Dr_Vinculo"})
        EXPECT_EQ(reports::verificarLayout(Db_Principal(), QString::fromLatin1(l)), QStringList{}) << l;
}

TEST_F(RelContatos, PrintedContactsShowTheFilterAndTheChosenRows)
{
    auto w = abrir(ana, QStringLiteral("ANA COSTA"));
    w->OPT_ST_2->click();
    w->Command6->click();
    // The text is there as soon as click() returns, because the script runs inside it. The size is
    // asserted before the index is used.
    ASSERT_EQ(textos.size(), 1);
    const QString t = textos[0];
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de contatos realizados"))) << s(t);
    EXPECT_TRUE(t.contains(QStringLiteral("+ Pessoa = ANA COSTA"))) << s(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Buraco na rua")));
    EXPECT_TRUE(t.contains(QStringLiteral("Remédio")));
    // Left out for two different reasons: this one is Ana's but resolved, and "Emprego" belongs to
    // Bia.
    EXPECT_FALSE(t.contains(QStringLiteral("Vaga na creche")));
    EXPECT_FALSE(t.contains(QStringLiteral("Emprego")));
    // The telephone is stored as 33334444 and printed with a hyphen.
    EXPECT_TRUE(t.contains(QStringLiteral("3333-4444")));
    EXPECT_TRUE(t.contains(QStringLiteral("ZECA LÍDER")));  // the person's link
    // The description is also left in a shared text. Its first 20 characters end inside the name,
    // at "ANA COST".
    EXPECT_EQ(ui::Texto_Ordenacao.left(20), QStringLiteral(" + Pessoa = ANA COST"));

    // The same window prints again with other options, which shows that the first request leaves
    // nothing behind in the second.
    w->OPT_P_2->click();
    escolher(w->Cbo_Vinculado, QStringLiteral("ZECA LÍDER"));
    w->OPT_ST_1->click();
    w->Command6->click();
    ASSERT_EQ(textos.size(), 2);
    const QString r = textos[1];
    EXPECT_TRUE(r.contains(QStringLiteral("Relatório de contatos realizados de pessoas vinculadas:"))) << s(r);
    EXPECT_TRUE(r.contains(QStringLiteral("Vinculado: ZECA LÍDER"))) << s(r);
    // Resolved contacts of the worker's people are a2 and b1. "Buraco na rua" is pending, and
    // "Iluminação" is both pending and of Caio, who has no link.
    EXPECT_TRUE(r.contains(QStringLiteral("Vaga na creche")));
    EXPECT_TRUE(r.contains(QStringLiteral("Emprego")));
    EXPECT_FALSE(r.contains(QStringLiteral("Buraco na rua")));
    EXPECT_FALSE(r.contains(QStringLiteral("Iluminação")));
}

TEST_F(RelContatos, PrintedLinksListTheWorkersPeople)
{
    auto v = std::make_unique<Frm_Vinculos>();
    v->mostrarPessoa(QStringLiteral("ZECA LÍDER"), cabo);
    v->SSCommand1->click();
    ASSERT_EQ(textos.size(), 1);
    const QString t = textos[0];
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de vínculos"))) << s(t);
    EXPECT_TRUE(t.contains(QStringLiteral("ZECA LÍDER")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANA COSTA")));
    EXPECT_TRUE(t.contains(QStringLiteral("BIA SOUZA")));
    // Ana and Bia carry the worker's id in Cabo_eleitoral; Caio does not, so he is not on the
    // list.
    EXPECT_FALSE(t.contains(QStringLiteral("CAIO MELO")));
    EXPECT_TRUE(t.contains(QStringLiteral("3333-4444")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 1/1")));
}

}  // namespace
}  // namespace jov::relationships::teste
