// Hand-overs between the person window and the links, contacts, vote-status and agenda entry
// windows: the right person, the people area's right, and unsaved typing asked about first.
#include "vinculos_comum.h"

#include "Rivo_Text.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "contatos/Frm_Relacionamentos.h"
#include "eleitor/Frm_Eleitor.h"
#include "shell/Frm_Principal.h"
#include "ui/QuindleButton.h"
#include "vinculos/Frm_Vinculos.h"
#include "voto/Frm_Voto.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace jov::relationships::teste {
namespace {

// Compared in full with the recorded messages, so a change to the wording in the person window has
// to be made here too.
const QString kDescartar = QStringLiteral("Existem alterações não gravadas no cadastro. Deseja descartá-las?");

// Ana is the one worker, so she is row 0 of the workers grid. Her people are listed by name, which
// makes Bruno row 0 and Carla row 1. The row numbers used in the tests depend on this, and an
// added person could shift them.
struct Saltos : RelacoesFixture {
    qint64 ana = 0, bruno = 0, carla = 0;
    void SetUp() override
    {
        RelacoesFixture::SetUp();
        ana = pessoa(QStringLiteral("ANA COSTA"));
        bruno = vinculado(QStringLiteral("BRUNO LIMA"), ana);
        carla = vinculado(QStringLiteral("CARLA DIAS"), ana);
    }
    // The cast is unchecked, so it is valid only inside a script registered for "Frm_Eleitor".
    static registry::Frm_Eleitor &eleitor(QDialog &d) { return static_cast<registry::Frm_Eleitor &>(d); }
    // Sets the code and then calls the leave step directly, since no focus moves here to trigger
    // it. That step loads the person and also clears the mark of unsaved changes.
    static void carregar(registry::Frm_Eleitor &e, qint64 codigo)
    {
        e.Txtcod->setTXTUSUARIO(QString::number(codigo));
        e.saiCodigo();
    }
    // Sends a real key event to the line edit inside the composite control. One letter is enough
    // for alteradoDesdeCarga() to become true.
    static void digitar(registry::Frm_Eleitor &e)
    {
        QTest::keyClicks(e.Txt_Apelido->findChild<QLineEdit *>(), QStringLiteral("X"));
    }
    // The links window on Ana, shown; `dentro` runs while it is up.
    void vinculosDeAna(const std::function<void(Frm_Vinculos &)> &dentro)
    {
        // The script keeps a reference to `dentro`, which is valid only until this function
        // returns, so exibir below has to run it before then.
        exibicao->roteiro(QStringLiteral("Frm_Vinculos"), [&](QDialog &d) { dentro(static_cast<Frm_Vinculos &>(d)); });
        auto *v = ui::Janelas::obter<Frm_Vinculos>();
        // The click comes before the window is shown, so `dentro` starts with Ana chosen and her
        // people already listed.
        v->clicarVinculo(0);
        ui::Janelas::exibir(v);
    }
};

TEST_F(Saltos, LinksWindowOpensTheClickedPersonOnlyWithTheRight)
{
    qint64 aberto = 0;
    // One registration serves the three openings below, and each overwrites `aberto` with the
    // person just loaded.
    exibicao->roteiro(QStringLiteral("Frm_Eleitor"), [&](QDialog &d) { aberto = eleitor(d).codigoCarregado(); });
    vinculosDeAna([&](Frm_Vinculos &v) {
        v.duploCliqueRelac(1);
        EXPECT_EQ(aberto, carla);
        v.duploCliqueVinculo(0);
        EXPECT_EQ(aberto, ana);
        // The third way in: a single click selects Bruno and the button then opens him, without a
        // double click.
        v.clicarRelac(0);
        v.cadastro();
        EXPECT_EQ(aberto, bruno);
    });
    EXPECT_EQ(exibicao->exibidas.count(QStringLiteral("Frm_Eleitor")), 3);
    // Nothing was typed in the person window, so no question about discarding changes may appear.
    EXPECT_TRUE(msgs->registro.isEmpty());

    semPermissao("AUT_cad");
    // Clears the earlier openings so that the comparison below sees only what happens after the
    // right is withdrawn.
    exibicao->exibidas.clear();
    vinculosDeAna([&](Frm_Vinculos &v) { v.duploCliqueRelac(0); });
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Vinculos")});
    EXPECT_EQ(ultima(), QStringLiteral("Usuário sem Permissões"));
}

TEST_F(Saltos, APersonWindowBelowWithTypingIsAskedBeforeItIsReplaced)
{
    bool escondida = false;
    qint64 depoisNao = 0, depoisSim = 0;
    // The scripts are nested as the windows are: the person window is shown first, and the links
    // window opens on top of it while this script is still running.
    exibicao->roteiro(QStringLiteral("Frm_Eleitor"), [&](QDialog &d) {
        auto &e = eleitor(d);
        carregar(e, ana);
        EXPECT_FALSE(e.alteradoDesdeCarga());
        digitar(e);
        EXPECT_TRUE(e.alteradoDesdeCarga());
        exibicao->roteiro(QStringLiteral("Frm_Vinculos"), [&](QDialog &dv) {
            auto &v = static_cast<Frm_Vinculos &>(dv);
            // The prepared No serves a single question. The second double click finds no prepared
            // answer left and gets Yes.
            msgs->responder(ui::Resposta::Nao);
            v.duploCliqueRelac(0);
            // After No, the person window must still hold Ana with her typing, and the links
            // window must stay in front.
            depoisNao = e.codigoCarregado();
            EXPECT_TRUE(v.isVisible());
            v.duploCliqueRelac(0);  // answered Yes
            depoisSim = e.codigoCarregado();
            // After Yes, the links window hides itself to uncover the person window, which now
            // holds Bruno.
            escondida = !v.isVisible();
        });
        e.Command3->click();  // "Vínculos": the links window on Ana
    });
    ui::Janelas::exibir(ui::Janelas::obter<registry::Frm_Eleitor>());
    // The person window appears once, so Bruno was loaded into the window already open below
    // instead of a second showing.
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Eleitor"), QStringLiteral("Frm_Vinculos")}));
    EXPECT_EQ(msgs->textos(), (QStringList{kDescartar, kDescartar}));
    EXPECT_EQ(depoisNao, ana);
    EXPECT_EQ(depoisSim, bruno);
    EXPECT_TRUE(escondida);
}

TEST_F(Saltos, PersonWindowVinculosUncoversTheLinksWindowBelowAfterAsking)
{
    // Each flag starts at the value that would fail its check, so a script that never ran cannot
    // pass unnoticed.
    bool abertaAposNao = false, abertaAposSim = true, fechouSemTexto = false;
    vinculosDeAna([&](Frm_Vinculos &v) {
        exibicao->roteiro(QStringLiteral("Frm_Eleitor"), [&](QDialog &d) {
            auto &e = eleitor(d);
            digitar(e);
            msgs->responder(ui::Resposta::Nao);
            // A links window is already open below, so this button closes the person window to
            // uncover it rather than showing another. With typing present it has to ask first.
            e.Command3->click();
            abertaAposNao = e.isVisible();
            e.Command3->click();  // Yes
            abertaAposSim = e.isVisible();
        });
        v.duploCliqueRelac(0);
        // This script takes over for the next opening of the person window, the one on Carla
        // further down.
        exibicao->roteiro(QStringLiteral("Frm_Eleitor"), [&](QDialog &d) {
            eleitor(d).Command3->click();  // nothing typed: closes at once
            fechouSemTexto = !d.isVisible();
        });
        // The person window handed Bruno over, to whom nobody is linked: Ana again.
        EXPECT_EQ(v.Grid_Relac->linhas(), 0);
        v.clicarVinculo(0);
        v.duploCliqueRelac(1);
    });
    // Both questions belong to the visit to Bruno. The visit to Carla, with nothing typed, adds
    // none.
    EXPECT_EQ(msgs->textos(), (QStringList{kDescartar, kDescartar}));
    EXPECT_TRUE(abertaAposNao);
    EXPECT_FALSE(abertaAposSim);
    EXPECT_TRUE(fechouSemTexto);
    // The links window was shown a single time, by vinculosDeAna(), and only uncovered afterwards.
    EXPECT_EQ(exibicao->exibidas.count(QStringLiteral("Frm_Vinculos")), 1);
}

TEST_F(Saltos, PersonWindowJumpsOpenTheirWindowsOnThePerson)
{
    // A second ANA COSTA with one linked person, where the first has two. A jump that passed only
    // the name would land on the first and list two.
    const qint64 ana2 = pessoa(QStringLiteral("ANA COSTA"));
    const qint64 dani = vinculado(QStringLiteral("DANI"), ana2);
    QString cod, nome, responsavel;
    int ligados = -1;
    exibicao->roteiro(QStringLiteral("Frm_Relacionamentos"), [&](QDialog &d) {
        auto &c = static_cast<Frm_Relacionamentos &>(d);
        cod = c.Txtcod->Text();
        nome = c.Txt_Nome->Text();
    });
    exibicao->roteiro(QStringLiteral("Frm_Agenda_Inclui"), [&](QDialog &d) {
        responsavel = static_cast<Frm_Agenda_Inclui &>(d).Txt_Responsavel->Text();
    });
    exibicao->roteiro(QStringLiteral("Frm_Vinculos"), [&](QDialog &d) {
        auto &v = static_cast<Frm_Vinculos &>(d);
        cod = v.Txtcod->text();
        ligados = v.Grid_Relac->linhas();
    });
    // The person window is fetched and driven without being shown, which is why it is absent from
    // the list of shown windows below.
    auto *e = ui::Janelas::obter<registry::Frm_Eleitor>();
    carregar(*e, ana2);
    e->Command4->click();
    EXPECT_EQ(cod, QString::number(ana2));
    EXPECT_EQ(nome, QStringLiteral("ANA COSTA"));
    e->Command1->click();
    EXPECT_EQ(responsavel, QStringLiteral("ANA COSTA"));
    e->Command3->click();  // the namesake loaded here, not the first ANA COSTA
    EXPECT_EQ(cod, QString::number(ana2));
    // The contacts script already left the same code in `cod`, so this count is what proves that
    // the links window opened on the right namesake.
    EXPECT_EQ(ligados, 1);
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Relacionamentos"), QStringLiteral("Frm_Agenda_Inclui"),
                                               QStringLiteral("Frm_Vinculos")}));
    EXPECT_TRUE(e->isHidden() || !e->isVisible());
    EXPECT_NE(dani, 0);
}

