// The selection of the filtered person reports: which people each filter combination lists,
// the description and the order caption; hostile stored values select literally, hostile
// typed ages run nothing.
#include "relatorios_fixture.h"

namespace jov::reports::teste {
namespace {

using relatorios::Filtros;
using relatorios::Item;

// The selections run on a connection from abrirConexao, opened once the registry is in place,
// while the rows are written through Db_Principal.
class Selecao : public BaseRelatorios {
protected:
    void SetUp() override
    {
        BaseRelatorios::SetUp();
        preencherCadastro(Db_Principal());
        conexao = relatorios::abrirConexao();
    }
    void TearDown() override
    {
        // Given up before the base takes its environment down, so this reference does not keep the
        // connection alive past it.
        conexao.reset();
        BaseRelatorios::TearDown();
    }
    std::shared_ptr<db::Database> conexao;
};

// One row of the table: filtro changes a fresh Filtros, pessoas are the names in their expected
// order and descricao is the expected text, its leading and double blanks included.
struct Caso {
    const char *nome;
    std::function<void(Filtros &)> filtro;
    QStringList pessoas;
    const char *descricao;
};

// Pairs the text a list shows with the key behind it, such as "0012" with 12 or "1.500,00" with
// 150000 centavos; without a key the QVariant is invalid.
Item item(const QString &t, const QVariant &k = {}) { return Item{t, k}; }

// The year is passed in as 2026, so ages do not drift with the clock: Ana is 46, Bruno and Davi
// 36, Carla 56, and Elisa, without a birth date, is in none of the age ranges. 30 to 40 thus lists
// Bruno and Davi, 46 to 56 Ana and Carla. Birthdays compare by day and month, across the new year
// too: 20/12 to 10/01 holds Ana (25/12) and Bruno (05/01).
TEST_F(Selecao, EachFilterCombinationListsItsPeopleWithItsDescription)
{
    // Conditions on dependents or goods must meet in a single row: Ana's dependent of 36 is a
    // Pedreiro and her Estudante is 16, so 30 to 40 with Estudante leaves Bruno; Carla owns a
    // Carro Fiat and a Moto Honda, so Carro with Honda leaves Davi. Incomes are stored as text but
    // compared as amounts: from 1.500,00 with no upper end holds Ana and Davi, and Carla's "não
    // sei" is in no range. A person without a vote row counts as Em aberto, like Carla with her 0.
    const std::vector<Caso> casos = {
        {"nenhum", [](Filtros &) {}, {"Ana Souza", "Bruno Lima", "Carla 50%", "Davi Rocha", "Elisa Prado"},
         "Todos os registros"},
        {"cidade", [](Filtros &f) { f.uf = "SP"; f.cidade = "Santos"; }, {"Ana Souza", "Bruno Lima"},
         " + UF = SP + Cidade = Santos"},
        {"cidade com %", [](Filtros &f) { f.cidade = "Santos%"; }, {"Davi Rocha"}, " + Cidade = Santos%"},
        {"bairro com _", [](Filtros &f) { f.bairro = "Bela_Vista"; }, {"Carla 50%"}, " + Bairro = Bela_Vista"},
        {"apóstrofo", [](Filtros &f) { f.logradouro = "Rua D'Ávila"; }, {"Ana Souza"}, " + Logradouro = Rua D'Ávila"},
        {"aspas", [](Filtros &f) { f.local = "Escola \"Central\""; }, {"Ana Souza", "Carla 50%"},
         " + Local de votação = Escola \"Central\""},
        {"religião %", [](Filtros &f) { f.religiao = "%"; }, {"Carla 50%"}, " + Religião = %"},
        {"religião _", [](Filtros &f) { f.religiao = "_"; }, {"Davi Rocha"}, " + Religião = _"},
        {"religião com apóstrofo", [](Filtros &f) { f.religiao = "O'Brien"; }, {"Bruno Lima"}, " + Religião = O'Brien"},
        {"em aberto sem linha de voto", [](Filtros &f) { f.voto = 0; }, {"Bruno Lima", "Carla 50%", "Elisa Prado"},
         " + Status voto  = Em aberto"},
        {"certo", [](Filtros &f) { f.voto = 2; }, {"Ana Souza"}, " + Status voto  = Certo"},
        {"renda 900 a 1500", [](Filtros &f) { f.rendaDe = item("900,00", 90000); f.rendaAte = item("1.500,00", 150000); },
         {"Ana Souza", "Bruno Lima"}, " + Renda de = 900,00 a 1.500,00"},
        {"renda só a primeira", [](Filtros &f) { f.rendaDe = item("1.500,00", 150000); }, {"Ana Souza", "Davi Rocha"},
         " + Renda de = 1.500,00 a "},
        {"idade", [](Filtros &f) { f.idadeDe = "30"; f.idadeAte = "40"; }, {"Bruno Lima", "Davi Rocha"},
         " + Faixa etária de = 30 a 40"},
        // Both bounds count: an age exactly at either end is in the range.
        {"idade nos dois limites", [](Filtros &f) { f.idadeDe = "46"; f.idadeAte = "56"; }, {"Ana Souza", "Carla 50%"},
         " + Faixa etária de = 46 a 56"},
        {"idade de um só ano", [](Filtros &f) { f.idadeDe = "36"; f.idadeAte = "36"; }, {"Bruno Lima", "Davi Rocha"},
         " + Faixa etária de = 36 a 36"},
        {"dependente: idade no limite de baixo", [](Filtros &f) { f.idadeDepDe = "16"; f.idadeDepAte = "20"; },
         {"Ana Souza"}, " + Idades de dependentes = 16 a 20"},
        {"dependente: idade no limite de cima", [](Filtros &f) { f.idadeDepDe = "30"; f.idadeDepAte = "36"; },
         {"Ana Souza", "Bruno Lima"}, " + Idades de dependentes = 30 a 36"},
        {"idade e sexo", [](Filtros &f) { f.idadeDe = "30"; f.idadeAte = "50"; f.sexo = 1; }, {"Ana Souza"},
         " + Sexo = Feminino + Faixa etária de = 30 a 50"},
        {"aniversário na virada do ano", [](Filtros &f) { f.nascDe = "20/12/2026"; f.nascAte = "10/01/2027"; },
         {"Ana Souza", "Bruno Lima"}, " + Nascidos de 20/12 a 10/01"},
        {"aniversário no meio do ano", [](Filtros &f) { f.nascDe = "01/06/2026"; f.nascAte = "30/06/2026"; },
         {"Carla 50%", "Davi Rocha"}, " + Nascidos de 01/06 a 30/06"},
        {"dependente: idade e atividade no mesmo", [](Filtros &f) { f.idadeDepDe = "10"; f.idadeDepAte = "20"; f.atividade = "Estudante"; },
         {"Ana Souza"}, " + Idades de dependentes = 10 a 20 + Atividade = Estudante"},
        {"dependente: idade de um, atividade de outro", [](Filtros &f) { f.idadeDepDe = "30"; f.idadeDepAte = "40"; f.atividade = "Estudante"; },
         {"Bruno Lima"}, " + Idades de dependentes = 30 a 40 + Atividade = Estudante"},
        {"atividade lista cada pessoa uma vez", [](Filtros &f) { f.atividade = "Estudante"; }, {"Ana Souza", "Bruno Lima"},
         " + Atividade = Estudante"},
        {"quantidade de dependentes", [](Filtros &f) { f.qtdDeps = "2"; }, {"Ana Souza"}, " + Total de deps = 2"},
        {"bem: tipo e descrição no mesmo", [](Filtros &f) { f.tipoBem = "Carro"; f.descricaoBem = "Honda"; }, {"Davi Rocha"},
         " + Tipo de bem  = Carro + Descrição do Bem = Honda"},
        {"profissão, zona, placa, adesivo",
         [](Filtros &f) { f.profissao = item("Professor", 1); f.zona = item("0012", 12); f.placa = 1; f.adesivo = 3; },
         {"Ana Souza"}, " + Profissão = Professor + Zona = 0012 + Autorização: PLACA  = Autorizado + Aautorização: ADESIVO  = = Instalado"},
        {"vinculados e seção", [](Filtros &f) { f.vinculado = item("Ana Souza", 1); f.secao = item("0005 - Clube O'Neil", 2); },
         {"Bruno Lima"}, " + Vinculados a = Ana Souza + Seção de votação = 0005 - Clube O'Neil"},
        {"qualificações só contam com o filtro marcado", [](Filtros &f) { f.ck1 = true; }, 
         {"Ana Souza", "Bruno Lima", "Carla 50%", "Davi Rocha", "Elisa Prado"}, "Todos os registros"},
        {"qualificação família", [](Filtros &f) { f.qualificacoes = true; f.ck1 = true; }, {"Ana Souza"},
         " + Qualidade = Família / Amigo(a)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Filtros f;
        c.filtro(f);
        const relatorios::Selecao s = relatorios::montar(f, 2026);
        // ASSERT ends the whole test, the remaining cases included, since a selection with an
        // error is not to be opened.
        ASSERT_EQ(s.erro, QString());
        const db::Recordset rs = relatorios::abrir(*conexao, s);
        EXPECT_EQ(nomes(rs), c.pessoas);
        // The recordset's own count must agree as well: Ana has two dependents and Carla two
        // goods, and neither may be counted twice.
        EXPECT_EQ(rs.RecordCount(), c.pessoas.size());
        // The parts stand in a fixed order, whatever the filter lambda sets first: in "idade e
        // sexo" the sex is set last and still comes before the ages.
        EXPECT_EQ(s.descricao, QString::fromUtf8(c.descricao));
        // No case sets ordem, so the default order by name holds for all of them.
        EXPECT_EQ(s.ordenacao, QStringLiteral("Nome - (A/Z)"));
    }
}

// Data Nascimento goes by month and day, not by year (05/01, 15/06, 30/06, 25/12), with Elisa's
// missing date first; Zona puts the two people without a place first, then zone 7, then 12. Among
// equal keys the direction still counts: Cidade A/Z has Ana before Bruno, while Vinculado Z/A has
// Carla before Bruno and the three unlinked people in reverse at the end.
TEST_F(Selecao, OrderFollowsTheFixedListAndItsDirection)
{
    struct {
        const char *ordem;
        bool crescente;
        QStringList pessoas;
        const char *legenda;
    } casos[] = {
        {"Código", false, {"Elisa Prado", "Davi Rocha", "Carla 50%", "Bruno Lima", "Ana Souza"}, "Código - (Z/A)"},
        {"Data Nascimento", true, {"Elisa Prado", "Bruno Lima", "Carla 50%", "Davi Rocha", "Ana Souza"}, "Data de Nascimento - (A/Z)"},
        {"Cidade", true, {"Elisa Prado", "Ana Souza", "Bruno Lima", "Davi Rocha", "Carla 50%"}, "Cidade - (A/Z)"},
        {"Vinculado", false, {"Carla 50%", "Bruno Lima", "Elisa Prado", "Davi Rocha", "Ana Souza"}, "Vinculado - (Z/A)"},
        {"Zona", true, {"Davi Rocha", "Elisa Prado", "Bruno Lima", "Ana Souza", "Carla 50%"}, "Zona - (A/Z)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ordem);
        Filtros f;
        // The caption may word the order differently from this key: "Data Nascimento" is shown as
        // "Data de Nascimento".
        f.ordem = QString::fromUtf8(c.ordem);
        f.crescente = c.crescente;
        const relatorios::Selecao s = relatorios::montar(f, 2026);
        EXPECT_EQ(nomes(relatorios::abrir(*conexao, s)), c.pessoas);
        EXPECT_EQ(s.ordenacao, QString::fromUtf8(c.legenda));
    }
}

// The age is the current year minus the year of birth: the first and the last day of a year
// of birth are both that age, at either end of the range.
TEST_F(Selecao, AnAgeRangeHoldsBothEndsOfEachYearOfBirth)
{
    // Written through Db_Principal and read through conexao, which was already open. The
    // registry's own people are 36, 46 and 56 in 2026, outside the ranges tested here, so they
    // cannot blur the result.
    Db_Principal().execSql(QStringLiteral(
        "INSERT INTO eleitor (Nome, Nome_Chave, Nasc) VALUES ('Primeiro 2000', 'PRIMEIRO 2000', '2000-01-01'),"
        " ('Ultimo 2000', 'ULTIMO 2000', '2000-12-31'), ('Primeiro 2010', 'PRIMEIRO 2010', '2010-01-01'),"
        " ('Ultimo 2010', 'ULTIMO 2010', '2010-12-31')"), db::WriteMode::FailOnError);
    const QStringList de2000{"Primeiro 2000", "Ultimo 2000"}, de2010{"Primeiro 2010", "Ultimo 2010"};
    // 2026 - 2000 = 26 and 2026 - 2010 = 16, so 16 to 26 takes all four. 17 to 25 covers births in
    // 2001 to 2009 and 27 to 30 those in 1996 to 1999, and both stay empty. A range cut at the
    // birthday instead of the year would split the January and December pairs.
    struct {
        const char *de, *ate;
        QStringList pessoas;
    } casos[] = {
        {"16", "26", {"Primeiro 2000", "Primeiro 2010", "Ultimo 2000", "Ultimo 2010"}}, {"26", "26", de2000}, {"16", "16", de2010}, {"17", "25", {}}, {"27", "30", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.de) + " a " + c.ate);
        Filtros f;
        f.idadeDe = QString::fromLatin1(c.de);
        f.idadeAte = QString::fromLatin1(c.ate);
        const relatorios::Selecao s = relatorios::montar(f, 2026);
        ASSERT_EQ(s.erro, QString());
        const db::Recordset rs = relatorios::abrir(*conexao, s);
        if (c.pessoas.isEmpty())
            EXPECT_EQ(rs.RecordCount(), 0);
        else
            EXPECT_EQ(nomes(rs), c.pessoas);
    }
}

TEST_F(Selecao, TypedAgesThatAreNoWholeNumberRunNothing)
{
    // Plain digits alone count as an age: a sign, a decimal point, an exponent, trailing text and
    // the full-width digits of the last entry, which Unicode also classes as digits, are all
    // refused.
    for (const char *t : {"1' OR '1'='1", "30;", "-5", "3.5", "abc", "1e3", "２０"}) {
        SCOPED_TRACE(t);
        Filtros f;
        f.idadeDe = QString::fromUtf8(t);
        // The upper end is valid, so the error has to come from idadeDe.
        f.idadeAte = QStringLiteral("40");
        EXPECT_EQ(relatorios::montar(f, 2026).erro, QStringLiteral("Favor informar a faixa etária em anos (números inteiros)"));
        // Now the bad text is the upper end, and of the dependents' range, which has its own
        // message.
        Filtros g;
        g.idadeDepDe = QStringLiteral("1");
        g.idadeDepAte = QString::fromUtf8(t);
        EXPECT_EQ(relatorios::montar(g, 2026).erro,
                  QStringLiteral("Favor informar a faixa etária dos dependentes em anos (números inteiros)"));
    }
    // No typed or chosen text ever reaches the statement itself.
    Filtros f;
    f.cidade = QStringLiteral("x' OR 1=1 --");
    f.logradouro = QStringLiteral("Rua D'Ávila");
    const relatorios::Selecao s = relatorios::montar(f, 2026);
    EXPECT_FALSE(s.sql.contains(QStringLiteral("OR 1=1")));
    // Looked for without the "D'" before it, so a copy pasted in with a doubled apostrophe would
    // be found as well.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("Ávila")));
    // As a plain value this is a city nobody lives in; read as SQL, its OR 1=1 would list people.
    EXPECT_EQ(nomes(relatorios::abrir(*conexao, s)), QStringList{});
}

// Amounts come back in centavos. Dots separate groups of three digits and a comma takes one or two
// decimals: 12.345.678,9 gives 1234567890, and 0,5 gives 50, not 5. 12.34 and 1.23,4 break the
// grouping and 1,234 has three decimals, so they are refused rather than read as some other
// amount.
TEST(ValorBr, ReadsBrazilianAmountsOnly)
{
    struct {
        const char *texto;
        bool ok;
        long long centavos;
    } casos[] = {{"900", true, 90000}, {"1.500,00", true, 150000}, {" 1500 ", true, 150000}, {"0,5", true, 50},
                 {",50", true, 50}, {"12.345.678,9", true, 1234567890}, {"1.23,4", false, 0}, {"12.34", false, 0},
                 {"não sei", false, 0}, {"", false, 0}, {",", false, 0}, {"1,234", false, 0}, {"-2", true, -200}};
    for (const auto &c : casos) {
        long long v = 0;
        EXPECT_EQ(relatorios::lerValorBr(c.texto, v), c.ok) << c.texto;
        // After a refusal only the return value is checked, not what v holds.
        if (c.ok)
            EXPECT_EQ(v, c.centavos) << c.texto;
    }
}

}  // namespace
}  // namespace jov::reports::teste
