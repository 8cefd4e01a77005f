// Person window on a disk that fills up while a new person is saved: whichever write meets
// the full disk, the save ends there with one message in the program's words, nothing of the
// person is left half-written, the typing stays, and the same save succeeds once there is room.
#include "eleitor_comum.h"
#include "DiscoPequeno.h"
#include "ui/Grade.h"

#include <QFile>

#include <cstring>

#include <sqlite3.h>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

// Fills the disk when the connection starts the first statement whose SQL holds `marca`.
struct EncherEm {
    ::jov::testing::DiscoPequeno *disco;
    const char *marca;
    bool cheio = false;
    static int rastro(unsigned, void *ctx, void *, void *x)
    {
        auto *e = static_cast<EncherEm *>(ctx);
        if (!e->cheio && x && std::strstr(static_cast<const char *>(x), e->marca)) {
            e->disco->encher();
            e->cheio = true;
        }
        return 0;
    }
};

struct PersonSaveOnAFullDisk : EleitorFixture {
    ::jov::testing::DiscoPequeno disco;

    // The databases moved onto the small disk, the program pointed at them.
    bool mudarParaODisco()
    {
        Fecha_Bases();
        for (const char *f : {"jov.mdb", "foto.mdb", "CEP.mdb"})
            if (!QFile::copy(fresh.path(f), disco.caminho(f)))
                return false;
        Grava_INI("Geral", "Caminho", disco.pasta() + '/', arquivoRede());
        return Abre_Base_Silenciosa();
    }
    void TearDown() override
    {
        if (bases().Db_Principal)
            sqlite3_trace_v2(Db_Principal().handle(), 0, nullptr, nullptr);
        Fecha_Bases();
    }
    void preencher(Frm_Eleitor &w)
    {
        w.Txt_Nome->setTXTUSUARIO("Joana Prado");
        w.Txt_Cidade->setTXTUSUARIO("Recife");
        w.Txt_Bairro->setTXTUSUARIO("Boa Vista");
        escolher(w.CboUF, "PE");
        w.SSTab1->setCurrentIndex(3);  // reads the dependants tab
        w.Txt_NOME_DEP->setTXTUSUARIO("Davi Prado");
        escolher(w.CBO_GRAU_DEP, "Irmão");
        w.incluirDependente();
        ASSERT_EQ(w.grid1->linhas(), 1);
    }
    int gravados()
    {
        return contar("SELECT Cod_eleitor FROM eleitor") + contar("SELECT ID_Eleitor FROM Tab_Situacao_Voto")
               + contar("SELECT Cod_Eleitor FROM Tab_DEP");
    }
};

TEST_F(PersonSaveOnAFullDisk, WhicheverWriteMeetsItTheSaveEndsCleanly)
{
    JOV_PRECISA_DISCO_PEQUENO(disco);
    ASSERT_TRUE(mudarParaODisco());
    // The person's row (fail-on-error), the vote status (a write the save treats as
    // optional) and a dependant.
    const char *marcas[] = {"INSERT INTO eleitor", "INSERT INTO Tab_Situacao_Voto", "INSERT INTO Tab_DEP"};
    for (const char *marca : marcas) {
        SCOPED_TRACE(marca);
        EncherEm encher{&disco, marca};
        sqlite3_trace_v2(Db_Principal().handle(), SQLITE_TRACE_STMT, &EncherEm::rastro, &encher);
        msgs.limpar();
        Frm_Eleitor w;
        preencher(w);
        EXPECT_FALSE(w.salvar());
        sqlite3_trace_v2(Db_Principal().handle(), 0, nullptr, nullptr);
        ASSERT_TRUE(encher.cheio);
        disco.liberar();

        ASSERT_EQ(msgs.registro.size(), 1) << s(msgs.textos().join('|'));
        EXPECT_EQ(s(msgs.registro[0].texto), "Não foi possível gravar o cadastro; nada foi gravado.\n"
                                             "Disco cheio: não foi possível gravar. Libere espaço e tente novamente.");
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
        EXPECT_EQ(gravados(), 0);
        EXPECT_FALSE(Db_Principal().inTransaction());
        EXPECT_EQ(s(Db_Principal().openSql("PRAGMA integrity_check").value(0).toString()), "ok");
        // The typing stays: the same save goes through once there is room.
        EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "Joana Prado");
        msgs.limpar();
        ASSERT_TRUE(w.salvar()) << s(msgs.textos().join('|'));
        EXPECT_EQ(s(msgs.registro.value(0).texto), "Cadastrado com Sucesso !!!");
        EXPECT_EQ(gravados(), 3);
        Db_Principal().execSql("DELETE FROM Tab_Situacao_Voto", db::WriteMode::FailOnError);
        Db_Principal().execSql("DELETE FROM Tab_DEP", db::WriteMode::FailOnError);
        Db_Principal().execSql("DELETE FROM eleitor", db::WriteMode::FailOnError);
    }
}

}  // namespace
