// The people tables and their saved queries, run through the database layer.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "db/Database.h"

#include <QStringList>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

using namespace jov;
using db::Param;
using db::WriteMode;

namespace {

// The 34 person parameters with the values a window sends for a fully typed person.
std::map<QString, QVariant> pessoaCompleta(const QString &nome)
{
    // The keys are the parameter names of the saved queries, so a caller can change one value and
    // bind the rest unchanged. Some values are sent in another type than the one stored: plocal
    // goes as the text 7 and is read back as an integer.
    return {
        {"Pnome", nome}, {"PApelido", "Zé"}, {"pcargo", "Professor"}, {"psexo", Param::yesNo(true)},
        {"pESTADO_CIVIL", 2}, {"pnumero_tit", "123456"}, {"pNatural", "Recife"},
        {"pcpf", "123.456.789-09"}, {"plocal", "7"}, {"pquali_1", Param::yesNo(true)},
        {"pquali_2", Param::yesNo(false)}, {"pTipo_Quali", 1}, {"pRegiao", 3},
        {"pCabo_eleitoral", QVariant()}, {"PNasc", Param::date(QStringLiteral("05/03/1980"))},
        {"PENDERECO", "Rua da Paz"}, {"pNum", "10"}, {"pComp", "ap 2"}, {"PBAIRRO", "Centro"},
        {"PCIDADE", "Recife"}, {"pUF", "PE"}, {"Pcep", "50010000"}, {"pTel", "32221111"},
        {"pCom", "32223333"}, {"pCel", "99887766"}, {"pddd", "81"}, {"pramal", "12"},
        {"pCod_profissao", 4}, {"pempresa", 5}, {"pgrau", QVariant()}, {"PEmail", "ze@x.br"},
        {"pplaca", 1}, {"padesivo", 3}, {"pObs", "obs"},
    };
}

// The same person with every box empty and every list unchosen.
std::map<QString, QVariant> pessoaVazia(const QString &nome)
{
    // Starting from the complete person keeps every parameter present, so the saved query has no
    // unbound name. The values not reset below stay filled, among them pplaca and padesivo.
    auto p = pessoaCompleta(nome);
    // Text boxes send an empty string, not a null value. plocal belongs here too, although its
    // column ends up NULL.
    for (const char *t : {"PApelido", "pcargo", "pnumero_tit", "pNatural", "plocal", "PENDERECO", "pNum",
                          "pComp", "PBAIRRO", "PCIDADE", "Pcep", "pTel", "pCom", "pCel", "pddd", "pramal",
                          "PEmail", "pObs"})
        p[t] = QString();
    // Unchosen lists and the empty CPF and birth date send a null value, which has to reach the
    // table as NULL.
    for (const char *n : {"pESTADO_CIVIL", "pcpf", "pTipo_Quali", "pRegiao", "pCabo_eleitoral", "PNasc", "pUF",
                          "pCod_profissao", "pempresa", "pgrau"})
        p[n] = QVariant();
    p["psexo"] = Param::yesNo(false);
    p["pquali_1"] = Param::yesNo(false);
    return p;
}

// Adds the two parameters that only an insert takes, the registration date and the user, to the
// person's own. A refused write throws DbError, so a returned result belongs to a row that was
// written.
db::WriteResult inserir(const std::map<QString, QVariant> &p, const QString &hoje = "20/06/2024")
{
    auto q = Db_Principal().query("SP_Eleitor_Inc");
    q.setText("Pcadastrado", hoje).setText("Puser", "1");
    for (const auto &[k, v] : p)
        q.set(k, v);
    return q.execute(WriteMode::FailOnError);
}

// Gives back the new person's code. It uses EXPECT because an ASSERT macro can't be used in a
// function that returns a value.
qint64 novaPessoa(const QString &nome)
{
    const auto r = inserir(pessoaCompleta(nome));
    EXPECT_EQ(r.rowsChanged, 1);
    return r.lastInsertId;
}

// The code is bound as text, the way a window's code box holds it, and still has to match the
// integer key.
db::Recordset pessoa(qint64 cod)
{
    return Db_Principal().query("SP_Eleitor_Consulta_PAR").setText("pCod_Eleitor", QString::number(cod)).open();
}

// The statement must name its parameter :c and its result column n; one helper then serves the
// counts and the sum of flags below.
int contar(const QString &sql, qint64 cod)
{
    return int(Db_Principal().sql(sql).setInt("c", cod).open().integer("n"));
}

// Writes straight to the table instead of through a saved query, so a test can choose the day, the
// event type and the person's code independently. The day is text in day/month form, without a
// year.
void agenda(qint64 cod, const QString &nome, const QString &data, int tipo)
{
    Db_Principal()
        .sql("INSERT INTO Agenda (Responsavel, Data, Evento_ID, obs, Cod_eleitor) VALUES (:r, :d, :t, '', :c)")
        .setText("r", nome).setText("d", data).setInt("t", tipo).setInt("c", cod)
        .execute(WriteMode::FailOnError);
}

// Walks the set to its end. A caller that wants to read the same set afterwards has to rewind it
// first, as the dependants test does.
QStringList coluna(db::Recordset rs, const QString &col)
{
    QStringList v;
    for (; !rs.EOF_(); rs.MoveNext())
        v << rs.text(col);
    return v;
}

}  // namespace

