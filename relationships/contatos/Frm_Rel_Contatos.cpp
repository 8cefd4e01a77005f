/*
 * Lets the user narrow a report of contacts by person, contact type, sector and status, then
 * prints it. Each question has its own group of radio buttons, and three of them have a list that
 * is filled from the database when its option is chosen. The escolher methods keep buttons, bold
 * captions and lists in step. montarPedido turns the final state into a PedidoContatos with
 * command, layout, parameters and a readable description, and imprimir passes that on.
 */
#include "Frm_Rel_Contatos.h"

#include "RelacoesComum.h"

#include "Rivo_Text.h"
#include "db/Base.h"
#include "ui/Compartilhado.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jov::relationships {
namespace {

// Lists start disabled and empty; the escolher method of each one enables and fills it when its
// option is chosen.
QComboBox *lista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEnabled(false);
    return c;
}

// A list with a blank first item, then one item per row (the key as item data).
void encher(QComboBox *c, const QString &sql, const std::function<QString(const db::Recordset &)> &texto,
            const QString &chave)
{
    // The blank item goes in before the query runs, so a query that fails leaves a list holding
    // just that item, which escolhido refuses. The index is set to -1 at the end because adding to
    // an empty combo box makes the first item current.
    c->clear();
    c->addItem(QString());
    db::Recordset rs = Db_Principal().openSql(sql);
    for (; !rs.EOF_(); rs.MoveNext())
        c->addItem(texto(rs), rs.value(chave));
    c->setCurrentIndex(-1);
}

// Index -1 is no selection and 0 is the blank item, so real rows start at 1. A row whose key is
// null counts as not chosen, since it could not filter anything.
bool escolhido(const QComboBox *c) { return c->currentIndex() > 0 && !c->currentData().isNull(); }

}  // namespace

