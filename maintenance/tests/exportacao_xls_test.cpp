// The .xls writer and the table export, read back with xlrd.
#include "FreshDatabases.h"
#include "db/Base.h"
#include "db/Database.h"
#include "exportacao/Exportacao.h"
#include "exportacao/PlanilhaXls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::manutencao;

namespace {

// Takes the system interpreter when it is at its usual path, and otherwise lets the search path
// find python3.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// The workbook as xlrd reads it (see ler_xls.py).
QJsonArray lerXls(const QString &arquivo, bool resumo = false)
{
    QProcess p;
    QStringList args{QStringLiteral(JOV_SOURCE_DIR "/maintenance/tests/ler_xls.py"), arquivo};
    // With the summary a large sheet comes back as a few rows instead of all of them. The tests
    // below rely on index 0 being the header, 1 the first data row and 3 the last row.
    if (resumo)
        args << QStringLiteral("--resumo");
    p.start(python(), args);
    // The limit is 120 seconds, as reading a large workbook takes time. A timeout, a failed start
    // and a non-zero exit code all end here. ADD_FAILURE does not stop the test, so callers check
    // the size of the empty result.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// A cell is a pair of type and value, with t for text, n for number and d for date. Comparing the
// pair catches a number written as text, which a comparison of values alone could miss.
QJsonArray cel(const char *tipo, const QJsonValue &v) { return QJsonArray{QString::fromLatin1(tipo), v}; }
// An empty cell has an empty type and a null value, which differs from a text cell with nothing in
// it.
QJsonArray vazia() { return QJsonArray{QString(), QJsonValue()}; }
// The value of a date is itself an array of year, month and day, so data(2024, 5, 17) gives the
// type d with [2024, 5, 17].
QJsonArray data(int a, int m, int d) { return cel("d", QJsonArray{a, m, d}); }

QJsonArray linha(const QJsonArray &planilha, int i) { return planilha[i].toArray(); }

// A failed statement marks the test as failed and leaves this helper, but the calling test goes on
// with its next line.
void executar(const QString &sql)
{
    const auto r = Db_Principal().execSql(sql);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

// Finds the column by its header text in row 0, so the checks do not depend on column positions.
// Row linhaDados counts the header too: 1 is the first record. An unknown name is reported as a
// failure and gives an empty array.
QJsonArray coluna(const QJsonObject &planilha, const QString &nome, int linhaDados)
{
    const QJsonArray cab = planilha["celulas"].toArray()[0].toArray();
    for (int i = 0; i < cab.size(); ++i)
        if (cab[i].toArray()[1].toString() == nome)
            return planilha["celulas"].toArray()[linhaDados].toArray()[i].toArray();
    ADD_FAILURE() << "no column " << nome.toStdString();
    return {};
}

struct Exportacao : ::testing::Test {
    jov::testing::FreshDatabases bases_;
    QTemporaryDir destino_;
    QString alvo(const QString &nome) const { return destino_.filePath(nome); }
};

}  // namespace

// Excel counts a 29 February 1900 that never existed. The numbers therefore jump from 59 on 28
// February to 61 on 1 March, and every later date is one higher than a true count of days.
TEST(SerialExcel, CountsTheDaysOf1900AsExcelDoes)
{
    EXPECT_EQ(xls::serialExcel(1900, 1, 1), 1);
    EXPECT_EQ(xls::serialExcel(1900, 2, 28), 59);
    EXPECT_EQ(xls::serialExcel(1900, 3, 1), 61);
    // Seventy years of 365 days plus 17 leap days make 25567 days since 1 January 1900. That day
    // itself counts as 1, which gives 25568, and the extra February day brings it to 25569.
    EXPECT_EQ(xls::serialExcel(1970, 1, 1), 25569);
    EXPECT_EQ(xls::serialExcel(2024, 2, 29), 45351);
    // Zero lies just before the first day Excel can show, which is why the export below writes
    // this date as text.
    EXPECT_EQ(xls::serialExcel(1899, 12, 31), 0);
}

TEST_F(Exportacao, PeopleComeBackWithNumbersDatesTextsAndEmptyCells)
{
    // Person 7 has a value in each column listed, person 8 covers Nulls and empty texts, and
    // person 9 has a birth date just before the range of Excel dates.
    executar(QStringLiteral(
        "INSERT INTO eleitor (Cod_eleitor, Nome, Nasc, Cadastrado, Sexo, CEP, Obs, Tel, Estado_Civil) VALUES "
        "(7, 'JOÃO DA CONCEIÇÃO', '1900-03-01', '2024-05-17', 0, '01310100', 'Ação ☺ ok', '00123', 2),"
        "(8, 'ANA', '1900-02-28', NULL, 1, '', '', '', NULL),"
        "(9, 'VELHO', '1899-12-31', '1970-01-01', 0, '80010000', 'x', '', 5)"));
    const auto r = exportarTabela(Db_Principal(), QStringLiteral("eleitor"), QStringLiteral("Eleitor"),
                                  alvo(QStringLiteral("Eleitor.xls")));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.planilhas, 1);
    // The result counts records only. The sheet has one row more, the header, so three people give
    // four rows.
    EXPECT_EQ(r.registros, 3);

    const QJsonArray livro = lerXls(alvo(QStringLiteral("Eleitor.xls")));
    ASSERT_EQ(livro.size(), 1);
    const QJsonObject p = livro[0].toObject();
    EXPECT_EQ(p["nome"].toString(), QStringLiteral("Eleitor"));
    EXPECT_EQ(p["linhas"].toInt(), 4);
    const QJsonArray cab = linha(p["celulas"].toArray(), 0);
    EXPECT_EQ(cab[0].toArray(), cel("t", QStringLiteral("Cod_eleitor")));
    EXPECT_EQ(cab[1].toArray(), cel("t", QStringLiteral("Cadastrado")));
    EXPECT_EQ(cab[3].toArray(), cel("t", QStringLiteral("Nome")));

    EXPECT_EQ(coluna(p, QStringLiteral("Cod_eleitor"), 1), cel("n", 7));
    EXPECT_EQ(coluna(p, QStringLiteral("Nome"), 1), cel("t", QStringLiteral("JOÃO DA CONCEIÇÃO")));
    // 1 March 1900 is the first date after the gap in Excel's numbering, so a missing correction
    // would show here as another day.
    EXPECT_EQ(coluna(p, QStringLiteral("Nasc"), 1), data(1900, 3, 1));
    EXPECT_EQ(coluna(p, QStringLiteral("Cadastrado"), 1), data(2024, 5, 17));
    // Codes with leading zeros must stay text. As a number, 01310100 would come back as 1310100,
    // and the telephone 00123 as 123.
    EXPECT_EQ(coluna(p, QStringLiteral("CEP"), 1), cel("t", QStringLiteral("01310100")));
    EXPECT_EQ(coluna(p, QStringLiteral("Tel"), 1), cel("t", QStringLiteral("00123")));
    EXPECT_EQ(coluna(p, QStringLiteral("Obs"), 1), cel("t", QStringLiteral("Ação ☺ ok")));
    EXPECT_EQ(coluna(p, QStringLiteral("Estado_Civil"), 1), cel("n", 2));
    // Zero is a value and gets a numeric cell. Only a Null leaves the cell empty, as the second
    // person shows.
    EXPECT_EQ(coluna(p, QStringLiteral("Sexo"), 1), cel("n", 0));
    // 28/02/1900 is Excel's day 59 (xlrd calls it ambiguous); no value, no cell.
    EXPECT_EQ(coluna(p, QStringLiteral("Nasc"), 2), cel("d", 59));
    EXPECT_EQ(coluna(p, QStringLiteral("Cadastrado"), 2), vazia());
    EXPECT_EQ(coluna(p, QStringLiteral("Estado_Civil"), 2), vazia());
    EXPECT_EQ(coluna(p, QStringLiteral("Sexo"), 2), cel("n", 1));
    // Empty texts are empty cells, as Nulls are (a spreadsheet counts neither as filled).
    EXPECT_EQ(coluna(p, QStringLiteral("CEP"), 2), vazia());
    EXPECT_EQ(coluna(p, QStringLiteral("Obs"), 2), vazia());
    EXPECT_EQ(coluna(p, QStringLiteral("Tel"), 2), vazia());
    // A day before Excel's first one stays text, as the program shows dates.
    EXPECT_EQ(coluna(p, QStringLiteral("Nasc"), 3), cel("t", QStringLiteral("31/12/1899")));
    EXPECT_EQ(coluna(p, QStringLiteral("Cadastrado"), 3), data(1970, 1, 1));
}

TEST_F(Exportacao, EveryOfferedTableReadsBackRowForRow)
{
    executar(QStringLiteral("INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID) VALUES ('Reunião', '05/06', '2024', '10:00', 3)"));
    executar(QStringLiteral("INSERT INTO Empresa (desc_Empresa, CNPJ, CEP) VALUES ('Padaria Pão Quente', '00.123.456/0001-00', '04001000')"));
    executar(QStringLiteral("INSERT INTO profissao (desc_profissao, data_com) VALUES ('Médico', '18/10')"));
    executar(QStringLiteral("INSERT INTO Hist_Backup (Data, hora, \"User\", caminho, Quando) VALUES ('25/03/2024', '17:30:05', 'MARIA', '(FOTO)/b', '2024-03-25 17:30:05')"));
    executar(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (12, 345, 'Escola Estadual')"));
    executar(QStringLiteral("INSERT INTO eleitor (Nome) VALUES ('ANA')"));

    struct Caso {
        const char *tabela;
        const char *coluna;
        QJsonArray esperado;
    };
    // The cell type follows the value and the column, not the look of the name: 05/06 and 18/10
    // have no year and stay text, while the full date 25/03/2024 in Hist_Backup becomes a date
    // cell. CNPJ and CEP stay text.
    const Caso casos[] = {
        {"Agenda", "Responsavel", cel("t", QStringLiteral("Reunião"))},
        {"Agenda", "Data", cel("t", QStringLiteral("05/06"))},
        {"Agenda", "Evento_ID", cel("n", 3)},
        {"Empresa", "CNPJ", cel("t", QStringLiteral("00.123.456/0001-00"))},
        {"Empresa", "CEP", cel("t", QStringLiteral("04001000"))},
        {"profissao", "desc_profissao", cel("t", QStringLiteral("Médico"))},
        {"profissao", "data_com", cel("t", QStringLiteral("18/10"))},
        {"Hist_Backup", "Data", data(2024, 3, 25)},
        {"Hist_Backup", "hora", cel("t", QStringLiteral("17:30:05"))},
        {"Hist_Backup", "User", cel("t", QStringLiteral("MARIA"))},
        {"TAB_LOCAL_VOTACAO", "Secao", cel("n", 345)},
        {"TAB_LOCAL_VOTACAO", "LOCAL_VOTACAO", cel("t", QStringLiteral("Escola Estadual"))},
        {"eleitor", "Nome", cel("t", QStringLiteral("ANA"))},
    };
    // Columns the export leaves out for each table. The keys are in lower case because the lookup
    // below lowers the table name, and a table without an entry has no column left out.
    const QHash<QString, QStringList> internasDe = {
        {"eleitor", {"Nome_Chave", "Apelido_Chave"}},
        {"hist_backup", {"Id", "Quando"}},
        {"agenda", {"Cod_eleitor"}},
    };
    for (const Caso &c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString arquivo = alvo(tabela + QStringLiteral(".xls"));
        // Several cases look at the same table. The first one exports it and the others read that
        // file again, so each table is exported once.
        if (!QFile::exists(arquivo)) {
            const auto r = exportarTabela(Db_Principal(), tabela, tabela, arquivo);
            ASSERT_TRUE(r.ok) << c.tabela << ": " << r.erro.toStdString();
        }
        const QJsonArray livro = lerXls(arquivo);
        ASSERT_EQ(livro.size(), 1) << c.tabela;
        const QJsonObject p = livro[0].toObject();
        EXPECT_EQ(p["linhas"].toInt(), 2) << c.tabela;
        // Every column of the table as the user knows it, none of the program's own.
        const QStringList internas = internasDe.value(tabela.toLower());
        // Builds the quoted names for the query, for example 'Id', 'Quando' for Hist_Backup.
        QString lista;
        for (const QString &i : internas)
            lista += (lista.isEmpty() ? "'" : ", '") + i + "'";
        // The expected number comes from the table's own definition. A column added to the table
        // must then either be exported or be entered in the list of internal ones, or this check
        // fails.
        const int colunas = int(Db_Principal().openSql(QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name NOT IN (%2)")
                                                           .arg(tabela, lista.isEmpty() ? QStringLiteral("''") : lista))
                                    .value(0).toLongLong());
        EXPECT_EQ(p["colunas"].toInt(), colunas) << c.tabela;
        const QJsonArray cab = p["celulas"].toArray()[0].toArray();
        // The count alone would accept an internal column in place of a user's one, so each header
        // is also checked by name, ignoring case.
        for (const QJsonValue &h : cab)
            EXPECT_FALSE(internas.contains(h.toArray()[1].toString(), Qt::CaseInsensitive))
                << c.tabela << " exports " << h.toArray()[1].toString().toStdString();
        EXPECT_EQ(coluna(p, QString::fromLatin1(c.coluna), 1), c.esperado) << c.tabela << "." << c.coluna;
    }
}

TEST_F(Exportacao, ABlobColumnStaysEmptyHeaderIncluded)
{
    // The photo database is opened on a connection of its own, as exportarTabela takes the
    // database to read from as a parameter.
    auto foto = db::Database::open(bases().Caminho_Foto, senhaBase());
    ASSERT_TRUE(foto->execSql(QStringLiteral("INSERT INTO Employees (ID, empname, emppic) VALUES (3, 'ANA', x'FFD8FFE0')")).ok);
    const auto r = exportarTabela(*foto, QStringLiteral("Employees"), QStringLiteral("Employees"), alvo(QStringLiteral("f.xls")));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const QJsonObject p = lerXls(alvo(QStringLiteral("f.xls")))[0].toObject();
    const QJsonArray celulas = p["celulas"].toArray();
    // The column with the picture loses its header as well as its value, so the row ends after the
    // name.
    EXPECT_EQ(linha(celulas, 0), (QJsonArray{cel("t", QStringLiteral("ID")), cel("t", QStringLiteral("empname"))}));
    EXPECT_EQ(linha(celulas, 1), (QJsonArray{cel("n", 3), cel("t", QStringLiteral("ANA"))}));
    EXPECT_EQ(p["colunas"].toInt(), 2);  // the third column has nothing in it
}

TEST_F(Exportacao, SeventyThousandPeopleFillTwoSheetsWithTheHeaderOnEach)
{
    // A sheet of this format holds 65536 rows, so 70000 people cannot fit on one. The code equals
    // the position, which lets the checks below tell where the split fell.
    executar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                            "INSERT INTO eleitor (Cod_eleitor, Nome, CEP) SELECT i, 'PESSOA ' || i, printf('%08d', i) FROM n"));
    const auto r = exportarTabela(Db_Principal(), QStringLiteral("eleitor"), QStringLiteral("Eleitor"), alvo(QStringLiteral("E.xls")));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.planilhas, 2);
    EXPECT_EQ(r.registros, 70000);
    const QJsonArray livro = lerXls(alvo(QStringLiteral("E.xls")), true);
    ASSERT_EQ(livro.size(), 2);
    const QJsonObject a = livro[0].toObject(), b = livro[1].toObject();
    EXPECT_EQ(a["nome"].toString(), QStringLiteral("Eleitor"));
    EXPECT_EQ(b["nome"].toString(), QStringLiteral("Eleitor 2"));
    // The first sheet is full with the header and 65535 people. The other 4465 go to the second
    // one, which has 4466 rows with its own header.
    EXPECT_EQ(a["linhas"].toInt(), 65536);
    EXPECT_EQ(b["linhas"].toInt(), 70000 - 65535 + 1);
    EXPECT_EQ(coluna(a, QStringLiteral("Nome"), 0), cel("t", QStringLiteral("Nome")));
    EXPECT_EQ(coluna(b, QStringLiteral("Nome"), 0), cel("t", QStringLiteral("Nome")));
    EXPECT_EQ(coluna(a, QStringLiteral("Cod_eleitor"), 1), cel("n", 1));
    EXPECT_EQ(coluna(a, QStringLiteral("Cod_eleitor"), 3), cel("n", 65535));  // last row of sheet 1
    // The second sheet goes on with the very next person, so no record is lost or repeated at the
    // split.
    EXPECT_EQ(coluna(b, QStringLiteral("Cod_eleitor"), 1), cel("n", 65536));
    EXPECT_EQ(coluna(b, QStringLiteral("CEP"), 3), cel("t", QStringLiteral("00070000")));
}

