/*
 * Describes a set of small reference tables as data, so that one general window, Frm_Tabela, can
 * edit them. criarMembros builds a Membro for each window with its texts, sizes, boxes, grid
 * columns and the names of its stored queries; membroDe finds one by window name, and a
 * constructor hands it to the base. Frm_Profissao and Frm_Categoria go further: the first ties a
 * change of day to the clean-up of marks and agenda entries, the second builds its own box and
 * grid. Both save in the same order: check the fields, check the permission, write, then rebuild
 * the grid and clear.
 */
#include "Editores.h"

#include "Rivo_Text.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"

#include <QFrame>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace jov::reference {

namespace {

using S = QString;
// The argument must be a literal, since QStringLiteral builds the string at compile time. The
// macro is not undefined later, so it holds to the end of the file.
#define T(x) QStringLiteral(x)

// One text box members: window, caption, size, table key, box, list, queries, messages.
Membro simples(S janela, S titulo, int l, int a, S chave, Campo campo, ColunaGrade coluna)
{
    // Fills in only what a window with one box and one column needs. Everything else keeps the
    // defaults of Membro until the calling block sets it, and the queries come from consultas.
    Membro m;
    m.janela = janela;
    m.titulo = titulo;
    m.largura = l;
    m.altura = a;
    m.colunaChave = chave;
    m.campos = {campo};
    m.grade = {coluna};
    return m;
}

void consultas(Membro &m, S lista, S obter, S pObter, S insere, S altera, S pAltera, S emUso, S pEmUso, S exclui,
               S pExclui)
{
    // Most queries are followed by the name of the parameter that takes the key. The list takes
    // none, and neither does the insert, as a new row has no key yet. All arguments are strings,
    // so two in the wrong order still compile and show up only when the query runs.
    m.lista = lista;
    m.obter = obter;
    m.parametroObter = pObter;
    m.insere = insere;
    m.altera = altera;
    m.parametroAltera = pAltera;
    m.emUso = emUso;
    m.parametroEmUso = pEmUso;
    m.exclui = exclui;
    m.parametroExclui = pExclui;
}

QList<Membro> criarMembros()
{
    QList<Membro> r;
    // Used only by the columns of Frm_Regiao; the other entries name an alignment of their own or
    // keep the default.
    const Qt::Alignment esquerdaBaixo = Qt::AlignLeft | Qt::AlignBottom;

    {
        // The values of the box are, in order, its object name, label, length limit, query
        // parameter, result column and the message for an empty box. The column entry that follows
        // gives heading, width and result column, so the same column name appears twice and both
        // must change together.
        Membro m = simples(T("Frm_Grau"), T("Grau de parentesco"), 4080, 4065, T("grau_id"),
                           {T("Txt_Empresa"), T("Descrição do grau de parentesco"), 50, T("pgrau_Desc"), T("grau_desc"),
                            T("Favor preencher descrição do grau")},
                           {T("Descrição"), 3700, T("grau_desc")});
        consultas(m, T("SP_Grau_Parentesco"), T("SP_Grau_Parentesco_P"), T("pgrau_id"), T("SP_INSERT_GRAU"),
                  T("SP_atualiza_GRAU"), T("pgrau_id"), T("SP_CONSULTA_GRAU_PARENTESCO"), T("pgrau"),
                  T("SP_EXCLUI_grau"), T("pgrau_id"));
        // The two lines of the message for a row that is still in use elsewhere. They are texts of
        // this window alone, so they do not come from simples.
        m.usoLinha1 = T("Este Grau esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possível excluir este Grau");
        r << m;
    }
    {
        Membro m = simples(T("Frm_Tipo_Bem"), T("Tipo bem"), 4080, 4065, T("Cod_Tipo_bem"),
                           {T("Txt_Empresa"), T("Tipo Bem"), 50, T("PDescricao"), T("DESCRICAO"),
                            T("Favor preencher descrição do tipo do bem")},
                           {T("Descrição"), 3700, T("DESCRICAO")});
        consultas(m, T("SP_LISTA_TIPO_BEM"), T("SP_lISTA_TIPO_bem_P"), T("pgrau_id"), T("sp_INSERT_TIPO_BEM"),
                  T("SP_aTUALIZA_TIPO_BEM"), T("pgrau_id"), T("SP_CONSULTA_tIPO_bem_p"), T("pgrau"),
                  T("sp_exclui_tipo_bem"), T("pgrau_id"));
        m.usoLinha1 = T("Este tipo de bem esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possível excluir este tipo de bem");
        r << m;
    }
    {
        Membro m = simples(T("Frm_Qualificacao"), T("Tipo da Qualificação"), 4155, 4050, T("id"),
                           {T("Txt_Empresa"), T("Qualificação"), 50, T("pDescricao_contato"), T("Descr"),
                            T("Favor preencher descrição da qualidade")},
                           {T("Descrição"), 4000, T("Descr")});
        consultas(m, T("SP_Tipos_QUALIDADE"), T("SP_Tipo_Qualidade_P"), T("PID"), T("SP_Insert_Qualificacao"),
                  T("sp_Atualiza_Qualidade"), T("PID"), T("SP_Consulta_Qualificacao_ID"), T("PID"),
                  T("SP_EXCLUI_Qualificacao"), T("PID"));
        // Chooses another way of deleting than the default that entries without this line keep.
        // The contacts, event type and sector entries make the same choice.
        m.exclusao = Exclusao::Embutidas;
        m.usoLinha1 = T("Esta qualificação esta relacionada com seu cadastro ");
        m.usoLinha2 = T("Não será possível excluir esta qualificação");
        // The only entry that sets this flag.
        m.foraDaBarra = true;
        r << m;
    }
    {
        Membro m = simples(T("Frm_Contatos"), T("Tipo do contato"), 4155, 4080, T("id"),
                           {T("Txt_Empresa"), T("Tipo do contato"), 50, T("pDescricao_contato"), T("Descr"),
                            T("Favor preencher descrição do contato")},
                           {T("Tipo do Contato"), 4000, T("Descr")});
        consultas(m, T("sp_TIPOS_CONTATOS"), T("SP_Tipo_Contato_P"), T("PID"), T("SP_Insert_Tipo_Contatos"),
                  T("sp_Atualiza_Tipo_Contatos"), T("PID"), T("SP_Consulta_Tipo_contato_ID"), T("PID"),
                  T("SP_EXCLUI_TIPO_Contato"), T("PID"));
        m.exclusao = Exclusao::Embutidas;
        m.usoLinha1 = T("Este evento esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possível excluir este evento");
        r << m;
    }
    {
        Membro m = simples(T("Frm_Tipo_Evento"), T("Tipo Evento"), 4185, 4065, T("Id_Evento"),
                           {T("Txt_Empresa"), T("Tipo do Evento"), 50, T("pDesc_Evento"), T("Desc_evento"),
                            T("Favor preencher Tipo do evento")},
                           {T("Tipo do evento"), 4000, T("Desc_evento")});
        // The key has a different parameter name in each of these four queries: PID, PID_evento,
        // pEvento_ID and Evento_ID. Parameters are set by name, so each name has to stay with its
        // own query.
        consultas(m, T("SP_Lista_Tipo_Evento"), T("SP_Tipo_evento_P"), T("PID"), T("SP_Insert_Tipo_Evento"),
                  T("SP_Update_Tipo_Evento"), T("PID_evento"), T("SP_Consulta_Evento_ID"), T("pEvento_ID"),
                  T("SP_EXCLUI_evento"), T("Evento_ID"));
        // The only entry that names a second fetch query, with its own parameter, beside the one
        // given as obter.
        m.obterAoSalvar = T("SP_Consulta_Tipo_Evento_PAR");
        m.parametroObterAoSalvar = T("PID_evento");
        m.exclusao = Exclusao::Embutidas;
        // The only entry that turns this off; the others keep the default.
        m.focoAposCarregar = false;
        m.usoLinha1 = T("Este evento esta relacionado com sua agenda ");
        m.usoLinha2 = T("Não sera possível excluir este evento");
        r << m;
    }
    {
        // Two boxes and two columns do not fit simples, so the entry is filled in field by field.
        // Boxes and columns are listed in the same order.
        Membro m;
        m.janela = T("Frm_Setor");
        m.titulo = T("Cadastro de Setor / Responsável");
        m.largura = 5715;
        m.altura = 4710;
        m.colunaChave = T("id_sr");
        m.campos = {{T("Txt_Empresa"), T("Setor / Local"), 50, T("pDescricao_sr"), T("descr_sr"),
                     T("Favor preencher Setor / Local")},
                    {T("Txt_Pessoa"), T("Responsável"), 50, T("presponsavel_sr"), T("Responsavel_sr"),
                     T("Favor preencher a pessoa responsável")}};
        m.grade = {{T("Setor / Local"), 2800, T("descr_sr")}, {T("Responsável"), 2700, T("Responsavel_sr")}};
        consultas(m, T("SP_LISTA_SETOR"), T("SP_TAB_Setor_P"), T("PID_sr"), T("SP_INSERT_TAB_SETOR"),
                  T("sp_Atualiza_TAB_SETOR"), T("PID_sr"), T("SP_LISTA_SETOR_ID"), T("PID_sr"), T("SP_EXCLUI_SETOR"),
                  T("PID_sr"));
        m.exclusao = Exclusao::Embutidas;
        // Only the first line of the in-use message is given; the second stays at its default, as
        // it does for Frm_Regiao.
        m.usoLinha1 = T("Este setor esta relacionado com seu cadastro ");
        r << m;
    }
    {
        Membro m = simples(T("Frm_Tipo_Desp_1"), T("Tipo despesa"), 4140, 3960, T("id_despesa"),
                           {T("Txt_Empresa"), T("Descrição tipo da despesa"), 50, T("pDesc_despesa"), T("desc_despesa"),
                            T("Favor preencher descrição da despesa")},
                           {T("Descrição"), 3700, T("desc_despesa")});
        consultas(m, T("SP_Tipo_DESPESA"), T("SP_LISTA_DESPESA_P"), T("pid_despesa"), T("SP_INSERT_DESPESA"),
                  T("SP_ATUALIZA_DESPESA"), T("pid_despesa"), T("SP_CONSULTA_SE_EXISTE_TIPO_desp"), T("PID"),
                  T("SP_EXCLUI_TIPO_desp"), T("PID"));
        m.usoLinha1 = T("Este tipo de despesa esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possível excluir");
        r << m;
    }
    {
        Membro m = simples(T("Frm_Tipo_DOCU"), T("Tipo documento"), 4170, 4020, T("id_doc"),
                           {T("Txt_Empresa"), T("Descrição do tipo do documento"), 50, T("pDesc_doc"), T("desc_doc"),
                            T("Favor preencher descrição da doc")},
                           {T("Descrição"), 4000, T("desc_doc")});
        consultas(m, T("SP_lista_documentos"), T("SP_LISTA_documentos_P"), T("pid_doc"), T("SP_INSERT_documento"),
                  T("SP_ATUALIZA_documento"), T("pid_doc"), T("SP_CONSULTA_SE_EXISTE_TIPO_doc"), T("PID"),
                  T("SP_EXCLUI_TIPO_documento"), T("PID"));
        m.usoLinha1 = T("Este tipo de documento esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possível excluir");
        r << m;
    }
    {
        Membro m = simples(T("Frm_Tipo_PAGTOS"), T("Tipo pagamento"), 4170, 4020, T("id_pagto"),
                           {T("Txt_Empresa"), T("Descrição da forma de pagamento"), 50, T("pdesc_pagto"), T("desc_pagto"),
                            T("Favor preencher descrição da forma de pagamento")},
                           {T("Descrição"), 4000, T("desc_pagto")});
        consultas(m, T("SP_Lista_tipo_pagtos"), T("SP_LISTA_Tipo_Pagtos_P"), T("pid_pagto"), T("SP_INSERT_pagamentos"),
                  T("SP_atualiza_pagamentos"), T("pid_pagto"), T("SP_CONSULTA_SE_EXISTE_TIPO_pagto"), T("PID"),
                  T("SP_EXCLUI_TIPO_pagto"), T("PID"));
        m.usoLinha1 = T("Este tipo pagto esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possível excluir");
        r << m;
    }
    {
        Membro m;
        m.janela = T("Frm_Regiao");
        m.titulo = T("Região / Setor / Área");
        m.largura = 6990;
        m.altura = 5040;
        m.colunaChave = T("Cod_REGIAO");
        // The second box has an empty message where the others have a text, so there is nothing to
        // tell the user when the description is left blank.
        m.campos = {{T("Txt_Sigla"), T("SIGLA"), 20, T("psigla"), T("SIGLA"), T("Favor preencher SIGLA da região")},
                    {T("Txt_Nome"), T("Descrição da Região / Setor / Área"), 50, T("pDescr_regiao"), T("descr_regiao"), {}}};
        m.grade = {{T("SIGLA"), 2000, T("SIGLA"), esquerdaBaixo}, {T("Descrição"), 4750, T("descr_regiao"), esquerdaBaixo}};
        consultas(m, T("SP_Select_regiao"), T("SP_Select_regiao_p"), T("Pcod"), T("SP_Insert_Regiao"),
                  T("SP_update_regiao"), T("Pcod"), T("SP_CONSULTA_regiao"), T("pRegiao"), T("SP_EXCLUI_Regiao"),
                  T("pRegiao"));
        // Set for the three entries from here to Frm_Datas_Comem; the others keep the default.
        m.carregaNaSelecao = true;
        m.usoLinha1 = T("Esta Regiao esta relacionado com seu cadastro ");
        r << m;
    }
    {
        Membro m;
        m.janela = T("Frm_Profissao");
        m.titulo = T("Cadastro de Profissão / Segmento");
        m.largura = 5835;
        m.altura = 5025;
        m.colunaChave = T("Cod_profissao");
        m.campos = {{T("Txt_Nome"), T("Profissão / Segmento"), 25, T("pDesc_profissao"), T("desc_profissao"),
                     T("Favor preencher descrição da profissão")}};
        // Gives the window a day and month beside its text box, under the label on the next line.
        // Frm_Profissao compares this day on saving.
        m.diaMes = true;
        m.rotuloDiaMes = T("Data Comemorativa");
        // The second column shows data_com. The closing true is set only on the data_com columns,
        // here and in Frm_Datas_Comem.
        m.grade = {{T("Profissão"), 4000, T("desc_profissao")},
                   {T("Data Comemora"), 1300, T("data_com"), Qt::AlignCenter, true}};
        consultas(m, T("SP_Select_profissao"), T("SP_Select_profissao_p"), T("Pcod"), T("SP_Insert_Profissao"),
                  T("SP_update_Profissao"), T("Pcod"), T("SP_CONSULTA_profissao"), T("pprofissao"),
                  T("SP_EXCLUI_profissao"), T("pprofissao"));
        m.carregaNaSelecao = true;
        // The only entry with printing; relatorio names the report that goes with it.
        m.imprimir = true;
        m.relatorio = T("Dr_Profissoes");
        m.usoLinha1 = T("Esta profissão esta relacionado com seu cadastro ");
        m.usoLinha2 = T("Não sera possivél excluir esta profissão");
        r << m;
    }
    {
        Membro m;
        m.janela = T("Frm_Datas_Comem");
        m.titulo = T("Datas Comemorativas");
        m.largura = 6060;
        m.altura = 4965;
        // Key, box, parameter and column names are the same as in the professions entry, but the
        // queries are different ones. A change to one entry therefore does not carry over to the
        // other.
        m.colunaChave = T("Cod_profissao");
        m.campos = {{T("Txt_Nome"), T("Descrição da data comemorativa"), 25, T("pDesc_profissao"), T("desc_profissao"),
                     T("Favor preencher descrição da data")}};
        m.diaMes = true;
        m.rotuloDiaMes = T("Data");
        m.grade = {{T("Descrição da data"), 4000, T("desc_profissao"), Qt::AlignLeft | Qt::AlignVCenter},
                   {T("Data Comemora"), 1300, T("data_com"), Qt::AlignCenter, true}};
        // The two empty values are the in-use query and its parameter. They go with
        // Exclusao::SemConsulta below: there is no query to ask before deleting.
        consultas(m, T("SP_SELECT_Datas_Comemo"), T("SP_SELECT_Datas_Comemo_P"), T("Pcod"), T("SP_Insert_Datas_Comemo"),
                  T("SP_Update_Datas_Comemo"), T("Pcod"), {}, {}, T("SP_EXCLUI_DT_Comemorativa"), T("pprofissao"));
        m.exclusao = Exclusao::SemConsulta;
        m.carregaNaSelecao = true;
        r << m;
    }
    {
        Membro m;
        m.janela = T("Frm_Categoria");
        m.titulo = T("Cadastro de Categorias");
        m.largura = 6705;
        m.altura = 4665;
        m.colunaChave = T("Cod_cat");
        // Frm_Categoria builds its box itself, with the same name, label and limit of 50, and
        // repeats this message in its own salvar. A change here has to be made there too.
        m.campos = {{T("TxtDescricao"), T("Nome da categoria"), 50, T("PDescricao"), T("DESCRICAO"),
                     T("Preencha a Categoria!")}};
        // Define_Grid of Frm_Categoria sets this heading and width again on its own.
        m.grade = {{T("Nome da Categoria"), 6500, T("DESCRICAO")}};
        // consultas is not used because the entry has only a list, an insert and an update; the
        // fetch, in-use and delete queries stay empty.
        m.lista = T("SP_CONSULTA_Categoria");
        m.insere = T("SP_Inclui_Categoria");
        m.altera = T("SP_Atualiza_Categoria");
        m.parametroAltera = T("pcod_cat");
        m.teclasAntes = false;
        r << m;
    }
    return r;
}

}  // namespace

