// Invoices and withdrawals saved, loaded, corrected and deleted through their windows, with
// every product's balance checked after each step; the number counters across two
// connections; the stock warnings.
#include "BaseMateriais.h"

#include "Estoque.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Retirada.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/Tessid.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>

namespace jov::materials::teste {
namespace {

// Every test starts from the same stock: a has 100, b has 50 and c has 0. The expected balances in
// the tests are counted from these numbers, so changing one here changes them all.
class Movimentos : public BaseMateriais {
protected:
    void SetUp() override
    {
        BaseMateriais::SetUp();
        a = produto(QStringLiteral("CANETA"), 100);
        b = produto(QStringLiteral("BANDEIRA"), 50);
        c = produto(QStringLiteral("CAMISETA"), 0);
        forne = fornecedor(QStringLiteral("GRÁFICA CENTRAL"));
        maria = pessoa(QStringLiteral("MARIA DA SILVA"));
    }
    // Types one invoice line the way a user would. Setting text from code moves no focus, so the
    // lost-focus handler of the product code is called by hand before the quantity and price go
    // in. Prices are text with a decimal comma, such as 10,50.
    void linhaNota(Frm_Estoque_Entrada *w, const QString &cod, const QString &qtd, const QString &unitario)
    {
        w->TxtCodigo_produto->setText(cod);
        w->TxtCodigo_produto_LostFocus();
        w->TxtQtd->setText(qtd);
        w->TxtValor_uni->setText(unitario);
        w->incluirLinha();
    }
    void linhaRetirada(Frm_Retirada *w, const QString &cod, const QString &qtd)
    {
        w->txtref->setText(cod);
        w->txtref_LostFocus();
        w->txtqtd->setText(qtd);
        w->incluirLinha();
    }
    // Finds the first row holding both the code and the quantity, because a product may stand on
    // several lines. Quantities are compared as numbers since the grid pads them: "05" in the grid
    // matches "5" here. Returns -1 when no row matches.
    static int linhaDe(ui::GradeLista *g, int coluna, const QString &cod, const QString &qtd, int colunaQtd)
    {
        for (int i = 0; i < g->linhas(); ++i)
            if (g->texto(i, coluna) == cod && g->texto(i, colunaQtd).toLongLong() == qtd.toLongLong())
                return i;
        return -1;
    }
    // Checks all three balances even when the first is wrong, and passo names the step in the
    // failure text.
    void saldos(qint64 sa, qint64 sb, qint64 sc, const char *passo)
    {
        EXPECT_EQ(saldo(a), sa) << passo;
        EXPECT_EQ(saldo(b), sb) << passo;
        EXPECT_EQ(saldo(c), sc) << passo;
    }
    QString a, b, c, forne, maria;
};

// Goes through the life of one invoice that holds the same product on two lines. Those lines must
// stay separate and both count, in saving, correcting and deleting alike.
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
    // The quantity column shows at least two digits, so the 5 typed on the second line reads 05.
    EXPECT_EQ(w->MSFGProdutos->texto(1, 1), QStringLiteral("05"));
    // 10 + 5 + 3 = 18 units at 10,50 each make 189,00.
    EXPECT_EQ(w->TxtTotalGrid->Text(), QStringLiteral("R$ 189,00"));
    w->TxtValorNota->setText(QStringLiteral("200"));
    w->TxtValorNota_LostFocus();
    // What is left of the invoice value after the lines: 200,00 - 189,00 = 11,00.
    EXPECT_EQ(w->Txtsaldo->Text(), QStringLiteral("11,00"));
    msgs->limpar();
    w->salvar();  // empty number: the counter's first number; empty date: today
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro cadastrado com Sucesso !!!")});
    // Invoices add to stock: a is 100 + 10 + 5 = 115 and b is 50 + 3 = 53.
    saldos(115, 53, 0, "new invoice");
    // Each line is a row of its own that repeats the number, date and value of the invoice. The
    // value is stored in hundredths, so 200 becomes 20000.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE nota_fiscal = 1 AND Data_Nota = '2026-03-20' AND Valor_Nota = 20000")), 3);
    // A successful save empties the number box, so the window is ready for another invoice.
    EXPECT_EQ(w->Txt_Nota->Text(), QString());

