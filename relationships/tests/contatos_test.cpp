// The contacts window: a person by code or name, saving, changing and deleting a contact, the
// pending and resolved lists, the checks and rights, and the contacts of a deleted person.
#include "vinculos_comum.h"

#include "OutraEstacao.h"

#include "Rivo_Text.h"
#include "contatos/Frm_Relacionamentos.h"
#include "eleitor/Frm_Eleitor.h"
#include "pesquisa/Pesquisa.h"
#include "ui/QuindleButton.h"
#include "ui/Tessid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace jov::relationships::teste {
namespace {

// Exercises the contacts window against real rows of Relacao, with two people, Ana and Bia,
// created for each test. A test usually opens a person, fills the fields, saves, and then reads
// the row back with linha instead of trusting the window. Executado decides which list a contact
// is in: 0 is pending, 1 resolved. After a successful save or deletion the window returns to the
// mode for a new contact, so a later step has to load the person or contact again.
struct Contatos : RelacoesFixture {
    qint64 ana = 0, bia = 0;
    void SetUp() override
    {
        RelacoesFixture::SetUp();
        ana = pessoa(QStringLiteral("ANA COSTA"));
        bia = pessoa(QStringLiteral("BIA SOUZA"));
    }
    std::unique_ptr<Frm_Relacionamentos> abrir() { return std::make_unique<Frm_Relacionamentos>(); }
    // A missing text stops this helper but not the calling test, as a fatal assertion returns only
    // from the function it stands in.
    static void escolher(QComboBox *c, const QString &texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << s(texto);
        c->setCurrentIndex(i);
    }
    // Fills a new contact for the person of `codigo`.
    static void preencher(Frm_Relacionamentos &w, qint64 codigo, const QString &assunto = QStringLiteral("Pediu uma vaga na creche"))
    {
        // The person is opened first because a code that nobody has clears the window, and would
        // take the other fields with it.
        w.abrirPessoa(QString::number(codigo));
        w.Txt_Data->setText(QStringLiteral("05/12/2026"));
        escolher(w.Cbo_Tipo_Contato, QStringLiteral("Visita"));
        w.Txtobs->setPlainText(assunto);
    }
    static db::Recordset linha(qint64 id)
    {
        return Db_Principal().sql("SELECT * FROM Relacao WHERE Id_Contato = :i").setInt("i", id).open();
    }
    // The contact just saved is taken to be the one with the highest Id_Contato, so this must be
    // called before another is added.
    static qint64 ultimoContato() { return Db_Principal().openSql("SELECT max(Id_Contato) AS m FROM Relacao").integer("m"); }
};

TEST_F(Contatos, ANewContactIsSavedWithoutSectorAndListsAsPending)
{
    auto w = abrir();
    EXPECT_EQ(w->SSTab1->currentIndex(), int(Frm_Relacionamentos::PaginaContatos));
    EXPECT_TRUE(w->Ck_Pen->isChecked());
    EXPECT_TRUE(w->Ck_Pen->font().bold());
    EXPECT_FALSE(w->BT_excluir->isEnabled());
    // The blanks at both ends are there to be trimmed: the row read back below holds the text
    // without them, and so does the solution.
    preencher(*w, ana, QStringLiteral("  Pediu uma vaga na creche  "));
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("ANA COSTA"));
    w->Txt_Solucao->setPlainText(QStringLiteral(" Falar com a diretora "));
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("227"));
    ASSERT_TRUE(w->salvar());
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Registro cadastrado com Sucesso !!!"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Mensagem"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Nenhum);
    db::Recordset r = linha(ultimoContato());
    EXPECT_EQ(r.integer("Id_Eleitor"), ana);
    // Shown as 05/12/2026 in the window, stored as 2026-12-05.
    EXPECT_EQ(r.text("Data"), QStringLiteral("2026-12-05"));
    // The code of the contact type: 2 is "Visita", as 1 is "Telefonema" and 3 is "E-mail" in the
    // next test.
    EXPECT_EQ(r.integer("OPT"), 2);
    EXPECT_EQ(r.text("Assunto"), QStringLiteral("Pediu uma vaga na creche"));
    EXPECT_EQ(r.text("Solucao"), QStringLiteral("Falar com a diretora"));
    // Zero stands for no sector. The pending list then shows a bare " / ", where sector 3 gives
    // "Saúde / Maria".
    EXPECT_EQ(r.integer("Enc_PARA"), 0);
    EXPECT_EQ(r.integer("Executado"), 0);
    // The window is empty again, for a new contact; the date stays.
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("INC"));
    EXPECT_TRUE(w->Txtcod->Text().isEmpty());
    EXPECT_TRUE(w->Txt_Nome->Text().isEmpty());
    EXPECT_EQ(w->Grid_Relac->linhas(), 0);
    EXPECT_EQ(w->Txt_Data->Text(), QStringLiteral("05/12/2026"));

    // Saving emptied the person's grid along with the fields, so the person is opened again to see
    // the new row.
    w->abrirPessoa(QString::number(ana));
    ASSERT_EQ(w->Grid_Relac->linhas(), 1);
    EXPECT_EQ(w->Grid_Relac->modelo()->linha(0),
              (QStringList{QString::number(ultimoContato()), QStringLiteral("Pendente"), QStringLiteral("05/12/2026"),
                           QString(), QStringLiteral("Visita")}));
    EXPECT_EQ(w->Grid_Relac->modelo()->corFundo(0, 1), QColor(255, 0, 0));
    // The list is looked at after switching to its page, where the new contact has to appear
    // without any explicit refresh.
    w->SSTab1->setCurrentIndex(Frm_Relacionamentos::PaginaPendentes);
    ASSERT_EQ(w->Grid_Pendencias->linhas(), 1);
    EXPECT_EQ(w->Grid_Pendencias->texto(0, 3), QStringLiteral("ANA COSTA"));
    EXPECT_EQ(w->Grid_Pendencias->texto(0, 4), QStringLiteral(" / "));
}