QList<Membro> membros()
{
    // Built on the first call and kept until the program ends. Returning it by value costs little,
    // since QList shares its data until a copy is changed.
    static const QList<Membro> todos = criarMembros();
    return todos;
}

Membro membroDe(const QString &janela)
{
    // The name must match exactly, capitals included. An unknown name is not an error: the caller
    // gets a default Membro with no queries, so a misspelt name shows up only in the window.
    for (const Membro &m : membros())
        if (m.janela == janela)
            return m;
    return {};
}

// ---- professions ----------------------------------------------------------------------

Frm_Profissao::Frm_Profissao(QWidget *parent) : Frm_Tabela(membroDe(QStringLiteral("Frm_Profissao")), parent) {}

// The day a profession was loaded with, however it was loaded, so a change of day can be
// told apart on saving.
void Frm_Profissao::carregarCampos(const db::Recordset &rs)
{
    Frm_Tabela::carregarCampos(rs);
    // A null day is remembered as an empty string, which salvar later reads as the empty mask.
    Data_Lembrada = rs.isNull(m_.colunaDiaMes) ? QString() : rs.text(m_.colunaDiaMes);
}

void Frm_Profissao::cancelar()
{
    // The remembered day goes together with the fields, so it does not outlast the record it was
    // loaded with.
    Frm_Tabela::cancelar();
    Data_Lembrada.clear();
}

