/*
 * Fills a people database with made-up but plausible records, repeatable from a seed. gerarPessoas
 * opens one transaction, lets pessoa draw a person's parameters and binds them by name through
 * Comando to a prepared insert; the rowid that comes back is the code under which votes, social
 * data, dependants, assets and agenda entries are then stored. One random generator is passed by
 * reference through the functions that draw people, so the order and number of draws decide the
 * data: adding or moving a draw changes what follows for the same seed. An exception during the
 * inserts rolls the whole batch back and is passed on.
 */
#include "GeradorPessoas.h"

#include <QRandomGenerator>

#include <sqlite3.h>

#include <map>

namespace jov::bench {
namespace {

const char *kHomens[] = {"José", "João", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas",
                         "Luiz", "Marcos", "Luís", "Gabriel", "Rafael", "Daniel", "Marcelo", "Bruno",
                         "Eduardo", "Felipe", "Raimundo", "Rodrigo", "Manoel", "Sebastião", "Mateus",
                         "André", "Fernando", "Fábio", "Leonardo", "Gustavo", "Guilherme", "Júlio",
                         "Sérgio", "Vinícius", "Thiago", "Benedito", "Severino", "Otávio", "Caio",
                         "Cícero", "Joaquim", "Geraldo"};
const char *kMulheres[] = {"Maria", "Ana", "Francisca", "Antônia", "Adriana", "Juliana", "Márcia",
                           "Fernanda", "Patrícia", "Aline", "Sandra", "Camila", "Amanda", "Bruna",
                           "Jéssica", "Letícia", "Júlia", "Luciana", "Vanessa", "Mariana", "Gabriela",
                           "Vera", "Vitória", "Larissa", "Cláudia", "Beatriz", "Luana", "Rita",
                           "Sônia", "Renata", "Eliane", "Josefa", "Raimunda", "Conceição", "Lúcia",
                           "Tereza", "Débora", "Cristiane", "Simone", "Fátima"};
const char *kSobrenomes[] = {"da Silva", "dos Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira",
                             "Alves", "Pereira", "Lima", "Gomes", "da Costa", "Ribeiro", "Martins",
                             "Carvalho", "de Almeida", "Lopes", "Soares", "Fernandes", "Vieira",
                             "Barbosa", "da Rocha", "Dias", "Nascimento", "de Andrade", "Moreira",
                             "Nunes", "Marques", "Machado", "Mendes", "de Freitas", "Cardoso",
                             "Ramos", "Gonçalves", "Santana", "Teixeira", "de Araújo", "Conceição",
                             "Cavalcanti", "de Jesus", "Pinto", "Correia", "Batista", "Monteiro",
                             "Brandão", "Magalhães", "Figueiredo", "Albuquerque", "Siqueira", "Leão",
                             "Falcão"};
const char *kApelidos[] = {"Zé", "Tião", "Chico", "Toninho", "Nena", "Preta", "Galego", "Baixinho",
                           "Dona Nena", "Tuca", "Neguinho", "Bia", "Duda", "Cacá", "Juca", "Lia",
                           "Careca", "Professor", "Pastor", "Doutor"};
// Repeated entries act as weights, since um gives each place the same chance: Rua holds 3 of 8
// here, and Recife 5 of 22 in kCidades.
const char *kTipoRua[] = {"Rua", "Rua", "Rua", "Avenida", "Travessa", "Praça", "Alameda", "Estrada"};
const char *kNomeRua[] = {"das Flores", "Brasil", "São João", "XV de Novembro", "Getúlio Vargas",
                          "da Paz", "Sete de Setembro", "Tiradentes", "Marechal Deodoro",
                          "Santos Dumont", "Dom Pedro II", "Rui Barbosa", "José de Alencar",
                          "das Acácias", "dos Ipês", "Castro Alves", "Joaquim Nabuco", "do Sol",
                          "Boa Vista", "Duque de Caxias", "Princesa Isabel", "Floriano Peixoto",
                          "Barão do Rio Branco", "Padre Cícero", "Frei Caneca", "da Aurora",
                          "Conde da Boa Vista", "Riachuelo", "Amazonas", "Paraná", "Bahia",
                          "Sergipe", "Ceará", "Pernambuco", "Goiás", "Minas Gerais", "das Palmeiras",
                          "dos Coqueiros", "Cajueiro", "Mangueira", "Jatobá", "Ipiranga",
                          "Independência", "da Matriz", "do Comércio", "da Estação", "Beira Rio",
                          "Projetada A", "Projetada B", "Chico Science"};
const char *kBairros[] = {"Centro", "Boa Vista", "Jardim América", "Vila Nova", "São José", "Santo Amaro",
                          "Boa Viagem", "Casa Amarela", "Afogados", "Encruzilhada", "Espinheiro",
                          "Graças", "Madalena", "Torre", "Várzea", "Ibura", "Imbiribeira", "Pina",
                          "Cordeiro", "Iputinga", "Água Fria", "Beberibe", "Campo Grande",
                          "Arruda", "Tamarineira", "Aflitos", "Derby", "Soledade", "Prado",
                          "Jaqueira", "Parnamirim", "Poço", "Monteiro", "Apipucos", "Dois Irmãos",
                          "Guabiraba", "Caxangá", "Engenho do Meio", "Curado", "Jardim São Paulo",
                          "Areias", "Estância", "Jiquiá", "Mustardinha", "San Martin", "Bongi",
                          "Ilha do Leite", "Paissandu", "Coelhos", "Cabanga"};
const char *kCidades[] = {"Recife", "Recife", "Recife", "Recife", "Recife", "Olinda", "Olinda",
                          "Jaboatão dos Guararapes", "Jaboatão dos Guararapes", "Paulista",
                          "Camaragibe", "Cabo de Santo Agostinho", "São Lourenço da Mata", "Igarassu",
                          "Abreu e Lima", "Moreno", "Ipojuca", "Goiana", "Vitória de Santo Antão",
                          "Caruaru", "Gravatá", "Itamaracá"};
const char *kNaturais[] = {"Recife", "Olinda", "Caruaru", "Garanhuns", "Petrolina", "Arcoverde",
                           "Serra Talhada", "João Pessoa", "Campina Grande", "Natal", "Maceió",
                           "Fortaleza", "Salvador", "Aracaju", "Teresina", "São Luís", "São Paulo",
                           "Rio de Janeiro", "Belo Horizonte", "Brasília", "Juazeiro do Norte",
                           "Crato", "Timbaúba", "Palmares", "Surubim", "Limoeiro", "Bezerros",
                           "Pesqueira", "Salgueiro", "Araripina"};
const char *kCargos[] = {"Professor(a)", "Comerciante", "Motorista", "Agricultor(a)", "Enfermeiro(a)",
                         "Vendedor(a)", "Aposentado(a)", "Estudante", "Pedreiro", "Dona de casa",
                         "Servidor(a) público(a)", "Advogado(a)", "Médico(a)", "Pastor", "Autônomo(a)"};
const char *kGraus[] = {"Filho(a)", "Filho(a)", "Filho(a)", "Neto(a)", "Cônjuge", "Pai", "Mãe", "Sobrinho(a)"};
const char *kBens[] = {"Casa", "Apartamento", "Terreno", "Carro", "Moto", "Sítio", "Comércio"};

// The array comes by reference so that N is its real length; bounded excludes its limit, which
// gives indexes 0 to N - 1. Lengthening a table therefore alters the picks for a given seed.
template <size_t N> const char *um(const char *(&v)[N], QRandomGenerator &g) { return v[g.bounded(int(N))]; }

// bounded(100) gives 0 to 99, so 35 is met by 0 to 34, 0 is never met and 100 always is.
bool chance(QRandomGenerator &g, int porCento) { return int(g.bounded(100)) < porCento; }

QString digitos(QRandomGenerator &g, int n)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + g.bounded(10));
    return s;
}

