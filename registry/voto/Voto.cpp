/*
 * Maps vote status codes to their captions, and reads and writes a person's stored status through
 * stored procedures. The write calls the read first and picks update or insert from the answer.
 */
#include "Voto.h"

#include "db/Base.h"

namespace jov::registry {

QString textoVoto(int codigo)
{
    switch (codigo) {
    case Voto_Em_Aberto: return QStringLiteral("Em aberto");
    case Voto_Incerto: return QStringLiteral("Incerto");
    case Voto_Certo: return QStringLiteral("Certo");
    case Voto_Nao: return QStringLiteral("Não");
    default: return QString();
    }
}

std::optional<SituacaoVoto> lerSituacaoVoto(qint64 codigo)
{
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_SIT_VOTO"))
                           .setInt(QStringLiteral("pId_Eleitor"), codigo).open();
    if (rs.RecordCount() == 0)
        return std::nullopt;
    rs.MoveFirst();
    SituacaoVoto s;
    s.tipo = int(rs.integer(QStringLiteral("tipo_voto")));
    // The null flag is read apart from the text, so a caller can tell a note that was never stored
    // from one stored empty.
    s.obsNula = rs.isNull(QStringLiteral("obs"));
    s.obs = rs.text(QStringLiteral("obs"));
    s.nome = rs.text(QStringLiteral("nome"));
    return s;
}

void gravarSituacaoVoto(qint64 codigo, int tipo, const QString &obs)
{
    db::Database &base = Db_Principal();
    db::Transaction t(base);
    // The lookup comes after the transaction is open, so the choice and the write it leads to
    // belong to the same unit.
    const bool existe = lerSituacaoVoto(codigo).has_value();
    base.query(existe ? QStringLiteral("SP_Update_SIT_VOTO") : QStringLiteral("SP_Incert_SIT_VOTO"))
        .setInt(QStringLiteral("PID"), codigo)
        .setInt(QStringLiteral("ptipo_voto"), tipo)
        .setText(QStringLiteral("pObs"), obs)
        .execute(db::WriteMode::FailOnError);
    t.commit();
}

}  // namespace jov::registry
