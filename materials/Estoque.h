#pragma once
// The stock movements as the database sees them. Each save, correction and delete of an
// invoice or a withdrawal runs in one transaction together with the balance changes it
// causes, so every stored line counts exactly once in its product's balance:
//
//  * saving a new one stores its lines and moves each product by its quantity;
//  * saving a correction first gives back what all its stored lines moved, removes them and
//    stores the grid's lines in their place (lines dropped from the grid are gone);
//  * deleting one gives back its lines and removes them.
//
// Numbers taken from a counter are advanced and read inside the same transaction, so two
// workstations never get the same one.
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace jov::db {
class Database;
}

namespace jov::materials {

struct LinhaNota {
    QString produto;        // Cod_MAT
    qint64 quantidade = 0;
    qint64 unitario = 0;    // cents
    qint64 valor = 0;       // cents
};

struct Nota {
    QString numero;                  // empty: the next number of the counter
    QString fornecedor;              // Cod_forne
    QString data;                    // "dd/MM/yyyy"
    std::optional<qint64> valorNota; // cents; none when not typed
    QList<LinhaNota> linhas;         // in grid order
};

struct LinhaRetirada {
    QString produto;        // Cod_MAT
    qint64 quantidade = 0;
};

struct Retirada {
    QString pessoa;         // Cod_eleitor
    QString usuario;        // the logged-in user's code
    QDate dia;              // the day of the save
    QList<LinhaRetirada> linhas;
};

enum class Resultado {
    Gravado,
    NumeroEmUso,   // a new invoice whose number already has lines
    NaoExiste,     // a correction of something no longer stored: nothing was written
};

struct Gravacao {
    Resultado resultado = Resultado::Gravado;
    QString numero;  // the number the lines were stored under
};

// `carregada` is the number of the invoice loaded for correction (empty for a new one).
Gravacao gravarNota(db::Database &db, const Nota &nota, const QString &carregada);
// True when lines were removed (false: it was no longer stored).
bool excluirNota(db::Database &db, const QString &numero);

// `carregada` is the number of the withdrawal loaded for correction (empty for a new one).
Gravacao gravarRetirada(db::Database &db, const Retirada &r, const QString &carregada);
bool excluirRetirada(db::Database &db, const QString &numero);

}  // namespace jov::materials
