/*
 * Turns a set of chosen filters into one SELECT over the eleitor table, with its named parameters
 * and the texts that describe the selection and its sort order, and runs it. The montar function
 * writes the SQL and collects conditions and values in a Montagem; abrir then prepares that text
 * and binds the values by name. Joins and columns for social data, assets and dependants are added
 * only when a filter needs them. Income filters call the SQL function jov_valor, so the connection
 * must have been through registrarFuncoes first, which abrirConexao does.
 */
#include "Selecao.h"

#include "Valor.h"
#include "db/Base.h"

#include <sqlite3.h>

namespace jov::reports::relatorios {

namespace {

// Aliases such as "Eleitor.Obs" and "Tab_Situacao_Voto.Obs" keep apart columns that share a name,
// and readers of the result must use those exact names. Desc and Natural are SQL keywords, hence
// the quotes. A person without a vote row reads Tipo_VOTO as 0.
const char *const kSelect =
    "SELECT e.Cod_eleitor, e.Cadastrado, e.Nome, e.Apelido, e.Nasc, e.Sexo, e.Estado_Civil,"
    " e.\"Natural\", e.CPF, e.Numero_TIT, e.Cargo, e.Email, e.Obs AS \"Eleitor.Obs\", e.Endereco,"
    " e.Num, e.Comp, e.Bairro, e.Cidade, e.UF, e.CEP, e.Regiao, e.ddd, e.Tel, e.Cel, e.Com,"
    " e.ramal, e.Local_ID, e.Placa, e.Adesivo, e.quali_1, e.quali_2, e.Tipo_Quali,"
    " e.Cabo_eleitoral, e.Grau, e.Cod_profissao, e.Empresa,"
    " sv.ID_Eleitor, coalesce(sv.Tipo_VOTO, 0) AS Tipo_VOTO, sv.Obs AS \"Tab_Situacao_Voto.Obs\","
    " tv.\"Desc\" AS \"Tab_Traducao_VOTO.Desc\", g.grau_desc AS Grau_Desc, v.Nome AS Vinc,"
    " p.desc_profissao AS Desc_profissao, em.desc_Empresa AS Desc_Empresa,"
    " tp.\"Desc\" AS \"Tab_Traducao_Placa.Desc\", ta.\"Desc\" AS \"Tab_Traducao_Adesivo.Desc\","
    " tsx.\"Desc\" AS \"Tab_Traducao_Sexo.Desc\", lv.ID_LOCAL_VOTACAO, lv.Zona, lv.Secao,"
    " lv.LOCAL_VOTACAO AS Local_votacao, ec.Desc_Civil, q1.\"Desc\" AS \"TAB_Qualidade_1.Desc\","
    " q2.\"Desc\" AS \"TAB_Qualidade_2.Desc\", tq.Descr AS Descr";

// Goes in only together with kFromSocial: without that join the alias sd is unknown and the
// statement does not prepare.
const char *const kSelectSocial =
    ", sd.Renda, sd.Qtd_pessoas, sd.instrucao, sd.religiao, sd.esporte, sd.\"Time\", sd.Hobby,"
    " sd.signo, sd.doenca, sd.Remedio";

// LEFT JOINs keep a person whose code is missing or has no match; the looked-up text is then NULL.
// Tests such as (e.Sexo <> 0) reduce a flag to 0 or 1, so a stored -1 and a stored 1 both find
// code 1. A lookup table with two rows for one code would list the person twice.
const char *const kFrom =
    " FROM eleitor e"
    " LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau"
    " LEFT JOIN Empresa em ON em.Cod_Empresa = e.Empresa"
    " LEFT JOIN profissao p ON p.Cod_profissao = e.Cod_profissao"
    " LEFT JOIN Tab_Traducao_Placa tp ON tp.Cod = e.Placa"
    " LEFT JOIN Tab_Traducao_Adesivo ta ON ta.Cod = e.Adesivo"
    " LEFT JOIN eleitor v ON v.Cod_eleitor = e.Cabo_eleitoral"
    " LEFT JOIN Tab_Traducao_Sexo tsx ON tsx.Cod = (e.Sexo <> 0)"
    " LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID"
    " LEFT JOIN estado_civil ec ON ec.ID = e.Estado_Civil"
    " LEFT JOIN TAB_Qualidade_1 q1 ON q1.CK = (e.quali_1 <> 0)"
    " LEFT JOIN TAB_Qualidade_2 q2 ON q2.CK = (e.quali_2 <> 0)"
    " LEFT JOIN TAB_QUALIFICACAO tq ON tq.id = e.Tipo_Quali";

// People without social data stay in the result with NULLs until a condition on an sd column drops
// them.
const char *const kFromSocial =
    " LEFT JOIN TAB_DADOS_SOCIAIS sd ON sd.Cod_eleitor_dep = e.Cod_eleitor";

// The join on tv reads sv, so it has to follow it. The coalesce matches the one in kSelect, which
// gives people without a vote row the text of code 0.
const char *const kFromFim =
    " LEFT JOIN Tab_Situacao_Voto sv ON sv.ID_Eleitor = e.Cod_eleitor"
    " LEFT JOIN Tab_Traducao_VOTO tv ON tv.Cod = coalesce(sv.Tipo_VOTO, 0)"
    " LEFT JOIN tab_Regiao r ON r.Cod_REGIAO = e.Regiao";

const char *const kFromContagem =
    " LEFT JOIN \"0_SP_CONTAR_DEPS\" cd ON cd.Cod_Eleitor = e.Cod_eleitor";

// The expression is pasted into the ORDER BY as it stands, so it must be fixed text from this
// table, never user input.
struct Ordem {
    const char *escolha;
    // For birthdays, substr(e.Nasc, 6, 5) turns "1980-03-25" into "03-25", which sorts by day of
    // the year and not by age.
    const char *expressao;
    const char *legenda;
};
// The sort list's items, each with its fixed expression.
const Ordem kOrdens[] = {
    {"Código", "e.Cod_eleitor", "Código"},
    {"Nome", "e.Nome", "Nome"},
    {"Apelido", "e.Apelido", "Apelido"},
    {"Data Nascimento", "substr(e.Nasc, 6, 5)", "Data de Nascimento"},
    {"Bairro", "e.Bairro", "Bairro"},
    {"Cidade", "e.Cidade", "Cidade"},
    {"UF", "e.UF", "UF"},
    {"Seção", "lv.Secao", "Seção"},
    {"Vinculado", "v.Nome", "Vinculado"},
    {"Zona", "lv.Zona", "Zona"},
};

// Blanks alone count as no filter.
bool preenchido(const QString &s) { return !s.trimmed().isEmpty(); }

// A bound of an age range: a whole number of years.
std::optional<int> anos(const QString &texto)
{
    const QString t = texto.trimmed();
    // At most four digits, so toInt cannot overflow.
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    // QChar::isDigit also accepts digits of other scripts; the comparison with '9' leaves only 0
    // to 9. A sign or a decimal comma is refused too.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    return t.toInt();
}

// "dd/mm/yyyy" -> "mmdd"; empty when the text has no day and month.
QString mesDia(const QString &data)
{
    const QString t = data.trimmed();
    // An underscore marks a position left unfilled. The year is not looked at.
    if (t.size() < 5 || t.mid(0, 2).contains(QLatin1Char('_')) || t.mid(3, 2).contains(QLatin1Char('_')))
        return {};
    // Month first makes text order follow the calendar: "20/12/1980" gives "1220" and "10/01/1981"
    // gives "0110".
    return t.mid(3, 2) + t.mid(0, 2);
}

// Collects the WHERE clause, its description and its parameters. Values are bound by name, so
// param may be called before or after the condition that uses it.
class Montagem {
public:
    // The first condition opens the WHERE and later ones add an AND. The parentheses keep an OR
    // inside one condition from loosening the others.
    void condicao(const QString &sql, const QString &descricao)
    {
        sql_ += (condicoes_++ == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND ("))
            + sql + QLatin1Char(')');
        descricao_ += descricao;
    }
    void param(const QString &nome, const QVariant &valor) { parametros_.emplace_back(nome, valor); }

    QString sql_;
    QString descricao_;
    std::vector<std::pair<QString, QVariant>> parametros_;
    int condicoes_ = 0;
};

}  // namespace

// Serves both the plate and the sticker filter. A code outside 1 to 4 gives an empty text.
QString textoAutorizacao(int codigo)
{
    switch (codigo) {
    case 1: return QStringLiteral("Autorizado");
    case 2: return QStringLiteral("Não autorizado");
    case 3: return QStringLiteral("Instalado");
    case 4: return QStringLiteral("Não contactado");
    }
    return {};
}

// Unlike the authorisation codes, 0 is a real value here.
QString textoVoto(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("Em aberto");
    case 1: return QStringLiteral("Incerto");
    case 2: return QStringLiteral("Certo");
    case 3: return QStringLiteral("Não");
    }
    return {};
}

// Checks the typed ranges, decides which optional parts are needed, then writes columns, joins,
// conditions and sort order. On a bad range it returns with erro set and sql empty, so callers
// must look at erro before calling abrir.
Selecao montar(const Filtros &f, int anoAtual)
{
    Selecao s;
    Montagem m;

    // Typed ranges are checked before anything is built.
    const bool idadeDep = preenchido(f.idadeDepDe) && preenchido(f.idadeDepAte);
    // A range with only one bound filled counts as not chosen, not as an error.
    const bool idade = preenchido(f.idadeDe) && preenchido(f.idadeAte);
    std::optional<int> depDe, depAte, de, ate;
    if (idadeDep) {
        depDe = anos(f.idadeDepDe);
        depAte = anos(f.idadeDepAte);
        if (!depDe || !depAte) {
            s.erro = QStringLiteral("Favor informar a faixa etária dos dependentes em anos (números inteiros)");
            return s;
        }
    }
    if (idade) {
        de = anos(f.idadeDe);
        ate = anos(f.idadeAte);
        if (!de || !ate) {
            s.erro = QStringLiteral("Favor informar a faixa etária em anos (números inteiros)");
            return s;
        }
    }

    // Must name each filter whose condition reads sd, because this flag is what adds the join. The
    // upper income bound is left out since it is used only along with the lower one.
    const bool social = !f.rendaDe.vazio() || preenchido(f.residentes) || preenchido(f.instrucao)
        || preenchido(f.religiao) || preenchido(f.doenca) || preenchido(f.esporte) || preenchido(f.time)
        || preenchido(f.hobby) || preenchido(f.signo) || preenchido(f.remedio);
    const bool bens = preenchido(f.tipoBem) || preenchido(f.descricaoBem);
    const bool dependentes = idadeDep || preenchido(f.atividade);
    // A filter on dependants also brings in the CONTAR_DEPS column, even when no count was asked
    // for.
    const bool contagem = preenchido(f.qtdDeps) || dependentes;

    // The dependant and asset conditions, each group tested on one and the same row.
    QString condDep, descDep;
    if (idadeDep) {
        condDep += QStringLiteral(" AND d.Nasc_DEP >= :pDepNascMin AND d.Nasc_DEP < :pDepNascMax");
        // With anoAtual 2024 and ages 5 to 10, the bounds are 2014-01-01 and 2020-01-01, the
        // latter excluded: birth years 2014 to 2019. Four-digit padding keeps the text comparison
        // of dates valid.
        m.param(QStringLiteral("pDepNascMin"), QStringLiteral("%1-01-01").arg(anoAtual - *depAte, 4, 10, QLatin1Char('0')));
        m.param(QStringLiteral("pDepNascMax"), QStringLiteral("%1-01-01").arg(anoAtual - *depDe + 1, 4, 10, QLatin1Char('0')));
        descDep += QStringLiteral(" + Idades de dependentes = ") + f.idadeDepDe.trimmed() + QStringLiteral(" a ") + f.idadeDepAte.trimmed();
    }
    if (preenchido(f.atividade)) {
        condDep += QStringLiteral(" AND d.Atividade = :pAtividade");
        m.param(QStringLiteral("pAtividade"), f.atividade);
        descDep += QStringLiteral(" + Atividade = ") + f.atividade;
    }
    QString condBem, descBem;
    if (preenchido(f.tipoBem)) {
        // Each part starts with AND because it is appended to the WHERE in bemWhere.
        condBem += QStringLiteral(" AND b.Tipo = :pTipoBem");
        m.param(QStringLiteral("pTipoBem"), f.tipoBem);
        descBem += QStringLiteral(" + Tipo de bem  = ") + f.tipoBem;
    }
    if (preenchido(f.descricaoBem)) {
        condBem += QStringLiteral(" AND b.Descricao = :pDescBem");
        m.param(QStringLiteral("pDescBem"), f.descricaoBem);
        descBem += QStringLiteral(" + Descrição do Bem = ") + f.descricaoBem;
    }

    QString sql = QString::fromUtf8(kSelect);
    if (social)
        sql += QString::fromUtf8(kSelectSocial);
    sql += QStringLiteral(", r.SIGLA AS Sigla");
    // One text, starting at FROM, serves the EXISTS test and the column subqueries, so both apply
    // the same criteria and share the same named parameters. A plain join would repeat a person
    // for each matching dependant.
    const QString depWhere = QStringLiteral(" FROM Tab_DEP d WHERE d.Cod_Eleitor = e.Cod_eleitor") + condDep;
    const QString bemWhere = QStringLiteral(" FROM TAB_BENS b WHERE b.Cod_Eleitor = e.Cod_eleitor") + condBem;
    // Both subqueries use the same filter and order, so type and description come from the same
    // asset, the matching one with the lowest cod_bem. The dependant columns below work the same
    // way with cod_dep.
    if (bens)
        sql += QStringLiteral(", (SELECT b.Tipo") + bemWhere + QStringLiteral(" ORDER BY b.cod_bem LIMIT 1) AS Tipo")
            + QStringLiteral(", (SELECT b.Descricao") + bemWhere + QStringLiteral(" ORDER BY b.cod_bem LIMIT 1) AS Descricao");
    if (contagem)
        sql += QStringLiteral(", cd.CONTAR_DEPS");
    if (dependentes)
        sql += QStringLiteral(", (SELECT d.Nasc_DEP") + depWhere + QStringLiteral(" ORDER BY d.cod_dep LIMIT 1) AS Nasc_DEP")
            + QStringLiteral(", (SELECT d.Atividade") + depWhere + QStringLiteral(" ORDER BY d.cod_dep LIMIT 1) AS Atividade");
    sql += QString::fromUtf8(kFrom);
    if (social)
        sql += QString::fromUtf8(kFromSocial);
    sql += QString::fromUtf8(kFromFim);
    if (contagem)
        sql += QString::fromUtf8(kFromContagem);

    // Conditions, in the fixed order of the filters.
    if (dependentes)
        m.condicao(QStringLiteral("EXISTS (SELECT 1") + depWhere + QLatin1Char(')'), descDep);
    // A person absent from the count source has NULL here and matches no number, not even 0.
    if (preenchido(f.qtdDeps)) {
        m.condicao(QStringLiteral("cd.CONTAR_DEPS = :pQtdDeps"), QStringLiteral(" + Total de deps = ") + f.qtdDeps);
        m.param(QStringLiteral("pQtdDeps"), qint64(f.qtdDeps.trimmed().toLongLong()));
    }
    if (bens)
        m.condicao(QStringLiteral("EXISTS (SELECT 1") + bemWhere + QLatin1Char(')'), descBem);

    // Adds a condition on a list item: the key is compared, the text only described. A profession
    // with key 7 gives "e.Cod_profissao = :pProfissao" with 7 bound. Column and parameter names
    // come from literals below; the chosen value never enters the SQL text.
    auto chave = [&](const Item &i, const char *coluna, const char *nome, const char *prefixo) {
        if (i.vazio())
            return;
        m.condicao(QString::fromLatin1(coluna) + QStringLiteral(" = :") + QLatin1String(nome),
                   QString::fromUtf8(prefixo) + i.texto);
        m.param(QString::fromLatin1(nome), i.chave);
    };
    // The same for filters compared by their text. The value is bound untrimmed, so it has to
    // equal the stored text exactly.
    auto texto = [&](const QString &t, const char *coluna, const char *nome, const char *prefixo) {
        if (!preenchido(t))
            return;
        m.condicao(QString::fromLatin1(coluna) + QStringLiteral(" = :") + QLatin1String(nome),
                   QString::fromUtf8(prefixo) + t);
        m.param(QString::fromLatin1(nome), t);
    };

    chave(f.profissao, "e.Cod_profissao", "pProfissao", " + Profissão = ");
    chave(f.nivel, "e.Grau", "pNivel", " + Nível = ");
    chave(f.vinculado, "e.Cabo_eleitoral", "pVinculado", " + Vinculados a = ");
    texto(f.local, "lv.LOCAL_VOTACAO", "pLocal", " + Local de votação = ");
    chave(f.secao, "e.Local_ID", "pSecao", " + Seção de votação = ");
    chave(f.empresa, "e.Empresa", "pEmpresa", " + Empresa  = ");
    texto(f.logradouro, "e.Endereco", "pLogradouro", " + Logradouro = ");
    chave(f.civil, "e.Estado_Civil", "pCivil", " + Est. Civil = ");
    chave(f.regiao, "e.Regiao", "pRegiao", " + Região = ");
    chave(f.zona, "lv.Zona", "pZona", " + Zona = ");
    // Values outside 1 to 4 mean no filter.
    if (f.placa >= 1 && f.placa <= 4) {
        m.condicao(QStringLiteral("e.Placa = :pPlaca"), QStringLiteral(" + Autorização: PLACA  = ") + textoAutorizacao(f.placa));
        m.param(QStringLiteral("pPlaca"), qint64(f.placa));
    }
    if (f.adesivo >= 1 && f.adesivo <= 4) {
        m.condicao(QStringLiteral("e.Adesivo = :pAdesivo"),
                   QStringLiteral(" + Aautorização: ADESIVO  = = ") + textoAutorizacao(f.adesivo));
        m.param(QStringLiteral("pAdesivo"), qint64(f.adesivo));
    }
    // Repeats the 0 or 1 reduction used in the join. A person whose Sexo is NULL matches neither
    // choice.
    if (f.sexo == 0 || f.sexo == 1) {
        m.condicao(QStringLiteral("(e.Sexo <> 0) = :pSexo"),
                   QStringLiteral(" + Sexo = ") + (f.sexo ? QStringLiteral("Feminino") : QStringLiteral("Masculino")));
        m.param(QStringLiteral("pSexo"), qint64(f.sexo));
    }
    if (f.voto >= 0 && f.voto <= 3) {
        // A person without a vote-status row counts as "Em aberto".
        m.condicao(QStringLiteral("coalesce(sv.Tipo_VOTO, 0) = :pVoto"), QStringLiteral(" + Status voto  = ") + textoVoto(f.voto));
        m.param(QStringLiteral("pVoto"), qint64(f.voto));
    }
    if (idade) {
        // Current year minus the birth year between the bounds: a range of birth dates.
        m.condicao(QStringLiteral("e.Nasc >= :pNascMin AND e.Nasc < :pNascMax"),
                   QStringLiteral(" + Faixa etária de = ") + f.idadeDe.trimmed() + QStringLiteral(" a ") + f.idadeAte.trimmed());
        // In 2024, ages 18 to 30 give 1994-01-01 up to but not including 2007-01-01. Someone born
        // on 31 December 2006 counts as 18 all year. Bounds typed in reverse match nobody.
        m.param(QStringLiteral("pNascMin"), QStringLiteral("%1-01-01").arg(anoAtual - *ate, 4, 10, QLatin1Char('0')));
        m.param(QStringLiteral("pNascMax"), QStringLiteral("%1-01-01").arg(anoAtual - *de + 1, 4, 10, QLatin1Char('0')));
    }
    texto(f.uf, "e.UF", "pUF", " + UF = ");
    texto(f.cidade, "e.Cidade", "pCidade", " + Cidade = ");
    texto(f.bairro, "e.Bairro", "pBairro", " + Bairro = ");
    const QString md1 = mesDia(f.nascDe), md2 = mesDia(f.nascAte);
    // Both dates are needed; with one missing there is no birthday filter.
    if (!md1.isEmpty() && !md2.isEmpty()) {
        // Gives the same mmdd form as mesDia: "1980-03-25" becomes "0325". For 20/12 to 10/01 the
        // bounds are "1220" and "0110", so the OR form takes "1225" and "0105" but not "0615".
        const QString expr = QStringLiteral("(substr(e.Nasc, 6, 2) || substr(e.Nasc, 9, 2))");
        // A range that crosses the year's end (20/12 to 10/01) takes both ends of the year.
        const QString cond = md1 <= md2
            ? expr + QStringLiteral(" BETWEEN :pMesDia1 AND :pMesDia2")
            : expr + QStringLiteral(" >= :pMesDia1 OR ") + expr + QStringLiteral(" <= :pMesDia2");
        m.condicao(QStringLiteral("e.Nasc IS NOT NULL AND (") + cond + QLatin1Char(')'),
                   QStringLiteral(" + Nascidos de ") + f.nascDe.trimmed().left(5) + QStringLiteral(" a ")
                       + f.nascAte.trimmed().left(5));
        m.param(QStringLiteral("pMesDia1"), md1);
        m.param(QStringLiteral("pMesDia2"), md2);
    }
    // Without this switch the two ticks and the list are ignored. Those chosen are joined by AND,
    // so ticking both asks for people with both qualities.
    if (f.qualificacoes) {
        if (f.ck1)
            m.condicao(QStringLiteral("e.quali_1 <> 0"), QStringLiteral(" + Qualidade = Família / Amigo(a)"));
        if (f.ck2)
            m.condicao(QStringLiteral("e.quali_2 <> 0"), QStringLiteral(" + Qualidade = Liderança Política / Assessor"));
        chave(f.quali, "e.Tipo_Quali", "pQuali", " + Qualidade = ");
    }
    if (!f.rendaDe.vazio()) {
        // Amounts, not texts; a stored text that is no amount never matches, and without a
        // second amount there is no upper bound.
        QString cond = QStringLiteral("jov_valor(sd.Renda) >= :pRendaDe");
        // The key must be a number in the unit jov_valor returns. In SQLite an integer sorts below
        // any text, so a key bound as text would match nobody.
        m.param(QStringLiteral("pRendaDe"), f.rendaDe.chave);
        if (!f.rendaAte.vazio()) {
            cond += QStringLiteral(" AND jov_valor(sd.Renda) <= :pRendaAte");
            m.param(QStringLiteral("pRendaAte"), f.rendaAte.chave);
        }
        m.condicao(cond, QStringLiteral(" + Renda de = ") + f.rendaDe.texto + QStringLiteral(" a ") + f.rendaAte.texto);
    }
    // These conditions read sd columns, so a filter added here must also be added to the social
    // flag above.
    texto(f.residentes, "sd.Qtd_pessoas", "pResidentes", " + Pessoas residentes = ");
    texto(f.instrucao, "sd.instrucao", "pInstrucao", " + Grau de instrução = ");
    texto(f.religiao, "sd.religiao", "pReligiao", " + Religião = ");
    texto(f.doenca, "sd.doenca", "pDoenca", " + Doença = ");
    texto(f.esporte, "sd.esporte", "pEsporte", " + Esporte = ");
    texto(f.time, "sd.\"Time\"", "pTime", " + Torcedor do = ");
    texto(f.hobby, "sd.Hobby", "pHobby", " + Filiação partidária = ");
    texto(f.signo, "sd.signo", "pSigno", " + Signo = ");
    texto(f.remedio, "sd.Remedio", "pRemedio", " + Usa remédio = ");

    // An empty or unknown choice falls back to the name.
    const Ordem *ordem = &kOrdens[1];
    for (const Ordem &o : kOrdens)
        if (f.ordem == QString::fromUtf8(o.escolha))
            ordem = &o;
    const QString direcao = f.crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // The person's code breaks ties, so equal names keep a fixed order; giving it the same
    // direction makes Z/A the exact reverse of A/Z.
    sql += m.sql_ + QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordem->expressao) + direcao
        + QStringLiteral(", e.Cod_eleitor") + direcao;

