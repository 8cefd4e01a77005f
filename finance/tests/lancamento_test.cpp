// The entry tab: saving, loading, changing and deleting one entry, its field checks and rights.
#include "BaseFinanceiro.h"

#include "ui/Formularios.h"
#include "ui/QuindleButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace jov::finance::teste {
namespace {

// Each test drives a finance window through its boxes and handlers and then checks what reached
// the database, the message log or the boxes. Rows are seeded first, abrir() then creates the
// window w, preencher() fills a valid entry, and salvar(), excluir() or a leave handler does the
// work. Tables are read back through ultimo() and contar(), messages through msgs. The message log
// grows across a test, so msgs->limpar() has to come before a step whose messages are compared as
// a whole. Tests that check focus or visibility must show the window first, and activate it for
// focus.
class Lancamentos : public BaseFinanceiro {};

// Takes the row with the highest id, which is the newest one after an insert. After an update it
// is the changed row only while the table holds that single row.
db::Recordset ultimo()
{
    return Db_Principal().openSql(QStringLiteral("SELECT * FROM financeiro ORDER BY id DESC LIMIT 1"));
}

TEST_F(Lancamentos, ListsFillInTheirOrderWithABlankFirstItemOnlyWhenTheTableHasRows)
{
    // Inserted against the alphabet, so that Combustível at position 1 proves the list is sorted
    // and does not follow the ids.
    tipoDespesa(QStringLiteral("Gráfica"));
    tipoDespesa(QStringLiteral("Combustível"));
    inserir(QStringLiteral("INSERT INTO tipo_pagto (desc_pagto) VALUES ('Cheque')"));
    abrir();
    // Two types plus the blank first item make three; the single payment form below makes two in
    // the same way.
    ASSERT_EQ(w->Cbo_Tipo_Desp->count(), 3);
    EXPECT_EQ(w->Cbo_Tipo_Desp->itemText(0), QString());
    EXPECT_EQ(w->Cbo_Tipo_Desp->itemText(1), QStringLiteral("Combustível"));
    EXPECT_EQ(w->Cbo_Tipo_Desp->itemText(2), QStringLiteral("Gráfica"));
    // Nothing chosen is -1, which is not the same as the blank item at position 0.
    EXPECT_EQ(w->Cbo_Tipo_Desp->currentIndex(), -1);
    EXPECT_EQ(w->Cbo_Forma->count(), 2);
    EXPECT_EQ(w->Cbo_Tipo_DOC->count(), 0);  // an empty table: no items at all
    EXPECT_EQ(w->Txt_Valor->Text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("255"));
    EXPECT_TRUE(w->OPT_TIPO_1->isChecked());
    EXPECT_TRUE(w->PJ->isChecked());
    EXPECT_EQ(w->LblCPF_CNPJ->text(), QStringLiteral("CNPJ"));
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("__.___.___/____-__"));
}

