// The person window's hand-overs to the registry's small windows and to the reference
// editors: address look-ups, the person search, the vote-status window, the photo
// buttons, the voting place and the "Inclui novo" buttons beside the lists.
#include "Frm_Eleitor.h"
#include "Controles.h"

#include "endereco/Enderecos.h"
#include "foto/FotoPessoa.h"
#include "foto/Frm_Foto.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "voto/Frm_Voto.h"
#include "voto/Voto.h"

#include "Frm_Local_Votacao.h"
#include "Frm_Tabela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

namespace jov::registry {

using namespace detalhe;

namespace {

// The voting place picked in the places window comes back into this person's key box.
void entregarLocalAqui(Frm_Eleitor *janela)
{
    // The callback holds a QPointer instead of the bare pointer, so a pick that comes after this
    // window is destroyed does nothing. It writes the key and then runs saiLocalVotacao by hand,
    // because setting the text is no leave of the box and would not bring zone, section and name
    // along. The hand-over is set on the places window's class, so both callers below clear it
    // once that window has been shown.
    QPointer<Frm_Eleitor> eu(janela);
    reference::Frm_Local_Votacao::definirEntrega([eu](const QString &chave) {
        if (eu) {
            eu->Txt_Local_Votacao_ID->setText(chave);
            eu->saiLocalVotacao();
        }
    });
}

}  // namespace

// Runs once per window, after its controls exist: the connections are not unique ones, so a second
// call would make one click act twice. The two search exits capture nothing and get their window
// as an argument, so registering them again from another person window changes nothing.
void Frm_Eleitor::ligarSatelites()
{
    // Where the person search hands its pick back (modes 1 and 3).
    definirSaidaPesquisa(1, [](QWidget *w) {
        // The exit is handed a plain QWidget; a receiving window of another type is passed over by
        // the cast.
        if (auto *e = qobject_cast<Frm_Eleitor *>(w))
            e->saiCodigo();
    });
    definirSaidaPesquisa(3, [](QWidget *w) {
        if (auto *e = qobject_cast<Frm_Eleitor *>(w))
            e->saiVinculo();
    });

    connect(BT_Localiza, &QAbstractButton::clicked, this, [this] { pesquisar(1); });
    connect(Bt_Procura, &QAbstractButton::clicked, this, [this] { pesquisar(3); });

    // While a record is loading, a leave must not start a look-up, since its result would be
    // written over the fields being loaded. The city and section leaves below keep the same rule.
    connect(Txt_End, &Rivo_Text::LostFocus, this, [this] {
        if (!carregando_)
            saiEndereco();
    });
    connect(Txt_Cidade, &Rivo_Text::LostFocus, this, [this] {
        if (!carregando_)
            saiCidade();
    });
    // Txt_CEP's leave runs from the window's focus handling (with its focus look).

    for (auto *b : {Cmd_certo, Cmd_incerto, Cmd_nao, Cmd_emaberto})
        connect(b, &QAbstractButton::clicked, this, &Frm_Eleitor::Abre_Situacao_Voto);

    connect(QuindleButton1, &QAbstractButton::clicked, this, &Frm_Eleitor::fotografar);
    connect(QuindleButton3, &QAbstractButton::clicked, this, &Frm_Eleitor::procurarFoto);
    connect(QuindleButton2, &QAbstractButton::clicked, this, &Frm_Eleitor::ampliarFoto);
    connect(QuindleButton4, &QAbstractButton::clicked, this, &Frm_Eleitor::excluirFoto);

    // Zone and section: four digits typed move on; the section then looks the place up.
    connect(Txt_Zona, &Rivo_Text::KeyUp, this, [this](int &, int &) {
        if (Txt_Zona->Text().size() == 4)
            proximoCampo();
    });
    // A fourth character searches at once, without waiting for the leave.
    connect(Txt_Secao, &Rivo_Text::KeyUp, this, [this](int &, int &) {
        if (Txt_Secao->Text().size() == 4)
            Busca_Local_Votacao();
    });
    // The leave covers what the key handler does not: a section shorter than four characters, and
    // a zone or section that was emptied.
    connect(Txt_Secao, &Rivo_Text::LostFocus, this, [this] {
        if (!carregando_)
            saiSecao();
    });
    connect(SSCommand3, &QAbstractButton::clicked, this, &Frm_Eleitor::escolherLocalVotacao);

    // "Inclui novo": the reference editor, then the list beside the button read again.
    const QString grau = QStringLiteral("SELECT * FROM grau_parentesco ORDER BY grau_desc");
    connect(SSCommand4, &QAbstractButton::clicked, this, [this] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Qualificacao"), Cbo_Quali,
                          QStringLiteral("SELECT * FROM TAB_QUALIFICACAO ORDER BY descr"), QStringLiteral("Descr"),
                          QStringLiteral("id"), QString());
    });
    connect(Bt_Incluir, &QAbstractButton::clicked, this, [this] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Profissao"), Cbo_Profissao,
                          QStringLiteral("SELECT * FROM profissao ORDER BY desc_profissao"),
                          QStringLiteral("desc_profissao"), QStringLiteral("Cod_profissao"), QString());
    });
    connect(SSCommand7, &QAbstractButton::clicked, this, [this] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Regiao"), Cbo_Regiao,
                          QStringLiteral("SELECT * FROM tab_Regiao ORDER BY descr_regiao"), QStringLiteral("SIGLA"),
                          QStringLiteral("Cod_REGIAO"), QString());
    });
    // grau is captured by value, as the local string is gone by the time the button is clicked.
    connect(SSCommand2, &QAbstractButton::clicked, this, [this, grau] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Grau"), Cbo_Grau, grau, QStringLiteral("grau_desc"),
                          QStringLiteral("grau_id"), QString());
    });
    // Both kinship lists use the same editor and query, so a change to the table's columns has to
    // be made in both calls. A press refills only the list beside its own button.
    connect(SSCommand5, &QAbstractButton::clicked, this, [this, grau] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Grau"), CBO_GRAU_DEP, grau, QStringLiteral("grau_desc"),
                          QStringLiteral("grau_id"), QStringLiteral(" "));
    });
    connect(SSCommand6, &QAbstractButton::clicked, this, [this] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Tipo_Bem"), Cbo_Tipo_Bem,
                          QStringLiteral("SELECT * FROM tab_tipo_BEM ORDER BY descricao"),
                          QStringLiteral("DESCRICAO"), QStringLiteral("Cod_Tipo_bem"), QStringLiteral(" "));
    });
    connect(SSCommand1, &QAbstractButton::clicked, this, [this] {
        Inclui_Novo_Lista(QStringLiteral("Frm_Empresa"), Cbo_Empresa,
                          QStringLiteral("SELECT * FROM empresa ORDER BY desc_empresa"),
                          QStringLiteral("desc_Empresa"), QStringLiteral("Cod_Empresa"), QString());
    });
    // The jumps to the agenda, contacts and links windows arrive with those windows.
}