    s.sql = sql;
    s.parametros = std::move(m.parametros_);
    // With no condition there is no description, and the text says that all records were taken.
    s.descricao = m.descricao_.trimmed().isEmpty() ? QStringLiteral("Todos os registros") : m.descricao_;
    s.ordenacao = QString::fromUtf8(ordem->legenda) + (f.crescente ? QStringLiteral(" - (A/Z)") : QStringLiteral(" - (Z/A)"));
    return s;
}

// The selection must come from a montar call that left erro empty, and for income filters the
// connection must know jov_valor.
db::Recordset abrir(db::Database &base, const Selecao &s)
{
    db::Query q = base.sql(s.sql);
    for (const auto &[nome, valor] : s.parametros)
        q.set(nome, valor);
    return q.open();
}

namespace {
// Body of jov_valor: reads a stored amount as an integer. NULL and text that cannot be read both
// give NULL, and a comparison with NULL is not true, so such rows drop out. The argument count is
// ignored because the function is registered with exactly one.
void valorFuncao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text has to be fetched before its byte count, since fetching may convert the value and
    // change its length. The pointer can be null when memory runs out.
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    long long centavos = 0;
    if (t && lerValorBr(std::string_view(t, size_t(sqlite3_value_bytes(argv[0]))), centavos))
        sqlite3_result_int64(ctx, centavos);
    else
        sqlite3_result_null(ctx);
}
}  // namespace

// Functions belong to a connection, not to the database file, so each connection that runs an
// income filter needs this call.
void registrarFuncoes(sqlite3 *db)
{
    // The deterministic flag holds because the result depends on the argument alone; keep it that
    // way if the function changes.
    sqlite3_create_function(db, "jov_valor", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                            valorFuncao, nullptr, nullptr);
}

std::shared_ptr<db::Database> abrirConexao()
{
    db::OpenOptions o;
    // The selection only reads, so the connection is opened without write access. Registering a
    // function still works, as nothing is stored in the file.
    o.readOnly = true;
    auto base = db::Database::open(bases().Caminho_Base, senhaBase(), o);
    registrarFuncoes(base->handle());
    return base;
}

}  // namespace jov::reports::relatorios