    // Load it: one line removed (B), one changed (A 5 -> 8), one added (C 7).
    w->Txt_Nota->setText(QStringLiteral("1"));
    w->Txt_Nota_LostFocus();
    ASSERT_EQ(w->MSFGProdutos->linhas(), 3);
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("ALT"));
    EXPECT_EQ(w->MSFGProdutos->texto(0, 0), a);  // in the order typed
    EXPECT_EQ(w->TxtTotalGrid->Text(), QStringLiteral("R$ 189,00"));
    // After a load this box carries the currency sign, while the same amount worked out from
    // typing above shows without it.
    EXPECT_EQ(w->Txtsaldo->Text(), QStringLiteral("R$ 11,00"));
    // Both rows are marked first and then removed by one call, so the row numbers found here
    // cannot shift in between.
    w->marcarLinha(linhaDe(w->MSFGProdutos, 0, b, QStringLiteral("3"), 1));
    w->marcarLinha(linhaDe(w->MSFGProdutos, 0, a, QStringLiteral("5"), 1));
    // Answers are queued before the call that asks, because the message is answered while
    // excluirLinhas is still running.
    msgs->responder(ui::Resposta::Nao);  // remove the marked lines
    w->excluirLinhas();
    EXPECT_EQ(w->TxtItens->Text(), QStringLiteral("1"));
    // Only the first line of a remains: 10 at 10,50.
    EXPECT_EQ(w->TxtTotalGrid->Text(), QStringLiteral("R$ 105,00"));
    linhaNota(w, a, QStringLiteral("8"), QStringLiteral("1,00"));
    linhaNota(w, c, QStringLiteral("7"), QStringLiteral("2,00"));
    w->Txt_Nota->setText(QStringLiteral("999"));  // what the box holds at save time is not the key
    msgs->limpar();
    w->salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro Alterado com Sucesso !!!")});
    // The stored lines are taken back and the new ones applied: a is 115 - 15 + 10 + 8 = 118, b is
    // 53 - 3 = 50 and c is 0 + 7 = 7. Adding the new lines without taking back the old ones would
    // give a 133.
    saldos(118, 50, 7, "corrected invoice");
    // The corrected lines replace the three old rows under number 1; the 999 left in the box
    // creates nothing.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE nota_fiscal = 1")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada WHERE nota_fiscal = 999")), 0);

    // Saving the same correction twice leaves the balances where one save put them.
    w->Txt_Nota->setText(QStringLiteral("1"));
    w->Txt_Nota_LostFocus();
    w->salvar();
    saldos(118, 50, 7, "saved again unchanged");

    w->Txt_Nota->setText(QStringLiteral("1"));
    w->Txt_Nota_LostFocus();
    msgs->limpar();
    w->excluir();
    // Deleting takes back the lines as last corrected: 118 - 18 for a and 7 - 7 for c.
    saldos(100, 50, 0, "deleted invoice");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada")), 0);
    // The confirmation is the only message; a deletion that succeeds is not announced.
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Deseja Realmente Excluir o Registro?")});
}

