/*
 * Checks that no database lock is held while a message is up, by writing from a second connection
 * at that moment. conferirMensagensSemTrava runs each case with a MensagensComEscrita alive, whose
 * mostrar tries the write before recording the message. Its falhas become gtest expectations after
 * the case.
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
    // An exception leaving a destructor would end the program.
    try {
        db_->execRaw("ROLLBACK");
    } catch (const db::DbError &) {
    }
}

ui::Resposta MensagensComEscrita::mostrar(const ui::Mensagem &m)
{
    ++escritas;
    if (bases().Db_Principal && bases().Db_Principal->inTransaction())
        falhas << m.texto + QStringLiteral(": transação aberta");
    try {
        auto outra = outraEstacao(caminho_);
        // Setting COR to itself keeps the data but still needs the write lock.
        const db::WriteResult r = outra->execSql(QStringLiteral("UPDATE tab_config SET COR = COR"));
        if (!r.ok)
            falhas << m.texto + QStringLiteral(": ") + r.error;
    } catch (const db::DbError &e) {
        falhas << m.texto + QStringLiteral(": ") + e.message();
    }
    return MensagensGravadas::mostrar(m);
}

void conferirMensagensSemTrava(const QString &caminho, const std::vector<CasoGravacao> &casos)
{
    ui::ServicoMensagens *anterior = &ui::mensagens();
    for (const CasoGravacao &c : casos) {
        SCOPED_TRACE(std::string(c.janela) + ": " + c.acao);
        {
            MensagensComEscrita escrita(caminho);
            escrita.respostas = c.respostas;
            try {
                c.executar();
            } catch (const std::exception &e) {
                // Recorded as a failure, so the remaining cases still run.
                ADD_FAILURE() << "falha: " << e.what();
            }
            EXPECT_EQ(escrita.registro.isEmpty() ? std::string("(nenhuma mensagem)") : escrita.registro.last().texto.toStdString(),
                      c.ultima.toStdString());
            EXPECT_TRUE(escrita.falhas.isEmpty()) << escrita.falhas.join(QLatin1Char('|')).toStdString();
        }
        if (bases().Db_Principal) {
            EXPECT_FALSE(bases().Db_Principal->inTransaction()) << "transação deixada aberta";
        }
    }
    ui::definirMensagens(anterior);
}

}  // namespace jov::testing
