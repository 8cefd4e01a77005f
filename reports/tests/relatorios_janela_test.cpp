// The report window: its lists, the hand-over to the five layouts (read back from PDF) and
// to the mailing list, the envelopes printed one job per envelope.
#include "relatorios_fixture.h"
#include "print/Trabalhos.h"
#include "JanelasTeste.h"
#include "relatorios/Frm_Aniversariantes.h"
#include "relatorios/Frm_Envelope.h"
#include "relatorios/Frm_Relatorios.h"
#include "ui/Grade.h"
#include "ui/Tessid.h"

#include "ui/Formularios.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace jov::reports::teste {
namespace {

using relatorios::Frm_Relatorios;
using relatorios::Pedido;

// Each test gets the filled registry and the report window on it; the windows and messages that a
// print brings up are scripted and read back through exibicao and msgs.
class JanelaRelatorios : public BaseRelatorios {
protected:
    // Order matters: the base prepares the database, the rows go in next and the window comes
    // last, so the lists it reads find the registry. abrirListaNoFoco is a static switch, turned
    // off before the window is obtained.
    void SetUp() override
    {
        BaseRelatorios::SetUp();
        preencherCadastro(Db_Principal());
        Frm_Relatorios::abrirListaNoFoco = false;
        janela = ui::Janelas::obter<Frm_Relatorios>();
    }
    void escolher(QComboBox *c, const QString &texto)
    {
        // findText compares the whole text and its case by default, so "Santos" cannot land on
        // "Santos%".
        const int i = c->findText(texto);
        // A missing text ends this helper only: the calling test goes on with the old choice.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    // Prints through the chosen layout and returns the PDF's text.
    QString relatorioEmTexto(const QString &layout)
    {
        // The counter gives every print its own file, so a layout printed twice in a test is not
        // read from the earlier PDF.
        const QString arquivo = pdf(layout + QString::number(++impressoes));
        // The script is set before Print_1, which runs it when the preview opens; capturing by
        // reference works because that happens before this function returns.
        exibicao->roteiro(layout, [&](QDialog &d) {
            // The file dialog's answer is replaced by a fixed path. arquivo is captured by value
            // here because the stored function can outlive this local.
            dialogos().arquivoPdf = [arquivo](QWidget *, const QString &) { return arquivo; };
            dynamic_cast<Frm_Visualizacao &>(d).exportarPdf();
        });
        EXPECT_TRUE(janela->Print_1(Pedido::Relatorio));
        return pdfTexto(arquivo, QStringLiteral("-raw"));
    }
    Frm_Relatorios *janela = nullptr;
};

// Walks down from state to city to district, then prints: a list is refilled from the choice above
// it, and the same choices must come out as the filter line of the report.
TEST_F(JanelaRelatorios, StateCityAndDistrictListsFollowTheChoiceAndTheReportShowsTheFilters)
{
    janela->marcar(janela->caixa("Check9"), true);
    EXPECT_TRUE(janela->CboUF->isEnabled());
    QStringList ufs;
    for (int i = 0; i < janela->CboUF->count(); ++i)
        ufs << janela->CboUF->itemText(i);
    // Four people live in SP yet it is listed once, and RJ comes from Elisa alone; the empty first
    // item stands for no choice.
    EXPECT_EQ(ufs, (QStringList{"", "RJ", "SP"}));
    janela->escolherUF(0);  // the blank item refills nothing
    EXPECT_EQ(janela->Cbo_Cidade->count(), 0);
    escolher(janela->CboUF, "SP");
    // escolher only sets the index; the step that refills the city list is called by hand with
    // that index.
    janela->escolherUF(janela->CboUF->currentIndex());
    QStringList cidades;
    for (int i = 0; i < janela->Cbo_Cidade->count(); ++i)
        cidades << janela->Cbo_Cidade->itemText(i);
    // Elisa's "Santo" belongs to RJ and is left out, while "Santos%" stays a city of its own
    // beside "Santos".
    EXPECT_EQ(cidades, (QStringList{"", "Santos", "Santos%", "São Paulo"}));
    escolher(janela->Cbo_Cidade, "Santos");
    janela->escolherCidade(janela->Cbo_Cidade->currentIndex());
    EXPECT_EQ(janela->Cbo_bairro->itemText(1), QStringLiteral("Centro"));

    const QString t = relatorioEmTexto(QStringLiteral("Dr_Rel_1"));
    EXPECT_TRUE(t.contains(QStringLiteral("Ana Souza"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Bruno Lima")));
    // Davi lives in "Santos%", so a compare by prefix would bring him in.
    EXPECT_FALSE(t.contains(QStringLiteral("Davi Rocha")));
    EXPECT_TRUE(t.contains(QStringLiteral("+ UF = SP + Cidade = Santos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nome - (A/Z)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de registros:")));
    // Stored as 1980-12-25; the report writes day, month, year.
    EXPECT_TRUE(t.contains(QStringLiteral("25/12/1980")));
}

TEST_F(JanelaRelatorios, EachOfTheFiveLayoutsPrintsTheSelection)
{
    // Texts the layouts must show, among them Ana's stored values after formatting: CEP 11010000
    // becomes 11.010-000, zone 12 and section 34 become 0012 and 0034, Sexo 1 becomes Feminino,
    // vote 2 becomes Certo and quali_1 = 1 becomes Família / Amigo(a).
    struct {
        int opcao;
        const char *layout;
        QStringList textos;
    } casos[] = {
        {0, "Dr_Rel_1", {"Aninha", "Pagina 1/1"}},
        {1, "DR_REL_2", {"Rua D'Ávila", "11.010-000", "Pagina 1/"}},
        {2, "DR_REL_3", {"Escola \"Central\"", "0012", "0034", "Pag.: 1/"}},
        {3, "DR_REL_4", {"Não contactado", "Certo", "Ana Souza", "Pag.: 1/"}},
        {4, "DR_REL_5", {"Feminino", "Professor", "Família / Amigo(a)", "Pagina"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        // Checking an option decides layoutEscolhido for the print below; the bold font marks the
        // option in force.
        janela->OP[c.opcao]->setChecked(true);
        EXPECT_EQ(janela->layoutEscolhido(), QString::fromLatin1(c.layout));
        EXPECT_TRUE(janela->OP[c.opcao]->font().bold());
        const QString t = relatorioEmTexto(QString::fromLatin1(c.layout));
        EXPECT_TRUE(t.contains(QStringLiteral("Relatório cadastral")));
        EXPECT_TRUE(t.contains(QStringLiteral("Todos os registros")));
        for (const QString &s : c.textos)
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        // Ana's telephones of 8 and 9 digits.
        for (const char *s : {"3234-5678", "91234-5678"})
            EXPECT_EQ(t.count(QString::fromLatin1(s)), 1) << s;
        // Davi and Elisa have no profession or voting place, Bruno and Elisa no vote row: a join
        // that demands a partner would drop them from the report.
        for (const char *n : {"Bruno Lima", "Carla 50%", "Davi Rocha", "Elisa Prado"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(n))) << n;
    }
}

// The bits of grupos switch four filters on and off, which gives 16 combinations; 5 (binary 0101),
// for example, sets religiao and qtdDeps. This catches a layout that reads a column one of the
// variants does not select.
TEST_F(JanelaRelatorios, EveryLayoutReadsOnlyColumnsOfEveryJoinVariant)
{
    auto conexao = relatorios::abrirConexao();
    for (int grupos = 0; grupos < 16; ++grupos) {
        relatorios::Filtros f;
        if (grupos & 1)
            f.religiao = QStringLiteral("x");
        if (grupos & 2)
            f.tipoBem = QStringLiteral("x");
        if (grupos & 4)
            f.qtdDeps = QStringLiteral("1");
        if (grupos & 8)
            f.atividade = QStringLiteral("x");
        // Rows do not matter here: "x" matches no stored religion, type of goods or activity, and
        // just the column names of the result are used.
        const QStringList colunas = relatorios::abrir(*conexao, relatorios::montar(f, 2026)).columns();
        for (const char *l : {"Dr_Rel_1", "DR_REL_2", "DR_REL_3", "DR_REL_4", "DR_REL_5"})
            EXPECT_EQ(colunasAusentes(*Layouts::obter(QString::fromLatin1(l)), colunas), QStringList{}) << l << " " << grupos;
    }
}

// Makes three prints in one window, so the ticks and choices of one print are still set for the
// next.
TEST_F(JanelaRelatorios, NoRowsAndUnparsableAgesShowTheirMessageAndOpenNothing)
{
    janela->marcar(janela->caixa("Check14"), true);
    EXPECT_TRUE(janela->findChild<QRadioButton *>("Opt_certo")->isChecked());
    // Católica is Ana's religion alone and her vote is Certo, so with this option nobody is left.
    janela->findChild<QRadioButton *>("Opt_nao")->setChecked(true);
    janela->marcar(janela->caixa("Check21"), true);
    escolher(janela->lista("Cbo_Religiao"), "Católica");
    EXPECT_FALSE(janela->Print_1(Pedido::Envelopes));
    EXPECT_EQ(msgs->textos(), QStringList{"Não foram encontrados registros! Retire alguns parâmetros"});
    // The refusal comes before any window opens: neither the mailing list nor a layout was shown.
    EXPECT_EQ(exibicao->exibidas, QStringList{});
    // The envelope request is passed to its run only: the next report prints a layout.
    janela->findChild<QRadioButton *>("Opt_certo")->setChecked(true);
    const QString t = relatorioEmTexto(QStringLiteral("Dr_Rel_1"));
    EXPECT_EQ(exibicao->exibidas, QStringList{"Dr_Rel_1"});
    EXPECT_TRUE(t.contains(QStringLiteral("Certo + Religião = Católica"))) << t.toStdString();

    // Both records accumulate, so they are emptied to judge the last case alone.
    msgs->limpar();
    exibicao->exibidas.clear();
    janela->marcar(janela->caixa("Check2"), true);
    // The upper bound is a proper number, so the message has to come from the lower one.
    janela->Txt_de->setText(QStringLiteral("1'--"));
    janela->Txt_Ate->setText(QStringLiteral("40"));
    EXPECT_FALSE(janela->Print_1(Pedido::Relatorio));
    EXPECT_EQ(msgs->textos(), QStringList{"Favor informar a faixa etária em anos (números inteiros)"});
    EXPECT_EQ(exibicao->exibidas, QStringList{});
}

// leituras counts the reads of a list by its name, which tells a list that was filled again from
// one that was kept.
TEST_F(JanelaRelatorios, ListsAreReadOnceAnOpeningAndTheTickShowsRedBold)
{
    QCheckBox *c = janela->caixa("Check3");
    janela->marcar(c, true);
    EXPECT_TRUE(c->font().bold());
    EXPECT_EQ(c->palette().color(QPalette::WindowText), QColor(Qt::red));
    QComboBox *l = janela->lista("Cbo_Profissao");
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(l->count(), 3);  // blank, "Médico", "Professor"
    EXPECT_EQ(l->itemText(2), QStringLiteral("Professor"));
    // The item carries the profession's key, not its position: Professor sits at index 2 and has
    // Cod_profissao 1.
    EXPECT_EQ(l->itemData(2).toInt(), 1);
    janela->marcar(c, false);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_FALSE(c->font().bold());
    janela->marcar(c, true);
    // Ticked twice, read once: the list filled by the first tick is kept.
    EXPECT_EQ(janela->leituras.value("Cbo_Profissao"), 1);
    // A list whose source has no rows stays without even the blank item.
    janela->marcar(janela->caixa("Check8"), true);
    EXPECT_EQ(janela->lista("Cbo_Empresa")->count(), 0);
    // Zones: the chosen zone narrows the voting places.
    janela->marcar(janela->caixa("Check15"), true);
    escolher(janela->Cbo_Zona, "0012");
    janela->marcar(janela->caixa("Check7"), true);
    QComboBox *locais = janela->lista("Cbo_Local");
    // The blank item plus one place: zone 12 holds the school, the club is in zone 7. ASSERT
    // because item 1 is read next.
    ASSERT_EQ(locais->count(), 2);
    EXPECT_EQ(locais->itemText(1), QStringLiteral("Escola \"Central\""));
    janela->marcar(janela->caixa("Check34"), true);
    EXPECT_EQ(janela->lista("Cbo_Secao")->itemText(1), QStringLiteral("0034 - Escola \"Central\""));
    // Qualifications are read on every tick.
    janela->marcar(janela->caixa("Check19"), true);
    janela->marcar(janela->caixa("Check19"), false);
    janela->marcar(janela->caixa("Check19"), true);
    // Three changes of the box, two of them ticks, give two reads.
    EXPECT_EQ(janela->leituras.value("Cbo_Quali"), 2);
    // Leaving a list or the first box of a range empty unticks its filter.
    janela->marcar(janela->caixa("Check2"), true);
    // Only the upper box is filled: leaving it keeps the filter, while leaving the empty lower one
    // takes the filter off and disables the box.
    janela->Txt_Ate->setText(QStringLiteral("40"));
    janela->saiu(janela->Txt_Ate);
    EXPECT_TRUE(janela->caixa("Check2")->isChecked());
    janela->saiu(janela->Txt_de);
    EXPECT_FALSE(janela->caixa("Check2")->isChecked());
    EXPECT_FALSE(janela->Txt_de->isEnabled());
    janela->marcar(janela->caixa("Check5"), true);
    // Nothing was chosen in this list, which counts as empty.
    janela->saiu(janela->lista("Cbo_Logra"));
    EXPECT_FALSE(janela->caixa("Check5")->isChecked());
    janela->saiu(janela->Cbo_Zona);  // zone 0012 chosen: the place lists are read again
    // The places are read on a tick, so the box is cleared and ticked again to bring about the
    // second read.
    janela->marcar(janela->caixa("Check7"), false);
    janela->marcar(janela->caixa("Check7"), true);
    EXPECT_EQ(janela->leituras.value("Cbo_Local"), 2);
}

// Two scripts are nested: Print_1 opens the mailing list, whose script opens the envelope dialog,
// whose script prints. The checks inside run before Print_1 returns; what reached the printer is
// checked after it.
TEST_F(JanelaRelatorios, EnvelopesGoOneJobPerMarkedPersonInTheListsOrder)
{
    print::DestinoPdf destino(saida.filePath(QStringLiteral("envelope")));
    janela->marcar(janela->caixa("Check9"), true);
    escolher(janela->CboUF, "SP");
    janela->escolherUF(janela->CboUF->currentIndex());
    exibicao->roteiro("Frm_Aniversariantes", [&](QDialog &d) {
        auto &lista = dynamic_cast<relatorios::Frm_Aniversariantes &>(d);
        EXPECT_EQ(lista.Label4->text(), QStringLiteral(" + UF = SP"));
        // The four people of SP; Elisa, in RJ, is out.
        EXPECT_EQ(lista.lbl_qtd->text(), QStringLiteral("4"));
        ui::ModeloGrade *m = lista.grid1->modelo();
        ASSERT_EQ(m->rowCount(), 4);
        // Column 0 is the mark, still empty. Address, number and complement are joined with " - ",
        // and an empty part leaves no separator behind: Carla, without a number, gets "Av. Brasil
        // - fundos".
        EXPECT_EQ(m->linha(0), (QStringList{"", "Ana Souza", "Rua D'Ávila - 10 - ap 2", "Centro - Santos", "11010000", "25/12"}));
        EXPECT_EQ(m->texto(2, 2), QStringLiteral("Av. Brasil - fundos"));
        EXPECT_EQ(m->corFundo(1, 2), ui::corVB(0xFF));  // no number, no complement
        EXPECT_EQ(m->corFundo(3, 4), ui::corVB(0xFF));  // no postal code
        EXPECT_EQ(m->corFundo(0, 1), ui::corVB(0xC0FFC0));
        // Names, addresses and postal codes show whole at the program's font.
        EXPECT_EQ(jov::testing::textosCortados(&lista).join(u'|').toStdString(), "");
        // Nothing marked: both buttons refuse.
        lista.alternarMarca(0);
        // The second toggle takes the first mark off again, so the print finds nothing marked.
        lista.alternarMarca(0);
        lista.imprimirEnvelopes();
        lista.marcarTodos();
        lista.desmarcarTodos();
        lista.imprimirEtiquetas();
        EXPECT_EQ(msgs->textos(), (QStringList{"FAvor marcar pelo menos um registro", "FAvor marcar pelo menos um registro"}));
        msgs->limpar();
        // Marked in reverse, Carla before Ana, to show that the jobs follow the list and not the
        // order of marking.
        lista.alternarMarca(2);
        lista.alternarMarca(0);
        lista.Check1->setChecked(true);
        // Has to be set before imprimirEnvelopes below, which opens this dialog.
        exibicao->roteiro("Frm_Envelope", [&](QDialog &e) {
            auto &env = dynamic_cast<relatorios::Frm_Envelope &>(e);
            EXPECT_EQ(env.Combo1->currentText(), QStringLiteral("10"));
            EXPECT_TRUE(env.Option4->isChecked());
            env.HScroll1->setValue(5);
            env.HScroll2->setValue(3);
            EXPECT_EQ(env.Label1->text(), QStringLiteral("5"));
            EXPECT_TRUE(env.imprimir());
        });
        lista.imprimirEnvelopes();
    });
    EXPECT_TRUE(janela->Print_1(Pedido::Envelopes));
    EXPECT_EQ(msgs->textos(), QStringList{"Aguarde sua Impressão ?"});
    // Two marks, two files; ASSERT because both are indexed below.
    ASSERT_EQ(destino.arquivos.size(), 2);
    EXPECT_TRUE(destino.trabalhos[0].paisagem);  // "Vertical"
    EXPECT_EQ(destino.trabalhos[0].qualidade, -2);
    const QString um = pdfTexto(destino.arquivos[0], QStringLiteral("-raw"));
    // The first five lines show the order of the texts on the envelope; the address line gains a
    // trailing comma that the grid does not have.
    EXPECT_EQ(um.split('\n', Qt::SkipEmptyParts).mid(0, 5),
              (QStringList{"25/12", "Ana Souza", "Rua D'Ávila - 10 - ap 2 ,", "Centro - Santos", "11010000"}))
        << um.toStdString();
    // Carla comes second although she was marked first.
    EXPECT_TRUE(pdfTexto(destino.arquivos[1]).contains(QStringLiteral("Carla 50%")));
}

TEST_F(JanelaRelatorios, AnEnvelopeThePrinterRefusesIsReportedWithoutTheSuccessText)
{
    print::DestinoPdf destino(saida.filePath(QStringLiteral("envelope")));
    destino.falhar = true;
    relatorios::Frm_Envelope env;
    // The list is handed over directly, without the report window; the fields stand in the order
    // of the grid's columns after the mark.
    env.definirLista({{"Ana", "Rua", "Centro", "11010000", "25/12"}}, false);
    EXPECT_FALSE(env.imprimir());
    // Exactly one message, so the success text cannot have been shown beside the error.
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_TRUE(msgs->registro[0].texto.startsWith(QStringLiteral("Não foi possível imprimir os envelopes (0 de 1 impressos)")));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Critico);
}

}  // namespace
}  // namespace jov::reports::teste