// Mirrors the invoice test with the sign reversed: a withdrawal takes from stock, and correcting
// or deleting it gives the stored quantities back.
TEST_F(Movimentos, WithdrawalSavedCorrectedAndDeletedCountsEveryStoredLineOnce)
{
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(maria);
    w->Txtcod_LostFocus();
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("MARIA DA SILVA"));
    linhaRetirada(w, a, QStringLiteral("3"));
    linhaRetirada(w, b, QStringLiteral("20"));
    linhaRetirada(w, a, QStringLiteral("2"));
    EXPECT_EQ(w->txtiten->Text(), QStringLiteral("03"));
    msgs->limpar();
    w->salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro cadastrado com Sucesso !!!")});
    // a loses both of its lines, 100 - 3 - 2 = 95, and b is 50 - 20 = 30.
    saldos(95, 30, 0, "new withdrawal");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento WHERE Id = 1 AND Usuario = 1 AND Data = '2026-03-20'")), 3);
    // The list shows one row per withdrawal, not one per product line: three rows in movimento
    // give one row here.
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
    // In this window No removes the selected line, so each removal needs its own selection and its
    // own queued answer.
    w->selecionarLinha(linhaDe(w->msgrid_produto, 0, b, QStringLiteral("20"), 2));
    msgs->responder(ui::Resposta::Nao);
    w->excluirLinhas();
    // The row is searched for again because removing b may have moved the lines after it.
    w->selecionarLinha(linhaDe(w->msgrid_produto, 0, a, QStringLiteral("2"), 2));
    msgs->responder(ui::Resposta::Nao);
    w->excluirLinhas();
    EXPECT_EQ(w->txtiten->Text(), QStringLiteral("01"));
    linhaRetirada(w, a, QStringLiteral("6"));
    linhaRetirada(w, c, QStringLiteral("4"));  // more than its stock of 0: warned, still taken
    msgs->limpar();
    w->salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro Alterado com Sucesso !!!")});
    // a gets 5 back and loses 3 + 6, so 95 + 5 - 9 = 91. b gets its 20 back. c goes from 0 to -4,
    // so a balance may be negative.
    saldos(91, 50, -4, "corrected withdrawal");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT max(Id) AS n FROM movimento")), 1);  // no new number

    w->abrirDaLista(0);
    w->excluir();
    saldos(100, 50, 0, "deleted withdrawal");
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 0);
}