TEST_F(Contatos, ALoadedContactIsChangedAndMovesToTheResolvedList)
{
    // Two pending contacts of Ana, one with sector 3 and one without, and a resolved one of Bia,
    // so that each list and the sector box have something to tell apart.
    const qint64 c1 = contato(ana, QStringLiteral("2026-11-02"), 1, QStringLiteral("Buraco na rua"), 3);
    const qint64 c2 = contato(ana, QStringLiteral("2026-11-20"), 3, QStringLiteral("Convite"), 0);
    const qint64 c3 = contato(bia, QStringLiteral("2026-10-01"), 2, QStringLiteral("Já resolvido"), 1, true);
    auto w = abrir();
    w->SSTab1->setCurrentIndex(Frm_Relacionamentos::PaginaPendentes);
    EXPECT_EQ(coluna(w->Grid_Pendencias, 0), (QStringList{QString::number(c1), QString::number(c2)}));
    EXPECT_EQ(w->Grid_Pendencias->texto(0, 4), QStringLiteral("Saúde / Maria"));
    w->SSTab1->setCurrentIndex(Frm_Relacionamentos::PaginaResolvidos);
    EXPECT_EQ(coluna(w->Grid_Tarefas, 3), QStringList{QStringLiteral("BIA SOUZA")});

    // A double click on the pending list loads the contact on the contacts page.
    w->SSTab1->setCurrentIndex(Frm_Relacionamentos::PaginaPendentes);
    // The signal is emitted directly in place of a mouse double click; row 0 is c1.
    emit w->Grid_Pendencias->linhaDuploClique(0, 3);
    EXPECT_EQ(w->SSTab1->currentIndex(), int(Frm_Relacionamentos::PaginaContatos));
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("ALT"));
    EXPECT_TRUE(w->BT_excluir->isEnabled());
    EXPECT_EQ(w->Txtcod->Text(), QString::number(ana));
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("ANA COSTA"));
    EXPECT_EQ(w->Txt_Data->Text(), QStringLiteral("02/11/2026"));
    EXPECT_EQ(w->Cbo_Tipo_Contato->currentText(), QStringLiteral("Telefonema"));
    EXPECT_EQ(w->Cbo_Setor->currentText(), QStringLiteral("Saúde / Maria"));
    EXPECT_EQ(w->Txtobs->toPlainText(), QStringLiteral("Buraco na rua"));
    EXPECT_EQ(w->Grid_Relac->linhas(), 2);
    // Loading one without a sector afterwards leaves the sector list empty.
    emit w->Grid_Relac->linhaDuploClique(0, 1);  // newest first: c2
    EXPECT_EQ(w->Txt_Nota->text(), QString::number(c2));
    // The contact loaded before had sector 3. Had the box kept it, saving this contact would have
    // given it a sector it never had.
    EXPECT_EQ(w->Cbo_Setor->currentIndex(), -1);
    EXPECT_EQ(w->Cbo_Tipo_Contato->currentText(), QStringLiteral("E-mail"));

    w->carregarContato(QString::number(c1));
    // Click goes through the button's own handling, so the pending choice is released and the bold
    // font moves to the one chosen.
    w->Ck_OK->click();
    EXPECT_TRUE(w->Ck_OK->font().bold());
    EXPECT_FALSE(w->Ck_Pen->font().bold());
    w->Txt_Solucao->setPlainText(QStringLiteral("Tapado"));
    msgs->limpar();
    ASSERT_TRUE(w->salvar());
    EXPECT_EQ(ultima(), QStringLiteral("Registro Alterado com Sucesso !!!"));
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("INC"));
    db::Recordset r = linha(c1);
    EXPECT_EQ(r.integer("Executado"), 1);
    EXPECT_EQ(r.text("Solucao"), QStringLiteral("Tapado"));
    // The sector comes back from the box unchanged, and the count of 3 below shows that the row
    // was updated, not inserted anew.
    EXPECT_EQ(r.integer("Enc_PARA"), 3);
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 3);
    w->SSTab1->setCurrentIndex(Frm_Relacionamentos::PaginaResolvidos);
    EXPECT_EQ(coluna(w->Grid_Tarefas, 0), (QStringList{QString::number(c1), QString::number(c3)}));
}

