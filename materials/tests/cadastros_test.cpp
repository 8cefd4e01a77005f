// The product and supplier registries, the search hand-backs of every mode and the
// permission flags, one revoked at a time.
#include "BaseMateriais.h"

#include "Estoque.h"
#include "Frm_Controle.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Fornecedor.h"
#include "Frm_Pesquisa_Estoque.h"
#include "Frm_Produtos.h"
#include "Frm_Retirada.h"
#include "Rivo_Text.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace jov::materials::teste {
namespace {

// Drives the registry windows with no user present: a test fills the boxes, calls the handler that
// leaving a box or pressing a button would run, then compares the recorded messages and the
// database rows. Answers to questions are queued in `msgs` before the call that asks them, and
// modal searches are played by scripts registered in `exibicao` under the dialog's name. Products
// and suppliers go through insert, load, change and delete, with the balance read back from the
// table. The last tests revoke permission flags and check which actions refuse and which do not
// notice.
class Cadastros : public BaseMateriais {};

// A save stops at its first missing field, so the four saves that open this test yield one message
// each, in the order name, unit, category, success. Only the fourth writes a row.
TEST_F(Cadastros, ProductSavedLoadedAndItsBalanceWrittenOnlyWhenTyped)
{
    exec(QStringLiteral("INSERT INTO categoria (DESCRICAO) VALUES ('Gráficos')"));
    auto *w = abrir<Frm_Produtos>();
    w->encherCategorias();
    w->salvar();
    w->Txt_Descricao->setText(QStringLiteral("CANETA AZUL"));
    w->CboUnidade->setCurrentIndex(w->CboUnidade->count() - 1);  // the empty item
    w->salvar();
    w->CboUnidade->setCurrentIndex(w->CboUnidade->findText(QStringLiteral("CX")));
    w->salvar();
    w->cbocategoria->setCurrentIndex(0);
    w->Txt_ESTOQUE->setText(QString());  // an empty balance is stored as 0
    w->salvar();
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Favor preencher Nome do produto !!!"), QStringLiteral("Favor preencher a unidade!"),
                                           QStringLiteral("Favor preencher a Categoria!"), QStringLiteral("Registro inserido com Sucesso!")}));
    // The new product's code is read back from the table as the highest one; the steps below load
    // the product by it.
    const QString cod = QString::number(contar(QStringLiteral("SELECT max(Cod_MAT) AS n FROM produtos")));
    EXPECT_EQ(saldo(cod), 0);

    w->TxtCodigo->setText(cod);
    w->TxtCodigo_LostFocus();
    EXPECT_EQ(w->Txt_ESTOQUE->Text(), QStringLiteral("0"));
    EXPECT_EQ(w->CboUnidade->currentText(), QStringLiteral("CX"));
    // Delete becomes available once a stored product has been loaded.
    EXPECT_TRUE(w->BT_excluir->isEnabled());
    // Meanwhile another workstation takes 3: a save that leaves the balance box alone keeps it.
    Db_Principal().query(QStringLiteral("SP_ATUALIZA_SALDO_ESTOQUE_-")).setText(QStringLiteral("pcod_mat"), cod).setInt(QStringLiteral("pqtd"), 3).execute();
    // Only the location is typed here. The balance box still shows the 0 it was loaded with, while
    // the table now holds 0 - 3 = -3; a save that wrote the box back would undo the other
    // workstation's movement.
    w->Txt_Localizacao->setText(QStringLiteral("Sala 2"));
    w->salvar();
    EXPECT_EQ(saldo(cod), -3);
    w->TxtCodigo->setText(cod);
    w->TxtCodigo_LostFocus();
    // A typed balance replaces the stored one and is not added to it: -3 becomes 40, not 37.
    w->Txt_ESTOQUE->setText(QStringLiteral("40"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Registro alterado com Sucesso!")});
    EXPECT_EQ(saldo(cod), 40);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos WHERE localizacao = 'Sala 2'")), 1);

    msgs->limpar();
    // A code nobody has is reported, the box is emptied and no key stays loaded, so a later save
    // cannot land on the product that was loaded before.
    w->TxtCodigo->setText(QStringLiteral("4242"));
    w->TxtCodigo_LostFocus();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Material Não encontrado")});
    EXPECT_EQ(w->TxtCodigo->Text(), QString());
    EXPECT_TRUE(w->chaveCarregada().isEmpty());
}

// F5 pressed right after the code box was changed: the save takes the box as leaving it
// would have. Emptied, a new product; another code, that product; a code nobody has, nothing.
TEST_F(Cadastros, ProductSaveTakesTheCodeBoxAsItsLeaveStepWould)
{
    const QString caneta = produto(QStringLiteral("CANETA"), 7);
    const QString lapis = produto(QStringLiteral("LÁPIS"), 3);
    // One row per content of the code box at the moment of saving, with the messages and the table
    // expected afterwards.
    struct Caso {
        const char *nome;
        QString codigo;  // typed over the loaded product's code, no leave step
        QStringList mensagens;
        qint64 produtos;  // how many products afterwards
        const char *descricaoDaCaneta;
        const char *descricaoDoLapis;
    };
    const Caso casos[] = {
        {"emptied", QString(), {QStringLiteral("Registro inserido com Sucesso!")}, 3, "CANETA", "LÁPIS"},
        {"another product", lapis, {QStringLiteral("Registro alterado com Sucesso!")}, 2, "CANETA", "LÁPIS"},
        {"nobody's", QStringLiteral("777"), {QStringLiteral("Material Não encontrado")}, 2, "CANETA", "LÁPIS"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The emptied case inserts a third product, so whatever earlier cases left is removed and
        // each count starts again from the two products above.
        exec(QStringLiteral("DELETE FROM produtos WHERE Cod_MAT NOT IN (%1, %2)").arg(caneta, lapis));
        auto *w = abrir<Frm_Produtos>();
        w->TxtCodigo->setText(caneta);
        w->TxtCodigo_LostFocus();
        w->Txt_Descricao->setText(QStringLiteral("CANETA VERMELHA"));
        w->Txt_ESTOQUE->setText(QStringLiteral("40"));
        // No leave step is called after this, so the window still holds CANETA as its loaded key
        // while the box says something else. The save has to settle that difference itself before
        // it writes.
        w->TxtCodigo->setText(c.codigo);
        msgs->limpar();
        w->salvar();
        EXPECT_EQ(msgs->textos(), c.mensagens);
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos")), c.produtos);
        // Reads the description straight from the table, so the checks do not depend on what the
        // window shows.
        auto descricao = [](const QString &cod) {
            return Db_Principal().sql(QStringLiteral("SELECT DESCRICAO FROM produtos WHERE Cod_MAT = :c"))
                .setText(QStringLiteral("c"), cod).open().text(QStringLiteral("DESCRICAO"));
        };
        EXPECT_EQ(descricao(caneta), QString::fromUtf8(c.descricaoDaCaneta));
        EXPECT_EQ(descricao(lapis), QString::fromUtf8(c.descricaoDoLapis));
        // The 40 typed for CANETA reaches neither registered product. With LÁPIS's code in the box
        // the save reports success, yet LÁPIS keeps its own description and its 3: the typing made
        // for the other product is dropped.
        EXPECT_EQ(saldo(caneta), 7);
        EXPECT_EQ(saldo(lapis), 3);
        EXPECT_TRUE(w->chaveCarregada().isEmpty());
        EXPECT_TRUE(w->Txt_Descricao->Text().isEmpty());
        // Only the emptied box stores the typing, as a new product with the balance typed.
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos WHERE DESCRICAO = 'CANETA VERMELHA' AND Saldo_Atual = 40")),
                  c.produtos - 2);
    }
}

TEST_F(Cadastros, ProductWithNullBalancesShowsZeroAndAProductInUseIsNotDeleted)
{
    // The insert names no balance column, so the window has to show a product that was given no
    // values there. The fixed code 5 lets the test load it below.
    exec(QStringLiteral("INSERT INTO produtos (Cod_MAT, DESCRICAO, categoria, unidade, inventario) VALUES (5, 'LIVRE', 'X', 'UN', 1)"));
    const QString usado = produto(QStringLiteral("USADO"), 10);
    // One stored withdrawal line is enough to put USADO in use. The empty last argument saves a
    // new withdrawal instead of correcting a stored one.
    gravarRetirada(Db_Principal(), {pessoa(QStringLiteral("ANA")), QStringLiteral("1"), QDate(2026, 3, 20), {{usado, 1}}}, QString());
    auto *w = abrir<Frm_Produtos>();
    w->TxtCodigo->setText(usado);
    w->TxtCodigo_LostFocus();
    // The answer has to be queued before the call, because the question is asked and answered
    // inside `excluir`.
    msgs->responder(ui::Resposta::Sim);
    w->excluir();
    // The question comes first and the refusal only after a Yes, so the use of the product is
    // found out once the user has confirmed.
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Deseja Realmente Excluir o Registro?"),
                                           QStringLiteral("Esta empresa esta relacionado com seu cadastro \rNão sera possível excluir esta empresa")}));
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos WHERE DESCRICAO = 'USADO'")), 1);
    w->TxtCodigo->setText(QStringLiteral("5"));
    w->TxtCodigo_LostFocus();
    // A minimum quantity with no value is shown as 0, not as an empty box.
    EXPECT_EQ(w->TxtQTDMinima->Text(), QStringLiteral("0"));
    // The `inventario` value 1 of the inserted row comes back as a ticked box.
    EXPECT_TRUE(w->SSCheck1->isChecked());
    msgs->responder(ui::Resposta::Sim);
    w->excluir();
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos WHERE Cod_MAT = 5")), 0);
}

