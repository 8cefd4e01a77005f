// Person window: which flag guards which action, one flag revoked at a time.
#include "eleitor_comum.h"

#include "Rivo_Text.h"

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

using PersonWindowFlags = EleitorFixture;

// Each round grants all three flags and then takes one away, so a refusal can come only from that
// flag. The other two actions must still succeed in the same round, which shows that no flag
// guards more than its own action.
TEST_F(PersonWindowFlags, EachActionIsGuardedByItsOwnFlag)
{
    const struct {
        const char *flag;
        bool insere, altera, exclui;
    } casos[] = {
        {"AUT_Cad_inc", false, true, true},
        {"AUT_Cad_ALT", true, false, true},
        {"AUT_Cad_Exc", true, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.flag);
        Db_Principal().execSql("UPDATE Passwords SET AUT_Cad_inc = 1, AUT_Cad_ALT = 1, AUT_Cad_Exc = 1",
                               db::WriteMode::FailOnError);
        // A column name cannot be a bound parameter, so it is put into the text; it comes from the
        // table above.
        Db_Principal().execSql(QStringLiteral("UPDATE Passwords SET %1 = 0").arg(QLatin1String(c.flag)),
                               db::WriteMode::FailOnError);
        const qint64 p = pessoa("Pedro Alves");
        const auto recusas = [&] { return msgs.textos().count(QStringLiteral("Usuário sem Permissões")); };

        {   // a new person
            // Clearing the messages before each action makes the count of refusals belong to that
            // action alone.
            msgs.limpar();
            Frm_Eleitor w;
            w.Txt_Nome->setTXTUSUARIO("Nova Pessoa");
            EXPECT_EQ(w.salvar(), c.insere);
            EXPECT_EQ(recusas(), c.insere ? 0 : 1);
            EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Nome = 'Nova Pessoa'"), c.insere ? 1 : 0);
        }
        {   // a change of a stored person
            msgs.limpar();
            Frm_Eleitor w;
            abrir(w, QString::number(p));
            w.Txt_Apelido->setTXTUSUARIO("Pedrão");
            EXPECT_EQ(w.salvar(), c.altera);
            EXPECT_EQ(recusas(), c.altera ? 0 : 1);
            // A refused change must leave the stored nickname as it was, which is empty for this
            // person.
            EXPECT_EQ(s(linha(p).text("Apelido")), c.altera ? "Pedrão" : "");
        }
        {   // a delete, answered Yes when asked
            msgs.limpar();
            Frm_Eleitor w;
            abrir(w, QString::number(p));
            w.excluir();
            EXPECT_EQ(recusas(), c.exclui ? 0 : 1);
            EXPECT_EQ(linha(p).RecordCount(), c.exclui ? 0 : 1);
        }
        // Without this the "Nova Pessoa" saved in the second round would still be there in the
        // third, and the count would be 2 instead of 1.
        Db_Principal().execSql("DELETE FROM eleitor", db::WriteMode::FailOnError);
    }
}

}  // namespace
