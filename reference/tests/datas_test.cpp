// The day-and-month box of the professions and commemorative dates, and the category
// editor.
#include "BaseReferencia.h"

#include "Editores.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QLineEdit>

namespace jov::reference::teste {
namespace {

TEST(DiaMes, OnlyRealDaysOfAMonth)
{
    for (const char *bom : {"01/01", "29/02", "31/12", "30/04", "15/10"})
        EXPECT_TRUE(diaMesValido(QString::fromLatin1(bom))) << bom;
    // "1/05" fails on its length, and "1_/05", "__/__" and "ab/cd" fail as numbers. The others
    // have the right shape and are refused by the calendar.
    for (const char *mau : {"31/04", "30/02", "00/05", "12/13", "1_/05", "__/__", "1/05", "ab/cd", "15/00"})
        EXPECT_FALSE(diaMesValido(QString::fromLatin1(mau))) << mau;
}

class Datas : public BaseReferencia {};

// Follows the date through refusal, storage, grid and reload. The key order of the query makes
// Professor the first record and Médico the second.
TEST_F(Datas, TheDayIsStoredAsDDMMOrNullAndAFalseDayIsRefused)
{
    Frm_Profissao w;
    w.campo(QStringLiteral("Txt_Nome"))->setText(QStringLiteral("Professor"));
    w.Txt_Data_Com->setText(QStringLiteral("31/02"));
    w.salvar();
    // The name is filled in, so the date is the only possible complaint.
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Data inválida")});
    EXPECT_EQ(contar(QStringLiteral("profissao")), 0);
    w.Txt_Data_Com->setText(QStringLiteral("1"));  // partly filled
    w.salvar();
    EXPECT_EQ(contar(QStringLiteral("profissao")), 0);

    // The refused saves left the name in its box, so only the date is typed again.
    w.Txt_Data_Com->setText(QStringLiteral("15/10"));
    w.salvar();
    w.campo(QStringLiteral("Txt_Nome"))->setText(QStringLiteral("Médico"));
    w.salvar();  // the box reads "__/__" after the cancel step
    auto rs = Db_Principal().openSql(QStringLiteral("SELECT data_com FROM profissao ORDER BY Cod_profissao"));
    EXPECT_EQ(rs.text(QStringLiteral("data_com")), QStringLiteral("15/10"));
    rs.MoveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("data_com")));

    // Column 2 is the date: column 0 holds the hidden key and column 1 the name.
    EXPECT_EQ(w.grid1->texto(0, 2), QStringLiteral("15/10"));
    EXPECT_EQ(w.grid1->texto(1, 2), QString());
    w.selecionarLinha(0);
    EXPECT_EQ(w.Txt_Data_Com->text(), QStringLiteral("15/10"));
    EXPECT_EQ(w.Data_Lembrada, QStringLiteral("15/10"));
    // Loading a row with NULL must also wipe the day left by the row before it, both in the box
    // and in Data_Lembrada.
    w.selecionarLinha(1);
    EXPECT_EQ(w.Txt_Data_Com->text(), QStringLiteral("__/__"));
    EXPECT_TRUE(w.Data_Lembrada.isEmpty());
    w.cancelar();
    EXPECT_EQ(w.Txt_Data_Com->text(), QStringLiteral("__/__"));
}

// Goes through the registry, so the window is built by its factory and not by the test.
TEST_F(Datas, CommemorativeDatesAcceptTheLeapDay)
{
    registrarJanelas();
    auto *w = ui::Janelas::obter<Frm_Datas_Comem>();
    w->campo(QStringLiteral("Txt_Nome"))->setText(QStringLiteral("Dia bissexto"));
    w->Txt_Data_Com->setText(QStringLiteral("29/02"));
    w->salvar();
    // An empty record shows that neither the date check nor the save complained.
    EXPECT_TRUE(msgs->registro.isEmpty());
    EXPECT_EQ(Db_Principal().openSql(QStringLiteral("SELECT data_com FROM Datas_Comemorativas")).text(QStringLiteral("data_com")),
              QStringLiteral("29/02"));
}

// This editor departs from the common pattern: a single space counts as a name, and loading a row
// leaves the delete button disabled.
TEST_F(Datas, CategoriesCopyTheClickedRowAndAcceptSpacesAsAName)
{
    registrarJanelas();
    auto *w = ui::Janelas::obter<Frm_Categoria>();
    EXPECT_NE(w->findChild<QLineEdit *>(QStringLiteral("Txt_Cod")), nullptr);
    EXPECT_EQ(w->grid1->modelo()->titulo(1), QStringLiteral("Nome da Categoria"));
    w->salvar();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Preencha a Categoria!"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Mensagem de Sistema"));
    w->TxtDescricao->setText(QStringLiteral("Brindes"));
    w->salvar();
    w->TxtDescricao->setText(QStringLiteral(" "));
    w->salvar();
    // Two rows prove that the " " was stored and not refused as blank.
    EXPECT_EQ(contar(QStringLiteral("categoria")), 2);
    w->selecionarLinha(0);
    EXPECT_EQ(w->TxtDescricao->Text(), QStringLiteral("Brindes"));
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    // The row is still loaded, so this save must update it: the count stays at 2 and row 0 shows
    // the new name.
    w->TxtDescricao->setText(QStringLiteral("Camisetas"));
    w->salvar();
    EXPECT_EQ(contar(QStringLiteral("categoria")), 2);
    EXPECT_EQ(w->grid1->texto(0, 1), QStringLiteral("Camisetas"));
}

}  // namespace
}  // namespace jov::reference::teste
