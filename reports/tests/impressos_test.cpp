// The layouts printed by the person, profession, voting-place and company windows, through
// their saved queries on fresh databases, read back from PDF.
#include "ComumRelatorios.h"

#include <QRegularExpression>

namespace jov::reports::teste {
namespace {

// Fills the database with a few rows, prints a shipped layout to PDF and checks the text and
// images read back from that file. The id that inserir returns links the next rows to the new one
// or goes to imprimirParaPdf as the argument of the layout's command. esperarTextos proves only
// that a text occurs somewhere in the output, while esperarLinha ties the values of one row
// together with a regular expression. Rows must be inserted before the print that should show
// them.
qint64 inserir(const QString &sql)
{
    // Callers that use the returned id insert a single row; one id could not name all the rows of
    // a longer insert.
    return Db_Principal().execSql(sql, db::WriteMode::FailOnError).lastInsertId;
}

void esperarTextos(const QString &t, std::initializer_list<const char *> textos)
{
    // EXPECT rather than ASSERT, so one run names every missing text. The literals are UTF-8 bytes
    // and need fromUtf8 to match accented captions such as Seção.
    for (const char *s : textos)
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << "falta: " << s << "\n" << t.toStdString();
}

void esperarLinha(const QString &t, const char *padrao)
{
    // The pattern is not anchored, and callers write \s+ between columns because the width of the
    // gaps in the extracted text is not fixed.
    EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(padrao)))) << padrao << "\n" << t.toStdString();
}

class Impressos : public BaseRelatorios {};

TEST_F(Impressos, ShippedLayoutsAreThere)
{
    for (const char *n : {"Dr_Eleitor", "Dr_Profissoes", "Dr_Locais_Votacao", "Dr_Empresas"})
        EXPECT_NE(Layouts::obter(QString::fromLatin1(n)), nullptr) << n;
    // A command is looked up by its own name, which differs from that of the layout: Local_Votação
    // here, Dr_Locais_Votacao above.
    EXPECT_NE(Layouts::comando(QStringLiteral("Local_Votação")), nullptr);
}

TEST_F(Impressos, ProfessionListCountsEveryProfession)
{
    const qint64 adv = inserir(QStringLiteral("INSERT INTO profissao (desc_profissao, data_com) VALUES ('Advogado', '11/08')"));
    inserir(QStringLiteral("INSERT INTO profissao (desc_profissao, data_com) VALUES ('Zelador', NULL)"));
    // Two of the three people have the first profession and the third has none, so the expected
    // quantities are 2 and 0. One arg call fills both %1 places with the same id.
    inserir(QStringLiteral("INSERT INTO eleitor (Nome, Cod_profissao) VALUES ('A', %1), ('B', %1), ('C', NULL)").arg(adv));
    const QString t = pdfTexto(imprimirParaPdf(QStringLiteral("Dr_Profissoes")));
    esperarTextos(t, {"Relatório de Profissão / Segmento", "sábado, 26 de dezembro de 2026", "Cod:", "Quantidade",
                      "Nome Profissão", "Data comemorativa", "JOV - Jovitra", "Pagina 1/1"});
    // The columns read code, quantity, name and date; the codes 1 and 2 follow the order of the
    // inserts.
    esperarLinha(t, "1\\s+2\\s+Advogado\\s+11/08");
    // A profession nobody has must still be listed, with 0, and its NULL date must leave only
    // white space up to the end of the line.
    esperarLinha(t, "2\\s+0\\s+Zelador\\s*\\n");
}

