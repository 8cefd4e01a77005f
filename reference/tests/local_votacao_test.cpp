// Voting places: counts and shares, the zone-and-section look-up, and the pick mode that
// hands a place back to the person window.
#include <QApplication>
#include "BaseReferencia.h"

#include "Frm_Local_Votacao.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"

#include <QLineEdit>

namespace jov::reference::teste {
namespace {

// Files a place through the stored insert and returns its new key, which the tests put in a
// person's Local_ID and look for in the grid. A null QVariant stands for a place without zone or
// section.
qint64 local(QVariant zona, QVariant secao, const QString &nome)
{
    return Db_Principal()
        .query(QStringLiteral("SP_Insert_Local_Votacao"))
        .set(QStringLiteral("pzona"), zona)
        .set(QStringLiteral("psecao"), secao)
        .setText(QStringLiteral("pLocal_Votacao"), nome)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
}

class LocalVotacao : public BaseReferencia {
protected:
    // The pick mode and the delivery function outlive a test. The function set by a test captures
    // that test's local list by reference, so it must be dropped before another test can call it.
    void TearDown() override
    {
        Modo_Pesquisa = 0;
        Frm_Local_Votacao::definirEntrega({});
        BaseReferencia::TearDown();
    }
    // Finds a place's row by the key in column 0, so the tests need not know the list's order.
    // Returns -1 when the key is not listed.
    int linhaDe(Frm_Local_Votacao &w, qint64 chave)
    {
        for (int l = 0; l < w.grid1->linhas(); ++l)
            if (w.grid1->texto(l, 0) == QString::number(chave))
                return l;
        return -1;
    }
};

// Calls the static function alone, so no database or window is needed.
TEST(LocalVotacaoPercentual, SharesAsTheListShowsThem)
{
    // The expected texts use the Brazilian decimal comma. This default holds for the whole process
    // and is not put back here.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A zero count gives "0,00%" with the sign, also when the total is 0, while other shares carry
    // no sign. Shares below ten are padded to two whole digits: 1 of 40 is 2.5 and shows as
    // "02,50". 2 of 3 is rounded up to "66,67".
    struct { qint64 contar, total; const char *esperado; } casos[] = {
        {2, 10, "20,00"}, {1, 8, "12,50"}, {0, 5, "0,00%"}, {0, 0, "0,00%"},
        {8, 8, "100,00"}, {1, 3, "33,33"}, {2, 3, "66,67"}, {1, 40, "02,50"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Frm_Local_Votacao::percentual(c.contar, c.total), QString::fromUtf8(c.esperado))
            << c.contar << "/" << c.total;
}

TEST_F(LocalVotacao, ListShowsZoneAndSectionWithFourDigitsCountsAndShares)
{
    const qint64 a = local(7, 12, QStringLiteral("Escola A"));
    const qint64 b = local(7, 13, QStringLiteral("Escola B"));
    const qint64 c = local(QVariant(), QVariant(), QStringLiteral("Sem zona"));
    inserirPessoa(QStringLiteral("Local_ID"), a);
    for (int i = 0; i < 4; ++i)
        inserirPessoa(QStringLiteral("Local_ID"), c);
    // The total is now 1 + 4 + 3 = 8 people, so Escola A has 1/8 = 12,50 and the place without a
    // zone 4/8 = 50,00. If these three were left out, Escola A would show 1/5 = 20,00.
    for (int i = 0; i < 3; ++i)
        inserirPessoa(QStringLiteral("Grau"), 0);  // people without a place count in the total
    Frm_Local_Votacao w;
    const int la = linhaDe(w, a), lb = linhaDe(w, b), lc = linhaDe(w, c);
    ASSERT_GE(la, 0);
    EXPECT_EQ(w.grid1->modelo()->linha(la),
              (QStringList{QString::number(a), "0007", "0012", "Escola A", "1", "12,50"}));
    EXPECT_EQ(w.grid1->texto(lb, 4), QStringLiteral("0"));
    EXPECT_EQ(w.grid1->texto(lb, 5), QStringLiteral("0,00%"));
    // A null zone shows as an empty cell, not as "0000".
    EXPECT_EQ(w.grid1->texto(lc, 1), QString());
    EXPECT_EQ(w.grid1->texto(lc, 5), QStringLiteral("50,00"));
    EXPECT_EQ(w.grid1->modelo()->titulo(0), QString());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Local de Votação"));
}

TEST_F(LocalVotacao, ZoneAndSectionAreWholeNumbersLookedUpByEquality)
{
    const qint64 a = local(12, 34, QStringLiteral("Escola A"));
    // Shares section 34 with Escola A, so only an exact match on the zone tells the two places
    // apart.
    local(1, 34, QStringLiteral("Escola de zona 1"));
    Frm_Local_Votacao w;
    // Typed with leading zeros: the same place.
    w.Txt_Zona->setText(QStringLiteral("0012"));
    w.Txt_Secao->setText(QStringLiteral("34"));
    // The handler is called directly because setting the text does not move the focus.
    w.Txt_Secao_LostFocus();
    EXPECT_EQ(w.Txt_Matricula->text(), QString::number(a));
    EXPECT_EQ(w.Txt_Local->Text(), QStringLiteral("Escola A"));
    // Saving changes that place instead of adding a second one.
    w.Txt_Local->setText(QStringLiteral("Escola A (nova)"));
    w.salvar();
    // Still two places: the key filled in by the look-up turns the save into an update.
    EXPECT_EQ(contar(QStringLiteral("TAB_LOCAL_VOTACAO")), 2);
    EXPECT_EQ(Db_Principal().openSql(QStringLiteral("SELECT LOCAL_VOTACAO AS n FROM TAB_LOCAL_VOTACAO WHERE ID_LOCAL_VOTACAO = ") + QString::number(a))
                  .text(QStringLiteral("n")),
              QStringLiteral("Escola A (nova)"));

    // "1" and "12" are not the same zone, and patterns are not patterns.
    w.Txt_Local->setText(QStringLiteral("Digitado"));
    // As patterns, "1%" would fit both zones 1 and 12, and "_2" would fit 12. "2" is only the end
    // of 12.
    for (const char *zona : {"1%", "2", "_2"}) {
        // An old key is put in first, so an empty box afterwards shows that the failed look-up
        // cleared it. A key left there would tie the next save to the wrong place.
        w.Txt_Matricula->setText(QStringLiteral("99"));
        w.Txt_Zona->setText(QString::fromLatin1(zona));
        w.Txt_Secao->setText(QStringLiteral("34"));
        w.Txt_Secao_LostFocus();
        EXPECT_TRUE(w.Txt_Matricula->text().isEmpty()) << zona;
    }
    EXPECT_EQ(w.Txt_Local->Text(), QStringLiteral("Digitado"));  // the name stays as typed
}

TEST_F(LocalVotacao, APlaceCanBeSavedWithoutZoneOrSectionButNotWithoutAName)
{
    Frm_Local_Votacao w;
    w.salvar();
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Favor preencher descrição do local de votação")});
    w.Txt_Local->setText(QStringLiteral("Ginásio"));
    w.salvar();
    auto rs = Db_Principal().openSql(QStringLiteral("SELECT Zona, Secao, LOCAL_VOTACAO FROM TAB_LOCAL_VOTACAO"));
    // One row also shows that the refused save above wrote nothing.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.isNull(QStringLiteral("Zona")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Secao")));
    w.Txt_Zona->setText(QStringLiteral("0007"));
    w.Txt_Secao->setText(QStringLiteral("0101"));
    w.Txt_Local->setText(QStringLiteral("Clube"));
    w.salvar();
    // The typed "0007" must be stored as a number; the leading zeros belong to the display only.
    EXPECT_EQ(Db_Principal().openSql(QStringLiteral("SELECT typeof(Zona) AS t, Zona, Secao FROM TAB_LOCAL_VOTACAO WHERE LOCAL_VOTACAO = 'Clube'"))
                  .text(QStringLiteral("t")),
              QStringLiteral("integer"));
}

TEST_F(LocalVotacao, APlaceDeletedElsewhereWhileLoadedIsReportedNotSavedAsNothing)
{
    const qint64 a = local(3, 4, QStringLiteral("Escola A"));
    Frm_Local_Votacao w;
    // The place must be loaded before it is deleted, so that the window holds a key whose row is
    // gone.
    w.selecionarLinha(linhaDe(w, a));
    ASSERT_EQ(w.Txt_Matricula->text(), QString::number(a));
    // Another workstation deletes the place meanwhile.
    Db_Principal().execRaw("DELETE FROM TAB_LOCAL_VOTACAO");
    w.Txt_Local->setText(QStringLiteral("Escola A (nova)"));
    w.salvar();
    EXPECT_EQ(msgs->textos(),
              QStringList{QStringLiteral("Este local de votação não existe mais na base de dados; nada foi alterado.")});
    // Zero rows shows that the save did not fall back to inserting the place again.
    EXPECT_EQ(contar(QStringLiteral("TAB_LOCAL_VOTACAO")), 0);
    // What the user typed stays for another try (after F3 it is saved as a new place).
    EXPECT_EQ(w.Txt_Local->Text(), QStringLiteral("Escola A (nova)"));
    EXPECT_EQ(w.Txt_Matricula->text(), QString::number(a));
}

TEST_F(LocalVotacao, APlaceInUseIsNotDeletedAndADeleteClearsTheForm)
{
    const qint64 a = local(1, 1, QStringLiteral("Escola A"));
    const qint64 b = local(1, 2, QStringLiteral("Escola B"));
    inserirPessoa(QStringLiteral("Local_ID"), a);
    Frm_Local_Votacao w;
    w.selecionarLinha(linhaDe(w, a));
    EXPECT_TRUE(w.BT_excluir->isEnabled());
    w.excluir();
    // The refusal is the second message recorded, hence index 1 below.
    ASSERT_EQ(msgs->registro.size(), 2);
    EXPECT_EQ(msgs->registro[1].texto, QStringLiteral("Este local de votação esta relacionado com seu cadastro \r"
                                                      "Não sera possivél excluir este local de votação"));
    msgs->limpar();
    w.selecionarLinha(linhaDe(w, b));
    w.excluir();
    // The place left is Escola A, whose deletion was refused; only Escola B went.
    EXPECT_EQ(contar(QStringLiteral("TAB_LOCAL_VOTACAO")), 1);
    EXPECT_TRUE(w.Txt_Matricula->text().isEmpty());
    EXPECT_TRUE(w.Txt_Local->Text().isEmpty());
}

TEST_F(LocalVotacao, PickModeHandsThePlaceBackAndCloses)
{
    const qint64 a = local(5, 9, QStringLiteral("Escola A"));
    QStringList entregues;
    Frm_Local_Votacao::definirEntrega([&](const QString &k) { entregues << k; });
    bool fechou = false;
    exibicao->roteiro(QStringLiteral("Frm_Local_Votacao"), [&](QDialog &d) {
        auto &w = static_cast<Frm_Local_Votacao &>(d);
        w.selecionarLinha(linhaDe(w, a));
        // Read inside the script, right after the pick, to show that the pick itself closes the
        // window.
        fechou = !w.isVisible();
    });
    // The mode must be set before the window opens, as the pick depends on it.
    Modo_Pesquisa = kModoEscolhaLocal;
    registrarJanelas();
    ASSERT_TRUE(ui::Janelas::abrir(QStringLiteral("Frm_Local_Votacao")));
    EXPECT_EQ(entregues, QStringList{QString::number(a)});
    EXPECT_EQ(Modo_Pesquisa, 0);
    EXPECT_TRUE(fechou);
}

TEST_F(LocalVotacao, PickModeSaveClosesWithModeOneAndEscLeavesItPlain)
{
    QStringList entregues;
    Frm_Local_Votacao::definirEntrega([&](const QString &k) { entregues << k; });
    registrarJanelas();
    // The person window presets the zone and section it did not find.
    exibicao->roteiro(QStringLiteral("Frm_Local_Votacao"), [&](QDialog &d) {
        auto &w = static_cast<Frm_Local_Votacao &>(d);
        w.Txt_Local->setText(QStringLiteral("Nova escola"));
        w.salvar();
        EXPECT_FALSE(w.isVisible());
    });
    Modo_Pesquisa = kModoEscolhaLocal;
    // Gets the window without showing it, so zone and section can be filled in before exibir runs
    // the script.
    auto *w = ui::Janelas::obter<Frm_Local_Votacao>();
    w->Txt_Zona->setText(QStringLiteral("0003"));
    w->Txt_Secao->setText(QStringLiteral("0004"));
    ui::Janelas::exibir(w);
    // Mode 1 tells a save from a pick, which ends with 0. A save passes no key to the delivery
    // function.
    EXPECT_EQ(Modo_Pesquisa, 1);
    EXPECT_TRUE(entregues.isEmpty());
    EXPECT_EQ(Db_Principal().query(QStringLiteral("SP_Busca_Local_Votacao")).setText(QStringLiteral("pzona"), QStringLiteral("3"))
                  .setText(QStringLiteral("psecao"), QStringLiteral("4")).open().text(QStringLiteral("LOCAL_VOTACAO")),
              QStringLiteral("Nova escola"));

    // Closed with Esc: the mode ends and nothing is handed back.
    exibicao->roteiro(QStringLiteral("Frm_Local_Votacao"), [](QDialog &d) { d.close(); });
    // The save left the mode at 1, so it is set again for this opening.
    Modo_Pesquisa = kModoEscolhaLocal;
    ui::Janelas::abrir(QStringLiteral("Frm_Local_Votacao"));
    EXPECT_EQ(Modo_Pesquisa, 0);
    // Opened from the menu, a click only loads the place.
    exibicao->roteiro(QStringLiteral("Frm_Local_Votacao"), [&](QDialog &d) {
        auto &w = static_cast<Frm_Local_Votacao &>(d);
        // Row 0 is the only place in the table. The delivery function is still set, so the empty
        // list checked at the end shows that mode 0 keeps it from being called.
        w.selecionarLinha(0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Txt_Local->Text(), QStringLiteral("Nova escola"));
        EXPECT_EQ(w.Txt_Zona->Text(), QStringLiteral("0003"));
    });
    ui::Janelas::abrir(QStringLiteral("Frm_Local_Votacao"));
    EXPECT_TRUE(entregues.isEmpty());
}

// The share column shows "100,00" whole (not cut short with an ellipsis) at the program's font.
TEST_F(LocalVotacao, AWholeShareShowsWhole)
{
    const qint64 a = local(7, 12, QStringLiteral("Escola A"));
    // The only person is in this place, which gives 1/1 = "100,00", the widest share.
    inserirPessoa(QStringLiteral("Local_ID"), a);
    Frm_Local_Votacao w;
    w.show();
    // Lets the pending layout events run, so the column widths measured below are those of the
    // shown window.
    QApplication::processEvents();
    const int l = linhaDe(w, a);
    ASSERT_EQ(w.grid1->texto(l, 5), QStringLiteral("100,00"));
    const QFontMetrics fm(w.grid1->font());
    EXPECT_GE(w.grid1->columnWidth(5), fm.horizontalAdvance(QStringLiteral("100,00")) + 6);
    int total = 0;
    // Hidden columns add nothing; the visible ones together must fit the viewport, so that
    // widening the share column does not push the grid into scrolling sideways.
    for (int c = 0; c < 6; ++c)
        total += w.grid1->isColumnHidden(c) ? 0 : w.grid1->columnWidth(c);
    EXPECT_LE(total, w.grid1->viewport()->width());
}

}  // namespace
}  // namespace jov::reference::teste
