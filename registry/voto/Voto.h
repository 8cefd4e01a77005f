#pragma once
// Vote status of a person (Tab_Situacao_Voto, at most one row per person) and the values
// the vote-status window hands back to the person window.
#include <QString>

#include <optional>

namespace jov::registry {

// Vote status codes.
enum CodigoVoto { Voto_Em_Aberto = 0, Voto_Incerto = 1, Voto_Certo = 2, Voto_Nao = 3 };
// "Em aberto", "Incerto", "Certo", "Não"; "" for any other code.
QString textoVoto(int codigo);

// Set by every save of the vote-status window; the person window's clearing resets
// Voto_Informado and Obs_Voto. (Defined with the registry's entry points.)
extern bool Voto_Informado;
extern int Voto_Escolhido;
extern QString Obs_Voto;

struct SituacaoVoto {
    int tipo = Voto_Em_Aberto;
    QString obs;
    bool obsNula = true;
    QString nome;
};

// The stored status (SP_LISTA_SIT_VOTO); nullopt when the person has no row, which counts
// as "Em aberto". Throws db::DbError.
std::optional<SituacaoVoto> lerSituacaoVoto(qint64 codigo);
// Inserts or updates the person's row (one row per person), in one transaction (a savepoint
// when the caller's transaction is open). Throws db::DbError; nothing changes then.
void gravarSituacaoVoto(qint64 codigo, int tipo, const QString &obs);

}  // namespace jov::registry