// Joins one or two given names from the same table and one or two surnames. The draws are
// independent, so a name may come twice, as in "Ana Ana Lima Lima".
QString nome(QRandomGenerator &g, bool mulher)
{
    QString n = QString::fromUtf8(mulher ? um(kMulheres, g) : um(kHomens, g));
    if (chance(g, 35))
        n += u' ' + QString::fromUtf8(mulher ? um(kMulheres, g) : um(kHomens, g));
    n += u' ' + QString::fromUtf8(um(kSobrenomes, g));
    if (chance(g, 75))
        n += u' ' + QString::fromUtf8(um(kSobrenomes, g));
    return n;
}

// Gives yyyy-mm-dd with both end years included: 2004 to 2024 calls bounded(21), which adds 0 to
// 20. Days stop at 28 so that they exist in any month. The padding keeps the month at position 5
// and the day at 8, where gerarPessoas cuts them out.
QString data(QRandomGenerator &g, int de, int ate)
{
    return QStringLiteral("%1-%2-%3")
        .arg(de + int(g.bounded(ate - de + 1)))
        .arg(1 + g.bounded(12), 2, 10, QChar(u'0'))
        .arg(1 + g.bounded(28), 2, 10, QChar(u'0'));
}

using Valores = std::vector<std::pair<QString, QVariant>>;