TEST(EscritorXls, SharedStringsPastOneRecordAndAcrossItsBoundaryReadBack)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("s.xls"));
    xls::EscritorXls w(arquivo);
    QString erro;
    // Starting the writer names the first sheet and gives the header texts. Rows come only after
    // it, each opened by novaLinha before its cells are written.
    ASSERT_TRUE(w.iniciar(QStringLiteral("Textos"), {QStringLiteral("Texto")}, &erro));
    // 3000 different texts, 8-bit and UTF-16 ones mixed, so that records end inside
    // texts of either kind.
    QStringList textos;
    // Every third text holds an omega, which does not fit in 8 bits, and the others do fit. The
    // lengths vary through the repeats: i = 3 gives its text four times and i = 4 gives it five
    // times. The number inside keeps all of them different, so none is stored as a repeat.
    for (int i = 0; i < 3000; ++i)
        textos << (i % 3 == 0 ? QStringLiteral("Ω-%1 ação").arg(i, 6, 10, QLatin1Char('0')).repeated(1 + i % 5)
                              : QStringLiteral("texto número %1").arg(i).repeated(1 + i % 7));
    for (const QString &t : textos) {
        w.novaLinha();
        w.texto(0, t);
    }
    ASSERT_TRUE(w.concluir(&erro)) << erro.toStdString();
    // Makes sure the file is larger than 32896 bytes. A smaller one could read back correctly
    // without its texts ever crossing from one record to the next.
    ASSERT_GT(QFileInfo(arquivo).size(), 8224 * 4);
    const QJsonArray celulas = lerXls(arquivo)[0].toObject()["celulas"].toArray();
    ASSERT_EQ(celulas.size(), 3001);
    // Sheet row 0 is the header, so text i is in row i + 1. ASSERT_EQ stops at the first
    // difference, since one text read wrongly can shift all those after it.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(linha(celulas, i + 1)[0].toArray(), cel("t", textos[i])) << i;
}

