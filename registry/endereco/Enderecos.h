#pragma once
// Address look-ups behind the person window's postal-code, street and city fields.
//
// The look-ups take and return plain values; the "Sai_*" functions apply them to a window
// whose fields carry the person window's names: Txt_CEP (masked "##.###-###"), Txt_End,
// Txt_Bairro, Txt_Cidade (any widget with a "text" property), CboUF (a QComboBox) and
// Cbo_Regiao. The postal-code base may be missing: every look-up in it then finds nothing.
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QWidget;

namespace jov::registry {

inline const QString kCepVazio = QStringLiteral("__.___-___");

// The address fields as the window shows them.
struct CamposEndereco {
    QString cep = kCepVazio;  // masked text
    QString endereco, bairro, cidade, uf;
};

// One row of the postal-code base.
struct EnderecoCep {
    QString endereco, bairro, cidade, uf;  // as stored; null reads as ""
    bool bairroNulo = false, cidadeNula = false, ufNula = false;
    QString cep;                           // shown form, "" when the row has none
    bool cepNulo = false;
};

// What a postal code is known as.
struct AchadoCep {
    enum class Origem { Nenhuma, Cadastro, BaseCep };
    Origem origem = Origem::Nenhuma;
    int linhas = 0;
    QString cidade, uf;                     // set when linhas > 0 (a null state is " ")
    std::optional<QString> endereco, bairro;  // only when exactly one row matched
};

// The 8 digits of a masked postal code (places 1-2, 4-6 and 8-10).
QString digitosCep(const QString &mascarado);
// Shown form of a stored code: 8 digits "dd.ddd-ddd"; 7 or 6 digits get leading zeros.
// Any other length gives "".
QString Formata_CEP(const QString &armazenado);

// Registered people at the code first (SP_LISTA_END_CEP), then the postal-code base
// (SP_PCEP). A code that is not 8 digits finds nothing.
AchadoCep procurarCep(const QString &digitos);

// Rows of the postal-code base whose street matches the text (compared as the database
// compares text: without regard to case or accents; the text is the LIKE pattern, so the
// user's % and _ keep their meaning; the apostrophe is a plain character).
// `ordenar`: by state, city and district, as the street pick lists them.
std::vector<EnderecoCep> procurarRua(const QString &rua, bool ordenar = false);

// The state of a city some registered person lives in; nullopt when none (or no state).
std::optional<QString> ufDaCidade(const QString &cidade);

// ---- the leave handlers on plain values ---------------------------------------------

struct SaidaCep {
    bool invalido = false;   // a place is still empty: no look-up ran
    bool preencheu = false;
    CamposEndereco campos;   // the fields after the look-up
};
// Leaving the postal code. An empty mask looks nothing up.
SaidaCep sairCep(const CamposEndereco &atual);

struct SaidaRua {
    enum class Acao { Nada, Preencheu, Escolher, Foco };
    Acao acao = Acao::Nada;
    CamposEndereco campos;
    QString foco;  // with Acao::Foco: Txt_Cidade, Txt_Bairro, CboUF or Cbo_Regiao
};
// Leaving the street. Failures of the base are treated as "nothing found".
// A code already in the postal-code box is kept.
SaidaRua sairRua(const CamposEndereco &atual);

// ---- the same on a window's fields --------------------------------------------------

CamposEndereco lerCampos(QWidget *janela);
void gravarCampos(QWidget *janela, const CamposEndereco &c);
// Sets a state list: blank clears the choice; a state the list lacks leaves it unchanged.
void definirUF(QComboBox *lista, const QString &uf);

// Txt_CEP's leave: "CEP inválido" (focus back) while a place is empty; else the look-up.
void Sai_CEP(QWidget *janela);
// Txt_End's leave: fills what it can, opens the street pick (Frm_Enderecos) or moves on.
void Sai_Endereco(QWidget *janela);
// Txt_Cidade's leave: the state of a known city, then the next field.
void Sai_Cidade(QWidget *janela);

}  // namespace jov::registry
