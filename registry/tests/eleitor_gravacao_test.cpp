// Person window: saving (checks, insert, update, agenda marks, vote status) and deleting.
#include "eleitor_comum.h"

#include "Rivo_Text.h"
#include "ui/MaskedEdit.h"
#include "shell/Frm_Principal.h"
#include "ui/Completar.h"
#include "ui/QuindleButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

// Types into the widgets instead of writing rows, so a save has to collect each value from the
// screen. The expected columns in the insert test mirror these values and must be changed together
// with them.
struct PersonWindowSave : EleitorFixture {
    // Every field of the first two tabs filled.
    void preencher(Frm_Eleitor &w, qint64 cabo)
    {
        // The outer blanks are deliberate: the name must be stored as "Maria Aparecida", and the
        // observation " nota " as "nota".
        w.Txt_Nome->setTXTUSUARIO("  Maria Aparecida  ");
        w.Txt_Apelido->setTXTUSUARIO("Cida");
        w.Opt_Fem->setChecked(true);
        w.Txt_Nasc->setText("10/05/1980");
        escolher(w.Cbo_Estado, "Solteiro(a)");
        w.txt_Natural->setTXTUSUARIO("Olinda");
        w.Txt_Email->setTXTUSUARIO("cida@ex.com.br");
        // Phones and the postal code lose their punctuation on saving (3456-1234 is stored as
        // 34561234, 50.050-000 as 50050000), while the CPF keeps its dots and dash.
        w.TxtTel->setText("3456-1234");
        w.txtCel->setText("9988-7766");
        w.Txtcom->setText("2233-4455");
        w.txt_DDD->setText("81");
        w.txt_Ramal->setText("12");
        w.Check1->setChecked(true);
        w.Check2->setChecked(true);
        escolher(w.Cbo_Quali, "Eleitor");
        w.Txt_CEP->setText("50.050-000");
        w.Txt_Num->setTXTUSUARIO("100");
        w.Txt_Complemento->setTXTUSUARIO("Apto 1");
        w.Txt_End->setTXTUSUARIO("Rua Nova");
        w.Txt_Bairro->setTXTUSUARIO("Centro");
        w.Txt_Cidade->setTXTUSUARIO("Recife");
        escolher(w.CboUF, "PE");
        escolher(w.Cbo_Regiao, "ZN");
        w.Txt_Cod_Vinculo->setText(QString::number(cabo));
        // Called by the test because setting text from code moves no focus, so nothing would run
        // the step that follows leaving the field.
        w.saiVinculo();
        escolher(w.Cbo_Grau, "Amigo");
        w.Txtcpf->setText("529.982.247-25");
        w.Txt_Titulo->setTXTUSUARIO("T-99");
        // The number stored is the button's place in its group: Opt3 gives Placa 3, and Opt6, the
        // second button of the other group, gives Adesivo 2.
        w.Opt3->setChecked(true);
        w.Opt6->setChecked(true);
        escolher(w.Cbo_Profissao, "Médico");
        escolher(w.Cbo_Empresa, "Prefeitura");
        w.Txt_Cargo->setTXTUSUARIO("Chefe");
        w.Txtobs->setPlainText(" nota ");
    }
};

