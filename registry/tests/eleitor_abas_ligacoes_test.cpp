// Person window: what the search, vote-status, voting-place and reference windows hand back,
// and the postal-code leave.
#include "eleitor_comum.h"

#include "Frm_Local_Votacao.h"
#include "Frm_Tabela.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"
#include "voto/Frm_Voto.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

// Dialogs run from scripts: roteiro ties a function to a window name, the function acts as the
// user when that window is shown, and exibidas lists the shown windows in order.
struct PersonWindowHandOvers : EleitorFixture {
    ui::ExibicaoRoteirizada exibicao;

    qint64 local(int zona, int secao, const QString &nome)
    {
        return Db_Principal().sql("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (:z, :s, :n)")
            .setInt("z", zona).setInt("s", secao).setText("n", nome).execute(db::WriteMode::FailOnError).lastInsertId;
    }
    // Compares the cell text with the key in decimal and returns -1 when no row has it. The key
    // column differs by grid: the person search has it in column 1, the voting-place list in
    // column 0.
    static int linhaComChave(const ui::GradeLista *g, int coluna, qint64 chave)
    {
        for (int l = 0; l < g->linhas(); ++l)
            if (g->texto(l, coluna) == QString::number(chave))
                return l;
        return -1;
    }
};

TEST_F(PersonWindowHandOvers, SearchPicksComeBackIntoTheCodeAndTheLinkCode)
{
    const qint64 ana = pessoa("Ana Souza"), lider = pessoa("Carlos Lider");
    qint64 escolhido = ana;
    // The script captures escolhido by reference, so the same script picks Ana in the first search
    // and Carlos in the second once the variable is changed.
    exibicao.roteiro("Frm_Pesquisa", [&](QDialog &d) {
        auto &p = static_cast<Frm_Pesquisa &>(d);
        p.Lista_Todos();
        p.msgrid->definirLinhaAtual(linhaComChave(p.msgrid, 1, escolhido));
        p.escolher();
    });
    Frm_Eleitor w;
    w.BT_Localiza->click();
    EXPECT_EQ(registry::Modo_Pesquisa, 1);
    EXPECT_EQ(s(w.Txtcod->TXTUSUARIO()), std::to_string(ana));
    EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "Ana Souza");
    EXPECT_EQ(s(w.Modo_Edicao), "ALT");

    escolhido = lider;
    w.Bt_Procura->click();
    EXPECT_EQ(registry::Modo_Pesquisa, 3);
    EXPECT_EQ(s(w.Txt_Cod_Vinculo->text()), std::to_string(lider));
    // The label is filled with a space after the name, so the expected text needs it too.
    EXPECT_EQ(s(w.Lbl_cabo->text()), "Carlos Lider ");
    EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "Ana Souza");  // the person stays loaded
    EXPECT_EQ(exibicao.exibidas, (QStringList{"Frm_Pesquisa", "Frm_Pesquisa"}));
}