void Frm_Profissao::salvar()
{
    if (!camposPreenchidos())
        return;
    // The key decides between changing and inserting, and that in turn decides which of the two
    // permissions is asked for. The decision therefore has to come before the permission check.
    const QString chave = Txt_Matricula->text();
    const bool altera = salvarAltera(chave);
    if (!Verifica_Permissao(altera ? QStringLiteral("AUT_Cad_ALT") : QStringLiteral("AUT_Cad_inc")))
        return;
    // An empty masked box returns its blank mask and not an empty string. A profession loaded
    // without a day must therefore be compared with the mask, or saving it untouched would count
    // as a change of day and clear the marks.
    const QString lembrada = Data_Lembrada.isEmpty() ? ui::mascaraVazia(Txt_Data_Com->Mask()) : Data_Lembrada;
    // Only a change to an existing profession can count, since a new one has nobody marked for an
    // old day yet.
    const bool diaMudou = altera && Txt_Data_Com->text() != lembrada;
    db::Database &db = Db_Principal();
    try {
        // The profession, the marks and the agenda entries are written together or not at all: a
        // failure in any of them jumps to the catch and skips the commit.
        db::Transaction t(db);
        db::Query q = db.query(altera ? m_.altera : m_.insere);
        if (altera)
            q.setText(m_.parametroAltera, chave);
        definirParametros(q);
        // With FailOnError a failed write throws, so the clean-up below runs only after the
        // profession itself has been written.
        q.execute(db::WriteMode::FailOnError);
        if (diaMudou) {
            // Every person of the profession waits for the new day: the marks go and the
            // entries on the old day with them, all at once.
            db.query(QStringLiteral("SP_Desmarca_Prof_PAR")).setText(QStringLiteral("Pcod"), chave)
                .execute(db::WriteMode::FailOnError);
            db.query(QStringLiteral("SP_EXCLUI_AGENDA_PROF_PAR")).setText(QStringLiteral("Pcod"), chave)
                .execute(db::WriteMode::FailOnError);
        }
        t.commit();
    } catch (const db::DbError &e) {
        // Returns with the boxes and the remembered day untouched, so the user can try again and a
        // changed day is still recognised as changed.
        ui::msgBox(QStringLiteral("Não foi possível gravar no banco de dados.\r") + e.message(), ui::Icone::Critico);
        return;
    }
    // Reached only after the commit, so the grid is read back with the new values. cancelar then
    // clears the boxes and the remembered day.
    Monta_Grid();
    cancelar();
}

