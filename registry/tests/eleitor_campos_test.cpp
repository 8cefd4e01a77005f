// Person window: the name, CPF, birth-date and link-code handlers, completion and the
// Enter key walking across the tabs.
#include "eleitor_comum.h"

#include "Rivo_Text.h"
#include "shell/Frm_Principal.h"
#include "ui/Completar.h"
#include "ui/Compartilhado.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

using PersonWindowFields = EleitorFixture;

TEST_F(PersonWindowFields, NameLeaveLoadsAPersonOrGuessesTheSex)
{
    const qint64 ana = pessoa("Ana Souza", "Apelido = 'Aninha'");
    struct Caso {
        const char *nome;
        bool feminino;   // expected sex choice
        bool carrega;
    };
    const Caso casos[] = {{"Ana Souza", false, true},   {"Maria Silva", true, false},
                          {"Joao X", false, false},     {"Irene Alves", true, false},
                          {"PAULO Reis", false, false}, {"Bruna", true, false},  // one word: unchanged
                          {"Raquel Lima", true, false}}; // any other letter: unchanged
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Frm_Eleitor w;
        // Start from the opposite choice where the name must leave the sex unchanged.
        if (QString(c.nome) == "Bruna" || QString(c.nome) == "Raquel Lima")
            w.Opt_Fem->setChecked(true);
        w.Txt_Nome->setTXTUSUARIO(c.nome);
        w.saiNome();
        if (c.carrega) {
            EXPECT_EQ(w.codigoCarregado(), ana);
            EXPECT_EQ(s(w.Txt_Apelido->TXTUSUARIO()), "Aninha");
            continue;
        }
        EXPECT_EQ(w.codigoCarregado(), 0);
        EXPECT_EQ(w.Opt_Fem->isChecked(), c.feminino);
    }
}

TEST_F(PersonWindowFields, NameLeaveDoesNothingWithACodeShown)
{
    const qint64 c = pessoa("Pedro Alves");
    pessoa("Maria Silva");
    Frm_Eleitor w;
    abrir(w, QString::number(c));
    w.Txt_Nome->setTXTUSUARIO("Maria Silva");
    w.saiNome();
    EXPECT_EQ(w.codigoCarregado(), c);
    EXPECT_FALSE(w.Opt_Fem->isChecked());
}

TEST_F(PersonWindowFields, CpfLeave)
{
    const qint64 dono = pessoa("Dono do CPF", "CPF = '529.982.247-25'");
    struct Caso {
        const char *nome, *cpf, *mensagem;
        bool esvazia;
    };
    const Caso casos[] = {
        {"Novo", "___.___.___-__", nullptr, false},
        {"Novo", "111.111.111-11", "CPF Inválido", true},
        {"Novo", "529.982.247-2_", "CPF Inválido", true},
        {"Novo", "111.444.777-35", nullptr, false},                   // valid, not stored
        {"Novo", "529.982.247-25", "CPF existente na base dados para \rDono do CPF", true},
        {"Dono do CPF", "529.982.247-25", nullptr, false},            // same name: no message
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.cpf);
        msgs.limpar();
        Frm_Eleitor w;
        w.Txt_Nome->setTXTUSUARIO(c.nome);
        w.Txtcpf->setText(c.cpf);
        w.saiCpf();
        if (c.mensagem) {
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(s(msgs.registro[0].texto), c.mensagem);
        } else {
            EXPECT_TRUE(msgs.registro.isEmpty());
        }
        EXPECT_EQ(s(w.Txtcpf->text()), c.esvazia ? "___.___.___-__" : c.cpf);
    }
    // The loaded person keeps its own CPF when renamed.
    Frm_Eleitor w;
    abrir(w, QString::number(dono));
    w.Txt_Nome->setTXTUSUARIO("Dono Renomeado");
    msgs.limpar();
    w.saiCpf();
    EXPECT_TRUE(msgs.registro.isEmpty());
}

TEST_F(PersonWindowFields, BirthDateShowsTheAgeAndWarns)
{
    struct Caso {
        const char *data, *anos, *aviso;
    };
    const Caso casos[] = {
        {"15/06/2014", "10", "Cadastrado menor que 16 anos, favor verificar!"},
        {"14/06/1923", "101", "Cadastrado maior que 100 anos, favor verificar!"},
        {"16/06/2008", "15", "Cadastrado menor que 16 anos, favor verificar!"},
        {"15/06/2008", "16", nullptr},
        {"01/01/1980", "44", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data);
        msgs.limpar();
        Frm_Eleitor w;
        w.Txt_Nasc->setText(c.data);
        EXPECT_EQ(s(w.Label11->text()), c.anos);
        EXPECT_FALSE(w.Label10->isHidden());
        w.saiNascimento();
        if (c.aviso) {
            ASSERT_EQ(msgs.registro.size(), 1);
            EXPECT_EQ(s(msgs.registro[0].texto), c.aviso);
            EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
            EXPECT_EQ(w.Label11->palette().color(QPalette::WindowText), ui::corVB(0xFF));
        } else {
            EXPECT_TRUE(msgs.registro.isEmpty());
        }
    }
    // An impossible date is reported and reset.
    msgs.limpar();
    Frm_Eleitor w;
    w.Txt_Nasc->setText("29/02/2023");
    EXPECT_TRUE(w.Label10->isHidden());
    w.saiNascimento();
    EXPECT_EQ(s(ultima()), "Data Inválida");
    EXPECT_EQ(s(w.Txt_Nasc->text()), "__/__/____");
}

