// The editor pattern over every member described by data: blank checks, insert and update,
// built-in rows, in-use and permission refusals, the empty list and the clean form after a
// delete.
#include "BaseReferencia.h"

#include "Editores.h"
#include "OutraEstacao.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QLineEdit>

#include <functional>

namespace jov::reference::teste {
namespace {

// One box of an editor as the window shows it.
struct Caixa {
    QString nome;
    QString titulo;
    // Compared with the box's MaxLength, so it must match the Campo of the window.
    int maximo;
    QString coluna;   // where its text is stored
    QString vazio;    // the message for a blank box; empty: it may stay blank
};

// What one editor should show and store. Every test of the suite runs once for each Caso, unless
// the case has nothing for it to check and it is skipped.
struct Caso {
    QString janela;
    QString tabela;
    QString titulo;                               // the window's caption
    QString chave;                                // the key column
    QList<Caixa> caixas;
    QStringList cabecalhos;                       // grid headers after the hidden key
    QString emUso;                                // the in-use message as shown; empty: none
    bool embutidas;                               // keys 1 and 2 ship with the database
    // Needs one text for each box, because the tests index textos with the positions of caixas.
    // The first must differ from "Outro" and " Alterado ", which the tests use as changed values.
    QStringList textos;                           // typed into the boxes, in order
    // Receives the key of a freshly saved row and inserts a record that refers to it. With null
    // the in-use test is skipped.
    std::function<void(qint64 chave)> usar;       // makes the row referenced; null: nothing refers yet
};

// GoogleTest finds this by argument-dependent lookup and prints the window name in its messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.janela.toStdString(); }

// Takes the highest key as the newest row, which holds while keys grow with each insert.
qint64 ultimaChave(const Caso &c)
{
    return Db_Principal()
        .openSql(QStringLiteral("SELECT max(%1) AS k FROM %2").arg(c.chave, c.tabela))
        .integer(QStringLiteral("k"));
}

// The stored text of the first box for the row `chave`.
QString textoGravado(const Caso &c, qint64 chave)
{
    // The three names go in with one arg call and the key fills %4 afterwards. Names cannot be
    // bound as parameters.
    return Db_Principal()
        .openSql(QStringLiteral("SELECT %1 AS t FROM %2 WHERE %3 = %4").arg(c.caixas[0].coluna, c.tabela, c.chave).arg(chave))
        .text(QStringLiteral("t"));
}

// Compares the hidden key column. The -1 for a missing key can go straight to selecionarLinha,
// which ignores it.
int linhaDaChave(Frm_Tabela &w, qint64 chave)
{
    for (int l = 0; l < w.grid1->linhas(); ++l)
        if (w.grid1->texto(l, 0) == QString::number(chave))
            return l;
    return -1;
}

// Sets the boxes by position, so textos must not be longer than campos(). Boxes beyond its end
// keep their content.
void digitar(Frm_Tabela &w, const QStringList &textos)
{
    for (int i = 0; i < textos.size(); ++i)
        w.campos()[i]->setText(textos[i]);
}

class Editores : public BaseReferencia, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        // The databases must exist before the window is made, since an editor reads its list while
        // it is built.
        BaseReferencia::SetUp();
        registrarJanelas();
        // The registry deals in QDialog, so the cast also checks that the window follows the
        // common pattern. A null here fails SetUp, and GoogleTest then skips the test body.
        w = dynamic_cast<Frm_Tabela *>(ui::Janelas::obter(GetParam().janela));
        ASSERT_NE(w, nullptr);
    }
    // Saves a new row with the case's texts and loads it; returns its key.
    qint64 inserirECarregar()
    {
        // Clears any loaded key first; otherwise the save would update that row and not insert
        // one.
        w->cancelar();
        digitar(*w, GetParam().textos);
        w->salvar();
        const qint64 k = ultimaChave(GetParam());
        // The save emptied the form, so the new row is found by its key and loaded again. The
        // tests rely on this to start with a loaded row and an enabled delete button.
        w->selecionarLinha(linhaDaChave(*w, k));
        return k;
    }
    // Not owned here: TearDown deletes the open windows.
    Frm_Tabela *w = nullptr;
};