void Frm_Eleitor::Inclui_Novo_Lista(const QString &editor, QComboBox *lista, const QString &sql,
                                    const QString &colTexto, const QString &colChave, const QString &primeiro)
{
    // The refill borrows this method's arguments by reference, so it may run only until
    // Inclui_Novo returns and must not be stored for later.
    reference::Inclui_Novo(editor, [&] { encherLista(lista, sql, colTexto, colChave, primeiro); });
    focar(lista);
}

// =====================================================================================
// Address

void Frm_Eleitor::saiCep()
{
    // Sai_CEP lets a failure of the main database through, because only the postal-code base is
    // guarded inside the look-up; this wrapper is what stands between that failure and the focus
    // handling.
    ui::ignorandoFalhas([this] { Sai_CEP(this); });
}

void Frm_Eleitor::saiEndereco()
{
    ui::ignorandoFalhas([this] { Sai_Endereco(this); });
}

void Frm_Eleitor::saiCidade()
{
    ui::ignorandoFalhas([this] { Sai_Cidade(this); });
}

// =====================================================================================
// Person search

void Frm_Eleitor::pesquisar(int modo)
{
    auto *p = ui::Janelas::paraExibir<Frm_Pesquisa>();
    if (!p)
        return;  // open lower in the stack: it keeps the window it serves
    // Until the search modes are one shared value, the person search reads the registry's.
    registry::Modo_Pesquisa = modo;
    ui::Janelas::adotar(this);  // the pick finds its receiving window among the open ones
    ui::Janelas::exibir(p);
}