// A correction has to find its stored record still there. If it does not, it must neither recreate
// the record nor move any stock, and the user keeps what was typed.
TEST_F(Movimentos, ACorrectionOfSomethingDeletedElsewhereWritesNothingAndKeepsTheTyping)
{
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(maria);
    w->Txtcod_LostFocus();
    linhaRetirada(w, a, QStringLiteral("3"));
    w->salvar();
    w->abrirDaLista(0);
    // Called past the window, which therefore still believes withdrawal 1 exists. This deletion
    // already gives back the 3 of a.
    excluirRetirada(Db_Principal(), QStringLiteral("1"));  // another workstation
    linhaRetirada(w, b, QStringLiteral("1"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Esta retirada não existe mais na base de dados; nada foi alterado.")});
    // a is back at 100 through the deletion alone, and the line of b added afterwards has taken
    // nothing from its 50.
    saldos(100, 50, 0, "nothing written");
    // The loaded line and the newly typed one are both still in the grid.
    EXPECT_EQ(w->msgrid_produto->linhas(), 2);
}

TEST_F(Movimentos, CountersNeverHandTheSameNumberToTwoConnections)
{
    // A second connection to the same database file stands in for another workstation.
    auto outra = db::Database::open(fresh->path(QStringLiteral("jov.mdb")), senhaBase());
    // Holds the numbers of both counters. The R and N prefixes keep them apart, since a withdrawal
    // and an invoice may rightly have the same number.
    QSet<QString> vistos;
    Retirada r{maria, QStringLiteral("1"), QDate(2026, 3, 20), {{a, 1}}};
    // The empty number asks the counter for one; the value is left out altogether.
    Nota n{QString(), forne, QStringLiteral("20/03/2026"), std::nullopt, {{b, 1, 100, 100}}};
    for (int i = 0; i < 10; ++i) {
        // The connections take turns within each round, so a number remembered by one of them
        // would soon clash with the other.
        for (db::Database *d : {&Db_Principal(), outra.get()}) {
            const Gravacao g = gravarRetirada(*d, r, QString());
            EXPECT_FALSE(vistos.contains(QStringLiteral("R") + g.numero));
            vistos.insert(QStringLiteral("R") + g.numero);
            const Gravacao h = gravarNota(*d, n, QString());
            EXPECT_EQ(h.resultado, Resultado::Gravado);
            EXPECT_FALSE(vistos.contains(QStringLiteral("N") + h.numero));
            vistos.insert(QStringLiteral("N") + h.numero);
        }
    }
    // 10 rounds x 2 connections x 2 kinds of record.
    EXPECT_EQ(vistos.size(), 40);
    // Twenty withdrawals of one a leave 80, and twenty invoices of one b bring it to 70.
    saldos(80, 70, 0, "20 of each");

    // A typed number that already has lines is refused; the counter passes over it.
    n.numero = QStringLiteral("25");
    // The twenty invoices so far have not reached 25, so the number is free the first time and
    // taken the second.
    EXPECT_EQ(gravarNota(Db_Principal(), n, QString()).resultado, Resultado::Gravado);
    EXPECT_EQ(gravarNota(Db_Principal(), n, QString()).resultado, Resultado::NumeroEmUso);
    n.numero.clear();
    // Six saves starting from 21 would hit 25 if the counter did not check for it; passing over
    // it, they end at 27.
    for (int i = 21; i <= 26; ++i)
        EXPECT_NE(gravarNota(Db_Principal(), n, QString()).numero, QStringLiteral("25"));

    auto *w = abrir<Frm_Estoque_Entrada>();
    w->Txt_Nota->setText(QStringLiteral("25"));  // typed, never left: still a new invoice
    w->TxtCodigo->setText(forne);
    linhaNota(w, a, QStringLiteral("1"), QStringLiteral("1"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Já existe uma nota de entrada com o número 25.\rCarregue a nota para corrigi-la ou informe outro número.")});
    // The refused save leaves the typed line in the grid, so the user can change the number and
    // try again.
    EXPECT_EQ(w->MSFGProdutos->linhas(), 1);
}

// Each row gives the stock, the quantity typed and the warnings expected. Only a quantity above
// the stock warns: 20 of 10 does, 10 of 10 does not. Zero has its own warning, and in every case
// the line still enters the grid.
TEST_F(Movimentos, StockWarningsShowButDoNotBlock)
{
    struct Caso {
        qint64 estoque;
        const char *qtd;
        QStringList avisos;
    };
    const Caso casos[] = {
        {10, "20", {QStringLiteral("Atencao, quantidade maior que estoque")}},
        {100, "20", {}},
        {10, "0", {QStringLiteral("Atencao, quantidade Invalida")}},
        {10, "10", {}},
    };
    for (const Caso &k : casos) {
        const QString p = produto(QStringLiteral("ITEM"), k.estoque);
        auto *w = abrir<Frm_Retirada>();
        // The count of one line below holds only if no line is left over from the case before.
        w->cancelar();
        w->txtref->setText(p);
        w->txtref_LostFocus();
        EXPECT_EQ(w->LBL_ESTOQUE->text(), QString::number(k.estoque));
        w->txtqtd->setText(QString::fromLatin1(k.qtd));
        // Cleared after the code look-up, so that only messages from adding the line are compared.
        msgs->limpar();
        w->incluirLinha();
        EXPECT_EQ(msgs->textos(), k.avisos) << k.qtd;
        EXPECT_EQ(w->msgrid_produto->linhas(), 1) << k.qtd;
    }
}

// Messages pile up without being cleared, and every refused call adds exactly one. The final list
// therefore proves both the order of the checks and that each call stops at the first missing
// field.
TEST_F(Movimentos, MissingFieldsAreReportedInOrder)
{
    auto *w = abrir<Frm_Retirada>();
    w->salvar();
    w->Txtcod->setText(maria);
    w->salvar();
    w->incluirLinha();
    // Set without the lost-focus handler, so the description is not filled in and the next check
    // can be reached.
    w->txtref->setText(a);
    w->incluirLinha();
    w->txtdesc->setText(QStringLiteral("CANETA"));
    w->incluirLinha();
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Favor preencher nome do Funcionário"), QStringLiteral("Favor lançar material"),
                                           QStringLiteral("Favor informar código do material!"),
                                           QStringLiteral("Favor informar descrição do material!"),
                                           QStringLiteral("O usuário está deixando de informar a Quantidade retirada!")}));
    auto *e = abrir<Frm_Estoque_Entrada>();
    msgs->limpar();
    e->salvar();
    e->incluirLinha();
    e->TxtCodigo_produto->setText(a);
    e->incluirLinha();
    e->TxtQtd->setText(QStringLiteral("2"));
    e->TxtValor_uni->setText(QStringLiteral("3,00"));
    // The quantity is emptied again after the price is typed, so leaving the price box has nothing
    // to multiply and reports an invalid value.
    e->TxtQtd->setText(QString());
    e->TxtValor_uni_LostFocus();
    // A complete line adds no message. With it the save gets past the check for materials and
    // stops at the missing supplier.
    linhaNota(e, a, QStringLiteral("2"), QStringLiteral("3,00"));
    e->salvar();
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Favor preencher os materiais"), QStringLiteral("Favor preencher o codigo do produto"),
                                           QStringLiteral("Favor preencher a quantidade"), QStringLiteral("Valor inválido !!!"),
                                           QStringLiteral("Favor preencher o fornecedor")}));
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada")), 0);
}

