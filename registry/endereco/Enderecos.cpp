/*
 * Completes an address when its postal code, street or city box is left. Sai_CEP and Sai_Endereco
 * find a window's boxes by object name and copy them into a CamposEndereco; sairCep and sairRua
 * decide on that copy without touching a widget, and the result is then written back, or the focus
 * moved. Codes are searched in the main database first and then in the postal-code base, which may
 * be absent; streets only in the latter; a city's UF among the people already registered. Boxes
 * hold masked codes while the code query takes bare digits, so digitosCep and Formata_CEP convert
 * between the two.
 */
#include "Enderecos.h"

#include "Frm_Enderecos.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Teclas.h"

#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace jov::registry {
namespace {

// An empty text counts as not numeric, which spares the callers a test of their own.
bool soDigitos(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

// Texts read from a result: null becomes "", except where a caller wants " ".
QString ufOuBranco(const db::Recordset &rs)
{
    return rs.isNull(QStringLiteral("UF")) ? QStringLiteral(" ") : rs.text(QStringLiteral("UF"));
}

// Needs at least one row. Street and district are taken only from a single row: when several rows
// share a code they may differ, so only the first row's city and UF are used and the other two
// stay unset, which lets sairCep keep what was typed.
void preencher(AchadoCep &a, db::Recordset &rs)
{
    a.linhas = rs.RecordCount();
    rs.MoveFirst();
    a.cidade = rs.text(QStringLiteral("cidade"));
    a.uf = ufOuBranco(rs);
    if (a.linhas == 1) {
        a.endereco = rs.text(QStringLiteral("Endereco"));
        a.bairro = rs.text(QStringLiteral("Bairro"));
    }
}

// A combo box has no "text" property, hence the separate branch. A missing window or box reads as
// empty, so a window need not have all five address boxes.
QString textoDe(QWidget *janela, const char *nome)
{
    QWidget *w = janela ? janela->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
    if (!w)
        return QString();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return w->property("text").toString();
}

void definirTexto(QWidget *janela, const char *nome, const QString &texto)
{
    QWidget *w = janela ? janela->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
    if (!w)
        return;
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        definirUF(c, texto);
        return;
    }
    // An equal text is not written again, so unchanged boxes send out no change signals.
    if (w->property("text").toString() != texto)
        w->setProperty("text", texto);
}

}  // namespace

QString digitosCep(const QString &mascarado)
{
    // Picks the digits by their place in the mask: "12.345-678" gives "12", "345" and "678", so
    // "12345678". A shorter text gives fewer than eight digits, which procurarCep turns down.
    return mascarado.mid(0, 2) + mascarado.mid(3, 3) + mascarado.mid(7, 3);
}

QString Formata_CEP(const QString &armazenado)
{
    const QString d = armazenado.trimmed();
    if (!soDigitos(d))
        return QString();
    // Six or seven digits are taken as a code that lost its leading zeros: "1234567" becomes
    // "01.234-567" and "123456" becomes "00.123-456". Other lengths give an empty text, which
    // callers treat as no code.
    switch (d.size()) {
    case 8: return d.left(2) + u'.' + d.mid(2, 3) + u'-' + d.mid(5, 3);
    case 7: return QStringLiteral("0") + d.left(1) + u'.' + d.mid(1, 3) + u'-' + d.mid(4, 3);
    case 6: return QStringLiteral("00.") + d.left(3) + u'-' + d.mid(3, 3);
    default: return QString();
    }
}

AchadoCep procurarCep(const QString &digitos)
{
    AchadoCep a;
    if (digitos.size() != 8 || !soDigitos(digitos))
        return a;
    // A failure here is not caught and reaches the caller, unlike one in the postal-code base
    // below.
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_END_CEP"))
                           .setText(QStringLiteral("P"), digitos).open();
    if (rs.RecordCount() > 0) {
        a.origem = AchadoCep::Origem::Cadastro;
        preencher(a, rs);
        return a;
    }
    // The postal-code base: its absence or any failure in it finds nothing.
    try {
        auto base = bases().Db_CEP;
        if (!base)
            return a;
        db::Recordset cep = base->query(QStringLiteral("SP_PCEP"))
                                .setText(QStringLiteral("Pcep"), digitos).open();
        if (cep.RecordCount() == 0)
            return a;
        a.origem = AchadoCep::Origem::BaseCep;
        preencher(a, cep);
    } catch (const db::DbError &) {
        // The failure may come after the origin was set and some fields were read, so the whole
        // result is reset; otherwise a half-read address would count as found.
        a = AchadoCep{};
    }
    return a;
}