TEST_P(Editores, CaptionsBoxesAndHeaders)
{
    const Caso &c = GetParam();
    EXPECT_EQ(w->objectName(), c.janela);
    EXPECT_EQ(w->windowTitle(), c.titulo);
    ASSERT_EQ(w->campos().size(), c.caixas.size());
    for (int i = 0; i < c.caixas.size(); ++i) {
        Rivo_Text *box = w->findChild<Rivo_Text *>(c.caixas[i].nome);
        ASSERT_NE(box, nullptr) << c.caixas[i].nome.toStdString();
        // Besides existing under its name, each box must stand at the expected position, because
        // loading and saving work by index.
        EXPECT_EQ(w->campos()[i], box);
        EXPECT_EQ(box->ALABEL(), c.caixas[i].titulo);
        EXPECT_EQ(box->MaxLength(), c.caixas[i].maximo);
    }
    // The extra column is the hidden key, so header i of the case is column i + 1 of the grid.
    EXPECT_EQ(w->grid1->colunas(), c.cabecalhos.size() + 1);
    EXPECT_TRUE(w->grid1->isColumnHidden(0));
    for (int i = 0; i < c.cabecalhos.size(); ++i)
        EXPECT_EQ(w->grid1->modelo()->titulo(i + 1), c.cabecalhos[i]);
    for (const char *b : {"BT_excluir", "BT_salvar", "BT_cancelar", "BT_Sair"})
        EXPECT_NE(w->findChild<ui::QuindleButton *>(QString::fromLatin1(b)), nullptr) << b;
    // No row has been loaded yet.
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    EXPECT_EQ(w->findChild<ui::QuindleButton *>(QStringLiteral("BT_salvar"))->toolTip(), QStringLiteral("Salvar (F5)"));
}

// Leaves one required box blank at a time. For Frm_Setor the second round fills in "Saúde", leaves
// the person blank and must get the message of the second box.
TEST_P(Editores, BlankRequiredBoxesAreRefusedInOrder)
{
    const Caso &c = GetParam();
    const qint64 antes = contar(c.tabela);
    for (int i = 0; i < c.caixas.size(); ++i) {
        // An optional box has no message to check, such as Txt_Nome of Frm_Regiao.
        if (c.caixas[i].vazio.isEmpty())
            continue;
        msgs->limpar();
        w->cancelar();
        // The boxes before box i must be filled, or the check would stop at one of them and show
        // its message.
        for (int j = 0; j < i; ++j)
            w->campos()[j]->setText(GetParam().textos[j]);
        w->campos()[i]->setText(QStringLiteral("   "));  // spaces only count as blank
        w->salvar();
        // Exactly one message: the check ends at the first blank box.
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_EQ(msgs->registro[0].texto, c.caixas[i].vazio);
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
        EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("JOV"));
    }
    // None of the refused saves may have written a row.
    EXPECT_EQ(contar(GetParam().tabela), antes);
}

// Shows that the key in Txt_Matricula alone decides: the same save updates with a key and inserts
// without one.
TEST_P(Editores, SaveAfterCancelInsertsAndAfterALoadUpdates)
{
    const Caso &c = GetParam();
    // Counted relative to the start, because some tables already hold built-in rows.
    const qint64 antes = contar(GetParam().tabela);
    const qint64 k = inserirECarregar();
    EXPECT_EQ(contar(GetParam().tabela), antes + 1);
    EXPECT_EQ(w->Txt_Matricula->text(), QString::number(k));
    EXPECT_TRUE(w->BT_excluir->isEnabled());
    for (int i = 0; i < c.caixas.size(); ++i)
        EXPECT_EQ(w->campos()[i]->Text(), GetParam().textos[i]);
    const int linha = linhaDaChave(*w, k);
    ASSERT_GE(linha, 0);
    // Column 1 is the first visible column and shows the first box.
    EXPECT_EQ(w->grid1->texto(linha, 1), GetParam().textos[0]);

    // Update: the loaded row changes, no row is added; spaces around the text are kept.
    w->campos()[0]->setText(QStringLiteral(" Alterado "));
    w->salvar();
    EXPECT_EQ(contar(GetParam().tabela), antes + 1);
    EXPECT_TRUE(w->Txt_Matricula->text().isEmpty());  // the save clears the form
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    // Read from the table and not from the grid, to prove that the spaces reached the database.
    EXPECT_EQ(textoGravado(c, k), QStringLiteral(" Alterado "));

    // Cancelled: the same texts again make a second row.
    w->cancelar();
    digitar(*w, GetParam().textos);
    w->salvar();
    EXPECT_EQ(contar(GetParam().tabela), antes + 2);
    // Covers the whole test: none of the three saves may show a message.
    EXPECT_TRUE(msgs->registro.isEmpty());
}