TEST_F(Contatos, DeletingAsksAndSaysWhenNothingWasThere)
{
    const qint64 c = contato(ana, QStringLiteral("2026-11-02"), 1, QStringLiteral("Buraco"));
    auto w = abrir();
    w->excluir();  // no contact loaded: nothing
    EXPECT_TRUE(msgs->registro.isEmpty());
    w->carregarContato(QString::number(c));
    // Answers the next question with No. The deletion after it finds no prepared answer and gets
    // Yes, the default of these tests.
    msgs->responder(ui::Resposta::Nao);
    EXPECT_FALSE(w->excluir());
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Deseja Realmente Excluir o Registro?"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Exclusão"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 1);
    EXPECT_TRUE(w->excluir());  // Yes
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 0);
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("INC"));
    EXPECT_FALSE(w->BT_excluir->isEnabled());

    // Deleted meanwhile at another workstation: the delete and the change say so.
    const qint64 d = contato(ana, QStringLiteral("2026-11-03"), 1, QStringLiteral("Outro"));
    w->carregarContato(QString::number(d));
    // The row goes while the window still holds its code, as when someone else deletes it after it
    // was loaded here.
    exec(QStringLiteral("DELETE FROM Relacao WHERE Id_Contato = %1").arg(d));
    msgs->limpar();
    EXPECT_FALSE(w->salvar());
    EXPECT_EQ(ultima(), QStringLiteral("Este contato não existe mais na base de dados; nada foi alterado."));
    msgs->limpar();
    // The refused save must have left the contact loaded: with none loaded, deleting ends without
    // any message, as at the start of this test.
    EXPECT_FALSE(w->excluir());
    EXPECT_EQ(ultima(), QStringLiteral("Este contato não existe mais na base de dados; nada foi excluído."));
}

TEST_F(Contatos, RequiredFieldsAreCheckedInOrder)
{
    auto w = abrir();
    struct Caso { std::function<void()> preparar; QString mensagem; };
    // The steps share one window and build on each other, so their order matters: each supplies
    // what the step before was refused for, and the check moves on to the next field.
    const std::vector<Caso> casos = {
        {[] {}, QStringLiteral("Favor preencher nome da pessoa")},
        {[&] { w->abrirPessoa(QString::number(ana)); }, QStringLiteral("Favor preencher o tipo do contato")},
        {[&] { escolher(w->Cbo_Tipo_Contato, QStringLiteral("Visita")); }, QStringLiteral("Favor preencher Data da ocorrência")},
        {[] {}, QStringLiteral("Favor preencher o asssunto")},  // the date became today
    };
    // Emptied once, before the loop. The third save complains about the missing date and fills in
    // today's, so the fourth step has nothing to prepare and reaches the subject.
    w->Txt_Data->setText(QString());
    for (const Caso &c : casos) {
        c.preparar();
        msgs->limpar();
        EXPECT_FALSE(w->salvar());
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_EQ(msgs->registro[0].texto, c.mensagem);
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
    }
    // Today is 10/12/2026 for these tests, the date the refused save put in the box.
    EXPECT_EQ(w->Txt_Data->Text(), QStringLiteral("10/12/2026"));
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 0);
}