Frm_Rel_Contatos::Frm_Rel_Contatos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Rel_Contatos"));
    setWindowTitle(QStringLiteral("Relatório de contatos realizados"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(5955), ui::twips(7335));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 4);
    lay->setSpacing(2);
    // Compact frames, so every choice fits the window's designed height.
    auto compacto = [](QVBoxLayout *l) {
        l->setContentsMargins(6, 2, 6, 2);
        l->setSpacing(1);
    };

    // Each question gets its own group box as parent for its options, because Qt's radio buttons
    // exclude each other among siblings. Under one shared parent, choosing a status would uncheck
    // the person.
    auto *pessoa = new QGroupBox(this);
    pessoa->setObjectName(QStringLiteral("Frame4"));
    auto *lp = new QVBoxLayout(pessoa);
    compacto(lp);
    OPT_P_1 = opcao(pessoa, "OPT_P_1", QStringLiteral("Contatos desta pessoa:"));
    Txt_Nome = new Rivo_Text(pessoa);
    Txt_Nome->setObjectName(QStringLiteral("Txt_Nome"));
    Txt_Nome->setALABEL(QStringLiteral("Nome"));
    Txt_Nome->setBackColor(ui::corVB(0xE0E0E0));
    Txt_Nome->setEnabled(false);
    Txt_Nome->setMinimumHeight(Txt_Nome->sizeHint().height());
    // Holds the person's key for the first option. definirPessoa sets it together with the visible
    // name; the key goes into the query and the name into the description.
    Txtcod = new QLineEdit(pessoa);
    Txtcod->setObjectName(QStringLiteral("Txtcod"));
    Txtcod->hide();
    OPT_P_2 = opcao(pessoa, "OPT_P_2", QStringLiteral("Todas as pessoas relacionadas com o vinculo:"));
    Cbo_Vinculado = lista(pessoa, "Cbo_Vinculado");
    OPT_P_3 = opcao(pessoa, "OPT_P_3", QStringLiteral("Todas as pessoas contactadas"));
    // The element type is spelled out because the pointers are of different classes and could not
    // be deduced to one common type.
    for (QWidget *w : std::initializer_list<QWidget *>{OPT_P_1, Txt_Nome, OPT_P_2, Cbo_Vinculado, OPT_P_3})
        lp->addWidget(w);
    lay->addWidget(pessoa);

    auto *tipo = new QGroupBox(QStringLiteral("Tipo do contato"), this);
    tipo->setObjectName(QStringLiteral("Frame1"));
    auto *lt = new QVBoxLayout(tipo);
    compacto(lt);
    OPT_TP_1 = opcao(tipo, "OPT_TP_1", QStringLiteral("Tipo de contato:"));
    Cbo_Tipo_Contato = lista(tipo, "Cbo_Tipo_Contato");
    OPT_TP_2 = opcao(tipo, "OPT_TP_2", QStringLiteral("Todos os tipos de contatos"));
    lt->addWidget(OPT_TP_1);
    lt->addWidget(Cbo_Tipo_Contato);
    lt->addWidget(OPT_TP_2);
    lay->addWidget(tipo);

    auto *setor = new QGroupBox(QStringLiteral("Setor / Responsável"), this);
    setor->setObjectName(QStringLiteral("Frame2"));
    auto *ls = new QVBoxLayout(setor);
    compacto(ls);
    Opt_SETOR = opcao(setor, "Opt_SETOR", QStringLiteral("Setor / responsável"));
    Cbo_setor = lista(setor, "Cbo_setor");
    Opt_SETOR_TODOS = opcao(setor, "Opt_SETOR_TODOS", QStringLiteral("Todos os setores / responsáveis"));
    ls->addWidget(Opt_SETOR);
    ls->addWidget(Cbo_setor);
    ls->addWidget(Opt_SETOR_TODOS);
    lay->addWidget(setor);

    auto *status = new QGroupBox(QStringLiteral("Status"), this);
    status->setObjectName(QStringLiteral("Frame3"));
    auto *lst = new QVBoxLayout(status);
    compacto(lst);
    OPT_ST_1 = opcao(status, "OPT_ST_1", QStringLiteral("Sem pendências  (Todos os contatos \"OK\")"));
    OPT_ST_2 = opcao(status, "OPT_ST_2", QStringLiteral("Pendências (Todos os contatos\"PENDENTES\")"));
    OPT_ST_3 = opcao(status, "OPT_ST_3", QStringLiteral("Todas os tipos de contatos (\"OK e PENDENTES\")"));
    lst->addWidget(OPT_ST_1);
    lst->addWidget(OPT_ST_2);
    lst->addWidget(OPT_ST_3);
    lay->addWidget(status);

    auto *botoes = new QHBoxLayout;
    Command6 = new ui::QuindleButton(QStringLiteral("Visualizar e imprimir Relatórios"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    // A push button in a dialog is otherwise an auto-default button, which Enter could press while
    // the user is in another field.
    Command6->setAutoDefault(false);
    BT_Sair = new ui::QuindleButton(QStringLiteral("Sair"), this);
    BT_Sair->setObjectName(QStringLiteral("BT_Sair"));
    BT_Sair->setToolTip(QStringLiteral("Sair (ESC)"));
    BT_Sair->setAutoDefault(false);
    botoes->addWidget(Command6, 1);
    botoes->addWidget(BT_Sair);
    lay->addLayout(botoes);

    // clicked is used because it comes from the user, not from setChecked, so the methods can
    // check buttons without calling themselves again.
    connect(OPT_P_1, &QAbstractButton::clicked, this, [this] { escolherPessoa(1); });
    connect(OPT_P_2, &QAbstractButton::clicked, this, [this] { escolherPessoa(2); });
    connect(OPT_P_3, &QAbstractButton::clicked, this, [this] { escolherPessoa(3); });
    connect(OPT_TP_1, &QAbstractButton::clicked, this, [this] { escolherTipo(true); });
    connect(OPT_TP_2, &QAbstractButton::clicked, this, [this] { escolherTipo(false); });
    connect(Opt_SETOR, &QAbstractButton::clicked, this, [this] { escolherSetor(true); });
    connect(Opt_SETOR_TODOS, &QAbstractButton::clicked, this, [this] { escolherSetor(false); });
    connect(OPT_ST_1, &QAbstractButton::clicked, this, [this] { escolherStatus(1); });
    connect(OPT_ST_2, &QAbstractButton::clicked, this, [this] { escolherStatus(2); });
    connect(OPT_ST_3, &QAbstractButton::clicked, this, [this] { escolherStatus(3); });
    connect(Command6, &QAbstractButton::clicked, this, &Frm_Rel_Contatos::imprimir);
    connect(BT_Sair, &QAbstractButton::clicked, this, &QDialog::close);
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));

    // The opening state is this person, all types, all sectors, any status. setChecked does not
    // emit clicked, so the bold captions are set here by hand and no list is queried yet.
    OPT_P_1->setChecked(true);
    negrito(OPT_P_1, true);
    OPT_TP_2->setChecked(true);
    negrito(OPT_TP_2, true);
    Opt_SETOR_TODOS->setChecked(true);
    negrito(Opt_SETOR_TODOS, true);
    OPT_ST_3->setChecked(true);
    negrito(OPT_ST_3, true);
    ui::Centraliza_Form(this);
}

void Frm_Rel_Contatos::definirPessoa(const QString &codigo, const QString &nome)
{
    Txtcod->setText(codigo);
    Txt_Nome->setText(nome);
}