TEST_F(Movimentos, DescriptionLookUpKeepsTheUsersWildcardsAndAnApostrophe)
{
    const QString d = produto(QStringLiteral("D'ÁGUA GARRAFA"), 4);
    auto *w = abrir<Frm_Retirada>();
    // The percent sign works as a wildcard: CAM% finds CAMISETA and not CANETA, which shares only
    // CA.
    w->txtdesc->setText(QStringLiteral("CAM%"));
    w->txtdesc_LostFocus();
    EXPECT_EQ(w->txtref->Text(), c);
    // The apostrophe has to reach the query as part of the text and not end a string in it.
    w->txtdesc->setText(QStringLiteral("D'ÁGUA GARRAFA"));
    w->txtdesc_LostFocus();
    EXPECT_EQ(w->txtref->Text(), d);
    EXPECT_EQ(w->LBL_ESTOQUE->text(), QStringLiteral("4"));
    // Unknown: Yes opens the product registry with the typed text.
    QString mostrada;
    // The script runs when the product window is shown, so it must be in place before the look-up.
    // It copies the text out because the dialog is not at hand afterwards.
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

// Yes opens the product window and then looks the code up again. Nothing is registered there, so
// the question returns: Yes, Yes, No make three questions but two windows. No empties the code
// box.
TEST_F(Movimentos, UnknownProductCodeAsksAgainUntilNo)
{
    auto *w = abrir<Frm_Retirada>();
    w->txtref->setText(QStringLiteral("98765"));
    msgs->responder(ui::Resposta::Sim);
    msgs->responder(ui::Resposta::Sim);
    msgs->responder(ui::Resposta::Nao);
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
    // The name box is left without an edit, so the handler must not look for another person.
    w->Txt_Nome_LostFocus();  // the name the code filled in: the code stays
    EXPECT_EQ(w->Txtcod->Text(), maria);
    w->Txt_Nome->setText(QStringLiteral("JOSÉ SOUZA"));
    w->Txt_Nome_LostFocus();
    EXPECT_EQ(w->Txtcod->Text(), jose);
    w->Txt_Nome->setText(QStringLiteral("NINGUÉM"));
    w->Txt_Nome_LostFocus();
    // One message in all: the two look-ups before the unknown name were silent.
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
    // Deleted directly in the table, so the window knows nothing of it until its list is rebuilt
    // below.
    exec(QStringLiteral("DELETE FROM eleitor WHERE Cod_eleitor = ") + maria);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 1);
    w->Monta_Grid_Retirados();
    ASSERT_EQ(w->Grid_Retirados->linhas(), 1);
    EXPECT_EQ(w->Grid_Retirados->texto(0, 0), QStringLiteral("1"));
    // The withdrawal stays listed with an empty name; a list that required a matching person would
    // drop the row.
    EXPECT_EQ(w->Grid_Retirados->texto(0, 2), QString());
}

TEST_F(Movimentos, LongCodesAreNeverCut)
{
    // Inserted by hand because the test needs to choose the seven-digit code itself.
    exec(QStringLiteral("INSERT INTO produtos (Cod_MAT, DESCRICAO, categoria, unidade, Saldo_Atual) VALUES (1234567, 'LONGO', 'X', 'UN', 9)"));
    auto *w = abrir<Frm_Retirada>();
    w->txtref->setText(QStringLiteral("1234567"));
    w->txtref_LostFocus();
    EXPECT_EQ(w->txtref->Text(), QStringLiteral("1234567"));
    EXPECT_EQ(w->txtdesc->Text(), QStringLiteral("LONGO"));
}

}  // namespace
}  // namespace jov::materials::teste