TEST_F(Contatos, EachRightIsCheckedOnItsOwn)
{
    const qint64 c = contato(ana, QStringLiteral("2026-11-02"), 1, QStringLiteral("Buraco"));
    struct Caso { const char *flag; std::function<bool(Frm_Relacionamentos &)> acao; };
    // Each action is complete apart from the right, so a refusal can come from nowhere else.
    const std::vector<Caso> casos = {
        {"AUT_Con_INC", [this](Frm_Relacionamentos &w) { preencher(w, ana); return w.salvar(); }},
        {"AUT_Con_ALT", [c](Frm_Relacionamentos &w) { w.carregarContato(QString::number(c)); w.Txtobs->setPlainText(QStringLiteral("Mudou")); return w.salvar(); }},
        {"AUT_Con_Exc", [c](Frm_Relacionamentos &w) { w.carregarContato(QString::number(c)); return w.excluir(); }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.flag);
        // Taken away before the window is opened, so the window never sees the right granted.
        semPermissao(k.flag);
        auto w = abrir();
        msgs->limpar();
        EXPECT_FALSE(k.acao(*w));
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Usuário sem Permissões"));
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Critico);
        // One contact before and after: an insertion that got through would give 2, a deletion 0.
        // The subject check covers the change.
        EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 1);
        EXPECT_EQ(linha(c).text("Assunto"), QStringLiteral("Buraco"));
        // The right is given back so that the next case lacks its own right and no other.
        exec(QStringLiteral("UPDATE Passwords SET %1 = 1 WHERE Cod_user = 1").arg(QLatin1String(k.flag)));
    }
}

TEST_F(Contatos, PersonByCodeAndByName)
{
    auto w = abrir();
    // A code nobody has: the message, and the window cleared.
    w->Txt_Solucao->setPlainText(QStringLiteral("algo"));
    w->abrirPessoa(QStringLiteral("999"));
    EXPECT_EQ(ultima(), QStringLiteral("Pessoa Não encontrada"));
    EXPECT_TRUE(w->Txtcod->Text().isEmpty());
    EXPECT_TRUE(w->Txt_Solucao->toPlainText().isEmpty());
    // Codes above 99 999 are taken whole.
    exec("INSERT INTO eleitor (Cod_eleitor, Nome, Nome_Chave) VALUES (1234567, 'CÉSAR GRANDE', 'CESAR GRANDE')");
    w->abrirPessoa(QStringLiteral("1234567"));
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("CÉSAR GRANDE"));
    // Leaving the name box finds the person of that name.
    w->Txt_Nome->setTXTUSUARIO(QStringLiteral("BIA SOUZA"));
    w->saiNome();
    EXPECT_EQ(w->Txtcod->Text(), QString::number(bia));
    msgs->limpar();
    // With a name nobody has, the box is emptied, so no unmatched name is left standing beside a
    // code.
    w->Txt_Nome->setTXTUSUARIO(QStringLiteral("NINGUÉM"));
    w->saiNome();
    EXPECT_EQ(ultima(), QStringLiteral("Pessoa Não encontrada"));
    EXPECT_TRUE(w->Txt_Nome->Text().isEmpty());
}

