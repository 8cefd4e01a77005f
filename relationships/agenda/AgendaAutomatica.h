#pragma once
// Birthdays and profession days reach the agenda through marks on the person: each opening
// of the agenda enters the entry of every person not yet marked and sets the mark; the
// person window and the profession editor remove the entry and clear the mark when the
// underlying day changes.
#include "db/Database.h"

namespace jov::relationships {

struct Lancamentos {
    int aniversarios = 0;  // birthday entries added
    int profissoes = 0;    // profession-day entries added
};

// Enters the missing birthdays and profession days and sets the marks, in one transaction.
// An entry the person already has (another workstation was quicker, or the entry was moved
// to another day) is kept and not repeated. Throws db::DbError; nothing is written then.
Lancamentos lancarAutomaticas(db::Database &db);

}  // namespace jov::relationships