// Follows one save through all it leaves behind: a single message whose title carries the new
// code, the person's row, one vote-status row under the same code, and a window cleared for the
// next person.
TEST_F(PersonWindowSave, InsertStoresEveryFieldAndReportsTheNewCode)
{
    const qint64 cabo = pessoa("Carlos Lider");
    // Once the blanks are trimmed, both people have exactly the same name, so looking up the new
    // code by name could return this older row.
    const qint64 xara = pessoa("Maria Aparecida");  // a namesake stored before
    Frm_Eleitor w;
    preencher(w, cabo);
    Obs_Voto = "indecisa";  // handed back by the vote-status window for this new person
    ASSERT_TRUE(w.salvar());
    ASSERT_EQ(msgs.registro.size(), 1);
    // The code is read from the table, as the highest one, and not taken from the window, so the
    // title of the message is compared with an independent value.
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    ASSERT_NE(c, xara);
    EXPECT_EQ(s(msgs.registro[0].texto), "Cadastrado com Sucesso !!!");
    EXPECT_EQ(s(msgs.registro[0].titulo), "Código: " + std::to_string(c));
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Nenhum);

    auto r = linha(c);
    // Every field as the window sent it.
    const std::pair<const char *, const char *> textos[] = {
        {"Nome", "Maria Aparecida"}, {"Apelido", "Cida"}, {"Natural", "Olinda"}, {"Email", "cida@ex.com.br"},
        {"Tel", "34561234"}, {"Cel", "99887766"}, {"Com", "22334455"}, {"ddd", "81"}, {"ramal", "12"},
        {"CEP", "50050000"}, {"Num", "100"}, {"Comp", "Apto 1"}, {"Endereco", "Rua Nova"},
        {"Bairro", "Centro"}, {"Cidade", "Recife"}, {"UF", "PE"}, {"CPF", "529.982.247-25"},
        {"Numero_TIT", "T-99"}, {"Cargo", "Chefe"}, {"Obs", "nota"}};
    for (const auto &[coluna, esperado] : textos)
        EXPECT_EQ(s(r.text(coluna)), esperado) << coluna;
    EXPECT_EQ(s(r.dateText("Nasc")), "10/05/1980");
    // The registration date comes from the fixture's fixed clock, 15 June 2024, and not from the
    // computer's date.
    EXPECT_EQ(s(r.dateText("Cadastrado")), "15/06/2024");
    // List choices are stored as keys, not positions: "Amigo" is stored as 3, "ZN" as 5 and
    // "Prefeitura" as 7, the values the fixture inserted.
    const std::pair<const char *, qint64> numeros[] = {
        {"Usuario_Cadastro", 1}, {"Estado_Civil", 1}, {"Tipo_Quali", 1}, {"Regiao", 5},
        {"Cabo_eleitoral", cabo}, {"Grau", 3}, {"Placa", 3}, {"Adesivo", 2}, {"Cod_profissao", 1},
        {"Empresa", 7}};
    for (const auto &[coluna, esperado] : numeros)
        EXPECT_EQ(r.integer(coluna), esperado) << coluna;
    for (const char *coluna : {"Sexo", "quali_1", "quali_2"})
        EXPECT_TRUE(r.yesNo(coluna)) << coluna;
    // The vote status goes with the new person, not with the namesake found by name.
    auto v = Db_Principal().openSql("SELECT * FROM Tab_Situacao_Voto");
    // The query has no condition, so one row in total also proves that the namesake received none.
    ASSERT_EQ(v.RecordCount(), 1);
    EXPECT_EQ(v.integer("ID_Eleitor"), c);
    EXPECT_EQ(v.integer("Tipo_VOTO"), 0);
    EXPECT_EQ(s(v.text("Obs")), "indecisa");
    // The window is cleared for the next person.
    EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "");
    // Back in insert mode, so that the next save adds a person instead of changing the one just
    // stored.
    EXPECT_EQ(s(w.Modo_Edicao), "INC");
}

