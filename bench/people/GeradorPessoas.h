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

struct OpcoesGerador {
    // No person's birthday is in the agenda yet and no mark is set (the agenda's first
    // opening then has everybody to enter).
    bool nenhumMarcado = false;
};

// Adds n people to an open jov.mdb (one transaction); the same seed gives the same people.
// The professions they refer to (1 to 80) are added first when the table is empty, most of
// them with a commemorative day.
Geradas gerarPessoas(db::Database &db, int n, quint32 semente = 42, OpcoesGerador opcoes = {});

// One person as the person window would send it (names of SP_Eleitor_Inc's parameters).
std::vector<std::pair<QString, QVariant>> pessoaAleatoria(quint32 semente);

}  // namespace jov::bench
