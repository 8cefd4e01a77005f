// Invoices and withdrawals saved, loaded, corrected and deleted through their windows, with
// every product's balance checked after each step; the number counters across two
// connections; the stock warnings.
#include "BaseMateriais.h"

#include "Estoque.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Retirada.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"
#include "ui/Tessid.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <functional>
#include <limits>
#include <optional>

namespace jov::materials::teste {
namespace {

// Plays whole working sessions in the invoice and withdrawal windows and checks the stock after
// each step. Invoices raise a product's balance and withdrawals lower it, so the expected figures
// follow from the starting balances of 100, 50 and 0 and the lines stored at that moment. A
// correction has to end where a single save of the final lines would, and a delete has to give the
// starting balances back. Further tests save directly on two connections, type codes without
// leaving their boxes, and make saves fail half-way.
class Movimentos : public BaseMateriais {
protected:
    // The base set-up has to run first. The balances set here are the ones the expected sums below
    // start from, and the product C with 0 shows that a balance may go below zero.
    void SetUp() override
    {
        BaseMateriais::SetUp();
        a = produto(QStringLiteral("CANETA"), 100);
        b = produto(QStringLiteral("BANDEIRA"), 50);
        c = produto(QStringLiteral("CAMISETA"), 0);
        forne = fornecedor(QStringLiteral("GRÁFICA CENTRAL"));
        maria = pessoa(QStringLiteral("MARIA DA SILVA"));
    }
    // Adds one invoice line as a user would. The leave step of the product code comes before the
    // quantity, so the product is looked up before the line is added.
    void linhaNota(Frm_Estoque_Entrada *w, const QString &cod, const QString &qtd, const QString &unitario)
    {
        w->TxtCodigo_produto->setText(cod);
        w->TxtCodigo_produto_LostFocus();
        w->TxtQtd->setText(qtd);
        w->TxtValor_uni->setText(unitario);
        w->incluirLinha();
    }
    // The withdrawal's counterpart, which has no value to fill in.
    void linhaRetirada(Frm_Retirada *w, const QString &cod, const QString &qtd)
    {
        w->txtref->setText(cod);
        w->txtref_LostFocus();
        w->txtqtd->setText(qtd);
        w->incluirLinha();
    }
    // Finds a line by product and quantity, since one product may stand in several lines.
    // Quantities are compared as numbers because the grid pads them: the text `05` has to match
    // `5`. Gives -1 when no line matches.
    static int linhaDe(ui::GradeLista *g, int coluna, const QString &cod, const QString &qtd, int colunaQtd)
    {
        for (int i = 0; i < g->linhas(); ++i)
            if (g->texto(i, coluna) == cod && g->texto(i, colunaQtd).toLongLong() == qtd.toLongLong())
                return i;
        return -1;
    }
    // Compares all three balances at once; `passo` names the step in the failure message.
    void saldos(qint64 sa, qint64 sb, qint64 sc, const char *passo)
    {
        EXPECT_EQ(saldo(a), sa) << passo;
        EXPECT_EQ(saldo(b), sb) << passo;
        EXPECT_EQ(saldo(c), sc) << passo;
    }
    QString a, b, c, forne, maria;
};

TEST_F(Movimentos, InvoiceSavedCorrectedAndDeletedCountsEveryStoredLineOnce)
{
    auto *w = abrir<Frm_Estoque_Entrada>();
    w->TxtCodigo->setText(forne);
    w->TxtCodigo_LostFocus();
    EXPECT_EQ(w->TxtFornecedor->Text(), QStringLiteral("GRÁFICA CENTRAL"));
    linhaNota(w, a, QStringLiteral("10"), QStringLiteral("10,50"));
    linhaNota(w, a, QStringLiteral("5"), QStringLiteral("10,50"));
    linhaNota(w, b, QStringLiteral("3"), QStringLiteral("10,50"));
    EXPECT_EQ(w->TxtItens->Text(), QStringLiteral("3"));
    // A quantity of one digit is shown with a leading zero.
    EXPECT_EQ(w->MSFGProdutos->texto(1, 1), QStringLiteral("05"));
    // 10 + 5 + 3 = 18 units at 10,50 make 189,00.
    EXPECT_EQ(w->TxtTotalGrid->Text(), QStringLiteral("R$ 189,00"));
    w->TxtValorNota->setText(QStringLiteral("200"));
    w->TxtValorNota_LostFocus();
    // The invoice's stated value less the lines' total: 200,00 - 189,00 = 11,00.
    EXPECT_EQ(w->Txtsaldo->Text(), QStringLiteral("11,00"));
    msgs->limpar();
    w->salvar();  // empty number: the counter's first number; empty date: today
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro cadastrado com Sucesso !!!")});
    // Both lines of A count: 100 + 10 + 5 = 115, and B goes to 50 + 3 = 53.
    saldos(115, 53, 0, "new invoice");
    // The value is stored in cents, so 200,00 becomes 20000, and it is repeated with the number
    // and date on each of the three rows.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE nota_fiscal = 1 AND Data_Nota = '2026-03-20' AND Valor_Nota = 20000")), 3);
    EXPECT_EQ(w->Txt_Nota->Text(), QString());

    // Load it: one line removed (B), one changed (A 5 -> 8), one added (C 7).
    w->Txt_Nota->setText(QStringLiteral("1"));
    w->Txt_Nota_LostFocus();
    ASSERT_EQ(w->MSFGProdutos->linhas(), 3);
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("ALT"));
    EXPECT_EQ(w->MSFGProdutos->texto(0, 0), a);  // in the order typed
    EXPECT_EQ(w->TxtTotalGrid->Text(), QStringLiteral("R$ 189,00"));
    EXPECT_EQ(w->Txtsaldo->Text(), QStringLiteral("R$ 11,00"));
    // Marking adds up: both lines stay marked and go in one removal. They are looked up by
    // content, so the test does not rely on their position.
    w->marcarLinha(linhaDe(w->MSFGProdutos, 0, b, QStringLiteral("3"), 1));
    w->marcarLinha(linhaDe(w->MSFGProdutos, 0, a, QStringLiteral("5"), 1));
    msgs->responder(ui::Resposta::Nao);  // remove the marked lines
    w->excluirLinhas();
    EXPECT_EQ(w->TxtItens->Text(), QStringLiteral("1"));
    // The 10 units of A at 10,50 are left, which makes 105,00.
    EXPECT_EQ(w->TxtTotalGrid->Text(), QStringLiteral("R$ 105,00"));
    linhaNota(w, a, QStringLiteral("8"), QStringLiteral("1,00"));
    linhaNota(w, c, QStringLiteral("7"), QStringLiteral("2,00"));
    w->Txt_Nota->setText(QStringLiteral("999"));  // what the box holds at save time is not the key
    msgs->limpar();
    w->salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro Alterado com Sucesso !!!")});
    // The balances follow the final lines only: A is 100 + 10 + 8 = 118, B is back at 50 because
    // its line is gone, and C is 0 + 7 = 7. The 5 units first stored for A no longer count.
    saldos(118, 50, 7, "corrected invoice");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE nota_fiscal = 1")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE nota_fiscal = 999")), 0);

    // Saving the same correction twice leaves the balances where one save put them.
    w->Txt_Nota->setText(QStringLiteral("1"));
    w->Txt_Nota_LostFocus();
    // A correction takes the stored lines out of the balance and puts the new ones in, so with
    // equal lines the net change is zero. Adding without taking out would give A 118 + 18 = 136.
    w->salvar();
    saldos(118, 50, 7, "saved again unchanged");

    w->Txt_Nota->setText(QStringLiteral("1"));
    w->Txt_Nota_LostFocus();
    msgs->limpar();
    w->excluir();
    // The delete removes what the corrected invoice had added: 118 - 18 = 100 for A and 7 - 7 = 0
    // for C.
    saldos(100, 50, 0, "deleted invoice");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada")), 0);
    // A delete that succeeds shows only its question and no message afterwards.
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Deseja Realmente Excluir o Registro?")});
}

