// The links window: workers with counts and shares, the people linked to a worker, the
// vote-status buttons, the name box's leave step and the print gate.
#include "vinculos_comum.h"

#include "OutraEstacao.h"

#include "Rivo_Text.h"
#include "ui/Compartilhado.h"
#include "ui/Completar.h"
#include "ui/QuindleButton.h"
#include "vinculos/Frm_Vinculos.h"
#include "voto/Frm_Voto.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace jov::relationships::teste {
namespace {

struct Vinculos : RelacoesFixture {
    // The network has two levels: bruno, carla and diego are linked to ana, while eva and fabio
    // are linked to diego. These six and the 194 generated people make the 200 that the
    // percentages are worked out from.
    qint64 ana = 0, bruno = 0, carla = 0, diego = 0, eva = 0, fabio = 0;

    void SetUp() override
    {
        RelacoesFixture::SetUp();
        ana = pessoa(QStringLiteral("ANA COSTA"), QStringLiteral("Apelido = 'Aninha'"));
        bruno = vinculado(QStringLiteral("BRUNO LIMA"), ana, 3);
        carla = vinculado(QStringLiteral("CARLA DIAS"), ana, 4);
        // Diego is linked through the plain column, with no degree of kinship given, which is why
        // his "Parentesco" cell is expected to be empty further down. He is both a linked person
        // and a worker.
        diego = pessoa(QStringLiteral("DIEGO ALVES"), QStringLiteral("Cabo_eleitoral = %1").arg(ana));
        eva = vinculado(QStringLiteral("EVA ROCHA"), diego);
        fabio = vinculado(QStringLiteral("FÁBIO D'ÁVILA"), diego);
        // 200 registered people in all.
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 194) "
             "INSERT INTO eleitor (Nome, Nome_Chave) SELECT 'PESSOA ' || i, 'PESSOA ' || i FROM n");
        voto(ana, 2);
    }
    std::unique_ptr<Frm_Vinculos> abrir() { return std::make_unique<Frm_Vinculos>(); }
    // Searches by code because two workers may carry the same name. It gives -1 for a person who
    // has no row, which is how a test shows that somebody is not a worker.
    static int linhaDe(const Frm_Vinculos &w, qint64 codigo)
    {
        for (int l = 0; l < w.Grid_Vinculo->linhas(); ++l)
            if (w.Grid_Vinculo->texto(l, Frm_Vinculos::ColCodigo) == QString::number(codigo))
                return l;
        return -1;
    }
    // Asks isHidden() and not isVisible(), since children of a window that was not shown all
    // report themselves invisible. Joining the captions makes a comparison fail if two status
    // buttons show at once.
    static QString visivel(const Frm_Vinculos &w)
    {
        QStringList l;
        for (auto *b : {w.Cmd_emaberto, w.Cmd_incerto, w.Cmd_certo, w.Cmd_nao})
            if (!b->isHidden())
                l << b->Caption();
        return l.join(QLatin1Char(','));
    }
};

TEST_F(Vinculos, WorkersGridShowsCountsSharesOfAllPeopleAndTheNextLevel)
{
    auto w = abrir();
    ASSERT_EQ(w->Grid_Vinculo->linhas(), 2);
    EXPECT_EQ(w->Lbl_Cabos->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Grid_Vinculo->modelo()->titulo(1), QStringLiteral("Nome / Apelido"));
    // Three of 200 people is 1.5 %, padded to "01,50". The 2 after it counts the next level, the
    // people linked to Diego, who is himself linked to Ana. The last cell is the mark, empty until
    // a click.
    EXPECT_EQ(w->Grid_Vinculo->modelo()->linha(0),
              (QStringList{QString::number(ana), QStringLiteral("ANA COSTA / Aninha"), QStringLiteral("3"),
                           QStringLiteral("01,50"), QStringLiteral("2"), QString()}));
    EXPECT_EQ(w->Grid_Vinculo->modelo()->linha(1),
              (QStringList{QString::number(diego), QStringLiteral("DIEGO ALVES"), QStringLiteral("2"),
                           QStringLiteral("01,00"), QStringLiteral("0"), QString()}));
    // Nobody is linked to Bruno: he is no worker. The name box offers the whole network.
    EXPECT_EQ(linhaDe(*w, bruno), -1);
    EXPECT_EQ(w->Cbo_Eleitor->count(), 6);
    EXPECT_EQ(w->Cbo_Eleitor->currentIndex(), -1);
    // One more than the name box: the completion list begins with an empty item, then holds the
    // same six names.
    EXPECT_EQ(w->List1->contagem(), 7);
    EXPECT_EQ(w->List1->item(0), QString());
    EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("Clique no nome para visualizar seus vinculos"));
    EXPECT_EQ(visivel(*w), QString());
}

