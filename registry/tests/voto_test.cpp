/*
 * Drives the vote-status window as its callers do: set the code and the name, run the code field's
 * leave step, show the window, then work its controls. The fixture supplies one person, ana, and
 * known starting values in the hand-back globals; results are read back from the stored row, those
 * globals and the recorded messages. The tests cover loading, insert and change, the rights that
 * guard saving, the observation limit, cancelling and the jump buttons.
 */
#include "FreshDatabases.h"
#include "pesquisa_pessoas.h"

#include "Rivo_Text.h"
#include "db/Base.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "voto/Frm_Voto.h"
#include "voto/Voto.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::registry;
using jov::testes::inserirPessoa;

namespace {

struct Linha {
    int n = 0, tipo = -1;
    QString obs;
};

// An aggregate query without GROUP BY yields one row even when nothing matches, so a person with
// no status comes back as n = 0 and tipo = -1, not as an empty recordset. With n = 1, max() just
// picks the one stored value.
Linha linhaVoto(qint64 codigo)
{
    db::Recordset rs = Db_Principal()
                           .sql(QStringLiteral("SELECT count(*) AS n, max(Tipo_VOTO) AS t, max(Obs) AS o "
                                               "FROM Tab_Situacao_Voto WHERE ID_Eleitor = :id"))
                           .setInt(QStringLiteral("id"), codigo).open();
    return {int(rs.integer(QStringLiteral("n"))), rs.isNull(QStringLiteral("t")) ? -1 : int(rs.integer(QStringLiteral("t"))),
            rs.text(QStringLiteral("o"))};
}

// Members are built before the constructor body runs, so fresh and msgs already exist when
// inserirPessoa writes ana.
class Voto : public ::testing::Test {
protected:
    Voto()
    {
        // These globals outlive a test, so the fixture resets them to values that no save here
        // produces: a remaining -1 or "antes" means nothing was handed back.
        Voto_Informado = false;
        Voto_Escolhido = -1;
        Obs_Voto = QStringLiteral("antes");
        ana = inserirPessoa({QStringLiteral("ANA LIMA")});
    }
    // Opens the window the way its callers do.
    Frm_Voto *abrir(const QString &codigo, const QString &nome)
    {
        // The window has no parent, so the caller owns it; the tests wrap it in a unique_ptr. Code
        // and name go in before the leave step because that step reads the code and may replace
        // the name.
        auto *w = new Frm_Voto;
        w->Txt_id_Eleitor->setText(codigo);
        w->Txt_Nome->setText(nome);
        w->Txt_id_Eleitor_LostFocus();
        w->show();
        return w;
    }
    jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    qint64 ana = 0;
};

TEST_F(Voto, SemLinhaMostraCertoEGravaInsereDepoisAltera)
{
    std::unique_ptr<Frm_Voto> w(abrir(QString::number(ana), QStringLiteral("ANA LIMA")));
    EXPECT_TRUE(w->Opt_certo->isChecked());
    EXPECT_FALSE(w->Opt_emaberto->isChecked());
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("ANA LIMA"));
    w->Txtobs->setPlainText(QStringLiteral("  falta visitar  "));
    EXPECT_TRUE(w->salvar());  // saved without a change of the choice: "Certo", status 2
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(linhaVoto(ana).n, 1);
    EXPECT_EQ(linhaVoto(ana).tipo, 2);
    EXPECT_EQ(linhaVoto(ana).obs, QStringLiteral("falta visitar"));
    EXPECT_TRUE(Voto_Informado);
    EXPECT_EQ(Voto_Escolhido, 2);
    EXPECT_EQ(Obs_Voto, QStringLiteral("falta visitar"));

    // Opened again: the stored row shows; a second save changes the same row.
    w.reset(abrir(QString::number(ana), QStringLiteral("outro nome")));
    // The leave step found a row this time, so the stored name wins over the "outro nome" passed
    // in.
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(w->Txtobs->toPlainText(), QStringLiteral("falta visitar"));
    w->Opt_nao->setChecked(true);
    w->salvar();
    EXPECT_EQ(linhaVoto(ana).n, 1);
    EXPECT_EQ(linhaVoto(ana).tipo, Voto_Nao);
    EXPECT_EQ(Voto_Escolhido, Voto_Nao);
    EXPECT_TRUE(msgs.registro.isEmpty());
}