TEST_F(Movimentos, WithdrawalSavedCorrectedAndDeletedCountsEveryStoredLineOnce)
{
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(maria);
    w->Txtcod_LostFocus();
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("MARIA DA SILVA"));
    linhaRetirada(w, a, QStringLiteral("3"));
    linhaRetirada(w, b, QStringLiteral("20"));
    linhaRetirada(w, a, QStringLiteral("2"));
    // Counts lines, not units: three lines holding 25 units give 03.
    EXPECT_EQ(w->txtiten->Text(), QStringLiteral("03"));
    msgs->limpar();
    w->salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro cadastrado com Sucesso !!!")});
    // A is 100 - 3 - 2 = 95 and B is 50 - 20 = 30.
    saldos(95, 30, 0, "new withdrawal");
    // The three lines share one number, taken from the counter, and carry the user and the day.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento WHERE Id = 1 AND Usuario = 1 AND Data = '2026-03-20'")), 3);
    // Saving refreshes the list of past withdrawals, which is why the next step can open the first
    // one.
    ASSERT_EQ(w->Grid_Retirados->linhas(), 1);
    EXPECT_EQ(w->Grid_Retirados->texto(0, 2), QStringLiteral("MARIA DA SILVA"));

    w->abrirDaLista(0);
    ASSERT_EQ(w->msgrid_produto->linhas(), 3);
    EXPECT_EQ(w->txtiten->Text(), QStringLiteral("03"));
    EXPECT_EQ(w->msgrid_produto->texto(0, 0), a);
    // No with no line clicked and several lines: nothing removed.
    msgs->responder(ui::Resposta::Nao);
    w->excluirLinhas();
    EXPECT_EQ(w->msgrid_produto->linhas(), 3);
    // This window works on one selected line at a time, so the two removals are separate. The
    // second row is looked up again because the first removal may have shifted it.
    w->selecionarLinha(linhaDe(w->msgrid_produto, 0, b, QStringLiteral("20"), 2));
    msgs->responder(ui::Resposta::Nao);
    w->excluirLinhas();
    w->selecionarLinha(linhaDe(w->msgrid_produto, 0, a, QStringLiteral("2"), 2));
    msgs->responder(ui::Resposta::Nao);
    w->excluirLinhas();
    EXPECT_EQ(w->txtiten->Text(), QStringLiteral("01"));
    linhaRetirada(w, a, QStringLiteral("6"));
    linhaRetirada(w, c, QStringLiteral("4"));  // more than its stock of 0: warned, still taken
    // Clears the stock warning raised by the line of C, so that only the save's own message is
    // compared.
    msgs->limpar();
    w->salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro Alterado com Sucesso !!!")});
    // A is 100 - 3 - 6 = 91, B has its 20 back, and C goes to 0 - 4 = -4, since a shortage does
    // not stop a withdrawal.
    saldos(91, 50, -4, "corrected withdrawal");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT max(Id) AS n FROM movimento")), 1);  // no new number

    w->abrirDaLista(0);
    w->excluir();
    // The delete gives back what the corrected lines took, including the 4 that had pushed C below
    // zero.
    saldos(100, 50, 0, "deleted withdrawal");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 0);
}

