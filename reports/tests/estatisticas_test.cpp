// The statistics window: every figure and grid on a small registry with known counts, an
// empty registry, the general list and its hand-over to the person window, and the printed
// statistics on a recording surface and in a PDF read back with pdftotext.
#include "ComumRelatorios.h"

#include "Rivo_Text.h"
#include "JanelasTeste.h"
#include "estatisticas/Frm_Trabalha_Eleitor.h"
#include "estatisticas/ImpressaoEstatisticas.h"
#include "print/Impressao.h"
#include "print/SuperficieQPrinter.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"
#include "ui/Formularios.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTabWidget>

namespace jov::reports::teste {
namespace {

using Gravada = print::SuperficieGravada;

// Runs one INSERT and hands back the new row's key, so the lookup rows can be linked from people
// without assuming any numbering. FailOnError is asked for so that a bad seed surfaces here and
// not later as a wrong count.
qint64 inserir(const QString &sql)
{
    return Db_Principal().sql(sql).execute(db::WriteMode::FailOnError).lastInsertId;
}

// One registry row with defaults that keep it out of the way: sex 0, sign and sticker code 4 (the
// "not contacted" state), and both quali flags off. The QVariant fields start out null, meaning
// the person has no such link, so a test sets only the fields it wants counted.
struct Pessoa {
    QString nome;
    int sexo = 0, placa = 4, adesivo = 4;
    QString cidade, bairro, natural;
    QVariant grau, civil, profissao, quali;
    int q1 = 0, q2 = 0;
    QVariant voto;  // no row when null
    QString tel;
};

// Inserts the person first, because the vote row needs the new key, and returns that key. The name
// is bound once and used twice: the SQL derives Nome_Chave from it with upper(). Everyone gets the
// same birth date, 1980-05-17, which the general list later shows as 17/05/1980.
qint64 pessoa(const Pessoa &p)
{
    const qint64 cod = Db_Principal()
        .sql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave, Sexo, Placa, Adesivo, Cidade, Bairro, \"Natural\","
                            " Grau, Estado_Civil, Cod_profissao, Tipo_Quali, quali_1, quali_2, Tel, Nasc)"
                            " VALUES (:n, upper(:n), :s, :p, :a, :c, :b, :nat, :g, :ec, :pr, :q, :q1, :q2, :t, '1980-05-17')"))
        .setText(QStringLiteral("n"), p.nome)
        .setInt(QStringLiteral("s"), p.sexo)
        .setInt(QStringLiteral("p"), p.placa)
        .setInt(QStringLiteral("a"), p.adesivo)
        .setText(QStringLiteral("c"), p.cidade)
        .setText(QStringLiteral("b"), p.bairro)
        .setText(QStringLiteral("nat"), p.natural)
        .set(QStringLiteral("g"), p.grau)
        .set(QStringLiteral("ec"), p.civil)
        .set(QStringLiteral("pr"), p.profissao)
        .set(QStringLiteral("q"), p.quali)
        .setInt(QStringLiteral("q1"), p.q1)
        .setInt(QStringLiteral("q2"), p.q2)
        .setText(QStringLiteral("t"), p.tel)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
    // A null vote and a vote of 0 are different data: the first leaves no row in
    // Tab_Situacao_Voto, the second files a row holding 0. Both must end up in the "Em aberto"
    // figure, so the helper has to be able to produce each of them.
    if (!p.voto.isNull())
        Db_Principal()
            .sql(QStringLiteral("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO) VALUES (:i, :v)"))
            .setInt(QStringLiteral("i"), cod)
            .set(QStringLiteral("v"), p.voto)
            .execute(db::WriteMode::FailOnError);
    return cod;
}

// Flattens each row into one string so a whole grid compares in a single assertion. An empty cell
// leaves two bars side by side: the group without a district reads "Parnamirim||7|70,00".
QStringList linhas(const ui::GradeLista *g)
{
    QStringList r;
    for (int l = 0; l < g->linhas(); ++l)
        r << g->modelo()->linha(l).join(QLatin1Char('|'));
    return r;
}

