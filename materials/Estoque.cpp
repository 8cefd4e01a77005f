/*
 * Writes invoice and withdrawal lines through stored procedures and moves the product balances
 * with them. gravarNota and gravarRetirada follow one path: settle the number, give back and
 * remove the old lines when correcting, then store each new line and move its product. The two
 * delete functions share excluirMovimento. The helpers expect a transaction already opened by
 * their caller, and the early returns leave it without reaching commit().
 */
#include "Estoque.h"

#include "db/Database.h"

namespace jov::materials {

namespace {

using db::WriteMode;

// Zero means the number is free for a new invoice, or that a loaded invoice is gone; gravarNota
// relies on both readings.
qint64 linhasDaNota(db::Database &db, const QString &numero)
{
    return db.query(QStringLiteral("SP_CONSULTA_NOTA")).setText(QStringLiteral("pnota_fiscal"), numero).open().RecordCount();
}

qint64 linhasDaRetirada(db::Database &db, const QString &numero)
{
    return db.query(QStringLiteral("SP_Movimento_CONSULTA")).setText(QStringLiteral("PID"), numero).open().RecordCount();
}

// Advances a counter and reads it, inside the caller's transaction; a number that already
// has lines (typed by hand earlier) is passed over.
QString proximo(db::Database &db, bool nota)
{
    for (;;) {
        // Advance first, then read. If the value read is 57 and 57 already has lines, the loop
        // advances again and tests the next value read.
        db.query(nota ? QStringLiteral("SP_ATUALIZA_PROXNUMERO_NOTA") : QStringLiteral("SP_ATUALIZA_PROXNUMERO"))
            .execute(WriteMode::FailOnError);
        db::Recordset rs = db.query(QStringLiteral("SP_PROX_Numero_CONSULTA")).open();
        const QString n = rs.text(nota ? QStringLiteral("ProximoNumeronotafiscal") : QStringLiteral("ProximoNumeroMovimento"));
        if ((nota ? linhasDaNota(db, n) : linhasDaRetirada(db, n)) == 0)
            return n;
    }
}

// The flag alone picks the direction, so callers pass the line's quantity as it stands and never
// negate it for a withdrawal.
void mover(db::Database &db, bool entrada, const QString &produto, qint64 quantidade)
{
    db.query(entrada ? QStringLiteral("SP_ATUALIZA_SALDO_ESTOQUE_+") : QStringLiteral("SP_ATUALIZA_SALDO_ESTOQUE_-"))
        .setText(QStringLiteral("pcod_mat"), produto)
        .setInt(QStringLiteral("pqtd"), quantidade)
        .execute(WriteMode::FailOnError);
}

// Gives back what the stored lines of an invoice (`entrada`) or a withdrawal moved in their
// products' balances and removes them, inside the caller's transaction. The lines removed.
int estornarEExcluir(db::Database &db, bool entrada, const QString &numero)
{
    // Only the number is passed, so the quantities come from the stored lines; deleting those
    // first would leave nothing to give back.
    db.query(entrada ? QStringLiteral("SP_ESTORNA_NOTA_ENTRADA") : QStringLiteral("SP_ESTORNA_NOTA_SAIDA"))
        .setText(QStringLiteral("pnota"), numero)
        .execute(WriteMode::FailOnError);
    return db.query(entrada ? QStringLiteral("SP_EXCLUI_NOTA_ENTRADA") : QStringLiteral("SP_EXCLUI_NOTA_SAIDA"))
        .setText(QStringLiteral("pnota"), numero)
        .execute(WriteMode::FailOnError)
        .rowsChanged;
}

bool excluirMovimento(db::Database &db, bool entrada, const QString &numero)
{
    db::Transaction tr(db);
    const int removidas = estornarEExcluir(db, entrada, numero);
    tr.commit();
    return removidas > 0;
}

}  // namespace

Gravacao gravarNota(db::Database &db, const Nota &nota, const QString &carregada)
{
    Gravacao g;
    db::Transaction tr(db);
    if (carregada.isEmpty()) {
        // A typed number is trimmed and wins over the counter: " 120 " is stored as "120", and
        // only a blank one calls proximo.
        g.numero = nota.numero.trimmed().isEmpty() ? proximo(db, true) : nota.numero.trimmed();
        if (linhasDaNota(db, g.numero) > 0) {
            g.resultado = Resultado::NumeroEmUso;
            return g;
        }
    } else {
        // A correction stays under the loaded number; nota.numero is not looked at.
        g.numero = carregada;
        if (linhasDaNota(db, g.numero) == 0) {
            g.resultado = Resultado::NaoExiste;
            return g;
        }
        // Must run before the new lines are stored under the same number, or it would remove them
        // too. With a balance of 50, correcting a line from 10 to 7 gives 40 here and 47 after the
        // loop.
        estornarEExcluir(db, true, g.numero);
    }
    // From the last line to the first, each stored and its product raised before the next.
    for (qsizetype i = nota.linhas.size() - 1; i >= 0; --i) {
        const LinhaNota &l = nota.linhas.at(i);
        // Every line repeats the supplier, date and invoice value, so an invoice exists only
        // through its lines and an empty list stores nothing.
        db.query(QStringLiteral("SP_Estoque_Entrada_INC"))
            .setText(QStringLiteral("pnota_fiscal"), g.numero)
            .setText(QStringLiteral("pCod_Forne"), nota.fornecedor.trimmed())
            .setDate(QStringLiteral("PData_Nota"), nota.data)
            .set(QStringLiteral("PValor_Nota"), nota.valorNota ? QVariant(*nota.valorNota) : QVariant())
            .setText(QStringLiteral("PCod_produto"), l.produto)
            .setInt(QStringLiteral("PQUANTIDADE"), l.quantidade)
            .setCents(QStringLiteral("PValor_Unitario"), l.unitario)
            .setCents(QStringLiteral("pvalor"), l.valor)
            .execute(WriteMode::FailOnError);
        mover(db, true, l.produto, l.quantidade);
    }
    tr.commit();
    return g;
}

bool excluirNota(db::Database &db, const QString &numero)
{
    return excluirMovimento(db, true, numero);
}

Gravacao gravarRetirada(db::Database &db, const Retirada &r, const QString &carregada)
{
    Gravacao g;
    db::Transaction tr(db);
    if (carregada.isEmpty()) {
        g.numero = proximo(db, false);
    } else {
        g.numero = carregada;
        if (linhasDaRetirada(db, g.numero) == 0) {
            g.resultado = Resultado::NaoExiste;
            return g;
        }
        estornarEExcluir(db, false, g.numero);
    }
    // Both procedures take the same parameters, so one loop serves new and corrected withdrawals.
    const QString consulta = carregada.isEmpty() ? QStringLiteral("SP_Movimento_inc") : QStringLiteral("SP_MOVIMENTO_ALT2");
    for (qsizetype i = r.linhas.size() - 1; i >= 0; --i) {
        const LinhaRetirada &l = r.linhas.at(i);
        db.query(consulta)
            .setText(QStringLiteral("PID"), g.numero)
            .setText(QStringLiteral("pRetirado_por_ID"), r.pessoa.trimmed())
            .setText(QStringLiteral("Puser"), r.usuario)
            .setDate(QStringLiteral("Pdata"), r.dia)
            .setText(QStringLiteral("pCod_Mat_ID"), l.produto)
            .setInt(QStringLiteral("pqtd"), l.quantidade)
            .execute(WriteMode::FailOnError);
        mover(db, false, l.produto, l.quantidade);
    }
    tr.commit();
    return g;
}

bool excluirRetirada(db::Database &db, const QString &numero)
{
    return excluirMovimento(db, false, numero);
}

}  // namespace jov::materials
