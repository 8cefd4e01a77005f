// Suggestion mail, about window and the utilities' command table.
#include "db/Base.h"
#include "mail_servidor_teste.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "windows/Frm_Sobre.h"
#include "windows/Frm_Sugestao.h"
#include "Rivo_Text.h"
#include "windows/Suporte.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>

using namespace jov;

namespace {

// Exercises the suggestion mail, the about window, the contact card, the table of external
// commands and the registration form that ships with the program. The fixture sets a temporary
// program folder for each test, and ini() writes the settings that the code under test then looks
// up. Mail tests start a local SMTP server and name its port through servidor() before the window
// is built. Command tests put a ShellGravado in place, which notes the programs and addresses to
// be opened and can pretend that some tools are missing.
struct Pasta : ::testing::Test {
    QTemporaryDir dir;
    ui::MensagensGravadas msgs;
    void SetUp() override { definirPastaPrograma(dir.path()); }
    void TearDown() override { definirPastaPrograma(QString()); }
    void ini(const QString &secao, const QString &chave, const QString &valor)
    {
        // A failed ASSERT leaves just this helper: the failure is recorded, but the calling test
        // goes on. It also requires the helper to return void.
        ASSERT_TRUE(Grava_INI(secao, chave, valor, suporte::arquivoConfiguracao()));
    }
    // Sends the mail to the loopback address. The port is a parameter so that a test can point the
    // window at a working server, a refusing one or a closed port.
    void servidor(int porta)
    {
        ini("Suporte", "ServidorSMTP", "127.0.0.1");
        ini("Suporte", "PortaSMTP", QString::number(porta));
        ini("Suporte", "CaixaSuporte", "analista@exemplo.org");
    }
    void preencher(Frm_Sugestao &w, const QString &nome, const QString &email, const QString &texto)
    {
        w.Txt_Nome->setText(nome);
        w.Txt_Email->setText(email);
        w.Txtobs->setPlainText(texto);
    }
};

using SugestaoWindow = Pasta;
using SuporteShell = Pasta;

// Compared in full with the message shown, so any change to the window's wording has to be made
// here too.
const char *kFalha = "Mensagem não enviada. Certifique-se de que voce esta conectado à internet ou servidor SMTP negado !";

}  // namespace

TEST_F(SugestaoWindow, SendsThePartsSubjectAndBodyToTheSupportMailbox)
{
    ::jov::testing::ServidorSmtpTeste smtp;
    JOV_EXIGIR_SERVIDOR(smtp);
    servidor(smtp.porta());
    Frm_Sugestao w;
    // Two details are tested by this input. The blanks around the name must be gone on arrival,
    // and the line holding a single dot must survive: in SMTP such a line ends the message, so it
    // has to be escaped in transit.
    preencher(w, "  José Araújo ", "jose@exemplo.org", "Gostaria de um relatório novo.\n.\nObrigado.");
    // The chosen option appears twice in the mail: at the end of the subject and as the second
    // line of the body.
    w.Opt2->setChecked(true);
    w.Cmd_Enviar->click();

    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("E-mail enviado com sucesso, em breve entraremos em contato !\n"));
    EXPECT_EQ(msgs.registro[0].titulo, "Obrigado");
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Nenhum);
    EXPECT_EQ(w.A->text(), "ENVIADO !");
    EXPECT_EQ(w.result(), QDialog::Accepted);

    const auto recebidas = smtp.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject &m = recebidas[0];
    EXPECT_EQ(m["mail_from"].toString(), "jose@exemplo.org");
    // This is the envelope recipient, which decides the delivery; the "to" field below is the
    // header, with a display name added.
    EXPECT_EQ(m["rcpt_tos"].toArray(), QJsonArray{"analista@exemplo.org"});
    EXPECT_EQ(m["from_name"].toString(), QStringLiteral("José Araújo"));
    EXPECT_EQ(m["to"].toArray(), (QJsonArray{QJsonArray{"Sr. Analista", "analista@exemplo.org"}}));
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("Sugestões do Sistema jov - Sugestão/Solicitação"));
    // The body is made of the version line, the kind of message, the typed text and a final line
    // break, in that order.
    EXPECT_EQ(m["body"].toString(), QStringLiteral("JOV - V. ") + suporte::textoVersao()
                                        + QStringLiteral("\nSugestão/Solicitação\nGostaria de um relatório novo.\n.\nObrigado.\n"));
}