// The main window's type-ahead lists: names and streets are rebuilt on every fill (streets
// kept when the table is empty); cities, districts and birthplaces only when the number of
// distinct values grew since the last fill.
TEST_F(PersonWindowSave, TypeAheadListsFollowTheirRefillRules)
{
    // The people table is still empty at this point. Names then give a list without even the empty
    // item, while the street list must keep the items planted in it.
    Frm_Principal principal;
    principal.Carrega_Nomes();
    EXPECT_EQ(principal.List1->itens(), QStringList{});
    principal.List4->definirItens({"", "Rua Velha"});
    principal.Carrega_Enderecos();
    EXPECT_EQ(principal.List4->itens(), (QStringList{"", "Rua Velha"}));

    // Pointers to members let one loop run the same steps on the three lists that share the
    // counting rule. Names and streets follow another rule and are checked outside the loop.
    struct Lista {
        void (Frm_Principal::*carregar)();
        ui::ListaOculta *Frm_Principal::*lista;
        const char *coluna;
    };
    const Lista contadas[] = {{&Frm_Principal::Carrega_Cidades, &Frm_Principal::List2, "Cidade"},
                              {&Frm_Principal::Carrega_Bairros, &Frm_Principal::List3, "Bairro"},
                              {&Frm_Principal::Carrega_Naturalidades, &Frm_Principal::List5, "\"Natural\""}};
    // City, district and birthplace hold the same text for each person, so the expected lists in
    // the loop are the same whichever column is being tried.
    const qint64 a = pessoa("Ana", "Cidade = 'Recife', Bairro = 'Recife', \"Natural\" = 'Recife', Endereco = 'Rua A'");
    const qint64 b = pessoa("Bia", "Cidade = 'Olinda', Bairro = 'Olinda', \"Natural\" = 'Olinda', Endereco = 'Rua B'");
    for (const Lista &l : contadas) {
        SCOPED_TRACE(l.coluna);
        ui::ListaOculta *lista = principal.*l.lista;
        (principal.*l.carregar)();
        EXPECT_EQ(lista->itens(), (QStringList{"", "Olinda", "Recife"}));
        // The same number of values: the list stays as it was.
        Db_Principal().execSql(QString("UPDATE eleitor SET %1 = 'Natal' WHERE Cod_eleitor = %2").arg(l.coluna).arg(b),
                               db::WriteMode::FailOnError);
        (principal.*l.carregar)();
        // Bia's value is now Natal, but Recife and Natal are still two distinct values, as Recife
        // and Olinda were. The count has not grown, so the outdated Olinda stays listed.
        EXPECT_EQ(lista->itens(), (QStringList{"", "Olinda", "Recife"}));
        // One more: read again.
        Db_Principal().execSql(QString("UPDATE eleitor SET %1 = 'Caruaru' WHERE Cod_eleitor = %2").arg(l.coluna).arg(a),
                               db::WriteMode::FailOnError);
        // With Caruaru, Natal and Jaboatão there are three distinct values against two at the last
        // fill, so the list is read again and both earlier changes appear at once.
        pessoa("Cris", QString("%1 = 'Jaboatão'").arg(l.coluna));
        (principal.*l.carregar)();
        EXPECT_EQ(lista->itens(), (QStringList{"", "Caruaru", "Jaboatão", "Natal"}));
    }

    principal.Carrega_Nomes();
    principal.Carrega_Enderecos();
    // The loop stored a Cris in each of its three passes, yet the name is listed once. None of
    // them has a street, and they add nothing to the street list.
    EXPECT_EQ(principal.List1->itens(), (QStringList{"", "Ana", "Bia", "Cris"}));
    EXPECT_EQ(principal.List4->itens(), (QStringList{"", "Rua A", "Rua B"}));
    // Names and streets follow a change even when their number stays.
    Db_Principal().execSql(QString("UPDATE eleitor SET Nome = 'Duda', Endereco = 'Rua C' WHERE Cod_eleitor = %1").arg(a),
                           db::WriteMode::FailOnError);
    principal.Carrega_Nomes();
    principal.Carrega_Enderecos();
    // Ana became Duda, so there are three names before and after, and the new one takes its own
    // place in the order instead of Ana's.
    EXPECT_EQ(principal.List1->itens(), (QStringList{"", "Bia", "Cris", "Duda"}));
    EXPECT_EQ(principal.List4->itens(), (QStringList{"", "Rua B", "Rua C"}));
    // No people: the names empty, the streets as they were.
    Db_Principal().execSql("DELETE FROM eleitor", db::WriteMode::FailOnError);
    principal.Carrega_Nomes();
    principal.Carrega_Enderecos();
    EXPECT_EQ(principal.List1->itens(), QStringList{});
    EXPECT_EQ(principal.List4->itens(), (QStringList{"", "Rua B", "Rua C"}));
}

// A save puts the person's new district, city and birthplace into their lists in the lists'
// order, without reading the people table again (a city another workstation stored meanwhile
// comes with the next fill).
TEST_F(PersonWindowSave, ASaveAddsNewPlacesToTheListsInOrderWithoutReadingThemAgain)
{
    // This object is never passed to the person window; the save has to reach the main window by
    // itself, so it must exist before salvar is called.
    Frm_Principal principal;
    pessoa("Ana", "Cidade = 'Recife', Bairro = 'Centro', \"Natural\" = 'Olinda'");
    pessoa("Bia", "Cidade = 'São Paulo', Bairro = 'Boa Viagem', \"Natural\" = 'Natal'");
    principal.Carrega_Bairros();
    principal.Carrega_Cidades();
    principal.Carrega_Naturalidades();
    // Stored after the lists were filled. If the save read the table again, Olinda, Derby and
    // Belém would turn up in the lists below; their absence shows that only the saved person's own
    // values were added.
    pessoa("Cris", "Cidade = 'Olinda', Bairro = 'Derby', \"Natural\" = 'Belém'");  // another workstation

    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Fulano");
    w.Txt_Bairro->setTXTUSUARIO("Água Fria");
    w.Txt_Cidade->setTXTUSUARIO("Natal");
    escolher(w.CboUF, "PE");
    w.txt_Natural->setTXTUSUARIO("Caruaru");
    ASSERT_TRUE(w.salvar());
    // The accented capital sorts as a plain A, ahead of "Boa Viagem". A comparison by character
    // code would put it at the end, after "Centro".
    EXPECT_EQ(principal.List3->itens(), (QStringList{"", "Água Fria", "Boa Viagem", "Centro"}));
    EXPECT_EQ(principal.List2->itens(), (QStringList{"", "Natal", "Recife", "São Paulo"}));
    EXPECT_EQ(principal.List5->itens(), (QStringList{"", "Caruaru", "Natal", "Olinda"}));

    // A changed person whose places are listed already (case does not count): no change.
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    // Opening the person again turns the next save into an update, which has to maintain the lists
    // just as the insert did.
    abrir(w, QString::number(c));
    w.Txt_Bairro->setTXTUSUARIO("CENTRO");
    w.Txt_Cidade->setTXTUSUARIO("são paulo");
    // An emptied birthplace must not add a second empty item beside the one that already heads the
    // list.
    w.txt_Natural->setTXTUSUARIO("");
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(principal.List3->itens(), (QStringList{"", "Água Fria", "Boa Viagem", "Centro"}));
    EXPECT_EQ(principal.List2->itens(), (QStringList{"", "Natal", "Recife", "São Paulo"}));
    EXPECT_EQ(principal.List5->itens(), (QStringList{"", "Caruaru", "Natal", "Olinda"}));

    // A first value into an empty list comes after the empty item.
    principal.List2->definirItens({});
    // The list has just been emptied completely, without its leading empty item. The save must
    // therefore supply that item as well as "Goiana".
    abrir(w, QString::number(c));
    w.Txt_Cidade->setTXTUSUARIO("Goiana");
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(principal.List2->itens(), (QStringList{"", "Goiana"}));
}

