#pragma once
// The reads of the person search. Prefixes are compared as the database compares names
// (without regard to case or accents, through the indexed folded-name key); the user's
// %, _ and apostrophe are literal.
#include "db/Database.h"

namespace jov::registry::busca {

// Columns: Cod_eleitor, nome, apelido. By name.
db::Recordset porNome(const QString &inicio);
// Same columns, people whose nickname begins with the text, by nickname.
db::Recordset porApelido(const QString &inicio);
// Everybody, by name.
db::Recordset todos();

}  // namespace jov::registry::busca
