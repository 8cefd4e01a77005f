/*
 * Opens extra connections through outraEstacao: Travada keeps one for its whole lifetime, while
 * MensagensComEscrita opens a new one for each message and drops it before handing the message to
 * its base class.
 */
#include "OutraEstacao.h"

#include "db/Base.h"

#include <gtest/gtest.h>

namespace jov::testing {

std::shared_ptr<db::Database> outraEstacao(const QString &caminho)
{
    db::OpenOptions o;
    o.busyTimeoutMs = 0;
    return db::Database::open(caminho, senhaBase(), o);
}

Travada::Travada(const QString &caminho) : db_(outraEstacao(caminho)) { db_->execRaw("BEGIN EXCLUSIVE"); }

Travada::~Travada()
{
    // A destructor must not throw, so a failed ROLLBACK is swallowed.
    try {
        db_->execRaw("ROLLBACK");
    } catch (const db::DbError &) {
    }
}

ui::Resposta MensagensComEscrita::mostrar(const ui::Mensagem &m)
{
    ++escritas;
    try {
        auto outra = outraEstacao(caminho_);
        // Setting COR to itself needs the write lock yet leaves the values as they were.
        const db::WriteResult r = outra->execSql(QStringLiteral("UPDATE tab_config SET COR = COR"));
        if (!r.ok)
            falhas << m.texto + QStringLiteral(": ") + r.error;
    } catch (const db::DbError &e) {
        falhas << m.texto + QStringLiteral(": ") + e.message();
    }
    return MensagensGravadas::mostrar(m);
}

}  // namespace jov::testing