TEST(PersonRecord, StoresEachValueInItsStoredForm)
{
    jov::testing::FreshDatabases fresh;
    // The leader is inserted first because the second person has to point at an existing code.
    const qint64 lider = novaPessoa("Líder");
    auto p = pessoaCompleta("Maria José");
    p["pCabo_eleitoral"] = QStringLiteral(" %1").arg(lider);  // one blank, then the code
    p["pgrau"] = 2;
    const auto r = inserir(p);
    ASSERT_TRUE(r.ok);

    auto rs = pessoa(r.lastInsertId);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text("Nome"), "Maria José");
    EXPECT_EQ(rs.dateText("Cadastrado"), "20/06/2024");
    // The typed date is day first, so 05/03/1980 is the fifth of March and is stored year first as
    // 1980-03-05.
    EXPECT_EQ(rs.text("Nasc"), "1980-03-05");
    // Compared as a QVariant holding an integer: the leading blank and the text form must be gone,
    // or the link query below could not match the code.
    EXPECT_EQ(rs.value("Cabo_eleitoral"), QVariant(lider));
    EXPECT_EQ(rs.value("Local_ID"), QVariant(qint64(7)));
    EXPECT_TRUE(rs.yesNo("Sexo"));
    EXPECT_EQ(rs.text("CPF"), "123.456.789-09");
    EXPECT_EQ(rs.text("NATURAL"), "Recife");
    EXPECT_EQ(rs.integer("Placa"), 1);
    EXPECT_EQ(rs.integer("Adesivo"), 3);
    // the link network reads the stored code
    auto v = Db_Principal().query("SP_CONSULTA_VINCULO_CABO_PAR").setText("Peleitor", QString::number(lider)).open();
    EXPECT_EQ(coluna(v, "nome"), QStringList{"Maria José"});
}

TEST(PersonRecord, EmptyBoxesStoreEmptyTextAndUnchosenListsStoreNull)
{
    jov::testing::FreshDatabases fresh;
    const auto r = inserir(pessoaVazia("Sem Dados"));
    auto rs = pessoa(r.lastInsertId);
    for (const char *c : {"Tel", "Cel", "Com", "ddd", "ramal", "CEP", "Apelido", "Endereco"}) {
        // Both checks belong together: the column must hold a value, and that value must be the
        // empty text.
        EXPECT_FALSE(rs.isNull(c)) << c;
        EXPECT_EQ(rs.text(c), "") << c;
    }
    // Local_ID stands with the null columns although plocal was sent as empty text: an empty code
    // means no link, not a link to an empty value.
    for (const char *c : {"Nasc", "CPF", "UF", "Estado_Civil", "Regiao", "Cod_profissao", "Empresa", "Grau",
                          "Tipo_Quali", "Cabo_eleitoral", "Local_ID"})
        EXPECT_TRUE(rs.isNull(c)) << c;
}

