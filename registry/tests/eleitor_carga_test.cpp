// Person window: lists, loading a person by code, clearing.
#include "eleitor_comum.h"

#include "Rivo_Text.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"
#include "ui/Janelas.h"

#include <QApplication>
#include <QClipboard>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

using PersonWindowLoad = EleitorFixture;

// No person is opened here, so the checks describe the state the constructor alone leaves, from
// which loading and typing start. The list rows come from the fixture, and each item carries its
// table key, which is not its position.
TEST_F(PersonWindowLoad, ListsAreFilledWithTheirKeys)
{
    Frm_Eleitor w;
    EXPECT_EQ(s(w.windowTitle()), "Cadastro");
    EXPECT_EQ(w.SSTab1->count(), 5);
    EXPECT_EQ(s(w.SSTab1->tabText(1)), " Dados cadastrais");
    // The state list starts with one blank; the others with an empty item.
    EXPECT_EQ(s(w.CboUF->itemText(0)), " ");
    EXPECT_EQ(s(w.CboUF->itemText(1)), "AC");
    EXPECT_EQ(s(w.Cbo_Profissao->itemText(0)), "");
    EXPECT_EQ(w.Cbo_Profissao->itemData(w.Cbo_Profissao->findText("Professor")).toInt(), 2);
    // Regions show the abbreviation, ordered by description: Centro (CT) before Zona Norte.
    EXPECT_EQ(s(w.Cbo_Regiao->itemText(1)), "CT");
    // Centro sits at index 1 but carries key 6. Ordering by key would have put ZN (5) there, so a
    // change of the query's order shows up here.
    EXPECT_EQ(w.Cbo_Regiao->itemData(1).toInt(), 6);
    EXPECT_EQ(w.Cbo_Quali->count(), 3);
    // Nothing chosen, new-person mode, printing and deleting off.
    EXPECT_EQ(w.CboUF->currentIndex(), -1);
    EXPECT_EQ(s(w.Modo_Edicao), "INC");
    EXPECT_FALSE(w.BT_excluir->isEnabled());
    EXPECT_FALSE(w.Bt_Imprimir->isEnabled());
    EXPECT_TRUE(w.Opt_Masc->isChecked());
    EXPECT_TRUE(w.Opt4->isChecked());
    EXPECT_TRUE(w.Opt8->isChecked());
    // isHidden is asked rather than isVisible because the window is never shown: isVisible would
    // be false for both buttons, while isHidden tells which one was explicitly hidden.
    EXPECT_FALSE(w.Cmd_emaberto->isHidden());
    EXPECT_TRUE(w.Cmd_certo->isHidden());
}

TEST_F(PersonWindowLoad, OpeningLeavesTheClipboardAlone)
{
    // The clipboard belongs to the whole application, so known text is put there before the window
    // is built and compared after it.
    QApplication::clipboard()->setText("copiado antes");
    Frm_Eleitor w;
    EXPECT_EQ(s(QApplication::clipboard()->text()), "copiado antes");
}

TEST_F(PersonWindowLoad, EmptyReferenceTableLeavesItsListEmpty)
{
    // The row has to go before the window is built, as the constructor reads the lists. A count of
    // 0 means that even the leading empty item, which the filled profession list has, is left out.
    Db_Principal().execSql("DELETE FROM Empresa", db::WriteMode::FailOnError);
    Frm_Eleitor w;
    EXPECT_EQ(w.Cbo_Empresa->count(), 0);
}

