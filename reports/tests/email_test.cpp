// The mass e-mail window: the list and its marks, the checks in their order, the blind-copy
// list, attachments, and real sends to an aiosmtpd server on loopback (STARTTLS with a
// throwaway certificate and a login), with refusals, a send of more than 100 recipients,
// closing during a send, and where the account values are kept.
#include "ComumRelatorios.h"
#include "mail_servidor_teste.h"

#include "JanelasTeste.h"
#include "Rivo_Text.h"
#include "email/EnvioEmail.h"
#include "email/Frm_Email.h"
#include "mail/Smtp.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>

namespace jov::reports::teste {
namespace {

using jov::testing::ServidorHostilTeste;
using jov::testing::ServidorSmtpTeste;

// Shared by preencher, which types it, and semSegredos, which searches for it, so the search
// cannot miss because of a different spelling.
const QString kSenha = QStringLiteral("S3nha-Secreta!");

// A credential store in memory. It belongs to the fixture and not to the window, so a password
// written by one window is found by the next one opened in the same test.
class CofreFalso : public CofreSenhas {
public:
    Leitura ler(const QString &conta) override
    {
        Leitura l;
        // Says that the store answered even for an unknown account, whose password then comes back
        // empty. "Nothing kept" thus stays distinct from "no store", the case of the last test.
        l.respondeu = true;
        l.senha = guardadas.value(conta);
        return l;
    }
    bool gravar(const QString &conta, const QString &senha) override
    {
        guardadas[conta] = senha;
        return true;
    }
    // By account, written as user@host:port.
    QMap<QString, QString> guardadas;
};

// Adds a person straight to the registry. The birth date is the same for everyone, and the first
// test expects it back as "03/02/1990". An empty `email` gives a person the window does not list.
void pessoa(const QString &nome, const QString &email, const QString &cidade = QStringLiteral("Natal"))
{
    Db_Principal()
        .sql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave, Email, Cidade, Nasc) VALUES (:n, upper(:n), :e, :c, '1990-02-03')"))
        .setText(QStringLiteral("n"), nome)
        .setText(QStringLiteral("e"), email)
        .setText(QStringLiteral("c"), cidade)
        .execute(db::WriteMode::FailOnError);
}

// Gives each test a settings folder and a credential store of its own, so that nothing is read
// from or written to the user's account.
class Email : public BaseRelatorios {
protected:
    void SetUp() override
    {
        BaseRelatorios::SetUp();
        // Set before any window exists, since the window reads its account values on opening. Both
        // formats are redirected, so whichever one the program uses ends up in the folder that
        // arquivosConfiguracao reads.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        definirCofreSenhas(&cofre);
    }
    void TearDown() override
    {
        // The store and the attachment chooser are set for the whole program, while `cofre` dies
        // with this fixture and a chooser may refer to a test's locals. Both are withdrawn here so
        // that the next test does not meet a dangling one.
        definirCofreSenhas(nullptr);
        definirEscolhaAnexos({});
        // The window goes before the base class takes down what lies beneath it. Tests that
        // deleted it themselves set the pointer to null or opened another, so this does not delete
        // twice.
        delete w;
        w = nullptr;
        BaseRelatorios::TearDown();
    }