TEST_F(Saltos, VoteWindowAndLinksWindowHandOverToLinksAndContacts)
{
    QString cod;
    int ligados = -1;
    exibicao->roteiro(QStringLiteral("Frm_Vinculos"), [&](QDialog &d) {
        auto &v = static_cast<Frm_Vinculos &>(d);
        cod = v.Txtcod->text();
        ligados = v.Grid_Relac->linhas();
    });
    auto *voto = ui::Janelas::obter<registry::Frm_Voto>();
    // The vote window has just a name filled in here, and that is enough for the links window to
    // find Ana and list Bruno and Carla.
    voto->Txt_Nome->setText(QStringLiteral("ANA COSTA"));
    voto->Command3->click();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Vinculos")});
    EXPECT_EQ(cod, QString::number(ana));
    EXPECT_EQ(ligados, 2);

    QString contatoDe;
    exibicao->roteiro(QStringLiteral("Frm_Relacionamentos"), [&](QDialog &d) {
        contatoDe = static_cast<Frm_Relacionamentos &>(d).Txt_Nome->Text();
    });
    vinculosDeAna([&](Frm_Vinculos &v) {
        // With Carla selected among Ana's people, the contacts window must open on Carla and not
        // on the chosen worker.
        v.clicarRelac(1);
        v.contatos();
    });
    EXPECT_EQ(contatoDe, QStringLiteral("CARLA DIAS"));
}

