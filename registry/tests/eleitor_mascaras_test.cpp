// Person window: the masked boxes keep what is stored and take 9-digit mobile numbers.
#include "eleitor_comum.h"

#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>
#include <vector>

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

// Values stored shorter or longer than their boxes' masks: shown and saved back as they are,
// with no message, until the user edits the box.
TEST_F(PersonWindowMasks, StoredValuesOutsideTheMasksAreShownAndSavedBackUnchanged)
{
    const struct {
        const char *colunas;
        std::vector<std::pair<const char *, const char *>> valores;  // column, stored text
    } casos[] = {
        {"CPF = '529.982.247-2', Tel = '3133334444', Cel = '9988 7766', ddd = '031', CEP = '30110 000'",
         {{"CPF", "529.982.247-2"}, {"Tel", "3133334444"}, {"Cel", "9988 7766"}, {"ddd", "031"}, {"CEP", "30110 000"}}},
        {"Tel = '12345', Cel = '1234567', Com = '1', ddd = '3', CEP = '3011000'",
         {{"Tel", "12345"}, {"Cel", "1234567"}, {"Com", "1"}, {"ddd", "3"}, {"CEP", "3011000"}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.colunas);
        msgs.limpar();
        const qint64 c = pessoa("Ana Souza", caso.colunas);
        QStringList log;
        g_log = &log;
        const QtMessageHandler antes = qInstallMessageHandler(gravarLog);
        Frm_Eleitor w;
        abrir(w, QString::number(c));
        qInstallMessageHandler(antes);
        g_log = nullptr;
        EXPECT_TRUE(log.isEmpty()) << s(log.join(u'|'));  // nothing personal on standard error

        const std::map<std::string, QWidget *> caixas = {{"CPF", w.Txtcpf}, {"Tel", w.TxtTel}, {"Cel", w.txtCel},
                                                         {"Com", w.Txtcom}, {"ddd", w.txt_DDD}, {"CEP", w.Txt_CEP}};
        for (const auto &[coluna, guardado] : caso.valores)
            EXPECT_EQ(s(caixas.at(coluna)->property("text").toString()), guardado) << coluna;

        ASSERT_TRUE(w.salvar()) << s(ultima());
        EXPECT_EQ(msgs.textos(), QStringList{"Alterado com Sucesso !!!"});
        auto r = linha(c);
        for (const auto &[coluna, guardado] : caso.valores)
            EXPECT_EQ(s(r.text(coluna)), guardado) << coluna;
    }

    // Once edited, the box holds the mask's rules like any typing.
    const qint64 c = pessoa("Rui Lima", "Tel = '12345'");
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    w.TxtTel->setFocus();
    w.TxtTel->setCursorPosition(5);
    QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(w.TxtTel, &bs);
    msgs.limpar();
    EXPECT_FALSE(w.salvar());
    EXPECT_EQ(s(ultima()), "Telefone inválido");
    EXPECT_EQ(s(linha(c).text("Tel")), "12345");
}

// A mobile's nine digits are kept; the area code has no check of its own, so a partly typed
// one is stored as typed.
TEST_F(PersonWindowMasks, TelephonesTakeEightOrNineDigitsAndTheAreaCodeIsStoredAsTyped)
{
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Bia Lima");
    w.txt_DDD->setFocus();
    w.txt_DDD->setText(QString());
    digitar(w.txt_DDD, "8");
    EXPECT_EQ(s(w.txt_DDD->text()), "8_");
    w.TxtTel->setFocus();
    w.TxtTel->setText(QString());
    digitar(w.TxtTel, "33334444");
    w.txtCel->setText(QString());
    digitar(w.txtCel, "987654321");  // a mobile's ninth digit is kept
    EXPECT_EQ(s(w.TxtTel->text()), "3333-4444");
    EXPECT_EQ(s(w.txtCel->text()), "98765-4321");
    ASSERT_TRUE(w.salvar()) << s(ultima());
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    auto r = linha(c);
    EXPECT_EQ(s(r.text("Tel")), "33334444");
    EXPECT_EQ(s(r.text("Cel")), "987654321");
    EXPECT_EQ(s(r.text("ddd")), "8_");

    abrir(w, QString::number(c));
    EXPECT_EQ(s(w.TxtTel->text()), "3333-4444");
    EXPECT_EQ(s(w.txtCel->text()), "98765-4321");
}

}  // namespace
