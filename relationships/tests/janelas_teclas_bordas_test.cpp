// Every window of the relationships and the agenda answers exactly its own keys, keeps its
// border and boxes, and shows its captions, grid headers and fields whole.
#include "vinculos_comum.h"

#include "JanelasTeste.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "agenda/Frm_Agenda_Print.h"
#include "contatos/Frm_Rel_Contatos.h"
#include "contatos/Frm_Relacionamentos.h"
#include "telefones/Frm_Agenda_Telefonica.h"
#include "vinculos/Frm_Vinculos.h"

namespace jov::relationships::teste {
namespace {

using ::jov::testing::CasoJanela;

const char *const kFixa = "fixa título fechar";
const char *const kFixaFora = "fixa título fechar fora da barra de tarefas";

struct JanelasDosRelacionamentos : RelacoesFixture {
    void SetUp() override
    {
        RelacoesFixture::SetUp();
        // A worker with a link, a contact and a day with an entry, so that the grids show rows.
        const qint64 cabo = pessoa(QStringLiteral("MARIA DA CONCEIÇÃO SOUZA"));
        const qint64 ana = vinculado(QStringLiteral("ANA COSTA"), cabo);
        contato(ana, QStringLiteral("2026-12-10"), 3, QStringLiteral("Pediu uma vaga na creche"), 3);
        exec("INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs) "
             "VALUES ('Câmara', '10/12', '2026', '__:__', 3, '')");
    }

    // The links, contacts and telephone windows: F4 is none of theirs (in a list box it is
    // the box's own drop-down).
    static std::vector<CasoJanela> relacionamentos()
    {
        return {
            {"Frm_Vinculos", [] { return new Frm_Vinculos; }, "Enter Esc", kFixa},
            // The person search opens only from its button.
            {"Frm_Relacionamentos", [] { return new Frm_Relacionamentos; }, "Enter Esc F3 F5", kFixa},
            {"Frm_Rel_Contatos", [] { return new Frm_Rel_Contatos; }, "Enter Esc", kFixaFora},
            // Enter in the search box moves to the grid only when it lists someone.
            {"Frm_Agenda_Telefonica", [] { return new Frm_Agenda_Telefonica; }, "Esc F3", kFixa},
        };
    }
    // The agenda windows, F4 included: the agenda edits the marked entry with it.
    static std::vector<CasoJanela> agenda()
    {
        return {
            {"Frm_Agenda", [] { return new Frm_Agenda; }, "Enter Esc F4", kFixa},
            {"Frm_Agenda_Inclui", [] { return new Frm_Agenda_Inclui; }, "Enter Esc F5", kFixa},
            {"Frm_Agenda_Print", [] { return new Frm_Agenda_Print; }, "Enter Esc", kFixaFora},
        };
    }
    static std::vector<CasoJanela> casos()
    {
        std::vector<CasoJanela> todos = relacionamentos();
        for (CasoJanela &c : agenda())
            todos.push_back(std::move(c));
        return todos;
    }
};

TEST_F(JanelasDosRelacionamentos, TeclasQueCadaJanelaAtende)
{
    ::jov::testing::conferirTeclas(relacionamentos(), {Qt::Key_F1});
    ::jov::testing::conferirTeclas(agenda(), {Qt::Key_F1, Qt::Key_F4});
}

TEST_F(JanelasDosRelacionamentos, BordaECaixas)
{
    ::jov::testing::conferirBordas(casos());
}

TEST_F(JanelasDosRelacionamentos, LegendasECamposInteirosNaFontePadrao)
{
    ::jov::testing::conferirLegendasECampos(relacionamentos());
    for (const CasoJanela &c : agenda()) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        // The month calendar's own title is the control's business, not this window's.
        QStringList cortados = ::jov::testing::textosCortados(j.get());
        cortados.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("TitMesAno:")); });
        EXPECT_EQ(s(cortados.join(u'|')), "");
        EXPECT_EQ(s(::jov::testing::camposEstreitos(j.get()).join(u'|')), "");
    }
}

// Enter never leaves the focus on a field the user cannot see, and every stop shows it.
TEST_F(JanelasDosRelacionamentos, OPercursoDoEnterSoParaEmCamposVisiveisQueMostramOFoco)
{
    ::jov::testing::conferirPercursoDoEnter(relacionamentos());
}

}  // namespace
}  // namespace jov::relationships::teste