// ---- categories -----------------------------------------------------------------------

Frm_Categoria::Frm_Categoria(QWidget *parent)
    : Frm_Tabela(membroDe(QStringLiteral("Frm_Categoria")), SemCampos{}, parent)
{
    // SemCampos has the base leave out the boxes of the entry. The key box does come from the base
    // and is only given the object name used in this window.
    Txt_Matricula->setObjectName(QStringLiteral("Txt_Cod"));
    auto *quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("Frame1"));
    quadro->setFrameShape(QFrame::Panel);
    quadro->setFrameShadow(QFrame::Raised);
    auto *l = new QHBoxLayout(quadro);
    TxtDescricao = new Rivo_Text(quadro);
    TxtDescricao->setObjectName(QStringLiteral("TxtDescricao"));
    TxtDescricao->setALABEL(QStringLiteral("Nome da categoria"));
    TxtDescricao->setMaxLength(50);
    l->addWidget(TxtDescricao);
    // The base did not create this box, so it has to be added to the base's list by hand.
    campos_ << TxtDescricao;
    corpo()->addWidget(quadro);
    ui::Limpa_Campos(this);
    // Comes last, when the box exists. It also has to run from this constructor: calls made while
    // the base is being constructed would not reach the methods of this class.
    protegido([this] { Monta_Grid(); });
}

