// Supplier window: values stored shorter or longer than their boxes' masks are shown and
// saved back as they are.
#include "BaseMateriais.h"

#include "Frm_Fornecedor.h"
#include "ui/MaskedEdit.h"

namespace jov::materials::teste {
namespace {

// Inserts a supplier whose telephone, extension and postal code values do not fit their masks,
// loads it, saves it untouched and compares the columns before and after.
class FornecedorMascaras : public BaseMateriais {};

TEST_F(FornecedorMascaras, StoredValuesOutsideTheMasksAreSavedBackUnchanged)
{
    // For example, the telephone has 5 digits, the second number 10 and the postal code 7.
    exec(QStringLiteral("INSERT INTO fornecedor (desc_forne, tel, com, fax, ddd, ramal, CEP) "
                        "VALUES ('GRÁFICA', '12345', '1234567890', '1', '3', '12', '3011000')"));
    auto *w = abrir<Frm_Fornecedor>();
    w->selecionarLinha(0);
    // Ties each column to its box, so both loops below check the same six pairs.
    const std::pair<const char *, ui::MaskedEdit *> caixas[] = {
        {"tel", w->TxtTel}, {"com", w->Txtcom}, {"fax", w->txtFAX}, {"ddd", w->txt_DDD},
        {"ramal", w->txt_Ramal}, {"CEP", w->Txt_CEP}};
    // Read before the save, as the reference for both comparisons.
    db::Recordset antes = Db_Principal().openSql(QStringLiteral("SELECT * FROM fornecedor"));
    for (const auto &[coluna, caixa] : caixas)
        EXPECT_EQ(caixa->text(), antes.text(QLatin1String(coluna))) << coluna;
    w->salvar();
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM fornecedor"));
    ASSERT_EQ(rs.RecordCount(), 1);
    for (const auto &[coluna, caixa] : caixas)
        EXPECT_EQ(rs.text(QLatin1String(coluna)), antes.text(QLatin1String(coluna))) << coluna;
}

}  // namespace
}  // namespace jov::materials::teste