TEST_F(PersonWindowFields, AgeButtonShowsTheFullAge)
{
    Frm_Eleitor w;
    w.Txt_Nasc->setText("10/05/1980");
    w.QuindleButton5->click();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "44 Ano(s) 1 Mês(es) 5 Dia(s)");
    EXPECT_EQ(s(msgs.registro[0].titulo), "IDADE COMPLETA");
    EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Informacao);
    msgs.limpar();
    w.Txt_Nasc->setText("");
    w.QuindleButton5->click();
    EXPECT_TRUE(msgs.registro.isEmpty());
}

TEST_F(PersonWindowFields, LinkCodeLeave)
{
    const qint64 cabo = pessoa("Carlos Lider");
    Frm_Eleitor w;
    w.Txt_Cod_Vinculo->setText(QString::number(cabo));
    w.saiVinculo();
    EXPECT_EQ(s(w.Lbl_cabo->text()), "Carlos Lider ");
    escolher(w.Cbo_Grau, "Amigo");
    // A code nobody has names nobody.
    w.Txt_Cod_Vinculo->setText("9999");
    w.saiVinculo();
    EXPECT_EQ(s(w.Lbl_cabo->text()), "");
    // "0" means no link: the level goes too.
    w.Txt_Cod_Vinculo->setText("0");
    w.saiVinculo();
    EXPECT_EQ(s(w.Txt_Cod_Vinculo->text()), "");
    EXPECT_EQ(w.Cbo_Grau->currentIndex(), -1);
    // The box takes digits only.
    w.Txt_Cod_Vinculo->clear();
    for (const char *t : {"1", "a", "-", "2"}) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(w.Txt_Cod_Vinculo, &k);
    }
    EXPECT_EQ(s(w.Txt_Cod_Vinculo->text()), "12");
}

TEST_F(PersonWindowFields, CompletesFromTheMainWindowLists)
{
    Frm_Principal principal;
    principal.List1->definirItens({"", "JOANA DARC", "JOSE"});
    principal.List2->definirItens({"", "Recife", "Rio Branco"});
    Frm_Eleitor w;
    QLineEdit *cidade = w.Txt_Cidade->Text3();
    auto digitar = [](QLineEdit *e, Qt::Key tecla, const QString &t) {
        QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier, t);
        QApplication::sendEvent(e, &k);
    };
    digitar(cidade, Qt::Key_R, "r");
    digitar(cidade, Qt::Key_I, "i");
    EXPECT_EQ(s(cidade->text()), "Rio Branco");
    EXPECT_EQ(s(cidade->selectedText()), "o Branco");
    // Backspace removes the completed part and does not complete again.
    digitar(cidade, Qt::Key_Backspace, "");
    EXPECT_EQ(s(cidade->text()), "Ri");

    QLineEdit *nome = w.Txt_Nome->Text3();
    digitar(nome, Qt::Key_J, "j");
    digitar(nome, Qt::Key_O, "o");
    EXPECT_EQ(s(nome->text()), "JOANA DARC");
    // With a code shown the name is not completed.
    w.Txt_Nome->setTXTUSUARIO("");
    w.Txtcod->setTXTUSUARIO("5");
    digitar(nome, Qt::Key_J, "J");
    EXPECT_EQ(s(nome->text()), "J");
    // A loaded person's city is shown as stored, not completed.
    w.Txtcod->setTXTUSUARIO("");
    const qint64 c = pessoa("Fulano", "Cidade = 'Ri', Bairro = 'B', UF = 'AC'");
    abrir(w, QString::number(c));
    EXPECT_EQ(s(cidade->text()), "Ri");
}

TEST_F(PersonWindowFields, EnterWalksAcrossTheTabs)
{
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    auto enter = [] {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &k);
    };
    // From the nickname above the tabs Enter goes into the first tab, past the tab bar.
    w.Txt_Apelido->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), w.Opt_Masc);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), w.Txt_Nasc);
    w.Cbo_Grau->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.Cbo_Grau);
    enter();
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.Txtcpf);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), w.Txt_Zona->Text3());
    w.Txt_Cargo->setFocus();
    enter();
    EXPECT_EQ(w.SSTab1->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.Txt_Renda_DEP->Text3());
    EXPECT_EQ(s(w.A->text()), "Média da Renda familiar");
    // The observation box keeps Enter for its own lines.
    w.Txtobs->setFocus();
    EXPECT_TRUE(w.Flag_Geral);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), w.Txtobs);
    // A field of another tab taking the focus shows its tab.
    w.Txt_Nasc->setFocus();
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w.Flag_Geral);
    EXPECT_EQ(s(w.A->text()), "Data de nascimento do eleitor");
    EXPECT_TRUE(w.Lbl_Nasc->font().bold());
}