QStringList titulos(const ui::GradeLista *g)
{
    QStringList r;
    for (int c = 0; c < g->colunas(); ++c)
        r << g->modelo()->titulo(c);
    return r;
}

// Shared fixture owning at most one statistics window through w. Tests fill the registry, open the
// window and then read its public widgets directly.
class Estatisticas : public BaseRelatorios {
protected:
    // The printer factory is set outside the fixture and would carry over into the next test. The
    // PDF test also installs a lambda that refers to a local of its body, gone by now, so the
    // factory is cleared before anything else. The window is destroyed while the base fixture's
    // set-up still stands; a null w is fine to delete.
    void TearDown() override
    {
        definirImpressoraEstatisticas({});
        delete w;
        w = nullptr;
        BaseRelatorios::TearDown();
    }

    // Ten people: signs 1/2/3/4 of codes 1/2/3/4, stickers 4/3/2/1, three women, votes
    // Certo 3, Não 1, Incerto 2, Em aberto 1 filed + 3 without a row.
    void registro()
    {
        // Lookup rows come first because the people below store their keys.
        const qint64 amigo = inserir(QStringLiteral("INSERT INTO grau_parentesco (grau_desc) VALUES ('Amigo')"));
        const qint64 primo = inserir(QStringLiteral("INSERT INTO grau_parentesco (grau_desc) VALUES ('Primo')"));
        const qint64 prof = inserir(QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('Professor')"));
        const qint64 med = inserir(QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('Médico')"));
        const qint64 eleitor = inserir(QStringLiteral("INSERT INTO TAB_QUALIFICACAO (Descr) VALUES ('Eleitor')"));
        // Each code gets a different count for signs than for stickers (code 1: one sign, four
        // stickers; code 2: two and three). A label that reads the wrong column or the wrong code
        // therefore shows a wrong number instead of matching by luck.
        const int placas[] = {1, 2, 2, 3, 3, 3, 4, 4, 4, 4};
        const int adesivos[] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
        // Codes as the window counts them: 2 is Certo (three people), 3 is Não (one), 1 is Incerto
        // (two) and 0 is open (one). The last three variants are null and file no row, which
        // brings the open figure to 1 + 3 = 4.
        const QVariant votos[] = {2, 2, 2, 3, 1, 1, 0, QVariant(), QVariant(), QVariant()};
        for (int i = 0; i < 10; ++i) {
            Pessoa p;
            p.nome = QStringLiteral("Pessoa %1").arg(i, 2, 10, QLatin1Char('0'));
            p.sexo = i < 3 ? 1 : 0;
            p.placa = placas[i];
            p.adesivo = adesivos[i];
            p.cidade = i < 3 ? QStringLiteral("Natal") : QStringLiteral("Parnamirim");
            // Seven people have no district. They still form a group of their own in the district
            // grid, under Parnamirim with an empty name, and so the shares add up to 100.
            p.bairro = i < 2 ? QStringLiteral("Centro") : i == 2 ? QStringLiteral("Alecrim") : QString();
            // People 7 to 9 have no birthplace and, unlike those without a district, are left out
            // of their grid: it lists six for Natal and one for Mossoró, seven of the ten.
            p.natural = i < 6 ? QStringLiteral("Natal") : i == 6 ? QStringLiteral("Mossoró") : QString();
            p.grau = i < 3 ? QVariant(amigo) : i == 3 ? QVariant(primo) : QVariant();
            // Code 2 shows as "Casado(a)" (two people) and code 1 as "Solteiro(a)" (five). The
            // three with null appear in neither row.
            p.civil = i < 2 ? QVariant(2) : i < 7 ? QVariant(1) : QVariant();
            p.profissao = i < 2 ? QVariant(prof) : i == 2 ? QVariant(med) : QVariant();
            p.quali = i < 4 ? QVariant(eleitor) : QVariant();
            p.q1 = i < 2 ? 1 : 0;
            p.q2 = i == 9 ? 1 : 0;
            p.voto = votos[i];
            p.tel = QStringLiteral("3201000%1").arg(i);
            pessoa(p);
        }
    }

    // The window reads the registry while it is being constructed, as no test calls a separate
    // load, so people must be inserted before this call. It overwrites w without deleting it: a
    // test that opens a second window has to delete the first itself.
    Frm_Trabalha_Eleitor *abrir()
    {
        w = new Frm_Trabalha_Eleitor;
        return w;
    }

    Frm_Trabalha_Eleitor *w = nullptr;
};

TEST_F(Estatisticas, EveryFigureAndGridOfAKnownRegistry)
{
    registro();
    abrir();
    // Pairs a label with its expected text, so that one loop checks all the figures and a failure
    // names the label by its objectName.
    struct Caso { QLabel *l; const char *texto; };
    const Caso casos[] = {
        {w->Lbl_Tot_Pl_Aut, "1"}, {w->Lbl_Tot_Pl_Nao, "2"}, {w->Lbl_Tot_Pl_Inst, "3"}, {w->Lbl_Tot_Pl_Cont, "4"},
        {w->Lbl_Tot_Ad_auto, "4"}, {w->Lbl_Tot_Ad_Nao, "3"}, {w->Lbl_Tot_Ad_Inst, "2"}, {w->Lbl_Tot_Ad_Cont, "1"},
        {w->Lbl_Tot_Fem, "3"}, {w->Lbl_Tot_Masc, "7"},
        {w->Lbl_Voto_Certo, "3"}, {w->Lbl_Voto_Nao, "1"}, {w->Lbl_Voto_Incerto, "2"}, {w->Lbl_Voto_Aberto, "4"},
        {w->Lbl_QUALI_1, "2"}, {w->Lbl_QUALI_2, "1"}, {w->Lbl_Tot_Cadastro, "10"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.l->text(), QString::fromUtf8(c.texto)) << c.l->objectName().toStdString();

    EXPECT_EQ(titulos(w->Grid_Bairro), (QStringList{"Cidade", "Bairro", "QTD", "%"}));
    // Rows are ordered by city, then district. The share is the group's count over the whole
    // registry: Alecrim 1 of 10 gives 10,00.
    EXPECT_EQ(linhas(w->Grid_Bairro),
              (QStringList{"Natal|Alecrim|1|10,00", "Natal|Centro|2|20,00", "Parnamirim||7|70,00"}));
    EXPECT_EQ(titulos(w->Grid1), (QStringList{"Tipo", "QTD"}));
    // Only people with a relationship are counted: three plus one here, while the other six make
    // no row.
    EXPECT_EQ(linhas(w->Grid1), (QStringList{"Amigo|3", "Primo|1"}));
    EXPECT_EQ(titulos(w->Grid_civil), (QStringList{"Estado Civil", "QTD"}));
    EXPECT_EQ(linhas(w->Grid_civil), (QStringList{"Casado(a)|2", "Solteiro(a)|5"}));
    EXPECT_EQ(titulos(w->Grid_natural), (QStringList{"Naturalidade", "QTD"}));
    EXPECT_EQ(linhas(w->Grid_natural), (QStringList{"Mossoró|1", "Natal|6"}));
    EXPECT_EQ(titulos(w->Grid_Prof), (QStringList{"Profissão", "QTD"}));
    EXPECT_EQ(linhas(w->Grid_Prof), (QStringList{"Médico|1", "Professor|2"}));
    EXPECT_EQ(titulos(w->Grid_Quali), (QStringList{"Qualificação", "QTD"}));
    EXPECT_EQ(linhas(w->Grid_Quali), (QStringList{"Eleitor|4"}));

    // Opening: tab 1 with "Principais", the print button and the sorting hint.
    EXPECT_EQ(w->windowTitle(), "Estatísticas gerais");
    EXPECT_EQ(w->TabB->currentIndex(), 1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->A->text(), "Clique em cima da coluna com o botão direito para ordenar AZ/ZA");
    EXPECT_EQ(w->Command2->text(), "Listar eleitores");
    EXPECT_EQ(w->SSCommand1->text(), "Imprime");
    EXPECT_EQ(w->SSCommand1->toolTip(), "Imprime estatísticas");
}

// Every grid of the window, on every tab, shows what it holds whole at the program's font:
// realistic city, district and profession names, three-digit counts and shares.
TEST_F(Estatisticas, EveryGridShowsItsValuesWhole)
{
    registro();
    const qint64 adv = inserir(QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('Advogado trabalhista')"));
    // 110 people in one group on top of the ten from registro() make 120, so the count takes three
    // digits and the share is 110 / 120, about 91.67. The long names and wide figures are what put
    // the column widths to the test.
    for (int i = 0; i < 110; ++i) {
        Pessoa p;
        p.nome = QStringLiteral("MORADOR %1").arg(i);
        p.cidade = QStringLiteral("São José de Mipibu");
        p.bairro = QStringLiteral("CENTRO HISTÓRICO");
        p.natural = QStringLiteral("Campina Grande");
        p.profissao = adv;
        p.civil = 1;
        pessoa(p);
    }
    ::jov::testing::conferirLegendasECampos({{"Frm_Trabalha_Eleitor", [] { return new Frm_Trabalha_Eleitor; }, "", ""}});
}

TEST_F(Estatisticas, AnEmptyRegistryShowsZerosAnEmptyTotalAndHeadingsOnly)
{
    abrir();
    for (QLabel *l : {w->Lbl_Tot_Pl_Aut, w->Lbl_Tot_Pl_Nao, w->Lbl_Tot_Pl_Inst, w->Lbl_Tot_Pl_Cont, w->Lbl_Tot_Ad_auto,
                      w->Lbl_Tot_Ad_Nao, w->Lbl_Tot_Ad_Inst, w->Lbl_Tot_Ad_Cont, w->Lbl_Tot_Fem, w->Lbl_Tot_Masc,
                      w->Lbl_Voto_Certo, w->Lbl_Voto_Nao, w->Lbl_Voto_Incerto, w->Lbl_Voto_Aberto, w->Lbl_QUALI_1,
                      w->Lbl_QUALI_2})
        EXPECT_EQ(l->text(), "0") << l->objectName().toStdString();
    // The total is the one figure that is blank and not "0" on an empty registry, in line with
    // formatoMilhares(0) returning an empty string.
    EXPECT_EQ(w->Lbl_Tot_Cadastro->text(), "");
    for (ui::GradeLista *g : {w->Grid_Bairro, w->Grid1, w->Grid_civil, w->Grid_natural, w->Grid_Prof, w->Grid_Quali}) {
        EXPECT_EQ(g->linhas(), 0) << g->objectName().toStdString();
        // Columns must exist even with no rows, since the headings are set up independently of the
        // data.
        EXPECT_GT(g->colunas(), 1);
    }
}

TEST_F(Estatisticas, FormsOfTheTotalAndTheShare)
{
    // Zero gives an empty string here, while formatoPercentual pads to at least two whole digits:
    // 5 becomes "05,00". Both use the Brazilian separators, a dot for thousands and a comma for
    // decimals.
    EXPECT_EQ(formatoMilhares(0), "");
    EXPECT_EQ(formatoMilhares(12), "12");
    EXPECT_EQ(formatoMilhares(1234567), "1.234.567");
    EXPECT_EQ(formatoPercentual(12.5), "12,50");
    EXPECT_EQ(formatoPercentual(5), "05,00");
    EXPECT_EQ(formatoPercentual(100), "100,00");
    EXPECT_EQ(formatoPercentual(100.0 / 3), "33,33");
}

TEST_F(Estatisticas, TheGeneralListFillsOnceWithAlternatingRowsAndTheTabsHints)
{
    registro();
    abrir();
    // Unlike the other grids, the general list stays empty on opening and is filled only when
    // Command2 is clicked.
    EXPECT_EQ(w->Grid_Geral->linhas(), 0);
    w->TabB->setCurrentIndex(0);
    EXPECT_EQ(w->A->text(), "Clique no botão listar eleitores para visualização geral dos dados");
    // isHidden() and not isVisible(): the window is never shown by abrir(), and isVisible() would
    // be false for a child whatever the tab.
    EXPECT_TRUE(w->SSCommand1->isHidden());
    w->TabB->setCurrentIndex(1);
    EXPECT_FALSE(w->SSCommand1->isHidden());

    // One click fills the list, moves to tab 0 and hides the button, which is how the list is kept
    // from being filled twice in the same window.
    w->Command2->click();
    EXPECT_TRUE(w->Command2->isHidden());
    EXPECT_EQ(w->TabB->currentIndex(), 0);
    EXPECT_EQ(w->A->text(), "Clique em cima da coluna com o botão direito para ordenar AZ/ZA");
    EXPECT_EQ(titulos(w->Grid_Geral),
              (QStringList{"Cod.", "Nome", "Apelido", "Nasc.", "Vínculo", "Local Votação", "Profissão", "Empresa",
                           "Tel", "Placa Aut.", "Adesivo Aut."}));
    ASSERT_EQ(w->Grid_Geral->linhas(), 10);
    // Code 1 in both sign and sticker reads "Autorizado" in the last two columns. The next two
    // checks cover code 3 (person 3's sign) and code 4 (person 9's sticker).
    EXPECT_EQ(w->Grid_Geral->modelo()->linha(0),
              (QStringList{"1", "Pessoa 00", "", "17/05/1980", "", "", "Professor", "", "32010000", "Autorizado",
                           "Autorizado"}));
    EXPECT_EQ(w->Grid_Geral->texto(3, 9), "Instalado");
    EXPECT_EQ(w->Grid_Geral->texto(9, 10), "Não contactado");
    // Sampled from different columns on purpose: the colour belongs to the row, not the cell.
    // Which of the two colours comes first is left open, but row 2 must match row 0.
    const QColor a = w->Grid_Geral->modelo()->corFundo(0, 0), b = w->Grid_Geral->modelo()->corFundo(1, 5);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == QColor(0xFF, 0xFF, 0xC0) && b == QColor(0xC0, 0xFF, 0xC0))
                || (b == QColor(0xFF, 0xFF, 0xC0) && a == QColor(0xC0, 0xFF, 0xC0)));
    EXPECT_EQ(w->Grid_Geral->modelo()->corFundo(2, 10), a);

    // Reopening brings the button back.
    delete w;
    // The hidden button is state of the window object and not of the program, so a new window can
    // list again.
    abrir();
    EXPECT_FALSE(w->Command2->isHidden());
}

// A stand-in for the person window: records the code its code box held when it was left.
struct PessoaFalsa {
    // Gains one entry each time the code box loses focus, so it shows both which code was handed
    // over and that the box was left after being filled.
    QStringList carregados;
    void registrar()
    {
        // The factory captures this, so the PessoaFalsa has to outlive any opening of the window;
        // the test declares it before everything else.
        ui::Janelas::registrar(QStringLiteral("Frm_Eleitor"), [this](QWidget *pai) -> QDialog * {
            auto *d = new QDialog(pai);
            // The factory returns a plain QDialog, so the caller can reach the code box only
            // through the object names. They must stay equal to those of the real window.
            d->setObjectName(QStringLiteral("Frm_Eleitor"));
            auto *cod = new Rivo_Text(d);
            cod->setObjectName(QStringLiteral("Txtcod"));
            // Using d as the context object ends the connection together with the dialog.
            QObject::connect(cod, &Rivo_Text::LostFocus, d, [this, cod] { carregados << cod->TXTUSUARIO(); });
            return d;
        });
    }
};

TEST_F(Estatisticas, DoubleClickOpensThePersonOfTheRowWhenAllowed)
{
    PessoaFalsa pessoaFalsa;
    pessoaFalsa.registrar();
    registro();
    abrir();
    // Called directly because an empty grid has no row to double-click; row 0 is then out of range
    // and must be ignored.
    w->abrirPessoaDaLinha(0);  // nothing listed yet: nothing opens
    EXPECT_TRUE(exibicao->exibidas.isEmpty());
    w->Command2->click();
    // After the descending sort, row 0 holds the person with code 10. Unsorted it would be code 1,
    // so the result shows that the code is taken from the displayed row and not worked out from
    // its position.
    ui::Ordena_Grid(QStringLiteral("DESN"), w->Grid_Geral, 1);  // "Pessoa 09" first
    emit w->Grid_Geral->linhaDuploClique(0, 2);
    EXPECT_EQ(exibicao->exibidas, QStringList{"Frm_Eleitor"});
    EXPECT_EQ(pessoaFalsa.carregados, QStringList{"10"});

    // The permission is withdrawn while the window is open, so it has to be looked up at the time
    // of the double click. The refusal leaves both records as they were and adds only the message.
    Db_Principal().execSql(QStringLiteral("UPDATE Passwords SET AUT_cad = 0"));
    emit w->Grid_Geral->linhaDuploClique(1, 0);
    EXPECT_EQ(exibicao->exibidas, QStringList{"Frm_Eleitor"});
    EXPECT_EQ(pessoaFalsa.carregados, QStringList{"10"});
    EXPECT_EQ(msgs->textos(), QStringList{"Usuário sem Permissões"});
}

// ---- the printout ----------------------------------------------------------------------

const Gravada::Texto *achar(const Gravada &g, const QString &t)
{
    // Exact match, first one in drawing order. A text repeated on later pages, such as the title,
    // is therefore reported from its first appearance. The pointer refers into the recording and
    // is valid only while that is alive and unchanged.
    for (const auto &x : g.textos)
        if (x.texto == t)
            return &x;
    return nullptr;
}

void em(const Gravada &g, const QString &t, double coluna, double linha, int pontos, bool negrito = true,
        int pagina = 1)
{
    // The trace puts the searched text into each failure message. ASSERT_NE leaves only this
    // helper, which must return void for it; the test itself goes on with its next line.
    SCOPED_TRACE(t.toStdString());
    const Gravada::Texto *x = achar(g, t);
    ASSERT_NE(x, nullptr);
    EXPECT_DOUBLE_EQ(x->posicao.x(), coluna);
    EXPECT_DOUBLE_EQ(x->posicao.y(), linha);
    EXPECT_EQ(x->fonte.pointSize(), pontos);
    EXPECT_EQ(x->fonte.bold(), negrito);
    EXPECT_EQ(x->pagina, pagina);
}

TEST_F(Estatisticas, ThePrintoutLineByLine)
{
    registro();
    abrir();
    Gravada g;  // not the Epson: one point more
    // The date is passed in, so the header can be checked against a fixed text.
    Imprime_Estatisticas(g, *w, QDate(2026, 12, 26));
    EXPECT_EQ(g.pagina, 1);
    // The first page carries no page number; the page-break test finds one on page 2.
    EXPECT_EQ(achar(g, QStringLiteral("Pág: 1")), nullptr);
    em(g, QStringLiteral("26/12/2026"), 76, 2, 10, false);
    em(g, QStringLiteral("Estatísticas Gerais"), 15, 2, 13);
    EXPECT_TRUE(achar(g, QStringLiteral("Estatísticas Gerais"))->fonte.italic());
    em(g, QStringLiteral("Eleitores por Bairro / Cidade"), 9, 4, 9);
    // Imprime_Texto returns line 5 (a 9-point line is one line high): rule at 5, half step to 6.
    em(g, QStringLiteral("Cidade"), 9, 6, 9);
    em(g, QStringLiteral("Bairro"), 40, 6, 9);
    em(g, QStringLiteral("Quantidade"), 60, 6, 9);
    em(g, QStringLiteral("Percentual"), 75, 6, 9);
    em(g, QStringLiteral("Alecrim"), 40, 8, 7);
    em(g, QStringLiteral("20,00"), 77, 9, 7);
    em(g, QStringLiteral("70,00"), 77, 10, 7);
    em(g, QStringLiteral("Nível de relacionamento: "), 9, 11, 9);
    em(g, QStringLiteral("Tipo de pessoa"), 11, 13, 9);
    em(g, QStringLiteral("Amigo"), 12, 15, 7);  // half step 13 -> 14, then the next line
    em(g, QStringLiteral("Autorizações: "), 9, 17, 11);
    em(g, QStringLiteral("Placas: "), 9, 19, 9);
    em(g, QStringLiteral("Adesivos: "), 30, 19, 9);
    em(g, QStringLiteral("Autorizada : 1"), 11, 21, 9);  // 19 -> 20 (even), +1
    em(g, QStringLiteral("Autorizada : 4"), 30, 21, 9);
    em(g, QStringLiteral("Não Autorizada : 2"), 11, 22, 9);
    em(g, QStringLiteral("Instalada : 3"), 11, 23, 9);
    // Stickers run in a second column at 30, level with the signs: four lines from 21, so the
    // fourth state sits at 24 and the votes heading at 25.
    em(g, QStringLiteral("Não contactada : 1"), 30, 24, 9);
    em(g, QStringLiteral("Confirmações de votos: "), 9, 25, 11);
    em(g, QStringLiteral("Certo : 3"), 11, 27, 9);
    em(g, QStringLiteral("Não : 1"), 11, 28, 9);
    em(g, QStringLiteral("Incerto : 2"), 11, 29, 9);
    em(g, QStringLiteral("Em aberto : 4"), 11, 30, 9);
    em(g, QStringLiteral("Totais por Sexo: "), 9, 31, 11);
    em(g, QStringLiteral("Feminino : 3"), 11, 33, 11);
    em(g, QStringLiteral("Masculino : 7"), 11, 34, 11);
    em(g, QStringLiteral("Totais por estado civil: "), 9, 35, 11);
    em(g, QStringLiteral("Casado(a)"), 12, 37, 7);  // 35 -> 36, next line
    // The line is read back from the recording, so this call checks column, size, weight and page.
    // The position then serves as the base for the closing lines, which are checked relative to
    // it.
    em(g, QStringLiteral("Família / Amigo(a): 2"), 11, achar(g, QStringLiteral("Família / Amigo(a): 2"))->posicao.y(), 11);
    const double fim = achar(g, QStringLiteral("Família / Amigo(a): 2"))->posicao.y();
    em(g, QStringLiteral("Liderança Política / Assessor: 1"), 11, fim + 1, 11);
    em(g, QStringLiteral("Total cadastrados: 10"), 11, fim + 3, 13);
    // The shared line cursor ends one below the last printed line: the total is at fim + 3, the
    // cursor at fim + 4.
    EXPECT_EQ(Linha_Atual, int(fim) + 4);

    // Rules: the section rule dashed, width 2, from column 9 over 99; dotted row rules.
    int secoes = 0, pontilhadas = 0;
    for (const auto &r : g.linhas) {
        if (r.estilo == Qt::DashLine && r.largura == 2 && r.de.x() == 9 && r.ate.x() == 108)
            ++secoes;
        if (r.estilo == Qt::DotLine && r.largura == 1)
            ++pontilhadas;
    }
    EXPECT_GE(secoes, 12);
    // One dotted rule per row of the five smaller grids, 9 in all. The district rows add none, so
    // a rule drawn there would break the sum.
    EXPECT_EQ(pontilhadas, 2 + 2 + 2 + 2 + 1);  // levels, civil, professions, birthplaces, qualifications
}

TEST_F(Estatisticas, ManyNeighbourhoodsBreakPagesAndTheEpsonPrintsSmaller)
{
    // One person per district gives 80 rows, more than a page holds. The zero-padded names keep
    // text order equal to insertion order, so row n is "Bairro n".
    for (int i = 0; i < 80; ++i) {
        Pessoa p;
        p.nome = QStringLiteral("P%1").arg(i);
        p.cidade = QStringLiteral("Natal");
        p.bairro = QStringLiteral("Bairro %1").arg(i, 2, 10, QLatin1Char('0'));
        pessoa(p);
    }
    abrir();
    Gravada g(QStringLiteral("Epson FX-1170"));
    Imprime_Estatisticas(g, *w, QDate(2026, 12, 26));
    EXPECT_GE(g.pagina, 2);
    // Row n of the neighbourhoods sits at line 8 + n; the row that would end past 65 - 5
    // moves to a new page, whose header shows "Pág: 2" at line 64 and whose body starts at 8.
    em(g, QStringLiteral("Bairro 52"), 40, 60, 6, true, 1);
    em(g, QStringLiteral("Bairro 53"), 40, 8, 6, true, 2);
    em(g, QStringLiteral("Pág: 2"), 79, 64, 9, false, 2);
    em(g, QStringLiteral("Eleitores por Bairro / Cidade"), 9, 4, 8);
    int titulos = 0;
    for (const auto &t : g.textos)
        if (t.texto == QStringLiteral("Estatísticas Gerais"))
            ++titulos;
    // The title is drawn again on every page, so its count must equal the number of pages.
    EXPECT_EQ(titulos, g.pagina);
}

TEST_F(Estatisticas, TheButtonPrintsWhatTheWindowShowsToPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    registro();
    abrir();
    // Column 1 is the count, so ascending order puts Primo (1) ahead of Amigo (3), the reverse of
    // the order on opening. Only a printout that reads the grid as displayed can show that.
    ui::Ordena_Grid(QStringLiteral("ASEN"), w->Grid1, 1);  // the printout follows the grid's order
    const QString arquivo = saida.filePath(QStringLiteral("estatisticas.pdf"));
    // Captures arquivo by reference, which holds because the factory is called during the click
    // below, while the test body is still running.
    definirImpressoraEstatisticas([&]() -> std::unique_ptr<print::SuperficieImpressao> {
        return print::SuperficieQPrinter::paraPdf(arquivo);
    });
    w->SSCommand1->click();
    EXPECT_EQ(msgs->textos(), QStringList{"Aguarde sua Impressão ?"});
    EXPECT_EQ(msgs->registro.value(0).icone, ui::Icone::Informacao);
    const QString t = pdfTexto(arquivo);
    for (const char *s : {"Estatísticas Gerais", "26/12/2026", "Eleitores por Bairro / Cidade", "Alecrim", "20,00",
                          "Autorizada : 1", "Não contactada : 4", "Confirmações de votos:", "Em aberto : 4",
                          "Feminino : 3", "Masculino : 7", "Mossoró", "Família / Amigo(a): 2",
                          "Liderança Política / Assessor: 1", "Total cadastrados: 10"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    const qsizetype primo = t.indexOf(QStringLiteral("Primo")), amigo = t.indexOf(QStringLiteral("Amigo"));
    // Needed before the comparison: a missing "Primo" gives -1, which would count as coming first.
    // A missing "Amigo" fails the comparison by itself.
    EXPECT_GE(primo, 0);
    EXPECT_LT(primo, amigo);
}

TEST_F(Estatisticas, APrinterThatCannotOpenIsReported)
{
    abrir();
    // A null surface is how the factory signals a printer that cannot open. The error is then the
    // only message: the "Aguarde" notice must not appear before it.
    definirImpressoraEstatisticas([]() -> std::unique_ptr<print::SuperficieImpressao> { return nullptr; });
    w->SSCommand1->click();
    EXPECT_EQ(msgs->textos(), QStringList{"Problemas com a impressora, favor verificar!"});
}

}  // namespace
}  // namespace jov::reports::teste