TEST_F(Impressos, VotingPlaceListShowsZoneAndSectionWithFourDigits)
{
    // Zone and section are stored as plain numbers and padded when printed: 7 and 12 give 0007 and
    // 0012, 123 and 4 give 0123 and 0004.
    const qint64 a = inserir(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (7, 12, 'Escola A')"));
    inserir(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (123, 4, 'Escola B')"));
    inserir(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (Zona, Secao, LOCAL_VOTACAO) VALUES (NULL, NULL, 'Sem zona')"));
    inserir(QStringLiteral("INSERT INTO eleitor (Nome, Local_ID) VALUES ('A', %1), ('B', %1), ('C', %1)").arg(a));
    const QString t = pdfTexto(imprimirParaPdf(QStringLiteral("Dr_Locais_Votacao")));
    esperarTextos(t, {"Relatório Locais de votação", "sábado, 26 de dezembro de 2026", "Zona", "Seção",
                      "Local de Votação", "Nº de eleitores", "JOV - Jovitra", "Pagina 1/1"});
    esperarLinha(t, "0007\\s+0012\\s+Escola A\\s+3");
    esperarLinha(t, "0123\\s+0004\\s+Escola B\\s+0");
    // A line break and white space directly before the name show that both number columns to its
    // left are empty.
    esperarLinha(t, "\\n\\s+Sem zona\\s+0");
    // NULL must not be printed as a padded zero. The search covers the whole page, so test data
    // with four zeros in a row would break it.
    EXPECT_FALSE(t.contains(QStringLiteral("0000")));
}

TEST_F(Impressos, CompanySheetShowsThatCompanyOnly)
{
    // Telephones and postal code are stored as bare digits and must gain their punctuation in
    // print, as in 01310100 to 01.310-100. The CNPJ is stored with its punctuation and prints
    // unchanged.
    const qint64 cod = inserir(QStringLiteral(
        "INSERT INTO Empresa (desc_Empresa, Tipo, N_Func, Contato, cargo, EMAIL, Site, CNPJ, tel, cel, com, ddd, ramal,"
        " Endereco, Num, Comp, Bairro, cidade, Referencia, UF, CEP, obs) VALUES ('Padaria Central', 'Comércio', '12',"
        " 'Joana', 'Gerente', 'pc@exemplo.com', 'www.pc.com.br', '11.222.333/0001-81', '12345678', '912345678', '',"
        " '11', '21', 'Rua A', '10', 'fundos', 'Centro', 'Santos', 'perto da praça', 'SP', '01310100',"
        " 'abre cedo')"));
    // Gives the command a row to leave out; without it the last check of this test would prove
    // nothing.
    inserir(QStringLiteral("INSERT INTO Empresa (desc_Empresa) VALUES ('Outra Empresa')"));
    const QString t = pdfTexto(imprimirParaPdf(QStringLiteral("Dr_Empresas"), {QString::number(cod)}));
    esperarTextos(t, {"Relatório de Empresa / Organização", "sábado, 26 de dezembro de 2026", "Cod.",
                      "Empresa / Organização", "CNPJ", "Nº Efetivos", "Tipo", "E-mail:", "WebSite", "Contato",
                      "Cargo", "Telefones:", "DDD:", "Tel:", "Cel:", "Com:", "Ramal", "Endereço", "Logradouro",
                      "Número", "Comp:", "Bairro:", "Cidade:", "Cep:", "UF", "Referência:", "Observações",
                      "Padaria Central", "Comércio", "11.222.333/0001-81", "pc@exemplo.com", "www.pc.com.br",
                      "Joana", "Gerente", "1234-5678", "91234-5678", "01.310-100", "perto da praça", "abre cedo",
                      "JOV - Jovitra", "Pagina 1/1"});
    EXPECT_FALSE(t.contains(QStringLiteral("Outra Empresa")));
}

TEST_F(Impressos, RecordSheetOfAPersonWithEverything)
{
    // The lookup rows get fixed ids, which the long insert below refers to: region 3, voting place
    // 5, profession 4, company 6 and kinship 2. The sheet must print their descriptions in place
    // of the ids.
    inserir(QStringLiteral("INSERT INTO tab_Regiao (Cod_REGIAO, SIGLA, descr_regiao) VALUES (3, 'ZN', 'Zona Norte')"));
    inserir(QStringLiteral("INSERT INTO TAB_LOCAL_VOTACAO (ID_LOCAL_VOTACAO, Zona, Secao, LOCAL_VOTACAO) VALUES (5, 7, 45, 'Escola A')"));
    inserir(QStringLiteral("INSERT INTO profissao (Cod_profissao, desc_profissao) VALUES (4, 'Advogado')"));
    inserir(QStringLiteral("INSERT INTO Empresa (Cod_Empresa, desc_Empresa) VALUES (6, 'Padaria Central')"));
    inserir(QStringLiteral("INSERT INTO grau_parentesco (grau_id, grau_desc) VALUES (2, 'Amigo')"));
    // The person in Cabo_eleitoral is a row of the same table, so the sheet has to find this name
    // through a second look at eleitor.
    inserir(QStringLiteral("INSERT INTO eleitor (Cod_eleitor, Nome) VALUES (1, 'Carlos Cabo')"));
    // Several columns hold codes that print as words: Sexo 1 as Feminino, Estado_Civil 2 as
    // Casado(a).
    inserir(QStringLiteral(
        "INSERT INTO eleitor (Cod_eleitor, Nome, Apelido, Sexo, Nasc, Estado_Civil, \"Natural\", CPF, Cadastrado, Grau,"
        " Cabo_eleitoral, Email, Endereco, Num, Comp, Bairro, Cidade, CEP, UF, Regiao, ddd, Tel, Cel, Com, ramal,"
        " Cod_profissao, Cargo, Empresa, Numero_TIT, Local_ID, quali_1, quali_2, Tipo_Quali, Placa, Adesivo, Obs)"
        " VALUES (2, 'Maria Silva', 'Mari', 1, '1980-03-09', 2, 'Santos', '123.456.789-09', '2026-12-01', 2, 1,"
        " 'maria@exemplo.com', 'Rua das Flores', '100', 'ap 3', 'Centro', 'São Paulo', '01310100', 'SP', 3, '11',"
        " '12345678', '', '912345678', '22', 4, 'Sócia', 6, '123456789012', 5, 1, 0, 2, 3, 1, 'gosta de café')"));
    // The voting status and the social data live in tables of their own, tied to the person by id
    // 2; the status code 2 is expected as Certo.
    inserir(QStringLiteral("INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO, Obs) VALUES (2, 2, 'confirmado')"));
    inserir(QStringLiteral("INSERT INTO TAB_DADOS_SOCIAIS (Cod_eleitor_dep, Renda, Qtd_pessoas, instrucao, religiao,"
                           " esporte, \"Time\", Hobby, signo, doenca, Remedio) VALUES (2, '3 salários', '4', 'Superior',"
                           " 'Católica', 'Natação', 'Santos FC', 'Partido X', 'Peixes', 'Asma', 'Bombinha')"));
    QImage foto(60, 80, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    // The argument 2 selects Maria Silva. The callback adds the photo to the Relatorio of this
    // print, under the element name Image1.
    const QString arquivo = imprimirParaPdf(QStringLiteral("Dr_Eleitor"), {QStringLiteral("2")},
                                            [&](Relatorio &r) { r.imagem(QStringLiteral("Image1"), foto); });
    const QString t = pdfTexto(arquivo);
    esperarTextos(t, {"Ficha Cadastral", "sábado, 26 de dezembro de 2026", "Cod:", "Nome:", "Apelido / Lembrete:",
                      "Sexo:", "Nascimento", "Estado civil", "Naturalidade", "CPF", "Cadastrado em:",
                      "Grau parentesco", "Vínculo", "E-mail:", "Endereço", "Logradouro", "Número", "Comp:",
                      "Bairro:", "Cidade:", "Cep:", "UF", "Região", "Telefones:", "DDD:", "Tel:", "Cel:", "Com:",
                      "Ramal", "Profissão / Segmento", "Cargo:", "Empresa / Organização", "Número:", "Zona:",
                      "Seção:", "Local de votação:", "Status do voto:", "Qualificações", "Autorizações", "Placa",
                      "Adesivo", "Observações", "Dados sociais", "Renda familiar", "Qtd_Pessoas", "Instrução",
                      "Religião", "Filiação:", "Time:", "Esporte:", "Signo:", "Doença", "Remedio:"});
    // These include converted values: 1980-03-09 becomes 09/03/1980, and zone 7 and section 45
    // become 0007 and 0045.
    esperarTextos(t, {"Maria Silva", "Mari", "Feminino", "09/03/1980", "Casado(a)", "Santos", "123.456.789-09",
                      "01/12/2026", "Amigo", "Carlos Cabo", "maria@exemplo.com", "Rua das Flores", "ap 3",
                      "01.310-100", "Zona Norte", "1234-5678", "91234-5678", "Advogado", "Sócia", "Padaria Central",
                      "123456789012", "0007", "0045", "Escola A", "Certo", "confirmado", "Família / Amigo(a)",
                      "Liderança", "Instalado", "Autorizado", "gosta de café", "3 salários", "Superior", "Católica",
                      "Natação", "Santos FC", "Partido X", "Peixes", "Asma", "Bombinha", "JOV - Jovitra"});
    EXPECT_FALSE(t.contains(QStringLiteral("Liderança Política / Assessor")));  // quali_2 not ticked
    EXPECT_FALSE(t.contains(QStringLiteral("Pagina")));
    // The word boundaries are needed because the registration date 01/12/2026 on this sheet
    // contains the characters 1/1.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\b1/1\\b"))));
    EXPECT_GE(pdfImagens(arquivo), 1);
}

TEST_F(Impressos, RecordSheetOfAPersonWithNothingButAName)
{
    // No related row exists for this person, and the sheet must print all the same.
    inserir(QStringLiteral("INSERT INTO eleitor (Cod_eleitor, Nome) VALUES (9, 'Só Nome')"));
    // The argument has spaces around the number and must still select person 9.
    const QString arquivo = imprimirParaPdf(QStringLiteral("Dr_Eleitor"), {QStringLiteral(" 9 ")});
    const QString t = pdfTexto(arquivo);
    // The three words after the name were never inserted: they are what the sheet shows for a
    // person without those data.
    esperarTextos(t, {"Ficha Cadastral", "Só Nome", "Masculino", "Em aberto", "Não contactado", "Local de votação:"});
    EXPECT_FALSE(t.contains(QStringLiteral("0000")));
    EXPECT_FALSE(t.contains(QStringLiteral("Família / Amigo(a)")));
    EXPECT_EQ(pdfImagens(arquivo), 0);
}

TEST_F(Impressos, PrintingTheSameLayoutTwiceRunsItsCommandAfresh)
{
    inserir(QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('Advogado')"));
    EXPECT_FALSE(pdfTexto(imprimirParaPdf(QStringLiteral("Dr_Profissoes"))).contains(QStringLiteral("Médico")));
    // The result stays open after printing, so a second print that reused it would miss the
    // profession inserted next.
    EXPECT_TRUE(DE::aberto(QStringLiteral("Profissoes")));
    inserir(QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('Médico')"));
    EXPECT_TRUE(pdfTexto(imprimirParaPdf(QStringLiteral("Dr_Profissoes"))).contains(QStringLiteral("Médico")));
}

TEST_F(Impressos, ALongListShowsPageOfPages)
{
    // Builds a single INSERT of 60 rows, P0 to P59, enough for a second page but not for a third.
    QString sql = QStringLiteral("INSERT INTO profissao (desc_profissao) VALUES ('P0')");
    for (int i = 1; i < 60; ++i)
        sql += QStringLiteral(", ('P%1')").arg(i);
    inserir(sql);
    const QString arquivo = imprimirParaPdf(QStringLiteral("Dr_Profissoes"));
    EXPECT_EQ(pdfPaginas(arquivo), 2);
    const QString t = pdfTexto(arquivo);
    // Page 1 already shows the total, so the pages have to be counted before the first footer is
    // printed.
    esperarTextos(t, {"Pagina 1/2", "Pagina 2/2"});
    // The column captions repeat on each page, hence one occurrence per page.
    EXPECT_EQ(t.count(QStringLiteral("Nome Profissão")), 2);
}

}  // namespace
}  // namespace jov::reports::teste