void Frm_Categoria::Define_Grid()
{
    // Marks the grid as being built while columns and rows change. It has to return to false at
    // the end, so an early return added in between would leave it set.
    montando_ = true;
    // The first column has width 0: it holds the key out of sight, and linhaEscolhida reads it
    // from there.
    grid1->definirColunas({QString(), QStringLiteral("Nome da Categoria")}, {0, 6500});
    grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid1->setSelectionMode(QAbstractItemView::NoSelection);
    // Leaves one empty row in the grid. Choosing it gives an empty key and an empty name.
    grid1->modelo()->adicionarLinha({});
    montando_ = false;
}

void Frm_Categoria::linhaEscolhida(int linha)
{
    // Filling the key box is what turns the next salvar into a change; with an empty key it
    // inserts.
    Txt_Matricula->setText(grid1->texto(linha, 0));
    TxtDescricao->setText(grid1->texto(linha, 1));
}

// Returns the box made here, as the base has none of its own to give the focus to.
QWidget *Frm_Categoria::campoFoco() const { return TxtDescricao; }

void Frm_Categoria::salvar()
{
    if (TxtDescricao->Text().isEmpty()) {  // spaces count as a name here
        ui::msgBox(QStringLiteral("Preencha a Categoria!"), ui::Icone::Informacao, QStringLiteral("Mensagem de Sistema"));
        ui::Foca_Controle(TxtDescricao);
        return;
    }
    // A key of spaces only counts as no key, so it leads to an insert and to the permission for
    // adding.
    const QString chave = Txt_Matricula->text().trimmed();
    const bool altera = !chave.isEmpty();
    if (!Verifica_Permissao(altera ? QStringLiteral("AUT_Cad_ALT") : QStringLiteral("AUT_Cad_inc")))
        return;
    db::Query q = Db_Principal().query(altera ? m_.altera : m_.insere);
    if (altera)
        q.setText(m_.parametroAltera, chave);
    // The name is sent exactly as typed, without trimming. The parameter is the one given for the
    // box in criarMembros, but it is written out again here and does not follow a change there.
    q.setText(QStringLiteral("PDescricao"), TxtDescricao->Text());
    // A single statement needs no transaction of its own. When the write does not succeed, the
    // method leaves the typed name and the grid as they are.
    if (!gravar(q))
        return;
    Monta_Grid();
    cancelar();
}

// ---- registration ---------------------------------------------------------------------

JOV_REGISTRA_JANELA(Frm_Grau);
// The names registered here are the same thirteen that criarMembros gives as janela. A new window
// needs both, because membroDe returns an empty description for a name it does not find.
JOV_REGISTRA_JANELA(Frm_Tipo_Bem);
JOV_REGISTRA_JANELA(Frm_Qualificacao);
JOV_REGISTRA_JANELA(Frm_Contatos);
JOV_REGISTRA_JANELA(Frm_Tipo_Evento);
JOV_REGISTRA_JANELA(Frm_Setor);
JOV_REGISTRA_JANELA(Frm_Tipo_Desp_1);
JOV_REGISTRA_JANELA(Frm_Tipo_DOCU);
JOV_REGISTRA_JANELA(Frm_Tipo_PAGTOS);
JOV_REGISTRA_JANELA(Frm_Regiao);
JOV_REGISTRA_JANELA(Frm_Profissao);
JOV_REGISTRA_JANELA(Frm_Datas_Comem);
JOV_REGISTRA_JANELA(Frm_Categoria);

}  // namespace jov::reference