TEST_F(Cadastros, SupplierChecksItsCnpjAndStoresItsMasks)
{
    auto *w = abrir<Frm_Fornecedor>();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Favor preencher descrição do fornecedor")});
    msgs->limpar();
    // The check digits of 11.222.333/0001 are 81. The twelve digits weighted
    // 5,4,3,2,9,8,7,6,5,4,3,2 sum to 102, and 102 mod 11 = 3 gives 11 - 3 = 8. With the 8 added
    // and the weights starting at 6 the sum is 120, and 120 mod 11 = 10 gives 1. So 82 fails on
    // its last digit alone.
    w->Txtcpf->setText(QStringLiteral("11.222.333/0001-82"));
    EXPECT_FALSE(w->Txtcpf_LostFocus());
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("CNPJ Inválido")});
    // A refused number is wiped back to the bare mask, so it cannot be saved by a later step.
    EXPECT_EQ(w->Txtcpf->text(), QStringLiteral("__.___.___/____-__"));
    w->Txtcpf->setText(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(w->Txtcpf_LostFocus());
    w->Txt_Fornecedor->setText(QStringLiteral("GRÁFICA"));
    w->TxtTel->setText(QStringLiteral("1234-5678"));
    // This postal code lacks its last two digits on purpose; the row below shows what becomes of
    // it.
    w->Txt_CEP->setText(QStringLiteral("01.310-1__"));
    msgs->limpar();
    w->salvar();
    // Unlike the product window, this one reports a successful save with no message at all.
    EXPECT_TRUE(msgs->registro.isEmpty());
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM fornecedor"));
    ASSERT_EQ(rs.RecordCount(), 1);
    // The CNPJ is stored with its punctuation, while the telephone below is stored as digits only.
    // Code that compares or searches these columns has to respect that difference.
    EXPECT_EQ(rs.text(QStringLiteral("CNPJ")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(rs.text(QStringLiteral("tel")), QStringLiteral("12345678"));
    EXPECT_EQ(rs.text(QStringLiteral("fax")), QString());
    // The incomplete postal code is stored as empty, without a message, and the rest of the
    // supplier is still saved.
    EXPECT_EQ(rs.text(QStringLiteral("CEP")), QString());
    // The save also refreshes the window's list, so the new supplier can be picked from it at
    // once.
    ASSERT_EQ(w->grid1->linhas(), 1);
    EXPECT_EQ(w->grid1->texto(0, 1), QStringLiteral("GRÁFICA"));

    // In use by an invoice: not deleted.
    const QString cod = rs.text(QStringLiteral("Cod_forne"));
    // The invoice has no number of its own and takes one from the counter; what matters here is
    // that its line refers to this supplier.
    gravarNota(Db_Principal(), {QString(), cod, QStringLiteral("20/03/2026"), std::nullopt, {{produto(QStringLiteral("P")), 1, 0, 0}}}, QString());
    w->selecionarLinha(0);
    EXPECT_EQ(w->Txt_Fornecedor->Text(), QStringLiteral("GRÁFICA"));
    // The stored digits 12345678 get their hyphen back on loading.
    EXPECT_EQ(w->TxtTel->text(), QStringLiteral("1234-5678"));
    msgs->limpar();
    msgs->responder(ui::Resposta::Sim);
    w->excluir();
    // Entry 0 is the delete question, so the refusal is entry 1. `value(1)` gives an empty string,
    // not a crash, if there was only one message.
    EXPECT_EQ(msgs->textos().value(1), QStringLiteral("Este fornecedor esta relacionado com seu cadastro \rNão sera possível excluir esta empresa"));
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM fornecedor")), 1);
}

// A mobile's nine digits go into a telephone box whole, are stored whole and shown again;
// eight digits are kept as before.
TEST_F(Cadastros, SupplierTelephonesTakeEightOrNineDigits)
{
    auto *w = abrir<Frm_Fornecedor>();
    w->Txt_Fornecedor->setText(QStringLiteral("GRÁFICA"));
    w->TxtTel->setFocus();
    // The keys are typed one by one from the first position of the mask, as a user would, so the
    // box has to make room for the ninth digit while typing goes on.
    w->TxtTel->setCursorPosition(0);
    QTest::keyClicks(w->TxtTel, QStringLiteral("912345678"));
    // The hyphen moves with the length: nine digits are grouped 5-4, and the eight of the other
    // box below stay 4-4.
    EXPECT_EQ(w->TxtTel->text(), QStringLiteral("91234-5678"));
    w->Txtcom->setText(QStringLiteral("3222-1100"));
    w->salvar();
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT tel, com FROM fornecedor"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("tel")), QStringLiteral("912345678"));
    EXPECT_EQ(rs.text(QStringLiteral("com")), QStringLiteral("32221100"));
    w->selecionarLinha(0);
    EXPECT_EQ(w->TxtTel->text(), QStringLiteral("91234-5678"));
    EXPECT_EQ(w->Txtcom->text(), QStringLiteral("3222-1100"));
}

// Each mode of the material search lists its kind and hands the pick to its window.
TEST_F(Cadastros, MaterialSearchHandsBackToEachCallerAndMode)
{
    // The empty third argument is what leaves nothing after the slash in the listed text `CANETA /
    // ` checked below.
    const QString p = produto(QStringLiteral("CANETA"), 12, QString());
    const QString f = fornecedor(QStringLiteral("CANETAS LTDA"));
    // Plays the user inside the modal search: type a name, search, stand on the first line and
    // pick it. The text CANETA begins both the product's and the supplier's name, so one script
    // serves both kinds, and the listed text shows which kind the mode produced.
    auto escolherPrimeiro = [](QDialog &d) {
        auto &s = dynamic_cast<Frm_Pesquisa_Estoque &>(d);
        s.txtnome->setText(QStringLiteral("CANETA"));
        s.Pesquisa_Nome();
        s.msgrid->definirLinhaAtual(0);
        s.escolher();
    };
    QString listado;
    // The first line is read inside the script, while the dialog still exists, and kept in
    // `listado` for the checks after the window has returned.
    exibicao->roteiro(QStringLiteral("Frm_Pesquisa_Estoque"), [&](QDialog &d) {
        escolherPrimeiro(d);
        listado = dynamic_cast<Frm_Pesquisa_Estoque &>(d).msgrid->texto(0, 0);
    });

    auto *prod = abrir<Frm_Produtos>();
    prod->pesquisar();
    EXPECT_EQ(listado, QStringLiteral("CANETA / "));
    EXPECT_EQ(prod->Txt_Descricao->Text(), QStringLiteral("CANETA"));
    // The pick does more than fill boxes: the product is loaded under its key, so a save from here
    // would correct it and not insert another.
    EXPECT_EQ(prod->chaveCarregada(), p);

    auto *forn = abrir<Frm_Fornecedor>();
    forn->pesquisar();
    EXPECT_EQ(listado, QStringLiteral("CANETAS LTDA"));
    EXPECT_EQ(forn->Txt_Fornecedor->Text(), QStringLiteral("CANETAS LTDA"));

    // This window calls the search for two kinds, and each pick has to land in its own pair of
    // boxes.
    auto *ent = abrir<Frm_Estoque_Entrada>();
    ent->pesquisarFornecedor();
    EXPECT_EQ(ent->TxtCodigo->Text(), f);
    EXPECT_EQ(ent->TxtFornecedor->Text(), QStringLiteral("CANETAS LTDA"));
    ent->pesquisarProduto();
    EXPECT_EQ(ent->TxtCodigo_produto->Text(), p);
    EXPECT_EQ(ent->LBL_ESTOQUE->text(), QStringLiteral("12"));

    auto *ret = abrir<Frm_Retirada>();
    ret->pesquisarProduto();
    EXPECT_EQ(ret->txtref->Text(), p);
    EXPECT_EQ(ret->LBL_ESTOQUE->text(), QStringLiteral("12"));
    EXPECT_EQ(ent->TxtCodigo_produto->Text(), p);  // the entry window only got its own pick

    // Mode 0 of the person search lands in the withdrawal's person code.
    const QString ana = pessoa(QStringLiteral("ANA LIMA"));
    // The person search is a different dialog with its own name, so it needs a script of its own;
    // the material script above does not answer it.
    exibicao->roteiro(QStringLiteral("Frm_Pesquisa"), [](QDialog &d) {
        auto &s = dynamic_cast<registry::Frm_Pesquisa &>(d);
        s.txtnome->setText(QStringLiteral("ANA"));
        s.Pesquisa_Nome();
        s.msgrid->definirLinhaAtual(0);
        s.escolher();
    });
    ret->pesquisarPessoa();
    EXPECT_EQ(ret->Txtcod->Text(), ana);
    EXPECT_EQ(ret->Txt_Nome->Text(), QStringLiteral("ANA LIMA"));
    // A hand-back that missed would have run into a "not found" message, so an empty record
    // confirms that each code was recognised.
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Cadastros, MaterialSearchTakesWildcardsAndApostrophesAsTyped)
{
    produto(QStringLiteral("D'ÁGUA"));
    produto(QStringLiteral("DXAGUA"));
    // The mode is shared state outside the dialog and is set before the dialog is created. Here no
    // calling window sets it, so the test does.
    registry::Modo_Pesquisa = 8;
    Frm_Pesquisa_Estoque s;
    // Only `D'` is found, once. As wildcards, `D_` and `D%` would have matched both products; they
    // have to count 0 because neither name contains those characters. The description box of the
    // withdrawal window differs: there a `%` does work as a wildcard.
    for (const char *t : {"D'", "D_", "D%"}) {
        s.txtnome->setText(QString::fromUtf8(t));
        s.Pesquisa_Nome();
        EXPECT_EQ(s.Lbl_Total->text(), QString::fromLatin1(t[1] == '\'' ? "1" : "0")) << t;
    }
}

// Pairs one permission flag with the action it governs. The text before the hyphen in `acao` picks
// the window and the text after it the operation.
struct CasoPermissao {
    const char *flag;
    const char *acao;
};

// Runs its test body once for each flag and action pair listed in the instantiation below.
class Permissoes : public BaseMateriais, public ::testing::WithParamInterface<CasoPermissao> {};

// Every action is refused when its own flag alone is revoked, and nothing is written.
TEST_P(Permissoes, EachActionChecksItsOwnFlag)
{
    const CasoPermissao k = GetParam();
    const QString acao = QString::fromLatin1(k.acao);
    const QString p = produto(QStringLiteral("CANETA"), 10);
    const QString f = fornecedor(QStringLiteral("GRÁFICA"));
    // Set up while the permissions are still whole. The invoice adds 2 and the withdrawal takes 1,
    // so the balance becomes 10 + 2 - 1 = 11, the figure the delete cases expect to find
    // untouched.
    gravarNota(Db_Principal(), {QStringLiteral("7"), f, QStringLiteral("20/03/2026"), std::nullopt, {{p, 2, 0, 0}}}, QString());
    gravarRetirada(Db_Principal(), {pessoa(QStringLiteral("ANA")), QStringLiteral("1"), QDate(2026, 3, 20), {{p, 1}}}, QString());
    const QString antes = QString::number(contar(QStringLiteral("SELECT (SELECT count(*) FROM produtos) * 1000 + (SELECT count(*) FROM fornecedor) * 100 + (SELECT count(*) FROM estoque_entrada) * 10 + (SELECT count(*) FROM movimento) AS n")));
    semPermissao(k.flag);
    msgs->limpar();
    if (acao.startsWith(QStringLiteral("produto"))) {
        auto *w = abrir<Frm_Produtos>();
        if (acao != QLatin1String("produto-inclui")) {
            // CANETA has movements, and a delete of it could be refused for that reason. Product 9
            // has none, which leaves the flag as the reason for the refusal.
            w->TxtCodigo->setText(QStringLiteral("9"));  // a product without movements
            exec(QStringLiteral("INSERT INTO produtos (Cod_MAT, DESCRICAO, categoria, unidade) VALUES (9, 'LIVRE', 'X', 'UN')"));
            w->TxtCodigo_LostFocus();
        } else {
            // The required fields are filled in so that the save gets past its field checks and
            // the permission is what stops it. The category is added to the box by hand because
            // this test creates none.
            w->Txt_Descricao->setText(QStringLiteral("NOVO"));
            w->CboUnidade->setCurrentIndex(0);
            w->cbocategoria->addItem(QStringLiteral("X"));
            w->cbocategoria->setCurrentIndex(0);
        }
        w->Txt_Descricao->setText(QStringLiteral("NOVO NOME"));
        acao == QLatin1String("produto-exclui") ? w->excluir() : w->salvar();
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos WHERE DESCRICAO = 'NOVO NOME'")), 0);
        // CANETA alone remains for the insert case. The other two cases also added LIVRE, which
        // makes 2 whether the change or the delete was refused.
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM produtos")), acao == QLatin1String("produto-inclui") ? 1 : 2);
    } else if (acao.startsWith(QStringLiteral("fornecedor"))) {
        auto *w = abrir<Frm_Fornecedor>();
        if (acao != QLatin1String("fornecedor-inclui")) {
            // A second supplier without invoices, for the same reason as product 9: GRÁFICA is in
            // use by invoice 7.
            const QString livre = fornecedor(QStringLiteral("LIVRE"));
            w->Txt_Matricula->setText(livre);
            w->Txt_Matricula_LostFocus();
        }
        w->Txt_Fornecedor->setText(QStringLiteral("NOVO NOME"));
        acao == QLatin1String("fornecedor-exclui") ? w->excluir() : w->salvar();
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM fornecedor WHERE desc_forne = 'NOVO NOME'")), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM fornecedor")), acao == QLatin1String("fornecedor-inclui") ? 1 : 2);
    } else if (acao == QLatin1String("nota-exclui")) {
        auto *w = abrir<Frm_Estoque_Entrada>();
        w->Txt_Nota->setText(QStringLiteral("7"));
        w->Txt_Nota_LostFocus();
        // No answer is queued, and the single message expected at the end shows that the refusal
        // comes before the delete question is asked.
        w->excluir();
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM estoque_entrada")), 1);
        EXPECT_EQ(saldo(p), 11);
    } else {
        auto *w = abrir<Frm_Retirada>();
        w->Txt_Nota->setText(QStringLiteral("1"));
        w->Txt_Nota_LostFocus();
        w->excluir();
        EXPECT_EQ(contar(QStringLiteral("SELECT count(*) AS n FROM movimento")), 1);
        EXPECT_EQ(saldo(p), 11);
    }
    // Exactly one message: the refusal is shown once and nothing else, neither a question nor a
    // success, goes with it.
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Usuário sem Permissões")});
    Q_UNUSED(antes);
}