// Zone and section come before the document: the place found sends the focus on to the
// document, and Enter from there goes on down the tab instead of back to the zone.
TEST_F(PersonWindowFields, EnterWalksPastZoneSectionAndDocument)
{
    Db_Principal().execSql("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (1, 2, 'ESCOLA')",
                           db::WriteMode::FailOnError);
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    w.Txtcpf->setFocus();
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.Txt_Zona->Text3());
    digitar("0001");
    ASSERT_EQ(QApplication::focusWidget(), w.Txt_Secao->Text3());
    digitar("0002");
    EXPECT_EQ(s(w.Lbl_Local_vot->text()), "ESCOLA ");
    ASSERT_EQ(QApplication::focusWidget(), w.Txt_Titulo->Text3());
    digitar("123");
    // Enter walks on through the tab and never comes back to the zone, section or document.
    QList<QWidget *> visitados;
    for (int i = 0; i < 12 && QApplication::focusWidget() != w.Txt_Cargo->Text3(); ++i) {
        tecla(Qt::Key_Return);
        visitados << QApplication::focusWidget();
    }
    EXPECT_EQ(QApplication::focusWidget(), w.Txt_Cargo->Text3());
    for (QWidget *campo : {w.Txt_Zona->Text3(), w.Txt_Secao->Text3(), w.Txt_Titulo->Text3()})
        EXPECT_FALSE(visitados.contains(campo));
    EXPECT_EQ(s(w.Txt_Zona->Text()), "0001");
    EXPECT_EQ(s(w.Txt_Titulo->Text()), "123");
}

// A message box takes the window's activation away while it is shown; the window gets it
// back only once the box has closed, from the event loop, as with a real window system.
struct MensagensSobreAJanela : ui::MensagensGravadas {
    ui::Resposta mostrar(const ui::Mensagem &m) override
    {
        QPointer<QWidget> antes = QApplication::activeWindow();
        QDialog caixa;
        caixa.show();
        QApplication::setActiveWindow(&caixa);
        QApplication::processEvents();
        const ui::Resposta r = MensagensGravadas::mostrar(m);
        caixa.hide();
        QTimer::singleShot(0, [antes] {
            if (antes)
                QApplication::setActiveWindow(antes);
        });
        return r;
    }
};

// A field sent back by the message of its own leave check has the focus look again, with
// its text selected, so what the user types next replaces the rejected text.
TEST_F(PersonWindowFields, FieldSentBackByItsLeaveMessageKeepsTheFocusLook)
{
    MensagensSobreAJanela caixas;
    Frm_Eleitor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    struct Caso {
        ui::MaskedEdit *campo;
        QLabel *rotulo;
        const char *digitado, *mensagem, *corrigido, *esperado;
    };
    const Caso casos[] = {
        {w.Txtcom, w.Lbl_Com, "12", "Telefone inválido", "33334444", "3333-4444"},
        {w.Txtcpf, w.Lbl_CPF, "12345678900", "CPF Inválido", "11144477735", "111.444.777-35"},
        {w.Txt_Nasc, w.Lbl_Nasc, "31021990", "Data Inválida", "28021990", "28/02/1990"},
        {w.Txt_CEP, w.Lbl_CEP, "123", "CEP inválido", "80010000", "80.010-000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        caixas.limpar();
        w.focar(c.campo);
        ASSERT_EQ(QApplication::focusWidget(), c.campo);
        digitar(QString::fromLatin1(c.digitado));
        tecla(Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(s(caixas.textos().value(0)), c.mensagem);
        ASSERT_EQ(QApplication::focusWidget(), c.campo);
        EXPECT_EQ(c.campo->palette().color(QPalette::Base), ui::Cor_Destaque);
        EXPECT_TRUE(c.campo->font().bold());
        EXPECT_TRUE(c.rotulo->font().bold());
        EXPECT_EQ(c.campo->selectedText(), c.campo->text());
        digitar(QString::fromLatin1(c.corrigido));
        EXPECT_EQ(s(c.campo->text()), c.esperado);
        // Leaving it now is an ordinary leave: the look goes.
        tecla(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), c.campo);
        EXPECT_FALSE(c.rotulo->font().bold());
        EXPECT_EQ(c.campo->palette().color(QPalette::Base), ui::Cor_Normal);
    }
}

}  // namespace