TEST(PersonRecord, BirthDateAcceptsTypedTextAndRefusesAnImpossibleDate)
{
    jov::testing::FreshDatabases fresh;
    // Text as typed and a value from Param::date must end in the same stored form. 01/02/2000 has
    // to become the first of February, which would show a swap of day and month. The untouched
    // input mask and the empty string both mean no date and give NULL.
    struct Caso { QVariant nasc; QVariant guardado; } casos[] = {
        {QStringLiteral("31/12/1999"), QStringLiteral("1999-12-31")},
        {Param::date(QStringLiteral("01/02/2000")), QStringLiteral("2000-02-01")},
        {QStringLiteral("__/__/____"), QVariant()},
        {QString(), QVariant()},
    };
    int i = 0;
    for (const auto &c : casos) {
        auto p = pessoaCompleta(QStringLiteral("Pessoa %1").arg(++i));
        p["PNasc"] = c.nasc;
        auto rs = pessoa(inserir(p).lastInsertId);
        EXPECT_EQ(rs.value("Nasc"), c.guardado) << i;
    }
    auto ruim = pessoaCompleta("Data Ruim");
    // It has the right shape but February has no day 31, so checking the pattern alone would let
    // it through.
    ruim["PNasc"] = QStringLiteral("31/02/2001");
    EXPECT_THROW(inserir(ruim), db::DbError);
    // Four rows are the four good cases; the refused person left nothing behind.
    EXPECT_EQ(Db_Principal().openSql("SELECT count(*) AS n FROM eleitor").integer("n"), 4);
}

TEST(PersonRecord, UpdateRewritesTheRowAndItsSearchKeys)
{
    jov::testing::FreshDatabases fresh;
    const qint64 cod = novaPessoa("Antônio Souza");
    auto q = Db_Principal().query("SP_Eleitor_Alt");
    q.setText("pCod_Eleitor", QString::number(cod));
    // The update takes the same person parameters as the insert plus the code, but neither the
    // registration date nor the user.
    for (const auto &[k, v] : pessoaVazia("Benedito Lima"))
        q.set(k, v);
    EXPECT_EQ(q.execute(WriteMode::FailOnError).rowsChanged, 1);

    auto rs = pessoa(cod);
    EXPECT_EQ(rs.text("Nome"), "Benedito Lima");
    EXPECT_EQ(rs.dateText("Cadastrado"), "20/06/2024");  // written once, on insert
    EXPECT_TRUE(rs.isNull("Nasc"));
    // The search reads folded keys kept beside the name. Had the update left them alone, bene
    // would find nobody and ANT would still find Antônio.
    auto achou = Db_Principal().query("SP_PESQUISA_NOME").setText("pNome", "bene").open();
    EXPECT_EQ(achou.RecordCount(), 1);
    EXPECT_EQ(Db_Principal().query("SP_PESQUISA_NOME").setText("pNome", "ANT").open().RecordCount(), 0);
}

TEST(PersonRecord, DeletingRemovesItsSatellitesAndNeverReusesTheCode)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    const qint64 a = novaPessoa("João Silva");
    const qint64 b = novaPessoa("João Silva");  // a namesake keeps everything
    // Both namesakes get one row in each of the five tables, so the counts below can tell a delete
    // by code from one by name.
    for (qint64 c : {a, b}) {
        const QString cod = QString::number(c);
        db.query("SP_Incert_SIT_VOTO").setText("PID", cod).setInt("ptipo_voto", 2).setText("pObs", "ok")
            .execute(WriteMode::FailOnError);
        auto s = db.query("SP_INSERT_DADOS_SOCIAIS").setText("pCod_eleitor_dep", cod);
        for (const char *n : {"pRenda", "pQtd_Pessoas", "pInstrucao", "pReligiao", "pSigno", "pEsporte", "pTime",
                              "pHobby", "pdoenca", "premedio"})
            s.setText(n, "x");
        s.execute(WriteMode::FailOnError);
        db.query("SP_INSERT_DEP").setText("pCod_Eleitor", cod).setText("Pnome", "Filho").setText("pgrau", "Filho(a)")
            .setText("PNasc", "__/__/____").setText("PAtividade", "").setText("plocal", "").setText("pdoenca", "")
            .setText("premedio", "").execute(WriteMode::FailOnError);
        db.query("SP_INSERT_BENS").setText("pCod_Eleitor", cod).setText("Ptipo", "Casa").setText("PDescricao", "d")
            .setText("pObs", "").execute(WriteMode::FailOnError);
        agenda(c, "João Silva", "05/03", 1);
    }
    // The code comes with a blank on each side and must still match. One changed row is the person
    // alone; the satellite rows removed along with it are not in this number.
    EXPECT_EQ(db.query("SP_EXCLUI_ELEITOR").setText("Peleitor", QStringLiteral(" %1 ").arg(b)).execute().rowsChanged, 1);

    const char *contagens[] = {
        "SELECT count(*) AS n FROM Tab_Situacao_Voto WHERE ID_Eleitor = :c",
        "SELECT count(*) AS n FROM TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep = :c",
        "SELECT count(*) AS n FROM Tab_DEP WHERE Cod_Eleitor = :c",
        "SELECT count(*) AS n FROM TAB_BENS WHERE Cod_Eleitor = :c",
        "SELECT count(*) AS n FROM Agenda WHERE Cod_eleitor = :c",
    };
    // Each count is taken for both codes: 0 for the deleted person and 1 for the namesake.
    for (const char *sql : contagens) {
        EXPECT_EQ(contar(sql, b), 0) << sql;
        EXPECT_EQ(contar(sql, a), 1) << sql;
    }
    // the deleted code was the highest; the next person still gets a new one
    EXPECT_GT(novaPessoa("Outra Pessoa"), b);
}

