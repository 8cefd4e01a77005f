#include "FreshDatabases.h"
#include "OutraEstacao.h"
#include "db/Base.h"
#include "ui/Mensagens.h"
#include "pesquisa_pessoas.h"

#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Compartilhado.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::registry;
using jov::testes::inserirPessoa;

namespace {

void tecla(QWidget *w, int key, const QString &texto = QString())
{
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &r);
}

void digitar(QLineEdit *caixa, const QString &texto)
{
    for (QChar c : texto)
        tecla(caixa, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_unknown, QString(c));
}

QStringList coluna(const Frm_Pesquisa &w, int c)
{
    QStringList l;
    for (int i = 0; i < w.msgrid->linhas(); ++i)
        l << w.msgrid->texto(i, c);
    return l;
}

class Pesquisa : public ::testing::Test {
protected:
    Pesquisa()
    {
        Modo_Pesquisa = 1;
        ui::Selecionado_Pesquisa = false;
        struct P { const char *nome, *apelido; };
        for (const P &p : {P{"MARIA DA SILVA", "MARIAZINHA"}, P{"MÁRCIO", ""}, P{"ANA MARIA", "NINA"},
                           P{"MAURO", "BETO"}, P{"José Alves", ""}, P{"D'AVILA", ""}, P{"100% SILVA", ""},
                           P{"1000 SILVA", ""}, P{"MARTA", "ANINHA"}})
            codigos[QString::fromUtf8(p.nome)] =
                inserirPessoa({QString::fromUtf8(p.nome), QString::fromUtf8(p.apelido)});
        w = new Frm_Pesquisa;
        w->show();
        w->txtnome->setFocus();
    }
    ~Pesquisa() override { delete w; }
    QStringList buscar(const QString &texto)
    {
        w->txtnome->clear();
        digitar(w->txtnome, texto);
        timers.avancar(Frm_Pesquisa::kEsperaMs);
        return coluna(*w, 0);
    }

    jov::testing::FreshDatabases fresh;
    ui::TemporizadoresManuais timers;
    QMap<QString, qint64> codigos;
    Frm_Pesquisa *w = nullptr;
};

TEST_F(Pesquisa, AbrirEEsperarNaoListaNada)
{
    EXPECT_EQ(timers.avancar(Frm_Pesquisa::kEsperaMs), 1);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("0"));
    EXPECT_EQ(w->A->text(), QStringLiteral("Digite as primeiras letras do nome para visualizar"));
    EXPECT_EQ(timers.ativos(), 0);  // the wait runs once
}

TEST_F(Pesquisa, BuscaPeloInicioDoNomeUmaVezDepoisDaEspera)
{
    digitar(w->txtnome, QStringLiteral("ma"));
    EXPECT_EQ(w->txtnome->text(), QStringLiteral("MA"));
    EXPECT_EQ(timers.avancar(Frm_Pesquisa::kEsperaMs - 1), 0);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(timers.avancar(1), 1);
    EXPECT_EQ(coluna(*w, 0), (QStringList{QStringLiteral("MÁRCIO"), QStringLiteral("MARIA DA SILVA / MARIAZINHA"),
                                          QStringLiteral("MARTA / ANINHA"), QStringLiteral("MAURO / BETO")}));
    EXPECT_EQ(coluna(*w, 1).first(), QString::number(codigos.value(QStringLiteral("MÁRCIO"))));
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("4"));
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques para visualizar o registro"));
    EXPECT_TRUE(w->msgrid->isColumnHidden(1));
}