// The row is written straight into the table and then opened by its code, so the test covers the
// way from stored form to shown form: 1980-05-10 becomes 10/05/1980, 50050000 becomes 50.050-000
// and 34561234 becomes 3456-1234.
TEST_F(PersonWindowLoad, FullRecordShowsEveryField)
{
    // Stored first because its generated code goes into Cabo_eleitoral below; the window must show
    // that code and find the name belonging to it.
    const qint64 cabo = pessoa("Carlos Lider");
    const qint64 c = pessoa("Ana Maria Souza",
        "Apelido = 'Aninha', Nasc = '1980-05-10', Sexo = 1, Estado_Civil = 2, \"Natural\" = 'Recife/PE', "
        "CPF = '529.982.247-25', Numero_TIT = '123456', Cargo = 'Diretora', Email = 'ana@ex.com.br', "
        "Obs = 'Observação', Endereco = 'Rua A', Num = '12', Comp = 'Casa 2', Bairro = 'Boa Vista', "
        "Cidade = 'Recife', UF = 'PE', CEP = '50050000', Regiao = 5, ddd = '81', Tel = '34561234', "
        "Cel = '99887766', Com = '1234', ramal = '55*1', Placa = 1, Adesivo = 4, quali_1 = 1, quali_2 = 0, "
        "Tipo_Quali = 2, Cabo_eleitoral = " + QString::number(cabo) + ", Grau = 4, Cod_profissao = 2, "
        "Empresa = 7, Cadastrado = '2024-01-02'");
    // The vote status lives in its own table under the person's code. Status 2 is what makes
    // Cmd_certo the visible button further down, so the row must exist before the person is
    // opened.
    Db_Principal().sql("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO, Obs) VALUES (:c, 2, 'ok')")
        .setInt("c", c).execute(db::WriteMode::FailOnError);

    Frm_Eleitor w;
    abrir(w, "000" + QString::number(c));  // leading zeros: the stored code is shown
    EXPECT_TRUE(msgs.registro.isEmpty());
    EXPECT_EQ(s(w.Modo_Edicao), "ALT");
    EXPECT_EQ(w.codigoCarregado(), c);
    EXPECT_TRUE(w.BT_excluir->isEnabled());
    EXPECT_TRUE(w.Bt_Imprimir->isEnabled());

    // The fields are of different classes, so their text is read as a property through QWidget. A
    // null text marks the two fields whose content depends on a generated code; they are compared
    // after the loop.
    const std::pair<QWidget *, const char *> esperado[] = {
        {w.Txtcod, nullptr}, {w.Txt_Nome, "Ana Maria Souza"}, {w.Txt_Apelido, "Aninha"},
        {w.Txt_Nasc, "10/05/1980"}, {w.txt_Natural, "Recife/PE"}, {w.Txtcpf, "529.982.247-25"},
        {w.Txt_Titulo, "123456"}, {w.Txt_Cargo, "Diretora"}, {w.Txt_Email, "ana@ex.com.br"},
        {w.Txt_End, "Rua A"}, {w.Txt_Num, "12"}, {w.Txt_Complemento, "Casa 2"},
        {w.Txt_Bairro, "Boa Vista"}, {w.Txt_Cidade, "Recife"}, {w.Txt_CEP, "50.050-000"},
        {w.txt_DDD, "81"}, {w.TxtTel, "3456-1234"}, {w.txtCel, "9988-7766"}, {w.Txtcom, "1234"},
        {w.txt_Ramal, "55*1"}, {w.Txt_Cod_Vinculo, nullptr}};
    for (const auto &[campo, texto] : esperado) {
        SCOPED_TRACE(s(campo->objectName()));
        if (texto)
            EXPECT_EQ(s(campo->property("text").toString()), texto);
    }
    EXPECT_EQ(s(w.Txtcod->TXTUSUARIO()), s(QString::number(c)));
    EXPECT_EQ(s(w.Txt_Cod_Vinculo->text()), s(QString::number(cabo)));
    EXPECT_EQ(s(w.Lbl_cabo->text()), "Carlos Lider ");
    EXPECT_EQ(s(w.Txtobs->toPlainText()), "Observação");
    EXPECT_TRUE(w.Opt_Fem->isChecked());
    EXPECT_TRUE(w.Opt_Fem->font().bold());
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_EQ(s(w.CboUF->currentText()), "PE");
    EXPECT_EQ(s(w.Cbo_Estado->currentText()), "Casado(a)");
    EXPECT_EQ(s(w.Cbo_Regiao->currentText()), "ZN");
    EXPECT_EQ(s(w.Cbo_Quali->currentText()), "Liderança");
    EXPECT_EQ(s(w.Cbo_Grau->currentText()), "Irmão");
    EXPECT_EQ(s(w.Cbo_Profissao->currentText()), "Professor");
    EXPECT_EQ(s(w.Cbo_Empresa->currentText()), "Prefeitura");
    // These two keep the profession and birth date as loaded, so that a later save can tell
    // whether they were changed.
    EXPECT_EQ(s(w.Profissao_Anterior), "Professor");
    EXPECT_EQ(s(w.Data_Anterior), "10/05/1980");
    EXPECT_EQ(s(w.Lbl_Dt_Cadastro->text()), "02/01/2024");
    // The age on the fixture's fixed day, 15 June 2024: 2024 - 1980 = 44, the birthday of 10 May
    // having already passed. A birth date after 15 June would give one year less.
    EXPECT_EQ(s(w.Label11->text()), "44");
    // The stored numbers pick a button within each group: Placa 1 is Opt1, while Adesivo 4 is
    // Opt8, the fourth button of the second group.
    EXPECT_TRUE(w.Opt1->isChecked());
    EXPECT_TRUE(w.Opt8->isChecked());
    EXPECT_FALSE(w.Cmd_certo->isHidden());
    EXPECT_TRUE(w.Cmd_emaberto->isHidden());
    // Authorisation colours: Placa 1 green with a red frame; Adesivo 4 leaves its frame grey.
    EXPECT_EQ(w.Opt1->palette().color(QPalette::WindowText), ui::corVB(0xC000));
    // Colour numbers are in blue-green-red order, so 0xFF is red and 0xFFC0C0 a light blue.
    EXPECT_EQ(w.Frame_Placa->palette().color(QPalette::WindowText), ui::corVB(0xFF));
    EXPECT_EQ(w.Frame_Adesivo->palette().color(QPalette::WindowText), ui::corVB(0x808080));
    // Filled fields take the filled colour; the observation box its light blue.
    EXPECT_EQ(w.Txt_Cidade->BackColor(), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(w.Txtobs->palette().color(QPalette::Base), ui::corVB(0xFFC0C0));
}

TEST_F(PersonWindowLoad, EmptyRecordShowsTheEmptyMasks)
{
    // Only the name is given, so the other columns hold null or the table's default.
    const qint64 c = pessoa("Sem Dados");
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    EXPECT_EQ(s(w.Modo_Edicao), "ALT");
    EXPECT_EQ(s(w.Txt_Nasc->text()), "__/__/____");
    EXPECT_EQ(s(w.Txtcpf->text()), "___.___.___-__");
    EXPECT_EQ(s(w.Txt_CEP->text()), "__.___-___");
    EXPECT_EQ(s(w.TxtTel->text()), "____-____");
    EXPECT_EQ(s(w.txtCel->text()), "____-____");
    EXPECT_EQ(s(w.txt_DDD->text()), "__");
    // A missing state selects the blank first item, whereas a missing profession selects nothing
    // at all (index -1).
    EXPECT_EQ(s(w.CboUF->currentText()), " ");
    EXPECT_EQ(w.Cbo_Profissao->currentIndex(), -1);
    EXPECT_EQ(s(w.Data_Anterior), "");
    EXPECT_EQ(s(w.Profissao_Anterior), "");
    EXPECT_TRUE(w.Opt_Masc->isChecked());
    EXPECT_TRUE(w.Opt4->isChecked());  // stored default "Não contactado"
    EXPECT_FALSE(w.Cmd_emaberto->isHidden());
    EXPECT_TRUE(w.Label10->isHidden());
    EXPECT_EQ(w.Txt_Cidade->BackColor(), ui::Cor_Normal);
}

TEST_F(PersonWindowLoad, UnknownCodeLeavesAnEmptyWindowWithoutMessage)
{
    // The birth date and profession matter: without them Data_Anterior and Profissao_Anterior
    // would be empty from the start and the checks below would prove nothing.
    const qint64 c = pessoa("Alguem", "Nasc = '1970-01-01', Cod_profissao = 1");
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    // Text typed after loading is not part of the record, so this shows that a failed lookup also
    // drops what the user typed.
    w.Txt_Apelido->setTXTUSUARIO("digitado");
    for (const QString &codigo : {QStringLiteral("999"), QStringLiteral(""), QStringLiteral("abc")}) {
        abrir(w, codigo);
        SCOPED_TRACE(s(codigo));
        EXPECT_TRUE(msgs.registro.isEmpty());
        EXPECT_EQ(s(w.Txtcod->TXTUSUARIO()), "");
        EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "");
        EXPECT_EQ(s(w.Txt_Apelido->TXTUSUARIO()), "");
        EXPECT_EQ(s(w.Modo_Edicao), "INC");
        // Code 0 means that no person is loaded.
        EXPECT_EQ(w.codigoCarregado(), 0);
        // Nothing of the person loaded before survives for the next save to compare with.
        EXPECT_EQ(s(w.Data_Anterior), "");
        EXPECT_EQ(s(w.Profissao_Anterior), "");
        EXPECT_FALSE(w.BT_excluir->isEnabled());
        EXPECT_FALSE(w.Cmd_emaberto->isHidden());
    }
}