TEST_F(Lancamentos, ASaveStoresKeysCentsAndAnIsoDateThenClearsButKeepsTheChoices)
{
    const qint64 grafica = tipoDespesa(QStringLiteral("Gráfica"));
    const qint64 nota = inserir(QStringLiteral("INSERT INTO tipo_documento (desc_doc) VALUES ('Nota fiscal')"));
    abrir();
    // Two thousands separators and two decimals: the text has to end up as 123456789 cents,
    // checked below.
    preencher(QStringLiteral("1.234.567,89"));
    w->Cbo_Tipo_Desp->setCurrentIndex(w->Cbo_Tipo_Desp->findText(QStringLiteral("Gráfica")));
    w->Cbo_Tipo_DOC->setCurrentIndex(w->Cbo_Tipo_DOC->findText(QStringLiteral("Nota fiscal")));
    w->Txt_Num->setText(QStringLiteral("NF 123"));
    // The person kind goes first because switching it changes the mask and blanks the number box;
    // a CPF typed before the click would be lost.
    w->PF->click();
    w->Txt_CNPJ->setText(QStringLiteral("529.982.247-25"));
    // The outer spaces are there to be trimmed: the row must hold just "panfletos".
    w->txt_OBS->setPlainText(QStringLiteral("  panfletos  "));
    w->salvar();

    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Cadastrado com Sucesso !!!"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Mensagem"));
    db::Recordset rs = ultimo();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("D"));
    EXPECT_EQ(rs.text(QStringLiteral("Data")), QStringLiteral("2026-03-10"));
    // The type is checked besides the figure, since integer() alone would not show whether the
    // column came back as a whole number or as text or a fraction.
    EXPECT_EQ(rs.value(QStringLiteral("Valor")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.integer(QStringLiteral("Valor")), 123456789);
    EXPECT_EQ(rs.integer(QStringLiteral("Tipo_DESP")), grafica);
    EXPECT_EQ(rs.integer(QStringLiteral("tipo_doc")), nota);
    // The payment list was left at -1, and that is stored as null, not as key 0.
    EXPECT_TRUE(rs.isNull(QStringLiteral("tipo_pagto")));
    EXPECT_EQ(rs.text(QStringLiteral("Num_DOC")), QStringLiteral("NF 123"));
    EXPECT_EQ(rs.text(QStringLiteral("CNPJ")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(rs.text(QStringLiteral("nome")), QStringLiteral("Gráfica Central"));
    EXPECT_EQ(rs.text(QStringLiteral("obs")), QStringLiteral("panfletos"));

    // Cleared, with the kind, the person kind and the period kept.
    EXPECT_TRUE(w->Opt_TIPO_2->isChecked());
    // As the person kind stays, the emptied number box shows the CPF mask and not the CNPJ mask of
    // a fresh window.
    EXPECT_TRUE(w->PF->isChecked());
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("___.___.___-__"));
    EXPECT_EQ(w->Txt_Dt_Ini->Text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(w->Txt_Dt_Fin->Text(), QStringLiteral("31/03/2026"));
    EXPECT_TRUE(w->Txt_Data->vazia());
    EXPECT_EQ(w->Txt_Valor->Text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Txt_nome->Text(), QString());
    EXPECT_EQ(w->Cbo_Tipo_Desp->currentIndex(), -1);
    EXPECT_TRUE(w->Txt_Cod->text().isEmpty());
    // Back in insert mode with deletion disabled, so the next save adds a second row and does not
    // touch the one just stored.
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("INC"));
    EXPECT_FALSE(w->BT_excluir->isEnabled());

    // The next debit needs no new choice; the blank first item stores no type.
    preencher(QStringLiteral("0,10"));
    w->Opt_TIPO_2->setChecked(true);
    // Position 0 is a real selection in the list, yet it must store null just like the -1 of the
    // payment list in the first save.
    w->Cbo_Tipo_Desp->setCurrentIndex(0);
    w->salvar();
    rs = ultimo();
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("D"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Tipo_DESP")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("CNPJ")));  // a blank mask is no value
    // 0,10 is ten cents; a mix-up of units would show up here as 0 or 1.
    EXPECT_EQ(rs.integer(QStringLiteral("Valor")), 10);
}

// One refused entry: the box contents, the person kind and the single message with its icon. nome
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Recusa {
    const char *nome;
    QString data, valor, cnpj;
    bool fisica;
    QString mensagem;
    ui::Icone icone;
};

class Recusas : public BaseFinanceiro, public ::testing::WithParamInterface<Recusa> {};

TEST_P(Recusas, NothingIsWrittenAndTheFieldSaysWhy)
{
    const Recusa &r = GetParam();
    abrir();
    preencher(r.valor);
    // Has to follow preencher(), which puts in a valid date of its own that would otherwise hide
    // the bad one.
    w->Txt_Data->setText(r.data);
    if (r.fisica)
        w->PF->click();
    // Set after the person kind, because the click on PF blanks this box.
    w->Txt_CNPJ->setText(r.cnpj);
    w->salvar();
    // Stops the test here if nothing was reported, since the next lines read element 0.
    ASSERT_FALSE(msgs->registro.isEmpty());
    EXPECT_EQ(msgs->registro[0].texto, r.mensagem);
    EXPECT_EQ(msgs->registro[0].icone, r.icone);
    // One message means that the checks stop at the first failure; the whole log is printed if
    // more turn up.
    EXPECT_EQ(msgs->registro.size(), 1) << msgs->textos().join(u'|').toStdString();
    EXPECT_EQ(contar(QStringLiteral("financeiro")), 0);
}

// Each case spoils one field and leaves the rest acceptable. An empty number is no fault, so the
// date and amount cases get past it. The icon follows the kind of fault: information for a missing
// value, critical for a malformed one, warning for wrong check digits. For 529.982.247 the
// weighted sums are 295 and 347, with remainders 9 and 6 modulo 11, giving the digits 2 and 5; the
// ending 26 is therefore wrong.
INSTANTIATE_TEST_SUITE_P(
    Campos, Recusas,
    ::testing::Values(
        Recusa{"SemData", QString(), QStringLiteral("10,00"), QString(), false, QStringLiteral("Favor Preencher a data!"),
               ui::Icone::Informacao},
        Recusa{"DataInexistente", QStringLiteral("30/02/2026"), QStringLiteral("10,00"), QString(), false,
               QStringLiteral("Data Inválida"), ui::Icone::Critico},
        Recusa{"DataPelaMetade", QStringLiteral("10/03/____"), QStringLiteral("10,00"), QString(), false,
               QStringLiteral("Data Inválida"), ui::Icone::Critico},
        Recusa{"ValorZero", QStringLiteral("10/03/2026"), QStringLiteral("0,00"), QString(), false,
               QStringLiteral("Favor Preencher o valor!"), ui::Icone::Informacao},
        Recusa{"ValorVazio", QStringLiteral("10/03/2026"), QString(), QString(), false,
               QStringLiteral("Favor Preencher o valor!"), ui::Icone::Informacao},
        Recusa{"ValorMalFormado", QStringLiteral("10/03/2026"), QStringLiteral("1.23,4"), QString(), false,
               QStringLiteral("Valor Inválido"), ui::Icone::Critico},
        Recusa{"CpfErrado", QStringLiteral("10/03/2026"), QStringLiteral("10,00"), QStringLiteral("529.982.247-26"), true,
               QStringLiteral("CPF Inválido"), ui::Icone::Aviso},
        Recusa{"CnpjErrado", QStringLiteral("10/03/2026"), QStringLiteral("10,00"), QStringLiteral("11.222.333/0001-82"),
               false, QStringLiteral("CNPJ Inválido"), ui::Icone::Aviso}),
    [](const ::testing::TestParamInfo<Recusa> &i) { return std::string(i.param.nome); });

TEST_F(Lancamentos, F5SavesTheEntryFromAnyTabAndRunsTheAmountsLeaveCheck)
{
    abrir();
    preencher(QStringLiteral("1234,5"));  // typed, the box never left
    // Without show() no child counts as visible, and the check that the save button is hidden on
    // another tab would prove nothing.
    w->show();
    w->Tab1->setCurrentIndex(2);
    EXPECT_FALSE(w->BT_salvar->isVisible());
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // The key goes to a label on the credits tab, away from the entry boxes. sendEvent() returns
    // after delivery, so the save is finished when the messages are read.
    QApplication::sendEvent(w->Lbl_Tot_cred, &f5);
    ASSERT_EQ(msgs->textos(), QStringList{QStringLiteral("Cadastrado com Sucesso !!!")});
    // "1234,5" is 1234,50, hence 123450 cents, although the amount box was not left by hand.
    EXPECT_EQ(ultimo().integer(QStringLiteral("Valor")), 123450);
    w->Tab1->setCurrentIndex(0);
    EXPECT_TRUE(w->BT_salvar->isVisible());
}

TEST_F(Lancamentos, AnEntryLoadsOnlyInsideThePeriodWithItsKindAndMask)
{
    const qint64 grafica = tipoDespesa(QStringLiteral("Gráfica"));
    tipoDespesa(QStringLiteral("Gráfica"));  // the same description twice: chosen by key
    // One struct is reused for three rows, so each later row keeps whatever is not set again: the
    // last is the CNPJ debit with another date.
    Lancamento l;
    l.tipo = QStringLiteral("C");
    l.valor = 123450;
    l.despesa = grafica;
    l.cnpj = QStringLiteral("529.982.247-25");
    l.nome = QStringLiteral("Doador");
    l.obs = QStringLiteral("evento");
    const qint64 cpf = lancar(l);
    l.tipo = QStringLiteral("D");
    l.cnpj = QStringLiteral("11.222.333/0001-81");
    const qint64 cnpj = lancar(l);
    // One day past the end of the period, 31/03/2026, which makes it the nearest date that must
    // not load.
    l.data = QStringLiteral("2026-04-01");
    const qint64 fora = lancar(l);

    abrir();
    // Debit is chosen beforehand so that loading the credit has to switch the option; otherwise
    // the check could pass by default.
    w->Opt_TIPO_2->setChecked(true);
    w->Txt_Cod->setText(QString::number(cpf));
    // The leave handler does the loading. It is called directly, so the test needs neither focus
    // nor a shown window.
    w->Txt_Cod_LostFocus();
    EXPECT_EQ(w->Modo_Edicao, QStringLiteral("ALT"));
    EXPECT_TRUE(w->BT_excluir->isEnabled());
    EXPECT_TRUE(w->OPT_TIPO_1->isChecked());
    EXPECT_TRUE(w->PF->isChecked());
    EXPECT_EQ(w->LblCPF_CNPJ->text(), QStringLiteral("CPF"));
    EXPECT_EQ(w->Txt_CNPJ->Mask(), QStringLiteral("###.###.###-##"));
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(w->Txt_Data->Text(), QStringLiteral("10/03/2026"));
    // Both types read "Gráfica", so only the key kept as item data can tell whether the right one
    // was chosen.
    EXPECT_EQ(w->Cbo_Tipo_Desp->currentData().toLongLong(), grafica);
    EXPECT_EQ(w->Txt_Valor->Text(), QStringLiteral("1234,5"));  // plain until the box is left
    EXPECT_EQ(w->Txt_nome->Text(), QStringLiteral("Doador"));
    EXPECT_EQ(w->txt_OBS->toPlainText(), QStringLiteral("evento"));

    // The second load has to turn kind, person kind and mask back again, with the first entry
    // still in the boxes.
    w->Txt_Cod->setText(QString::number(cnpj));
    w->Txt_Cod_LostFocus();
    EXPECT_TRUE(w->Opt_TIPO_2->isChecked());
    EXPECT_TRUE(w->PJ->isChecked());
    EXPECT_EQ(w->Txt_CNPJ->Mask(), QStringLiteral("##.###.###/####-##"));
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("11.222.333/0001-81"));

    // Outside the period: the code box is emptied and the fields stay.
    w->Txt_Cod->setText(QString::number(fora));
    w->Txt_Cod_LostFocus();
    EXPECT_TRUE(w->Txt_Cod->text().isEmpty());
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("11.222.333/0001-81"));

    // A blank or half-typed bound finds nothing, without a failure.
    for (const QString &fim : {QString(), QStringLiteral("31/03/____")}) {
        w->Txt_Dt_Fin->setText(fim);
        // This entry lies inside March and loaded a moment ago, so the bad bound is the one reason
        // it is not found now.
        w->Txt_Cod->setText(QString::number(cnpj));
        w->Txt_Cod_LostFocus();
        EXPECT_TRUE(w->Txt_Cod->text().isEmpty());
    }
    // Covers the whole test: a code that finds nothing is dropped silently, whether the entry is
    // out of range or the bound unusable.
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
}