TEST_F(Contatos, ThePickedNamesakeIsSavedUnlessTheNameIsTypedAgain)
{
    // A second person of exactly the same name, whom a lookup by name alone could not tell from
    // the first.
    const qint64 ana2 = pessoa(QStringLiteral("ANA COSTA"));
    auto w = abrir();
    // The person search hands the second ANA COSTA back (search mode 2).
    registry::entregarCodigo(2, QString());  // the window is not registered as open: nothing
    // From here the registry finds the window, and the same delivery that did nothing before now
    // returns it.
    ui::Janelas::adotar(w.get());
    ASSERT_EQ(registry::entregarCodigo(2, QString::number(ana2)), w.get());
    // Delivering the code fills the box; this runs what leaving the box would do and brings the
    // name.
    registry::executarSaida(2, w.get());
    EXPECT_EQ(w->Txt_Nome->Text(), QStringLiteral("ANA COSTA"));
    // Leaving the name box normally searches by name and could land on the first ANA COSTA. As the
    // name is unchanged since the pick, ana2 has to remain.
    w->saiNome();  // the name as picked: the code stays
    EXPECT_EQ(w->Txtcod->Text(), QString::number(ana2));
    w->Txt_Data->setText(QStringLiteral("01/12/2026"));
    escolher(w->Cbo_Tipo_Contato, QStringLiteral("Visita"));
    w->Txtobs->setPlainText(QStringLiteral("Reunião"));
    ASSERT_TRUE(w->salvar());
    EXPECT_EQ(linha(ultimoContato()).integer("Id_Eleitor"), ana2);

    // A name typed over the pick and saved at once names that person.
    preencher(*w, ana2);
    // The name box is not left before saving, so the save itself must resolve the typed name.
    // Otherwise the contact would go to ana2, whose code is still shown.
    w->Txt_Nome->setTXTUSUARIO(QStringLiteral("BIA SOUZA"));
    ASSERT_TRUE(w->salvar());
    EXPECT_EQ(linha(ultimoContato()).integer("Id_Eleitor"), bia);
    // Takes the window out again before the unique_ptr destroys it, undoing the adoption above.
    ui::Janelas::esconder(w.get());
}

// F5 pressed right after a code was typed over the person shown: the save looks the code up
// as leaving the box would have.
TEST_F(Contatos, ACodeTypedAndSavedAtOnceNamesThePersonOfThatCode)
{
    struct Caso {
        const char *nome;
        QString codigo;
        QStringList mensagens;
        qint64 gravadoPara;  // 0: nothing saved
        QString nomeMostrado;
    };
    // On success the window is emptied, so no name is expected. On refusal the name of the person
    // opened first is still there, although the code box was typed over.
    const Caso casos[] = {
        {"another person's code", QString::number(bia), {QStringLiteral("Registro cadastrado com Sucesso !!!")}, bia, QString()},
        {"a code nobody has", QStringLiteral("999"), {QStringLiteral("Pessoa Não encontrada")}, 0, QStringLiteral("ANA COSTA")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, so the count below is 1 or 0 for that case alone.
        exec("DELETE FROM Relacao");
        auto w = abrir();
        preencher(*w, ana);
        // The leave handler is deliberately not called; the code is changed and the save follows
        // directly.
        w->Txtcod->setTXTUSUARIO(c.codigo);
        msgs->limpar();
        EXPECT_EQ(w->salvar(), c.gravadoPara != 0);
        EXPECT_EQ(msgs->textos(), c.mensagens);
        EXPECT_EQ(contar("SELECT 1 FROM Relacao"), c.gravadoPara ? 1 : 0);
        if (c.gravadoPara)
            EXPECT_EQ(linha(ultimoContato()).integer("Id_Eleitor"), c.gravadoPara);
        // Refused, the window keeps what was typed.
        EXPECT_EQ(w->Txt_Nome->Text(), c.nomeMostrado);
        // Unlike opening an unknown code, which clears the window, a save refused for that reason
        // keeps the subject, so the text need not be typed again.
        EXPECT_EQ(w->Txtobs->toPlainText(), c.gravadoPara ? QString() : QStringLiteral("Pediu uma vaga na creche"));
    }
}

TEST_F(Contatos, APersonDeletedWithContactsLeavesThemListed)
{
    const qint64 c = contato(bia, QStringLiteral("2026-11-02"), 1, QStringLiteral("Buraco"));
    {
        auto *p = new registry::Frm_Eleitor;
        ui::Janelas::adotar(p);
        p->Txtcod->setTXTUSUARIO(QString::number(bia));
        // Leaving the code box loads the person, which the deletion below acts on.
        p->saiCodigo();
        ASSERT_TRUE(p->excluir());  // answered Yes
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT 1 FROM eleitor WHERE Cod_eleitor = %1").arg(bia)), 0);
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 1);
    auto w = abrir();
    w->SSTab1->setCurrentIndex(Frm_Relacionamentos::PaginaPendentes);
    ASSERT_EQ(w->Grid_Pendencias->linhas(), 1);
    // The contact outlives its person, so the row is listed with an empty name instead of dropping
    // out of the list.
    EXPECT_EQ(w->Grid_Pendencias->texto(0, 3), QString());
    msgs->limpar();
    emit w->Grid_Pendencias->linhaDuploClique(0, 2);
    // Loading such a contact must not raise "Pessoa Não encontrada", or it could not be opened and
    // deleted as below.
    EXPECT_TRUE(msgs->registro.isEmpty());
    EXPECT_EQ(w->Txt_Nota->text(), QString::number(c));
    EXPECT_EQ(w->Txtobs->toPlainText(), QStringLiteral("Buraco"));
    EXPECT_TRUE(w->excluir());
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 0);
}