// The braces of the returned list evaluate their entries from left to right, so a new entry in the
// middle shifts the draws of those below it. Pcadastrado and Puser must stay the first two,
// because pessoaAleatoria removes them by position.
Valores pessoa(QRandomGenerator &g, qint64 cabos, qint64 codigoAtual)
{
    const bool mulher = chance(g, 52);
    const QString n = nome(g, mulher);
    const QString cidade = QString::fromUtf8(um(kCidades, g));
    // The first people, up to number cabos, get no link themselves. With cabos at 20, person 21 is
    // the first who can have one, with a 60% chance, to a code from 1 to 20. A cabos of 0 turns
    // links off.
    const bool temCabo = cabos > 0 && codigoAtual > cabos && chance(g, 60);
    QVariant nulo;
    // Both keep the value pc times in 100, but a dropped value differs: ou gives an empty
    // QVariant, which Comando binds as NULL, while texto gives an empty string, which is bound as
    // empty text. The value is an argument, so its draws happen before the chance is drawn and are
    // spent even when it is dropped.
    auto ou = [&](int pc, const QVariant &v) { return chance(g, pc) ? v : nulo; };
    auto texto = [&](int pc, const QString &v) { return chance(g, pc) ? v : QString(); };
    // temCabo decides pCabo_eleitoral and pgrau together, so neither is set without the other.
    // Outside Recife the district carries the first three letters of the city, "Centro - Oli" for
    // Olinda, even when PCIDADE itself is dropped. pCel is a 9 and seven digits, eight in all,
    // which the agenda note splits in halves.
    return {
        {"Pcadastrado", data(g, 2004, 2024)},
        {"Puser", "1"},
        {"Pnome", n},
        {"PApelido", texto(35, QString::fromUtf8(um(kApelidos, g)))},
        {"pcargo", texto(40, QString::fromUtf8(um(kCargos, g)))},
        {"psexo", qint64(mulher)},
        {"pESTADO_CIVIL", ou(80, qint64(1 + g.bounded(6)))},
        {"pnumero_tit", texto(60, digitos(g, 12))},
        {"pNatural", texto(80, QString::fromUtf8(um(kNaturais, g)))},
        {"pcpf", ou(50, digitos(g, 3) + u'.' + digitos(g, 3) + u'.' + digitos(g, 3) + u'-' + digitos(g, 2))},
        {"plocal", texto(70, QString::number(1 + g.bounded(200)))},
        {"pquali_1", qint64(chance(g, 10))},
        {"pquali_2", qint64(chance(g, 5))},
        {"pTipo_Quali", ou(30, qint64(1 + g.bounded(6)))},
        {"pRegiao", ou(60, qint64(1 + g.bounded(30)))},
        {"pCabo_eleitoral", temCabo ? QVariant(QStringLiteral(" %1").arg(1 + g.bounded(int(cabos)))) : nulo},
        {"PNasc", ou(90, data(g, 1935, 2006))},
        {"PENDERECO", texto(92, QString::fromUtf8(um(kTipoRua, g)) + u' ' + QString::fromUtf8(um(kNomeRua, g)))},
        {"pNum", texto(85, QString::number(1 + g.bounded(3000)))},
        {"pComp", texto(20, QStringLiteral("Apto %1").arg(101 + g.bounded(1200)))},
        {"PBAIRRO", texto(90, QString::fromUtf8(um(kBairros, g)) + (cidade == u"Recife" ? QString() : QStringLiteral(" - ") + cidade.left(3)))},
        {"PCIDADE", texto(95, cidade)},
        {"pUF", ou(95, QStringLiteral("PE"))},
        {"Pcep", texto(80, QStringLiteral("5") + digitos(g, 7))},
        {"pTel", texto(55, QStringLiteral("3") + digitos(g, 7))},
        {"pCom", texto(15, QStringLiteral("3") + digitos(g, 7))},
        {"pCel", texto(85, QStringLiteral("9") + digitos(g, 7))},
        {"pddd", texto(90, QStringLiteral("81"))},
        {"pramal", texto(5, digitos(g, 3))},
        {"pCod_profissao", ou(70, qint64(1 + g.bounded(80)))},
        {"pempresa", ou(30, qint64(1 + g.bounded(50)))},
        {"pgrau", temCabo ? QVariant(qint64(1 + g.bounded(5))) : nulo},
        {"PEmail", texto(40, n.section(u' ', 0, 0).toLower() + QString::number(g.bounded(1000)) + QStringLiteral("@correio.com.br"))},
        {"pplaca", qint64(1 + g.bounded(4))},
        {"padesivo", qint64(1 + g.bounded(4))},
        {"pObs", texto(20, QStringLiteral("Conhecido(a) da comunidade"))},
    };
}

