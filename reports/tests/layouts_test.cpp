// Every layout the program ships loads and reads only columns its saved query returns.
#include "ComumRelatorios.h"

#include <QDir>

#include <algorithm>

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

// The filtered lists and the company list frame their telephones: one frame holds the caption
// "Telefones:" and every telephone column with its caption, the caption to their left.
TEST_F(LayoutsDoPrograma, TheTelephonesStandInTheirOwnFrame)
{
    const struct {
        const char *layout;
        QStringList textos;
    } casos[] = {
        {"DR_REL_2", {"DDD:", "ddd", "Res:", "Tel", "Cel:", "Cel", "Com:", "Com"}},
        {"DR_REL_3", {"DDD:", "ddd", "Res:", "Tel", "Cel:", "Cel", "Com:", "Com"}},
        {"DR_REL_4", {"DDD:", "ddd", "Res:", "Tel", "Cel:", "Cel", "Com:", "Com"}},
        {"DR_REL_5", {"DDD:", "ddd", "Res:", "Tel", "Cel:", "Cel", "Com:", "Com", "Ramal", "ramal"}},
        {"Dr_Empresas", {"DDD:", "ddd", "Tel:", "Tel", "Cel:", "Cel", "Com:", "Com", "Ramal", "ramal"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        const Layout *l = Layouts::obter(QString::fromLatin1(c.layout));
        ASSERT_TRUE(l);
        const std::vector<Elemento> &els = l->detalhe.elementos;
        auto achar = [&](const QString &t) {
            return std::find_if(els.begin(), els.end(), [&](const Elemento &e) {
                return (e.tipo == Elemento::Rotulo && e.texto == t) || (e.tipo == Elemento::Campo && e.coluna == t);
            });
        };
        const auto legenda = achar(QStringLiteral("Telefones:"));
        ASSERT_NE(legenda, els.end());
        // The telephones' own frame, not one around the whole record.
        const auto quadro = std::find_if(els.begin(), els.end(), [&](const Elemento &e) {
            return e.tipo == Elemento::Quadro && e.caixa.contains(legenda->caixa) && e.caixa.height() < 15;
        });
        ASSERT_NE(quadro, els.end()) << "no frame around \"Telefones:\"";
        for (const QString &t : c.textos) {
            const auto e = achar(t);
            ASSERT_NE(e, els.end()) << t.toStdString();
            EXPECT_TRUE(quadro->caixa.contains(e->caixa)) << t.toStdString();
            EXPECT_GE(e->caixa.left(), legenda->caixa.right()) << t.toStdString();
        }
    }
}

}  // namespace
}  // namespace jov::reports::teste