// Runs the delete twice on the same loaded row, first refused by the user and then confirmed.
TEST_P(Editores, DeleteAsksThenDeletesAndLeavesAnEmptyForm)
{
    const qint64 k = inserirECarregar();
    const qint64 antes = contar(GetParam().tabela);
    // Sets the answer for the coming question; the second delete gives none and is answered Yes.
    msgs->responder(ui::Resposta::Nao);
    w->excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Deseja Realmente Excluir o Registro?"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Exclusão"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    // After No the row must still be there, and it stays loaded for the next attempt.
    EXPECT_EQ(contar(GetParam().tabela), antes);

    msgs->limpar();
    w->excluir();  // answered Yes
    EXPECT_EQ(contar(GetParam().tabela), antes - 1);
    // The grid was refilled as well, so the key can no longer be found in it.
    EXPECT_EQ(linhaDaChave(*w, k), -1);
    // The deleted row is gone from the form too: a following save cannot bring it back.
    EXPECT_TRUE(w->Txt_Matricula->text().isEmpty());
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(contar(GetParam().tabela), antes - 1);
    ASSERT_EQ(msgs->registro.size(), 1);
    // The emptied form fails on its first box, which is a required one in every case of the suite.
    EXPECT_EQ(msgs->registro[0].texto, GetParam().caixas[0].vazio);
}

// Keys 1 and 2 must be refused with the in-use message alone, without the question and whatever
// the user's rights.
TEST_P(Editores, BuiltInKeysAreRefusedWithoutTheQuestion)
{
    const Caso &c = GetParam();
    if (!c.embutidas)
        GTEST_SKIP() << "no built-in rows";
    // The same refusal with and without the right to delete.
    for (bool direito : {true, false}) {
        // In the second round the right is gone. Were the permission checked first, its own
        // message would appear in place of the in-use one.
        if (!direito)
            semPermissao("AUT_Cad_Exc");
        for (int chave : {1, 2}) {
            SCOPED_TRACE(chave);
            msgs->limpar();
            w->selecionarLinha(linhaDaChave(*w, chave));
            // Makes sure that the row was really loaded; with an empty key excluir would return
            // without any message.
            ASSERT_EQ(w->Txt_Matricula->text(), QString::number(chave));
            w->excluir();
            ASSERT_EQ(msgs->registro.size(), 1);
            EXPECT_EQ(msgs->registro[0].texto, c.emUso);
            EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
            EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("JOV"));
        }
    }
    // Both rows must have survived the four attempts.
    EXPECT_EQ(Db_Principal()
                  .openSql(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 IN (1, 2)").arg(c.tabela, c.chave))
                  .integer(QStringLiteral("n")),
              2);
    // Key 3 asks the question.
    Db_Principal().execRaw("UPDATE Passwords SET AUT_Cad_Exc = 1 WHERE Cod_user = 1");
    // These tables start with just keys 1 and 2, so the first new row gets key 3, the lowest one
    // that may be deleted.
    const qint64 k = inserirECarregar();
    ASSERT_EQ(k, 3);
    msgs->limpar();
    // Answering No keeps the test to the question itself, with no delete after it.
    msgs->responder(ui::Resposta::Nao);
    w->excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
}

TEST_P(Editores, ARowInUseIsRefusedWithItsMessage)
{
    // Applies to Frm_Datas_Comem, the one case without a usar function.
    if (!GetParam().usar)
        GTEST_SKIP() << "no table refers to these rows yet";
    const qint64 k = inserirECarregar();
    // The reference is made after the row is loaded, so the refusal must come from a query at
    // delete time and not from the look-up.
    GetParam().usar(k);
    const qint64 antes = contar(GetParam().tabela);
    msgs->limpar();
    w->excluir();
    // The order is part of the check: first the question, answered Yes, then the refusal.
    ASSERT_EQ(msgs->registro.size(), 2);
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(msgs->registro[1].texto, GetParam().emUso);
    EXPECT_EQ(msgs->registro[1].icone, ui::Icone::Informacao);
    EXPECT_EQ(msgs->registro[1].titulo, QStringLiteral("JOV"));
    EXPECT_EQ(contar(GetParam().tabela), antes);
}

