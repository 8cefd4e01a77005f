// Tabs 1 to 3: the period's debits and credits with counts and sums, the totals per expense
// type, the stored period; and the main window's ways in.
#include "BaseFinanceiro.h"

#include "shell/Frm_Principal.h"
#include "shell/Login.h"
#include "ui/Compartilhado.h"
#include "ui/Grade.h"
#include "ui/QuindleButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>

namespace jov::finance::teste {
namespace {

// These tests seed a known month, switch tabs and compare the grids and total labels with figures
// worked out by hand. mes() writes the rows and keeps their ids, abrir() opens the window on a
// period, and changing the tab loads that tab's lists from the dates then in the boxes. Later
// tests store the period and open new windows to see it return, make an insert fail, and reach the
// books from the main window. mes() must run before the tab is changed, or the lists are read
// without its rows.
class Listas : public BaseFinanceiro {
protected:
    // March 2026: debits 0,10 three times (Gráfica) and 1.234.567,89 (Aluguel); one credit of
    // 500,00; one debit in February and one in April.
    void mes()
    {
        grafica = tipoDespesa(QStringLiteral("Gráfica"));
        aluguel = tipoDespesa(QStringLiteral("Aluguel"));
        const qint64 cheque = inserir(QStringLiteral("INSERT INTO tipo_pagto (desc_pagto) VALUES ('Cheque')"));
        const qint64 nota = inserir(QStringLiteral("INSERT INTO tipo_documento (desc_doc) VALUES ('Nota fiscal')"));
        Lancamento l;
        l.valor = 10;
        l.despesa = grafica;
        // The first and the last day of March are included to prove that both bounds belong to the
        // period.
        for (const char *d : {"2026-03-01", "2026-03-15", "2026-03-31"}) {
            l.data = QString::fromLatin1(d);
            dez << lancar(l);
        }
        // l is reused, so each field that must differ from the small debits is set again; this row
        // goes in last although its date is second.
        l.data = QStringLiteral("2026-03-05");
        l.valor = 123456789;
        l.despesa = aluguel;
        l.pagto = cheque;
        l.documento = nota;
        l.numero = QStringLiteral("77");
        l.nome = QStringLiteral("Imobiliária");
        grande = lancar(l);
        // A fresh struct, so that type, payment form and document of the big debit do not leak
        // into the credit.
        Lancamento c;
        c.tipo = QStringLiteral("C");
        c.valor = 50000;
        c.data = QStringLiteral("2026-03-02");
        credito = lancar(c);
        Lancamento fora;
        // 28 February and 1 April are the days right next to the period, where a bound that is off
        // by one would show.
        fora.data = QStringLiteral("2026-02-28");
        lancar(fora);
        fora.data = QStringLiteral("2026-04-01");
        lancar(fora);
    }
    qint64 grafica = 0, aluguel = 0, grande = 0, credito = 0;
    // Ids of the three small debits in date order, from 1 to 31 March.
    QList<qint64> dez;
};

// Reads one column from top to bottom as the text shown, so order and format are compared
// together.
QStringList coluna(const ui::GradeLista *g, int c)
{
    QStringList out;
    for (int l = 0; l < g->linhas(); ++l)
        out << g->texto(l, c);
    return out;
}

TEST_F(Listas, TheDebitsOfThePeriodWithCountAndSumInWholeCents)
{
    mes();
    abrir();
    w->Tab1->setCurrentIndex(1);
    const ui::GradeLista *g = w->Grid_Deb;
    ASSERT_EQ(g->linhas(), 4);
    // Date order, not insertion order: the big debit was written last but comes second.
    EXPECT_EQ(coluna(g, 1), (QStringList{"01/03/2026", "05/03/2026", "15/03/2026", "31/03/2026"}));
    EXPECT_EQ(g->modelo()->linha(1), (QStringList{QString::number(grande), "05/03/2026", "Aluguel", "1.234.567,89",
                                                   "Cheque", "Nota fiscal", "77", "Imobiliária"}));
    EXPECT_EQ(w->Lbl_Tot_DEB->text(), QStringLiteral("4"));
    // 3 × 10 + 123456789 = 123456819 cents.
    EXPECT_EQ(w->Lbl_Vlr_DEB->text(), QStringLiteral("1.234.568,19"));
    EXPECT_EQ(w->A->text(), QStringLiteral("De 2 cliques em cima do lançamento para visualizar/Alterar"));
    // Column 0 holds the entry's id. It is hidden from the user but still readable in the model,
    // as the row comparison above shows.
    EXPECT_TRUE(g->isColumnHidden(0));

    w->Tab1->setCurrentIndex(2);
    ASSERT_EQ(w->Grid_CRED->linhas(), 1);
    EXPECT_EQ(w->Grid_CRED->texto(0, 3), QStringLiteral("500,00"));
    EXPECT_EQ(w->Lbl_Tot_cred->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Lbl_Vlr_Cred->text(), QStringLiteral("500,00"));
}

TEST_F(Listas, TotalsPerExpenseTypeOfEachKind)
{
    mes();
    abrir();
    w->Tab1->setCurrentIndex(3);
    EXPECT_EQ(w->A->text(), QStringLiteral("Totalizações dos lançamentos"));
    const ui::GradeLista *d = w->Grid_Total_Debitos;
    ASSERT_EQ(d->linhas(), 2);
    // Sorted by description, so Aluguel comes first although its row was written after the Gráfica
    // ones.
    EXPECT_EQ(d->modelo()->linha(0), (QStringList{"Aluguel", "1.234.567,89", "1"}));
    // Three times ten cents is exactly 0,30 when added as whole cents.
    EXPECT_EQ(d->modelo()->linha(1), (QStringList{"Gráfica", "0,30", "3"}));
    const ui::GradeLista *c = w->Grid_Total_Creditos;
    ASSERT_EQ(c->linhas(), 1);
    EXPECT_EQ(c->modelo()->linha(0), (QStringList{"", "500,00", "1"}));  // a credit without a type
}

TEST_F(Listas, APeriodWithoutEntriesShowsHeadingsAnEmptyTotalsRowAndZeroFigures)
{
    mes();
    abrir(QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"));
    w->Tab1->setCurrentIndex(1);
    // A list without entries has no rows at all, while the totals grids below keep one row of
    // blanks; code that counts rows must tell the two apart.
    EXPECT_EQ(w->Grid_Deb->linhas(), 0);
    EXPECT_EQ(w->Grid_Deb->colunas(), 8);
    EXPECT_EQ(w->Lbl_Tot_DEB->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Lbl_Vlr_DEB->text(), QStringLiteral("0,00"));
    w->Tab1->setCurrentIndex(3);
    for (const ui::GradeLista *g : {w->Grid_Total_Creditos, w->Grid_Total_Debitos}) {
        ASSERT_EQ(g->linhas(), 1);
        EXPECT_EQ(g->modelo()->linha(0), (QStringList{"", "", ""}));
    }
    // A double click on a list without entries loads nothing.
    w->Tab1->setCurrentIndex(1);
    // Row 0 does not exist here, so the call must neither fill the code box nor move to the entry
    // tab.
    w->abrirDaLista(w->Grid_Deb, 0);
    EXPECT_TRUE(w->Txt_Cod->text().isEmpty());
    EXPECT_EQ(w->Tab1->currentIndex(), 1);
}

TEST_F(Listas, ListsFollowThePeriodAsTypedAndFindNothingForABlankOrUnfinishedBound)
{
    mes();
    abrir(QStringLiteral("01/03/2026"), QStringLiteral("05/03/2026"));
    w->Tab1->setCurrentIndex(1);
    EXPECT_EQ(w->Grid_Deb->linhas(), 2);
    // The period ends on 5 March, so one small debit and the big one remain: 10 + 123456789 =
    // 123456799 cents.
    EXPECT_EQ(w->Lbl_Vlr_DEB->text(), QStringLiteral("1.234.567,99"));
    // Tab 0 has to come in between: QTabWidget signals a change only when the index differs, so
    // setting tab 1 again would not reload the list.
    w->Tab1->setCurrentIndex(0);
    w->Txt_Dt_Fin->setText(QStringLiteral("31/12/2026"));
    w->Tab1->setCurrentIndex(1);
    // The four March debits and the one of 1 April; February stays out. The new bound counts
    // without the period being saved.
    EXPECT_EQ(w->Grid_Deb->linhas(), 5);
    for (const QString &ini : {QString(), QStringLiteral("01/0_/____")}) {
        w->Tab1->setCurrentIndex(0);
        w->Txt_Dt_Ini->setText(ini);
        w->Tab1->setCurrentIndex(1);
        EXPECT_EQ(w->Grid_Deb->linhas(), 0);
        EXPECT_EQ(w->Lbl_Tot_DEB->text(), QStringLiteral("0"));
        w->Tab1->setCurrentIndex(3);
        // The single row is the blank one, not a total.
        EXPECT_EQ(w->Grid_Total_Debitos->linhas(), 1);
    }
    EXPECT_TRUE(msgs->registro.isEmpty()) << msgs->textos().join(u'|').toStdString();
}

TEST_F(Listas, ADoubleClickOpensTheEntryAndAnEntryMovedOutOfThePeriodLeavesTheList)
{
    mes();
    abrir();
    w->Tab1->setCurrentIndex(1);
    // Row 1 by date is the debit of 5 March, the one kept in grande.
    w->abrirDaLista(w->Grid_Deb, 1);
    EXPECT_EQ(w->Tab1->currentIndex(), 0);
    EXPECT_EQ(w->Txt_Cod->text(), QString::number(grande));
    EXPECT_EQ(w->Txt_nome->Text(), QStringLiteral("Imobiliária"));
    w->Txt_Data->setText(QStringLiteral("05/04/2026"));
    w->salvar();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Alterado com Sucesso !!!")});
    w->Tab1->setCurrentIndex(1);
    // Only the small debits are left: the saved change moved the big one to April, and returning
    // to the tab read the list again.
    EXPECT_EQ(coluna(w->Grid_Deb, 0), (QStringList{QString::number(dez[0]), QString::number(dez[1]),
                                                   QString::number(dez[2])}));
    EXPECT_EQ(w->Lbl_Vlr_DEB->text(), QStringLiteral("0,30"));
}

TEST_F(Listas, SortingTwiceByOneColumnReversesTheOrder)
{
    mes();
    abrir();
    w->Tab1->setCurrentIndex(1);
    // The sort direction is shared by the whole program and outlives a window, so it is reset
    // here; otherwise an earlier test could reverse the first result.
    ui::Ordem_Decrescente = false;
    // The sort function takes a horizontal position, not a column number; five pixels past the
    // left edge lies inside column 3.
    const int x = w->Grid_Deb->columnViewportPosition(3) + 5;  // "Valor"
    EXPECT_EQ(ui::ordenarPelaColunaEm(w->Grid_Deb, x), 3);
    EXPECT_EQ(coluna(w->Grid_Deb, 3), (QStringList{"0,10", "0,10", "0,10", "1.234.567,89"}));
    // The same column again flips the direction, which puts the big amount on top.
    EXPECT_EQ(ui::ordenarPelaColunaEm(w->Grid_Deb, x), 3);
    EXPECT_EQ(coluna(w->Grid_Deb, 3).first(), QStringLiteral("1.234.567,89"));
}

// Reads the table without a filter, so a save that adds a row instead of replacing the old one
// shows up in the count.
db::Recordset periodo() { return Db_Principal().openSql(QStringLiteral("SELECT * FROM periodo_fin")); }

TEST_F(Listas, ThePeriodIsStoredReplacedAndBlankAndComesBackOnOpening)
{
    abrir();
    w->salvarPeriodo();
    EXPECT_EQ(msgs->textos(), QStringList{QStringLiteral("Datas configuradas com sucesso!")});
    EXPECT_EQ(msgs->registro[0].icone, ui::Icone::Informacao);
    db::Recordset rs = periodo();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Dt_Ini")), QStringLiteral("2026-03-01"));
    EXPECT_EQ(rs.text(QStringLiteral("Dt_fin")), QStringLiteral("2026-03-31"));

    // Replaced; a blank box is stored as no value; an unfinished date is reported and blanked.
    msgs->limpar();
    w->Txt_Dt_Ini->setText(QString());
    w->Txt_Dt_Fin->setText(QStringLiteral("30/04/____"));
    w->salvarPeriodo();
    // The bad date is reported first and the save still goes through, with that bound stored as
    // null.
    EXPECT_EQ(msgs->textos(), (QStringList{QStringLiteral("Data Inválida"), QStringLiteral("Datas configuradas com sucesso!")}));
    rs = periodo();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.isNull(QStringLiteral("Dt_Ini")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Dt_fin")));
    // A new window has to read the period from the table. It is built directly because abrir()
    // brings a period of its own.
    delete w;
    w = new Frm_Financeiro;
    EXPECT_TRUE(w->Txt_Dt_Ini->vazia());
    EXPECT_TRUE(w->Txt_Dt_Fin->vazia());

    w->Txt_Dt_Ini->setText(QStringLiteral("01/01/2026"));
    w->Txt_Dt_Fin->setText(QStringLiteral("31/12/2026"));
    w->salvarPeriodo();
    delete w;
    w = new Frm_Financeiro;
    EXPECT_EQ(w->Txt_Dt_Ini->Text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(w->Txt_Dt_Fin->Text(), QStringLiteral("31/12/2026"));
}

TEST_F(Listas, AFailedPeriodInsertKeepsTheOldPeriodAndSaysNoSuccess)
{
    abrir();
    w->salvarPeriodo();
    // The trigger lets the old row be removed but rejects the new one. In SQLite, ABORT undoes
    // just the failing statement and leaves a transaction open, so the old period survives only if
    // the window rolls back.
    Db_Principal().execRaw("CREATE TRIGGER recusa BEFORE INSERT ON periodo_fin BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    msgs->limpar();
    w->Txt_Dt_Ini->setText(QStringLiteral("01/06/2026"));
    w->Bt_Salvar_Dt->click();
    ASSERT_EQ(msgs->registro.size(), 1);
    // The wording of the error is left open; what matters is that one message appears and it is
    // not the success text.
    EXPECT_NE(msgs->registro[0].texto, QStringLiteral("Datas configuradas com sucesso!"));
    db::Recordset rs = periodo();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Dt_Ini")), QStringLiteral("2026-03-01"));
    // A transaction left open would catch later writes on the same connection.
    EXPECT_FALSE(Db_Principal().inTransaction());
}

TEST_F(Listas, TheMainWindowOpensTheBooksFromItsMenuAndButtonUnlessTheFinanceFlagIsOff)
{
    {
        Frm_Principal p;
        auto *menu = qobject_cast<QAction *>(p.controle(QStringLiteral("mnuFinanceiro")));
        auto *botao = qobject_cast<QAbstractButton *>(p.controle(QStringLiteral("Command9")));
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(menu->text(), QStringLiteral("&Financeiro"));
        menu->trigger();
        botao->click();
        // Two entries, one from the menu and one from the button.
        EXPECT_EQ(exibicao->exibidas, (QStringList{QStringLiteral("Frm_Financeiro"), QStringLiteral("Frm_Financeiro")}));
    }
    // Cleared before the second main window is built; Aplica_Permissoes() then puts the rights on
    // its controls.
    semPermissao("AUT_Fin");
    Frm_Principal p;
    Aplica_Permissoes(p);
    EXPECT_FALSE(p.habilitado(QStringLiteral("mnuFinanceiro")));
    EXPECT_FALSE(p.habilitado(QStringLiteral("Command9")));
    // A counter-check: a control outside finance stays enabled, so the flag does not switch off
    // everything.
    EXPECT_TRUE(p.habilitado(QStringLiteral("Command1")));
}

}  // namespace
}  // namespace jov::finance::teste