TEST_F(PersonWindowSave, RefreshesTheMainWindowPlaceLists)
{
    Frm_Principal principal;
    // None of the main window's fill methods is called here, so the values found afterwards come
    // from the save. Only their presence is checked; order is the concern of the test before.
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Fulano");
    w.Txt_Bairro->setTXTUSUARIO("Casa Forte");
    w.Txt_Cidade->setTXTUSUARIO("Recife");
    escolher(w.CboUF, "PE");
    w.txt_Natural->setTXTUSUARIO("Caruaru");
    ASSERT_TRUE(w.salvar());
    EXPECT_TRUE(principal.List2->itens().contains("Recife"));
    EXPECT_TRUE(principal.List3->itens().contains("Casa Forte"));
    EXPECT_TRUE(principal.List5->itens().contains("Caruaru"));
}

// Separates two kinds of nothing: phones and postal code read back as empty text, without the
// underscores of their masks, while dates, CPF, state and the chosen keys must be null.
TEST_F(PersonWindowSave, EmptyFieldsStoreEmptyTextOrNull)
{
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Zé");
    ASSERT_TRUE(w.salvar());
    // The save stored the only person in the table, so no condition is needed to find the row.
    auto r = Db_Principal().openSql("SELECT * FROM eleitor");
    for (const char *col : {"Tel", "Cel", "Com", "ddd", "ramal", "CEP"})
        EXPECT_EQ(s(r.text(col)), "") << col;
    for (const char *col : {"Nasc", "CPF", "UF", "Estado_Civil", "Regiao", "Cod_profissao", "Empresa",
                            "Tipo_Quali", "Cabo_eleitoral", "Grau", "Local_ID"})
        EXPECT_TRUE(r.isNull(col)) << col;
    EXPECT_FALSE(r.yesNo("Sexo"));
    // A new window starts with Opt4 checked, so an untouched form stores 4 here and not null.
    EXPECT_EQ(r.integer("Placa"), 4);
}