// The delete's question and its in-use refusal come with no lock held.
TEST_P(Editores, EveryMessageOfAWriteIsShownWithNoLockHeld)
{
    const qint64 livre = inserirECarregar();
    const qint64 usada = inserirECarregar();
    std::vector<jov::testing::CasoGravacao> casos = {
        {"editor", "excluir",
         [this, livre] {
             w->selecionarLinha(linhaDaChave(*w, livre));
             w->excluir();
         },
         "Deseja Realmente Excluir o Registro?", {ui::Resposta::Sim}},
    };
    if (GetParam().usar)
        casos.push_back({"editor", "excluir uma linha em uso",
                         [this, usada] {
                             GetParam().usar(usada);
                             w->selecionarLinha(linhaDaChave(*w, usada));
                             w->excluir();
                         },
                         GetParam().emUso, {ui::Resposta::Sim}});
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
    EXPECT_EQ(linhaDaChave(*w, livre), -1);
}

// One flag revoked at a time: only the action it guards is refused.
TEST_P(Editores, EachActionIsGuardedByItsOwnFlag)
{
    const Caso &c = GetParam();
    // Each line names the revoked flag and then says which of the three actions must still work.
    const struct {
        const char *flag;
        bool insere, altera, exclui;
    } casos[] = {
        {"AUT_Cad_inc", false, true, true},
        {"AUT_Cad_ALT", true, false, true},
        {"AUT_Cad_Exc", true, true, false},
    };
    for (const auto &p : casos) {
        SCOPED_TRACE(p.flag);
        // Restores all rights, because the round before revoked one and the row inserted next
        // needs the insert right.
        Db_Principal().execRaw("UPDATE Passwords SET AUT_Cad_inc = 1, AUT_Cad_ALT = 1, AUT_Cad_Exc = 1 WHERE Cod_user = 1");
        const qint64 k = inserirECarregar();
        ASSERT_GT(k, 0);
        semPermissao(p.flag);
        // Counted after the setup insert, so only the insert below can change the number.
        const qint64 antes = contar(c.tabela);
        // Counts only the permission refusals, so other messages such as the delete question do
        // not disturb the result.
        const auto recusas = [&] { return msgs->textos().count(QStringLiteral("Usuário sem Permissões")); };

        msgs->limpar();
        w->campos()[0]->setText(QStringLiteral("Outro"));
        w->salvar();  // an update of the loaded row
        EXPECT_EQ(recusas(), p.altera ? 0 : 1);
        // A refused update must leave the text that the setup stored.
        EXPECT_EQ(textoGravado(c, k), p.altera ? QStringLiteral("Outro") : c.textos[0]);

        msgs->limpar();
        // Needed most after a refused update, which leaves the row loaded: without this the next
        // save would be another update and not an insert.
        w->cancelar();
        digitar(*w, c.textos);
        w->salvar();  // an insert
        EXPECT_EQ(recusas(), p.insere ? 0 : 1);
        EXPECT_EQ(contar(c.tabela), antes + (p.insere ? 1 : 0));

        msgs->limpar();
        // The insert step left the form without a loaded row, or with unsaved text if it was
        // refused, so the row is loaded again by its key.
        w->selecionarLinha(linhaDaChave(*w, k));
        ASSERT_EQ(w->Txt_Matricula->text(), QString::number(k));
        w->excluir();  // answered Yes when asked
        EXPECT_EQ(recusas(), p.exclui ? 0 : 1);
        if (!p.exclui) {
            // A single critical message shows that the permission is checked before the user is
            // asked.
            ASSERT_EQ(msgs->registro.size(), 1);  // refused before the question
            EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Critico);
        }
        // The row must still be listed exactly when the delete was refused.
        EXPECT_EQ(linhaDaChave(*w, k) >= 0, !p.exclui);
    }
}

