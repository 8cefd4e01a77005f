// The grids of the links and contacts windows show realistic values whole at the program's
// font: each column is as wide as what it holds.
#include "vinculos_comum.h"

#include "JanelasTeste.h"
#include "contatos/Frm_Relacionamentos.h"
#include "vinculos/Frm_Vinculos.h"

namespace jov::relationships::teste {
namespace {

using ::jov::testing::CasoJanela;

// One worker with 14 linked people: the two long names and the twelve numbered ones. The two-digit
// count and the long accented names give the columns something realistic to hold.
struct GradesCheias : RelacoesFixture {
    void SetUp() override
    {
        RelacoesFixture::SetUp();
        // The long descriptions go in before the people and contacts below, which refer to them by
        // the numbers given here.
        exec("INSERT INTO grau_parentesco (grau_id, grau_desc) VALUES (5, 'Cabo eleitoral'), (6, 'Coordenador')");
        exec("INSERT INTO TAB_Setor (id_sr, descr_sr, Responsavel_sr) VALUES (4, 'Educação e Cultura', 'Secretaria')");
        exec("INSERT INTO TAB_SIT_CONTATO (id, Descr) VALUES (4, 'Visita pessoal')");
        const qint64 cabo = pessoa(QStringLiteral("MARIA DA CONCEIÇÃO SOUZA LIMA"));
        const qint64 ana = vinculado(QStringLiteral("ANA PAULA DE OLIVEIRA SANTOS"), cabo, 5);
        vinculado(QStringLiteral("JOSÉ CARLOS PEREIRA DA SILVA"), cabo, 6);
        for (int i = 0; i < 12; ++i)
            vinculado(QStringLiteral("PESSOA %1").arg(i), cabo, 3);
        voto(ana, 2);
        contato(ana, QStringLiteral("2027-01-04"), 4, QStringLiteral("Pediu uma vaga na creche"), 4);
        contato(ana, QStringLiteral("2026-12-28"), 3, QStringLiteral("Iluminação da rua"), 4, true);
    }
};

TEST_F(GradesCheias, CadaColunaMostraOQueGuardaInteiro)
{
    ::jov::testing::conferirLegendasECampos({
        {"Frm_Vinculos", [] {
             auto *w = new Frm_Vinculos;
             // Opening the window fills the workers grid alone. Clicking the first row loads the
             // right-hand grid, whose columns would otherwise be measured without any rows.
             w->clicarVinculo(0);
             return w;
         }, "", ""},
        {"Frm_Relacionamentos", [] {
             auto *w = new Frm_Relacionamentos;
             // The contacts belong to ana, the second person created in SetUp, so this written-out
             // code depends on that order of insertion.
             w->abrirPessoa(QStringLiteral("2"));
             return w;
         }, "", ""},
    });
}

}  // namespace
}  // namespace jov::relationships::teste
