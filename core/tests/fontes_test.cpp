// The font names that layouts and windows use resolve to the families the program maps them
// to, whatever else the machine has installed.
#include "fontes/Fontes.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Fontes, EveryNameResolvesToItsMappedFamily)
{
    const struct {
        const char *nome, *familia;
    } casos[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"MS Shell Dlg 2", "DejaVu Sans"},
    };
    for (const auto &c : casos) {
        for (bool negrito : {false, true}) {
            QFont f(QString::fromLatin1(c.nome), 9);
            f.setBold(negrito);
            const QFontInfo info(f);
            EXPECT_EQ(info.family().toStdString(), c.familia) << c.nome << (negrito ? " bold" : "");
            EXPECT_EQ(info.bold(), negrito) << c.nome;
        }
    }
    // Every name the program maps resolves through the program's own mapping.
    for (const jov::fontes::Mapeamento &m : jov::fontes::mapeamentos()) {
        const QStringList substitutos = QFont::substitutes(QString::fromLatin1(m.nome));  // kept in lower case
        EXPECT_EQ(substitutos.join(u',').toStdString(), QString::fromLatin1(m.familia).toLower().toStdString()) << m.nome;
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(m.nome))).family().toStdString(), m.familia) << m.nome;
    }
}

TEST(Fontes, WindowsUseTheProgramsFontAndArialHasArialsWidths)
{
    const QFont janelas = QApplication::font();
    EXPECT_EQ(janelas.family(), jov::fontes::familiaJanelas());
    EXPECT_EQ(janelas.pointSizeF(), jov::fontes::kTamanhoJanelas);
    EXPECT_EQ(QFontInfo(janelas).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(QWidget().font()).family(), QStringLiteral("DejaVu Sans"));

    // Arial's advance widths (in thousandths of an em): "H" 722, "i" 222, "W" 944.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(1000);
    arial.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(arial);
    EXPECT_NEAR(fm.horizontalAdvance(QStringLiteral("H")), 722, 1.5);
    EXPECT_NEAR(fm.horizontalAdvance(QStringLiteral("i")), 222, 1.5);
    EXPECT_NEAR(fm.horizontalAdvance(QStringLiteral("W")), 944, 1.5);
}

}  // namespace
