// Every write of the materials windows shows its messages (success, refusal, question) with no
// lock of this workstation held: another workstation can write while the user reads them.
#include "BaseMateriais.h"

#include "Estoque.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Fornecedor.h"
#include "Frm_Produtos.h"
#include "Frm_Retirada.h"
#include "OutraEstacao.h"
#include "Rivo_Text.h"

#include <QComboBox>
#include <QLineEdit>

namespace jov::materials::teste {
namespace {

// Builds a list of save and delete actions and hands it to a shared checker, together with the
// message each must show and the answers it needs. The fixture supplies one product, one supplier
// and one person, and helpers that bring a window to the point just before its save. The cases
// share one database and depend on their order: the invoice saved by one case is corrected by the
// next and deleted by the one after.
class MateriaisSemTrava : public BaseMateriais {
protected:
    // The base set-up comes first, because the inserts need the database it prepares. The category
    // is there so that the new product case has one to choose.
    void SetUp() override
    {
        BaseMateriais::SetUp();
        exec(QStringLiteral("INSERT INTO categoria (DESCRICAO) VALUES ('Gráficos')"));
        a = produto(QStringLiteral("CANETA"), 100);
        forne = fornecedor(QStringLiteral("GRÁFICA CENTRAL"));
        maria = pessoa(QStringLiteral("MARIA DA SILVA"));
    }
    // Loading goes through the leave step of the code box, so the window holds a key and a save
    // becomes a change.
    Frm_Produtos *produtoCarregado(const QString &cod)
    {
        auto *w = abrir<Frm_Produtos>();
        w->TxtCodigo->setText(cod);
        w->TxtCodigo_LostFocus();
        return w;
    }
    Frm_Fornecedor *fornecedorCarregado(const QString &cod)
    {
        auto *w = abrir<Frm_Fornecedor>();
        w->Txt_Matricula->setText(cod);
        w->Txt_Matricula_LostFocus();
        return w;
    }
    // Prepares an invoice ready to save. Without a number it is a new one and needs its supplier;
    // with a number the stored invoice is loaded. Either way a line of 2 units at 1,00 is added.
    Frm_Estoque_Entrada *nota(const QString &numero = {})
    {
        auto *w = abrir<Frm_Estoque_Entrada>();
        if (!numero.isEmpty()) {
            w->Txt_Nota->setText(numero);
            w->Txt_Nota_LostFocus();
        } else {
            w->TxtCodigo->setText(forne);
            w->TxtCodigo_LostFocus();
        }
        w->TxtCodigo_produto->setText(a);
        w->TxtCodigo_produto_LostFocus();
        w->TxtQtd->setText(QStringLiteral("2"));
        w->TxtValor_uni->setText(QStringLiteral("1,00"));
        w->incluirLinha();
        return w;
    }
    // The same for a withdrawal: a new one for MARIA, or the first one of the list, with a line of
    // 1 unit added.
    Frm_Retirada *retirada(bool carregada = false)
    {
        auto *w = abrir<Frm_Retirada>();
        if (carregada) {
            w->abrirDaLista(0);
        } else {
            w->Txtcod->setText(maria);
            w->Txtcod_LostFocus();
        }
        w->txtref->setText(a);
        w->txtref_LostFocus();
        w->txtqtd->setText(QStringLiteral("1"));
        w->incluirLinha();
        return w;
    }
    QString a, forne, maria;
};

TEST_F(MateriaisSemTrava, EveryMessageOfAWriteIsShownWithNoLockHeld)
{
    // These records are used up by their own cases, so they are kept apart from the fixture's,
    // which later cases still need.
    const QString usado = produto(QStringLiteral("USADO"), 10);
    const QString sumido = produto(QStringLiteral("SUMIDO"));
    const QString fornecedorSumido = fornecedor(QStringLiteral("SUMIDO"));
    using ui::Resposta;
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Produtos", "salvar um produto novo",
         [this] {
             auto *w = abrir<Frm_Produtos>();
             w->encherCategorias();
             w->Txt_Descricao->setText(QStringLiteral("BONÉ"));
             w->CboUnidade->setCurrentIndex(0);
             w->cbocategoria->setCurrentIndex(0);
             w->salvar();
         },
         "Registro inserido com Sucesso!"},
        {"Frm_Produtos", "salvar um produto carregado com novo saldo",
         [this] {
             auto *w = produtoCarregado(a);
             // Typing a balance makes this save write the balance as well as the product's other
             // fields.
             w->Txt_ESTOQUE->setText(QStringLiteral("90"));
             w->salvar();
         },
         "Registro alterado com Sucesso!"},
        {"Frm_Produtos", "salvar um produto que outra estação apagou",
         [this, sumido] {
             auto *w = produtoCarregado(sumido);
             // Deleted after loading and before saving, so the window still holds a key that no
             // longer has a row.
             exec(QStringLiteral("DELETE FROM produtos WHERE Cod_MAT = ") + sumido);
             w->salvar();
         },
         "Este material não existe mais na base de dados; nada foi alterado."},
        {"Frm_Produtos", "excluir um produto em uso", [this, usado] {
             // The withdrawal puts the product in use, which leads past the question, answered
             // Yes, to the refusal.
             gravarRetirada(Db_Principal(), {maria, QStringLiteral("1"), QDate(2026, 3, 20), {{usado, 1}}}, QString());
             produtoCarregado(usado)->excluir();
         },
         "Esta empresa esta relacionado com seu cadastro \rNão sera possível excluir esta empresa", {Resposta::Sim}},
        {"Frm_Fornecedor", "salvar um fornecedor que outra estação apagou",
         [this, fornecedorSumido] {
             auto *w = fornecedorCarregado(fornecedorSumido);
             exec(QStringLiteral("DELETE FROM fornecedor WHERE Cod_forne = ") + fornecedorSumido);
             w->salvar();
         },
         "Este fornecedor não existe mais na base de dados; nada foi alterado."},
        {"Frm_Estoque_Entrada", "salvar uma nota nova", [this] { nota()->salvar(); }, "Registro cadastrado com Sucesso !!!"},
        {"Frm_Estoque_Entrada", "corrigir a nota", [this] { nota(QStringLiteral("1"))->salvar(); }, "Registro Alterado com Sucesso !!!"},
        {"Frm_Estoque_Entrada", "excluir a nota",
         [this] {
             auto *w = abrir<Frm_Estoque_Entrada>();
             w->Txt_Nota->setText(QStringLiteral("1"));
             w->Txt_Nota_LostFocus();
             w->excluir();
         },
         "Deseja Realmente Excluir o Registro?", {Resposta::Sim}},
        {"Frm_Retirada", "salvar uma retirada nova", [this] { retirada()->salvar(); }, "Registro cadastrado com Sucesso !!!"},
        {"Frm_Retirada", "corrigir a retirada", [this] { retirada(true)->salvar(); }, "Registro Alterado com Sucesso !!!"},
        {"Frm_Retirada", "excluir a retirada",
         [this] {
             auto *w = abrir<Frm_Retirada>();
             w->abrirDaLista(0);
             w->excluir();
         },
         "Deseja Realmente Excluir o Registro?", {Resposta::Sim}},
    };
    // The checker also gets the path of the database file that the windows write to.
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
}

}  // namespace
}  // namespace jov::materials::teste