// =====================================================================================
// Vote status

void Frm_Eleitor::Abre_Situacao_Voto()
{
    const QString cod = codigo_ ? QString::number(codigo_) : QString();
    ui::ignorandoFalhas([&] {
        auto *v = ui::Janelas::paraExibir<Frm_Voto>();
        if (!v)
            return;  // open lower in the stack (refused): it keeps its person
        v->Txt_id_Eleitor->setText(cod);
        v->Txt_Nome->setText(texto(Txt_Nome));
        v->Txt_id_Eleitor_LostFocus();
        ui::Janelas::exibir(v);
    });
    focar(Opt4);
    if (cod.isEmpty()) {
        // A person not yet saved: the window handed its choice back; the save files it.
        if (Voto_Informado)
            mostrarVoto(Voto_Escolhido);
        return;
    }
    ui::ignorandoFalhas([&] {
        if (const auto s = lerSituacaoVoto(codigo_))
            mostrarVoto(s->tipo);
    });
}

// =====================================================================================
// Photo

void Frm_Eleitor::fotografar()
{
    ui::ignorandoFalhas([this] {
        auto *f = ui::Janelas::paraExibir<Frm_Foto>();
        if (!f)
            return;
        f->definirDestino(this);
        ui::Janelas::exibir(f);
    });
}

void Frm_Eleitor::procurarFoto()
{
    ui::ignorandoFalhas([this] { foto::Procurar(this); });
}

void Frm_Eleitor::ampliarFoto()
{
    ui::ignorandoFalhas([this] { foto::Ampliar(this); });
}

void Frm_Eleitor::excluirFoto()
{
    // Asks, checks the delete right and reports a failure itself.
    foto::Excluir(this);
}

// =====================================================================================
// Voting place

void Frm_Eleitor::saiLocalVotacao()
{
    // The way from key to zone and section; Busca_Local_Votacao goes the other way. An empty or
    // unknown key leaves the three fields as they were.
    const QString chave = Txt_Local_Votacao_ID->text().trimmed();
    if (chave.isEmpty())
        return;
    ui::ignorandoFalhas([&] {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Consulta_LOcal_Votacao_Par"))
                               .setText(QStringLiteral("pID_Local_Votacao"), chave)
                               .open();
        if (rs.EOF_())
            return;
        Txt_Zona->setTXTUSUARIO(reference::Frm_Local_Votacao::quatroDigitos(rs.value(QStringLiteral("Zona"))));
        Txt_Secao->setTXTUSUARIO(reference::Frm_Local_Votacao::quatroDigitos(rs.value(QStringLiteral("Secao"))));
        Lbl_Local_vot->setText(rs.text(QStringLiteral("LOCAL_VOTACAO")) + QLatin1Char(' '));
    });
}

void Frm_Eleitor::saiSecao()
{
    // Zone and section count only as a pair, so either one being empty empties the other. With
    // zone "0012" and no section, the zone is cleared, both are then empty, and key and name go
    // too without a search. The search at the end is therefore reached only with both filled.
    if (Txt_Secao->Text().trimmed().isEmpty())
        Txt_Zona->setTXTUSUARIO(QString());
    if (Txt_Zona->Text().trimmed().isEmpty())
        Txt_Secao->setTXTUSUARIO(QString());
    if (Txt_Zona->Text().trimmed().isEmpty() && Txt_Secao->Text().trimmed().isEmpty()) {
        Txt_Local_Votacao_ID->clear();
        Lbl_Local_vot->clear();
        return;
    }
    Busca_Local_Votacao();
}

