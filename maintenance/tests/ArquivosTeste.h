/*
 * Reads and writes whole files as bytes and adds rows to eleitor in a database given by path, so a
 * test can snapshot, damage or change a file around a backup or restore.
 */
#pragma once
// Small file and database steps the backup and restore tests share.
#include "db/Base.h"
#include "db/Database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace jov::testing {

inline QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    // ASSERT_TRUE needs a void function, and its failure ends only this helper, not the calling
    // test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

inline void incluirPessoa(const QString &base, const QString &nome)
{
    auto d = db::Database::open(base, senhaBase());
    d->sql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave) VALUES (:n, jov_chave(:n))"))
        .setText(QStringLiteral("n"), nome)
        .execute(db::WriteMode::FailOnError);
}

}  // namespace jov::testing