// The values set here differ from the ones a new window starts with, such as Opt_Fem for Opt_Masc,
// Opt2 for Opt4 and tab 2 for tab 0, so a field the clearing skips is noticed.
TEST_F(PersonWindowLoad, ClearingEmptiesEverythingTyped)
{
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Fulano");
    w.Txtcpf->setText("529.982.247-25");
    w.TxtTel->setText("1234");
    w.Check1->setChecked(true);
    w.Opt_Fem->setChecked(true);
    w.Opt2->setChecked(true);
    w.Txtobs->setPlainText("x");
    escolher(w.CboUF, "SP");
    w.SSTab1->setCurrentIndex(2);
    w.Flag_Geral = true;
    // These two are not members of the window and outlive it. Left set, they would carry this
    // person's vote observation over to the next one saved.
    Voto_Informado = true;
    Obs_Voto = "obs";
    w.BT_cancelar->click();
    EXPECT_EQ(s(w.Txt_Nome->TXTUSUARIO()), "");
    EXPECT_EQ(s(w.Txtcpf->text()), "___.___.___-__");
    EXPECT_EQ(s(w.TxtTel->text()), "____-____");
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_TRUE(w.Opt_Masc->isChecked());
    EXPECT_TRUE(w.Opt4->isChecked());
    EXPECT_EQ(s(w.Txtobs->toPlainText()), "");
    EXPECT_EQ(w.CboUF->currentIndex(), -1);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w.Flag_Geral);
    EXPECT_FALSE(Voto_Informado);
    EXPECT_EQ(s(Obs_Voto), "");
    // focusWidget names the child that last received the focus within this window, even though the
    // window is not active. The name box is a composite, so the focus lands on its inner editor,
    // Text3.
    EXPECT_EQ(w.focusWidget(), w.Txt_Nome->Text3());
}

TEST_F(PersonWindowLoad, OpensByNameThroughTheWindowRegistry)
{
    // The registry looks windows up by a text name, so the registration must run before the
    // question; no window is built by this test.
    registrarJanelas();
    EXPECT_TRUE(ui::Janelas::registrada("Frm_Eleitor"));
}

}  // namespace
