#pragma once
// The reads of the person search. The typed text followed by % is matched by LIKE on the
// indexed folded-name key (without regard to case or accents); the user's % and _ keep their
// LIKE meaning, the apostrophe is a plain character.
#include "db/Database.h"

namespace jov::registry::busca {

// Columns: Cod_eleitor, nome, apelido. By name.
db::Recordset porNome(const QString &inicio);
// Same columns, people whose nickname begins with the text, by nickname.
db::Recordset porApelido(const QString &inicio);
// Everybody, by name.
db::Recordset todos();

}  // namespace jov::registry::busca