TEST_F(Pesquisa, CuringasValemComoNoLikeEAcentosNaoContam)
{
    const struct {
        const char *texto;
        QStringList achados;
    } casos[] = {
        {"D'", {QStringLiteral("D'AVILA")}},
        {"100%", {QStringLiteral("100% SILVA"), QStringLiteral("1000 SILVA")}},
        {"%SILVA", {QStringLiteral("100% SILVA"), QStringLiteral("1000 SILVA"), QStringLiteral("MARIA DA SILVA / MARIAZINHA")}},
        {"%MARIA", {QStringLiteral("ANA MARIA / NINA"), QStringLiteral("MARIA DA SILVA / MARIAZINHA")}},
        {"M_R", {QStringLiteral("MÁRCIO"), QStringLiteral("MARIA DA SILVA / MARIAZINHA"), QStringLiteral("MARTA / ANINHA")}},
        {"JOSÉ", {QStringLiteral("José Alves")}},
        {"JOSE", {QStringLiteral("José Alves")}},
        {"MAR", {QStringLiteral("MÁRCIO"), QStringLiteral("MARIA DA SILVA / MARIAZINHA"), QStringLiteral("MARTA / ANINHA")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(buscar(QString::fromUtf8(c.texto)), c.achados);
    }
    EXPECT_EQ(buscar(QStringLiteral("%")).size(), codigos.size());
    w->Opt_2->setChecked(true);
    EXPECT_EQ(buscar(QStringLiteral("%INHA")), (QStringList{QStringLiteral("ANINHA"), QStringLiteral("MARIAZINHA")}));
}

TEST_F(Pesquisa, PorApelidoEListaTodos)
{
    w->Opt_2->setChecked(true);
    EXPECT_EQ(buscar(QStringLiteral("ni")), (QStringList{QStringLiteral("NINA")}));
    EXPECT_EQ(buscar(QStringLiteral("an")), (QStringList{QStringLiteral("ANINHA")}));
    EXPECT_EQ(coluna(*w, 1), QStringList{QString::number(codigos.value(QStringLiteral("MARTA")))});

    // Only people with a nickname, in the order of the names, each with its own code.
    w->BT_Localiza->click();
    EXPECT_EQ(coluna(*w, 0), (QStringList{QStringLiteral("NINA"), QStringLiteral("MARIAZINHA"),
                                          QStringLiteral("ANINHA"), QStringLiteral("BETO")}));
    EXPECT_EQ(coluna(*w, 1), (QStringList{QString::number(codigos.value(QStringLiteral("ANA MARIA"))),
                                          QString::number(codigos.value(QStringLiteral("MARIA DA SILVA"))),
                                          QString::number(codigos.value(QStringLiteral("MARTA"))),
                                          QString::number(codigos.value(QStringLiteral("MAURO")))}));
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("4"));

    w->Opt_1->setChecked(true);
    tecla(w->txtnome, Qt::Key_F1);
    EXPECT_EQ(w->msgrid->linhas(), codigos.size());
    EXPECT_EQ(w->msgrid->texto(0, 0), QStringLiteral("100% SILVA"));
    EXPECT_EQ(w->Lbl_Total->text(), QString::number(codigos.size()));
}

TEST_F(Pesquisa, DicaNoModoDoVinculo)
{
    Modo_Pesquisa = 3;
    buscar(QStringLiteral("MA"));
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques para selecionar"));
    w->BT_Localiza->click();
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques para visualizar o registro"));
}

TEST_F(Pesquisa, GradeVaziaEnterEDuploCliqueNadaFazem)
{
    tecla(w->txtnome, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->txtnome);
    w->escolher();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(ui::Selecionado_Pesquisa);

    buscar(QStringLiteral("MAU"));
    tecla(w->txtnome, Qt::Key_F3);
    EXPECT_EQ(w->msgrid->linhas(), 0);
    EXPECT_EQ(w->txtnome->text(), QString());
    EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("1"));  // the count stays
}

// Stand-ins for the receiving windows, each recording its leave-field step.
struct Receptora {
    QDialog janela;
    QLineEdit *caixa = new QLineEdit(&janela);
    QStringList saidas;
    Receptora(const QString &nome, const QString &caixaNome)
    {
        janela.setObjectName(nome);
        caixa->setObjectName(caixaNome);
        ui::Janelas::adotar(&janela);
    }
};