// Joins Eleitor to itself: Eleitor_1 is the person that another row names in Cabo_eleitoral. Only
// those named by someone with a row in Relacao are listed, and GROUP BY removes repeats. If two
// people with contacts both name the same third one, that one appears once.
void Frm_Rel_Contatos::preencherVinculados()
{
    encher(Cbo_Vinculado,
           QStringLiteral("SELECT Eleitor_1.Nome, Eleitor_1.Cod_eleitor "
                          " FROM (Eleitor INNER JOIN Eleitor AS Eleitor_1 ON Eleitor.Cabo_eleitoral = Eleitor_1.Cod_eleitor) "
                          "INNER JOIN Relacao ON Eleitor.Cod_eleitor = Relacao.Id_Eleitor "
                          " GROUP BY Eleitor_1.Nome, Eleitor_1.Cod_eleitor  ORDER BY Eleitor_1.Nome"),
           [](const db::Recordset &rs) { return rs.text(QStringLiteral("nome")); }, QStringLiteral("Cod_eleitor"));
}

// The join with Relacao limits the list to types in use, so a type without contacts is not
// offered.
void Frm_Rel_Contatos::preencherTipos()
{
    encher(Cbo_Tipo_Contato,
           QStringLiteral("SELECT TAB_SIT_CONTATO.ID, TAB_SIT_CONTATO.Descr"
                          " FROM TAB_SIT_CONTATO INNER JOIN Relacao ON TAB_SIT_CONTATO.ID = Relacao.OPT"
                          " GROUP BY TAB_SIT_CONTATO.ID, TAB_SIT_CONTATO.Descr;"),
           [](const db::Recordset &rs) { return rs.text(QStringLiteral("Descr")); }, QStringLiteral("ID"));
}

// Lists the sectors that contacts in Relacao were passed to, each shown as description, slash and
// responsible person, with ID_sr as the key.
void Frm_Rel_Contatos::preencherSetores()
{
    encher(Cbo_setor,
           QStringLiteral("SELECT Tab_Setor.ID_sr, Tab_Setor.Descr_sr, Tab_Setor.Responsavel_sr"
                          " FROM Relacao INNER JOIN Tab_Setor ON Relacao.Enc_PARA = Tab_Setor.ID_sr"
                          " GROUP BY Tab_Setor.ID_sr, Tab_Setor.Descr_sr, Tab_Setor.Responsavel_sr"),
           [](const db::Recordset &rs) {
               return rs.text(QStringLiteral("descr_sr")) + QStringLiteral(" / ") + rs.text(QStringLiteral("Responsavel_sr"));
           },
           QStringLiteral("ID_sr"));
}

// Takes 1 to 3, matching the captions' order. Qt does not let the checked button of a group be
// unchecked directly, so the old choice is released when the loop checks the new one. The
// linked-person list is read again each time option 2 is chosen.
void Frm_Rel_Contatos::escolherPessoa(int opcao)
{
    QRadioButton *o[3] = {OPT_P_1, OPT_P_2, OPT_P_3};
    for (int i = 0; i < 3; ++i) {
        o[i]->setChecked(i + 1 == opcao);
        negrito(o[i], i + 1 == opcao);
    }
    if (opcao == 2) {
        Cbo_Vinculado->setEnabled(true);
        ui::ignorandoFalhas([this] { preencherVinculados(); });
        ui::Foca_Controle(Cbo_Vinculado);
    } else {
        // Clearing the list also drops its selection, so no earlier key remains while another
        // option is active.
        Cbo_Vinculado->setEnabled(false);
        Cbo_Vinculado->clear();
    }
}

// Choosing one type reloads the list with nothing selected, so an earlier pick has to be made
// again. Choosing all types keeps the rows but removes the selection and disables the list.
void Frm_Rel_Contatos::escolherTipo(bool umTipo)
{
    (umTipo ? OPT_TP_1 : OPT_TP_2)->setChecked(true);
    negrito(OPT_TP_1, umTipo);
    negrito(OPT_TP_2, !umTipo);
    if (umTipo) {
        Cbo_Tipo_Contato->setEnabled(true);
        ui::ignorandoFalhas([this] { preencherTipos(); });
        ui::Foca_Controle(Cbo_Tipo_Contato);
    } else {
        Cbo_Tipo_Contato->setEnabled(false);
        Cbo_Tipo_Contato->setCurrentIndex(-1);
    }
}

void Frm_Rel_Contatos::escolherSetor(bool umSetor)
{
    (umSetor ? Opt_SETOR : Opt_SETOR_TODOS)->setChecked(true);
    if (umSetor) {
        negrito(Opt_SETOR, true);
        negrito(Opt_SETOR_TODOS, false);
        Cbo_setor->setEnabled(true);
        // The list comes back with nothing selected, which is allowed here: montarPedido then
        // sends key 0 instead of asking for a sector.
        ui::ignorandoFalhas([this] { preencherSetores(); });
        ui::Foca_Controle(Cbo_setor);
    } else {
        Cbo_setor->setCurrentIndex(-1);
    }
}

