// The finance window answers Enter, Esc, F3 and F5, keeps a fixed border without minimise or
// maximise boxes and shows its captions and grid headers whole on every tab.
#include "BaseFinanceiro.h"

#include "JanelasTeste.h"

#include <QApplication>

using namespace jov;
using namespace jov::finance;
using namespace jov::finance::teste;

namespace {

struct JanelaFinanceiro : BaseFinanceiro {};

TEST_F(JanelaFinanceiro, TeclasBordaELegendas)
{
    auto fabrica = [] { return new Frm_Financeiro; };
    EXPECT_EQ(::jov::testing::teclasUsadas(fabrica, {}, {Qt::Key_F1, Qt::Key_F4}).toStdString(), "Enter Esc F3 F5");
    msgs->limpar();
    ::jov::testing::conferirBordas({{"Frm_Financeiro", fabrica, "Enter Esc F3 F5", "fixa título fechar"}});
    std::unique_ptr<Frm_Financeiro> j(new Frm_Financeiro);
    auto *tab = j->findChild<QTabWidget *>(QStringLiteral("Tab1"));
    ASSERT_TRUE(tab);
    for (int t = 0; t < tab->count(); ++t) {
        SCOPED_TRACE(t);
        tab->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_EQ(::jov::testing::textosCortados(j.get()).join(u'|').toStdString(), "");
        EXPECT_EQ(::jov::testing::camposEstreitos(j.get()).join(u'|').toStdString(), "");
    }
}

}  // namespace