TEST_F(Movimentos, ACorrectionOfSomethingDeletedElsewhereWritesNothingAndKeepsTheTyping)
{
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(maria);
    w->Txtcod_LostFocus();
    linhaRetirada(w, a, QStringLiteral("3"));
    w->salvar();
    w->abrirDaLista(0);
    // The call goes past the window, which keeps the loaded key of a withdrawal that is now gone.
    excluirRetirada(Db_Principal(), QStringLiteral("1"));  // another workstation
    linhaRetirada(w, b, QStringLiteral("1"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Esta retirada não existe mais na base de dados; nada foi alterado.")});
    // The 3 units of A came back with the delete. The refused save takes neither them again nor
    // the new unit of B.
    saldos(100, 50, 0, "nothing written");
    // The loaded line of A and the new one of B are still in the grid, so the user loses no
    // typing.
    EXPECT_EQ(w->msgrid_produto->linhas(), 2);
}

TEST_F(Movimentos, CountersNeverHandTheSameNumberToTwoConnections)
{
    // A second connection to the same database file stands in for another workstation.
    auto outra = db::Database::open(fresh->path(QStringLiteral("jov.mdb")), senhaBase());
    QSet<QString> vistos;
    // The user number, the date and one line of A. The person comes first, and no withdrawal
    // number is given here: the save returns the one it took.
    Retirada r{maria, QStringLiteral("1"), QDate(2026, 3, 20), {{a, 1}}};
    // The empty first field asks for a number from the counter. The line holds the quantity, then
    // the unit value and the line value in cents.
    Nota n{QString(), forne, QStringLiteral("20/03/2026"), std::nullopt, {{b, 1, 100, 100}}};
    for (int i = 0; i < 10; ++i) {
        for (db::Database *d : {&Db_Principal(), outra.get()}) {
            // Invoices and withdrawals are numbered by separate counters and may have equal
            // numbers. The prefixes R and N keep them apart in the one set.
            const Gravacao g = gravarRetirada(*d, r, QString());
            EXPECT_FALSE(vistos.contains(QStringLiteral("R") + g.numero));
            vistos.insert(QStringLiteral("R") + g.numero);
            const Gravacao h = gravarNota(*d, n, QString());
            EXPECT_EQ(h.resultado, Resultado::Gravado);
            EXPECT_FALSE(vistos.contains(QStringLiteral("N") + h.numero));
            vistos.insert(QStringLiteral("N") + h.numero);
        }
    }
    // 10 rounds on 2 connections with 2 saves each give 40 different entries.
    EXPECT_EQ(vistos.size(), 40);
    // A lost 20 units to the withdrawals and B gained 20 from the invoices.
    saldos(80, 70, 0, "20 of each");

    // A typed number that already has lines is refused; the counter passes over it.
    n.numero = QStringLiteral("25");
    EXPECT_EQ(gravarNota(Db_Principal(), n, QString()).resultado, Resultado::Gravado);
    // The key is empty, so this is a second new invoice with number 25 and not a correction of the
    // first; it is refused and its lines are not mixed with the stored ones.
    EXPECT_EQ(gravarNota(Db_Principal(), n, QString()).resultado, Resultado::NumeroEmUso);
    n.numero.clear();
    // The counter has handed out 1 to 20, so these six saves get 21, 22, 23, 24, 26 and 27.
    // Without the skip the fifth would have been 25.
    for (int i = 21; i <= 26; ++i)
        EXPECT_NE(gravarNota(Db_Principal(), n, QString()).numero, QStringLiteral("25"));

    auto *w = abrir<Frm_Estoque_Entrada>();
    w->Txt_Nota->setText(QStringLiteral("25"));  // typed, never left: still a new invoice
    w->TxtCodigo->setText(forne);
    linhaNota(w, a, QStringLiteral("1"), QStringLiteral("1"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Já existe uma nota de entrada com o número 25.\rCarregue a nota para corrigi-la ou informe outro número.")});
    // The refusal leaves the line in the grid, so the user can change the number and save again.
    EXPECT_EQ(w->MSFGProdutos->linhas(), 1);
}

TEST_F(Movimentos, StockWarningsShowButDoNotBlock)
{
    struct Caso {
        qint64 estoque;
        const char *qtd;
        QStringList avisos;
    };
    // The warning starts above the stock, not at it: 10 out of 10 passes in silence. A quantity of
    // zero gets its own warning.
    const Caso casos[] = {
        {10, "20", {QStringLiteral("Atencao, quantidade maior que estoque")}},
        {100, "20", {}},
        {10, "0", {QStringLiteral("Atencao, quantidade Invalida")}},
        {10, "10", {}},
    };
    for (const Caso &k : casos) {
        const QString p = produto(QStringLiteral("ITEM"), k.estoque);
        auto *w = abrir<Frm_Retirada>();
        // Starts the case from a cleared window.
        w->cancelar();
        w->txtref->setText(p);
        w->txtref_LostFocus();
        EXPECT_EQ(w->LBL_ESTOQUE->text(), QString::number(k.estoque));
        w->txtqtd->setText(QString::fromLatin1(k.qtd));
        msgs->limpar();
        w->incluirLinha();
        EXPECT_EQ(msgs->textos(), k.avisos) << k.qtd;
        // The line is added in all four cases, the zero quantity included.
        EXPECT_EQ(w->msgrid_produto->linhas(), 1) << k.qtd;
    }
}

TEST_F(Movimentos, MissingFieldsAreReportedInOrder)
{
    auto *w = abrir<Frm_Retirada>();
    // Nothing is filled in, and the person is asked for before the materials.
    w->salvar();
    w->Txtcod->setText(maria);
    w->salvar();
    w->incluirLinha();
    w->txtref->setText(a);
    // The code was set without its leave step, so the description is still empty and is the next
    // thing missed.
    w->incluirLinha();
    w->txtdesc->setText(QStringLiteral("CANETA"));
    w->incluirLinha();
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Favor preencher nome do Funcionário"), QStringLiteral("Favor lançar material"),
                                           QStringLiteral("Favor informar código do material!"),
                                           QStringLiteral("Favor informar descrição do material!"),
                                           QStringLiteral("O usuário está deixando de informar a Quantidade retirada!")}));
    auto *e = abrir<Frm_Estoque_Entrada>();
    msgs->limpar();
    // The invoice window checks the other way round: the lines come first, and the supplier is
    // missed only in the last save, when there is a line.
    e->salvar();
    e->incluirLinha();
    e->TxtCodigo_produto->setText(a);
    e->incluirLinha();
    e->TxtQtd->setText(QStringLiteral("2"));
    e->TxtValor_uni->setText(QStringLiteral("3,00"));
    // The quantity is emptied after the unit value was typed, so leaving the value box has nothing
    // to multiply and reports an invalid value.
    e->TxtQtd->setText(QString());
    e->TxtValor_uni_LostFocus();
    linhaNota(e, a, QStringLiteral("2"), QStringLiteral("3,00"));
    e->salvar();
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Favor preencher os materiais"), QStringLiteral("Favor preencher o codigo do produto"),
                                           QStringLiteral("Favor preencher a quantidade"), QStringLiteral("Valor inválido !!!"),
                                           QStringLiteral("Favor preencher o fornecedor")}));
    // Neither refused save of the invoice wrote a line.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada")), 0);
}