TEST(EscritorXls, AWorkbookPastSevenMegabytesUsesTheExtendedAllocationTable)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("g.xls"));
    xls::EscritorXls w(arquivo);
    QString erro;
    ASSERT_TRUE(w.iniciar(QStringLiteral("Grande"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, &erro));
    // Three full columns of numbers and one of texts make the file large. With 65535 records to a
    // sheet, 150000 rows also spread over three sheets.
    for (int i = 0; i < 150000; ++i) {
        w.novaLinha();
        w.inteiro(0, i);
        w.numero(1, i + 0.5);
        // The conversion to qint64 comes before the multiplication, since 149999 * 100000 is
        // 14999900000 and does not fit in 32 bits. The value also tests a whole number too large
        // for a 32-bit cell.
        w.inteiro(2, qint64(i) * 100000);
        // Only a thousand different texts repeat through all the rows, so the size comes from the
        // number of cells and not from the texts.
        w.texto(3, QStringLiteral("T%1").arg(i % 1000));
    }
    ASSERT_TRUE(w.concluir(&erro)) << erro.toStdString();
    // The floor is 7.5 MB. If the writer became more compact, this line would fail and show that
    // the test no longer reaches the case it is meant for.
    EXPECT_GT(QFileInfo(arquivo).size(), 7 * 1024 * 1024 + 512 * 1024);
    const QJsonArray livro = lerXls(arquivo, true);
    ASSERT_EQ(livro.size(), 3);
    const QJsonObject ultima = livro[2].toObject();
    EXPECT_EQ(ultima["nome"].toString(), QStringLiteral("Grande 3"));
    // Two full sheets take 131070 records, which leaves 18930 for the third, and the header makes
    // 18931 rows.
    EXPECT_EQ(ultima["linhas"].toInt(), 150000 - 2 * 65535 + 1);
    const QJsonArray fim = linha(ultima["celulas"].toArray(), 3);
    EXPECT_EQ(fim, (QJsonArray{cel("n", 149999), cel("n", 149999.5), cel("n", 14999900000.0), cel("t", QStringLiteral("T999"))}));
}