TEST_F(Voto, CarregaCadaSituacaoGuardada)
{
    // Pointers to members, because the table is built before the windows exist and each pass opens
    // a new one.
    const struct {
        int tipo;
        QRadioButton *Frm_Voto::*opcao;
        const char *legenda;
    } casos[] = {{0, &Frm_Voto::Opt_emaberto, "Em aberto"}, {1, &Frm_Voto::Opt_incerto, "Incerto"},
                 {2, &Frm_Voto::Opt_certo, "Certo"}, {3, &Frm_Voto::Opt_nao, "Não"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Storing the status directly keeps loading apart from saving. Cases 0, 1 and 3 show that
        // the stored value displaced the opening "Certo"; case 2 coincides with it.
        gravarSituacaoVoto(ana, c.tipo, QString());
        std::unique_ptr<Frm_Voto> w(abrir(QString::number(ana), QString()));
        EXPECT_TRUE((w.get()->*c.opcao)->isChecked());
        EXPECT_EQ(w->escolhido(), c.tipo);
        EXPECT_EQ((w.get()->*c.opcao)->text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(textoVoto(c.tipo), QString::fromUtf8(c.legenda));
    }
}

TEST_F(Voto, LegendasEDicas)
{
    std::unique_ptr<Frm_Voto> w(abrir(QString::number(ana), QStringLiteral("ANA LIMA")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Status de votos"));
    EXPECT_EQ(w->Txt_Nome->ALABEL(), QStringLiteral("Nome"));
    EXPECT_EQ(w->Txt_Nome->ToolTipText(), QStringLiteral("Nome do Funcionário"));
    // The group box is not a member of the window, so it is found by object name. ASSERT ends the
    // test here if it is missing, before the pointer is used.
    auto *quadro = w->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->title(), QStringLiteral("Situação do VOTO"));
    EXPECT_EQ(w->Opt_certo->text(), QStringLiteral("Certo"));
    EXPECT_EQ(w->Opt_nao->text(), QStringLiteral("Não"));
    EXPECT_EQ(w->Opt_incerto->text(), QStringLiteral("Incerto"));
    EXPECT_EQ(w->Opt_emaberto->text(), QStringLiteral("Em aberto"));
    QStringList rotulos;
    for (QLabel *l : w->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Motivo / Descrição"))) << rotulos.join('|').toStdString();
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("255"));
    EXPECT_EQ(w->Txtobs->toolTip(), QStringLiteral("Observações"));
    const struct {
        ui::QuindleButton *botao;
        const char *legenda, *dica;
    } botoes[] = {
        {w->Command2, "Agenda", "Pula para a tela de agendamento"},
        {w->Command1, "Cadastro", "Pula para a tela de cadastro"},
        {w->Command4, "Contatos", "Pula para a tela de contatos"},
        {w->Command3, "Vínculos", "Pula para a tela de vínculos"},
    };
    for (const auto &b : botoes) {
        EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(b.botao->toolTip(), QString::fromUtf8(b.dica)) << b.legenda;
    }
    EXPECT_EQ(w->BT_salvar->toolTip(), QStringLiteral("Salvar (F5)"));
    EXPECT_EQ(w->BT_cancelar->toolTip(), QStringLiteral("Cancela (F3)"));
    EXPECT_EQ(w->BT_Sair->toolTip(), QStringLiteral("Sair (ESC)"));
}

TEST_F(Voto, PessoaAindaNaoGravadaSoDevolveOsValores)
{
    std::unique_ptr<Frm_Voto> w(abrir(QString(), QStringLiteral("NOVA PESSOA")));
    w->Opt_incerto->setChecked(true);
    w->Txtobs->setPlainText(QStringLiteral(" ligar depois "));
    testes::definirPermissao(QStringLiteral("AUT_Cad_inc"), false);  // not consulted: nothing is written
    EXPECT_TRUE(w->salvar());
    EXPECT_EQ(Db_Principal().openSql(QStringLiteral("SELECT count(*) AS n FROM Tab_Situacao_Voto")).integer(QStringLiteral("n")), 0);
    EXPECT_TRUE(Voto_Informado);
    EXPECT_EQ(Voto_Escolhido, Voto_Incerto);
    EXPECT_EQ(Obs_Voto, QStringLiteral("ligar depois"));
    EXPECT_TRUE(msgs.registro.isEmpty());
}

// salvar picks the right by whether a row exists: without one it asks for AUT_Cad_inc, with one
// for AUT_Cad_ALT. Each half takes away just the right that applies.
TEST_F(Voto, GravarExigeODireitoDeIncluirOuAlterar)
{
    testes::definirPermissao(QStringLiteral("AUT_Cad_inc"), false);
    std::unique_ptr<Frm_Voto> w(abrir(QString::number(ana), QString()));
    EXPECT_FALSE(w->salvar());
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Usuário sem Permissões")});
    EXPECT_EQ(linhaVoto(ana).n, 0);
    EXPECT_TRUE(w->isVisible());
    // A refusal returns before the globals are touched, so a caller still sees that no choice was
    // made.
    EXPECT_FALSE(Voto_Informado);

    // With the insert right back and a row stored, the second refusal can come only from
    // AUT_Cad_ALT. The same window serves again because salvar looks for the row at the moment of
    // saving.
    testes::definirPermissao(QStringLiteral("AUT_Cad_inc"), true);
    gravarSituacaoVoto(ana, Voto_Certo, QString());
    testes::definirPermissao(QStringLiteral("AUT_Cad_ALT"), false);
    msgs.limpar();
    w->Opt_nao->setChecked(true);
    EXPECT_FALSE(w->salvar());
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Usuário sem Permissões")});
    EXPECT_EQ(linhaVoto(ana).tipo, Voto_Certo);
}

TEST_F(Voto, ContadorEObservacaoLimitadaA255)
{
    std::unique_ptr<Frm_Voto> w(abrir(QString(), QString()));
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("255"));
    w->Txtobs->setPlainText(QString(255, u'x'));
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("0"));
    // 300 characters are cut to 255, and the counter is taken from the cut text: 255 - 255 = 0,
    // not 255 - 300 = -45.
    w->Txtobs->setPlainText(QString(300, u'y'));
    EXPECT_EQ(w->Txtobs->toPlainText().size(), 255);
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("0"));
}

