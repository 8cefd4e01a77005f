// Every layout the program ships loads and reads only columns its saved query returns.
#include "ComumRelatorios.h"

#include <QDir>

namespace jov::reports::teste {
namespace {

class LayoutsDoPrograma : public BaseRelatorios {};

TEST_F(LayoutsDoPrograma, EveryLayoutLoadsAndMatchesItsCommand)
{
    EXPECT_EQ(Layouts::carregar(), QStringList{});
    const QDir pasta(QStringLiteral(":/jov/layouts"));
    for (const QString &arquivo : pasta.entryList({QStringLiteral("*.json")})) {
        const Layout l = lerLayoutArquivo(pasta.filePath(arquivo));
        EXPECT_EQ(l.nome + QStringLiteral(".json"), arquivo);
        if (l.comando.nome.isEmpty())
            continue;  // rows handed in by the caller
        EXPECT_EQ(verificarLayout(Db_Principal(), l), QStringList{}) << l.nome.toStdString();
    }
}

}  // namespace
}  // namespace jov::reports::teste