TEST(PersonRecord, AgendaClearingGoesByCodeSoANamesakeKeepsItsEntries)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    const qint64 a = novaPessoa("Ana Lima");
    const qint64 b = novaPessoa("Ana Lima");
    for (qint64 c : {a, b}) {
        agenda(c, "Ana Lima", "10/04", 1);  // birthday
        agenda(c, "Ana Lima", "15/10", 2);  // profession day
    }
    // It has the same name, day and event type as the profession entries above, so a delete that
    // matched on those instead of the code would take it as well.
    db.sql("INSERT INTO Agenda (Responsavel, Data, Evento_ID) VALUES ('Ana Lima', '15/10', 2)")
        .execute(WriteMode::FailOnError);  // typed in the entry window: no code
    // Raises both flags for both people, so that the clearing below has something to undo and the
    // namesake shows whether it reached too far.
    db.sql("UPDATE eleitor SET Nasc_Atualizado = 1, Profissao_Atualizado = 1").execute(WriteMode::FailOnError);

    const QString codA = QString::number(a);
    // Removes only the profession day of 15/10. The birthday entry has to survive this call, since
    // the next steps move it and then delete it.
    EXPECT_EQ(db.query("SP_EXCLUI_AGENDA").setText("Pcod", codA).execute().rowsChanged, 1);
    // The birthday entry goes by person and event type, whatever day it stands on now (moved
    // in the entry window from 10/04 to 11/04); a profession day on that day stays.
    db.sql("UPDATE Agenda SET Data = '11/04' WHERE Cod_eleitor = :c AND Evento_ID = 1").setInt("c", a)
        .execute(WriteMode::FailOnError);
    agenda(a, "Ana Lima", "11/04", 2);  // a profession day on the birthday
    EXPECT_EQ(db.query("SP_Exclui_NASC_MARCADO").setText("Pcod", codA).execute().rowsChanged, 1);
    EXPECT_EQ(contar("SELECT count(*) AS n FROM Agenda WHERE Cod_eleitor = :c AND Evento_ID = 1", a), 0);
    EXPECT_EQ(contar("SELECT count(*) AS n FROM Agenda WHERE Cod_eleitor = :c AND Evento_ID = 2 AND Data = '11/04'", a), 1);
    // These two lower the flags on the person's row. They are separate from the deletes above,
    // which leave the flags alone.
    db.query("SP_Atualiza_NASC_desmarca").setText("Pcod", codA).execute(WriteMode::FailOnError);
    db.query("SP_Atualiza_Prof_desmarca").setText("Pcod", codA).execute(WriteMode::FailOnError);
    // a new person's profession clearing runs with an empty code and touches no one
    EXPECT_EQ(db.query("SP_Atualiza_Prof_desmarca").setText("Pcod", "").execute().rowsChanged, 0);
    // An empty code must match nothing, not even the entry whose code is NULL; that entry is
    // counted again below.
    EXPECT_EQ(db.query("SP_EXCLUI_AGENDA").setText("Pcod", "").execute().rowsChanged, 0);

    // Two entries at the start, less the profession day, plus the one added on 11/04, less the
    // birthday, leaves one.
    EXPECT_EQ(contar("SELECT count(*) AS n FROM Agenda WHERE Cod_eleitor = :c", a), 1);  // the profession day
    EXPECT_EQ(contar("SELECT count(*) AS n FROM Agenda WHERE Cod_eleitor = :c", b), 2);
    EXPECT_EQ(db.openSql("SELECT count(*) AS n FROM Agenda WHERE Cod_eleitor IS NULL").integer("n"), 1);
    // The two flags are added up, so 0 means both were cleared and, for the namesake, 2 means both
    // are still set.
    EXPECT_EQ(contar("SELECT Nasc_Atualizado + Profissao_Atualizado AS n FROM eleitor WHERE Cod_eleitor = :c", a), 0);
    EXPECT_EQ(contar("SELECT Nasc_Atualizado + Profissao_Atualizado AS n FROM eleitor WHERE Cod_eleitor = :c", b), 2);
}