TEST_F(Lancamentos, AChangeUpdatesTheRowAndAVanishedRowIsReportedNotCreated)
{
    Lancamento l;
    // The default entry is a debit, so choosing credit below changes the kind as well as the
    // amount.
    const qint64 id = lancar(l);
    abrir();
    w->Txt_Cod->setText(QString::number(id));
    w->Txt_Cod_LostFocus();
    w->Txt_Valor->setText(QStringLiteral("0,10"));
    w->OPT_TIPO_1->setChecked(true);
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Alterado com Sucesso !!!")});
    db::Recordset rs = ultimo();
    EXPECT_EQ(rs.integer(QStringLiteral("id")), id);
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("C"));
    EXPECT_EQ(rs.integer(QStringLiteral("Valor")), 10);

    // Loaded again so that the next save is once more a change of an existing row.
    w->Txt_Cod->setText(QString::number(id));
    w->Txt_Cod_LostFocus();
    // Removes the row behind the window's back, while its fields and code are still on screen.
    inserir(QStringLiteral("DELETE FROM financeiro"));
    msgs->limpar();
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Este lançamento não existe mais na base de dados; nada foi alterado.")});
    // A zero count shows that the failed change did not turn into an insert.
    EXPECT_EQ(contar(QStringLiteral("financeiro")), 0);
}