TEST_F(Movimentos, DescriptionLookUpKeepsTheUsersWildcardsAndAnApostrophe)
{
    const QString d = produto(QStringLiteral("D'ÁGUA GARRAFA"), 4);
    auto *w = abrir<Frm_Retirada>();
    // The `%` typed by the user works as a wildcard, and CAMISETA is the one product beginning
    // with CAM, so its code is filled in.
    w->txtdesc->setText(QStringLiteral("CAM%"));
    w->txtdesc_LostFocus();
    EXPECT_EQ(w->txtref->Text(), c);
    w->txtdesc->setText(QStringLiteral("D'ÁGUA GARRAFA"));
    w->txtdesc_LostFocus();
    EXPECT_EQ(w->txtref->Text(), d);
    EXPECT_EQ(w->LBL_ESTOQUE->text(), QStringLiteral("4"));
    // Unknown: Yes opens the product registry with the typed text.
    QString mostrada;
    // The script runs while the registry window is open and notes the description it was opened
    // with.
    exibicao->roteiro(QStringLiteral("Frm_Produtos"), [&](QDialog &p) {
        mostrada = p.findChild<Rivo_Text *>(QStringLiteral("Txt_Descricao"))->Text();
    });
    w->txtdesc->setText(QStringLiteral("BONÉ AZUL"));
    msgs->limpar();
    msgs->responder(ui::Resposta::Sim);
    w->txtdesc_LostFocus();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Produto não Cadastrado!\r\nDeseja Cadastrar o Produto?")});
    EXPECT_EQ(mostrada, QStringLiteral("BONÉ AZUL"));
}