// Each case spoils one form and expects the matching message, the focus on the field to be
// corrected and no row written. The first two cases break a second rule as well, which is what
// fixes the order of the checks.
TEST_F(PersonWindowSave, ChecksStopTheSaveInOrder)
{
    const qint64 cabo = pessoa("Carlos Lider");
    // The focus is given as a function of the window because a new window is built for each case,
    // so its widgets do not exist yet when the table is set up.
    struct Caso {
        const char *nome;
        std::function<void(Frm_Eleitor &)> preparar;
        const char *mensagem;
        std::function<QWidget *(Frm_Eleitor &)> foco;
    };
    const Caso casos[] = {
        {"sem nome", [](Frm_Eleitor &w) { w.Txt_Nome->setTXTUSUARIO("   "); w.Txt_Bairro->setTXTUSUARIO("B"); },
         "Favor Preencher o Nome do eleitor !!!", [](Frm_Eleitor &w) -> QWidget * { return w.Txt_Nome->Text3(); }},
        {"vínculo sem nível", [cabo](Frm_Eleitor &w) {
             // The district without a city is a second mistake. The level must be asked for first,
             // so the link is checked before the address.
             w.Txt_Cod_Vinculo->setText(QString::number(cabo)); w.saiVinculo(); w.Txt_Bairro->setTXTUSUARIO("B"); },
         "Favor informar o nível de relacionamento com o vinculado!", [](Frm_Eleitor &w) -> QWidget * { return w.Cbo_Grau; }},
        {"bairro sem cidade", [](Frm_Eleitor &w) { w.Txt_Bairro->setTXTUSUARIO("B"); },
         "Favor Preencher a cidade do eleitor !!!", [](Frm_Eleitor &w) -> QWidget * { return w.Txt_Cidade->Text3(); }},
        {"cidade sem bairro", [](Frm_Eleitor &w) { w.Txt_Cidade->setTXTUSUARIO("C"); },
         "Favor Preencher o BAIRRO do eleitor !!!", [](Frm_Eleitor &w) -> QWidget * { return w.Txt_Bairro->Text3(); }},
        {"sem UF", [](Frm_Eleitor &w) { w.Txt_Cidade->setTXTUSUARIO("C"); w.Txt_Bairro->setTXTUSUARIO("B"); w.CboUF->setCurrentIndex(0); },
         "Favor Preencher a UF do eleitor !!!", [](Frm_Eleitor &w) -> QWidget * { return w.CboUF; }},
        {"telefone pela metade", [](Frm_Eleitor &w) { w.txtCel->setText("123_-____"); },
         "Telefone inválido", [](Frm_Eleitor &w) -> QWidget * { return w.txtCel; }},
        {"CEP pela metade", [](Frm_Eleitor &w) { w.Txt_CEP->setText("50.05_-___"); },
         "CEP inválido", [](Frm_Eleitor &w) -> QWidget * { return w.Txt_CEP; }},
        {"CPF inválido", [](Frm_Eleitor &w) { w.Txtcpf->setText("111.111.111-11"); },
         "CPF Inválido", [](Frm_Eleitor &w) -> QWidget * { return w.Txtcpf; }},
        {"data inválida", [](Frm_Eleitor &w) { w.Txt_Nasc->setText("31/02/1990"); },
         "Data Inválida", [](Frm_Eleitor &w) -> QWidget * { return w.Txt_Nasc; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The earlier cases' messages are dropped so that entry 0 is the first message of this
        // case.
        msgs.limpar();
        Frm_Eleitor w;
        w.Txt_Nome->setTXTUSUARIO("Fulano de Tal");
        c.preparar(w);
        EXPECT_FALSE(w.salvar());
        ASSERT_FALSE(msgs.registro.isEmpty());
        EXPECT_EQ(s(msgs.registro[0].texto), c.mensagem);
        EXPECT_EQ(w.focusWidget(), c.foco(w));
        EXPECT_EQ(contar("SELECT * FROM eleitor WHERE Nome = 'Fulano de Tal'"), 0);
    }
}

TEST_F(PersonWindowSave, LinkWithoutLevelSavesWhenTheSettingAllowsIt)
{
    const qint64 cabo = pessoa("Carlos Lider");
    // The setting is changed before the window is built. The same link without a level that is
    // refused in the checks above now goes through, and Grau stays null.
    Db_Principal().execSql("UPDATE tab_config SET tipo_vinc = 1", db::WriteMode::FailOnError);
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Fulano");
    w.Txt_Cod_Vinculo->setText(QString::number(cabo));
    w.saiVinculo();
    ASSERT_TRUE(w.salvar());
    auto r = Db_Principal().openSql("SELECT * FROM eleitor WHERE Nome = 'Fulano'");
    EXPECT_EQ(r.integer("Cabo_eleitoral"), cabo);
    EXPECT_TRUE(r.isNull("Grau"));
}

TEST_F(PersonWindowSave, WithoutPermissionNothingIsWritten)
{
    // Adding has its own permission column, separate from AUT_Cad_Exc for deleting. A refusal must
    // come before anything is written and, unlike a successful save, must not clear the form.
    Db_Principal().execSql("UPDATE Passwords SET AUT_Cad_inc = 0", db::WriteMode::FailOnError);
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Fulano");
    EXPECT_FALSE(w.salvar());
    EXPECT_EQ(s(ultima()), "Usuário sem Permissões");
    EXPECT_EQ(contar("SELECT * FROM eleitor"), 0);
    EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "Fulano");  // left as typed
}

TEST_F(PersonWindowSave, UpdateUsesTheLoadedCodeAndReportsIt)
{
    const qint64 c = pessoa("Pedro Alves", "Tel = '11112222'");
    // A second person whose code gets typed into the box later. That code is never opened, so this
    // row must come out of the save unchanged.
    const qint64 outro = pessoa("Outro");
    Db_Principal().sql("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO, Obs) VALUES (:c, 1, 'guardada')")
        .setInt("c", c).execute(db::WriteMode::FailOnError);
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    w.Txt_Apelido->setTXTUSUARIO("Pedrão");
    // Whatever is typed in the code box, the save changes the person the window loaded.
    w.Txtcod->setTXTUSUARIO(QString::number(outro));
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(s(msgs.registro.last().texto), "Alterado com Sucesso !!!");
    EXPECT_EQ(s(msgs.registro.last().titulo), "Código: " + std::to_string(c));
    EXPECT_EQ(s(linha(c).text("Apelido")), "Pedrão");
    // The phone was not touched, but it went through the mask and back; it must return to the same
    // eight digits.
    EXPECT_EQ(s(linha(c).text("Tel")), "11112222");
    EXPECT_EQ(s(linha(outro).text("Apelido")), "");
    // The status keeps its stored observation.
    auto v = Db_Principal().sql("SELECT * FROM Tab_Situacao_Voto WHERE ID_Eleitor = :c").setInt("c", c).open();
    // Status 1 was read on opening and is written back by the save, which must not blank the
    // observation stored beside it.
    EXPECT_EQ(v.integer("Tipo_VOTO"), 1);
    EXPECT_EQ(s(v.text("Obs")), "guardada");
}

TEST_F(PersonWindowSave, UpdateOfAPersonDeletedMeanwhileIsNoSuccess)
{
    const qint64 c = pessoa("Pedro Alves");
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    // The row disappears while the window still holds its code, so the update finds nothing to
    // change. The save must report this, must not insert the person again and must not leave a
    // vote status for a code that no longer exists.
    Db_Principal().sql("DELETE FROM eleitor WHERE Cod_eleitor = :c").setInt("c", c).execute(db::WriteMode::FailOnError);
    EXPECT_FALSE(w.salvar());
    EXPECT_EQ(s(ultima()), "Este eleitor não existe mais na base de dados; nada foi alterado.");
    EXPECT_EQ(contar("SELECT * FROM eleitor"), 0);
    EXPECT_EQ(contar("SELECT * FROM Tab_Situacao_Voto"), 0);
}

// Two people with the same name, birth date and profession, each with a birthday entry (event 1),
// a profession-day entry (event 2) and both marks set. Clearing by name or by day instead of by
// code would hit the namesake too.
struct AgendaMarks : PersonWindowSave {
    qint64 p = 0, xara = 0;
    void SetUp() override
    {
        // The base set-up comes first because it inserts profession 1, to which both people refer
        // and whose day, 18/10, is the one used for their event 2 entries.
        PersonWindowSave::SetUp();
        const QString marcado = "Nasc = '1980-05-10', Cod_profissao = 1, Nasc_Atualizado = 1, Profissao_Atualizado = 1";
        p = pessoa("José Lima", marcado);
        xara = pessoa("José Lima", marcado);
        for (qint64 c : {p, xara}) {
            agenda(c, 1, "10/05");
            agenda(c, 2, "18/10");
        }
    }
    int entradas(qint64 c, int evento)
    {
        return contar(QString("SELECT * FROM Agenda WHERE Cod_eleitor = %1 AND Evento_ID = %2").arg(c).arg(evento));
    }
    void namesakeUntouched()
    {
        EXPECT_EQ(entradas(xara, 1), 1);
        EXPECT_EQ(entradas(xara, 2), 1);
        EXPECT_TRUE(linha(xara).yesNo("Nasc_Atualizado"));
        EXPECT_TRUE(linha(xara).yesNo("Profissao_Atualizado"));
    }
};

TEST_F(AgendaMarks, ChangedBirthDateClearsOnlyTheBirthdayOfThisPerson)
{
    // The birthday entry on the old day, or moved since to another day in the entry window.
    for (const char *dia : {"10/05", "25/05"}) {
        SCOPED_TRACE(dia);
        Db_Principal().execSql(QString("UPDATE eleitor SET Nasc = '1980-05-10', Nasc_Atualizado = 1 WHERE Cod_eleitor = %1").arg(p),
                               db::WriteMode::FailOnError);
        // The previous pass ended with this entry and its mark removed, so each pass first puts
        // the person back to the starting state with exactly one birthday entry.
        Db_Principal().execSql(QString("DELETE FROM Agenda WHERE Cod_eleitor = %1 AND Evento_ID = 1").arg(p),
                               db::WriteMode::FailOnError);
        agenda(p, 1, dia);
        Frm_Eleitor w;
        abrir(w, QString::number(p));
        w.Txt_Nasc->setText("11/05/1980");
        ASSERT_TRUE(w.salvar());
        // The entry on 25/05 does not match the old birth date of 10/05, yet it goes as well: the
        // removal is by person and event, not by day.
        EXPECT_EQ(entradas(p, 1), 0);
        EXPECT_EQ(entradas(p, 2), 1);
        EXPECT_FALSE(linha(p).yesNo("Nasc_Atualizado"));
        EXPECT_TRUE(linha(p).yesNo("Profissao_Atualizado"));
        namesakeUntouched();
    }
}

// In the first pass no date is typed at all, and the birthday mark is still cleared. After such a
// load Data_Anterior is empty while the box reads "__/__/____".
TEST_F(AgendaMarks, APersonLoadedWithoutABirthDateAlwaysRunsTheBirthdayStep)
{
    for (const QString nasc : {QString("__/__/____"), QString("11/05/1980")}) {
        SCOPED_TRACE(s(nasc));
        const qint64 q = pessoa("Ana Sem Data", "Cod_profissao = 1, Nasc_Atualizado = 1, Profissao_Atualizado = 1");
        agenda(q, 2, "18/10");
        Frm_Eleitor w;
        // The same window shows a dated person first, so a date left over from that one would be
        // noticed when the second person is saved.
        abrir(w, QString::number(p));  // a person with a birth date loaded first
        abrir(w, QString::number(q));
        w.Txt_Nasc->setText(nasc);
        ASSERT_TRUE(w.salvar());
        EXPECT_FALSE(linha(q).yesNo("Nasc_Atualizado"));
        EXPECT_TRUE(linha(q).yesNo("Profissao_Atualizado"));
        EXPECT_EQ(entradas(q, 2), 1);
        EXPECT_EQ(entradas(p, 1), 1);
        EXPECT_TRUE(linha(p).yesNo("Nasc_Atualizado"));
    }
}

TEST_F(AgendaMarks, ChangedProfessionClearsOnlyTheProfessionDayOfThisPerson)
{
    Frm_Eleitor w;
    abrir(w, QString::number(p));
    // Goes from Médico (1) to Professor (2). Only the event 2 entry and its mark depend on the
    // profession, so the birthday ones must survive.
    escolher(w.Cbo_Profissao, "Professor");
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(entradas(p, 1), 1);
    EXPECT_EQ(entradas(p, 2), 0);
    EXPECT_TRUE(linha(p).yesNo("Nasc_Atualizado"));
    EXPECT_FALSE(linha(p).yesNo("Profissao_Atualizado"));
    namesakeUntouched();
}

TEST_F(AgendaMarks, UnchangedSaveAndNewNamesakeKeepEveryEntry)
{
    {
        Frm_Eleitor w;
        abrir(w, QString::number(p));
        ASSERT_TRUE(w.salvar());
    }
    {
        // A new person of the same name, saved after the window showed another profession.
        Frm_Eleitor w;
        abrir(w, QString::number(p));
        // Clearing puts the window back into insert mode. The save that follows must add a person
        // and not treat "Professor" as a change of the profession shown before, which would remove
        // the entries of p.
        w.limpar();
        w.Txt_Nome->setTXTUSUARIO("José Lima");
        w.Txt_Nasc->setText("01/01/1990");
        escolher(w.Cbo_Profissao, "Professor");
        ASSERT_TRUE(w.salvar());
    }
    EXPECT_EQ(entradas(p, 1), 1);
    EXPECT_EQ(entradas(p, 2), 1);
    EXPECT_TRUE(linha(p).yesNo("Nasc_Atualizado"));
    namesakeUntouched();
}

// The status is taken from whichever button is not hidden. The last four cases settle the ties:
// Cmd_certo wins over Cmd_nao, that over Cmd_incerto, and Cmd_emaberto or no button at all gives
// 0.
TEST_F(PersonWindowSave, VoteStatusFollowsTheVisibleButton)
{
    struct Caso {
        bool certo, nao, incerto, aberto;
        int tipo;
    };
    const Caso casos[] = {{true, false, false, false, 2}, {false, true, false, false, 3},
                          {false, false, true, false, 1}, {false, false, false, true, 0},
                          {true, true, true, true, 2},    {false, true, true, true, 3},
                          {false, false, true, true, 1},  {false, false, false, false, 0}};
    int n = 0;
    for (const auto &c : casos) {
        Frm_Eleitor w;
        // Each case gets a name of its own because the status is found again through the person's
        // name.
        const QString nome = QString("Pessoa %1").arg(++n);
        w.Txt_Nome->setTXTUSUARIO(nome);
        w.Cmd_certo->setHidden(!c.certo);
        w.Cmd_nao->setHidden(!c.nao);
        w.Cmd_incerto->setHidden(!c.incerto);
        w.Cmd_emaberto->setHidden(!c.aberto);
        ASSERT_TRUE(w.salvar());
        auto v = Db_Principal().sql("SELECT v.Tipo_VOTO FROM Tab_Situacao_Voto v JOIN eleitor e ON e.Cod_eleitor = v.ID_Eleitor WHERE e.Nome = :n")
                     .setText("n", nome).open();
        ASSERT_EQ(v.RecordCount(), 1);
        EXPECT_EQ(v.integer("Tipo_VOTO"), c.tipo) << s(nome);
    }
}

// Adds nothing to the fixture; the separate type gives the deletion tests their own suite name.
struct PersonWindowDelete : PersonWindowSave {};

TEST_F(PersonWindowDelete, AsksFirstAndRemovesThePersonWithItsOwnRows)
{
    const qint64 c = pessoa("Rita Dias", "Nasc = '1970-03-04'");
    const qint64 xara = pessoa("Rita Dias", "Nasc = '1970-03-04'");
    // Both people get rows in the same five tables, so the test can tell deleting by code from
    // deleting by name or by date.
    for (qint64 k : {c, xara}) {
        agenda(k, 1, "04/03");
        agenda(k, 2, "18/10");
        Db_Principal().sql("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO) VALUES (:c, 2)").setInt("c", k).execute();
        Db_Principal().sql("INSERT INTO Tab_DEP (Cod_Eleitor, Nome) VALUES (:c, 'Filho')").setInt("c", k).execute();
        Db_Principal().sql("INSERT INTO TAB_BENS (Cod_Eleitor, Tipo) VALUES (:c, 'Carro')").setInt("c", k).execute();
        Db_Principal().sql("INSERT INTO TAB_DADOS_SOCIAIS (Cod_eleitor_dep, Renda) VALUES (:c, '1')").setInt("c", k).execute();
    }
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    // The answer is queued before the call because the question is asked inside excluir. After
    // "no" both people must still be there.
    msgs.responder(ui::Resposta::Nao);
    EXPECT_FALSE(w.excluir());
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "Deseja Realmente Excluir o Registro?");
    EXPECT_EQ(s(msgs.registro[0].titulo), "Exclusão");
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(msgs.registro[0].botoes, ui::Botoes::SimNao);
    EXPECT_EQ(contar("SELECT * FROM eleitor"), 2);

    msgs.responder(ui::Resposta::Sim);
    EXPECT_TRUE(w.excluir());
    // Two messages in all, one question for each attempt: a completed deletion adds no message of
    // its own.
    EXPECT_EQ(msgs.registro.size(), 2);
    EXPECT_EQ(linha(c).RecordCount(), 0);
    // Each text is a table with its key column, completed by "= code" below. The column is spelled
    // out because it differs between tables, for example ID_Eleitor and Cod_eleitor_dep.
    for (const char *t : {"Agenda WHERE Cod_eleitor", "Tab_Situacao_Voto WHERE ID_Eleitor", "Tab_DEP WHERE Cod_Eleitor",
                          "TAB_BENS WHERE Cod_Eleitor", "TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep"}) {
        EXPECT_EQ(contar(QString("SELECT * FROM %1 = %2").arg(t).arg(c)), 0) << t;
        EXPECT_GE(contar(QString("SELECT * FROM %1 = %2").arg(t).arg(xara)), 1) << t;
    }
    EXPECT_EQ(s(w.Txtcod->TXTUSUARIO()), "");
    EXPECT_FALSE(w.BT_excluir->isEnabled());
}