TEST_F(Saltos, TheMainWindowsMenusAndButtonsOpenTheWindows)
{
    Frm_Principal p;
    // The menus and then the buttons must open the same three windows in the same order, hence the
    // list expected twice. No script is registered, so the openings are just recorded.
    for (const char *c : {"mnuVinculos", "mnuContatos", "mnuAgendaTelefonica"})
        qobject_cast<QAction *>(p.controle(QLatin1String(c)))->trigger();
    for (const char *c : {"Command3", "Command5", "Command2"})
        qobject_cast<QAbstractButton *>(p.controle(QLatin1String(c)))->click();
    const QStringList tres{QStringLiteral("Frm_Vinculos"), QStringLiteral("Frm_Relacionamentos"),
                           QStringLiteral("Frm_Agenda_Telefonica")};
    EXPECT_EQ(exibicao->exibidas, tres + tres);
}

TEST_F(Saltos, APhotoTakenCountsAsAChangeOfThePerson)
{
    auto *e = ui::Janelas::obter<registry::Frm_Eleitor>();
    carregar(*e, ana);
    EXPECT_FALSE(e->alteradoDesdeCarga());
    // Inverts whatever state was loaded, so the box really changes for any stored value.
    e->CK_Foto->setChecked(!e->CK_Foto->isChecked());  // as the camera window does
    EXPECT_TRUE(e->alteradoDesdeCarga());
    // Loading another person takes a new starting point for the comparison, so the photo change no
    // longer counts.
    carregar(*e, bruno);
    EXPECT_FALSE(e->alteradoDesdeCarga());
}

}  // namespace
}  // namespace jov::relationships::teste