TEST_F(Voto, CancelarEsvaziaOsCamposEMantemAEscolha)
{
    std::unique_ptr<Frm_Voto> w(abrir(QString::number(ana), QStringLiteral("ANA LIMA")));
    w->Opt_certo->setChecked(true);
    w->Txtobs->setPlainText(QStringLiteral("x"));
    w->BT_cancelar->click();
    EXPECT_EQ(w->Txt_Nome->Text(), QString());
    EXPECT_EQ(w->Txtobs->toPlainText(), QString());
    EXPECT_EQ(w->Txt_id_Eleitor->text(), QString());
    EXPECT_TRUE(w->Opt_certo->isChecked());
    // Cancelling emptied the code box too, so this save takes the path of an unsaved person: ana
    // gets no row, but the globals are set.
    w->salvar();  // only the hand-back values now
    EXPECT_EQ(linhaVoto(ana).n, 0);
    EXPECT_EQ(Voto_Escolhido, Voto_Certo);
}

TEST_F(Voto, BotoesDeSaltoSeguemAsPermissoesEAbremSoJanelasExistentes)
{
    // The constructor reads the rights once, so this one has to be gone before abrir creates the
    // window.
    testes::definirPermissao(QStringLiteral("AUT_Con"), false);
    std::unique_ptr<Frm_Voto> w(abrir(QString::number(ana), QStringLiteral("ANA LIMA")));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());

    ui::ExibicaoRoteirizada exibicao;
    // Windows that this program does not have yet: nothing happens.
    w->Command2->click();
    w->Command3->click();
    EXPECT_TRUE(exibicao.exibidas.isEmpty());

    // "Cadastro": the person window gets the code found by name and runs its code box's leave step.
    QStringList saidas;
    auto *pessoa = new QDialog;  // the registry frees it once shown
    // The object names matter: the jump asks the registry for "Frm_Eleitor" and finds the box to
    // fill by the name "Txtcod".
    pessoa->setObjectName(QStringLiteral("Frm_Eleitor"));
    (new QLineEdit(pessoa))->setObjectName(QStringLiteral("Txtcod"));
    ui::Janelas::adotar(pessoa);
    definirSaidaPesquisa(1, [&](QWidget *j) { saidas << j->findChild<QLineEdit *>(QStringLiteral("Txtcod"))->text(); });
    w->Command1->click();
    EXPECT_EQ(exibicao.exibidas, QStringList{QStringLiteral("Frm_Eleitor")});
    EXPECT_EQ(saidas, QStringList{QString::number(ana)});
    // The step holds a reference to saidas, so it is replaced before saidas goes out of scope.
    definirSaidaPesquisa(1, {});
}

}  // namespace
