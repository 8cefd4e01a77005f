// The editors with a save of their own (voting places, product categories): a save that
// inserts asks for the insert flag, one that changes a row for the change flag; one flag is
// revoked at a time.
#include "BaseReferencia.h"

#include "Editores.h"
#include "Frm_Local_Votacao.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"

#include <QLineEdit>

namespace jov::reference::teste {
namespace {

// One revoked flag and which of the two kinds of save must still work without it.
struct CasoFlag {
    const char *flag;
    bool insere, altera;
};
// Each case is the other's mirror: without the insert flag a change still passes, and without the
// change flag an insert still passes.
const CasoFlag kCasos[] = {
    {"AUT_Cad_inc", false, true},
    {"AUT_Cad_ALT", true, false},
};

class PermissoesGravar : public BaseReferencia {
protected:
    void TearDown() override
    {
        Modo_Pesquisa = 0;
        BaseReferencia::TearDown();
    }
    // Grants all three flags again. A revocation stays in the table, so without this the second
    // case would run with both flags gone.
    static void todasAsPermissoes()
    {
        Db_Principal().execRaw("UPDATE Passwords SET AUT_Cad_inc = 1, AUT_Cad_ALT = 1, AUT_Cad_Exc = 1 WHERE Cod_user = 1");
    }
    // Reads one value; the statement must name its column t.
    static QString texto(const QString &sql)
    {
        return Db_Principal().openSql(sql).text(QStringLiteral("t"));
    }
    // Counts the refusals since the messages were last cleared, so each half of a case clears them
    // first.
    int recusas() const { return int(msgs->textos().count(QStringLiteral("Usuário sem Permissões"))); }
    // Takes the common base of both editors, so one search serves the two tests.
    static int linhaDe(Frm_Tabela &w, qint64 chave)
    {
        for (int l = 0; l < w.grid1->linhas(); ++l)
            if (w.grid1->texto(l, 0) == QString::number(chave))
                return l;
        return -1;
    }
};

TEST_F(PermissoesGravar, VotingPlace)
{
    const qint64 a = Db_Principal()
                         .sql(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (1, 2, 'Escola A')"))
                         .execute(db::WriteMode::FailOnError)
                         .lastInsertId;
    const QString nome = QStringLiteral("SELECT LOCAL_VOTACAO AS t FROM TAB_LOCAL_VOTACAO WHERE ID_LOCAL_VOTACAO = %1").arg(a);
    for (const CasoFlag &c : kCasos) {
        SCOPED_TRACE(c.flag);
        todasAsPermissoes();
        // The first case is allowed to rename the place, so the name is put back before the second
        // compares it.
        Db_Principal().execRaw(QStringLiteral("UPDATE TAB_LOCAL_VOTACAO SET LOCAL_VOTACAO = 'Escola A' WHERE ID_LOCAL_VOTACAO = %1")
                                   .arg(a).toUtf8().constData());
        semPermissao(c.flag);
        Frm_Local_Votacao w;
        // Counted anew in each pass, because an allowed insert leaves its row behind for the next
        // one.
        const qint64 antes = contar(QStringLiteral("TAB_LOCAL_VOTACAO"));

        msgs->limpar();
        w.selecionarLinha(linhaDe(w, a));
        ASSERT_EQ(w.Txt_Matricula->text(), QString::number(a));
        w.Txt_Local->setText(QStringLiteral("Escola A (nova)"));
        w.salvar();
        EXPECT_EQ(recusas(), c.altera ? 0 : 1);
        EXPECT_EQ(texto(nome), c.altera ? QStringLiteral("Escola A (nova)") : QStringLiteral("Escola A"));

        msgs->limpar();
        // Lets go of the loaded place; the next save then has no key and counts as an insert.
        w.cancelar();
        w.Txt_Local->setText(QStringLiteral("Ginásio"));
        w.salvar();
        EXPECT_EQ(recusas(), c.insere ? 0 : 1);
        EXPECT_EQ(contar(QStringLiteral("TAB_LOCAL_VOTACAO")), antes + (c.insere ? 1 : 0));
    }
}

// The same two saves as for the voting place. The change half comes first, on a loaded row, and
// the insert half follows after cancelling.
TEST_F(PermissoesGravar, ProductCategory)
{
    const qint64 k = Db_Principal()
                         .sql(QStringLiteral("INSERT INTO categoria (DESCRICAO) VALUES ('Brindes')"))
                         .execute(db::WriteMode::FailOnError)
                         .lastInsertId;
    const QString nome = QStringLiteral("SELECT DESCRICAO AS t FROM categoria WHERE Cod_cat = %1").arg(k);
    registrarJanelas();
    for (const CasoFlag &c : kCasos) {
        SCOPED_TRACE(c.flag);
        todasAsPermissoes();
        Db_Principal().execRaw(QStringLiteral("UPDATE categoria SET DESCRICAO = 'Brindes' WHERE Cod_cat = %1").arg(k).toUtf8().constData());
        semPermissao(c.flag);
        Frm_Categoria w;
        const qint64 antes = contar(QStringLiteral("categoria"));

        msgs->limpar();
        w.selecionarLinha(linhaDe(w, k));
        // Makes sure the row was really loaded, since otherwise the save below would test an
        // insert instead of a change.
        ASSERT_EQ(w.Txt_Matricula->text(), QString::number(k));
        w.TxtDescricao->setText(QStringLiteral("Camisetas"));
        w.salvar();
        EXPECT_EQ(recusas(), c.altera ? 0 : 1);
        EXPECT_EQ(texto(nome), c.altera ? QStringLiteral("Camisetas") : QStringLiteral("Brindes"));

        msgs->limpar();
        w.cancelar();
        w.TxtDescricao->setText(QStringLiteral("Bonés"));
        w.salvar();
        EXPECT_EQ(recusas(), c.insere ? 0 : 1);
        EXPECT_EQ(contar(QStringLiteral("categoria")), antes + (c.insere ? 1 : 0));
    }
}

}  // namespace
}  // namespace jov::reference::teste
