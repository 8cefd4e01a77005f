// The editor pattern over every member described by data: blank checks, insert and update,
// built-in rows, in-use and permission refusals, the empty list and the clean form after a
// delete.
#include "BaseReferencia.h"

#include "Editores.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QLineEdit>

#include <functional>

namespace jov::reference::teste {
namespace {

struct Caso {
    QString janela;
    QString tabela;
    QStringList textos;                           // typed into the boxes, in order
    std::function<void(qint64 chave)> usar;       // makes the row referenced; null: nothing refers yet
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.janela.toStdString(); }

qint64 ultimaChave(const Membro &m, const QString &tabela)
{
    return Db_Principal()
        .openSql(QStringLiteral("SELECT max(%1) AS k FROM %2").arg(m.colunaChave, tabela))
        .integer(QStringLiteral("k"));
}

int linhaDaChave(Frm_Tabela &w, qint64 chave)
{
    for (int l = 0; l < w.grid1->linhas(); ++l)
        if (w.grid1->texto(l, 0) == QString::number(chave))
            return l;
    return -1;
}

void digitar(Frm_Tabela &w, const QStringList &textos)
{
    for (int i = 0; i < textos.size(); ++i)
        w.campos()[i]->setText(textos[i]);
}

class Editores : public BaseReferencia, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        BaseReferencia::SetUp();
        registrarJanelas();
        w = dynamic_cast<Frm_Tabela *>(ui::Janelas::obter(GetParam().janela));
        ASSERT_NE(w, nullptr);
    }
    // Saves a new row with the case's texts and loads it; returns its key.
    qint64 inserirECarregar()
    {
        w->cancelar();
        digitar(*w, GetParam().textos);
        w->salvar();
        const qint64 k = ultimaChave(w->membro(), GetParam().tabela);
        w->selecionarLinha(linhaDaChave(*w, k));
        return k;
    }
    Frm_Tabela *w = nullptr;
};

TEST_P(Editores, CaptionsAndBoxesAreTheMembersOwn)
{
    const Membro &m = w->membro();
    EXPECT_EQ(w->objectName(), m.janela);
    EXPECT_EQ(w->windowTitle(), m.titulo);
    ASSERT_EQ(w->campos().size(), m.campos.size());
    for (int i = 0; i < m.campos.size(); ++i) {
        Rivo_Text *box = w->findChild<Rivo_Text *>(m.campos[i].nome);
        ASSERT_NE(box, nullptr) << m.campos[i].nome.toStdString();
        EXPECT_EQ(box->ALABEL(), m.campos[i].titulo);
        EXPECT_EQ(box->MaxLength(), m.campos[i].maximo);
    }
    EXPECT_EQ(w->grid1->colunas(), m.grade.size() + 1);
    EXPECT_TRUE(w->grid1->isColumnHidden(0));
    for (int i = 0; i < m.grade.size(); ++i)
        EXPECT_EQ(w->grid1->modelo()->titulo(i + 1), m.grade[i].titulo);
    for (const char *b : {"BT_excluir", "BT_salvar", "BT_cancelar", "BT_Sair"})
        EXPECT_NE(w->findChild<ui::QuindleButton *>(QString::fromLatin1(b)), nullptr) << b;
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    EXPECT_EQ(w->findChild<ui::QuindleButton *>(QStringLiteral("BT_salvar"))->toolTip(), QStringLiteral("Salvar (F5)"));
}

TEST_P(Editores, BlankRequiredBoxesAreRefusedInOrder)
{
    const Membro &m = w->membro();
    const qint64 antes = contar(GetParam().tabela);
    for (int i = 0; i < m.campos.size(); ++i) {
        if (m.campos[i].mensagemVazio.isEmpty())
            continue;
        msgs->limpar();
        w->cancelar();
        for (int j = 0; j < i; ++j)
            w->campos()[j]->setText(GetParam().textos[j]);
        w->campos()[i]->setText(QStringLiteral("   "));  // spaces only count as blank
        w->salvar();
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_EQ(msgs->registro[0].texto, m.campos[i].mensagemVazio);
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
        EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("JOV"));
    }
    EXPECT_EQ(contar(GetParam().tabela), antes);
}