TEST_F(Lancamentos, DeleteAsksThenDeletesWithoutAMessage)
{
    const qint64 id = lancar(Lancamento{});
    abrir();
    w->excluir();  // nothing loaded: nothing happens
    EXPECT_TRUE(msgs->registro.isEmpty());
    w->Txt_Cod->setText(QString::number(id));
    w->Txt_Cod_LostFocus();
    // Scripts the answer to the next question. It must be set before excluir(), which asks at
    // once.
    msgs->responder(ui::Resposta::Nao);
    w->excluir();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("Deseja Realmente Excluir o Registro?"));
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("Exclusão"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Pergunta);
    // After No the row is still there, and the question was the only message.
    EXPECT_EQ(contar(QStringLiteral("financeiro")), 1);

    // Emptied so that the count below covers this second attempt alone; no answer is scripted this
    // time and the deletion goes ahead.
    msgs->limpar();
    w->excluir();  // Yes
    EXPECT_EQ(msgs->registro.size(), 1);  // the question only
    EXPECT_EQ(contar(QStringLiteral("financeiro")), 0);
    // A deletion clears the code and disables the button, so the same entry cannot be deleted
    // twice by a second click.
    EXPECT_TRUE(w->Txt_Cod->text().isEmpty());
    EXPECT_FALSE(w->BT_excluir->isEnabled());

    // Gone already (another workstation): said so, nothing else.
    const qint64 outro = lancar(Lancamento{});
    w->Txt_Cod->setText(QString::number(outro));
    w->Txt_Cod_LostFocus();
    inserir(QStringLiteral("DELETE FROM financeiro"));
    msgs->limpar();
    w->excluir();
    // The question comes first because the loss is noticed only when the delete runs; both
    // messages are expected in this order.
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Deseja Realmente Excluir o Registro?"),
                                           QStringLiteral("Este lançamento não existe mais na base de dados.")}));
}

