// Main window: the side panel, "Exibir barra" and the button panel, placed on the screen
// without overlapping, the button panel centred.
#include "FreshDatabases.h"
#include "JanelasTeste.h"
#include "shell/Frm_Principal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace jov;

namespace {

std::string s(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(DisposicaoPrincipal, LateralNaBordaExibirAbaixoBotoesCentrados)
{
    const struct {
        QRect tela, area;
        int lateral;
        QSize botoes;
        bool centrado;
    } casos[] = {
        // a maximised window below its menu and toolbar, above its status bar
        {QRect(0, 0, 1280, 1024), QRect(0, 64, 1280, 920), 280, QSize(690, 150), true},
        {QRect(0, 0, 1280, 1024), QRect(0, 64, 1280, 920), 240, QSize(690, 150), true},
        {QRect(0, 0, 1920, 1080), QRect(0, 60, 1920, 990), 280, QSize(690, 150), true},
        // too little room to centre it: moved left only as far as needed
        {QRect(0, 0, 1024, 768), QRect(0, 64, 1024, 670), 280, QSize(690, 150), false},
    };
    const QSize exibir(80, 24);
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.tela) + " lateral " + std::to_string(c.lateral));
        const auto d = Frm_Principal::dispor(c.tela, c.area, c.lateral, c.botoes, exibir);
        EXPECT_EQ(d.lateral.width(), c.lateral);
        EXPECT_EQ(d.lateral.right(), c.tela.right() - 2);  // 30 twips from the right edge
        EXPECT_EQ(d.exibir.left(), d.lateral.left());
        EXPECT_GT(d.exibir.top(), d.lateral.bottom());       // below it
        EXPECT_TRUE(c.area.contains(d.lateral)) << s(d.lateral);
        EXPECT_TRUE(c.area.contains(d.exibir)) << s(d.exibir);
        EXPECT_TRUE(c.area.contains(d.botoes)) << s(d.botoes);
        EXPECT_FALSE(d.botoes.intersects(d.lateral)) << s(d.botoes);
        EXPECT_FALSE(d.botoes.intersects(d.exibir));
        EXPECT_FALSE(d.lateral.intersects(d.exibir));
        if (c.centrado)
            EXPECT_LE(std::abs(d.botoes.center().x() - c.tela.center().x()), 1) << s(d.botoes);
        else
            EXPECT_EQ(d.botoes.right(), d.lateral.left() - 5);
        EXPECT_EQ(d.botoes.size(), c.botoes);
    }
}

TEST(DisposicaoPrincipal, AJanelaNaoSobrepoeNemCortaLegendas)
{
    ::jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    Frm_Principal w;
    w.resize(1280, 1000);
    w.show();
    QApplication::processEvents();
    auto *lateral = w.findChild<QWidget *>(QStringLiteral("Painel_Lateral"));
    auto *exibir = w.findChild<QWidget *>(QStringLiteral("BT_Exibir"));
    auto *botoes = w.findChild<QWidget *>(QStringLiteral("Painel_Botoes"));
    ASSERT_TRUE(lateral && exibir && botoes);
    lateral->show();
    botoes->show();
    w.resize(1280, 1001);
    QApplication::processEvents();
    EXPECT_FALSE(lateral->geometry().intersects(exibir->geometry()));
    if (w.screen()->geometry().width() >= 1024) {  // room enough on the test's screen
        EXPECT_FALSE(botoes->geometry().intersects(lateral->geometry()));
        EXPECT_FALSE(botoes->geometry().intersects(exibir->geometry()));
    }
    EXPECT_EQ(::jov::testing::textosCortados(&w).join(u'|').toStdString(), "");
}

}  // namespace
