#include "BuscaPessoas.h"

#include "db/Base.h"

namespace jov::registry::busca {

db::Recordset porNome(const QString &inicio)
{
    return Db_Principal().query(QStringLiteral("SP_PESQUISA_NOME"))
        .setText(QStringLiteral("pNome"), inicio).open();
}

db::Recordset porApelido(const QString &inicio)
{
    return Db_Principal().query(QStringLiteral("SP_PESQUISA_APELIDO"))
        .setText(QStringLiteral("pApelido"), inicio).open();
}

db::Recordset todos()
{
    // Only the columns the list shows: the whole people table can be large.
    return Db_Principal().openSql(
        QStringLiteral("SELECT Cod_eleitor, Nome, Apelido FROM eleitor ORDER BY Nome, Cod_eleitor"));
}

}  // namespace jov::registry::busca