// One permission flag and the action it governs. Neither switch set means an insert, carregar
// alone an update, and carregar with exclusao a deletion.
struct Direito {
    const char *flag;
    bool carregar;   // act on a loaded entry
    bool exclusao;
};

class Direitos : public BaseFinanceiro, public ::testing::WithParamInterface<Direito> {};

TEST_P(Direitos, AFalseFlagRefusesOnlyItsAction)
{
    const qint64 id = lancar(Lancamento{});
    abrir();
    // Cleared with the window already open, so the refusal must come at the moment of the action.
    semPermissao(GetParam().flag);
    if (GetParam().carregar) {
        w->Txt_Cod->setText(QString::number(id));
        w->Txt_Cod_LostFocus();
    }
    // 5,00 differs from the seeded 10,00 on purpose: a wrongly allowed update would make the sum
    // 500, a wrongly allowed insert the count 2.
    preencher(QStringLiteral("5,00"));
    if (GetParam().exclusao)
        w->excluir();
    else
        w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Usuário sem Permissões")});
    // value(0) yields a default element on an empty log, where an index would fail hard.
    EXPECT_EQ(msgs->registro.value(0).icone, ui::Icone::Critico);
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT count(*) AS n, sum(Valor) AS s FROM financeiro"));
    EXPECT_EQ(rs.integer(QStringLiteral("n")), 1);
    // 1000 cents is the untouched default entry of 10,00.
    EXPECT_EQ(rs.integer(QStringLiteral("s")), 1000);

    // The other actions stay open.
    msgs->limpar();
    // Drops what the refused action left in the boxes, so the next save starts from a clean form.
    w->cancelar();
    preencher(QStringLiteral("5,00"));
    if (GetParam().carregar) {
        // Without a code the save is an insert, which must work when only changing or deleting is
        // refused.
        w->Txt_Cod->clear();
        w->salvar();  // an insert
        EXPECT_EQ(contar(QStringLiteral("financeiro")), 2);
    } else {
        // The code alone, with no call of the leave handler, makes the save an update: the sum
        // falls from 1000 to 500, where an insert would give 1500.
        w->Txt_Cod->setText(QString::number(id));
        w->salvar();  // an update
        EXPECT_EQ(Db_Principal().openSql(QStringLiteral("SELECT sum(Valor) AS s FROM financeiro")).integer(QStringLiteral("s")), 500);
    }
}