    // Makes a new window and keeps it in `w` without deleting an earlier one: a test that opens
    // again must delete `w` first.
    Frm_Email *abrir()
    {
        w = new Frm_Email;
        return w;
    }
    // Everything the window needs to send, for the server on `porta`.
    void preencher(int porta)
    {
        // Fills every value the checks ask for, but marks nobody: the recipients are left to the
        // test.
        w->txtFromName->setTXTUSUARIO(QStringLiteral("Comitê Central"));
        w->txtFrom->setTXTUSUARIO(QStringLiteral("comite@exemplo.org"));
        w->txtSubject->setTXTUSUARIO(QStringLiteral("Convite à reunião"));
        // The line with a lone "." is the end mark of an SMTP message, so the text arrives whole
        // only if the sender doubles leading dots. The accents test the encoding.
        w->txtMsg->setPlainText(QStringLiteral("Olá!\nReunião às 19h, açaí grátis.\n.\nfim"));
        w->txtServer->setText(QStringLiteral("127.0.0.1:%1").arg(porta));
        w->txtUserName->setText(QStringLiteral("jov"));
        w->txtPassword->setText(kSenha);
    }
    // Clicks "Enviar" and waits for the send to end.
    bool enviarEEsperar(int ms = 60000)
    {
        // The click returns while the transfer is still going on. When a check stops the send,
        // nothing is running and the loop below ends at once.
        w->cmdSend->click();
        QElapsedTimer t;
        t.start();
        while (w->componente()->enviando() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // One more round, for what was queued as the send ended.
        QCoreApplication::processEvents();
        // False means that the time ran out with the send still running.
        return !w->componente()->enviando();
    }
    // The lines of the status list from top to bottom, as the tests compare their order too.
    QStringList status() const
    {
        QStringList r;
        for (int i = 0; i < w->lstStatus->count(); ++i)
            r << w->lstStatus->item(i)->text();
        return r;
    }
    // Every file under the settings folder, read whole.
    QByteArray arquivosConfiguracao() const
    {
        QByteArray tudo;
        QDirIterator it(config.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                tudo += f.readAll();
        }
        return tudo;
    }
    // Looks for the password in what the user can see, the status list, and in what stays on disk,
    // the settings files, both in clear and in the forms the login sends.
    void semSegredos()
    {
        // The form in which AUTH LOGIN sends the password.
        const QByteArray b64 = kSenha.toUtf8().toBase64();
        // AUTH PLAIN sends user and password in one piece, separated by zero bytes. The length 5
        // is given because the literal starts with a zero byte, at which a C string would end.
        const QByteArray plain = QByteArray("\0jov\0", 5) + kSenha.toUtf8();
        for (const QString &l : status()) {
            EXPECT_FALSE(l.contains(kSenha)) << l.toStdString();
            EXPECT_FALSE(l.contains(QString::fromLatin1(b64))) << l.toStdString();
            EXPECT_FALSE(l.contains(QString::fromLatin1(plain.toBase64()))) << l.toStdString();
            // Stricter than the lines above: no login command may be shown, whatever it carries.
            EXPECT_FALSE(l.contains(QStringLiteral("AUTH"), Qt::CaseInsensitive)) << l.toStdString();
        }
        const QByteArray cfg = arquivosConfiguracao();
        EXPECT_FALSE(cfg.contains(kSenha.toUtf8()));
        EXPECT_FALSE(cfg.contains(b64));
    }

    // The folder is removed with its contents when the fixture is destroyed.
    QTemporaryDir config;
    CofreFalso cofre;
    // The window under test, owned by the fixture; null while none is open.
    Frm_Email *w = nullptr;
};

TEST_F(Email, OpeningListsThePeopleWithTheirAddressesAndNothingMarked)
{
    pessoa(QStringLiteral("Bruno"), QStringLiteral("bruno@exemplo.org"), QStringLiteral("Mossoró"));
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    // Without an address, so the grid must have two rows for three people.
    pessoa(QStringLiteral("Sem Email"), QString());
    abrir();
    EXPECT_EQ(w->windowTitle(), "Envio de e-mails");
    ASSERT_EQ(w->grid1->colunas(), 6);
    QStringList titulos;
    for (int c = 0; c < 6; ++c)
        titulos << w->grid1->modelo()->titulo(c);
    EXPECT_EQ(titulos, (QStringList{"X", "Nome", "E-mail", "Cidade", "Vínculo", "NASC"}));
    ASSERT_EQ(w->grid1->linhas(), 2);
    // Ana comes first although Bruno was inserted before her: the list is in the order of names.
    // The stored 1990-02-03 is shown as day, month and year.
    EXPECT_EQ(w->grid1->modelo()->linha(0), (QStringList{"", "Ana", "ana@exemplo.org", "Natal", "", "03/02/1990"}));
    EXPECT_EQ(w->grid1->texto(1, 3), "Mossoró");
    EXPECT_EQ(w->lbl_qtd->text(), "0");
    EXPECT_EQ(w->lblProgress->text(), "Progresso");
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->cboPriority->currentText(), "Normal");
    EXPECT_EQ(w->priority(), 3);
    EXPECT_FALSE(w->receipt());
    // isHidden and not isVisible: the window was never shown, so isVisible would be false for
    // every control and prove nothing.
    EXPECT_TRUE(w->txtBcc->isHidden());
    EXPECT_EQ(w->cmdBrowse->text(), "Localizar arquivo...");
    EXPECT_EQ(w->cmdSend->text(), "Enviar");
    EXPECT_EQ(w->cmdfim->toolTip(), "Sair (ESC)");
    EXPECT_EQ(w->ckReceipt->text(), "Solicitar confirmação de recebimento de e-mail");
}

TEST_F(Email, MarksCountAndPriorityAndReceiptFollowTheControls)
{
    // Two digits with a leading zero make the order by name the same as the order of numbers.
    for (int i = 0; i < 25; ++i)
        pessoa(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("p%1@x.org").arg(i));
    abrir();
    w->cmdMarcaTodos->click();
    EXPECT_EQ(w->lbl_qtd->text(), "25");
    // The signal is emitted directly in place of a mouse click. The first number is the row; the
    // second differs between the two clicks of this test and makes no difference to the toggling.
    emit w->grid1->linhaClicada(3, 1);
    EXPECT_EQ(w->lbl_qtd->text(), "24");
    EXPECT_EQ(w->grid1->texto(3, 0), "");
    EXPECT_EQ(w->grid1->modelo()->corFundo(3, 0), QColor(Qt::white));
    emit w->grid1->linhaClicada(3, 4);
    EXPECT_EQ(w->grid1->texto(3, 0), "X");
    // The mark is both the "X" and the row's colour, and the two must change together.
    EXPECT_EQ(w->grid1->modelo()->corFundo(3, 0), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(w->lbl_qtd->text(), "25");
    w->cmdDesmarcaTodos->click();
    EXPECT_EQ(w->lbl_qtd->text(), "0");
    EXPECT_EQ(w->grid1->texto(0, 0), "");

    w->cboPriority->setCurrentIndex(1);
    // The list's positions do not follow the values: position 0 is 3 (normal), 1 is 1 (highest)
    // and 2 is 5 (lowest), the usual scale of X-Priority.
    EXPECT_EQ(w->priority(), 1);
    w->cboPriority->setCurrentIndex(2);
    EXPECT_EQ(w->priority(), 5);
    w->cboPriority->setCurrentIndex(0);
    EXPECT_EQ(w->priority(), 3);
    // Keys other than the arrows are swallowed by the priority list.
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(w->cboPriority, &b);
    EXPECT_EQ(w->cboPriority->currentIndex(), 0);
    w->ckReceipt->setChecked(true);
    EXPECT_TRUE(w->receipt());
    w->ckReceipt->setChecked(false);
    EXPECT_FALSE(w->receipt());
}

// Provokes each check in turn and expects exactly one message each time, so a window that went on
// to the next check after a failure would be caught.
TEST_F(Email, TheChecksComeInTheirOrderAndSendNothing)
{
    ServidorSmtpTeste servidor(QStringLiteral("accept"));
    JOV_EXIGIR_SERVIDOR(servidor);
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    abrir();
    preencher(servidor.porta());
    struct Caso { const char *falta; const char *mensagem; int aba; };
    // In the order in which the window checks. `aba` is the tab the window must switch to, or -1
    // where the test expects none. The last entry empties nothing: there the only thing wanting is
    // a marked person.
    const Caso casos[] = {
        {"nome", "Favor Preencher o Nome !!!", -1},
        {"email", "Favor Preencher o e-mail !!!", -1},
        {"assunto", "Favor Preencher o assunto !!!", 0},
        {"texto", "Favor Preencher o texto !!!", 0},
        {"servidor", "Favor Preencher o endereço do servidor SMTP !!!", -1},
        {"usuario", "Favor Preencher o usuário do servidor SMTP !!!", -1},
        {"senha", "Favor Preencher a senha do servidor SMTP !!!", 1},
        {"", "Favor escolher destinatários !!!", -1},
    };
    // Each case empties one more value (blanks only, which count as empty), from the last
    // check backwards, so every earlier check still passes.
    for (int i = int(std::size(casos)) - 1; i >= 0; --i) {
        // The first round is the last entry: everything is filled and nobody is marked. The next
        // empties the password as well, and by the round for the name every value is blank and
        // still only the name may be reported.
        const Caso &c = casos[i];
        SCOPED_TRACE(c.mensagem);
        const QString falta = QString::fromLatin1(c.falta);
        if (falta == "nome") w->txtFromName->setTXTUSUARIO(QStringLiteral("  "));
        if (falta == "email") w->txtFrom->setTXTUSUARIO(QStringLiteral(" "));
        if (falta == "assunto") w->txtSubject->setTXTUSUARIO(QString());
        if (falta == "texto") w->txtMsg->setPlainText(QStringLiteral(" \n "));
        if (falta == "servidor") w->txtServer->setText(QStringLiteral(" "));
        if (falta == "usuario") w->txtUserName->setText(QString());
        if (falta == "senha") w->txtPassword->setText(QStringLiteral("   "));
        // Starts on the other tab, so that finding the expected one afterwards proves a switch:
        // tab 1 before a case that wants 0, tab 0 otherwise.
        const int abaAntes = c.aba == 0 ? 1 : 0;
        w->SSTab1->setCurrentIndex(abaAntes);
        msgs->limpar();
        w->cmdSend->click();
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_EQ(msgs->registro[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
        EXPECT_EQ(msgs->registro[0].titulo, "JOV");
        if (c.aba >= 0)
            EXPECT_EQ(w->SSTab1->currentIndex(), c.aba);
        // A failed check must leave the button usable for another try.
        EXPECT_TRUE(w->cmdSend->isEnabled());
    }
    EXPECT_TRUE(servidor.mensagens(1, 300).isEmpty());
}

TEST_F(Email, TheBlindCopyListAndTheAttachmentList)
{
    pessoa(QStringLiteral("A"), QStringLiteral("a@x.org"));
    pessoa(QStringLiteral("B"), QStringLiteral("b@x.org"));
    pessoa(QStringLiteral("C"), QStringLiteral("c@x.org"));
    pessoa(QStringLiteral("D"), QStringLiteral("d@x.org"));
    abrir();
    preencher(1);
    // A server text with a blank inside is refused, so the click builds the blind-copy list and
    // stops before connecting anywhere.
    w->txtServer->setText(QStringLiteral("servidor inválido"));
    for (int l : {0, 1, 2, 3})
        emit w->grid1->linhaClicada(l, 1);
    // An empty e-mail cell adds nothing at the start, an empty entry after the first address.
    w->grid1->modelo()->definirTexto(0, 2, QString());
    w->grid1->modelo()->definirTexto(2, 2, QString());
    w->cmdSend->click();
    // The first row is blank and the list still empty, so it leaves no trace. The third is blank
    // after an address, so its separator stays and gives the double ";".
    EXPECT_EQ(w->txtBcc->text(), "b@x.org;;d@x.org");

    QTemporaryDir d;
    int chamadas = 0;
    // Replaces the file dialog. The first call returns two files; later ones return none, as a
    // cancelled dialog does.
    definirEscolhaAnexos([&](QWidget *) {
        ++chamadas;
        return chamadas == 1 ? QStringList{d.filePath(QStringLiteral("a.txt")), d.filePath(QStringLiteral("b.pdf"))}
                             : QStringList{};
    });
    w->cmdBrowse->click();
    EXPECT_EQ(w->txtAttach->text(), QDir::toNativeSeparators(d.filePath(QStringLiteral("a.txt"))) + ";"
                                        + QDir::toNativeSeparators(d.filePath(QStringLiteral("b.pdf"))));
    const QString antes = w->txtAttach->text();
    w->cmdBrowse->click();  // cancelled: nothing changes
    EXPECT_EQ(w->txtAttach->text(), antes);
}

// A plain TEST: reading the server text needs neither window nor database.
TEST(EmailServidor, TheServerBoxTakesHostAndPort)
{
    struct Caso { const char *texto; bool ok; const char *host; int porta; mail::Seguranca seg; };
    // Without a port it is 25. Port 465 means TLS from the first byte, while 25 and 587 require
    // STARTTLS. Ports beyond 65535 and port 0 are refused. Blanks are dropped around the text but
    // refused inside it, as is a line break, which would end an SMTP command early.
    const Caso casos[] = {
        {"smtp.exemplo.org", true, "smtp.exemplo.org", 25, mail::Seguranca::StartTlsExigido},
        {" smtp.exemplo.org:587 ", true, "smtp.exemplo.org", 587, mail::Seguranca::StartTlsExigido},
        {"smtp.exemplo.org:465", true, "smtp.exemplo.org", 465, mail::Seguranca::TlsDireto},
        {"smtp.exemplo.org:0", false, "", 0, mail::Seguranca::Nenhuma},
        {"smtp.exemplo.org:70000", false, "", 0, mail::Seguranca::Nenhuma},
        {"smtp.exemplo.org:abc", false, "", 0, mail::Seguranca::Nenhuma},
        {"smtp exemplo", false, "", 0, mail::Seguranca::Nenhuma},
        {"smtp.exemplo.org\r\nRCPT", false, "", 0, mail::Seguranca::Nenhuma},
        {":25", false, "", 0, mail::Seguranca::Nenhuma},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        mail::ServidorSmtp s;
        ASSERT_EQ(mail::lerServidor(QString::fromLatin1(c.texto), s), c.ok);
        // In the refused cases the remaining values are only fillers and are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(s.host, QString::fromLatin1(c.host));
        EXPECT_EQ(s.porta, c.porta);
        EXPECT_EQ(s.seguranca, c.seg);
    }
}

// Follows one message from the window to the server's record: envelope, headers, body,
// attachments, and then what is kept for the next opening.
TEST_F(Email, SendsOneMessageOverStartTlsWithLoginToEveryBlindCopy)
{
    ServidorSmtpTeste servidor(QStringLiteral("accept+tls"));
    JOV_EXIGIR_SERVIDOR(servidor);
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    pessoa(QStringLiteral("Bruno"), QStringLiteral("bruno@exemplo.org"));
    pessoa(QStringLiteral("Carla"), QStringLiteral("carla@exemplo.org"));
    QTemporaryDir d;
    // The length is given because the first byte is zero. The content holds bytes outside ASCII,
    // mixed line ends and lines starting with a dot, and the 70000 further bytes spread it over
    // many encoded lines.
    const QByteArray binario = QByteArray("\x00\x01\xff\r\n.\r\n.linha\n\x00fim", 18) + QByteArray(70000, 'z');
    const QString a1 = d.filePath(QStringLiteral("relatório ção.bin"));
    const QString a2 = d.filePath(QStringLiteral("pontos.txt"));
    {
        // The files are closed at the end of this block, so their content is on disk before the
        // send reads it.
        QFile f(a1);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(binario);
        QFile g(a2);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(".primeira\r\n..\r\n.\r\nsem fim de linha");
    }
    abrir();
    // The server's certificate is made for the test and no system list knows it, so it must be set
    // as an authority before the send or the dialogue stops at TLS.
    w->componente()->autoridadesConfiaveis = servidor.certificado();
    preencher(servidor.porta());
    // The field takes several paths separated by ";". The first name has a blank and accents,
    // which must survive in the attachment's name.
    w->txtAttach->setText(a1 + ";" + a2);
    w->cboPriority->setCurrentIndex(1);
    w->ckReceipt->setChecked(true);
    // Rows 0 and 2 are Ana and Carla; Bruno stays unmarked and must not appear among the
    // recipients.
    emit w->grid1->linhaClicada(0, 1);
    emit w->grid1->linhaClicada(2, 1);

    ASSERT_TRUE(enviarEEsperar());
    EXPECT_EQ(msgs->textos(), QStringList{"E-mail enviado com sucesso!"});
    EXPECT_EQ(msgs->registro.value(0).icone, ui::Icone::Nenhum);
    EXPECT_TRUE(w->cmdSend->isEnabled());
    EXPECT_EQ(w->lblProgress->text(), "");

    const auto recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject &m = recebidas[0];
    EXPECT_TRUE(m["tls"].toBool());
    EXPECT_TRUE(m["authenticated"].toBool());
    EXPECT_EQ(m["mail_from"].toString(), "comite@exemplo.org");
    // The envelope names the sender first and then the marked people. The visible "To" below has
    // only the sender, and that is what makes the others blind copies.
    EXPECT_EQ(m["rcpt_tos"].toVariant().toStringList(),
              (QStringList{"comite@exemplo.org", "ana@exemplo.org", "carla@exemplo.org"}));
    EXPECT_EQ(m["to"].toArray(), (QJsonArray{QJsonArray{"", "comite@exemplo.org"}}));
    EXPECT_EQ(m["from_name"].toString(), "Comitê Central");
    EXPECT_EQ(m["subject"].toString(), "Convite à reunião");
    EXPECT_EQ(m["body"].toString(), QStringLiteral("Olá!\nReunião às 19h, açaí grátis.\n.\nfim"));
    QMap<QString, QString> cab;
    // Names in lower case, as header names ignore case. Of a repeated header the last value stays.
    for (const QJsonValue &h : m["headers"].toArray())
        cab.insert(h.toArray()[0].toString().toLower(), h.toArray()[1].toString());
    EXPECT_FALSE(cab.contains("bcc"));
    EXPECT_TRUE(cab.value("x-priority").startsWith("1"));
    EXPECT_TRUE(cab.value("disposition-notification-to").contains("comite@exemplo.org"));
    // The message as it travelled: searching its bytes shows that no header or text part gives
    // away another recipient.
    const QByteArray raw = QByteArray::fromBase64(m["raw"].toString().toLatin1());
    EXPECT_FALSE(raw.contains("ana@exemplo.org"));
    EXPECT_FALSE(raw.contains("carla@exemplo.org"));
    const QJsonArray anexos = m["attachments"].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0].toArray()[0].toString(), "relatório ção.bin");
    // Compared byte by byte after decoding, so a changed line end or a lost dot would show.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0].toArray()[1].toString().toLatin1()), binario);
    EXPECT_EQ(anexos[1].toArray()[0].toString(), "pontos.txt");
    EXPECT_EQ(QByteArray::fromBase64(anexos[1].toArray()[1].toString().toLatin1()),
              QByteArray(".primeira\r\n..\r\n.\r\nsem fim de linha"));

    // The account values are kept for the user: the password only in the credential store.
    EXPECT_EQ(cofre.guardadas.value(QStringLiteral("jov@127.0.0.1:%1").arg(servidor.porta())), kSenha);
    semSegredos();
    // Deleted first, since abrir would only overwrite the pointer. The new window has to fill
    // itself from the settings and the store.
    delete w;
    abrir();
    EXPECT_EQ(w->txtServer->text(), QStringLiteral("127.0.0.1:%1").arg(servidor.porta()));
    EXPECT_EQ(w->txtFrom->TXTUSUARIO(), "comite@exemplo.org");
    EXPECT_EQ(w->txtFromName->TXTUSUARIO(), "Comitê Central");
    EXPECT_EQ(w->txtUserName->text(), "jov");
    EXPECT_EQ(w->txtPassword->text(), kSenha);
}

// Three ways of not reaching a marked person in one send: refused by the server, malformed, and
// without any address. Then a login that fails.
TEST_F(Email, RefusedRecipientsAndARefusedLoginAreReported)
{
    {
        ServidorSmtpTeste servidor(QStringLiteral("accept+tls+refuse-some"));
        JOV_EXIGIR_SERVIDOR(servidor);
        pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
        pessoa(QStringLiteral("Recusado"), QStringLiteral("recusa@exemplo.org"));
        pessoa(QStringLiteral("Torto"), QStringLiteral("torto@@exemplo"));
        abrir();
        w->componente()->autoridadesConfiaveis = servidor.certificado();
        preencher(servidor.porta());
        w->cmdMarcaTodos->click();
        // Added to the grid directly, since the list leaves out people without an address. The row
        // has only the mark and the name, so its address cell is empty.
        w->grid1->modelo()->adicionarLinha({QStringLiteral("X"), QStringLiteral("Sem endereço")});
        ASSERT_TRUE(enviarEEsperar());
        ASSERT_EQ(msgs->registro.size(), 1);
        const QString t = msgs->registro[0].texto;
        EXPECT_TRUE(t.startsWith("Erro de envio, favor verificar configurações \r\n")) << t.toStdString();
        EXPECT_TRUE(t.contains("recusa@exemplo.org")) << t.toStdString();
        EXPECT_TRUE(t.contains("torto@@exemplo")) << t.toStdString();
        // Only those who did not get the message are named; those who did are not.
        EXPECT_FALSE(t.contains("ana@exemplo.org"));
        const QStringList s = status();
        EXPECT_TRUE(s.filter("torto@@exemplo").size() == 1) << s.join("\n").toStdString();
        EXPECT_TRUE(s.filter("sem endereço de e-mail deixados de fora: 1").size() == 1) << s.join("\n").toStdString();
        EXPECT_TRUE(s.filter("recusa@exemplo.org").size() == 1) << s.join("\n").toStdString();
        const auto recebidas = servidor.mensagens();
        ASSERT_EQ(recebidas.size(), 1);
        // The malformed address does not appear in the envelope, and one refusal did not stop the
        // delivery to the others.
        EXPECT_EQ(recebidas[0]["rcpt_tos"].toVariant().toStringList(),
                  (QStringList{"comite@exemplo.org", "ana@exemplo.org"}));
        EXPECT_TRUE(w->cmdSend->isEnabled());
        semSegredos();
        delete w;
        w = nullptr;
    }
    {
        ServidorSmtpTeste servidor(QStringLiteral("accept+tls"));
        JOV_EXIGIR_SERVIDOR(servidor);
        // The people of the first block are still in the registry; only the recorded messages are
        // cleared.
        msgs->limpar();
        abrir();
        w->componente()->autoridadesConfiaveis = servidor.certificado();
        preencher(servidor.porta());
        // Has to come after preencher, which types the right password.
        w->txtPassword->setText(QStringLiteral("errada"));
        w->cmdMarcaTodos->click();
        ASSERT_TRUE(enviarEEsperar());
        ASSERT_EQ(msgs->registro.size(), 1);
        EXPECT_TRUE(msgs->registro[0].texto.startsWith("Erro de envio, favor verificar configurações \r\n"));
        EXPECT_TRUE(msgs->registro[0].texto.contains("senha")) << msgs->registro[0].texto.toStdString();
        EXPECT_TRUE(servidor.mensagens(1, 300).isEmpty());
    }
}

// The login may go out only over TLS with a certificate that can be verified. Each half of the
// test takes away one of the two conditions and expects an error and no message.
TEST_F(Email, NoLoginWithoutTlsAndNoUntrustedCertificate)
{
    ServidorSmtpTeste semTls(QStringLiteral("accept"));
    JOV_EXIGIR_SERVIDOR(semTls);
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    abrir();
    preencher(semTls.porta());
    w->cmdMarcaTodos->click();
    ASSERT_TRUE(enviarEEsperar());
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_TRUE(msgs->registro[0].texto.startsWith("Erro de envio, favor verificar configurações \r\n"));
    // The server would have accepted the message, so an empty record shows that the client gave up
    // on its own.
    EXPECT_TRUE(semTls.mensagens(1, 300).isEmpty());
    semSegredos();

    // A certificate nobody vouches for stops the dialogue before the login.
    ServidorSmtpTeste comTls(QStringLiteral("accept+tls"));
    JOV_EXIGIR_SERVIDOR(comTls);
    msgs->limpar();
    // Same window and same marks, but the certificate is deliberately not added to the
    // authorities.
    preencher(comTls.porta());
    ASSERT_TRUE(enviarEEsperar());
    ASSERT_EQ(msgs->registro.size(), 1);
    EXPECT_TRUE(msgs->registro[0].texto.startsWith("Erro de envio"));
    EXPECT_TRUE(comTls.mensagens(1, 300).isEmpty());
}

TEST_F(Email, MoreThanAHundredRecipientsGoInTransactionsOfOneMessage)
{
    ServidorSmtpTeste servidor(QStringLiteral("accept+tls"));
    JOV_EXIGIR_SERVIDOR(servidor);
    // One transaction for the 250 inserts, as a commit for each would make the preparation slow.
    db::Transaction tr(Db_Principal());
    for (int i = 0; i < 250; ++i)
        pessoa(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("p%1@exemplo.org").arg(i, 3, 10, QLatin1Char('0')));
    tr.commit();
    abrir();
    w->componente()->autoridadesConfiaveis = servidor.certificado();
    preencher(servidor.porta());
    w->cmdMarcaTodos->click();
    QList<int> progresso;
    // Connected before the click so that the first steps of the progress are recorded too.
    QObject::connect(w->componente(), &EnvioEmail::Progress, [&](int p) { progresso << p; });
    ASSERT_TRUE(enviarEEsperar());
    EXPECT_EQ(msgs->textos(), QStringList{"E-mail enviado com sucesso!"});
    const auto recebidas = servidor.mensagens(3);
    ASSERT_EQ(recebidas.size(), 3);
    QStringList todos;
    QList<int> tamanhos;
    for (const auto &m : recebidas) {
        todos += m["rcpt_tos"].toVariant().toStringList();
        tamanhos << int(m["rcpt_tos"].toArray().size());
        // The transactions differ only in their recipients.
        EXPECT_EQ(m["raw"], recebidas[0]["raw"]);  // the same bytes, one Message-ID
    }
    // The sender's own copy counts as a recipient: 1 + 250 = 251, sent as 100, 100 and 51.
    EXPECT_EQ(tamanhos, (QList<int>{100, 100, 51}));
    EXPECT_EQ(todos.size(), 251);
    EXPECT_EQ(todos.first(), "comite@exemplo.org");
    EXPECT_EQ(todos.last(), "p249@exemplo.org");
    ASSERT_FALSE(progresso.isEmpty());
    EXPECT_EQ(progresso.last(), 100);
    // The progress covers the whole send and does not start again with each transaction.
    EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));
}

