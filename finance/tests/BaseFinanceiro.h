/*
 * Gives a finance test a database to fill, a window to drive and recorders to read back. SetUp
 * builds these surroundings, so the free helpers, which write through Db_Principal(), belong in a
 * test body and not before it. A test seeds its rows, opens the window with abrir() and, when it
 * wants to save something, fills the entry with preencher(). Rows seeded by lancar() bypass the
 * window's own checks.
 */
#pragma once
// Fresh databases, recorded message boxes, a fake window shower and a fixed day for the
// finance tests, with small helpers that write types and entries straight into the tables.
#include "FreshDatabases.h"
#include "Frm_Financeiro.h"
#include "Frm_Tabela.h"
#include "Rivo_Text.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"
#include "ui/Tessid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace jov::finance::teste {

inline qint64 inserir(const QString &sql)
{
    return Db_Principal().sql(sql).execute(db::WriteMode::FailOnError).lastInsertId;
}

inline qint64 tipoDespesa(const QString &d)
{
    return Db_Principal()
        .sql(QStringLiteral("INSERT INTO tipo_despesa (desc_despesa) VALUES (:d)"))
        .setText(QStringLiteral("d"), d)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
}

// As it stands this is a debit of 10,00 inside the period that abrir() types; a test sets just the
// fields it cares about. The QVariant fields start without a value, so an entry need not refer to
// a type, document or payment.
struct Lancamento {
    QString tipo = QStringLiteral("D");
    QString data = QStringLiteral("2026-03-10");  // ISO
    qint64 valor = 1000;                          // cents
    QVariant despesa, documento, pagto;
    QString numero, nome, obs;
    QVariant cnpj;
};

inline qint64 lancar(const Lancamento &l)
{
    return Db_Principal()
        .sql(QStringLiteral("INSERT INTO financeiro (Tipo, Data, Valor, Tipo_DESP, tipo_doc, tipo_pagto, Num_DOC, nome, obs, CNPJ)"
                            " VALUES (:t, :d, :v, :de, :do, :pg, :n, :no, :o, :c)"))
        .setText(QStringLiteral("t"), l.tipo)
        .setText(QStringLiteral("d"), l.data)
        .setCents(QStringLiteral("v"), l.valor)
        .set(QStringLiteral("de"), l.despesa)
        .set(QStringLiteral("do"), l.documento)
        .set(QStringLiteral("pg"), l.pagto)
        .setText(QStringLiteral("n"), l.numero)
        .setText(QStringLiteral("no"), l.nome)
        .setText(QStringLiteral("o"), l.obs)
        .set(QStringLiteral("c"), l.cnpj)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
}

inline qint64 contar(const QString &tabela)
{
    // The name is joined to the SQL because a table name cannot be a bound parameter, so pass a
    // literal.
    return Db_Principal().openSql(QStringLiteral("SELECT count(*) AS n FROM ") + tabela).integer(QStringLiteral("n"));
}

class BaseFinanceiro : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        reference::registrarJanelas();
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
        relogio = std::make_unique<ui::RelogioFixo>(QDate(2026, 3, 20));
    }
    void TearDown() override
    {
        // Windows go before the clock, the recorders and the databases, which they may still use
        // while closing; those are then released in the reverse of their creation.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        delete w;
        relogio.reset();
        exibicao.reset();
        msgs.reset();
        fresh.reset();
    }

    // The window, opened on the period of March 2026 (typed in the boxes, not stored).
    Frm_Financeiro *abrir(const QString &ini = QStringLiteral("01/03/2026"),
                          const QString &fim = QStringLiteral("31/03/2026"))
    {
        // TearDown deletes the window w points at, so open one per test.
        w = new Frm_Financeiro;
        w->Txt_Dt_Ini->setText(ini);
        w->Txt_Dt_Fin->setText(fim);
        return w;
    }

    static void semPermissao(const char *flag)
    {
        // A column name cannot be bound either, so it is set into the text. The UTF-8 buffer is a
        // temporary that lives until the call ends.
        Db_Principal().execRaw(QStringLiteral("UPDATE Passwords SET %1 = 0 WHERE Cod_user = 1")
                                   .arg(QLatin1String(flag)).toUtf8().constData());
    }

    // An entry ready to save: a debit of 10,00 on 10/03/2026.
    void preencher(const QString &valor = QStringLiteral("10,00"))
    {
        // Needs abrir() first, since w is null until then.
        w->Opt_TIPO_2->setChecked(true);
        w->Txt_Data->setText(QStringLiteral("10/03/2026"));
        w->Txt_Valor->setText(valor);
        w->Txt_nome->setText(QStringLiteral("Gráfica Central"));
    }

    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
    std::unique_ptr<ui::RelogioFixo> relogio;
    Frm_Financeiro *w = nullptr;
};

}  // namespace jov::finance::teste