// The flag also serves as the test's name, so two cases cannot share one.
INSTANTIATE_TEST_SUITE_P(Financeiro, Direitos,
                         ::testing::Values(Direito{"aut_fin_inc", false, false}, Direito{"aut_fin_alt", true, false},
                                           Direito{"aut_fin_exc", true, true}),
                         [](const ::testing::TestParamInfo<Direito> &i) { return std::string(i.param.flag); });

TEST_F(Lancamentos, PersonKindSwitchesLabelWidthAndMaskAndTheLeaveCheckClearsABadNumber)
{
    abrir();
    w->show();
    // focusWidget() gives null unless a window of the application is active, so the focus checks
    // depend on this.
    QApplication::setActiveWindow(w);
    w->PF->click();
    EXPECT_EQ(w->LblCPF_CNPJ->text(), QStringLiteral("CPF"));
    const int cpf = w->Txt_CNPJ->width();
    // A lower bound, since the font may ask for more room; at 96 dpi 1485 twips are 99 pixels.
    EXPECT_GE(cpf, ui::twips(1485));
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("___.___.___-__"));
    EXPECT_EQ(QApplication::focusWidget(), w->Txt_CNPJ);
    // Equal digits satisfy the arithmetic: the sums 54 and 65 both leave 10 modulo 11, giving 1
    // and 1. The number must therefore be refused by a rule of its own.
    w->Txt_CNPJ->setText(QStringLiteral("111.111.111-11"));
    EXPECT_FALSE(w->Txt_CNPJ_LostFocus());
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("CPF Inválido")});
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("___.___.___-__"));
    w->Txt_CNPJ->setText(QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(w->Txt_CNPJ_LostFocus());

    // A valid CPF is in the box at this point; switching the kind drops it and leaves the blank
    // CNPJ mask.
    w->PJ->click();
    EXPECT_EQ(w->LblCPF_CNPJ->text(), QStringLiteral("CNPJ"));
    EXPECT_GE(w->Txt_CNPJ->width(), ui::twips(1850));
    EXPECT_GT(w->Txt_CNPJ->width(), cpf);
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("__.___.___/____-__"));
    EXPECT_TRUE(w->Txt_CNPJ_LostFocus());  // a blank mask passes
    w->Txt_CNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(w->Txt_CNPJ_LostFocus());
    // The CPF message from above is still in the log and would spoil the comparison below.
    msgs->limpar();
    w->Txt_CNPJ->setText(QStringLiteral("11.222.333/0001-80"));
    EXPECT_FALSE(w->Txt_CNPJ_LostFocus());
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("CNPJ Inválido")});
    EXPECT_EQ(w->Txt_CNPJ->text(), QStringLiteral("__.___.___/____-__"));

    // Choosing credit or debit moves on to the date.
    w->Opt_TIPO_2->click();
    EXPECT_EQ(QApplication::focusWidget(), w->Txt_Data);
}