void Frm_Eleitor::Busca_Local_Votacao()
{
    if (localVotacaoFaltando)
        return;
    const QString zona = Txt_Zona->Text().trimmed(), secao = Txt_Secao->Text().trimmed();
    if (zona.isEmpty() || secao.isEmpty()) {
        Lbl_Local_vot->clear();
        Txt_Local_Votacao_ID->clear();
        localVotacaoFaltando = false;
        if (!secao.isEmpty())
            focar(Txt_Titulo);
        return;
    }
    bool achou = false;
    ui::ignorandoFalhas([&] {
        // Zone and section are whole numbers; they reach the database as values.
        bool okZ = false, okS = false;
        const qint64 z = zona.toLongLong(&okZ), sc = secao.toLongLong(&okS);
        if (!okZ || !okS)
            return;
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Busca_Local_Votacao"))
                               .setInt(QStringLiteral("pzona"), z)
                               .setInt(QStringLiteral("psecao"), sc)
                               .open();
        if (rs.EOF_())
            return;
        achou = true;
        Lbl_Local_vot->setText(rs.text(QStringLiteral("LOCAL_VOTACAO")) + QLatin1Char(' '));
        Txt_Local_Votacao_ID->setText(rs.text(QStringLiteral("ID_LOCAL_VOTACAO")));
    });
    if (achou) {
        localVotacaoFaltando = false;
        focar(Txt_Titulo);
        return;
    }
    localVotacaoFaltando = true;
    const ui::Resposta r = ui::msgBox(QStringLiteral("Zona e seção não cadastrada!, Deseja cadastrar?"),
                                      ui::Icone::Pergunta, QStringLiteral("Mensagem de Sistema"), ui::Botoes::SimNao);
    if (r == ui::Resposta::Sim) {
        reference::Frm_Local_Votacao *l = nullptr;
        ui::ignorandoFalhas([&] { l = ui::Janelas::paraExibir<reference::Frm_Local_Votacao>(); });
        if (!l) {
            // The editor is open lower in the stack (refused): the typed pair stays.
            localVotacaoFaltando = false;
            focar(Txt_Titulo);
            return;
        }
        reference::Modo_Pesquisa = reference::kModoEscolhaLocal;
        ui::ignorandoFalhas([&] {
            entregarLocalAqui(this);
            l->Txt_Zona->setText(zona);
            l->Txt_Secao->setText(secao);
            ui::Janelas::exibir(l);
        });
        reference::Frm_Local_Votacao::definirEntrega({});
        localVotacaoFaltando = false;
        Busca_Local_Votacao();
        return;
    }
    Lbl_Local_vot->clear();
    Txt_Zona->setTXTUSUARIO(QString());
    Txt_Local_Votacao_ID->clear();
    Txt_Secao->setTXTUSUARIO(QString());
    localVotacaoFaltando = false;
    focar(Txt_Titulo);
}

void Frm_Eleitor::escolherLocalVotacao()
{
    reference::Frm_Local_Votacao *l = nullptr;
    ui::ignorandoFalhas([&] { l = ui::Janelas::paraExibir<reference::Frm_Local_Votacao>(); });
    if (!l)
        return;  // open lower in the stack (refused): it keeps serving the window below
    // Until the search modes are one shared value, the voting-place pick reads the
    // reference tables' own.
    reference::Modo_Pesquisa = reference::kModoEscolhaLocal;
    entregarLocalAqui(this);
    ui::ignorandoFalhas([l] { ui::Janelas::exibir(l); });
    reference::Frm_Local_Votacao::definirEntrega({});
    focar(Txt_Titulo);
}

}  // namespace jov::registry