TEST_F(PersonWindowHandOvers, VoteChosenForAnUnsavedPersonShowsAndIsFiledWithTheSave)
{
    exibicao.roteiro("Frm_Voto", [](QDialog &d) {
        auto &v = static_cast<Frm_Voto &>(d);
        // A person not saved yet has no code, so the vote window opens with an empty one and its
        // choice has to wait in memory.
        EXPECT_TRUE(v.Txt_id_Eleitor->text().isEmpty());
        v.Opt_nao->setChecked(true);
        // The outer blanks are deliberate: the stored note is expected without them.
        v.Txtobs->setPlainText(" talvez mude ");
        v.salvar();
    });
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Ana Souza");
    w.Cmd_emaberto->click();
    EXPECT_FALSE(w.Cmd_nao->isHidden());
    EXPECT_TRUE(w.Cmd_emaberto->isHidden());
    EXPECT_EQ(contar("SELECT 1 FROM Tab_Situacao_Voto"), 0);  // nothing stored yet
    ASSERT_TRUE(w.salvar());
    // Only one person is created in this test, so the highest code is the one the save has just
    // assigned.
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    auto v = Db_Principal().sql("SELECT * FROM Tab_Situacao_Voto WHERE ID_Eleitor = :c").setInt("c", c).open();
    ASSERT_EQ(v.RecordCount(), 1);
    // Opt_nao is filed as type 3, the same choice that made Cmd_nao the visible button.
    EXPECT_EQ(v.integer("Tipo_VOTO"), 3);
    EXPECT_EQ(s(v.text("Obs")), "talvez mude");
    EXPECT_FALSE(Voto_Informado);  // the save's clearing

    // A stored person: the button shows what the window stored.
    exibicao.roteiro("Frm_Voto", [](QDialog &d) {
        auto &v = static_cast<Frm_Voto &>(d);
        v.Opt_incerto->setChecked(true);
        v.salvar();
    });
    abrir(w, QString::number(c));
    // Cmd_nao is the vote button on show for this person, as the stored vote was "não", so it is
    // the one that opens the window. The new script for Frm_Voto answers this time.
    w.Cmd_nao->click();
    EXPECT_FALSE(w.Cmd_incerto->isHidden());
    EXPECT_TRUE(w.Cmd_nao->isHidden());
}

TEST_F(PersonWindowHandOvers, VotingPlacePickAndTypedZoneAndSectionFillZoneSectionAndName)
{
    const qint64 a = local(12, 34, "Escola Z"), b = local(7, 8, "Clube");
    exibicao.roteiro("Frm_Local_Votacao", [&](QDialog &d) {
        auto &l = static_cast<reference::Frm_Local_Votacao &>(d);
        // The mode is checked while the list is open because it is back to 0 once the button's
        // handler returns.
        EXPECT_EQ(reference::Modo_Pesquisa, reference::kModoEscolhaLocal);
        l.selecionarLinha(linhaComChave(l.grid1, 0, a));
    });
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Ana Souza");
    w.SSCommand3->click();
    EXPECT_EQ(s(w.Txt_Local_Votacao_ID->text()), std::to_string(a));
    // Zone and section are stored as numbers and shown padded to four digits: 12 becomes 0012 and
    // 34 becomes 0034.
    EXPECT_EQ(s(w.Txt_Zona->TXTUSUARIO()), "0012");
    EXPECT_EQ(s(w.Txt_Secao->TXTUSUARIO()), "0034");
    EXPECT_EQ(s(w.Lbl_Local_vot->text()), "Escola Z ");
    EXPECT_EQ(reference::Modo_Pesquisa, 0);
    ASSERT_TRUE(w.salvar());
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    EXPECT_EQ(linha(c).integer("Local_ID"), a);
    // Opening the person again shows that zone, section and place name can be rebuilt from the
    // saved Local_ID.
    abrir(w, QString::number(c));
    EXPECT_EQ(s(w.Txt_Zona->TXTUSUARIO()), "0012");
    EXPECT_EQ(s(w.Lbl_Local_vot->text()), "Escola Z ");

    // Typed zone and section of a stored place.
    w.Txt_Zona->setTXTUSUARIO("7");
    // Leaving the section looks up the pair, so the zone must be filled before saiSecao runs. The
    // unpadded 7 and 8 find the place stored as zone 7, section 8.
    w.Txt_Secao->setTXTUSUARIO("8");
    msgs.limpar();
    w.saiSecao();
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_EQ(s(w.Txt_Local_Votacao_ID->text()), std::to_string(b));
    EXPECT_EQ(s(w.Lbl_Local_vot->text()), "Clube ");

    // A pair nobody registered, declined.
    w.Txt_Zona->setTXTUSUARIO("99");
    w.Txt_Secao->setTXTUSUARIO("98");
    // The answer is queued before the call because the question is asked, and answered, inside
    // saiSecao.
    msgs.responder(ui::Resposta::Nao);
    w.saiSecao();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "Zona e seção não cadastrada!, Deseja cadastrar?");
    EXPECT_EQ(s(msgs.registro[0].titulo), "Mensagem de Sistema");
    // Declining empties all four fields, so the id and name of "Clube" from the previous lookup
    // cannot stay beside a pair that has no place.
    EXPECT_TRUE(w.Txt_Zona->TXTUSUARIO().isEmpty());
    EXPECT_TRUE(w.Txt_Secao->TXTUSUARIO().isEmpty());
    EXPECT_TRUE(w.Txt_Local_Votacao_ID->text().isEmpty());
    EXPECT_TRUE(w.Lbl_Local_vot->text().isEmpty());
}