// Products and suppliers share the three `AUT_mat` flags, while deleting an invoice or a
// withdrawal depends on `AUT_Cad_Exc`.
INSTANTIATE_TEST_SUITE_P(Materiais, Permissoes,
                         ::testing::Values(CasoPermissao{"AUT_mat_INC", "produto-inclui"}, CasoPermissao{"AUT_mat_alt", "produto-altera"},
                                           CasoPermissao{"AUT_mat_Exc", "produto-exclui"}, CasoPermissao{"AUT_mat_INC", "fornecedor-inclui"},
                                           CasoPermissao{"AUT_mat_alt", "fornecedor-altera"}, CasoPermissao{"AUT_mat_Exc", "fornecedor-exclui"},
                                           CasoPermissao{"AUT_Cad_Exc", "nota-exclui"}, CasoPermissao{"AUT_Cad_Exc", "retirada-exclui"}));

// Saving movements asks for no flag; deleting them does not read the materials flag.
TEST_F(Cadastros, MovementsIgnoreTheMaterialsFlags)
{
    // All three materials flags are revoked together, so any check of them in the steps below
    // would show up as a refusal.
    for (const char *f : {"AUT_mat_INC", "AUT_mat_alt", "AUT_mat_Exc"})
        semPermissao(f);
    const QString p = produto(QStringLiteral("CANETA"), 10);
    auto *w = abrir<Frm_Retirada>();
    w->Txtcod->setText(pessoa(QStringLiteral("ANA")));
    w->Txtcod_LostFocus();
    w->txtref->setText(p);
    w->txtref_LostFocus();
    w->txtqtd->setText(QStringLiteral("4"));
    w->incluirLinha();
    w->salvar();
    // 10 - 4 = 6: the withdrawal was stored although the insert flag is revoked.
    EXPECT_EQ(saldo(p), 6);
    w->abrirDaLista(0);
    // No answer is queued for the delete question; the balance going back to 6 + 4 = 10 shows that
    // the delete went through.
    w->excluir();
    EXPECT_EQ(saldo(p), 10);
    // Other messages, such as the successful save, are expected here, so only the absence of the
    // refusal is checked.
    EXPECT_FALSE(msgs->textos().contains(QStringLiteral("Usuário sem Permissões")));
}

}  // namespace
}  // namespace jov::materials::teste
