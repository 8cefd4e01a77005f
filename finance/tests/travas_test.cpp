// No message of the finance window waits while this workstation holds the database, and a
// database another workstation holds is reported as such, never as saved.
#include "BaseFinanceiro.h"

#include "OutraEstacao.h"
#include "ui/QuindleButton.h"
#include "db/Base.h"

#include <QApplication>
#include <QKeyEvent>

namespace jov::finance::teste {
namespace {

struct Travas : BaseFinanceiro {};

TEST_F(Travas, EveryMessageIsShownWithNoLockHeld)
{
    jov::testing::MensagensComEscrita escrita(bases().Caminho_Base);
    abrir();
    preencher();
    w->salvar();  // "Cadastrado com Sucesso !!!"
    const qint64 id = Db_Principal().openSql(QStringLiteral("SELECT max(id) AS id FROM financeiro")).integer(QStringLiteral("id"));
    w->Txt_Cod->setText(QString::number(id));
    w->Txt_Cod_LostFocus();
    w->Txt_Valor->setText(QStringLiteral("12,00"));
    w->salvar();  // "Alterado com Sucesso !!!"
    w->Txt_Cod->setText(QString::number(id));
    w->Txt_Cod_LostFocus();
    inserir(QStringLiteral("DELETE FROM financeiro"));
    w->salvar();  // gone meanwhile
    w->Txt_Cod->setText(QString::number(lancar(Lancamento{})));
    w->Txt_Cod_LostFocus();
    escrita.responder(ui::Resposta::Sim);
    w->excluir();  // the question
    w->Txt_Dt_Ini->setText(QStringLiteral("01/03/2026"));
    w->Txt_Dt_Fin->setText(QStringLiteral("31/03/2026"));
    w->salvarPeriodo();  // "Datas configuradas com sucesso!"
    EXPECT_EQ(escrita.textos(),
              (QStringList{QStringLiteral("Cadastrado com Sucesso !!!"), QStringLiteral("Alterado com Sucesso !!!"),
                           QStringLiteral("Este lançamento não existe mais na base de dados; nada foi alterado."),
                           QStringLiteral("Deseja Realmente Excluir o Registro?"),
                           QStringLiteral("Datas configuradas com sucesso!")}));
    EXPECT_TRUE(escrita.falhas.isEmpty()) << escrita.falhas.join(u'|').toStdString();
    EXPECT_FALSE(Db_Principal().inTransaction());
}

// Saving the entry and the period while another workstation holds the file: nothing is
// written, the user is told the base is busy, and neither success message shows.
TEST_F(Travas, ABusyDatabaseIsNotReportedAsSavedNorAsAMissingRight)
{
    Db_Principal().setBusyTimeout(0);
    abrir();
    {
        jov::testing::Travada travada(bases().Caminho_Base);
        preencher();
        w->show();
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(w->Txt_nome, &f5);
        w->Txt_Dt_Ini->setText(QStringLiteral("01/03/2026"));
        w->Txt_Dt_Fin->setText(QStringLiteral("31/03/2026"));
        w->Bt_Salvar_Dt->click();
    }
    const QStringList textos = msgs->textos();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    for (const QString &t : textos) {
        EXPECT_TRUE(t.contains(QStringLiteral("ocupada"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Sucesso"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_NE(t, QStringLiteral("Usuário sem Permissões"));
    }
    EXPECT_EQ(contar(QStringLiteral("financeiro")), 0);
    EXPECT_EQ(contar(QStringLiteral("periodo_fin")), 0);
}

}  // namespace
}  // namespace jov::finance::teste