TEST(PersonRecord, PrefixSearchFoldsCaseAndAccentsKeepsTheWildcardsMeaningAndUsesTheIndex)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    // Two of the names contain a wildcard character themselves and one holds a quote, so the
    // search has to cope with these both in the data and in the typed text.
    for (const char *n : {"José Álvares", "JOSEFA Lima", "Joana", "Jo%o Estranho", "Jo_é", "O'Neil", "Zélia"})
        novaPessoa(QString::fromUtf8(n));
    // The typed text is a prefix in which % stands for any run of characters and _ for exactly
    // one. JOSÉ with a trailing blank drops JOSEFA, because the blank counts. jo_é finds José,
    // Josefa and the literal Jo_é, but not Joana, whose fourth letter is n. The expected order
    // fits upper-case keys compared by character code: % (37) comes before the letters and _ (95)
    // after them.
    struct Caso { const char *digitado; QStringList nomes; } casos[] = {
        {"jose", {"José Álvares", "JOSEFA Lima"}},
        {"JOSÉ ", {"José Álvares"}},
        {"Jo%", {"Jo%o Estranho", "Joana", "José Álvares", "JOSEFA Lima", "Jo_é"}},
        {"jo_é", {"José Álvares", "JOSEFA Lima", "Jo_é"}},
        {"%lima", {"JOSEFA Lima"}},
        {"%ÁLV", {"José Álvares"}},
        {"_é", {"Zélia"}},
        {"%", {"Jo%o Estranho", "Joana", "José Álvares", "JOSEFA Lima", "Jo_é", "O'Neil", "Zélia"}},
        {"o'n", {"O'Neil"}},
        {"zel", {"Zélia"}},
        {"x", {}},
    };
    for (const auto &c : casos) {
        auto rs = db.query("SP_PESQUISA_NOME").setText("pNome", QString::fromUtf8(c.digitado)).open();
        EXPECT_EQ(coluna(rs, "Nome"), c.nomes) << c.digitado;
    }
    // The seven people share the nickname Zé from the complete person, so the unaccented ZE has to
    // find them all.
    EXPECT_EQ(coluna(db.query("SP_PESQUISA_APELIDO").setText("pApelido", "ZE").open(), "Apelido").size(), 7);

    for (const char *q : {"SP_PESQUISA_NOME", "SP_PESQUISA_APELIDO"}) {
        // Takes the text of the saved query itself and asks SQLite for its plan, so what is
        // checked is the statement the program runs and not a copy of it.
        auto plano = db.sql("EXPLAIN QUERY PLAN " + db.query(q).sql());
        // The parameter stays in the explained statement and must be bound under the name that
        // query uses.
        plano.setText(QString(q) == "SP_PESQUISA_NOME" ? "pNome" : "pApelido", "JO");
        const QString detalhe = coluna(plano.open(), "detail").join('\n');
        // An index range over the folded key, not a scan of the table.
        EXPECT_TRUE(detalhe.contains(QRegularExpression("SEARCH eleitor USING (COVERING )?INDEX eleitor_(nome|apelido)_chave \\((Nome|Apelido)_Chave>\\? AND (Nome|Apelido)_Chave<\\?\\)")))
            << detalhe.toStdString();
        // SQLite reports a temporary B-tree when it has to sort separately. Its absence means the
        // rows already leave the index in the order wanted.
        EXPECT_FALSE(detalhe.contains("TEMP B-TREE")) << detalhe.toStdString();
    }
}