// A prepared statement bound by parameter name without regard to case.
class Comando {
public:
    // Each parameter in the SQL must have a name, as SQLite returns a null name for a plain
    // question mark; the + 1 skips the leading colon. When preparation fails the destructor does
    // not run, but nothing leaks, because SQLite leaves s_ null on error.
    Comando(sqlite3 *db, const QString &sql) : db_(db)
    {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), -1, &s_, nullptr) != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        for (int i = 1; i <= sqlite3_bind_parameter_count(s_); ++i)
            indice_[QString::fromUtf8(sqlite3_bind_parameter_name(s_, i) + 1).toLower()] = i;
    }
    // The object owns the statement: it must go before the connection closes, and a copy would
    // finalize the same statement twice.
    ~Comando() { sqlite3_finalize(s_); }
    // Returns the object so that calls chain up to executar. An unknown name throws, so a
    // parameter renamed in a saved query stops the run instead of being left out unnoticed.
    Comando &operator()(const QString &nome, const QVariant &v)
    {
        auto it = indice_.find(nome.toLower());
        if (it == indice_.end())
            throw db::DbError(QStringLiteral("parâmetro desconhecido: %1").arg(nome));
        const int i = it->second;
        if (v.isNull()) {
            sqlite3_bind_null(s_, i);
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(s_, i, v.toLongLong());
        } else {
            const QByteArray u = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone before the statement
            // runs.
            sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Comando &operator()(const Valores &vs)
    {
        for (const auto &[k, v] : vs)
            (*this)(k, v);
        return *this;
    }
    // Runs the statement and readies it for the next row: SQLite refuses new bindings until a
    // stepped statement is reset, and clearing makes parameters left out next time NULL. Anything
    // but SQLITE_DONE throws, a returned row included. The rowid is the connection's last inserted
    // one, so it has meaning after an INSERT, not after an UPDATE.
    qint64 executar()
    {
        if (sqlite3_step(s_) != SQLITE_DONE) {
            const QString m = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_reset(s_);
            throw db::DbError(m);
        }
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        return sqlite3_last_insert_rowid(db_);
    }

private:
    sqlite3 *db_;
    sqlite3_stmt *s_ = nullptr;
    std::map<QString, int> indice_;
};

}  // namespace