// Esc, the close box and "Sair" while a send runs stop it within moments and then close the
// window, even while the server holds the send silent after the message's final dot with a
// long silence limit.
TEST_F(Email, ClosingDuringASendStopsTheTransferThenCloses)
{
    struct Caso { const char *como; std::function<void(Frm_Email *)> fechar; };
    const Caso casos[] = {
        {"Esc", [](Frm_Email *j) {
             // Sent to the server box and not to the message text, which keeps Esc to itself.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(j->txtServer, &esc);
         }},
        {"close box", [](Frm_Email *j) { j->close(); }},
        {"cmdfim", [](Frm_Email *j) { j->cmdfim->click(); }},
    };
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        ServidorHostilTeste mudo(QStringLiteral("tls+silent-after-data"));
        JOV_EXIGIR_SERVIDOR(mudo);
        msgs->limpar();
        abrir();
        w->componente()->autoridadesConfiaveis = mudo.certificado();
        // Two minutes of allowed silence: an end within the 5 seconds checked below can then come
        // only from the closing, not from the time limit.
        w->componente()->silencioMs = 120000;
        preencher(mudo.porta());
        w->cmdMarcaTodos->click();
        // Shown, so that the later check for an invisible window means something.
        w->show();
        // Becomes true at 100 percent: the whole message has gone out while the send itself is not
        // over.
        bool enviado = false;
        QObject::connect(w->componente(), &EnvioEmail::Progress, [&](int pc) { enviado = enviado || pc == 100; });
        w->cmdSend->click();
        ASSERT_TRUE(w->componente()->enviando());
        EXPECT_FALSE(w->cmdSend->isEnabled());
        QElapsedTimer t;
        t.start();
        // Bounded, so that a transfer that never gets that far fails at the assertion below
        // instead of hanging.
        while (!enviado && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(enviado);  // the client now waits for the reply to the final dot
        c.fechar(w);
        t.restart();
        // Waits well beyond the permitted 5 seconds, so a slow stop is measured and reported as
        // such.
        while (w->componente()->enviando() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_FALSE(w->isVisible());
        // Closing is the user's own wish, so the interrupted send must not bring up an error.
        EXPECT_TRUE(msgs->registro.isEmpty());
        // Deleted before the round ends, as the connected function refers to `enviado`, which
        // lives only in this round, and the next round opens a new window.
        delete w;
        w = nullptr;
    }
}

// The message says how many of the marked people got it and which did not; the status list
// gives each address's outcome, in the order they went.
TEST_F(Email, APartlyDeliveredSendSaysWhoGotItAndWhoDidNot)
{
    struct Caso {
        const char *flags;
        int pessoas;
        QList<int> recusados;  // numbers whose address the server refuses
        const char *mensagem;
    };
    // In the first case 100 recipients are the sender and p000 to p098, so 99 people got it. The
    // other 51, p099 to p149, did not: ten are named and 41 counted. In the second case five are
    // refused, few enough to name them all, and 45 of 50 remain. The sender's own copy is not
    // counted in either figure.
    const Caso casos[] = {
        // The sender's own copy and 99 people in the first transaction; the connection drops
        // in the second.
        {"tls+drop-at-rcpt=120", 150, {},
         "Erro de envio, favor verificar configurações \r\n"
         "Enviado a 99 de 150 destinatários; não enviado a: p099@exemplo.org, p100@exemplo.org, p101@exemplo.org, "
         "p102@exemplo.org, p103@exemplo.org, p104@exemplo.org, p105@exemplo.org, p106@exemplo.org, "
         "p107@exemplo.org, p108@exemplo.org e mais 41\r\n"
         "A conexão com o servidor foi encerrada antes do fim do envio."},
        {"tls+refuse-some", 50, {3, 10, 11, 12, 40},
         "Erro de envio, favor verificar configurações \r\n"
         "Enviado a 45 de 50 destinatários; não enviado a: recusa003@exemplo.org, recusa010@exemplo.org, "
         "recusa011@exemplo.org, recusa012@exemplo.org, recusa040@exemplo.org\r\n"
         "O servidor recusou 5 destinatário(s)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.flags);
        ServidorHostilTeste servidor(QString::fromLatin1(c.flags));
        JOV_EXIGIR_SERVIDOR(servidor);
        // The people of the previous case are still there and would be listed and marked too.
        Db_Principal().sql(QStringLiteral("DELETE FROM eleitor")).execute(db::WriteMode::FailOnError);
        QStringList enderecos;
        {
            db::Transaction tr(Db_Principal());
            for (int i = 0; i < c.pessoas; ++i) {
                // The server refuses by the word in the address, so the numbers in `recusados` get
                // "recusa" in place of "p".
                enderecos << QStringLiteral("%1%2@exemplo.org")
                                 .arg(c.recusados.contains(i) ? "recusa" : "p")
                                 .arg(i, 3, 10, QLatin1Char('0'));
                // The name keeps its "P" even for a refused address, so the grid's order stays the
                // order of the numbers.
                pessoa(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), enderecos.last());
            }
            tr.commit();
        }
        msgs->limpar();
        abrir();
        w->componente()->autoridadesConfiaveis = servidor.certificado();
        preencher(servidor.porta());
        w->cmdMarcaTodos->click();
        ASSERT_TRUE(enviarEEsperar());
        EXPECT_EQ(msgs->textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(w->cmdSend->isEnabled());

        // One line for each address, the sender's own copy first.
        QStringList esperado{QStringLiteral("Destinatário aceito: comite@exemplo.org")};
        for (int i = 0; i < c.pessoas; ++i) {
            const QString &e = enderecos[i];
            // The three outcomes of a person. The sender takes one of the 100 places, hence i + 1:
            // number 98 is the last one accepted and 99 the first not reached. In the case with
            // refusals there are only 51 recipients, so whoever is not refused was accepted.
            if (c.recusados.contains(i))
                esperado << QStringLiteral("Destinatário recusado: %1 (resposta do servidor: 550 5.1.1 <%1>: Mailbox unavailable)").arg(e);
            else if (i + 1 < 100 || c.recusados.size() > 0)
                esperado << QStringLiteral("Destinatário aceito: ") + e;
            else
                esperado << QStringLiteral("Destinatário não alcançado: ") + e;
        }
        // The status list has other lines as well; only those giving the outcome of an address are
        // compared, in their order.
        EXPECT_EQ(status().filter(QRegularExpression(QStringLiteral("^Destinatário (aceito|recusado|não alcançado): "))),
                  esperado);
        delete w;
        w = nullptr;
    }
}

// Malformed addresses left out of a send that otherwise went through: no success.
TEST_F(Email, LeavingInvalidAddressesOutIsNoSuccess)
{
    ServidorSmtpTeste servidor(QStringLiteral("accept+tls"));
    JOV_EXIGIR_SERVIDOR(servidor);
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    pessoa(QStringLiteral("Bruno"), QStringLiteral("bruno@exemplo.org"));
    pessoa(QStringLiteral("Torto"), QStringLiteral("torto@@exemplo"));
    abrir();
    w->componente()->autoridadesConfiaveis = servidor.certificado();
    preencher(servidor.porta());
    w->cmdMarcaTodos->click();
    ASSERT_TRUE(enviarEEsperar());
    // Three were marked and two reached. The sender's copy is in the envelope below but not in
    // these figures.
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Erro de envio, favor verificar configurações \r\n"
                                                         "Enviado a 2 de 3 destinatários; não enviado a: torto@@exemplo\r\n"
                                                         "Endereços inválidos ficaram de fora.")});
    const auto recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0]["rcpt_tos"].toVariant().toStringList(),
              (QStringList{"comite@exemplo.org", "ana@exemplo.org", "bruno@exemplo.org"}));
}