// Only the chosen button is checked, and Qt releases the other two; the bold caption has to be set
// on all three.
void Frm_Rel_Contatos::escolherStatus(int opcao)
{
    QRadioButton *o[3] = {OPT_ST_1, OPT_ST_2, OPT_ST_3};
    for (int i = 0; i < 3; ++i) {
        if (i + 1 == opcao)
            o[i]->setChecked(true);
        negrito(o[i], i + 1 == opcao);
    }
}

// Resets p first, so a refused request leaves it empty and nothing from an earlier one remains. A
// linked person or a single type must be picked from its list before the request is built. Each
// question then gives one parameter value and one piece of the description.
bool Frm_Rel_Contatos::montarPedido(PedidoContatos &p)
{
    p = PedidoContatos{};
    if (OPT_P_2->isChecked() && !escolhido(Cbo_Vinculado)) {
        ui::msgBox(QStringLiteral("Favor Preencher o Nome vinculado !!!"), ui::Icone::Informacao);
        ui::Foca_Controle(Cbo_Vinculado);
        return false;
    }
    if (OPT_TP_1->isChecked() && !escolhido(Cbo_Tipo_Contato)) {
        ui::msgBox(QStringLiteral("Favor Preencher o tipo do contato  !!!"), ui::Icone::Informacao);
        ui::Foca_Controle(Cbo_Tipo_Contato);
        return false;
    }
    QString d;
    QString pcod;
    if (OPT_P_1->isChecked()) {
        pcod = Txtcod->text().trimmed();
        d += QStringLiteral(" + Pessoa = ") + Txt_Nome->Text();
    } else if (OPT_P_2->isChecked()) {
        pcod = Cbo_Vinculado->currentData().toString();
        p.vinculado = Cbo_Vinculado->currentText();
        d += QStringLiteral(" + Vinculado = ") + p.vinculado;
    } else {
        pcod = kTodos;
        d += QStringLiteral(" + Todas as pessoas");
    }
    QString popt;
    if (OPT_TP_1->isChecked()) {
        popt = Cbo_Tipo_Contato->currentData().toString();
        d += QStringLiteral(" + Tipo do contato = ") + Cbo_Tipo_Contato->currentText();
    } else {
        popt = kTodos;
        d += QStringLiteral(" + Todos os Tipos de contato");
    }
    QString penc;
    if (Opt_SETOR->isChecked()) {
        if (escolhido(Cbo_setor)) {
            penc = Cbo_setor->currentData().toString();
            d += QStringLiteral(" + Setor\\Responsável = ") + Cbo_setor->currentText();
        } else {
            penc = QStringLiteral("0");  // the contacts passed to nobody
        }
    } else {
        penc = kTodos;
        d += QStringLiteral(" + Todos os Setores\\Responsáveis");
    }
    QString pexec;
    QRadioButton *st = OPT_ST_1->isChecked() ? OPT_ST_1 : OPT_ST_2->isChecked() ? OPT_ST_2 : OPT_ST_3;
    // Following the captions, the finished contacts are asked for with -1 and the pending ones
    // with 0; the third option puts no limit on the status.
    pexec = st == OPT_ST_1 ? QStringLiteral("-1") : st == OPT_ST_2 ? QStringLiteral("0") : kTodos;
    // The button's own caption goes into the description, so changing the caption also changes
    // that text.
    d += QStringLiteral(" + Status = ") + st->text();

    p.descricao = d;
    // Command, layout and parameter list belong together. With the opening choices the request is
    // Teste_1 on Dr_Contatos, with the person's key in pcod and kTodos in the other three
    // parameters.
    if (OPT_P_2->isChecked()) {
        p.comando = QStringLiteral("Teste_2");
        p.layout = QStringLiteral("Dr_Relacao");
        p.parametros = {{QStringLiteral("pcod"), pcod}, {QStringLiteral("popt"), popt}, {QStringLiteral("pExecutado"), pexec}};
    } else {
        p.comando = QStringLiteral("Teste_1");
        p.layout = QStringLiteral("Dr_Contatos");
        p.parametros = {{QStringLiteral("pcod"), pcod}, {QStringLiteral("popt"), popt},
                        {QStringLiteral("pExecutado"), pexec}, {QStringLiteral("pEnc_PARA"), penc}};
    }
    return true;
}

// Texto_Ordenacao is shared with code outside this class. It is cleared first, so a refused
// request leaves no description from an earlier report, and it is set before imprimirContatos
// runs.
void Frm_Rel_Contatos::imprimir()
{
    ui::Texto_Ordenacao.clear();
    PedidoContatos p;
    if (!montarPedido(p))
        return;
    ui::Texto_Ordenacao = p.descricao;
    imprimirContatos(p);
}

}  // namespace jov::relationships