TEST_F(Contatos, JumpsPrintGateAndInclui_Novo)
{
    // Withdrawn before the window is built, because the two buttons are checked as they stand
    // right after opening.
    semPermissao("AUT_cad");
    auto w = abrir();
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    // No person has been opened, so printing stops at this message.
    w->imprimir();
    EXPECT_EQ(ultima(), QStringLiteral("Favor Preencher o Nome da pessoa !!!"));
    // "Inclui novo" beside the type shows the contact-type editor and reads the list again.
    exibicao->roteiro(QStringLiteral("Frm_Contatos"), [](QDialog &) {
        exec("INSERT INTO TAB_SIT_CONTATO (Descr) VALUES ('Carta')");
    });
    w->incluiTipo();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Contatos")});
    EXPECT_GE(w->Cbo_Tipo_Contato->findText(QStringLiteral("Carta")), 0);
    EXPECT_EQ(w->Cbo_Tipo_Contato->currentIndex(), -1);
}

TEST_F(Contatos, ALockHeldElsewhereIsToldAndNoLockIsHeldWhileAMessageShows)
{
    auto w = abrir();
    // Filled before the lock is taken, since opening the person reads the database.
    preencher(*w, ana);
    Db_Principal().setBusyTimeout(0);
    {
        jov::testing::Travada travada(bases().Caminho_Base);
        msgs->limpar();
        EXPECT_FALSE(w->salvar());
        ASSERT_FALSE(msgs->registro.isEmpty());
        EXPECT_TRUE(ultima().contains(QStringLiteral("Base de dados ocupada por outra estação; tente novamente."))) << s(ultima());
        // The rights are also read from the database; a read that fails for the lock must not pass
        // for a right that is missing.
        EXPECT_FALSE(msgs->textos().contains(QStringLiteral("Usuário sem Permissões")));
        // Looking the person up meanwhile says why, and is no "Pessoa Não encontrada".
        msgs->limpar();
        w->abrirPessoa(QString::number(bia));
        EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Base de dados ocupada por outra estação; tente novamente.")});
        // The code asked for stays in the box and the subject is kept, so the lookup can be
        // repeated once the database is free.
        EXPECT_EQ(w->Txtcod->Text(), QString::number(bia));
        EXPECT_EQ(w->Txtobs->toPlainText(), QStringLiteral("Pediu uma vaga na creche"));
    }
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 0);
    // The three cases form a chain: the first saves a contact, the second changes it and the third
    // deletes it, which leaves the table empty at the end. The code is looked up inside each
    // action, because the contact does not exist yet when this table is built.
    const std::vector<jov::testing::CasoGravacao> casos = {
        {"Frm_Relacionamentos", "salvar um contato novo",
         [&] {
             preencher(*w, ana);
             EXPECT_TRUE(w->salvar());
         },
         "Registro cadastrado com Sucesso !!!"},
        {"Frm_Relacionamentos", "salvar um contato carregado",
         [&] {
             w->carregarContato(QString::number(ultimoContato()));
             w->Txtobs->setPlainText(QStringLiteral("Pediu duas vagas"));
             EXPECT_TRUE(w->salvar());
         },
         "Registro Alterado com Sucesso !!!"},
        {"Frm_Relacionamentos", "excluir",
         [&] {
             w->carregarContato(QString::number(ultimoContato()));
             EXPECT_TRUE(w->excluir());
         },
         "Deseja Realmente Excluir o Registro?", {ui::Resposta::Sim}},
    };
    jov::testing::conferirMensagensSemTrava(bases().Caminho_Base, casos);
    EXPECT_EQ(contar("SELECT 1 FROM Relacao"), 0);
}

}  // namespace
}  // namespace jov::relationships::teste
