// Companies: stored forms of the masked fields, the state list, the observation box and
// the CNPJ check.
#include "BaseReferencia.h"

#include "Frm_Empresa.h"
#include "Rivo_Text.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace jov::reference::teste {
namespace {

// Fills a real company window by code, saves it with salvar(), reads the new row back through
// ultima(), and loads it again with selecionarLinha() to compare what is stored with what is
// shown. Messages raised by the window collect in msgs->registro, so an empty list means that
// nothing was refused or asked.
class Empresa : public BaseReferencia {
protected:
    // Takes the row with the highest Cod_Empresa, which is the company saved last as long as codes
    // grow. Each call runs the query anew, so call it again after a further salvar().
    db::Recordset ultima()
    {
        return Db_Principal().openSql(QStringLiteral("SELECT * FROM Empresa ORDER BY Cod_Empresa DESC LIMIT 1"));
    }
};

TEST_F(Empresa, StoredFormsOfAFilledForm)
{
    Frm_Empresa w;
    w.Txt_Empresa->setText(QStringLiteral("Padaria Pão Bom"));
    w.Txt_Email->setText(QStringLiteral("  contato@pao.com.br "));
    w.TxtTel->setText(QStringLiteral("3222-1100"));
    w.txtCel->setText(QStringLiteral("9988-7___"));    // a position left open keeps its prompt
    w.txt_DDD->setText(QStringLiteral("31"));
    w.Txt_CEP->setText(QStringLiteral("30.140-0__"));  // incomplete: stored empty
    w.Txtcpf->setText(QStringLiteral("11.222.333/0001-81"));
    w.CboUF->setCurrentIndex(w.CboUF->findText(QStringLiteral("MG")));
    w.Txtobs->setPlainText(QStringLiteral("  cliente antigo  "));
    w.salvar();
    // Stops here if saving raised a message, since the row read next would not be the one filled
    // in above. The joined texts show which message it was.
    ASSERT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
    auto rs = ultima();
    EXPECT_EQ(rs.text(QStringLiteral("desc_Empresa")), QStringLiteral("Padaria Pão Bom"));
    EXPECT_EQ(rs.text(QStringLiteral("EMAIL")), QStringLiteral("contato@pao.com.br"));
    EXPECT_EQ(rs.text(QStringLiteral("tel")), QStringLiteral("32221100"));
    // Only the dash is dropped: "9988-7___" becomes "99887___", still eight characters, so the
    // dash can go back after the fourth when the row is loaded.
    EXPECT_EQ(rs.text(QStringLiteral("cel")), QStringLiteral("99887___"));
    EXPECT_EQ(rs.text(QStringLiteral("com")), QString());
    // Qt compares a null and an empty QString as equal, so the line above cannot tell NULL from an
    // empty text. This one settles that an untouched telephone is stored empty, not NULL.
    EXPECT_FALSE(rs.isNull(QStringLiteral("com")));
    EXPECT_EQ(rs.text(QStringLiteral("ddd")), QStringLiteral("31"));
    EXPECT_EQ(rs.text(QStringLiteral("ramal")), QString());
    EXPECT_EQ(rs.text(QStringLiteral("CEP")), QString());
    // Unlike the telephones, the CNPJ keeps its punctuation in the table.
    EXPECT_EQ(rs.text(QStringLiteral("CNPJ")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(rs.text(QStringLiteral("UF")), QStringLiteral("MG"));
    // An untouched N_Func is stored as its three prompts, while the untouched ramal above is
    // stored empty.
    EXPECT_EQ(rs.text(QStringLiteral("N_Func")), QStringLiteral("___"));
    EXPECT_EQ(rs.text(QStringLiteral("obs")), QStringLiteral("cliente antigo"));

    // Loaded again: telephones with their dash, the empty ones as the empty mask.
    w.selecionarLinha(0);
    EXPECT_TRUE(w.BT_excluir->isEnabled());
    EXPECT_EQ(w.TxtTel->text(), QStringLiteral("3222-1100"));
    EXPECT_EQ(w.txtCel->text(), QStringLiteral("9988-7___"));
    EXPECT_EQ(w.Txtcom->text(), QStringLiteral("____-____"));
    EXPECT_EQ(w.Txt_CEP->text(), QStringLiteral("__.___-___"));
    EXPECT_EQ(w.Txtcpf->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w.CboUF->currentText(), QStringLiteral("MG"));
}

TEST_F(Empresa, EmptyFormStoresNullsAndBlanksAsTheirOwnForms)
{
    Frm_Empresa w;
    w.Txt_Empresa->setText(QStringLiteral("ONG Vida"));
    w.Txt_CEP->setText(QStringLiteral("30140010"));
    w.salvar();
    auto rs = ultima();
    // An untouched CNPJ becomes NULL, not the empty text that an untouched telephone gets.
    EXPECT_TRUE(rs.isNull(QStringLiteral("CNPJ")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("UF")));  // no state chosen
    EXPECT_EQ(rs.text(QStringLiteral("CEP")), QStringLiteral("30140010"));
    for (const char *c : {"tel", "cel", "com", "ddd", "ramal"})
        EXPECT_EQ(rs.text(QString::fromLatin1(c)), QString()) << c;

    // The blank first state entry stores a single blank, shown again as that entry.
    w.Txt_Empresa->setText(QStringLiteral("ONG Sol"));
    w.CboUF->setCurrentIndex(0);
    w.salvar();
    EXPECT_EQ(ultima().text(QStringLiteral("UF")), QStringLiteral(" "));
    EXPECT_EQ(w.CboUF->currentIndex(), -1);  // the cancel step leaves no state chosen
    // Row 1 is "ONG Sol", saved second: rows follow the order of saving here, not the alphabet.
    // Its empty CEP also shows that the first salvar() cleared the box, because no CEP was typed
    // for this company.
    w.selecionarLinha(1);
    EXPECT_EQ(w.CboUF->currentIndex(), 0);
    EXPECT_EQ(w.Txt_CEP->text(), QStringLiteral("__.___-___"));
    w.selecionarLinha(0);
    EXPECT_EQ(w.Txt_CEP->text(), QStringLiteral("30.140-010"));
}

TEST_F(Empresa, StatesListStartsWithABlank)
{
    Frm_Empresa w;
    // Guards the reads of entries 0 and 1 below.
    ASSERT_GT(w.CboUF->count(), 1);
    EXPECT_EQ(w.CboUF->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(w.CboUF->currentIndex(), -1);
    EXPECT_EQ(w.CboUF->itemText(1).size(), 2);
}

TEST_F(Empresa, AWrongCnpjIsRefusedOnLeavingTheBox)
{
    Frm_Empresa w;
    // Only the last check digit is off: 11.222.333/0001 ends in 81, so 82 must fail.
    w.Txtcpf->setText(QStringLiteral("11.222.333/0001-82"));
    // Calls the handler directly, so the window needs neither showing nor focus.
    w.Txtcpf_LostFocus();
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_EQ(msgs->registro[0].texto, QStringLiteral("CNPJ Inválido"));
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(msgs->registro[0].titulo, QStringLiteral("JOV"));
    EXPECT_EQ(w.Txtcpf->text(), QStringLiteral("__.___.___/____-__"));

    msgs->limpar();
    // The empty mask must pass as well as a valid number, or a company without a CNPJ could not
    // get past the box.
    for (const char *bom : {"11.222.333/0001-81", "__.___.___/____-__"}) {
        w.Txtcpf->setText(QString::fromLatin1(bom));
        w.Txtcpf_LostFocus();
        EXPECT_EQ(w.Txtcpf->text(), QString::fromLatin1(bom));
    }
    EXPECT_TRUE(msgs->registro.isEmpty());
}

// The field of the window that holds the keyboard focus (an enhanced box's inner edit
// counts as the box).
QWidget *campoComFoco(QWidget *janela)
{
    // Climbs from the focused widget to the first one with a name other than "Text3". The walk
    // stops before the window itself, so the result is nullptr when nothing has the focus or no
    // such name is met.
    for (QWidget *w = QApplication::focusWidget(); w && w != janela; w = w->parentWidget())
        if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("Text3"))
            return w;
    return nullptr;
}

void tecla(Qt::Key k, const QString &texto = {})
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
    // sendEvent() delivers at once and does not take ownership, so an event on the stack is
    // enough. The receiver is looked up at each call, so a key goes wherever the previous one left
    // the focus.
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

TEST_F(Empresa, EnterWalksTheFieldsInTheOrderTheyAreLaidOut)
{
    Frm_Empresa w;
    w.show();
    // QApplication::focusWidget() answers only for the active window, so without this the keys
    // would have no receiver.
    QApplication::setActiveWindow(&w);
    w.Txt_Empresa->setFocus();
    // The first name comes again at the end to prove that Enter wraps round. The grid and the
    // buttons are stops too: Enter on BT_salvar moves on to BT_cancelar.
    const QStringList esperado = {
        "Txt_Empresa", "TxtTel", "txtCel", "Txtcom", "txt_DDD", "txt_Ramal",        // name, telephones
        "Txtcpf", "Txt_Tipo", "Txt_N_Func", "Txt_Site", "Txt_Email", "Txt_Contato", "Txt_Cargo",
        "Txt_CEP", "Txt_Num", "Txt_Complemento", "Txt_End", "Txt_Bairro", "Txt_Cidade", "CboUF",
        "Txt_ref", "Txtobs", "grid1", "Bt_Imprimir", "BT_salvar", "BT_cancelar", "BT_Sair", "Txt_Empresa"};
    QStringList visto;
    for (int i = 0; i < esperado.size(); ++i) {
        QWidget *f = campoComFoco(&w);
        // The "?" holds the place of a stop without a named field, so the later names stay aligned
        // in the failure text.
        visto << (f ? f->objectName() : QStringLiteral("?"));
        tecla(Qt::Key_Return);
    }
    EXPECT_EQ(visto.join(u' ').toStdString(), esperado.join(u' ').toStdString());
    EXPECT_TRUE(msgs->registro.isEmpty());
}

// The CNPJ is checked when the user moves on to another field, not when the window goes.
TEST_F(Empresa, LeavingTheWindowWithAWrongCnpjAsksNothing)
{
    auto digitarCnpjErrado = [](Frm_Empresa &w) {
        w.Txtcpf->setFocus();
        // Qt's key codes for digits equal their character codes, so the cast gives the right key.
        // The mask steps over its own dot: "123" shows as "12.3".
        for (QChar c : QStringLiteral("123"))
            tecla(Qt::Key(c.unicode()), QString(c));
        ASSERT_EQ(w.Txtcpf->text(), QStringLiteral("12.3__.___/____-__"));
    };
    {
        Frm_Empresa w;
        w.show();
        QApplication::setActiveWindow(&w);
        digitarCnpjErrado(w);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
    }
    {
        Frm_Empresa w;
        w.show();
        QApplication::setActiveWindow(&w);
        digitarCnpjErrado(w);
        tecla(Qt::Key_Return);  // on to the next field: now it is checked
        ASSERT_EQ(msgs->textos().join(u'|').toStdString(), "CNPJ Inválido");
        EXPECT_EQ(w.Txtcpf->text(), QStringLiteral("__.___.___/____-__"));
        // The refusal brings the focus back to the box, although Enter was moving it to the next
        // field.
        EXPECT_EQ(QApplication::focusWidget(), w.Txtcpf);
    }
}

TEST_F(Empresa, ObservationBoxColourAndCounter)
{
    Frm_Empresa w;
    w.Txt_Empresa->setText(QStringLiteral("Com obs"));
    w.Txtobs->setPlainText(QStringLiteral("abc"));
    // The counter shows what is left: 252 after three characters, so the limit is 255.
    EXPECT_EQ(w.Lbl_Contador->text(), QStringLiteral("252"));
    w.Txtobs->setPlainText(QString(300, u'x'));
    EXPECT_EQ(w.Txtobs->toPlainText().size(), Frm_Empresa::kMaximoObs);
    EXPECT_EQ(w.Lbl_Contador->text(), QStringLiteral("0"));
    w.Txtobs->setPlainText(QStringLiteral("abc"));
    w.salvar();
    w.Txt_Empresa->setText(QStringLiteral("Sem obs"));
    w.salvar();
    w.selecionarLinha(0);
    EXPECT_EQ(w.Txtobs->toPlainText(), QStringLiteral("abc"));
    // Taken while the row with an observation is loaded, to be compared with the row without one.
    const QColor azul = w.Txtobs->palette().color(QPalette::Base);
    w.selecionarLinha(1);
    EXPECT_TRUE(w.Txtobs->toPlainText().isEmpty());
    EXPECT_NE(w.Txtobs->palette().color(QPalette::Base), azul);
}

TEST_F(Empresa, DeleteNeedsThePermissionAndRefusesACompanyInUse)
{
    Frm_Empresa w;
    w.Txt_Empresa->setText(QStringLiteral("Usada"));
    w.salvar();
    const qint64 k = ultima().integer(QStringLiteral("Cod_Empresa"));
    // This person carries the company's code, which is what makes the company count as in use.
    inserirPessoa(QStringLiteral("Empresa"), k);
    w.selecionarLinha(0);
    w.excluir();
    // The refusal is the second message, after one whose text is not checked here.
    ASSERT_EQ(msgs->registro.size(), 2);
    EXPECT_EQ(msgs->registro[1].texto,
              QStringLiteral("Esta empresa esta relacionado com seu cadastro \rNão sera possível excluir esta empresa"));
    w.Txt_Empresa->setText(QStringLiteral("Livre"));
    // Lets go of the loaded "Usada", so the next salvar() adds a row instead of overwriting it.
    // The name is typed again because cancelling clears it.
    w.cancelar();
    w.Txt_Empresa->setText(QStringLiteral("Livre"));
    w.salvar();
    // Withdrawn only now, since the first delete had to get past the permission to reach the
    // in-use check.
    semPermissao("AUT_Cad_Exc");
    msgs->limpar();
    w.selecionarLinha(1);
    w.excluir();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Usuário sem Permissões")});
    // Both companies are still there: neither attempt removed a row.
    EXPECT_EQ(contar(QStringLiteral("Empresa")), 2);
    EXPECT_EQ(w.Txt_Empresa->MaxLength(), 40);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cadastro de Empresa / Organização"));
}

}  // namespace
}  // namespace jov::reference::teste