Valores pessoaAleatoria(quint32 semente)
{
    QRandomGenerator g(semente);
    // With cabos at 0 the person has no link, so pCabo_eleitoral and pgrau are null.
    Valores v = pessoa(g, 0, 0);
    v.erase(v.begin(), v.begin() + 2);  // the window adds Pcadastrado and Puser itself
    return v;
}

Geradas gerarPessoas(db::Database &db, int n, quint32 semente, OpcoesGerador opcoes)
{
    QRandomGenerator g(semente);
    Geradas r;
    sqlite3 *h = db.handle();
    // A negative cache_size counts KiB, so about 400 MB of pages may be held; the setting stays on
    // the connection afterwards.
    db.execRaw("PRAGMA cache_size = -400000");
    // IMMEDIATE takes the write lock now rather than at the first insert. It stands outside the
    // try, since a failure here leaves no transaction to roll back.
    db.execRaw("BEGIN IMMEDIATE");
    try {
        // The statements are prepared once and reused for all people. Being local to the try
        // block, they are finalized before the handler runs ROLLBACK.
        Comando inc(h, db.query("SP_Eleitor_Inc").sql());
        Comando voto(h, db.query("SP_Incert_SIT_VOTO").sql());
        Comando social(h, db.query("SP_INSERT_DADOS_SOCIAIS").sql());
        Comando dep(h, db.query("SP_INSERT_DEP").sql());
        Comando bem(h, db.query("SP_INSERT_BENS").sql());
        Comando agenda(h, QStringLiteral("INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs, Cod_eleitor) "
                                         "VALUES (:r, :d, NULL, NULL, 1, :o, :c)"));
        Comando marca(h, QStringLiteral("UPDATE eleitor SET Nasc_Atualizado = 1 WHERE Cod_eleitor = :Pcod"));
        if (db.openSql(QStringLiteral("SELECT count(*) AS n FROM profissao")).integer(QStringLiteral("n")) == 0) {
            Comando prof(h, QStringLiteral("INSERT INTO profissao (Cod_profissao, desc_profissao, data_com) VALUES (:c, :d, :dia)"));
            // A separate generator leaves the draws of g untouched, so the people are the same
            // whether or not the professions had to be added.
            QRandomGenerator gp(semente ^ 0x5eed);
            for (int k = 1; k <= 80; ++k) {
                // Each fourth profession has no day, 20 of the 80; the others get dd/mm. The 80
                // must agree with the bound of pCod_profissao in pessoa.
                const QVariant dia = k % 4 == 0 ? QVariant()
                                                : QVariant(QStringLiteral("%1/%2").arg(1 + gp.bounded(28), 2, 10, QChar(u'0'))
                                                               .arg(1 + gp.bounded(12), 2, 10, QChar(u'0')));
                prof("c", qint64(k))("d", QStringLiteral("Profissão %1").arg(k))("dia", dia).executar();
            }
        }
        // One in 50, but at least one: 1000 people give 20, and 30 people give 1.
        const qint64 cabos = std::max<qint64>(1, n / 50);  // campaign workers come first
        for (int i = 0; i < n; ++i) {
            const Valores p = pessoa(g, cabos, i + 1);
            const qint64 cod = inc(p).executar();
            ++r.pessoas;
            // cod is the code the database gave, while pessoa was told i + 1; the two agree when
            // codes start at 1 in an empty table.
            if (cod <= cabos)
                ++r.cabos;
            const QString c = QString::number(cod);
            QString nomeP, nasc, cel;
            // Unlike Comando, these comparisons heed case, so they must match the spelling of the
            // keys in pessoa. A null birth date becomes an empty string, which keeps the person
            // out of the agenda below.
            for (const auto &[k, v] : p) {
                if (k == u"Pnome")
                    nomeP = v.toString();
                else if (k == u"PNasc")
                    nasc = v.toString();
                else if (k == u"pCel")
                    cel = v.toString();
                else if (k == u"pCabo_eleitoral" && !v.isNull())
                    ++r.vinculadas;
            }
            if (chance(g, 55)) {
                voto("PID", c)("ptipo_voto", qint64(g.bounded(4)))("pObs", chance(g, 20) ? QStringLiteral("Confirmado em visita") : QString()).executar();
                ++r.votos;
            }
            if (chance(g, 25)) {
                social("pCod_eleitor_dep", c)("pRenda", QStringLiteral("%1 salários").arg(1 + g.bounded(10)))
                    ("pQtd_Pessoas", QString::number(1 + g.bounded(8)))("pInstrucao", QStringLiteral("Médio completo"))
                    ("pReligiao", chance(g, 60) ? QStringLiteral("Católica") : QStringLiteral("Evangélica"))
                    ("pSigno", QString())("pEsporte", QStringLiteral("Futebol"))
                    ("pTime", chance(g, 50) ? QStringLiteral("Sport") : QStringLiteral("Náutico"))
                    ("pHobby", QString())("pdoenca", QString())("premedio", QString()).executar();
                ++r.sociais;
            }
            if (chance(g, 35)) {
                // One to three dependants. A missing birth date is stored as NULL, a missing
                // activity as empty text.
                const int k = 1 + int(g.bounded(3));
                for (int j = 0; j < k; ++j) {
                    dep("pCod_Eleitor", c)("Pnome", nome(g, chance(g, 50)))("pgrau", QString::fromUtf8(um(kGraus, g)))
                        ("PNasc", chance(g, 80) ? QVariant(data(g, 1995, 2023)) : QVariant())
                        ("PAtividade", chance(g, 50) ? QStringLiteral("Estudante") : QString())
                        ("plocal", QString())("pdoenca", QString())("premedio", QString()).executar();
                    ++r.dependentes;
                }
            }
            if (chance(g, 10)) {
                bem("pCod_Eleitor", c)("Ptipo", QString::fromUtf8(um(kBens, g)))("PDescricao", QStringLiteral("Próprio"))("pObs", QString()).executar();
                ++r.bens;
            }
            // The chance is drawn before the option is looked at, so nenhumMarcado leaves the
            // other data unchanged for the same seed.
            if (!nasc.isEmpty() && chance(g, 50) && !opcoes.nenhumMarcado) {
                const QString obs = cel.isEmpty() ? QString() : QStringLiteral("Cel - ") + cel.left(4) + u'-' + cel.mid(4);
                // A birth date of 1980-03-07 is entered as 07/03, and a cel of 91234567 gives the
                // note "Cel - 9123-4567". The mark follows at once, so an entry and its mark are
                // committed together.
                agenda("r", nomeP)("d", nasc.mid(8, 2) + u'/' + nasc.mid(5, 2))("o", obs)("c", cod).executar();
                marca("Pcod", c).executar();
                ++r.agenda;
            }
        }
        db.execRaw("COMMIT");
    } catch (...) {
        // Undoes the professions as well as the people, since both are added within the same
        // transaction.
        db.execRaw("ROLLBACK");
        throw;
    }
    return r;
}

}  // namespace jov::bench
