/*
 * Puts test data straight into the main database by SQL, without going through any window. Both
 * helpers write with FailOnError, so a refused statement stops the test there instead of leaving
 * it to run on missing data.
 */
#pragma once
// A person row written straight into a fresh jov.mdb, with the folded keys the searches use.
#include "db/Base.h"

#include <QString>

namespace jov::testes {

struct Pessoa {
    QString nome, apelido;
    QString cep, endereco, bairro, cidade, uf;
};

// The folded keys are computed by jov_chave inside the INSERT, from the same bound text as the
// name and nickname. An empty uf becomes NULL. The returned row id serves as the person's code.
inline qint64 inserirPessoa(const Pessoa &p)
{
    auto w = Db_Principal()
                 .sql(QStringLiteral(
                     "INSERT INTO eleitor (Nome, Nome_Chave, Apelido, Apelido_Chave, CEP, Endereco, "
                     "Bairro, Cidade, UF) VALUES (:n, jov_chave(:n), :a, jov_chave(:a), :cep, :e, :b, "
                     ":c, NULLIF(:uf, ''))"))
                 .setText(QStringLiteral("n"), p.nome)
                 .setText(QStringLiteral("a"), p.apelido)
                 .setText(QStringLiteral("cep"), p.cep)
                 .setText(QStringLiteral("e"), p.endereco)
                 .setText(QStringLiteral("b"), p.bairro)
                 .setText(QStringLiteral("c"), p.cidade)
                 .setText(QStringLiteral("uf"), p.uf)
                 .execute(db::WriteMode::FailOnError);
    return w.lastInsertId;
}

// A column name cannot be a bound parameter, so flag is pasted into the statement and must be a
// real Passwords column. Only user 1 changes.
inline void definirPermissao(const QString &flag, bool valor)
{
    Db_Principal()
        .sql(QStringLiteral("UPDATE Passwords SET %1 = :v WHERE Cod_user = 1").arg(flag))
        .setInt(QStringLiteral("v"), valor ? 1 : 0)
        .execute(db::WriteMode::FailOnError);
}

}  // namespace jov::testes
