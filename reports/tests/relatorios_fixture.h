/*
 * Stores five people with their voting places, votes, incomes, dependents and goods in the
 * database it is given, and turns a recordset back into a plain list of names. A test calls
 * preencherCadastro on a database whose tables exist, runs its selection, then compares nomes with
 * the people it expects. The expected lists of the tests rest on these very rows, so a changed row
 * can shift them.
 */
#pragma once
// A small registry for the filtered person reports: values that look like SQL or LIKE
// wildcards are stored on purpose (apostrophes, "%", "_", quotes), beside look-alikes that
// a pasted or wildcard compare would also pick.
#include "ComumRelatorios.h"
#include "relatorios/Selecao.h"
#include "relatorios/Valor.h"

#include <QStringList>

namespace jov::reports::teste {

// Ids are written out because the rows refer to each other by them: Cod_profissao 1 is Ana's and
// Carla's profession, ID_Eleitor 3 is Carla's vote. Bruno and Elisa get no vote row and Elisa no
// income row, which gives the tests people without a joined partner.
inline void preencherCadastro(db::Database &b)
{
    const char *sql[] = {
        "INSERT INTO profissao (Cod_profissao, desc_profissao) VALUES (1, 'Professor'), (2, 'Médico')",
        "INSERT INTO TAB_LOCAL_VOTACAO (ID_LOCAL_VOTACAO, Zona, Secao, LOCAL_VOTACAO) VALUES"
        " (1, 12, 34, 'Escola \"Central\"'), (2, 7, 5, 'Clube O''Neil')",
        "INSERT INTO eleitor (Cod_eleitor, Nome, Nome_Chave, Apelido, Nasc, Sexo, Endereco, Num, Comp, Bairro,"
        " Cidade, UF, CEP, Cod_profissao, Local_ID, Placa, Adesivo, quali_1, Cabo_eleitoral, ddd, Tel, Cel) VALUES"
        " (1, 'Ana Souza', 'ANA SOUZA', 'Aninha', '1980-12-25', 1, 'Rua D''Ávila', '10', 'ap 2', 'Centro', 'Santos', 'SP', '11010000', 1, 1, 1, 3, 1, NULL, '13', '32345678', '912345678'),"
        " (2, 'Bruno Lima', 'BRUNO LIMA', '', '1990-01-05', 0, 'Rua Dávila', '', '', 'Centro', 'Santos', 'SP', '11020000', 2, 2, 2, 1, 0, 1, '', '', ''),"
        " (3, 'Carla 50%', 'CARLA 50%', 'C\"arla', '1970-06-15', 1, 'Av. Brasil', '', 'fundos', 'Bela_Vista', 'São Paulo', 'SP', '01310100', 1, 1, 4, 4, 0, 1, '', '', ''),"
        " (4, 'Davi Rocha', 'DAVI ROCHA', '', '1990-06-30', 0, '', '', '', 'BelaXVista', 'Santos%', 'SP', '', NULL, NULL, 4, 4, 0, NULL, '', '', ''),"
        " (5, 'Elisa Prado', 'ELISA PRADO', '', NULL, 1, 'Rua X', '1', '', '', 'Santo', 'RJ', '20000000', NULL, NULL, 4, 4, 0, NULL, '', '', '')",
        "INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO) VALUES (1, 2), (3, 0), (4, 3)",
        "INSERT INTO TAB_DADOS_SOCIAIS (Cod_eleitor_dep, Renda, religiao) VALUES"
        " (1, '1.500,00', 'Católica'), (2, '900', 'O''Brien'), (3, 'não sei', '%'), (4, '2.000', '_')",
        "INSERT INTO Tab_DEP (Cod_Eleitor, Nome, Nasc_DEP, Atividade) VALUES"
        " (1, 'Dep A', '2010-05-01', 'Estudante'), (1, 'Dep B', '1990-01-01', 'Pedreiro'),"
        " (2, 'Dep C', '1990-03-03', 'Estudante')",
        "INSERT INTO TAB_BENS (Cod_Eleitor, Tipo, Descricao) VALUES"
        " (3, 'Carro', 'Fiat'), (3, 'Moto', 'Honda'), (4, 'Carro', 'Honda')",
    };
    for (const char *s : sql)
        b.execSql(QString::fromUtf8(s), db::WriteMode::FailOnError);
}

// Starts from the first row wherever the recordset stood, and keeps row order and repeats, so a
// comparison also catches a wrong sort or a person listed twice.
inline QStringList nomes(db::Recordset rs, const QString &coluna = QStringLiteral("Nome"))
{
    QStringList n;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        n << rs.text(coluna);
    return n;
}

}  // namespace jov::reports::teste