TEST_P(Editores, SaveAfterCancelInsertsAndAfterALoadUpdates)
{
    const Membro &m = w->membro();
    const qint64 antes = contar(GetParam().tabela);
    const qint64 k = inserirECarregar();
    EXPECT_EQ(contar(GetParam().tabela), antes + 1);
    EXPECT_EQ(w->Txt_Matricula->text(), QString::number(k));
    EXPECT_TRUE(w->BT_excluir->isEnabled());
    for (int i = 0; i < m.campos.size(); ++i)
        EXPECT_EQ(w->campos()[i]->Text(), GetParam().textos[i]);
    const int linha = linhaDaChave(*w, k);
    ASSERT_GE(linha, 0);
    EXPECT_EQ(w->grid1->texto(linha, 1), GetParam().textos[0]);

    // Update: the loaded row changes, no row is added; spaces around the text are kept.
    w->campos()[0]->setText(QStringLiteral(" Alterado "));
    w->salvar();
    EXPECT_EQ(contar(GetParam().tabela), antes + 1);
    EXPECT_TRUE(w->Txt_Matricula->text().isEmpty());  // the save clears the form
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    const QString coluna = m.campos[0].coluna;
    EXPECT_EQ(Db_Principal()
                  .openSql(QStringLiteral("SELECT %1 AS t FROM %2 WHERE %3 = %4")
                               .arg(coluna, GetParam().tabela, m.colunaChave)
                               .arg(k))
                  .text(QStringLiteral("t")),
              QStringLiteral(" Alterado "));

    // Cancelled: the same texts again make a second row.
    w->cancelar();
    digitar(*w, GetParam().textos);
    w->salvar();
    EXPECT_EQ(contar(GetParam().tabela), antes + 2);
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_P(Editores, DeleteAsksThenDeletesAndLeavesAnEmptyForm)
{
    const qint64 k = inserirECarregar();
    const qint64 antes = contar(GetParam().tabela);
    msgs->responder(ui::Resposta::Nao);
    w->excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Deseja Realmente Excluir o Registro?"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Exclusão"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(contar(GetParam().tabela), antes);

    msgs->limpar();
    w->excluir();  // answered Yes
    EXPECT_EQ(contar(GetParam().tabela), antes - 1);
    EXPECT_EQ(linhaDaChave(*w, k), -1);
    // The deleted row is gone from the form too: a following save cannot bring it back.
    EXPECT_TRUE(w->Txt_Matricula->text().isEmpty());
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(contar(GetParam().tabela), antes - 1);
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, w->membro().campos[0].mensagemVazio);
}

