/*
 * Gives each test its own databases, message recorder, window script and clock. SetUp builds them
 * and stores three professions, the static helpers write and read through Db_Principal(), and
 * TearDown deletes open windows before it drops the rest. A derived fixture runs this SetUp before
 * its own steps and this TearDown after them.
 */
#pragma once
// Shared fixture of the agenda tests: fresh databases, recorded messages, windows shown by
// script, a fixed today (Thursday 10/12/2026) and helpers to store people and entries.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace jov::relationships::teste {

inline std::string s(const QString &t) { return t.toStdString(); }

struct AgendaFixture : ::testing::Test {
    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
    std::unique_ptr<ui::RelogioFixo> relogio;

    void SetUp() override
    {
        // Text formatted with the default locale, such as weekday and month names, must not depend
        // on the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
        relogio = std::make_unique<ui::RelogioFixo>(QDate(2026, 12, 10));
        // The session outlives a single test, so it is reset to keep one test's state out of the
        // next.
        sessao() = Sessao{};
        exec("INSERT INTO profissao (Cod_profissao, desc_profissao, data_com) VALUES "
             "(1, 'Médico', '18/10'), (2, 'Professor', '15/10'), (3, 'Estudante', NULL)");
    }
    void TearDown() override
    {
        // Windows are deleted while the message recorder, the clock and the databases they may use
        // still exist.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        exibicao.reset();
        msgs.reset();
        relogio.reset();
        fresh.reset();
    }

    static void exec(const QString &sql) { Db_Principal().execSql(sql, db::WriteMode::FailOnError); }
    static qint64 contar(const QString &sql)
    {
        // The statement becomes a subquery, so it must be a SELECT without a closing semicolon.
        return Db_Principal().openSql("SELECT count(*) AS n FROM (" + sql + ")").integer("n");
    }
    static void semPermissao(const char *flag)
    {
        // A column name cannot be a bound parameter, so flag is put into the SQL text itself.
        exec(QStringLiteral("UPDATE Passwords SET %1 = 0 WHERE Cod_user = 1").arg(QLatin1String(flag)));
    }
    // A person stored directly; `extra` is "col = value, ..." applied afterwards.
    static qint64 pessoa(const QString &nome, const QString &extra = {})
    {
        auto r = Db_Principal().sql("INSERT INTO eleitor (Nome, Nome_Chave) VALUES (:n, jov_chave(:n))")
                     .setText("n", nome).execute(db::WriteMode::FailOnError);
        if (!extra.isEmpty())
            Db_Principal().sql("UPDATE eleitor SET " + extra + " WHERE Cod_eleitor = :c")
                .setInt("c", r.lastInsertId).execute(db::WriteMode::FailOnError);
        return r.lastInsertId;
    }
    // A typed entry; `ano` empty stores NULL.
    static qint64 entrada(const QString &nome, const QString &data, const QString &ano, int evento,
                          const QString &hora = QStringLiteral("__:__"), const QString &obs = {})
    {
        // Cod_eleitor is left out and stays NULL, so automaticas() does not find these entries.
        // data is day and month, as in "10/12", with the year in its own column.
        db::Query q = Db_Principal().sql("INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs) "
                                         "VALUES (:r, :d, :a, :h, :e, :o)");
        q.setText("r", nome).setText("d", data).setText("h", hora).setInt("e", evento).setText("o", obs);
        if (ano.isEmpty())
            q.setNull("a");
        else
            q.setText("a", ano);
        return q.execute(db::WriteMode::FailOnError).lastInsertId;
    }
    static db::Recordset automaticas(qint64 codigo)
    {
        return Db_Principal().sql("SELECT * FROM Agenda WHERE Cod_eleitor = :c ORDER BY Evento_ID")
            .setInt("c", codigo).open();
    }
};

}  // namespace jov::relationships::teste