TEST_F(SugestaoWindow, RefusedOrUnansweredMailIsAFailure)
{
    ::jov::testing::ServidorSmtpTeste recusa(QStringLiteral("refuse-data"));
    JOV_EXIGIR_SERVIDOR(recusa);
    QTcpServer livre;
    // Port 0 lets the system pick a free port. Closing the listener at once leaves a number on
    // which nothing answers, so the second pass meets a refused connection.
    livre.listen(QHostAddress::LocalHost, 0);
    const int fechada = livre.serverPort();
    livre.close();
    // One pass is turned down by a server that answers, the other finds no server. The user must
    // get the same message, title and red status in both.
    for (int porta : {recusa.porta(), fechada}) {
        SCOPED_TRACE(porta);
        msgs.limpar();
        servidor(porta);
        Frm_Sugestao w;
        preencher(w, "Ana", "ana@exemplo.org", "texto");
        w.Cmd_Enviar->click();
        ASSERT_EQ(msgs.registro.size(), 1);
        EXPECT_EQ(msgs.registro[0].texto, QString::fromUtf8(kFalha));
        EXPECT_EQ(msgs.registro[0].titulo, "Error");
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
        EXPECT_EQ(w.A->text(), "Falhou...");
        EXPECT_EQ(w.A->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
}

// Each case has one bad field and must stop with its own message before any mail leaves. Fields
// holding nothing but blanks or line breaks count as empty.
TEST_F(SugestaoWindow, RequiredFieldsAndUnsafeNamesSendNothing)
{
    ::jov::testing::ServidorSmtpTeste smtp;
    JOV_EXIGIR_SERVIDOR(smtp);
    servidor(smtp.porta());
    struct Caso { const char *nome, *email, *texto, *mensagem; };
    // Line breaks matter in the two middle cases: one in the name would begin a new mail header,
    // and one in the address a new SMTP command.
    const Caso casos[] = {
        {" ", "a@exemplo.org", "t", "Favor Preencher o Nome !!!"},
        {"Ana", "  ", "t", "Favor Preencher o e-mail !!!"},
        {"Ana", "a@exemplo.org", " \n ", "Favor Preencher o texto !!!"},
        {"Ana\r\nBcc: x@y.org", "a@exemplo.org", "t", "O nome contém caracteres inválidos"},
        {"Ana", "a@exemplo.org>\r\nRCPT TO:<x@y.org", "t", "Email inválido"},
        {"Ana", "sem arroba", "t", "Email inválido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        msgs.limpar();
        Frm_Sugestao w;
        preencher(w, QString::fromUtf8(c.nome), QString::fromUtf8(c.email), QString::fromUtf8(c.texto));
        EXPECT_FALSE(w.enviar());
        ASSERT_EQ(msgs.registro.size(), 1);
        EXPECT_EQ(msgs.registro[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);
    }
    // One look at the end is enough for the six cases, since they share this server.
    EXPECT_TRUE(smtp.mensagens(1, 300).isEmpty());
}

// The name and e-mail boxes carry their own captions; no placeholder caption shows.
TEST_F(SugestaoWindow, NameAndEmailBoxesAreCaptionedSeuNomeAndSeuEmail)
{
    Frm_Sugestao w;
    EXPECT_EQ(w.Txt_Nome->ALABEL(), QStringLiteral("Seu Nome"));
    EXPECT_EQ(w.Txt_Email->ALABEL(), QStringLiteral("Seu e-mail"));
    QStringList legendas;
    // isHidden() and not isVisible(): the window is never shown, so isVisible() would be false for
    // every label, while isHidden() still singles out those hidden on purpose.
    for (QLabel *l : w.findChildren<QLabel *>())
        if (!l->isHidden())
            legendas << l->text();
    // Exactly one, so a caption drawn by the box and repeated by a separate label fails as well.
    EXPECT_EQ(legendas.count(QStringLiteral("Seu Nome")), 1) << legendas.join(u'|').toStdString();
    EXPECT_EQ(legendas.count(QStringLiteral("Seu e-mail")), 1) << legendas.join(u'|').toStdString();
    EXPECT_FALSE(legendas.contains(QStringLiteral("Nome label"))) << legendas.join(u'|').toStdString();
}

TEST_F(SuporteShell, CommandTableTriesAlternativesWithoutAShellAndIgnoresMissingTools)
{
    suporte::ShellGravado sh;
    // Semicolons separate alternatives that are tried from left to right. The first program is
    // listed as missing below, so the second one starts, with its arguments.
    ini("Comandos", "Calculadora", "nao-existe --x; xcalc -geometry 200x300");
    // Inside quotes the semicolon and the blanks are plain text: the editor gets the single
    // argument "/tmp/a b.txt; rm -rf /" and no second command comes of it.
    ini("Comandos", "BlocoNotas", "editor \"/tmp/a b.txt; rm -rf /\"");
    sh.faltando = {"nao-existe", "onboard", "florence", "xvkbd"};
    suporte::Calculadora();
    suporte::Bloco_Notas();
    suporte::Teclado_Virtual();  // none of the defaults starts: ignored
    // Three calls leave two entries: the keyboard found no tool, and the check on msgs at the end
    // shows that this passed in silence.
    EXPECT_EQ(sh.iniciados, (QStringList{"xcalc -geometry 200x300", "editor /tmp/a b.txt; rm -rf /"}));

    ini("Enderecos", "Apresentacao", "https://jov.exemplo.org/apresentacao");
    suporte::Ajuda();
    suporte::Modelo_Cadastro();
    ASSERT_EQ(sh.abertos.size(), 2);
    EXPECT_EQ(sh.abertos[0], QUrl("https://jov.exemplo.org/apresentacao"));
    // The form is opened as a local file from the program folder, which here is the temporary
    // directory.
    EXPECT_EQ(sh.abertos[1], QUrl::fromLocalFile(dir.path() + "/modelo.doc"));
    EXPECT_TRUE(msgs.registro.isEmpty());
}

// The blank registration form shipped as modelo.doc: an RTF document (Word and LibreOffice
// open it under that name) with a place for each of the person window's fields.
TEST(ModeloCadastro, TheShippedFormIsADocumentWithThePersonWindowsFields)
{
    QFile f(QStringLiteral(JOV_SOURCE_DIR "/app/modelo.doc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Balanced groups, and the text without control words, accents decoded as the code page.
    int nivel = 0;
    QString texto;
    // A small reader for the RTF source: it tracks the depth of groups, decodes hexadecimal
    // characters, drops control words and gathers the remaining text for the search below.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}') {
            nivel += c == '{' ? 1 : -1;
            // A negative depth means a brace closes a group that was never opened, which an equal
            // count at the end could not reveal.
            ASSERT_GE(nivel, 0);
        } else if (c == '\\' && i + 1 < rtf.size() && rtf[i + 1] == '\'') {
            // Reads the two hexadecimal digits after the quote: "\'e9" gives 0xE9, which is é. The
            // accented letters have the same numbers in code page 1252 and in Unicode, so no table
            // is needed.
            texto += QChar(ushort(rtf.mid(i + 2, 2).toUShort(nullptr, 16)));
            // Three here plus one from the loop step over the four characters of the escape.
            i += 3;
        } else if (c == '\\') {
            // Skips the control word with its number, which may be negative.
            while (i + 1 < rtf.size() && (std::isalnum(uchar(rtf[i + 1])) || rtf[i + 1] == '-'))
                ++i;
            // One blank after a control word is its delimiter and not part of the text.
            if (i + 1 < rtf.size() && rtf[i + 1] == ' ')
                ++i;
            // Leaves a blank in place of the control word so that the words around it do not run
            // together. A control word in the middle of a field name therefore adds a blank to it.
            texto += QLatin1Char(' ');
        } else if (c != '\r' && c != '\n') {
            texto += QLatin1Char(c);
        }
    }
    // Anything above 0 means a group was left open.
    EXPECT_EQ(nivel, 0);
    for (const char *campo : {"Nome", "Apelido / Lembrete", "Nascimento", "Estado Civil", "Naturalidade",
                              "E-mail (correio eletrônico)", "Cel", "ID / Ramal", "Cep", "Logradouro", "Número",
                              "Complemento", "Bairro", "Cidade", "UF", "Região / Setor / Área", "CPF",
                              "Tipo  Documento", "Zona", "Seção", "Profissão / Segmento", "Empresa / Organização",
                              "Cargo / Ocupação", "Renda familiar", "Grau de instrução", "Religião / Doutrina",
                              "Torcedor do time", "Observações gerais", "Dependentes", "Bens e Posses"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(campo))) << campo;
}

TEST_F(SuporteShell, AboutShowsTheVersionAndReportsAMissingSystemTool)
{
    suporte::ShellGravado sh;
    // Both default tools are made missing, so the button has nothing to start and shows the error
    // text.
    sh.faltando = {"hardinfo", "gnome-system-monitor"};
    Frm_Sobre w;
    EXPECT_EQ(w.lblVersion->text(), "Compilação " + suporte::textoVersao());
    EXPECT_TRUE(w.lblVersion->text().contains(QRegularExpression("^Compilação \\d+\\.\\d+\\.\\d+$")));
    w.cmdSysInfo->click();
    EXPECT_EQ(msgs.textos(), QStringList{"ERRO 1098"});
    // The signal is sent by hand, which avoids a mouse click on the link. The test counts the
    // opened addresses but does not fix which one it is.
    emit w.lblSite->linkActivated("#");
    EXPECT_EQ(sh.abertos.size(), 1);
}

// Outside the registry the tool is the settings' command as written, else the program that
// JOV_SYSINFO names, else the usual desktop tools; none started shows the caller's text.
TEST_F(SuporteShell, SystemInformationToolComesFromTheSettingThenJOV_SYSINFOThenTheDefaults)
{
    struct Caso {
        const char *comando;  // [Comandos] InformacoesSistema; null: not written
        const char *ambiente; // JOV_SYSINFO; null: unset
        QStringList faltando;
        QStringList iniciados;
    };
    // The second and fifth cases show the limits of the fallback. When the configured command will
    // not start, JOV_SYSINFO is still tried; without it nothing starts, although hardinfo is
    // available, so a configured command rules out the defaults.
    const Caso casos[] = {
        {"meu-info --rapido", "/opt/outro-info", {}, {"meu-info --rapido"}},
        {"meu-info", "/opt/outro-info", {"meu-info"}, {"/opt/outro-info"}},
        {nullptr, "/opt/outro-info", {}, {"/opt/outro-info"}},
        {nullptr, nullptr, {}, {"hardinfo"}},
        {"meu-info", nullptr, {"meu-info"}, {}},
        {nullptr, nullptr, {"hardinfo", "gnome-system-monitor"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comando ? c.comando : "-");
        SCOPED_TRACE(c.ambiente ? c.ambiente : "-");
        // Written for a null command too, because the file lasts through the loop: the third case
        // must not find the "meu-info" of the second.
        ini("Comandos", "InformacoesSistema", c.comando ? QString::fromUtf8(c.comando) : QString());
        if (c.ambiente)
            qputenv("JOV_SYSINFO", c.ambiente);
        else
            qunsetenv("JOV_SYSINFO");
        msgs.limpar();
        // A new recorder for each case, so iniciados holds just the programs of this one.
        suporte::ShellGravado sh;
        sh.faltando = c.faltando;
        suporte::Info_Sistema(QStringLiteral("ERRO 1098"));
        EXPECT_EQ(sh.iniciados, c.iniciados);
        if (c.iniciados.isEmpty()) {
            EXPECT_EQ(msgs.textos(), QStringList{"ERRO 1098"});
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Nenhum);
        } else {
            EXPECT_TRUE(msgs.registro.isEmpty());
        }
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    qunsetenv("JOV_SYSINFO");
}

// The contact card's only control is OK: Enter (as Space or Esc) closes the card.
TEST_F(SuporteShell, OnlyOkClosesTheContactCard)
{
    // Return, the keypad's Enter and Esc must each leave the card open; a click on cmdOK then
    // closes it as accepted.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        Frm_X_Contato w;
        w.show();
        // Without an active window there is no application-wide focus widget, and the key needs
        // one as its target.
        QApplication::setActiveWindow(&w);
        // Fatal on purpose, because the next lines send the key to whatever has the focus.
        ASSERT_EQ(QApplication::focusWidget(), w.cmdOK);
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
        EXPECT_TRUE(w.isVisible()) << k;
        w.cmdOK->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}