TEST(PersonRecord, TypeAheadListsAreDistinctSortedAndSkipEmptyValues)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    // Each column holds a repeated value, and the city, district, street and birthplace columns
    // each hold an empty one. Two of the names and cities differ in case or accent, where a plain
    // byte comparison would sort or group them differently.
    struct P { const char *nome, *cidade, *bairro, *rua, *natural; } pessoas[] = {
        {"Bia", "São Paulo", "Sé", "Rua B", "Natal"},
        {"ana", "são paulo", "", "Rua A", ""},
        {"Álvaro", "Campinas", "Centro", "", "Óbidos"},
        {"Bia", "", "Centro", "Rua A", "Natal"},
    };
    for (const auto &p : pessoas) {
        // Starts from the empty person because empty boxes are stored as empty text, not NULL. The
        // lists therefore have to filter out the empty string itself.
        auto v = pessoaVazia(QString::fromUtf8(p.nome));
        v["PCIDADE"] = QString::fromUtf8(p.cidade);
        v["PBAIRRO"] = QString::fromUtf8(p.bairro);
        v["PENDERECO"] = QString::fromUtf8(p.rua);
        v["pNatural"] = QString::fromUtf8(p.natural);
        inserir(v);
    }
    // Bia was entered twice and appears once. Álvaro comes before ana and ana before Bia only when
    // accents and case are folded; by character code the order would be Bia, ana, Álvaro.
    EXPECT_EQ(coluna(db.query("SP_LISTA_NOMES").open(), "Nome"), (QStringList{"Álvaro", "ana", "Bia"}));
    // Only the number is checked, because either spelling of São Paulo may stand for the pair.
    EXPECT_EQ(coluna(db.query("SP_LISTA_CIDADES").open(), "cidade").size(), 2);  // case folds, one São Paulo
    EXPECT_EQ(coluna(db.query("SP_LISTA_BAIRROS").open(), "bairro"), (QStringList{"Centro", "Sé"}));
    EXPECT_EQ(coluna(db.query("SP_LISTA_ENDERECOS").open(), "Endereco"), (QStringList{"Rua A", "Rua B"}));
    EXPECT_EQ(coluna(db.query("SP_LISTA_NATURALIDADES").open(), "NATURAL"), (QStringList{"Natal", "Óbidos"}));
}

TEST(PersonRecord, DependantsAndAssetsComeBackInTheOrderOfTheGridTheyWereWrittenFrom)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    const QString cod = QString::number(novaPessoa("Mãe"));
    const QStringList grade{"Primeiro", "Segundo", "Terceiro"};
    // The second pass repeats the save over existing rows. If the deletes missed any, the lists
    // would come back with more than three entries.
    for (int volta = 0; volta < 2; ++volta) {  // rewritten whole on every save
        db.query("SP_EXC_DEP").setText("pCod_Eleitor", cod).execute(WriteMode::FailOnError);
        db.query("SP_EXC_BENS").setText("pCod_Eleitor", cod).execute(WriteMode::FailOnError);
        // The rows go in as Terceiro, Segundo, Primeiro, yet the lists must read Primeiro,
        // Segundo, Terceiro. The list queries therefore have to return the newest row first;
        // changing the direction on one side alone would turn the grid upside down.
        for (int i = int(grade.size()) - 1; i >= 0; --i) {  // last grid row first
            db.query("SP_INSERT_DEP").setText("pCod_Eleitor", cod).setText("Pnome", grade[i]).setText("pgrau", "Filho(a)")
                .setText("PNasc", "02/01/2010").setText("PAtividade", "").setText("plocal", "").setText("pdoenca", "")
                .setText("premedio", "").execute(WriteMode::FailOnError);
            db.query("SP_INSERT_BENS").setText("pCod_Eleitor", cod).setText("Ptipo", "Carro").setText("PDescricao", grade[i])
                .setText("pObs", "").execute(WriteMode::FailOnError);
        }
        auto deps = db.query("SP_LISTA_DEPS").setText("pCod_Eleitor", cod).open();
        EXPECT_EQ(coluna(deps, "nome"), grade);
        // The walk in coluna ran to the end, so the set is rewound before a field is read.
        deps.MoveFirst();
        EXPECT_EQ(deps.dateText("nasc_dep"), "02/01/2010");
        EXPECT_EQ(coluna(db.query("SP_LISTA_Bens_COD").setText("pCod_Eleitor", cod).open(), "DESCRICAO"), grade);
    }
}

