/*
 * Gives the materials tests one known starting state and takes it down again after each test. The
 * helpers write and read through Db_Principal(), so they belong between SetUp and TearDown, while
 * the databases stand. What they insert skips the windows' own checks, and new keys come back as
 * text, the form the code boxes take. A test typically inserts rows, opens a window with abrir(),
 * drives its methods, then compares msgs, exibicao or the tables.
 */
#pragma once
// Fresh databases, recorded message boxes, a fake window shower and a fixed day for the
// materials tests, with helpers that write products, suppliers and people straight into the
// tables and read the balances back.
#include "FreshDatabases.h"
#include "Frm_Tabela.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace jov::materials::teste {

inline qint64 exec(const QString &sql)
{
    return Db_Principal().execSql(sql, db::WriteMode::FailOnError).lastInsertId;
}

// The balance goes straight into Saldo_Atual with no movement behind it, and the category is plain
// text that needs no row in categoria.
inline QString produto(const QString &descricao, qint64 saldo = 0, const QString &categoria = QStringLiteral("Gráficos"))
{
    return QString::number(Db_Principal()
                               .sql(QStringLiteral("INSERT INTO produtos (DESCRICAO, categoria, unidade, Saldo_Atual) VALUES (:d, :c, 'UN', :s)"))
                               .setText(QStringLiteral("d"), descricao)
                               .setText(QStringLiteral("c"), categoria)
                               .setInt(QStringLiteral("s"), saldo)
                               .execute(db::WriteMode::FailOnError)
                               .lastInsertId);
}

inline QString fornecedor(const QString &nome)
{
    return QString::number(Db_Principal()
                               .sql(QStringLiteral("INSERT INTO fornecedor (desc_forne) VALUES (:n)"))
                               .setText(QStringLiteral("n"), nome)
                               .execute(db::WriteMode::FailOnError)
                               .lastInsertId);
}

// Both columns come from the same bound name, so Nome_Chave always fits Nome.
inline QString pessoa(const QString &nome)
{
    return QString::number(Db_Principal()
                               .sql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave) VALUES (:n, jov_chave(:n))"))
                               .setText(QStringLiteral("n"), nome)
                               .execute(db::WriteMode::FailOnError)
                               .lastInsertId);
}

inline qint64 saldo(const QString &cod)
{
    return Db_Principal()
        .sql(QStringLiteral("SELECT Saldo_Atual FROM produtos WHERE Cod_MAT = :c"))
        .setText(QStringLiteral("c"), cod)
        .open()
        .integer(QStringLiteral("Saldo_Atual"));
}

// The query must call its result n, as in SELECT count(*) AS n.
inline qint64 contar(const QString &sql)
{
    return Db_Principal().openSql(sql).integer(QStringLiteral("n"));
}

// A column name cannot be a bound parameter, so the flag is pasted into the SQL: pass only fixed
// column names.
inline void semPermissao(const char *flag)
{
    Db_Principal().execRaw(QStringLiteral("UPDATE Passwords SET %1 = 0 WHERE Cod_user = 1").arg(QLatin1String(flag)).toUtf8().constData());
}

class BaseMateriais : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pins the number and date formats whatever the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        reference::registrarJanelas();
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
        relogio = std::make_unique<ui::RelogioFixo>(QDate(2026, 3, 20));
    }
    void TearDown() override
    {
        // The windows go first, while the databases and the recorders they may still use exist.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        relogio.reset();
        exibicao.reset();
        msgs.reset();
        fresh.reset();
    }
    // The window stays with ui::Janelas and TearDown deletes it, so a test must not.
    template <class T> T *abrir() { return ui::Janelas::obter<T>(); }

    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
    std::unique_ptr<ui::RelogioFixo> relogio;
};

}  // namespace jov::materials::teste
