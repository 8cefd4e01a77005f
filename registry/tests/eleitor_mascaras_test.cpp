// Person window: the masked boxes keep what is stored and take 9-digit mobile numbers.
#include "eleitor_comum.h"

#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QKeyEvent>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

// Sends one key press per character straight to the widget, so the mask's own key handling runs as
// it does for a user. The character code doubles as the key code, which is right for digits
// because Qt gives '0' to '9' the same values.
void digitar(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        QKeyEvent p(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &p);
    }
}

// A Qt message handler is a plain function and cannot capture, so the list is reached through this
// pointer. While it is null, messages are dropped.
QStringList *g_log = nullptr;
void gravarLog(QtMsgType, const QMessageLogContext &, const QString &m)
{
    if (g_log)
        g_log->append(m);
}

using PersonWindowMasks = EleitorFixture;

TEST_F(PersonWindowMasks, StoredValuesOutsideTheMasksAreShownAndSavedBackUnchanged)
{
    // The values break the usual form in different ways: a CPF one digit short, ten telephone
    // digits, a space in place of a hyphen, a three-digit ddd.
    const qint64 c = pessoa("Ana Souza", "CPF = '529.982.247-2', Tel = '3133334444', Cel = '9988 7766', "
                                         "ddd = '031', CEP = '30110 000'");
    QStringList log;
    g_log = &log;
    const QtMessageHandler antes = qInstallMessageHandler(gravarLog);
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    // The old handler goes back before the pointer is cleared, and both before the local list
    // ends.
    qInstallMessageHandler(antes);
    g_log = nullptr;
    EXPECT_TRUE(log.isEmpty()) << s(log.join(u'|'));  // nothing personal on standard error

    EXPECT_EQ(s(w.Txtcpf->text()), "529.982.247-2");
    EXPECT_EQ(s(w.TxtTel->text()), "3133334444");
    EXPECT_EQ(s(w.txtCel->text()), "9988 7766");
    EXPECT_EQ(s(w.txt_DDD->text()), "031");
    EXPECT_EQ(s(w.Txt_CEP->text()), "30110 000");

    // Nothing was edited, so a save that wrote the masked form would show up as a changed column.
    ASSERT_TRUE(w.salvar()) << s(ultima());
    auto r = linha(c);
    EXPECT_EQ(s(r.text("CPF")), "529.982.247-2");
    EXPECT_EQ(s(r.text("Tel")), "3133334444");
    EXPECT_EQ(s(r.text("Cel")), "9988 7766");
    EXPECT_EQ(s(r.text("ddd")), "031");
    EXPECT_EQ(s(r.text("CEP")), "30110 000");
}

TEST_F(PersonWindowMasks, TelephonesTakeEightOrNineDigits)
{
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Bia Lima");
    w.TxtTel->setFocus();
    w.TxtTel->setText(QString());
    digitar(w.TxtTel, "33334444");
    w.txtCel->setText(QString());
    digitar(w.txtCel, "987654321");  // a mobile's ninth digit is kept
    EXPECT_EQ(s(w.TxtTel->text()), "3333-4444");
    EXPECT_EQ(s(w.txtCel->text()), "98765-4321");
    ASSERT_TRUE(w.salvar()) << s(ultima());
    // Finds the new row by the highest code, which relies on the save having given the new person
    // that code.
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    auto r = linha(c);
    EXPECT_EQ(s(r.text("Tel")), "33334444");
    EXPECT_EQ(s(r.text("Cel")), "987654321");

    abrir(w, QString::number(c));
    EXPECT_EQ(s(w.TxtTel->text()), "3333-4444");
    EXPECT_EQ(s(w.txtCel->text()), "98765-4321");
}

}  // namespace