TEST_F(Movimentos, UnknownProductCodeAsksAgainUntilNo)
{
    auto *w = abrir<Frm_Retirada>();
    w->txtref->setText(QStringLiteral("98765"));
    msgs->responder(ui::Resposta::Sim);
    msgs->responder(ui::Resposta::Sim);
    msgs->responder(ui::Resposta::Nao);
    // After each Yes the product window opens and the code is looked up again. It is still
    // unknown, so the question returns: three questions, two windows, and the No ends the loop
    // with an emptied box.
    w->txtref_LostFocus();
    EXPECT_EQ(msgs->registro.size(), 3);
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Produtos"), QStringLiteral("Frm_Produtos")}));
    EXPECT_EQ(w->txtref->Text(), QString());
}

TEST_F(Movimentos, NameTypedAfterTheCodeIsResolvedByName)
{
    const QString jose = pessoa(QStringLiteral("JOSÉ SOUZA"));
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(maria);
    w->Txtcod_LostFocus();
    // The window remembers which name came from the code, so leaving the box unchanged does not
    // search by name. With two people of the same name, a search could have swapped the chosen
    // one.
    w->Txt_Nome_LostFocus();  // the name the code filled in: the code stays
    EXPECT_EQ(w->Txtcod->Text(), maria);
    w->Txt_Nome->setText(QStringLiteral("JOSÉ SOUZA"));
    // A name the user typed does override the code that was there.
    w->Txt_Nome_LostFocus();
    EXPECT_EQ(w->Txtcod->Text(), jose);
    w->Txt_Nome->setText(QStringLiteral("NINGUÉM"));
    w->Txt_Nome_LostFocus();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Pessoa Não encontrada")});
    EXPECT_EQ(w->Txt_Nome->Text(), QString());
}

TEST_F(Movimentos, DeletingAPersonKeepsTheWithdrawalHistory)
{
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(maria);
    w->Txtcod_LostFocus();
    linhaRetirada(w, a, QStringLiteral("3"));
    w->salvar();
    // Removes the person by plain SQL, leaving the movement with a person code that has no row.
    exec(QStringLiteral("DELETE FROM eleitor WHERE Cod_eleitor = ") + maria);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 1);
    w->Monta_Grid_Retirados();
    // The list must not depend on finding the person: the withdrawal stays listed with its number,
    // and only the name is blank.
    ASSERT_EQ(w->Grid_Retirados->linhas(), 1);
    EXPECT_EQ(w->Grid_Retirados->texto(0, 0), QStringLiteral("1"));
    EXPECT_EQ(w->Grid_Retirados->texto(0, 2), QString());
}