// Without records the grid keeps the empty row that Define_Grid adds, and the steps must treat its
// empty key as no row at all.
TEST_P(Editores, AnEmptyTableShowsOneEmptyRowThatLoadsNothing)
{
    // Goes round the editor, so built-in rows are removed too. The grid learns of it only through
    // the Monta_Grid below.
    Db_Principal().execRaw(QStringLiteral("DELETE FROM %1").arg(GetParam().tabela).toUtf8().constData());
    w->Monta_Grid();
    ASSERT_EQ(w->grid1->linhas(), 1);
    for (int c = 0; c < w->grid1->colunas(); ++c)
        EXPECT_TRUE(w->grid1->texto(0, c).isEmpty());
    w->selecionarLinha(0);
    EXPECT_TRUE(w->Txt_Matricula->text().isEmpty());
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    // With no key excluir returns before any check, so not even the question appears.
    w->excluir();
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_P(Editores, OpensByItsWindowNameAndInclui_NovoRereads)
{
    // Removes the window that SetUp made, so that Inclui_Novo has to obtain one by name itself.
    delete w;
    int releituras = 0;
    EXPECT_TRUE(Inclui_Novo(GetParam().janela, [&] { ++releituras; }));
    // The scripted shower records the name and does not wait for a user, so the modal call returns
    // and the re-read can be counted.
    EXPECT_EQ(exibicao->exibidas, QStringList{GetParam().janela});
    EXPECT_EQ(releituras, 1);
}

// Returns a function with the column fixed, ready to serve as usar. It keeps only the pointer, so
// the argument must outlive the suite, as a string literal does.
const auto usarPessoa = [](const char *coluna) {
    return [coluna](qint64 k) { inserirPessoa(QString::fromLatin1(coluna), k); };
};

// A financial entry whose `coluna` refers to the type.
const auto usarLancamento = [](const char *coluna) {
    // The pointer is copied into the inner function, which outlives the outer call. Only the type
    // column varies; the other values just complete the record.
    return [coluna](qint64 k) {
        Db_Principal()
            .sql(QStringLiteral("INSERT INTO financeiro (Tipo, Data, Valor, %1) VALUES ('D', '2026-03-10', 1000, :k)")
                     .arg(QLatin1String(coluna)))
            .setInt(QStringLiteral("k"), k)
            .execute(db::WriteMode::FailOnError);
    };
};

const QString kDescricao = QStringLiteral("Descrição");
const QString kNaoSera = QStringLiteral("Não sera possível excluir");

// Captions and messages are compared character by character, so spelling, accents and the space
// before a carriage return must match the windows exactly. Messages without a second line, as for
// Frm_Setor and Frm_Regiao, end with that space. The last argument names each test after its
// window, which works because GoogleTest accepts letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(
    Membros, Editores,
    ::testing::Values(
        Caso{"Frm_Grau", "grau_parentesco", "Grau de parentesco", "grau_id",
             {{"Txt_Empresa", "Descrição do grau de parentesco", 50, "grau_desc", "Favor preencher descrição do grau"}},
             {kDescricao},
             "Este Grau esta relacionado com seu cadastro \rNão sera possível excluir este Grau", false,
             {"Primo"}, usarPessoa("Grau")},
        Caso{"Frm_Tipo_Bem", "TAB_TIPO_BEM", "Tipo bem", "Cod_Tipo_bem",
             {{"Txt_Empresa", "Tipo Bem", 50, "DESCRICAO", "Favor preencher descrição do tipo do bem"}},
             {kDescricao},
             "Este tipo de bem esta relacionado com seu cadastro \rNão sera possível excluir este tipo de bem", false,
             {"Imóvel"},
             [](qint64) {
                 // Assets keep the type's text (compared without regard to case).
                 const qint64 p = inserirPessoa(QStringLiteral("Grau"), 0);
                 // The link is the text and not the key, so this function ignores its argument and
                 // must name the same type as textos.
                 Db_Principal()
                     .sql(QStringLiteral("INSERT INTO TAB_BENS (Cod_Eleitor, Tipo, Descricao) VALUES (:p, 'IMÓVEL', 'casa')"))
                     .setInt(QStringLiteral("p"), p)
                     .execute(db::WriteMode::FailOnError);
             }},
        Caso{"Frm_Qualificacao", "TAB_QUALIFICACAO", "Tipo da Qualificação", "id",
             {{"Txt_Empresa", "Qualificação", 50, "Descr", "Favor preencher descrição da qualidade"}},
             {kDescricao},
             "Esta qualificação esta relacionada com seu cadastro \rNão será possível excluir esta qualificação", true,
             {"Apoiador"}, usarPessoa("Tipo_Quali")},
        Caso{"Frm_Contatos", "TAB_SIT_CONTATO", "Tipo do contato", "id",
             {{"Txt_Empresa", "Tipo do contato", 50, "Descr", "Favor preencher descrição do contato"}},
             {"Tipo do Contato"},
             "Este evento esta relacionado com seu cadastro \rNão sera possível excluir este evento", true,
             {"E-mail"}, [](qint64 k) { inserirContato(QStringLiteral("OPT"), k); }},
        Caso{"Frm_Tipo_Evento", "tipo_evento", "Tipo Evento", "Id_Evento",
             {{"Txt_Empresa", "Tipo do Evento", 50, "Desc_evento", "Favor preencher Tipo do evento"}},
             {"Tipo do evento"},
             "Este evento esta relacionado com sua agenda \rNão sera possível excluir este evento", true,
             {"Reunião"},
             [](qint64 k) {
                 // The agenda refers to the event by key, so k is bound to Evento_ID; the other
                 // values only fill the record.
                 Db_Principal()
                     .sql(QStringLiteral("INSERT INTO Agenda (Responsavel, Data, Ano, Evento_ID) VALUES ('Câmara', '10/05', '2027', :k)"))
                     .setInt(QStringLiteral("k"), k)
                     .execute(db::WriteMode::FailOnError);
             }},
        Caso{"Frm_Setor", "TAB_Setor", "Cadastro de Setor / Responsável", "id_sr",
             {{"Txt_Empresa", "Setor / Local", 50, "descr_sr", "Favor preencher Setor / Local"},
              {"Txt_Pessoa", "Responsável", 50, "Responsavel_sr", "Favor preencher a pessoa responsável"}},
             {"Setor / Local", "Responsável"},
             "Este setor esta relacionado com seu cadastro ", true,
             {"Saúde", "Maria"}, [](qint64 k) { inserirContato(QStringLiteral("Enc_PARA"), k); }},
        Caso{"Frm_Tipo_Desp_1", "tipo_despesa", "Tipo despesa", "id_despesa",
             {{"Txt_Empresa", "Descrição tipo da despesa", 50, "desc_despesa", "Favor preencher descrição da despesa"}},
             {kDescricao},
             "Este tipo de despesa esta relacionado com seu cadastro \r" + kNaoSera, false,
             {"Combustível"}, usarLancamento("Tipo_DESP")},
        Caso{"Frm_Tipo_DOCU", "tipo_documento", "Tipo documento", "id_doc",
             {{"Txt_Empresa", "Descrição do tipo do documento", 50, "desc_doc", "Favor preencher descrição da doc"}},
             {kDescricao},
             "Este tipo de documento esta relacionado com seu cadastro \r" + kNaoSera, false,
             {"Nota fiscal"}, usarLancamento("tipo_doc")},
        Caso{"Frm_Tipo_PAGTOS", "tipo_pagto", "Tipo pagamento", "id_pagto",
             {{"Txt_Empresa", "Descrição da forma de pagamento", 50, "desc_pagto",
               "Favor preencher descrição da forma de pagamento"}},
             {kDescricao},
             "Este tipo pagto esta relacionado com seu cadastro \r" + kNaoSera, false,
             {"Cheque"}, usarLancamento("tipo_pagto")},
        Caso{"Frm_Regiao", "tab_Regiao", "Região / Setor / Área", "Cod_REGIAO",
             {{"Txt_Sigla", "SIGLA", 20, "SIGLA", "Favor preencher SIGLA da região"},
              {"Txt_Nome", "Descrição da Região / Setor / Área", 50, "descr_regiao", ""}},
             {"SIGLA", kDescricao},
             "Esta Regiao esta relacionado com seu cadastro ", false,
             {"ZN", "Zona Norte"}, usarPessoa("Regiao")},
        Caso{"Frm_Profissao", "profissao", "Cadastro de Profissão / Segmento", "Cod_profissao",
             {{"Txt_Nome", "Profissão / Segmento", 25, "desc_profissao", "Favor preencher descrição da profissão"}},
             {"Profissão", "Data Comemora"},
             "Esta profissão esta relacionado com seu cadastro \rNão sera possivél excluir esta profissão", false,
             {"Professor"}, usarPessoa("Cod_profissao")},
        Caso{"Frm_Datas_Comem", "Datas_Comemorativas", "Datas Comemorativas", "Cod_profissao",
             {{"Txt_Nome", "Descrição da data comemorativa", 25, "desc_profissao", "Favor preencher descrição da data"}},
             {"Descrição da data", "Data Comemora"},
             "", false,
             {"Natal"}, nullptr}),
    [](const ::testing::TestParamInfo<Caso> &i) { return i.param.janela.toStdString(); });

}  // namespace
}  // namespace jov::reference::teste
