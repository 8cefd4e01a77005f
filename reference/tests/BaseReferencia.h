/*
 * Gives each test its own databases and recorders in SetUp and takes them down in TearDown. The
 * insert helpers create rows that refer to a given value, which puts a reference row in use; the
 * static helpers revoke a right of user 1 and count rows.
 */
#pragma once
// Fresh databases for the reference-table tests, with recorded message boxes and a fake
// window shower.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace jov::reference::teste {

// A person whose `coluna` refers to `valor`; returns the person's code.
inline qint64 inserirPessoa(const QString &coluna, qint64 valor)
{
    // A column name cannot be a bound parameter, so it is put into the text with arg; the value is
    // bound.
    return Db_Principal()
        .sql(QStringLiteral("INSERT INTO eleitor (Nome, %1) VALUES ('Fulano', :v)").arg(coluna))
        .setInt(QStringLiteral("v"), valor)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
}

// A contact of a new person whose `coluna` (OPT or Enc_PARA) refers to `valor`.
inline qint64 inserirContato(const QString &coluna, qint64 valor)
{
    // The contact needs a person to belong to; Grau 0 is only a filler for the required column
    // argument.
    const qint64 p = inserirPessoa(QStringLiteral("Grau"), 0);
    return Db_Principal()
        .sql(QStringLiteral("INSERT INTO Relacao (Id_Eleitor, Data, Assunto, %1) VALUES (:p, '2024-05-10', 'pedido', :v)")
                 .arg(coluna))
        .setInt(QStringLiteral("p"), p)
        .setInt(QStringLiteral("v"), valor)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
}

class BaseReferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps number and date formats independent of the machine's locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
    }
    void TearDown() override
    {
        // Windows go first, while the databases and recorders they may use still exist; the rest
        // follows in reverse order of creation.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        exibicao.reset();
        msgs.reset();
        fresh.reset();
    }

    static void semPermissao(const char *flag)
    {
        Db_Principal().execRaw(QStringLiteral("UPDATE Passwords SET %1 = 0 WHERE Cod_user = 1")
                                   .arg(QLatin1String(flag)).toUtf8().constData());
    }
    static qint64 contar(const QString &tabela)
    {
        return Db_Principal().openSql(QStringLiteral("SELECT count(*) AS n FROM ") + tabela).integer(QStringLiteral("n"));
    }

    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
};

}  // namespace jov::reference::teste
