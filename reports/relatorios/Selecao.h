#pragma once
// The selection of the filtered person reports: the chosen filters turned into one statement
// over the people table and its satellites, with the description of the filters and the
// caption of the order.
//
// The statement is made of fixed pieces only; every chosen or typed value is a named
// parameter. Filters on dependants (age, activity) must hold for one and the same dependant
// and filters on assets (type, description) for one and the same asset, so each group is
// one EXISTS and a person is listed once.
#include "db/Database.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

namespace jov::reports::relatorios {

// A chosen list item: its text and its key (the item data; null for text-only lists).
struct Item {
    QString texto;
    QVariant chave;
    bool vazio() const { return texto.trimmed().isEmpty(); }
};

// Only the filters in use are filled (ticked, with a value); the rest stay empty.
struct Filtros {
    // Ranges of whole years as typed ("De", "Até"); used when both are not blank.
    QString idadeDepDe, idadeDepAte;
    QString atividade;       // Tab_DEP.Atividade
    QString qtdDeps;         // number of dependants
    QString tipoBem, descricaoBem;
    Item profissao, nivel, vinculado;
    QString local;           // voting place name
    Item secao, empresa;
    QString logradouro;
    Item civil, regiao, zona;
    int placa = 0;           // 1..4, 0 not used
    int adesivo = 0;         // 1..4
    int sexo = -1;           // 0 "Masculino", 1 "Feminino", -1 not used
    int voto = -1;           // 0 "Em aberto", 1 "Incerto", 2 "Certo", 3 "Não"
    QString idadeDe, idadeAte;
    QString uf, cidade, bairro;
    QString nascDe, nascAte; // "dd/mm/yyyy"
    bool qualificacoes = false;  // "Qualificações" ticked
    bool ck1 = false, ck2 = false;
    Item quali;
    Item rendaDe, rendaAte;  // key: the amount in cents (null when the text is no amount)
    QString residentes, instrucao, religiao, doenca, esporte, time, hobby, signo, remedio;

    QString ordem = QStringLiteral("Nome");  // the text chosen in Cbo_Odem
    bool crescente = true;
};

struct Selecao {
    QString sql;
    std::vector<std::pair<QString, QVariant>> parametros;
    QString descricao;   // Descricao_Filtros ("Todos os registros" without filters)
    QString ordenacao;   // Texto_Ordenacao
    QString erro;        // not empty: nothing may run (the message to show)
};

// The current year is the clock's.
Selecao montar(const Filtros &f, int anoAtual);

// Runs the selection on `base` (whose connection must have the functions below) and copies
// its rows out.
db::Recordset abrir(db::Database &base, const Selecao &s);

// A connection of its own to the main database, with the report functions registered.
std::shared_ptr<db::Database> abrirConexao();

// jov_valor(text): the text read as a Brazilian amount in cents ("1.500,00", "900"), NULL
// when it is no amount.
void registrarFuncoes(sqlite3 *db);

// The order captions and the captions of the option filters.
QString textoAutorizacao(int codigo);
QString textoVoto(int codigo);

}  // namespace jov::reports::relatorios