TEST_F(Pesquisa, EntregaOCodigoEmCadaModo)
{
    const struct {
        int modo;
        const char *janela, *caixa;
    } casos[] = {
        {0, "Frm_Retirada", "Txtcod"},
        {1, "Frm_Eleitor", "Txtcod"},
        {2, "Frm_Relacionamentos", "Txtcod"},
        {3, "Frm_Eleitor", "Txt_Cod_Vinculo"},
    };
    const qint64 mauro = codigos.value(QStringLiteral("MAURO"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        Receptora r(QLatin1String(c.janela), QLatin1String(c.caixa));
        bool dialogoFechado = false;
        Frm_Pesquisa *dialogo = nullptr;
        definirSaidaPesquisa(c.modo, [&](QWidget *j) {
            // The handler runs in the caller after the dialog has closed, on the written code.
            dialogoFechado = dialogo && !dialogo->isVisible();
            r.saidas << qobject_cast<QDialog *>(j)->findChild<QLineEdit *>(QLatin1String(c.caixa))->text();
        });
        Modo_Pesquisa = c.modo;
        ui::Selecionado_Pesquisa = false;
        Frm_Pesquisa d;
        dialogo = &d;
        d.show();
        digitar(d.txtnome, QStringLiteral("MAU"));
        timers.avancar(Frm_Pesquisa::kEsperaMs);
        d.txtnome->setFocus();
        tecla(d.txtnome, Qt::Key_Return);  // to the grid, first row
        ASSERT_EQ(d.focusWidget(), d.msgrid);
        tecla(d.msgrid, Qt::Key_Return);   // pick
        EXPECT_TRUE(ui::Selecionado_Pesquisa);
        EXPECT_EQ(r.saidas, QStringList{QString::number(mauro)});
        EXPECT_TRUE(dialogoFechado);
        definirSaidaPesquisa(c.modo, {});
    }
}

TEST_F(Pesquisa, SairNaoEntregaNada)
{
    Receptora r(QStringLiteral("Frm_Eleitor"), QStringLiteral("Txtcod"));
    definirSaidaPesquisa(1, [&](QWidget *) { r.saidas << QStringLiteral("saiu"); });
    buscar(QStringLiteral("MAU"));
    w->msgrid->definirLinhaAtual(0);
    w->txtnome->setFocus();
    tecla(w->txtnome, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(r.saidas.isEmpty());
    EXPECT_EQ(r.caixa->text(), QString());
    EXPECT_FALSE(ui::Selecionado_Pesquisa);
    definirSaidaPesquisa(1, {});
}

TEST_F(Pesquisa, ReceptoraFechadaSoMarcaASelecao)
{
    buscar(QStringLiteral("MAU"));
    w->msgrid->definirLinhaAtual(0);
    w->escolher();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ui::Selecionado_Pesquisa);
}

}  // namespace

// A database that refuses the search (another workstation holds it) is told once, in the
// program's words; the window stays open and usable.
TEST_F(Pesquisa, BaseOcupadaNaBuscaENoListaTodosDizUmaVez)
{
    ui::MensagensGravadas msgs;
    Db_Principal().setBusyTimeout(0);
    const QString ocupada = QString::fromUtf8("Base de dados ocupada por outra estação; tente novamente.");
    {
        jov::testing::Travada travada(bases().Caminho_Base);
        EXPECT_TRUE(buscar(QStringLiteral("ma")).isEmpty());
        EXPECT_EQ(msgs.textos(), QStringList{ocupada});
        EXPECT_EQ(msgs.registro[0].icone, ui::Icone::Critico);
        msgs.limpar();
        w->BT_Localiza->click();
        EXPECT_EQ(msgs.textos(), QStringList{ocupada});
        EXPECT_EQ(w->msgrid->linhas(), 0);
        EXPECT_EQ(w->Lbl_Total->text(), QStringLiteral("0"));
    }
    msgs.limpar();
    EXPECT_EQ(buscar(QStringLiteral("mau")), QStringList{QStringLiteral("MAURO / BETO")});
    EXPECT_TRUE(msgs.registro.isEmpty());
}