std::vector<EnderecoCep> procurarRua(const QString &rua, bool ordenar)
{
    std::vector<EnderecoCep> linhas;
    auto base = bases().Db_CEP;
    if (!base || rua.trimmed().isEmpty())
        return linhas;
    // The trimmed text is the whole LIKE pattern. No % is added, so part of a street name finds
    // nothing unless the user types a wildcard.
    QString sql = QStringLiteral(
        "SELECT CEP, ENDERECO, Bairro, cidade, UF FROM CEP WHERE ENDERECO LIKE :rua");
    if (ordenar)
        sql += QStringLiteral(" ORDER BY UF COLLATE PT, cidade COLLATE PT, Bairro COLLATE PT");
    db::Recordset rs = base->sql(sql).setText(QStringLiteral("rua"), rua.trimmed()).open();
    linhas.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        EnderecoCep e;
        e.endereco = rs.text(QStringLiteral("ENDERECO"));
        e.bairro = rs.text(QStringLiteral("Bairro"));
        // The text alone cannot tell a null from an empty value, so the nulls are kept in flags of
        // their own.
        e.bairroNulo = rs.isNull(QStringLiteral("Bairro"));
        e.cidade = rs.text(QStringLiteral("cidade"));
        e.cidadeNula = rs.isNull(QStringLiteral("cidade"));
        e.uf = rs.text(QStringLiteral("UF"));
        e.ufNula = rs.isNull(QStringLiteral("UF"));
        e.cepNulo = rs.isNull(QStringLiteral("CEP"));
        e.cep = Formata_CEP(rs.text(QStringLiteral("CEP")));
        linhas.push_back(std::move(e));
    }
    return linhas;
}

std::optional<QString> ufDaCidade(const QString &cidade)
{
    // Rows with a null UF are skipped and the first other one decides, also when the same city
    // name is on file under several UFs.
    db::Recordset rs = Db_Principal()
                           .sql(QStringLiteral("SELECT DISTINCT Cidade, UF FROM eleitor "
                                               "WHERE Cidade = :cidade COLLATE PT"))
                           .setText(QStringLiteral("cidade"), cidade).open();
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        if (!rs.isNull(QStringLiteral("UF")))
            return rs.text(QStringLiteral("UF"));
    return std::nullopt;
}

SaidaCep sairCep(const CamposEndereco &atual)
{
    SaidaCep s;
    // Starting from a copy means that every early return hands the fields back as typed.
    s.campos = atual;
    if (atual.cep == kCepVazio || atual.cep.isEmpty())
        return s;
    // The empty mask was dealt with above, so it counts as no code and not as a wrong one.
    if (!semLugaresVazios(atual.cep)) {
        s.invalido = true;
        return s;
    }
    const AchadoCep a = procurarCep(digitosCep(atual.cep));
    if (a.origem == AchadoCep::Origem::Nenhuma)
        return s;
    s.preencheu = true;
    // The code outranks what was typed: city and UF are replaced even when filled, whereas sairRua
    // fills only empty fields.
    s.campos.cidade = a.cidade;
    s.campos.uf = a.uf;
    if (a.endereco)
        s.campos.endereco = *a.endereco;
    if (a.bairro)
        s.campos.bairro = *a.bairro;
    return s;
}

