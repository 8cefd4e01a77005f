/*
 * Runs four stored procedures inside one transaction, each insertion followed by its marking step.
 * The changed-row counts of the two insertions are returned once the commit has gone through.
 */
#include "AgendaAutomatica.h"

namespace jov::relationships {

Lancamentos lancarAutomaticas(db::Database &db)
{
    Lancamentos r;
    db::Transaction t(db);
    r.aniversarios = db.query(QStringLiteral("SP_AGENDA_INC_ANIVERSARIOS")).execute(db::WriteMode::FailOnError).rowsChanged;
    db.query(QStringLiteral("SP_AGENDA_MARCA_ANIVERSARIOS")).execute(db::WriteMode::FailOnError);
    r.profissoes = db.query(QStringLiteral("SP_AGENDA_INC_DIAS_PROFISSAO")).execute(db::WriteMode::FailOnError).rowsChanged;
    db.query(QStringLiteral("SP_AGENDA_MARCA_PROFISSOES")).execute(db::WriteMode::FailOnError);
    t.commit();
    return r;
}

}  // namespace jov::relationships
