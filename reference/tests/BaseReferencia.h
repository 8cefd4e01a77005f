#pragma once
// Fresh databases for the reference-table tests, with recorded message boxes and a fake
// window shower. Until the people registry's tables ship with the databases, a small
// stand-in of them (and the in-use queries over them) is added here.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace jov::reference::teste {

inline void garantirCadastroDePessoas()
{
    db::Database &d = Db_Principal();
    d.execRaw("CREATE TABLE IF NOT EXISTS eleitor (Cod_eleitor INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT,"
              " Grau INTEGER, Regiao INTEGER, Cod_profissao INTEGER, Empresa INTEGER, Local_ID INTEGER,"
              " Tipo_Quali INTEGER, Profissao_Atualizado INTEGER NOT NULL DEFAULT 0)");
    d.execRaw("CREATE TABLE IF NOT EXISTS TAB_BENS (cod_bem INTEGER PRIMARY KEY AUTOINCREMENT,"
              " Cod_Eleitor INTEGER, Tipo TEXT, Descricao TEXT, obs TEXT)");
    d.execRaw("CREATE TABLE IF NOT EXISTS estado (ESTADO TEXT PRIMARY KEY, nome TEXT)");
    if (d.openSql(QStringLiteral("SELECT count(*) AS n FROM estado")).integer(QStringLiteral("n")) == 0)
        d.execRaw("INSERT INTO estado VALUES ('AC','Acre'),('MG','Minas Gerais'),('SP','São Paulo')");
    if (!d.hasQuery(QStringLiteral("SP_CONTAR_TOTAL_ELEITORES")))
        d.execRaw("INSERT INTO jov_queries (name, sql) VALUES ('SP_CONTAR_TOTAL_ELEITORES',"
                  " 'SELECT count(*) AS contar FROM eleitor')");
    if (d.hasQuery(QStringLiteral("SP_CONSULTA_GRAU_PARENTESCO")))
        return;
    QFile f(QStringLiteral(JOV_SOURCE_DIR "/reference/tests/pendente_45_reference_uso.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    static const QRegularExpression marca(QStringLiteral("^-- query: (\\S+)\\s*$"), QRegularExpression::MultilineOption);
    auto it = marca.globalMatch(texto);
    QList<QRegularExpressionMatch> marcas;
    while (it.hasNext())
        marcas << it.next();
    for (int i = 0; i < marcas.size(); ++i) {
        const int ini = marcas[i].capturedEnd();
        const int fim = i + 1 < marcas.size() ? marcas[i + 1].capturedStart() : texto.size();
        QString sql = texto.mid(ini, fim - ini).trimmed();
        while (sql.endsWith(u';'))
            sql.chop(1);
        d.sql(QStringLiteral("INSERT INTO jov_queries (name, sql) VALUES (:n, :s)"))
            .setText(QStringLiteral("n"), marcas[i].captured(1))
            .setText(QStringLiteral("s"), sql)
            .execute(db::WriteMode::FailOnError);
    }
}

// A person whose `coluna` refers to `valor`; returns the person's code.
inline qint64 inserirPessoa(const QString &coluna, qint64 valor)
{
    return Db_Principal()
        .sql(QStringLiteral("INSERT INTO eleitor (Nome, %1) VALUES ('Fulano', :v)").arg(coluna))
        .setInt(QStringLiteral("v"), valor)
        .execute(db::WriteMode::FailOnError)
        .lastInsertId;
}

class BaseReferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        garantirCadastroDePessoas();
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
    }
    void TearDown() override
    {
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