SaidaRua sairRua(const CamposEndereco &atual)
{
    SaidaRua s;
    s.campos = atual;
    if (atual.endereco.trimmed().isEmpty())
        return s;
    std::vector<EnderecoCep> linhas;
    try {
        linhas = procurarRua(atual.endereco);
    } catch (const db::DbError &) {
        return s;
    }
    const bool semCep = atual.cep == kCepVazio || atual.cep.isEmpty();
    // With several matches the choice is offered only if neither code nor city was typed. Five
    // rows and a filled city, for example, change nothing.
    if (linhas.size() >= 2) {
        if (semCep && atual.cidade.isEmpty())
            s.acao = SaidaRua::Acao::Escolher;
        return s;
    }
    if (linhas.size() == 1) {
        const EnderecoCep &e = linhas.front();
        s.acao = SaidaRua::Acao::Preencheu;
        if (s.campos.cidade.isEmpty())
            s.campos.cidade = e.cidade;
        if (s.campos.bairro.isEmpty())
            s.campos.bairro = e.bairro;
        // Trimmed because a single space stands for a missing UF here and must count as empty.
        if (s.campos.uf.trimmed().isEmpty())
            s.campos.uf = e.ufNula ? QStringLiteral(" ") : e.uf;
        // A code the user typed is never replaced by the street's.
        if (semCep && !e.cep.isEmpty())
            s.campos.cep = e.cep;
        return s;
    }
    // An unknown street without a code sends the user to the first field still empty: with the
    // city filled and no district, that is Txt_Bairro.
    if (!semCep)
        return s;
    s.acao = SaidaRua::Acao::Foco;
    if (atual.cidade.isEmpty())
        s.foco = QStringLiteral("Txt_Cidade");
    else if (atual.bairro.isEmpty())
        s.foco = QStringLiteral("Txt_Bairro");
    else if (atual.uf.trimmed().isEmpty())
        s.foco = QStringLiteral("CboUF");
    else
        s.foco = QStringLiteral("Cbo_Regiao");
    return s;
}

CamposEndereco lerCampos(QWidget *janela)
{
    CamposEndereco c;
    c.cep = textoDe(janela, "Txt_CEP");
    c.endereco = textoDe(janela, "Txt_End");
    c.bairro = textoDe(janela, "Txt_Bairro");
    c.cidade = textoDe(janela, "Txt_Cidade");
    c.uf = textoDe(janela, "CboUF");
    return c;
}

void gravarCampos(QWidget *janela, const CamposEndereco &c)
{
    definirTexto(janela, "Txt_CEP", c.cep);
    definirTexto(janela, "Txt_End", c.endereco);
    definirTexto(janela, "Txt_Bairro", c.bairro);
    definirTexto(janela, "Txt_Cidade", c.cidade);
    definirTexto(janela, "CboUF", c.uf);
}

void definirUF(QComboBox *lista, const QString &uf)
{
    if (!lista || lista->currentText() == uf)
        return;
    if (uf.trimmed().isEmpty()) {
        lista->setCurrentIndex(-1);
        if (lista->isEditable())
            lista->setEditText(uf);
        return;
    }
    // The match ignores case, so "sp" selects "SP". A value not in the list is shown only by an
    // editable list; a fixed one keeps its selection.
    const int i = lista->findText(uf.trimmed(), Qt::MatchFixedString);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else if (lista->isEditable())
        lista->setEditText(uf);
}

void Sai_CEP(QWidget *janela)
{
    QWidget *caixa = janela ? janela->findChild<QWidget *>(QStringLiteral("Txt_CEP")) : nullptr;
    if (!caixa)
        return;
    const QString cep = caixa->property("text").toString();
    // Tested before the check, so that leaving an untouched box brings no message.
    if (cep == kCepVazio || cep.isEmpty())
        return;
    if (!Valida_CEP(caixa))
        return;  // the check has said "CEP inválido" and put the focus back
    const SaidaCep s = sairCep(lerCampos(janela));
    if (s.preencheu)
        gravarCampos(janela, s.campos);
}

void Sai_Endereco(QWidget *janela)
{
    if (!janela)
        return;
    const SaidaRua s = sairRua(lerCampos(janela));
    switch (s.acao) {
    case SaidaRua::Acao::Nada:
        break;
    case SaidaRua::Acao::Preencheu:
        gravarCampos(janela, s.campos);
        break;
    case SaidaRua::Acao::Escolher:
        Frm_Enderecos::escolher(janela);
        break;
    case SaidaRua::Acao::Foco:
        ui::Foca_Controle(janela->findChild<QWidget *>(s.foco));
        break;
    }
}

void Sai_Cidade(QWidget *janela)
{
    if (!janela)
        return;
    std::optional<QString> uf;
    try {
        uf = ufDaCidade(textoDe(janela, "Txt_Cidade"));
    } catch (const db::DbError &) {
        return;
    }
    if (!uf)
        return;
    // Replaces a UF already chosen, then moves on, as the field is now answered. With no UF found,
    // neither the field nor the focus changes.
    definirTexto(janela, "CboUF", *uf);
    ui::proximoCampo(janela);
}

}  // namespace jov::registry