TEST_F(Vinculos, ClickingAWorkerMarksItsRowAndListsItsPeopleWithLevelAndStatus)
{
    auto w = abrir();
    w->clicarVinculo(1);  // Diego first, then Ana: the mark moves
    w->clicarVinculo(0);
    ui::ModeloGrade *m = w->Grid_Vinculo->modelo();
    EXPECT_EQ(m->texto(0, Frm_Vinculos::ColMarca), QStringLiteral("X"));
    EXPECT_EQ(m->corFundo(0, 1), QColor(255, 255, 0));
    EXPECT_EQ(m->texto(1, Frm_Vinculos::ColMarca), QString());
    EXPECT_EQ(m->corFundo(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(w->Cbo_Eleitor->currentText(), QStringLiteral("ANA COSTA / Aninha"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("ANA COSTA / Aninha"));
    EXPECT_EQ(w->Txtcod->text(), QString::number(ana));
    EXPECT_EQ(w->tXT_ID_2->text(), QString::number(ana));
    // SetUp stored status 2 for Ana, and the click reads it from the database.
    EXPECT_EQ(visivel(*w), QStringLiteral("Certo"));
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("3"));
    ASSERT_EQ(w->Grid_Relac->linhas(), 3);
    EXPECT_EQ(coluna(w->Grid_Relac, 1), (QStringList{QStringLiteral("BRUNO LIMA"), QStringLiteral("CARLA DIAS"),
                                                    QStringLiteral("DIEGO ALVES")}));
    EXPECT_EQ(coluna(w->Grid_Relac, 2), (QStringList{QStringLiteral("Amigo"), QStringLiteral("Irmão"), QString()}));
    EXPECT_EQ(coluna(w->Grid_Relac, 3), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("De 2 cliques em cima do nome para ir para o cadastro"));

    // A linked person without a status row shows only "Em aberto", right after "Certo".
    w->clicarRelac(0);
    EXPECT_EQ(w->tXT_ID_2->text(), QString::number(bruno));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("BRUNO LIMA"));
    EXPECT_EQ(visivel(*w), QStringLiteral("Em aberto"));
    // Stored after the grid was filled. The click that follows still shows "Não", because the
    // status is read at each click and not kept with the row.
    voto(carla, 3);
    w->clicarRelac(1);
    EXPECT_EQ(visivel(*w), QStringLiteral("Não"));
    EXPECT_EQ(w->Txtcod->text(), QString::number(ana));  // the worker stays chosen
}

TEST_F(Vinculos, AVoteStatusSetFromTheLinksWindowReachesThePerson)
{
    auto w = abrir();
    w->clicarVinculo(0);
    w->clicarRelac(0);  // Bruno, "Em aberto"
    QString nomeNaJanela;
    // The script has to be in place before the click below, because the vote window is opened and
    // closed within that click. The name is copied out so that it can be checked once the dialog
    // is done.
    exibicao->roteiro(QStringLiteral("Frm_Voto"), [&](QDialog &d) {
        auto &v = static_cast<registry::Frm_Voto &>(d);
        nomeNaJanela = v.Txt_Nome->Text();
        v.Opt_incerto->setChecked(true);
        v.salvar();
    });
    w->Cmd_emaberto->click();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Voto")});
    EXPECT_EQ(nomeNaJanela, QStringLiteral("BRUNO LIMA"));
    EXPECT_EQ(contar(QStringLiteral("SELECT 1 FROM Tab_Situacao_Voto WHERE ID_Eleitor = %1 AND Tipo_VOTO = 1").arg(bruno)), 1);
    // The links window reads the status again when the vote window returns, so the button changes
    // without another click on Bruno.
    EXPECT_EQ(visivel(*w), QStringLiteral("Incerto"));
}

TEST_F(Vinculos, ANamesakeWorkerIsNotShownInPlaceOfThePickedOne)
{
    const qint64 joao1 = pessoa(QStringLiteral("JOÃO SILVA"));
    const qint64 joao2 = pessoa(QStringLiteral("JOÃO SILVA"));
    vinculado(QStringLiteral("PRIMEIRO LIGADO"), joao1);
    vinculado(QStringLiteral("SEGUNDO LIGADO"), joao2);
    vinculado(QStringLiteral("TERCEIRO LIGADO"), joao2);
    auto w = abrir();
    // The item is looked up by its code, as a search by text could not tell the two namesakes
    // apart.
    int item = -1;
    for (int i = 0; i < w->Cbo_Eleitor->count(); ++i)
        if (w->Cbo_Eleitor->itemData(i).toLongLong() == joao2)
            item = i;
    ASSERT_GE(item, 0);
    w->Cbo_Eleitor->setCurrentIndex(item);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user.
    // The test emits it to run the window's leave step.
    emit w->Cbo_Eleitor->activated(item);
    EXPECT_EQ(w->Txtcod->text(), QString::number(joao2));
    EXPECT_EQ(coluna(w->Grid_Relac, 1), (QStringList{QStringLiteral("SEGUNDO LIGADO"), QStringLiteral("TERCEIRO LIGADO")}));
    const int marcada = linhaDe(*w, joao2);
    EXPECT_EQ(w->Grid_Vinculo->texto(marcada, Frm_Vinculos::ColMarca), QStringLiteral("X"));
    EXPECT_EQ(w->Grid_Vinculo->texto(linhaDe(*w, joao1), Frm_Vinculos::ColMarca), QString());

    // Then the other namesake's row clicked and the name box left: the row clicked stays chosen.
    w->clicarVinculo(linhaDe(*w, joao1));
    // The row click cleared the drop-down's index, so the leave step has to tell the namesakes
    // apart by the code remembered from that click.
    w->Cbo_Eleitor_LostFocus();
    EXPECT_EQ(w->Txtcod->text(), QString::number(joao1));
    EXPECT_EQ(coluna(w->Grid_Relac, 1), QStringList{QStringLiteral("PRIMEIRO LIGADO")});
    EXPECT_EQ(w->Grid_Vinculo->texto(linhaDe(*w, joao1), Frm_Vinculos::ColMarca), QStringLiteral("X"));
    EXPECT_EQ(w->Grid_Vinculo->texto(linhaDe(*w, joao2), Frm_Vinculos::ColMarca), QString());
    // And back to the second by its row.
    w->clicarVinculo(linhaDe(*w, joao2));
    w->Cbo_Eleitor_LostFocus();
    EXPECT_EQ(w->Txtcod->text(), QString::number(joao2));

    // Handed over with its code by another window, the same.
    auto w2 = abrir();
    w2->mostrarPessoa(QStringLiteral("JOÃO SILVA"), joao2);
    EXPECT_EQ(w2->Txtcod->text(), QString::number(joao2));
    EXPECT_EQ(w2->Grid_Relac->linhas(), 2);
    // Typed, the name alone finds the first person of that name.
    auto w3 = abrir();
    // Text set this way selects no item and brings no code, so the lookup by name settles who is
    // meant.
    w3->Cbo_Eleitor->setEditText(QStringLiteral("JOÃO SILVA"));
    w3->Cbo_Eleitor_LostFocus();
    EXPECT_EQ(w3->Txtcod->text(), QString::number(joao1));
}

TEST_F(Vinculos, NameBoxLeaveStepCases)
{
    auto w = abrir();
    // A worker with a nickname chosen by name: links listed, no worker row marked.
    w->mostrarPessoa(QStringLiteral("ANA COSTA"), 0);
    EXPECT_EQ(w->Txtcod->text(), QString::number(ana));
    EXPECT_EQ(w->Grid_Relac->linhas(), 3);
    EXPECT_TRUE(coluna(w->Grid_Vinculo, Frm_Vinculos::ColMarca).join(QString()).isEmpty());
    // A name with a single quote is found like any other.
    w->mostrarPessoa(QStringLiteral("FÁBIO D'ÁVILA"), 0);
    EXPECT_EQ(w->Txtcod->text(), QString::number(fabio));
    // Nobody linked to that person: the grid and the name box empty.
    EXPECT_EQ(w->Grid_Relac->linhas(), 0);
    EXPECT_EQ(w->Cbo_Eleitor->currentText(), QString());
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("0"));
    // The exact text of a worker row clicks that row.
    w->mostrarPessoa(QStringLiteral("DIEGO ALVES"), 0);
    EXPECT_EQ(w->Grid_Vinculo->texto(1, Frm_Vinculos::ColMarca), QStringLiteral("X"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(coluna(w->Grid_Relac, 1), (QStringList{QStringLiteral("EVA ROCHA"), QStringLiteral("FÁBIO D'ÁVILA")}));
    // Nobody of that name: nothing changes.
    w->mostrarPessoa(QStringLiteral("NINGUÉM"), 0);
    // The lookup finds no record and stops before Txtcod is written, so Diego's code is still
    // there, and no message appears.
    EXPECT_EQ(w->Txtcod->text(), QString::number(diego));
    EXPECT_TRUE(msgs->registro.isEmpty());
}

TEST_F(Vinculos, TypingCompletesFromTheNetworkNames)
{
    auto w = abrir();
    // The window must be shown before its name box can take the focus.
    w->show();
    QLineEdit *e = w->Cbo_Eleitor->lineEdit();
    e->setFocus();
    // This flag is shared outside the window, so it is set here to keep the result independent of
    // what ran before.
    ui::Tecla_Apagar = false;
    e->setText(QStringLiteral("car"));
    EXPECT_EQ(e->text(), QStringLiteral("CARLA DIAS"));
    // The three typed letters take the case of the stored name, and the added rest is selected so
    // that the next key typed replaces it.
    EXPECT_EQ(e->selectedText(), QStringLiteral("LA DIAS"));
}

TEST_F(Vinculos, PrintingAsksForAWorkerFirst)
{
    auto w = abrir();
    w->SSCommand1->click();
    // Nothing was clicked, so Txtcod is empty and printing stops at the message.
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Favor selecionar o vínculo"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
}

TEST_F(Vinculos, EachJumpButtonFollowsItsRight)
{
    struct Caso { const char *flag; const char *botao; };
    for (const Caso c : {Caso{"AUT_cad", "Command2"}, Caso{"AUT_Con", "Command5"}, Caso{"AUT_age", "Command3"}}) {
        SCOPED_TRACE(c.flag);
        semPermissao(c.flag);
        // A new window is needed for each right, because the buttons are enabled or disabled once,
        // in the constructor.
        auto w = abrir();
        for (const char *b : {"Command2", "Command5", "Command3"})
            EXPECT_EQ(w->findChild<QWidget *>(QLatin1String(b))->isEnabled(), qstrcmp(b, c.botao) != 0) << b;
        // Gives the right back so that the next round lacks its own right alone; otherwise two
        // buttons would be disabled.
        exec(QStringLiteral("UPDATE Passwords SET %1 = 1 WHERE Cod_user = 1").arg(QLatin1String(c.flag)));
    }
}

TEST_F(Vinculos, OpenedWhileAnotherWorkstationHoldsTheFileItSaysSoOnce)
{
    // With no waiting time a query on the locked file fails at once instead of holding up the
    // test.
    Db_Principal().setBusyTimeout(0);
    {
        // The lock lasts until the end of this block, so the second window below opens on a free
        // file.
        jov::testing::Travada travada(bases().Caminho_Base);
        auto w = abrir();
        EXPECT_EQ(w->Grid_Vinculo->linhas(), 0);
        // Both opening queries meet the lock, yet a single message is expected.
        EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Base de dados ocupada por outra estação; tente novamente.")});
    }
    msgs->limpar();
    auto w = abrir();
    EXPECT_EQ(w->Grid_Vinculo->linhas(), 2);
    EXPECT_TRUE(msgs->registro.isEmpty());
}

}  // namespace
}  // namespace jov::relationships::teste
