// Company window: values stored shorter or longer than their boxes' masks are shown and
// saved back as they are.
#include "BaseReferencia.h"

#include "Frm_Empresa.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"

namespace jov::reference::teste {
namespace {

using EmpresaMascaras = BaseReferencia;

// The row goes in by plain SQL, so the window's boxes never see the values being typed. Loading it
// and saving without an edit must leave each listed column as it was.
TEST_F(EmpresaMascaras, StoredValuesOutsideTheMasksAreSavedBackUnchanged)
{
    // These values repeat the INSERT below by hand, so a change to one needs the same change in
    // the other.
    const struct {
        const char *coluna, *guardado;
    } casos[] = {
        {"tel", "12345"}, {"cel", "1234567890"}, {"com", "1"}, {"ddd", "3"}, {"ramal", "12"},
        {"CEP", "3011000"}, {"N_Func", "5"},
    };
    Db_Principal().execSql(QStringLiteral("INSERT INTO Empresa (desc_Empresa, tel, cel, com, ddd, ramal, CEP, N_Func) "
                                          "VALUES ('Padaria', '12345', '1234567890', '1', '3', '12', '3011000', '5')"),
                           db::WriteMode::FailOnError);
    Frm_Empresa w;
    ASSERT_EQ(w.grid1->linhas(), 1);
    w.selecionarLinha(0);
    const std::pair<const char *, ui::MaskedEdit *> caixas[] = {
        {"tel", w.TxtTel}, {"cel", w.txtCel}, {"com", w.Txtcom}, {"ddd", w.txt_DDD},
        {"ramal", w.txt_Ramal}, {"CEP", w.Txt_CEP}, {"N_Func", w.Txt_N_Func}};
    // Boxes and values are paired by column name, so the order of the two lists does not matter.
    for (const auto &[coluna, caixa] : caixas)
        for (const auto &c : casos)
            if (QLatin1String(c.coluna) == QLatin1String(coluna))
                EXPECT_EQ(caixa->text(), QString::fromUtf8(c.guardado)) << coluna;
    // Nothing is edited before this save, so a difference found below comes from the load or the
    // save itself.
    w.salvar();
    auto rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM Empresa"));
    for (const auto &c : casos)
        EXPECT_EQ(rs.text(QString::fromUtf8(c.coluna)), QString::fromUtf8(c.guardado)) << c.coluna;
}

}  // namespace
}  // namespace jov::reference::teste
