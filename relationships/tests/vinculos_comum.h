/*
 * Gives each test its own databases and replaces messages, dialogs, clock and timers with objects
 * the test controls. A derived fixture calls this SetUp first and then stores its own people,
 * since the helpers write straight to Db_Principal(). The test then drives the windows, with
 * scripts acting inside shown dialogs and time moving when the test advances it, and afterwards
 * reads the recorded messages, the shown windows or the tables. TearDown removes the remaining
 * windows before the objects they may use, and the databases last.
 */
#pragma once
// Shared fixture of the links, contacts and telephone-book tests: fresh databases, recorded
// messages, windows shown by script, manual timers, a fixed today and helpers that store
// people, links and contacts directly.
#include "FreshDatabases.h"
#include "Registro.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace jov::relationships::teste {

// Converts to UTF-8 standard text, which the test library prints readably when a check fails.
inline std::string s(const QString &t) { return t.toStdString(); }

struct RelacoesFixture : ::testing::Test {
    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
    std::unique_ptr<ui::RelogioFixo> relogio;
    std::unique_ptr<ui::TemporizadoresManuais> timers;

    void SetUp() override
    {
        // The default locale is process-wide. Fixing it keeps text formatted through it the same
        // on any machine.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The databases come first because the exec() calls below already write to them.
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
        // This is the day carried by the contact and the agenda entry that the window tests store,
        // so they count as today's.
        relogio = std::make_unique<ui::RelogioFixo>(QDate(2026, 12, 10));
        timers = std::make_unique<ui::TemporizadoresManuais>();
        // The session and the vote flag outlive a single test, so both are put back to a known
        // state here.
        sessao() = Sessao{};
        registry::Voto_Informado = false;
        // Degree 3 is the default in vinculado(), so linked people show "Amigo" unless a test
        // passes 4 for "Irmão".
        exec("INSERT INTO grau_parentesco (grau_id, grau_desc) VALUES (3, 'Amigo'), (4, 'Irmão')");
        exec("INSERT INTO TAB_Setor (id_sr, descr_sr, Responsavel_sr) VALUES (3, 'Saúde', 'Maria')");
        exec("INSERT INTO TAB_SIT_CONTATO (id, Descr) VALUES (3, 'E-mail')");
    }
    void TearDown() override
    {
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        exibicao.reset();
        timers.reset();
        msgs.reset();
        relogio.reset();
        fresh.reset();
    }

    static void exec(const QString &sql) { Db_Principal().execSql(sql, db::WriteMode::FailOnError); }
    // Wraps the query as a subselect and counts its rows, so the caller must pass a complete
    // SELECT without a closing semicolon.
    static qint64 contar(const QString &sql)
    {
        return Db_Principal().openSql("SELECT count(*) AS n FROM (" + sql + ")").integer("n");
    }
    // The flag is a column name, which SQL cannot bind as a value, so it is placed in the
    // statement text. The change applies to user 1.
    static void semPermissao(const char *flag)
    {
        exec(QStringLiteral("UPDATE Passwords SET %1 = 0 WHERE Cod_user = 1").arg(QLatin1String(flag)));
    }
    // A person stored directly; `extra` is "col = value, ..." applied afterwards.
    static qint64 pessoa(const QString &nome, const QString &extra = {})
    {
        // The name is bound, so an apostrophe as in D'ÁVILA needs no doubling. Its search key is
        // computed in the same statement.
        auto r = Db_Principal().sql("INSERT INTO eleitor (Nome, Nome_Chave) VALUES (:n, jov_chave(:n))")
                     .setText("n", nome).execute(db::WriteMode::FailOnError);
        if (!extra.isEmpty()) {
            // The extra text becomes part of the SQL, so quotes inside its values must already be
            // written as SQL needs them.
            Db_Principal().sql("UPDATE eleitor SET " + extra + " WHERE Cod_eleitor = :c")
                .setInt("c", r.lastInsertId).execute(db::WriteMode::FailOnError);
            // This needs a second statement, because an UPDATE computes its right-hand sides from
            // the old row and would build the key from the previous nickname.
            Db_Principal().sql("UPDATE eleitor SET Apelido_Chave = jov_chave(Apelido) WHERE Cod_eleitor = :c")
                .setInt("c", r.lastInsertId).execute(db::WriteMode::FailOnError);
        }
        return r.lastInsertId;
    }
    // Stores the worker's code in the new person. Having someone linked this way is what makes a
    // person appear as a worker in the links window.
    static qint64 vinculado(const QString &nome, qint64 cabo, int grau = 3)
    {
        return pessoa(nome, QStringLiteral("Cabo_eleitoral = %1, Grau = %2").arg(cabo).arg(grau));
    }
    // A plain insert: it adds a status row and does not replace an earlier one.
    static void voto(qint64 codigo, int tipo)
    {
        Db_Principal().sql("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO) VALUES (:c, :t)")
            .setInt("c", codigo).setInt("t", tipo).execute(db::WriteMode::FailOnError);
    }
    // A contact stored directly (date as ISO text).
    static qint64 contato(qint64 pessoa, const QString &data, int tipo, const QString &assunto, int setor = 0,
                          bool resolvido = false)
    {
        return Db_Principal()
            .sql("INSERT INTO Relacao (Id_Eleitor, Data, OPT, Assunto, Enc_PARA, Executado) VALUES (:p, :d, :t, :a, :s, :e)")
            .setInt("p", pessoa).setText("d", data).setInt("t", tipo).setText("a", assunto).setInt("s", setor)
            .setBool("e", resolvido).execute(db::WriteMode::FailOnError).lastInsertId;
    }
    // Returns an empty text when no message was recorded, because last() must not be called on an
    // empty list.
    QString ultima() const { return msgs->registro.isEmpty() ? QString() : msgs->registro.last().texto; }
    static QStringList coluna(const ui::GradeLista *g, int c)
    {
        QStringList l;
        for (int i = 0; i < g->linhas(); ++i)
            l << g->texto(i, c);
        return l;
    }
};

}  // namespace jov::relationships::teste