TEST(PersonRecord, QueriesTakeTheParametersTheirCallersSetAndGiveTheColumnsTheyRead)
{
    jov::testing::FreshDatabases fresh;
    auto &db = Db_Principal();
    const QString cod = QString::number(novaPessoa("Carlos"));
    // The voting row has to exist first, because SP_LISTA_SIT_VOTO is among the queries below that
    // must return exactly one row.
    db.query("SP_Incert_SIT_VOTO").setText("PID", cod).setText("pObs", "talvez").setInt("ptipo_voto", 1)
        .execute(WriteMode::FailOnError);
    // Ties a saved query to the parameters its callers bind and the columns they read by name, so
    // renaming either in the SQL fails here.
    struct Leitura { const char *consulta; std::vector<std::pair<const char *, QVariant>> params; QStringList colunas; };
    // The name is searched once as CARLOS and once as Carlos, and both must find the same person.
    // The civil status row is not inserted by this test, so it has to come with a fresh database.
    const Leitura leituras[] = {
        {"SP_Eleitor_Consulta_nome", {{"Pnome", "CARLOS"}}, {"Cod_eleitor"}},
        {"SP_LEMBRA_CODIGO_PELO_NOME", {{"Pnome", "Carlos"}}, {"Cod_eleitor"}},
        {"SP_VERIFICA_CPF", {{"pcpf", "123.456.789-09"}}, {"nome"}},
        {"SP_LISTA_SIT_VOTO", {{"pId_Eleitor", cod}}, {"tipo_voto", "nome", "obs"}},
        {"sp_estado_civil_p", {{"PID", 2}}, {"Desc_Civil"}},
        {"SP_LISTA_END_CEP", {{"P", "50010000"}}, {"cidade", "UF", "Endereco", "Bairro"}},
        {"SP_CONTAR_TOTAL_ELEITORES", {}, {"contar"}},
    };
    for (const auto &l : leituras) {
        auto q = db.query(l.consulta);
        for (const auto &[n, v] : l.params)
            q.set(n, v);
        auto rs = q.open();
        // Stops at the first query that gives no row or several; the message names the query, as
        // the loop alone would not tell which one failed.
        ASSERT_EQ(rs.RecordCount(), 1) << l.consulta;
        for (const QString &c : l.colunas)
            EXPECT_TRUE(rs.hasColumn(c)) << l.consulta << " " << c.toStdString();
    }
    auto v = db.query("SP_LISTA_SIT_VOTO").setText("pId_Eleitor", cod).open();
    EXPECT_EQ(v.integer("tipo_voto"), 1);
    EXPECT_EQ(v.text("obs"), "talvez");
    // Changes the existing row in place. The update alone does not create a row, which is why the
    // unknown code 999 below reports 0 changed rows.
    EXPECT_EQ(db.query("SP_Update_SIT_VOTO").setText("PID", cod).setText("pObs", "sim").setInt("ptipo_voto", 2)
                  .execute().rowsChanged, 1);
    // a person without a row stays without one ("Em aberto")
    EXPECT_EQ(db.query("SP_Update_SIT_VOTO").setText("PID", "999").setText("pObs", "").setInt("ptipo_voto", 2)
                  .execute().rowsChanged, 0);
    // at most one status row per person
    EXPECT_FALSE(db.query("SP_Incert_SIT_VOTO").setText("PID", cod).setText("pObs", "").setInt("ptipo_voto", 0)
                     .execute().ok);
    // One changed row also confirms that the refused insert left no second status behind.
    EXPECT_EQ(db.query("SP_EXCLUI_SIT_VOTO").setText("pId_Eleitor", cod).execute().rowsChanged, 1);

    // Neither lookup table is filled by this test, so their rows must come with a fresh database.
    // Civil status is held to a minimum number of rows, the states to an exact one.
    auto civil = db.openSql("SELECT Desc_Civil FROM estado_civil ORDER BY Desc_Civil");
    EXPECT_GE(civil.RecordCount(), 4);
    auto uf = db.openSql("SELECT ESTADO FROM estado");
    EXPECT_EQ(uf.RecordCount(), 27);
    EXPECT_EQ(uf.text("ESTADO"), "AC");
}