// F5 pressed right after a person code was typed: the save looks it up as leaving the box
// would have; a code nobody has gets the offer to register the person, through the person
// window's own hand-over (which asks for its right), and nothing is saved.
TEST_F(Movimentos, WithdrawalSaveLooksATypedPersonCodeUp)
{
    const QString jose = pessoa(QStringLiteral("JOSÉ SOUZA"));
    const QString pergunta = QStringLiteral("Pessoa não Cadastrada!\r\nDeseja Cadastrar?");
    struct Caso {
        const char *nome;
        QString codigo;
        // Has a value only where a question is expected; it is queued just before the save.
        std::optional<ui::Resposta> resposta;
        bool semDireito;
        QStringList mensagens;
        QStringList janelas;
        QString gravadoPara;  // empty: nothing saved
        int linhasDepois;     // left in the grid
    };
    // The two answers for an unknown code differ in what stays behind. After a No the window is
    // cleared and its line is gone; after a Yes the line stays, even when the right to register
    // people is missing and no window opens.
    const Caso casos[] = {
        {"another person's code", jose, std::nullopt, false, {QStringLiteral("Registro cadastrado com Sucesso !!!")}, {}, jose, 0},
        {"nobody's, No", QStringLiteral("9999"), ui::Resposta::Nao, false, {pergunta}, {}, QString(), 0},
        {"nobody's, Yes", QStringLiteral("9999"), ui::Resposta::Sim, false, {pergunta}, {QStringLiteral("Frm_Eleitor")}, QString(), 1},
        {"nobody's, Yes without the right", QStringLiteral("9999"), ui::Resposta::Sim, true,
         {pergunta, QStringLiteral("Usuário sem Permissões")}, {}, QString(), 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Set in both directions, so a right taken away by one case does not carry over to a later
        // one.
        exec(QStringLiteral("UPDATE Passwords SET AUT_cad = %1 WHERE Cod_user = 1").arg(k.semDireito ? 0 : 1));
        exibicao->exibidas.clear();
        auto *w = abrir<Frm_Retirada>();
        // MARIA is properly looked up first. The code typed over hers has no leave step, so her
        // name is still in the window, and a save that trusted it would store the withdrawal for
        // her.
        w->Txtcod->setText(maria);
        w->Txtcod_LostFocus();
        linhaRetirada(w, a, QStringLiteral("3"));
        w->Txtcod->setText(k.codigo);
        msgs->limpar();
        if (k.resposta)
            msgs->responder(*k.resposta);
        w->salvar();
        EXPECT_EQ(msgs->textos(), k.mensagens);
        EXPECT_EQ(exibicao->exibidas, k.janelas);
        EXPECT_EQ(w->msgrid_produto->linhas(), k.linhasDepois);
        if (k.gravadoPara.isEmpty()) {
            EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 0);
            saldos(100, 50, 0, k.nome);
        } else {
            // The stored row has to carry JOSÉ's code, not the one that was looked up when the
            // window was filled.
            EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento WHERE Retirado_por_ID = ") + k.gravadoPara), 1);
            saldos(97, 50, 0, k.nome);
        }
        exec(QStringLiteral("DELETE FROM movimento"));
        // The plain SQL delete above does not go through the step that returns stock, so the
        // balance is put back by hand for the next case.
        exec(QStringLiteral("UPDATE produtos SET Saldo_Atual = 100 WHERE Cod_MAT = ") + a);
        delete w;
    }
    // A loaded withdrawal whose person was deleted since is still corrected: the history stays.
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(jose);
    w->Txtcod_LostFocus();
    linhaRetirada(w, a, QStringLiteral("3"));
    w->salvar();
    exec(QStringLiteral("DELETE FROM eleitor WHERE Cod_eleitor = ") + jose);
    // Loading from the list does not need the person's row, and the save below does not offer to
    // register the person as it would for a new withdrawal.
    w->abrirDaLista(0);
    linhaRetirada(w, b, QStringLiteral("1"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro Alterado com Sucesso !!!")});
    // The loaded line still counts, 100 - 3 = 97, and the new one takes 50 - 1 = 49.
    saldos(97, 49, 0, "corrected for a deleted person");
}

// F5 pressed right after a supplier code nobody has was typed: the question of its leave step,
// and nothing saved.
TEST_F(Movimentos, InvoiceSaveAsksAboutATypedSupplierCodeNobodyHas)
{
    const QString pergunta = QStringLiteral("Fornecedor não Cadastrado!\r\nDeseja Cadastrar ?");
    // Both answers have to end in the same state: the code emptied, the line kept, nothing stored.
    // They differ only in whether the supplier window opens.
    for (const ui::Resposta r : {ui::Resposta::Nao, ui::Resposta::Sim}) {
        exibicao->exibidas.clear();
        auto *w = abrir<Frm_Estoque_Entrada>();
        w->TxtCodigo->setText(forne);
        w->TxtCodigo_LostFocus();
        linhaNota(w, a, QStringLiteral("2"), QStringLiteral("1,00"));
        w->TxtCodigo->setText(QStringLiteral("4242"));
        msgs->limpar();
        msgs->responder(r);
        w->salvar();
        EXPECT_EQ(msgs->textos(), QStringList{pergunta});
        EXPECT_EQ(exibicao->exibidas, r == ui::Resposta::Sim ? QStringList{QStringLiteral("Frm_Fornecedor")} : QStringList{});
        EXPECT_EQ(w->TxtCodigo->Text(), QString());
        EXPECT_EQ(w->MSFGProdutos->linhas(), 1);
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada")), 0);
        saldos(100, 50, 0, "nothing saved");
        delete w;
    }
    // Another registered supplier typed over the first: saved with that one.
    const QString outro = fornecedor(QStringLiteral("PAPELARIA NOVA"));
    auto *w = abrir<Frm_Estoque_Entrada>();
    w->TxtCodigo->setText(forne);
    w->TxtCodigo_LostFocus();
    linhaNota(w, a, QStringLiteral("2"), QStringLiteral("1,00"));
    // Typed without the leave step, like the unknown code above, but registered: the save looks it
    // up and goes on with no question.
    w->TxtCodigo->setText(outro);
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro cadastrado com Sucesso !!!")});
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE Cod_Forne = ") + outro), 1);
}

// Quantity × unit value and the running total in exact cents: what does not fit is refused,
// never wrapped round into another amount.
TEST_F(Movimentos, ALineValueOrTotalTooLargeIsRefused)
{
    auto *w = abrir<Frm_Estoque_Entrada>();
    // The largest amount a box takes.
    w->TxtCodigo_produto->setText(a);
    w->TxtCodigo_produto_LostFocus();
    w->TxtQtd->setText(QStringLiteral("1"));
    // In cents this is 9223372036854775799, just 8 below the largest 64-bit signed number.
    w->TxtValor_uni->setText(QStringLiteral("92.233.720.368.547.757,99"));
    EXPECT_TRUE(w->TxtValor_uni_LostFocus());
    EXPECT_EQ(w->TxtValor->Text(), QStringLiteral("R$ 92.233.720.368.547.757,99"));
    struct Caso {
        const char *qtd, *unitario;
        bool aceito;
    };
    // The limit is 9223372036854775807 cents. The first product is near 10^22. Twice
    // 4611686018427387904 is 9223372036854775808, one too many, while twice 4611686018427387903 is
    // 9223372036854775806 and fits.
    const Caso casos[] = {
        {"999999999", "99.999.999.999,99", false},
        {"2", "46.116.860.184.273.879,04", false},  // one cent over
        {"2", "46.116.860.184.273.879,03", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.qtd);
        // Clears the lines and the total of the case before, so that each product is judged on its
        // own.
        w->cancelar();
        w->TxtCodigo_produto->setText(a);
        w->TxtCodigo_produto_LostFocus();
        w->TxtQtd->setText(QString::fromLatin1(k.qtd));
        w->TxtValor_uni->setText(QString::fromUtf8(k.unitario));
        msgs->limpar();
        EXPECT_EQ(w->TxtValor_uni_LostFocus(), k.aceito);
        w->incluirLinha();
        const QStringList recusa{QStringLiteral("Valor inválido !!!")};
        // A refused value is reported twice, once on leaving the value box and once when the line
        // is added, because adding checks again and does not rely on the leave step.
        EXPECT_EQ(msgs->textos(), k.aceito ? QStringList{} : recusa + recusa);
        EXPECT_EQ(w->MSFGProdutos->linhas(), k.aceito ? 1 : 0);
        if (!k.aceito)
            EXPECT_EQ(msgs->registro.last().icone, ui::Icone::Aviso);
    }
    // A line that fits on its own but not in the total.
    msgs->limpar();
    // Relies on the last case having left its line in the grid. The total stands one cent below
    // the limit, so 0,01 would still fit and 0,02 is the smallest amount that does not.
    linhaNota(w, a, QStringLiteral("1"), QStringLiteral("0,02"));
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Valor inválido !!!")});
    EXPECT_EQ(w->MSFGProdutos->linhas(), 1);
    // The refused line has not touched the running total or the item count.
    EXPECT_EQ(w->totalCentavos(), std::numeric_limits<qint64>::max() - 1);
    EXPECT_EQ(w->TxtItens->Text(), QStringLiteral("1"));
}

// A save that fails half-way (a line's product deleted at another workstation meanwhile, so
// that line cannot be stored) leaves nothing behind: no line, no balance moved, no number
// taken, and the window keeps the typing.
TEST_F(Movimentos, ASaveThatFailsHalfWayLeavesNothingWritten)
{
    // Three figures to compare before and after: the stored invoice lines, the stored movements
    // and both counters packed into one number. With the next numbers 3 and 5, for example, the
    // last is 3 + 1000 * 5 = 5003.
    auto contagens = [] {
        return QStringList{QString::number(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada"))),
                           QString::number(contar(QStringLiteral("SELECT count(*) AS n FROM movimento"))),
                           QString::number(contar(QStringLiteral("SELECT ProximoNumeronotafiscal + 1000 * ProximoNumeroMovimento AS n FROM numeracao")))};
    };
    // The two windows share no type for their grids and buttons, so each case brings functions
    // that take a plain widget and cast it back to its own window.
    struct Caso {
        const char *nome;
        std::function<QWidget *()> preparar;  // fills the window; the product c is in a line
        std::function<void(QWidget *)> salvar;  // the save button
        std::function<int(QWidget *)> linhas;
        // The corrections start from a movement already stored, so their balances differ from the
        // fixture's.
        qint64 sa, sb;  // balances before (and after) the failed save
    };
    const Caso casos[] = {
        {"new invoice",
         [this] {
             auto *w = abrir<Frm_Estoque_Entrada>();
             w->TxtCodigo->setText(forne);
             w->TxtCodigo_LostFocus();
             linhaNota(w, c, QStringLiteral("4"), QStringLiteral("1,00"));
             linhaNota(w, a, QStringLiteral("5"), QStringLiteral("1,00"));  // stored first
             return static_cast<QWidget *>(w);
         },
         [](QWidget *w) { static_cast<Frm_Estoque_Entrada *>(w)->BT_salvar->click(); },
         [](QWidget *w) { return static_cast<Frm_Estoque_Entrada *>(w)->MSFGProdutos->linhas(); }, 100, 50},
        {"invoice correction",
         [this] {
             // Stores 5 units of A beforehand, which is why this case expects 105 and not 100. The
             // failed correction must not leave those 5 taken out.
             gravarNota(Db_Principal(), {QStringLiteral("7"), forne, QStringLiteral("20/03/2026"), std::nullopt, {{a, 5, 100, 500}}}, QString());
             auto *w = abrir<Frm_Estoque_Entrada>();
             w->Txt_Nota->setText(QStringLiteral("7"));
             w->Txt_Nota_LostFocus();
             linhaNota(w, c, QStringLiteral("4"), QStringLiteral("1,00"));
             return static_cast<QWidget *>(w);
         },
         [](QWidget *w) { static_cast<Frm_Estoque_Entrada *>(w)->BT_salvar->click(); },
         [](QWidget *w) { return static_cast<Frm_Estoque_Entrada *>(w)->MSFGProdutos->linhas(); }, 105, 50},
        {"new withdrawal",
         [this] {
             auto *w = abrir<Frm_Retirada>();
             w->Txtcod->setText(maria);
             w->Txtcod_LostFocus();
             linhaRetirada(w, c, QStringLiteral("4"));
             linhaRetirada(w, a, QStringLiteral("5"));  // stored first
             return static_cast<QWidget *>(w);
         },
         [](QWidget *w) { static_cast<Frm_Retirada *>(w)->BT_salvar->click(); },
         [](QWidget *w) { return static_cast<Frm_Retirada *>(w)->msgrid_produto->linhas(); }, 100, 50},
        {"withdrawal correction",
         [this] {
             // Stores 5 units of B beforehand, so B stands at 45 here.
             gravarRetirada(Db_Principal(), {maria, QStringLiteral("1"), QDate(2026, 3, 20), {{b, 5}}}, QString());
             auto *w = abrir<Frm_Retirada>();
             w->abrirDaLista(0);
             linhaRetirada(w, c, QStringLiteral("4"));
             return static_cast<QWidget *>(w);
         },
         [](QWidget *w) { static_cast<Frm_Retirada *>(w)->BT_salvar->click(); },
         [](QWidget *w) { return static_cast<Frm_Retirada *>(w)->msgrid_produto->linhas(); }, 100, 45},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The case before deleted this product, so a new one is made. The functions read `c`
        // through `this`, which is how the new code reaches them.
        c = produto(QStringLiteral("CAMISETA"), 0);
        QWidget *w = k.preparar();
        const int linhas = k.linhas(w);
        // Taken after the preparation, since the correction cases store a movement and use the
        // counters or a typed number there.
        const QStringList antes = contagens();
        // The product was still registered when its line was added, so the window accepted it. The
        // failure can come only from the save.
        exec(QStringLiteral("DELETE FROM produtos WHERE Cod_MAT = ") + c);  // another workstation
        msgs->limpar();
        k.salvar(w);
        // Stops the test if there is no message, because the next check reads the first entry.
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_TRUE(msgs->registro[0].texto.startsWith(QStringLiteral("Não foi possível concluir a operação no banco de dados.")))
            << msgs->registro[0].texto.toStdString();
        // The counters are part of the comparison, so a number taken by the failed save would show
        // here as a gap.
        EXPECT_EQ(contagens(), antes);
        EXPECT_EQ(saldo(a), k.sa);
        EXPECT_EQ(saldo(b), k.sb);
        // The grid still has its lines, so the user can remove the bad one and try again.
        EXPECT_EQ(k.linhas(w), linhas);
        delete w;
        // Cleaned up by plain SQL, which does not return stock, so both balances are reset below.
        // The counters are left as they are, which is why each case compares them with its own
        // earlier reading.
        exec(QStringLiteral("DELETE FROM estoque_entrada"));
        exec(QStringLiteral("DELETE FROM movimento"));
        exec(QStringLiteral("UPDATE produtos SET Saldo_Atual = 100 WHERE Cod_MAT = ") + a);
        exec(QStringLiteral("UPDATE produtos SET Saldo_Atual = 50 WHERE Cod_MAT = ") + b);
    }
}

TEST_F(Movimentos, LongCodesAreNeverCut)
{
    // The code is given in the insert so that it has seven digits, far more than the codes the
    // other tests get.
    exec(QStringLiteral("INSERT INTO produtos (Cod_MAT, DESCRICAO, categoria, unidade, Saldo_Atual) VALUES (1234567, 'LONGO', 'X', 'UN', 9)"));
    auto *w = abrir<Frm_Retirada>();
    w->txtref->setText(QStringLiteral("1234567"));
    w->txtref_LostFocus();
    // The whole code has to survive the leave step; the description below confirms that the
    // look-up used all seven digits.
    EXPECT_EQ(w->txtref->Text(), QStringLiteral("1234567"));
    EXPECT_EQ(w->txtdesc->Text(), QStringLiteral("LONGO"));
}

}  // namespace
}  // namespace jov::materials::teste