TEST_P(Editores, BuiltInKeysAreRefusedWithoutTheQuestion)
{
    const Membro &m = w->membro();
    if (m.exclusao != Exclusao::Embutidas)
        GTEST_SKIP() << "no built-in rows";
    for (int chave : {1, 2}) {
        msgs->limpar();
        w->selecionarLinha(linhaDaChave(*w, chave));
        ASSERT_EQ(w->Txt_Matricula->text(), QString::number(chave));
        w->excluir();
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_EQ(msgs->registro[0].texto, w->mensagemEmUso());
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
    }
    EXPECT_EQ(Db_Principal()
                  .openSql(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 IN (1, 2)").arg(GetParam().tabela, m.colunaChave))
                  .integer(QStringLiteral("n")),
              2);
    // Key 3 asks the question.
    const qint64 k = inserirECarregar();
    ASSERT_EQ(k, 3);
    msgs->limpar();
    msgs->responder(ui::Resposta::Nao);
    w->excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
}

TEST_P(Editores, ARowInUseIsRefusedWithItsMessage)
{
    if (!GetParam().usar)
        GTEST_SKIP() << "no table refers to these rows yet";
    const qint64 k = inserirECarregar();
    GetParam().usar(k);
    const qint64 antes = contar(GetParam().tabela);
    msgs->limpar();
    w->excluir();
    ASSERT_EQ(msgs->registro.size(), 2);
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    const Membro &m = w->membro();
    const QString esperado = m.usoLinha2.isEmpty() ? m.usoLinha1 : m.usoLinha1 + u'\r' + m.usoLinha2;
    EXPECT_EQ(msgs->registro[1].texto, esperado);
    EXPECT_EQ(msgs->registro[1].icone, ui::Icone::Informacao);
    EXPECT_EQ(msgs->registro[1].titulo, QStringLiteral("JOV"));
    EXPECT_EQ(contar(GetParam().tabela), antes);
}

TEST_P(Editores, WithoutPermissionNothingIsWritten)
{
    const qint64 k = inserirECarregar();
    const qint64 antes = contar(GetParam().tabela);
    for (const char *flag : {"AUT_Cad_Exc", "AUT_Cad_ALT", "AUT_Cad_inc"})
        semPermissao(flag);
    msgs->limpar();
    w->excluir();  // refused before the question
    w->campos()[0]->setText(QStringLiteral("Outro"));
    w->salvar();   // an update
    w->cancelar();
    digitar(*w, GetParam().textos);
    w->salvar();   // an insert
    ASSERT_EQ(msgs->registro.size(), 3);
    for (const auto &m : msgs->registro) {
        EXPECT_EQ(m.texto, QStringLiteral("Usuário sem Permissões"));
        EXPECT_EQ(m.icone, ui::Icone::Critico);
    }
    EXPECT_EQ(contar(GetParam().tabela), antes);
    EXPECT_EQ(Db_Principal()
                  .openSql(QStringLiteral("SELECT %1 AS t FROM %2 WHERE %3 = %4")
                               .arg(w->membro().campos[0].coluna, GetParam().tabela, w->membro().colunaChave)
                               .arg(k))
                  .text(QStringLiteral("t")),
              GetParam().textos[0]);
}

TEST_P(Editores, AnEmptyTableShowsOneEmptyRowThatLoadsNothing)
{
    Db_Principal().execRaw(QStringLiteral("DELETE FROM %1").arg(GetParam().tabela).toUtf8().constData());
    w->Monta_Grid();
    ASSERT_EQ(w->grid1->linhas(), 1);
    for (int c = 0; c < w->grid1->colunas(); ++c)
        EXPECT_TRUE(w->grid1->texto(0, c).isEmpty());
    w->selecionarLinha(0);
    EXPECT_TRUE(w->Txt_Matricula->text().isEmpty());
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    w->excluir();
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_P(Editores, OpensByItsWindowNameAndInclui_NovoRereads)
{
    delete w;
    int releituras = 0;
    EXPECT_TRUE(Inclui_Novo(GetParam().janela, [&] { ++releituras; }));
    EXPECT_EQ(exibicao->exibidas, QStringList{GetParam().janela});
    EXPECT_EQ(releituras, 1);
}

const auto usarPessoa = [](const char *coluna) {
    return [coluna](qint64 k) { inserirPessoa(QString::fromLatin1(coluna), k); };
};

// A financial entry whose `coluna` refers to the type.
const auto usarLancamento = [](const char *coluna) {
    return [coluna](qint64 k) {
        Db_Principal()
            .sql(QStringLiteral("INSERT INTO financeiro (Tipo, Data, Valor, %1) VALUES ('D', '2026-03-10', 1000, :k)")
                     .arg(QLatin1String(coluna)))
            .setInt(QStringLiteral("k"), k)
            .execute(db::WriteMode::FailOnError);
    };
};

INSTANTIATE_TEST_SUITE_P(
    Membros, Editores,
    ::testing::Values(
        Caso{QStringLiteral("Frm_Grau"), QStringLiteral("grau_parentesco"), {QStringLiteral("Primo")}, usarPessoa("Grau")},
        Caso{QStringLiteral("Frm_Tipo_Bem"), QStringLiteral("TAB_TIPO_BEM"), {QStringLiteral("Imóvel")},
             [](qint64) {
                 // Assets keep the type's text (compared without regard to case).
                 const qint64 p = inserirPessoa(QStringLiteral("Grau"), 0);
                 Db_Principal()
                     .sql(QStringLiteral("INSERT INTO TAB_BENS (Cod_Eleitor, Tipo, Descricao) VALUES (:p, 'IMÓVEL', 'casa')"))
                     .setInt(QStringLiteral("p"), p)
                     .execute(db::WriteMode::FailOnError);
             }},
        Caso{QStringLiteral("Frm_Qualificacao"), QStringLiteral("TAB_QUALIFICACAO"), {QStringLiteral("Apoiador")},
             usarPessoa("Tipo_Quali")},
        Caso{QStringLiteral("Frm_Contatos"), QStringLiteral("TAB_SIT_CONTATO"), {QStringLiteral("E-mail")},
             [](qint64 k) { inserirContato(QStringLiteral("OPT"), k); }},
        Caso{QStringLiteral("Frm_Tipo_Evento"), QStringLiteral("tipo_evento"), {QStringLiteral("Reunião")},
             [](qint64 k) {
                 Db_Principal()
                     .sql(QStringLiteral("INSERT INTO Agenda (Responsavel, Data, Ano, Evento_ID) VALUES ('Câmara', '10/05', '2027', :k)"))
                     .setInt(QStringLiteral("k"), k)
                     .execute(db::WriteMode::FailOnError);
             }},
        Caso{QStringLiteral("Frm_Setor"), QStringLiteral("TAB_Setor"), {QStringLiteral("Saúde"), QStringLiteral("Maria")},
             [](qint64 k) { inserirContato(QStringLiteral("Enc_PARA"), k); }},
        Caso{QStringLiteral("Frm_Tipo_Desp_1"), QStringLiteral("tipo_despesa"), {QStringLiteral("Combustível")},
             usarLancamento("Tipo_DESP")},
        Caso{QStringLiteral("Frm_Tipo_DOCU"), QStringLiteral("tipo_documento"), {QStringLiteral("Nota fiscal")},
             usarLancamento("tipo_doc")},
        Caso{QStringLiteral("Frm_Tipo_PAGTOS"), QStringLiteral("tipo_pagto"), {QStringLiteral("Cheque")},
             usarLancamento("tipo_pagto")},
        Caso{QStringLiteral("Frm_Regiao"), QStringLiteral("tab_Regiao"), {QStringLiteral("ZN"), QStringLiteral("Zona Norte")},
             usarPessoa("Regiao")},
        Caso{QStringLiteral("Frm_Profissao"), QStringLiteral("profissao"), {QStringLiteral("Professor")},
             usarPessoa("Cod_profissao")},
        Caso{QStringLiteral("Frm_Datas_Comem"), QStringLiteral("Datas_Comemorativas"), {QStringLiteral("Natal")}, nullptr}),
    [](const ::testing::TestParamInfo<Caso> &i) { return i.param.janela.toStdString(); });

}  // namespace
}  // namespace jov::reference::teste