TEST(EscritorXls, ATextPastTheCellLimitIsCutAndCounted)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("c.xls"));
    xls::EscritorXls w(arquivo);
    QString erro;
    ASSERT_TRUE(w.iniciar(QStringLiteral("C"), {QStringLiteral("Obs")}, &erro));
    w.novaLinha();
    // 40000 characters are cut to the 32767 a cell can hold, and the export still succeeds.
    w.texto(0, QString(40000, QLatin1Char('a')));
    w.novaLinha();
    w.texto(0, QString(32767, QChar(0x00E7)));  // exactly the limit: kept whole
    ASSERT_TRUE(w.concluir(&erro)) << erro.toStdString();
    // Counts the texts that were cut, not the characters lost. The second text, exactly at the
    // limit, must not be counted.
    EXPECT_EQ(w.textosCortados(), 1);
    const QJsonArray celulas = lerXls(arquivo)[0].toObject()["celulas"].toArray();
    EXPECT_EQ(linha(celulas, 1)[0].toArray(), cel("t", QString(32767, QLatin1Char('a'))));
    EXPECT_EQ(linha(celulas, 2)[0].toArray(), cel("t", QString(32767, QChar(0x00E7))));
}

TEST(EscritorXls, AFailedWorkbookLeavesTheTargetAsItWas)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("x.xls"));
    {
        // The block closes the file, so the old content is on disk before the writer starts on the
        // same path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    {
        // The writer goes out of scope with a row written but not concluded. Its destruction has
        // to drop the unfinished work without touching the target.
        xls::EscritorXls w(arquivo);
        QString erro;
        ASSERT_TRUE(w.iniciar(QStringLiteral("X"), {QStringLiteral("A")}, &erro));
        w.novaLinha();
        w.inteiro(0, 1);
        // abandoned without concluir()
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    // The working copy must be gone as well, so the old file is the only one in the folder.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.xls")});

    xls::EscritorXls largo(d.filePath(QStringLiteral("y.xls")));
    QString erro;
    QStringList muitas;
    // One column more than the 256 a sheet can have. The refusal comes from iniciar, with a reason
    // in erro, and before any file appears under the target name.
    for (int i = 0; i < 257; ++i)
        muitas << QString::number(i);
    EXPECT_FALSE(largo.iniciar(QStringLiteral("Y"), muitas, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("y.xls"))));
}
