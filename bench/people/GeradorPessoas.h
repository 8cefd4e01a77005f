#pragma once
// Realistic people for the benchmarks: Brazilian names, addresses and telephones, links to
// campaign workers, dependants, vote status, social data, assets and birthday entries,
// written through the registry's saved insert queries.
#include "db/Database.h"

namespace jov::bench {

struct Geradas {
    qint64 pessoas = 0, cabos = 0, vinculadas = 0, dependentes = 0, votos = 0, sociais = 0, bens = 0,
           agenda = 0;
};

// Adds n people to an open jov.mdb (one transaction); the same seed gives the same people.
Geradas gerarPessoas(db::Database &db, int n, quint32 semente = 42);

// One person as the person window would send it (names of SP_Eleitor_Inc's parameters).
std::vector<std::pair<QString, QVariant>> pessoaAleatoria(quint32 semente);

}  // namespace jov::bench
