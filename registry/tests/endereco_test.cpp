#include "FreshDatabases.h"
#include "pesquisa_pessoas.h"

#include "db/Base.h"
#include "endereco/Enderecos.h"
#include "endereco/Frm_Enderecos.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace jov;
using namespace jov::registry;
using jov::testes::inserirPessoa;

namespace {

// Adds rows to the sample postal-code base (the program opens it read-only).
void acrescentarCep(const QString &cep, const QString &rua, const QString &bairro,
                    const QString &cidade, const QString &uf)
{
    // Uses its own connection, opened by path, rather than bases().Db_CEP. FailOnError makes a row
    // that could not be added fail here instead of as a puzzling lookup result later.
    auto base = db::Database::open(bases().Caminho_CEP, senhaBase());
    base->sql(QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, Bairro, cidade, UF) VALUES (:c, :e, :b, :ci, :u)"))
        .setText(QStringLiteral("c"), cep).setText(QStringLiteral("e"), rua)
        .setText(QStringLiteral("b"), bairro).setText(QStringLiteral("ci"), cidade)
        .setText(QStringLiteral("u"), uf).execute(db::WriteMode::FailOnError);
}

// The order is code, street, district, city, state. Parts left out are empty, so a case names just
// the fields it is about.
CamposEndereco campos(const QString &cep, const QString &rua = {}, const QString &bairro = {},
                      const QString &cidade = {}, const QString &uf = {})
{
    return CamposEndereco{cep, rua, bairro, cidade, uf};
}

// A stand-in for the person window with its address fields.
struct JanelaEndereco {
    // Has to stay the first member: members are built in the order they are declared, and the
    // fields below take this dialog as their parent. The dialog also deletes them.
    QDialog janela;
    ui::MaskedEdit *cep = new ui::MaskedEdit(QStringLiteral("##.###-###"), &janela);
    QLineEdit *rua = new QLineEdit(&janela);
    QLineEdit *bairro = new QLineEdit(&janela);
    QLineEdit *cidade = new QLineEdit(&janela);
    QComboBox *uf = new QComboBox(&janela);
    QComboBox *regiao = new QComboBox(&janela);
    JanelaEndereco()
    {
        // The functions under test are handed the dialog and nothing else, so these names are what
        // lets them tell the fields apart.
        janela.setObjectName(QStringLiteral("Frm_Eleitor"));
        cep->setObjectName(QStringLiteral("Txt_CEP"));
        rua->setObjectName(QStringLiteral("Txt_End"));
        bairro->setObjectName(QStringLiteral("Txt_Bairro"));
        cidade->setObjectName(QStringLiteral("Txt_Cidade"));
        uf->setObjectName(QStringLiteral("CboUF"));
        regiao->setObjectName(QStringLiteral("Cbo_Regiao"));
        // A short list on purpose: AM is left out, and a later test needs a state that the box
        // cannot show.
        uf->addItems({QStringLiteral("MG"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("SP")});
        // Adding items to an empty box selects the first one, so the selection is taken away to
        // start with no state.
        uf->setCurrentIndex(-1);
        regiao->addItem(QStringLiteral("Norte"));
    }
};

class Endereco : public ::testing::Test {
protected:
    jov::testing::FreshDatabases fresh;
};

TEST_F(Endereco, CepPreencheDoCadastroDepoisDaBase)
{
    // The postal-code base also knows 01310-100, as Avenida Paulista. The different address given
    // to ANA shows that the registered person wins over the base.
    inserirPessoa({QStringLiteral("ANA"), {}, QStringLiteral("01310100"), QStringLiteral("RUA DO CADASTRO"),
                   QStringLiteral("BAIRRO DO CADASTRO"), QStringLiteral("CIDADE DO CADASTRO"), QStringLiteral("SP")});
    // Two persons share one code but differ in street and district, so just the city and state are
    // common to them. The base has this code in Rio de Janeiro, so NITERÓI can come only from the
    // register.
    for (const char *n : {"BETO", "CAIO"})
        inserirPessoa({QLatin1String(n), {}, QStringLiteral("20040002"), QLatin1String(n) + QStringLiteral(" RUA"),
                       QLatin1String(n), QStringLiteral("NITERÓI"), QStringLiteral("RJ")});

    struct Caso {
        const char *nome;
        CamposEndereco entrada;
        bool preencheu;
        CamposEndereco saida;
    };
    // The expected output lists the untouched fields too, so a case also fails when something
    // typed is lost. With one person "X" and "Y" are replaced, while with several "MINHA RUA" and
    // "MEU BAIRRO" stay.
    const Caso casos[] = {
        // One registered person: everything from that person, the base is not consulted.
        {"um cadastrado", campos(QStringLiteral("01.310-100"), "X", "Y"), true,
         campos(QStringLiteral("01.310-100"), "RUA DO CADASTRO", "BAIRRO DO CADASTRO", "CIDADE DO CADASTRO", "SP")},
        // Several: only city and state.
        {"varios cadastrados", campos(QStringLiteral("20.040-002"), "MINHA RUA", "MEU BAIRRO"), true,
         campos(QStringLiteral("20.040-002"), "MINHA RUA", "MEU BAIRRO", "NITERÓI", "RJ")},
        // Nobody registered there: the postal-code base.
        {"so na base", campos(QStringLiteral("80.010-000")), true,
         campos(QStringLiteral("80.010-000"), "RUA XV DE NOVEMBRO", "CENTRO", "CURITIBA", "PR")},
        {"desconhecido", campos(QStringLiteral("99.999-999"), "R"), false, campos(QStringLiteral("99.999-999"), "R")},
        {"vazio", campos(kCepVazio, "R"), false, campos(kCepVazio, "R")},
        {"incompleto", campos(QStringLiteral("80.010-___")), false, campos(QStringLiteral("80.010-___"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const SaidaCep s = sairCep(c.entrada);
        EXPECT_EQ(s.preencheu, c.preencheu);
        EXPECT_EQ(s.campos.cep, c.saida.cep);
        EXPECT_EQ(s.campos.endereco, c.saida.endereco);
        EXPECT_EQ(s.campos.bairro, c.saida.bairro);
        EXPECT_EQ(s.campos.cidade, c.saida.cidade);
        EXPECT_EQ(s.campos.uf, c.saida.uf);
    }
    // An incomplete code fills nothing, just like an unknown one; this separate mark is what sets
    // it apart as a typing mistake.
    EXPECT_TRUE(sairCep(campos(QStringLiteral("80.010-___"))).invalido);
}

TEST_F(Endereco, SemBaseDeCepNadaEncontradoESemErro)
{
    // With no base open, a lookup has to report nothing found instead of failing. Leaving the
    // street then behaves as for an unknown street and sends the focus to the city.
    bases().Db_CEP.reset();
    EXPECT_EQ(procurarCep(QStringLiteral("80010000")).origem, AchadoCep::Origem::Nenhuma);
    EXPECT_TRUE(procurarRua(QStringLiteral("RUA XV DE NOVEMBRO")).empty());
    const SaidaRua r = sairRua(campos(kCepVazio, QStringLiteral("RUA XV DE NOVEMBRO")));
    EXPECT_EQ(r.acao, SaidaRua::Acao::Foco);
    EXPECT_EQ(r.foco, QStringLiteral("Txt_Cidade"));
}

TEST_F(Endereco, SaidaDaRua)
{
    // A code stored without its leading zero, as a numeric column would leave it: 1310200 has to
    // come out as 01.310-200.
    acrescentarCep(QStringLiteral("1310200"), QStringLiteral("RUA SETE DIGITOS"), QString(),
                   QStringLiteral("SÃO PAULO"), QStringLiteral("SP"));
    struct Caso {
        const char *nome;
        CamposEndereco entrada;
        SaidaRua::Acao acao;
        CamposEndereco saida;
        const char *foco;
    };
    using A = SaidaRua::Acao;
    const QString v = kCepVazio;
    // The number of matching rows decides. One match fills blank fields and keeps typed ones: "MEU
    // BAIRRO" stays while the code, city and state are added. Several matches ask for a choice,
    // unless the city is already typed. With no match and no code, the focus goes to the city if
    // it is blank, to the district if just the city is typed, and on to the region when all is
    // filled. With a code typed and no match, nothing happens.
    const Caso casos[] = {
        {"varias cidades, nada digitado", campos(v, "RUA XV DE NOVEMBRO"), A::Escolher,
         campos(v, "RUA XV DE NOVEMBRO"), ""},
        {"varias cidades, cidade digitada", campos(v, "RUA XV DE NOVEMBRO", "", "CURITIBA"), A::Nada,
         campos(v, "RUA XV DE NOVEMBRO", "", "CURITIBA"), ""},
        {"uma, sem distinguir caixa", campos(v, "avenida paulista"), A::Preencheu,
         campos(QStringLiteral("01.310-100"), "avenida paulista", "BELA VISTA", "SÃO PAULO", "SP"), ""},
        {"uma, preenche so o vazio", campos(v, "AVENIDA PAULISTA", "MEU BAIRRO"), A::Preencheu,
         campos(QStringLiteral("01.310-100"), "AVENIDA PAULISTA", "MEU BAIRRO", "SÃO PAULO", "SP"), ""},
        {"cep digitado fica", campos(QStringLiteral("01.311-000"), "AVENIDA PAULISTA"), A::Preencheu,
         campos(QStringLiteral("01.311-000"), "AVENIDA PAULISTA", "BELA VISTA", "SÃO PAULO", "SP"), ""},
        {"codigo de 7 digitos", campos(v, "RUA SETE DIGITOS", "B"), A::Preencheu,
         campos(QStringLiteral("01.310-200"), "RUA SETE DIGITOS", "B", "SÃO PAULO", "SP"), ""},
        // The user's % and _ are wildcards; accents and case do not count.
        {"curinga no inicio", campos(v, "%PAULISTA"), A::Preencheu,
         campos(QStringLiteral("01.310-100"), "%PAULISTA", "BELA VISTA", "SÃO PAULO", "SP"), ""},
        {"curinga no fim", campos(v, "AVENIDA%"), A::Escolher, campos(v, "AVENIDA%"), ""},
        {"um caractere e acento", campos(v, "rua da assembl_ia"), A::Preencheu,
         campos(QStringLiteral("20.040-002"), "rua da assembl_ia", "CENTRO", "RIO DE JANEIRO", "RJ"), ""},
        {"acento digitado", campos(v, "Rua Da Assembleia"), A::Preencheu,
         campos(QStringLiteral("20.040-002"), "Rua Da Assembleia", "CENTRO", "RIO DE JANEIRO", "RJ"), ""},
        {"apostrofo", campos(v, "RUA D'ARC"), A::Foco, campos(v, "RUA D'ARC"), "Txt_Cidade"},
        {"nenhuma, falta bairro", campos(v, "RUA NENHUMA", "", "X"), A::Foco,
         campos(v, "RUA NENHUMA", "", "X"), "Txt_Bairro"},
        {"nenhuma, tudo preenchido", campos(v, "RUA NENHUMA", "B", "X", "SP"), A::Foco,
         campos(v, "RUA NENHUMA", "B", "X", "SP"), "Cbo_Regiao"},
        {"nenhuma com cep", campos(QStringLiteral("01.311-000"), "RUA NENHUMA"), A::Nada,
         campos(QStringLiteral("01.311-000"), "RUA NENHUMA"), ""},
        {"rua vazia", campos(v, "   "), A::Nada, campos(v, "   "), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const SaidaRua s = sairRua(c.entrada);
        EXPECT_EQ(s.acao, c.acao);
        EXPECT_EQ(s.campos.cep, c.saida.cep);
        EXPECT_EQ(s.campos.bairro, c.saida.bairro);
        EXPECT_EQ(s.campos.cidade, c.saida.cidade);
        EXPECT_EQ(s.campos.uf, c.saida.uf);
        // An empty name stands for the cases where the focus is not to be moved.
        EXPECT_EQ(s.foco, QString::fromUtf8(c.foco));
    }
}

TEST(FormataCep, RegraDeExibicao)
{
    // Six to eight digits are padded with zeros on the left to eight and then punctuated, so
    // 310100 becomes 00310100 and is shown as 00.310-100. Five digits, or a letter among them,
    // give an empty string. digitosCep goes the other way and takes the punctuation off.
    EXPECT_EQ(Formata_CEP(QStringLiteral("01310100")), QStringLiteral("01.310-100"));
    EXPECT_EQ(Formata_CEP(QStringLiteral("1310100")), QStringLiteral("01.310-100"));
    EXPECT_EQ(Formata_CEP(QStringLiteral("310100")), QStringLiteral("00.310-100"));
    EXPECT_EQ(Formata_CEP(QStringLiteral("10100")), QString());
    EXPECT_EQ(Formata_CEP(QStringLiteral("0131010a")), QString());
    EXPECT_EQ(digitosCep(QStringLiteral("01.310-100")), QStringLiteral("01310100"));
}

TEST_F(Endereco, CepInvalidoAvisaENaoProcura)
{
    ui::MensagensGravadas msgs;
    JanelaEndereco j;
    j.cep->setText(QStringLiteral("80.01_-___"));  // as a partly typed box reads
    j.cidade->setText(QStringLiteral("MINHA CIDADE"));
    Sai_CEP(&j.janela);
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("CEP inválido")});
    EXPECT_EQ(j.cidade->text(), QStringLiteral("MINHA CIDADE"));

    msgs.limpar();
    j.cep->setText(QStringLiteral("80010000"));
    Sai_CEP(&j.janela);
    EXPECT_TRUE(msgs.textos().isEmpty());
    EXPECT_EQ(j.cidade->text(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(j.uf->currentText(), QStringLiteral("PR"));
    EXPECT_EQ(j.rua->text(), QStringLiteral("RUA XV DE NOVEMBRO"));
}

TEST_F(Endereco, EscolhaDaRuaPreencheAJanela)
{
    // The sample base has this street in Curitiba only; a third row in another state gives the
    // sort order something to show, and its seven-digit code has to be padded in the grid.
    acrescentarCep(QStringLiteral("1310200"), QStringLiteral("RUA XV DE NOVEMBRO"), QStringLiteral("VILA"),
                   QStringLiteral("BELO HORIZONTE"), QStringLiteral("MG"));
    ui::ExibicaoRoteirizada exibicao;
    JanelaEndereco j;
    j.rua->setText(QStringLiteral("rua xv de novembro"));
    QStringList linhas;
    // The script runs when Sai_Endereco shows the window of this name, in place of a user. That
    // name is also what makes the cast to Frm_Enderecos right.
    exibicao.roteiro(QStringLiteral("Frm_Enderecos"), [&](QDialog &d) {
        auto &w = static_cast<Frm_Enderecos &>(d);
        for (int i = 0; i < w.grid1->linhas(); ++i)
            linhas << w.grid1->modelo()->linha(i).join(QLatin1Char('|'));
        // Choosing a row is enough to close the window; no further button is needed.
        w.escolherLinha(0);
        EXPECT_FALSE(w.isVisible());
    });
    Sai_Endereco(&j.janela);
    EXPECT_EQ(exibicao.exibidas, QStringList{QStringLiteral("Frm_Enderecos")});
    // By state, city and district; codes of 7 digits get their leading 0.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("MG|BELO HORIZONTE|VILA|01.310-200"),
                                   QStringLiteral("PR|CURITIBA|ALTO DA XV|80.020-310"),
                                   QStringLiteral("PR|CURITIBA|CENTRO|80.010-000")}));
    EXPECT_EQ(j.uf->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(j.cidade->text(), QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(j.bairro->text(), QStringLiteral("VILA"));
    EXPECT_EQ(j.cep->text(), QStringLiteral("01.310-200"));
}

TEST_F(Endereco, EscolhaIgnoraEstadoForaDaListaELinhaInexistente)
{
    // Two rows with the same street and city, differing in district, so the district tells which
    // row was taken.
    acrescentarCep(QStringLiteral("69000000"), QStringLiteral("RUA UNICA"), QStringLiteral("B1"),
                   QStringLiteral("MANAUS"), QStringLiteral("AM"));
    acrescentarCep(QStringLiteral("69000001"), QStringLiteral("RUA UNICA"), QStringLiteral("B2"),
                   QStringLiteral("MANAUS"), QStringLiteral("AM"));
    JanelaEndereco j;
    j.uf->setCurrentText(QStringLiteral("SP"));
    j.rua->setText(QStringLiteral("RUA UNICA"));
    // The window is taken directly instead of through Sai_Endereco, which would pass a row number
    // only from a script. The street has to be set before definirDestino, because the grid is
    // filled from it.
    auto *w = ui::Janelas::obter<Frm_Enderecos>();
    w->definirDestino(&j.janela);
    ASSERT_EQ(w->grid1->linhas(), 2);
    // The grid has rows 0 and 1, so 5 lies outside it and has to be ignored.
    w->escolherLinha(5);  // nothing
    EXPECT_EQ(j.cidade->text(), QString());
    w->escolherLinha(1);
    EXPECT_EQ(j.uf->currentText(), QStringLiteral("SP"));  // AM is not in the list
    EXPECT_EQ(j.cidade->text(), QStringLiteral("MANAUS"));
    EXPECT_EQ(j.bairro->text(), QStringLiteral("B2"));
    // Deleted while the dialog it was given as its target still exists.
    delete w;
}

TEST_F(Endereco, SaidaDaCidade)
{
    inserirPessoa({QStringLiteral("ANA"), {}, {}, {}, {}, QStringLiteral("Campinas"), QStringLiteral("SP")});
    // A registered city without a state must give no answer, the same as a city nobody is
    // registered in.
    inserirPessoa({QStringLiteral("BIA"), {}, {}, {}, {}, QStringLiteral("SEM ESTADO"), {}});
    // Stored as "Campinas" and asked in capitals: case does not count.
    EXPECT_EQ(ufDaCidade(QStringLiteral("CAMPINAS")), std::optional<QString>(QStringLiteral("SP")));
    EXPECT_EQ(ufDaCidade(QStringLiteral("SEM ESTADO")), std::nullopt);
    EXPECT_EQ(ufDaCidade(QStringLiteral("NOVA")), std::nullopt);

    JanelaEndereco j;
    // Starting from a chosen state shows both sides: an unknown city leaves RJ alone, and a known
    // one replaces it with SP.
    j.uf->setCurrentText(QStringLiteral("RJ"));
    j.cidade->setText(QStringLiteral("NOVA"));
    Sai_Cidade(&j.janela);
    EXPECT_EQ(j.uf->currentText(), QStringLiteral("RJ"));
    j.cidade->setText(QStringLiteral("campinas"));
    Sai_Cidade(&j.janela);
    EXPECT_EQ(j.uf->currentText(), QStringLiteral("SP"));
}

}  // namespace