// Failures read as the program's own Portuguese after the lead line, with the server's reply;
// an attachment that is no file is refused before connecting.
TEST_F(Email, FailuresAreExplainedInTheProgramsWords)
{
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    struct Caso { const char *flags; const char *anexo; const char *mensagem; };
    // Two refusals by the server, whose reply is quoted after the program's sentence, and one
    // failure on the program's side. /dev/zero can be opened and read but is no regular file and
    // has no end, so it must be recognised before its content is read.
    const Caso casos[] = {
        {"tls+refuse-auth", "",
         "Erro de envio, favor verificar configurações \r\nO servidor recusou o usuário ou a senha. "
         "Resposta do servidor: 535 5.7.8 Authentication credentials invalid"},
        {"tls+refuse-data", "",
         "Erro de envio, favor verificar configurações \r\nO servidor recusou a mensagem. "
         "Resposta do servidor: 554 5.7.1 Message rejected as spam"},
        {"tls", "/dev/zero",
         "Erro de envio, favor verificar configurações \r\nO anexo /dev/zero não é um arquivo ou passa de 25 MB."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.flags);
        ServidorHostilTeste servidor(QString::fromLatin1(c.flags));
        JOV_EXIGIR_SERVIDOR(servidor);
        msgs->limpar();
        abrir();
        w->componente()->autoridadesConfiaveis = servidor.certificado();
        preencher(servidor.porta());
        w->txtAttach->setText(QString::fromLatin1(c.anexo));
        w->cmdMarcaTodos->click();
        ASSERT_TRUE(enviarEEsperar());
        EXPECT_EQ(msgs->textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // No message is taken in any of the three cases.
        EXPECT_TRUE(servidor.registro()["messages"].toArray().isEmpty());
        // Only the case with an attachment: no connection at all shows that the file was checked
        // before the server was contacted.
        if (*c.anexo)
            EXPECT_EQ(servidor.registro()["connections"].toInt(), 0);
        delete w;
        w = nullptr;
    }
}

TEST_F(Email, TheMessageTextKeepsEnterAndEsc)
{
    // A function and not a window, so that each key press can have a fresh one.
    auto fabrica = [] { return new Frm_Email; };
    const auto escNoTexto = jov::testing::pressionarTecla(fabrica, Qt::Key_Escape, QStringLiteral("txtMsg"));
    EXPECT_FALSE(escNoTexto.fechou);
    const auto enterNoTexto = jov::testing::pressionarTecla(fabrica, Qt::Key_Return, QStringLiteral("txtMsg"));
    // Enter must write a new line: the focus stays and the text changes. In the server box,
    // checked below, the same key moves the focus on and Esc closes the window.
    EXPECT_FALSE(enterNoTexto.focoMudou);
    EXPECT_TRUE(enterNoTexto.mudou);
    EXPECT_TRUE(jov::testing::pressionarTecla(fabrica, Qt::Key_Escape, QStringLiteral("txtServer")).fechou);
    EXPECT_TRUE(jov::testing::pressionarTecla(fabrica, Qt::Key_Return, QStringLiteral("txtServer")).focoMudou);
}

// The real credential store: in this headless session none answers, so the password is not
// kept, lstStatus says so and it is written nowhere.
TEST_F(Email, WithoutACredentialStoreThePasswordIsNotKept)
{
    // Takes back the store in memory set by SetUp, so the program turns to the real one.
    definirCofreSenhas(nullptr);
    // Points to a bus that does not exist, so that no credential service answers even where the
    // test runs inside a desktop session.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/jov-test-bus");
    ServidorSmtpTeste servidor(QStringLiteral("accept+tls"));
    JOV_EXIGIR_SERVIDOR(servidor);
    pessoa(QStringLiteral("Ana"), QStringLiteral("ana@exemplo.org"));
    abrir();
    w->componente()->autoridadesConfiaveis = servidor.certificado();
    preencher(servidor.porta());
    w->cmdMarcaTodos->click();
    ASSERT_TRUE(enviarEEsperar());
    // A password that cannot be kept is no reason to call the send a failure; only the status list
    // mentions it.
    EXPECT_EQ(msgs->textos(), QStringList{"E-mail enviado com sucesso!"});
    EXPECT_EQ(status().filter("senha não foi guardada").size(), 1) << status().join("\n").toStdString();
    semSegredos();
    delete w;
    abrir();
    // The other account values come from the settings as usual; only the password has to be typed
    // again.
    EXPECT_EQ(w->txtUserName->text(), "jov");
    EXPECT_EQ(w->txtPassword->text(), "");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace jov::reports::teste