TEST_F(PersonWindowHandOvers, IncluiNovoRereadsTheListBesideTheButton)
{
    reference::registrarJanelas();
    exibicao.roteiro("Frm_Tipo_Bem", [](QDialog &d) {
        // The row goes straight into the table, as if typed in the reference window. It can appear
        // in the person window's list only if the button reads the table again after the window
        // closes.
        Db_Principal().execSql("INSERT INTO TAB_TIPO_BEM (DESCRICAO) VALUES ('Moto')", db::WriteMode::FailOnError);
        d.close();
    });
    exibicao.roteiro("Frm_Profissao", [](QDialog &d) {
        Db_Principal().execSql("INSERT INTO profissao (desc_profissao) VALUES ('Advogado')", db::WriteMode::FailOnError);
        d.close();
    });
    Frm_Eleitor w;
    w.SSTab1->setCurrentIndex(4);
    w.SSCommand6->click();
    EXPECT_EQ(s(w.Cbo_Tipo_Bem->itemText(0)), " ");
    // Index 0 is the blank entry and findText gives -1 when nothing matches, so a real hit is 1 or
    // more.
    EXPECT_GE(w.Cbo_Tipo_Bem->findText("Moto"), 1);
    // A choice is made first so that its loss in the refill can be seen below.
    escolher(w.Cbo_Profissao, "Médico");
    w.Bt_Incluir->click();
    EXPECT_GE(w.Cbo_Profissao->findText("Advogado"), 1);
    EXPECT_EQ(w.Cbo_Profissao->currentIndex(), -1);  // the refill drops the choice
    EXPECT_EQ(exibicao.exibidas, (QStringList{"Frm_Tipo_Bem", "Frm_Profissao"}));
}

TEST_F(PersonWindowHandOvers, PostalCodeLeaveFillsFromARegisteredPersonAndAPartCodeLooksNothingUp)
{
    pessoa("Bia", "CEP = '50050000', Endereco = 'Rua A', Bairro = 'Boa Vista', Cidade = 'Recife', UF = 'PE'");
    Frm_Eleitor w;
    // The stored code has digits alone, so the lookup has to drop the mask's punctuation:
    // 50.050-000 is matched as 50050000.
    w.Txt_CEP->setText("50.050-000");
    w.saiCep();
    EXPECT_EQ(s(w.Txt_End->TXTUSUARIO()), "Rua A");
    EXPECT_EQ(s(w.Txt_Bairro->TXTUSUARIO()), "Boa Vista");
    EXPECT_EQ(s(w.Txt_Cidade->TXTUSUARIO()), "Recife");
    EXPECT_EQ(s(w.CboUF->currentText()), "PE");

    // A second window starts with empty address fields, so a city filled by the first lookup
    // cannot be mistaken for a result of this one.
    Frm_Eleitor v;
    // Only four of the eight digits are filled; the underscores are the mask's empty places.
    v.Txt_CEP->setText("50.05_-___");
    v.saiCep();
    EXPECT_EQ(s(ultima()), "CEP inválido");
    EXPECT_TRUE(v.Txt_Cidade->TXTUSUARIO().isEmpty());
}

}  // namespace