TEST_F(PersonWindowDelete, RefusedWhileSomeoneIsLinkedToThePerson)
{
    const qint64 c = pessoa("Carlos Lider");
    // The link is held by the other person's row, in Cabo_eleitoral. The refusal names that person
    // so the user knows whom to unlink.
    pessoa("Liderado Um", "Cabo_eleitoral = " + QString::number(c));
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    EXPECT_FALSE(w.excluir());
    EXPECT_EQ(s(ultima()), "Este eleitor esta relacionado com o eleitor Liderado Um\rNão sera possível excluir este eleitor");
    EXPECT_EQ(msgs.registro.last().icone, ui::Icone::Informacao);
    EXPECT_EQ(linha(c).RecordCount(), 1);
}

TEST_F(PersonWindowDelete, NeedsThePermission)
{
    const qint64 c = pessoa("Rita Dias");
    // Opening the person remains possible without this permission; only the deletion is refused,
    // and the row stays.
    Db_Principal().execSql("UPDATE Passwords SET AUT_Cad_Exc = 0", db::WriteMode::FailOnError);
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    EXPECT_FALSE(w.excluir());
    EXPECT_EQ(s(ultima()), "Usuário sem Permissões");
    EXPECT_EQ(linha(c).RecordCount(), 1);
}

}  // namespace