TEST_F(Lancamentos, TheAmountBoxFiltersKeysSelectsAllAndTakesTheMoneyFormOnLeaving)
{
    abrir();
    // Pairs of a typed key and what must be left of it: digits, comma, point and backspace (8)
    // pass, while 0 means the key is swallowed.
    for (auto [tecla, fica] : {std::pair{int('5'), int('5')}, {int(','), int(',')}, {int('.'), int('.')},
                               {8, 8}, {int('-'), 0}, {int('a'), 0}}) {
        // The handler changes its argument, so it gets a copy and tecla stays intact for the
        // failure text.
        int k = tecla;
        emit w->Txt_Valor->KeyPress(k);
        EXPECT_EQ(k, fica) << tecla;
    }
    // Leaving the box adds separators and pads to two decimals; an empty box turns into 0,00 and
    // is accepted at this stage, though a save refuses zero.
    for (auto [digitado, mostrado] : {std::pair{QStringLiteral("1234,5"), QStringLiteral("1.234,50")},
                                      {QStringLiteral(""), QStringLiteral("0,00")},
                                      {QStringLiteral("1234567,89"), QStringLiteral("1.234.567,89")}}) {
        w->Txt_Valor->setText(digitado);
        EXPECT_TRUE(w->Txt_Valor_LostFocus());
        EXPECT_EQ(w->Txt_Valor->Text(), mostrado);
    }
    // Three decimals are refused, not rounded, and the box falls back to 0,00.
    w->Txt_Valor->setText(QStringLiteral("12,345"));
    EXPECT_FALSE(w->Txt_Valor_LostFocus());
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Valor Inválido")});
    EXPECT_EQ(w->Txt_Valor->Text(), QStringLiteral("0,00"));

    w->show();
    QApplication::setActiveWindow(w);
    w->Txt_Valor->setText(QStringLiteral("9,99"));
    w->Txt_Valor->setFocus();
    EXPECT_EQ(w->Txt_Valor->SelStart(), 0);
    // "9,99" has four characters, so the selection covers the whole text and typing replaces it.
    EXPECT_EQ(w->Txt_Valor->SelLength(), 4);
}

TEST_F(Lancamentos, TheObservationCounterShowsWhatIsLeft)
{
    abrir();
    w->txt_OBS->setPlainText(QString(10, u'x'));
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("245"));
    // 45 characters too many: the text is cut to 255 and the counter stops at 0 instead of going
    // negative.
    w->txt_OBS->setPlainText(QString(300, u'y'));
    EXPECT_EQ(w->txt_OBS->toPlainText().size(), 255);
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("0"));
    w->cancelar();
    EXPECT_EQ(w->Lbl_cont->text(), QStringLiteral("255"));
}

TEST_F(Lancamentos, IncluiNovoOpensTheEditorAndRefillsTheListWithNothingChosen)
{
    tipoDespesa(QStringLiteral("Gráfica"));
    abrir();
    // Something is chosen first, so that the -1 at the end is the work of the refill.
    w->Cbo_Tipo_Desp->setCurrentIndex(1);
    // The script runs while the editor is on display and adds a type, as a user would; the list
    // can show it only if it is read again afterwards.
    exibicao->roteiro(QStringLiteral("Frm_Tipo_Desp_1"), [](QDialog &) { tipoDespesa(QStringLiteral("Aluguel")); });
    w->BT_Novo_Desp->click();
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Tipo_Desp_1")});
    // The blank item, Aluguel and Gráfica; the new type sorts to position 1.
    ASSERT_EQ(w->Cbo_Tipo_Desp->count(), 3);
    EXPECT_EQ(w->Cbo_Tipo_Desp->itemText(1), QStringLiteral("Aluguel"));
    EXPECT_EQ(w->Cbo_Tipo_Desp->currentIndex(), -1);

    w->BT_Novo_DOC->click();
    w->BT_Novo_Forma->click();
    EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Tipo_Desp_1"), QStringLiteral("Frm_Tipo_DOCU"),
                                               QStringLiteral("Frm_Tipo_PAGTOS")}));
}

TEST_F(Lancamentos, OpensByItsNameAndEscCloses)
{
    ASSERT_TRUE(ui::Janelas::registrada(QStringLiteral("Frm_Financeiro")));
    // Opening by name goes through the display recorder and does not use w, which is created
    // further down.
    EXPECT_TRUE(ui::Janelas::abrir(QStringLiteral("Frm_Financeiro")));
    EXPECT_EQ(exibicao->exibidas, QStringList{QStringLiteral("Frm_Financeiro")});
    abrir();
    w->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to a text box inside the window, so the key has to work from a field and not just from
    // the window itself.
    QApplication::sendEvent(w->Txt_nome, &esc);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace jov::finance::teste
