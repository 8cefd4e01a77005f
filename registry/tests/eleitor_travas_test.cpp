// Person window and locks: no message waits inside a transaction, lists that a lock keeps
// from loading say so, and a window deleted while shown is not reached by the focus signal.
#include "eleitor_comum.h"
#include "OutraEstacao.h"

#include <QApplication>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

using PersonWindowLocks = EleitorFixture;

}  // namespace

// "Este eleitor não existe mais…" is shown once the write has been rolled back: another
// workstation can write while the user reads it.
TEST_F(PersonWindowLocks, PersonGoneMeanwhileIsToldWithNoLockHeld)
{
    const qint64 c = pessoa("Pedro Alves");
    const qint64 d = pessoa("Rita Dias");
    Frm_Eleitor w;
    jov::testing::MensagensComEscrita escrita(bases().Caminho_Base);

    abrir(w, QString::number(c));
    Db_Principal().sql("DELETE FROM eleitor WHERE Cod_eleitor = :c").setInt("c", c).execute(db::WriteMode::FailOnError);
    EXPECT_FALSE(w.salvar());

    abrir(w, QString::number(d));
    Db_Principal().sql("DELETE FROM eleitor WHERE Cod_eleitor = :c").setInt("c", d).execute(db::WriteMode::FailOnError);
    escrita.responder(ui::Resposta::Sim);  // "Deseja Realmente Excluir o Registro?"
    EXPECT_FALSE(w.excluir());

    QStringList textos = escrita.textos();
    textos.removeAll(QString::fromUtf8("Deseja Realmente Excluir o Registro?"));
    EXPECT_EQ(textos, (QStringList{QString::fromUtf8("Este eleitor não existe mais na base de dados; nada foi alterado."),
                                   QString::fromUtf8("Este eleitor não existe mais na base de dados; nada foi excluído.")}));
    EXPECT_TRUE(escrita.falhas.isEmpty()) << s(escrita.falhas.join('|'));
    EXPECT_FALSE(Db_Principal().inTransaction());
}

// Saving a new person, saving a loaded one and deleting one tell their outcome with no lock held.
TEST_F(PersonWindowLocks, EveryMessageOfAWriteIsShownWithNoLockHeld)
{
    const qint64 c = pessoa("Pedro Alves");
    const qint64 d = pessoa("Rita Dias");
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Eleitor", "salvar uma pessoa nova",
         [] {
             Frm_Eleitor w;
             w.Txt_Nome->setTXTUSUARIO("Joana Prado");
             w.salvar();
         },
         "Cadastrado com Sucesso !!!"},
        {"Frm_Eleitor", "salvar uma pessoa carregada",
         [this, c] {
             Frm_Eleitor w;
             abrir(w, QString::number(c));
             w.Txt_Apelido->setTXTUSUARIO("Pedrinho");
             w.salvar();
         },
         "Alterado com Sucesso !!!"},
        {"Frm_Eleitor", "excluir",
         [this, d] {
             Frm_Eleitor w;
             abrir(w, QString::number(d));
             w.excluir();
         },
         "Deseja Realmente Excluir o Registro?", {ui::Resposta::Sim}},
    };
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
    EXPECT_EQ(contar("SELECT Cod_eleitor FROM eleitor"), 2);
    EXPECT_EQ(s(linha(c).text("Apelido")), "Pedrinho");
}

// Opened while another workstation holds the file: the lists stay empty and the user is told
// why, in the program's words, once.
TEST_F(PersonWindowLocks, ListsKeptFromLoadingByALockSaySo)
{
    Db_Principal().setBusyTimeout(0);
    {
        jov::testing::Travada travada(bases().Caminho_Base);
        Frm_Eleitor w;
        EXPECT_EQ(w.Cbo_Profissao->count(), 0);
        ASSERT_FALSE(msgs.registro.isEmpty());
        EXPECT_EQ(s(msgs.registro[0].texto),
                  "Não foi possível ler as listas do cadastro.\nBase de dados ocupada por outra estação; tente novamente.");
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
    }
    msgs.limpar();
    Frm_Eleitor w;
    EXPECT_GT(w.Cbo_Profissao->count(), 0);
    EXPECT_TRUE(msgs.registro.isEmpty()) << s(msgs.textos().join('|'));
}

// Deleted while shown with the focus in a field: the focus changes of its teardown must not
// reach the half-destroyed window (the sanitizer run checks the calls).
TEST_F(PersonWindowLocks, DeletedWhileShownWithTheFocusInAField)
{
    auto *w = new Frm_Eleitor;
    w->show();
    QApplication::setActiveWindow(w);
    w->Txt_Nome->setFocus();
    QApplication::processEvents();
    delete w;
    QApplication::processEvents();
    SUCCEED();
}
