/*
 * Runs the contacts window: two lists of pending and resolved contacts, and a page where one
 * contact is entered, changed or deleted for one person. Double-clicking a list row puts the
 * contact's id in the hidden Txt_Nota, and saiNota loads it and switches Modo_Edicao to "ALT";
 * cancelar returns everything to "INC". The person is a code and a name that must agree, so
 * nomeDoCodigo_ and codigoDoNome_ remember the last pair known to match, and salvar looks the
 * person up again if either box differs from it. While preenchendo_ is true the code itself is
 * writing the boxes, and their lookups stay quiet.
 */
#include "Frm_Relacionamentos.h"

#include "RelacoesComum.h"
#include "Frm_Rel_Contatos.h"
#include "Frm_Tabela.h"
#include "Rivo_Text.h"
#include "db/Base.h"
#include "eleitor/AbrirPessoa.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/Pesquisa.h"
#include "shell/Frm_Principal.h"
#include "shell/Sessao.h"
#include "ui/Compartilhado.h"
#include "ui/Completar.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <type_traits>

namespace jov::relationships {
namespace {

const QString kStatus = QStringLiteral("De 2 Cliques em cima do contato para visualizar ou alterar");
const QString kNaoEncontrada = QStringLiteral("Pessoa Não encontrada");

void info(const QString &texto) { ui::msgBox(texto, ui::Icone::Informacao); }

Rivo_Text *rivo(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *r = new Rivo_Text(pai);
    r->setObjectName(QLatin1String(nome));
    r->setALABEL(legenda);
    return r;
}

// A multi-line box of at most `max` characters whose counter shows what is left.
QPlainTextEdit *textoLimitado(QWidget *pai, const char *nome, QLabel *contador, int max)
{
    auto *t = new QPlainTextEdit(pai);
    t->setObjectName(QLatin1String(nome));
    t->setTabChangesFocus(true);
    // The box is its own connection context, so the handler goes away with it. The counter is a
    // bare pointer and has to live as long as the box; here both are children of the same frame.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t, contador, max] {
        const QString s = t->toPlainText();
        // The blocker keeps the inner setPlainText from calling this handler again. The cursor
        // goes to the end because setPlainText resets it to the start.
        if (s.size() > max) {
            const QSignalBlocker b(t);
            t->setPlainText(s.left(max));
            t->moveCursor(QTextCursor::End);
        }
        // Counted after the cut, so it never drops below zero: with a max of 100 and 120
        // characters pasted in, 100 stay and the label shows 0.
        contador->setText(QString::number(max - t->toPlainText().size()));
    });
    return t;
}

// Refills a list from a result set, with the row's text as the label and its key as item data. It
// ends with nothing selected, so no type or sector is chosen by default, and refilling a list
// drops the user's current choice.
void encher(QComboBox *c, const db::Recordset &rs, const std::function<QString(const db::Recordset &, int)> &texto,
            const QString &colChave)
{
    c->clear();
    const int k = rs.columnIndex(colChave);
    for (int i = 0; i < rs.RecordCount(); ++i)
        c->addItem(texto(rs, i), rs.at(i, k));
    c->setCurrentIndex(-1);
}

// Finds the position of a key among the item data. The -1 for a missing key can go straight to
// setCurrentIndex, which then shows no selection, as happens when a contact refers to a type that
// has since been removed.
int itemDaChave(const QComboBox *c, qint64 chave)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toLongLong() == chave)
            return i;
    return -1;
}

// Falhou is kept apart from NaoAchou because callers treat them differently: a missing person may
// clear fields, while a failed read says nothing about the person and must leave the fields alone.
enum class Busca { Achou, NaoAchou, Falhou };

// Reads `coluna` of the first person `consulta` gives for `valor`. A file held by another
// workstation is no missing person: it is said so, and the caller keeps its fields; any other
// failure is said too when `aoGravar` (the save stops on it).
template <class T>
Busca buscarPessoa(const QString &consulta, const QString &parametro, const QString &valor, const QString &coluna,
                   T &resultado, bool aoGravar = false)
{
    try {
        const db::Recordset rs = Db_Principal().query(consulta).setText(parametro, valor).open();
        if (rs.EOF_())
            return Busca::NaoAchou;
        // Only the branch that fits T is compiled, so one function can return a name as text or a
        // code as a number. The result is assigned only when a row was found; otherwise the
        // caller's variable keeps its value.
        if constexpr (std::is_same_v<T, QString>)
            resultado = rs.text(coluna);
        else
            resultado = rs.integer(coluna);
        return Busca::Achou;
    } catch (const db::DbError &e) {
        if (e.ocupada())
            ui::msgBox(e.message(), ui::Icone::Critico);
        else if (aoGravar)
            ui::msgBox(QStringLiteral("Não foi possível gravar o contato.\n") + e.message(), ui::Icone::Critico);
    } catch (const std::exception &) {
    }
    return Busca::Falhou;
}

// The reason of a failed write (a file held by another workstation says so in its own words).
QString falha(const db::DbError &e) { return e.message(); }

}  // namespace

Frm_Relacionamentos::Frm_Relacionamentos(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Relacionamentos"), QStringLiteral("Contatos"));
    setFixedSize(ui::twips(9795), ui::twips(7695));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 2);
    lay->setSpacing(2);
    auto *cabecalho = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Memória política"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    {
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSize(12);
        titulo->setFont(f);
    }
    auto *nota = new QLabel(QStringLiteral("Cadastre todo contato, pedido e reclamação com seus eleitores. "
                                           "Servirá para possíveis lembranças e tarefas."),
                            this);
    nota->setObjectName(QStringLiteral("Label2"));
    nota->setWordWrap(true);
    {
        QFont f = nota->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        nota->setFont(f);
    }
    cabecalho->addWidget(titulo);
    cabecalho->addWidget(nota, 1);
    lay->addLayout(cabecalho);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    lay->addWidget(SSTab1, 1);
    auto *pPend = new QWidget(SSTab1);
    auto *pRes = new QWidget(SSTab1);
    auto *pCont = new QWidget(SSTab1);
    SSTab1->addTab(pPend, QStringLiteral(" Pendentes"));
    SSTab1->addTab(pRes, QStringLiteral(" Resolvidos"));
    SSTab1->addTab(pCont, QStringLiteral("Contatos"));
    Grid_Pendencias = new ui::GradeLista(pPend);
    Grid_Pendencias->setObjectName(QStringLiteral("Grid_Pendencias"));
    (new QVBoxLayout(pPend))->addWidget(Grid_Pendencias);
    Grid_Tarefas = new ui::GradeLista(pRes);
    Grid_Tarefas->setObjectName(QStringLiteral("Grid_Tarefas"));
    (new QVBoxLayout(pRes))->addWidget(Grid_Tarefas);

    auto *lc = new QVBoxLayout(pCont);
    lc->setContentsMargins(3, 2, 3, 2);
    lc->setSpacing(2);
    auto *quadroPessoa = new QGroupBox(QStringLiteral("Pessoa contactada"), pCont);
    quadroPessoa->setObjectName(QStringLiteral("Frame1"));
    auto *qp = new QHBoxLayout(quadroPessoa);
    qp->setContentsMargins(4, 0, 4, 2);
    Txtcod = rivo(quadroPessoa, "Txtcod", QStringLiteral("Cod"));
    Txtcod->setNUMERICO(true);
    Txtcod->setMaxLength(18);  // every code a person can have
    Txtcod->setFixedWidth(ui::twips(1100));
    Txt_Nome = rivo(quadroPessoa, "Txt_Nome", QStringLiteral("Nome"));
    Txt_Nome->setToolTipText(QStringLiteral("Nome completo"));
    Bt_Pesquisa_Material = ui::botaoLegenda(quadroPessoa, QStringLiteral("Bt_Pesquisa_Material"), QStringLiteral("..."), QStringLiteral("Pesquisa pessoa"));
    Bt_Pesquisa_Material->setFixedWidth(32);
    qp->addWidget(Txtcod);
    qp->addWidget(Txt_Nome, 1);
    qp->addWidget(Bt_Pesquisa_Material, 0, Qt::AlignBottom);
    lc->addWidget(quadroPessoa);

    auto *quadro = new QGroupBox(pCont);
    quadro->setObjectName(QStringLiteral("Frame2"));
    auto *g = new QGridLayout(quadro);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    auto *dataTipo = new QHBoxLayout;
    dataTipo->addWidget(new QLabel(QStringLiteral("Data:"), quadro));
    Txt_Data = new ui::Tessid(quadro);
    Txt_Data->setObjectName(QStringLiteral("Txt_Data"));
    Txt_Data->setFixedWidth(ui::twips(1300));
    dataTipo->addWidget(Txt_Data);
    dataTipo->addSpacing(12);
    dataTipo->addWidget(new QLabel(QStringLiteral("Tipo do contato:"), quadro));
    auto *tipo = dataTipo;
    Cbo_Tipo_Contato = new QComboBox(quadro);
    Cbo_Tipo_Contato->setObjectName(QStringLiteral("Cbo_Tipo_Contato"));
    Bt_Inclui_Tipo = ui::botaoLegenda(quadro, QStringLiteral("SSCommand2"), QStringLiteral("+"), QStringLiteral("Inclui novo"));
    Bt_Inclui_Tipo->setFixedWidth(28);
    tipo->addWidget(Cbo_Tipo_Contato, 1);
    tipo->addWidget(Bt_Inclui_Tipo);
    g->addLayout(dataTipo, 0, 0, 1, 2);
    auto *rotAssunto = new QHBoxLayout;
    rotAssunto->addWidget(new QLabel(QStringLiteral("Assunto / Solicitação"), quadro));
    rotAssunto->addStretch();
    Lbl_cont = new QLabel(QString::number(kMaxTexto), quadro);
    Lbl_cont->setObjectName(QStringLiteral("Lbl_cont"));
    rotAssunto->addWidget(Lbl_cont);
    g->addLayout(rotAssunto, 2, 0, 1, 2);
    Txtobs = textoLimitado(quadro, "Txtobs", Lbl_cont, kMaxTexto);
    Txtobs->setFixedHeight(ui::twips(560));
    g->addWidget(Txtobs, 3, 0, 1, 2);
    auto *rotSolucao = new QHBoxLayout;
    rotSolucao->addWidget(new QLabel(QStringLiteral("Narrativa da solução / Motivo"), quadro));
    rotSolucao->addStretch();
    Label8 = new QLabel(QString::number(kMaxTexto), quadro);
    Label8->setObjectName(QStringLiteral("Label8"));
    rotSolucao->addWidget(Label8);
    g->addLayout(rotSolucao, 4, 0, 1, 2);
    Txt_Solucao = textoLimitado(quadro, "Txt_Solucao", Label8, kMaxTexto);
    Txt_Solucao->setFixedHeight(ui::twips(560));
    {
        QPalette p = Txt_Solucao->palette();
        p.setColor(QPalette::Base, ui::corVB(0xFFFFC0));
        Txt_Solucao->setPalette(p);
    }
    g->addWidget(Txt_Solucao, 5, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Encaminhado para: (Setor ou pessoa responsável)"), quadro), 6, 0, 1, 2);
    auto *setor = new QHBoxLayout;
    Cbo_Setor = new QComboBox(quadro);
    Cbo_Setor->setObjectName(QStringLiteral("Cbo_Setor"));
    Bt_Inclui_Setor = ui::botaoLegenda(quadro, QStringLiteral("SSCommand3"), QStringLiteral("+"), QStringLiteral("Inclui novo"));
    Bt_Inclui_Setor->setFixedWidth(28);
    setor->addWidget(Cbo_Setor, 1);
    setor->addWidget(Bt_Inclui_Setor);
    Ck_Pen = opcao(quadro, "Ck_Pen", QStringLiteral("Pendente"), 0x0000FF);
    Ck_OK = opcao(quadro, "Ck_OK", QStringLiteral("Resolvido"), 0x008000);
    setor->addSpacing(12);
    setor->addWidget(Ck_Pen);
    setor->addWidget(Ck_OK);
    g->addLayout(setor, 7, 0, 1, 2);
    g->setColumnStretch(1, 1);
    lc->addWidget(quadro);

    auto *rotGrid = new QHBoxLayout;
    rotGrid->addWidget(new QLabel(QStringLiteral("Contatos efetuados com esta pessoa"), pCont));
    rotGrid->addStretch();
    Command2 = ui::botaoLegenda(pCont, QStringLiteral("Command2"), QStringLiteral("Agenda"), QStringLiteral("Pula para a tela de agendamento"));
    Command1 = ui::botaoLegenda(pCont, QStringLiteral("Command1"), QStringLiteral("Cadastro"), QStringLiteral("Pula para a tela de cadastro"));
    rotGrid->addWidget(Command2);
    rotGrid->addWidget(Command1);
    lc->addLayout(rotGrid);
    Grid_Relac = new ui::GradeLista(pCont);
    Grid_Relac->setObjectName(QStringLiteral("Grid_Relac"));
    lc->addWidget(Grid_Relac, 1);

    auto *baixo = new QHBoxLayout;
    baixo->setSpacing(3);
    BT_excluir = ui::botaoLegenda(this, QStringLiteral("BT_excluir"), QStringLiteral("Excluir"), QStringLiteral("Excluir"));
    SSCommand1 = ui::botaoLegenda(this, QStringLiteral("SSCommand1"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    BT_salvar = ui::botaoLegenda(this, QStringLiteral("BT_salvar"), QStringLiteral("Salvar"), QStringLiteral("Salvar (F5)"));
    BT_cancelar = ui::botaoLegenda(this, QStringLiteral("BT_cancelar"), QStringLiteral("Cancela"), QStringLiteral("Cancela (F3)"));
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"));
    for (auto *b : {BT_excluir, SSCommand1, BT_salvar, BT_cancelar, BT_Sair})
        baixo->addWidget(b);
    StatusBar1 = new QLabel(kStatus, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    baixo->addStretch(1);
    lay->addLayout(baixo);
    lay->addWidget(StatusBar1);

    Txt_Nota = new QLineEdit(this);
    Txt_Nota->setObjectName(QStringLiteral("Txt_Nota"));
    Txt_Nota->hide();

    // The person search hands its pick back here (search mode 2).
    registry::definirSaidaPesquisa(2, [](QWidget *w) {
        if (auto *c = qobject_cast<Frm_Relacionamentos *>(w))
            c->saiCodigo();
    });

    // Leaving the code box looks the person up, unless the box is being filled by the code itself.
    connect(Txtcod, &Rivo_Text::LostFocus, this, [this] {
        if (!preenchendo_)
            saiCodigo();
    });
    // The name box is watched through the application's focus signal instead of its own LostFocus,
    // because focoMudou has to know where the focus is going before it decides whether to look the
    // name up.
    connect(qApp, &QApplication::focusChanged, this, &Frm_Relacionamentos::focoMudou);
    // Name completion reads the list held by the main window, so without a main window the box
    // works as plain text.
    if (auto *p = Frm_Principal::instancia())
        ui::ativarCompletar(Txt_Nome, p->List1, [this] { return !preenchendo_; });
    connect(Bt_Pesquisa_Material, &QAbstractButton::clicked, this, &Frm_Relacionamentos::pesquisar);
    connect(Bt_Inclui_Tipo, &QAbstractButton::clicked, this, &Frm_Relacionamentos::incluiTipo);
    connect(Bt_Inclui_Setor, &QAbstractButton::clicked, this, &Frm_Relacionamentos::incluiSetor);
    connect(Ck_Pen, &QAbstractButton::clicked, this, [this] { escolherStatus(false); });
    connect(Ck_OK, &QAbstractButton::clicked, this, [this] { escolherStatus(true); });
    // Each list is read again whenever its tab is chosen, so it shows the contacts as they are
    // stored then. The contacts page needs nothing here, since its grid follows the person.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int pagina) {
        ui::ignorandoFalhas([&] {
            if (pagina == PaginaPendentes)
                Monta_Grid_Pendencias();
            else if (pagina == PaginaResolvidos)
                Monta_Grid_Tarefas();
        });
    });
    // The bounds test drops double clicks that hit no data row. Column 0 holds the contact's id in
    // all three grids, which is why one handler serves them. Rows of the first two grids also
    // switch to the contacts page; Grid_Relac is already on it.
    auto duplo = [this](ui::GradeLista *g, bool mostrarPagina) {
        connect(g, &ui::GradeLista::linhaDuploClique, this, [this, g, mostrarPagina](int l, int) {
            if (l < 0 || l >= g->linhas())
                return;
            const QString id = g->texto(l, 0);
            if (mostrarPagina)
                SSTab1->setCurrentIndex(PaginaContatos);
            carregarContato(id);
        });
    };
    duplo(Grid_Pendencias, true);
    duplo(Grid_Tarefas, true);
    duplo(Grid_Relac, false);
    connect(BT_salvar, &QAbstractButton::clicked, this, &Frm_Relacionamentos::salvar);
    connect(BT_cancelar, &QAbstractButton::clicked, this, &Frm_Relacionamentos::cancelar);
    connect(BT_excluir, &QAbstractButton::clicked, this, &Frm_Relacionamentos::excluir);
    connect(SSCommand1, &QAbstractButton::clicked, this, &Frm_Relacionamentos::imprimir);
    connect(Command2, &QAbstractButton::clicked, this, &Frm_Relacionamentos::agenda);
    connect(Command1, &QAbstractButton::clicked, this, &Frm_Relacionamentos::cadastro);
    connect(BT_Sair, &QAbstractButton::clicked, this, &QDialog::close);
    connect(Txt_Data, &ui::Tessid::LostFocus, this, &Frm_Relacionamentos::saiData);

    ui::Teclas t = ui::Teclas::padrao(this);
    t.f3 = [this] {
        cancelar();
        return true;
    };
    t.f5 = [this] {
        salvar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    // The code box shows every digit a code can have.
    ui::larguraParaMaximos(this);
    // The grids take their designed widths once their space is known.
    layout()->activate();
    // Opening.
    ui::Ampulheta ampulheta;
    ui::Centraliza_Form(this);
    Define_Grid_Lista(Grid_Pendencias);
    Define_Grid_Lista(Grid_Tarefas);
    // The two lists are filled under separate guards, so a failure in one still lets the other
    // load and the window open.
    ui::ignorandoFalhas([this] { preencherTipos(); });
    ui::ignorandoFalhas([this] { preencherSetores(); });
    Define_Grid();
    Modo_Edicao = QStringLiteral("INC");
    BT_excluir->setEnabled(false);
    // setChecked does not emit clicked, so the handler that moves the bold mark has to be called
    // by hand.
    Ck_Pen->setChecked(true);
    escolherStatus(false);
    Command2->setEnabled(Verifica_Permissao(QStringLiteral("AUT_age"), false));
    Command1->setEnabled(Verifica_Permissao(QStringLiteral("AUT_cad"), false));
    {
        // Opens on the contacts page without running the page-change handler. The tabs were added
        // before that handler was connected, so the pending and resolved lists have not been read
        // yet; that happens when their tabs are first chosen.
        const QSignalBlocker b(SSTab1);
        SSTab1->setCurrentIndex(PaginaContatos);
    }
}

// The application's focus signal must not reach a window being taken apart.
Frm_Relacionamentos::~Frm_Relacionamentos()
{
    // Qt drops the connection by itself only in the QObject base destructor. The child widgets are
    // deleted before that, in the QWidget one, and a focus change at that moment would call
    // focoMudou on a window whose own part is already gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// ---- lists and grids -----------------------------------------------------------------

void Frm_Relacionamentos::preencherTipos()
{
    encher(Cbo_Tipo_Contato, Db_Principal().openSql(QStringLiteral("SELECT * FROM TAB_SIT_CONTATO ORDER BY descr")),
           [](const db::Recordset &rs, int i) { return rs.at(i, rs.columnIndex(QStringLiteral("Descr"))).toString(); },
           QStringLiteral("id"));
}

// Shows the sector and the person in charge together as "sector / person". The id_sr kept with the
// item is what goes into Enc_PARA.
void Frm_Relacionamentos::preencherSetores()
{
    encher(Cbo_Setor, Db_Principal().openSql(QStringLiteral("SELECT * FROM TAB_Setor ORDER BY descr_sr")),
           [](const db::Recordset &rs, int i) {
               return rs.at(i, rs.columnIndex(QStringLiteral("descr_sr"))).toString() + QStringLiteral(" / ")
                      + rs.at(i, rs.columnIndex(QStringLiteral("Responsavel_sr"))).toString();
           },
           QStringLiteral("id_sr"));
}

// The two id columns get width 0: they carry keys for the double click and are not meant to be
// read. Monta_Lista fills its rows in exactly this order, so a column added or moved here must
// change there too.
void Frm_Relacionamentos::Define_Grid_Lista(ui::GradeLista *g)
{
    g->definirColunas({QStringLiteral("Id_CONTATO"), QStringLiteral("Id_Eleitor"), QStringLiteral("Data"),
                       QStringLiteral("Nome"), QStringLiteral("Responsável"), QStringLiteral("Tipo contato")},
                      {0, 0, 1000, 3200, 3000, 1000});
}

void Frm_Relacionamentos::Define_Grid()
{
    Grid_Relac->definirColunas({QStringLiteral("Id"), QStringLiteral("Status"), QStringLiteral("Data"),
                                QStringLiteral("Setor / Responsável"), QStringLiteral("Tipo Contato")},
                               {0, 1000, 1000, 3400, 1000});
}

// Fills the pending or the resolved list from a stored query that takes no person, so it covers
// everybody's contacts. The query runs before the grid is redefined; if it throws, the grid is
// left as it was.
void Frm_Relacionamentos::Monta_Lista(ui::GradeLista *g, const QString &consulta)
{
    const db::Recordset rs = Db_Principal().query(consulta).open();
    Define_Grid_Lista(g);
    const int cId = rs.columnIndex(QStringLiteral("Id_Contato")), cEl = rs.columnIndex(QStringLiteral("Id_eleitor")),
              cNome = rs.columnIndex(QStringLiteral("nome")), cSetor = rs.columnIndex(QStringLiteral("descr_sr")),
              cResp = rs.columnIndex(QStringLiteral("Responsavel_sr")), cTipo = rs.columnIndex(QStringLiteral("Descr"));
    // dateText reads from the current row, and rs is const, so a second recordset is moved along
    // in step with the index used by rs.at.
    db::Recordset cursor = rs;
    ui::ModeloGrade *m = g->modelo();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        cursor.setPosition(i);
        m->adicionarLinha({rs.at(i, cId).toString(), rs.at(i, cEl).toString(), cursor.dateText(QStringLiteral("Data")),
                           rs.at(i, cNome).toString(),
                           rs.at(i, cSetor).toString() + QStringLiteral(" / ") + rs.at(i, cResp).toString(),
                           rs.at(i, cTipo).toString()});
    }
    StatusBar1->setText(kStatus);
}

void Frm_Relacionamentos::Monta_Grid_Pendencias()
{
    Monta_Lista(Grid_Pendencias, QStringLiteral("SP_Consulta_Relac_Pendencias"));
}

void Frm_Relacionamentos::Monta_Grid_Tarefas()
{
    Monta_Lista(Grid_Tarefas, QStringLiteral("SP_Consulta_Relac_Pendencias_Executadas"));
}

// Lists the contacts of the person in the code box. With no code it returns at once and leaves the
// grid alone; emptying it is cancelar's job, through Define_Grid.
void Frm_Relacionamentos::Monta_Grid()
{
    const QString cod = Txtcod->Text().trimmed();
    if (cod.isEmpty())
        return;
    const db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Consulta_Relac"))
                                 .setText(QStringLiteral("pId_Eleitor"), cod).open();
    Define_Grid();
    db::Recordset cursor = rs;
    ui::ModeloGrade *m = Grid_Relac->modelo();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        cursor.setPosition(i);
        const bool ok = cursor.yesNo(QStringLiteral("executado"));
        const int l = m->adicionarLinha({cursor.text(QStringLiteral("Id_Contato")), ok ? QStringLiteral("OK") : QStringLiteral("Pendente"),
                                         cursor.dateText(QStringLiteral("Data")), cursor.text(QStringLiteral("descr_sr")),
                                         cursor.text(QStringLiteral("Descr"))});
        // Colours only the status cell, column 1, of the row just added.
        m->definirCorFundo(l, 1, ok ? ui::corVB(0x00FF00) : ui::corVB(0x0000FF));
    }
}

// ---- the person ----------------------------------------------------------------------

void Frm_Relacionamentos::abrirPessoa(const QString &codigo)
{
    preenchendo_ = true;
    Txtcod->setTXTUSUARIO(codigo);
    preenchendo_ = false;
    saiCodigo();
}

void Frm_Relacionamentos::saiCodigo()
{
    pessoaPorCodigo(true);
}

// Turns the code into a name and refreshes the person's grid. With avisar true, an unknown code is
// reported and the whole form is reset; with false, the call returns quietly, which lets saiNota
// show a contact whose person is gone. A failed read returns in both cases without changing a
// field.
void Frm_Relacionamentos::pessoaPorCodigo(bool avisar)
{
    const QString cod = Txtcod->Text().trimmed();
    if (cod.isEmpty())
        return;
    QString nome;
    const Busca b = buscarPessoa(QStringLiteral("SP_Eleitor_Consulta_PAR"), QStringLiteral("pCod_Eleitor"), cod,
                                 QStringLiteral("nome"), nome);
    if (b == Busca::Falhou)
        return;
    if (b == Busca::NaoAchou) {
        if (!avisar)
            return;
        info(kNaoEncontrada);
        cancelar();
        ui::Foca_Controle(Txtcod);
        return;
    }
    preenchendo_ = true;
    Txt_Nome->setTXTUSUARIO(nome);
    preenchendo_ = false;
    // From here on this code and name count as a matching pair, and neither saiNome nor
    // pessoaNaGravacao looks them up again until one is edited.
    nomeDoCodigo_ = nome;
    codigoDoNome_ = cod;
    // Moves on only if the focus is still in the code box. When the lookup runs because the user
    // left for another field, that field keeps the focus. The ancestor test is there because the
    // focus may sit on a widget inside Rivo_Text instead of on Rivo_Text itself.
    if (Txtcod->hasFocus() || (QApplication::focusWidget() && Txtcod->isAncestorOf(QApplication::focusWidget())))
        ui::proximoCampo(this);
    ui::ignorandoFalhas([this] { Monta_Grid(); });
}

// Decides whether the user has really left the name box for another field of this window. A null
// widget means the focus came from or went outside the application, and a different window()
// covers message boxes and other forms; none of these should start a lookup.
void Frm_Relacionamentos::focoMudou(QWidget *antigo, QWidget *novo)
{
    if (!antigo || !novo || !isVisible() || novo->window() != this)
        return;
    const bool saiu = antigo == Txt_Nome || Txt_Nome->isAncestorOf(antigo);
    if (!saiu || novo == Txt_Nome || Txt_Nome->isAncestorOf(novo))
        return;
    // Leaving for Exit or Cancel skips the lookup, so someone abandoning the form isn't stopped by
    // a "not found" message.
    if (novo == BT_Sair || novo == BT_cancelar)
        return;
    saiNome();
}

// Looks up a newly typed name and takes over the code it finds. A name equal to the last matched
// one is not searched again, because the search takes the first person it gets: with person 7 on
// screen and a namesake numbered 3, it could silently swap 7 for 3.
void Frm_Relacionamentos::saiNome()
{
    const QString nome = Txt_Nome->Text().trimmed();
    if (!nome.isEmpty() && nome != nomeDoCodigo_.trimmed()) {
        qint64 codigo = 0;
        const Busca b = buscarPessoa(QStringLiteral("SP_Eleitor_Consulta_nome"), QStringLiteral("Pnome"), nome,
                                     QStringLiteral("Cod_eleitor"), codigo);
        if (b == Busca::Falhou)
            return;
        if (b == Busca::NaoAchou) {
            info(kNaoEncontrada);
            // Only the name is emptied; the code box and the rest of the contact stay as they
            // were.
            preenchendo_ = true;
            Txt_Nome->setTXTUSUARIO(QString());
            preenchendo_ = false;
            return;
        }
        preenchendo_ = true;
        Txtcod->setTXTUSUARIO(QString::number(codigo));
        preenchendo_ = false;
        // The lookup by code then does the rest: it writes the stored spelling of the name,
        // records the pair and fills the grid.
        pessoaPorCodigo(true);
    }
    if (!Txt_Nome->Text().trimmed().isEmpty())
        ui::ignorandoFalhas([this] { Monta_Grid(); });
}

// Makes sure code and name belong together before a save, since F5 can be pressed while the focus
// is still in either box. It returns false when the person can't be confirmed, and salvar then
// writes nothing.
bool Frm_Relacionamentos::pessoaNaGravacao()
{
    // What the leave steps would have done had the focus left the boxes before F5: a code
    // typed over the person shown names the person of that code, a name typed over it the
    // person of that name; nobody's is refused.
    const QString codigo = Txtcod->Text().trimmed();
    const QString nome = Txt_Nome->Text().trimmed();
    // The code wins when both boxes were edited. If the matched pair has code 12 and the box now
    // says 15, person 15 is read and that name replaces whatever is in the name box. If the code
    // is still 12 and only the name differs, the name is searched and its code replaces 12.
    const bool peloCodigo = codigo != codigoDoNome_;
    if (!peloCodigo && nome == nomeDoCodigo_.trimmed())
        return true;
    QString achado;  // the name of the code, or the code of the name
    const Busca b = peloCodigo ? buscarPessoa(QStringLiteral("SP_Eleitor_Consulta_PAR"), QStringLiteral("pCod_Eleitor"),
                                              codigo, QStringLiteral("nome"), achado, true)
                               : buscarPessoa(QStringLiteral("SP_Eleitor_Consulta_nome"), QStringLiteral("Pnome"), nome,
                                              QStringLiteral("Cod_eleitor"), achado, true);
    if (b == Busca::Falhou)
        return false;
    if (b == Busca::NaoAchou) {
        info(kNaoEncontrada);
        ui::Foca_Controle(peloCodigo ? Txtcod : Txt_Nome);
        return false;
    }
    preenchendo_ = true;
    (peloCodigo ? Txt_Nome : Txtcod)->setTXTUSUARIO(achado);
    preenchendo_ = false;
    nomeDoCodigo_ = peloCodigo ? achado : nome;
    codigoDoNome_ = peloCodigo ? codigo : achado;
    return true;
}

// Opens the person search in mode 2, the mode under which the constructor registered saiCodigo, so
// a pick ends in the normal lookup by code. The mode has to be set before the search window is
// shown.
void Frm_Relacionamentos::pesquisar()
{
    ui::ignorandoFalhas([this] {
        auto *p = ui::Janelas::paraExibir<registry::Frm_Pesquisa>();
        if (!p)
            return;  // open lower in the stack: it keeps the window it serves
        ui::Modo_Pesquisa = 2;
        ui::Janelas::adotar(this);  // the pick finds its receiving window among the open ones
        ui::Janelas::exibir(p);
    });
}

// ---- a contact -----------------------------------------------------------------------

void Frm_Relacionamentos::carregarContato(const QString &id)
{
    Txt_Nota->setText(id);
    saiNota();
}

// Loads the contact whose id is in Txt_Nota into the form. An empty id only disables deletion; an
// id with no row is reported and the form is reset to a new contact.
void Frm_Relacionamentos::saiNota()
{
    const QString id = Txt_Nota->text().trimmed();
    if (id.isEmpty()) {
        BT_excluir->setEnabled(false);
        return;
    }
    db::Recordset rs;
    try {
        rs = Db_Principal().query(QStringLiteral("SP_LISTA_CONTATOS_ID")).setText(QStringLiteral("PID"), id).open();
    } catch (const std::exception &) {
        return;
    }
    if (rs.EOF_()) {
        info(QStringLiteral("Registro Não encontrado"));
        cancelar();
        return;
    }
    // From here a save updates this contact instead of adding one, and deletion becomes possible.
    BT_excluir->setEnabled(true);
    Modo_Edicao = QStringLiteral("ALT");
    preenchendo_ = true;
    Txt_Data->setText(rs.dateText(QStringLiteral("Data")));
    Cbo_Tipo_Contato->setCurrentIndex(rs.isNull(QStringLiteral("OPT")) ? -1 : itemDaChave(Cbo_Tipo_Contato, rs.integer(QStringLiteral("OPT"))));
    Txtobs->setPlainText(rs.text(QStringLiteral("Assunto")));
    Txtcod->setTXTUSUARIO(rs.text(QStringLiteral("Id_eleitor")));
    Txt_Nome->setTXTUSUARIO(rs.text(QStringLiteral("nome")));
    Txt_Solucao->setPlainText(rs.text(QStringLiteral("solucao")));
    // Zero stands for "no sector", the same value salvar writes when none is chosen.
    const qint64 setor = rs.integer(QStringLiteral("Enc_PARA"));
    Cbo_Setor->setCurrentIndex(setor ? itemDaChave(Cbo_Setor, setor) : -1);
    const bool resolvido = rs.yesNo(QStringLiteral("executado"));
    (resolvido ? Ck_OK : Ck_Pen)->setChecked(true);
    escolherStatus(resolvido);
    preenchendo_ = false;
    // The pair is taken from the contact's own row, because pessoaPorCodigo(false) leaves it
    // untouched when the person is not found.
    nomeDoCodigo_ = rs.text(QStringLiteral("nome"));
    codigoDoNome_ = Txtcod->Text().trimmed();
    // The person may have been deleted since: the contact still shows, without a name.
    pessoaPorCodigo(false);
    // Run here as well, because pessoaPorCodigo returns before its own refresh when the person is
    // missing, and the grid would keep showing the previous person's contacts.
    ui::ignorandoFalhas([this] { Monta_Grid(); });
}

// An empty date becomes today's when the box is left. A filled but invalid date is left alone here
// and refused later by salvar.
void Frm_Relacionamentos::saiData()
{
    if (Txt_Data->vazia())
        Txt_Data->setData(ui::hoje());
}

// Moves only the bold mark. The checked state is set by the click itself or by the caller, so code
// that changes the status has to do both.
void Frm_Relacionamentos::escolherStatus(bool resolvido)
{
    negrito(Ck_OK, resolvido);
    negrito(Ck_Pen, !resolvido);
}

// Checks the form, settles the person, checks the permission and then writes. Each refusal returns
// false before anything is written, and a refused field gets the focus.
bool Frm_Relacionamentos::salvar()
{
    if (Txtcod->Text().trimmed().isEmpty() || Txt_Nome->Text().trimmed().isEmpty()) {
        info(QStringLiteral("Favor preencher nome da pessoa"));
        ui::Foca_Controle(Txt_Nome);
        return false;
    }
    if (Cbo_Tipo_Contato->currentIndex() < 0) {
        info(QStringLiteral("Favor preencher o tipo do contato"));
        ui::Foca_Controle(Cbo_Tipo_Contato);
        return false;
    }
    // Today's date is filled in but the save still stops, so the user sees the date before it is
    // stored; pressing save again accepts it.
    if (Txt_Data->vazia()) {
        Txt_Data->setData(ui::hoje());
        info(QStringLiteral("Favor preencher Data da ocorrência"));
        ui::Foca_Controle(Txt_Data);
        return false;
    }
    if (!Txt_Data->data().isValid()) {
        info(QStringLiteral("Favor preencher Data da ocorrência"));
        ui::Foca_Controle(Txt_Data);
        return false;
    }
    if (Txtobs->toPlainText().trimmed().isEmpty()) {
        info(QStringLiteral("Favor preencher o asssunto"));
        ui::Foca_Controle(Txtobs);
        return false;
    }
    // Placed after the checks that need no database, and before the code is read below, because it
    // may replace the code in the box.
    if (!pessoaNaGravacao())
        return false;
    const QString codigo = Txtcod->Text().trimmed();
    // Anything other than "ALT" counts as a new contact. The flag picks the permission, the stored
    // command and whether the id is sent.
    const bool novo = Modo_Edicao != QLatin1String("ALT");
    if (!Verifica_Permissao(novo ? QStringLiteral("AUT_Con_INC") : QStringLiteral("AUT_Con_ALT")))
        return false;
    db::WriteResult r;
    try {
        db::Query q = Db_Principal().query(novo ? QStringLiteral("SP_Insert_Contatos") : QStringLiteral("SP_ATUALIZA_Contatos"));
        if (!novo)
            q.setText(QStringLiteral("pId_Contato"), Txt_Nota->text().trimmed());
        q.setText(QStringLiteral("pId_Eleitor"), codigo)
            .setDate(QStringLiteral("Pdata"), Txt_Data->Text())
            .setInt(QStringLiteral("Popt"), Cbo_Tipo_Contato->currentData().toLongLong())
            .setText(QStringLiteral("pAssunto"), Txtobs->toPlainText().trimmed())
            .setInt(QStringLiteral("pEnc_PARA"), Cbo_Setor->currentIndex() >= 0 ? Cbo_Setor->currentData().toLongLong() : 0)
            .setText(QStringLiteral("psolucao"), Txt_Solucao->toPlainText().trimmed())
            .setBool(QStringLiteral("pexecutado"), Ck_OK->isChecked());
        r = q.execute(db::WriteMode::FailOnError);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível gravar o contato; nada foi gravado.\n") + falha(e), ui::Icone::Critico);
        return false;
    }
    // The command ran but touched no row, as when the contact being changed was deleted in the
    // meantime. The form keeps its contents, so the text is not lost.
    if (r.rowsChanged == 0) {
        ui::msgBox(QStringLiteral("Este contato não existe mais na base de dados; nada foi alterado."), ui::Icone::Informacao);
        return false;
    }
    ui::msgBox(novo ? QStringLiteral("Registro cadastrado com Sucesso !!!") : QStringLiteral("Registro Alterado com Sucesso !!!"),
               ui::Icone::Nenhum, QStringLiteral("Mensagem"));
    // Also returns the window to insert mode, so the next save cannot overwrite the contact just
    // stored.
    cancelar();
    return true;
}

// Puts the window back to a new, pending contact with no person. Besides the Cancel button and F3,
// it runs after a save or a deletion and when a contact or a person is not found. The remembered
// pair is cleared with the boxes, so the next person typed is looked up even if it is the same
// one.
void Frm_Relacionamentos::cancelar()
{
    preenchendo_ = true;
    ui::Limpa_Campos(this);
    preenchendo_ = false;
    nomeDoCodigo_.clear();
    codigoDoNome_.clear();
    Define_Grid();
    BT_excluir->setEnabled(false);
    Modo_Edicao = QStringLiteral("INC");
    SSTab1->setCurrentIndex(PaginaContatos);
    Ck_Pen->setChecked(true);
    escolherStatus(false);
    ui::Foca_Controle(Txtcod);
}

// Deletes the loaded contact. The permission is checked before the question, so a user without it
// is never asked to confirm.
bool Frm_Relacionamentos::excluir()
{
    const QString id = Txt_Nota->text().trimmed();
    if (id.isEmpty())
        return false;
    if (!Verifica_Permissao(QStringLiteral("AUT_Con_Exc")))
        return false;
    if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta, QStringLiteral("Exclusão"),
                   ui::Botoes::SimNao)
        != ui::Resposta::Sim)
        return false;
    db::WriteResult r;
    try {
        r = Db_Principal().query(QStringLiteral("SP_EXCLUI_CONTATO")).setText(QStringLiteral("PID"), id)
                .execute(db::WriteMode::FailOnError);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível excluir o contato.\n") + falha(e), ui::Icone::Critico);
        return false;
    }
    // The contact was already gone. The form is reset all the same, since it shows something that
    // no longer exists, but the result is false.
    if (r.rowsChanged == 0)
        ui::msgBox(QStringLiteral("Este contato não existe mais na base de dados; nada foi excluído."), ui::Icone::Informacao);
    cancelar();
    return r.rowsChanged > 0;
}

// ---- other windows -------------------------------------------------------------------

void Frm_Relacionamentos::incluiTipo()
{
    // The callback reads the list again so a new type shows up. Because encher ends with no
    // selection, a type chosen earlier has to be picked again.
    reference::Inclui_Novo(QStringLiteral("Frm_Contatos"), [this] { ui::ignorandoFalhas([this] { preencherTipos(); }); });
    ui::Foca_Controle(Cbo_Tipo_Contato);
}

void Frm_Relacionamentos::incluiSetor()
{
    reference::Inclui_Novo(QStringLiteral("Frm_Setor"), [this] { ui::ignorandoFalhas([this] { preencherSetores(); }); });
    ui::Foca_Controle(Cbo_Setor);
}

// Hands the current person to the report window before showing it. The code is what is required,
// although the message and the focus point to the name box, where a person can also be found.
void Frm_Relacionamentos::imprimir()
{
    if (Txtcod->Text().trimmed().isEmpty()) {
        info(QStringLiteral("Favor Preencher o Nome da pessoa !!!"));
        ui::Foca_Controle(Txt_Nome);
        return;
    }
    ui::ignorandoFalhas([this] {
        auto *r = ui::Janelas::paraExibir<Frm_Rel_Contatos>();
        if (!r)
            return;
        r->definirPessoa(Txtcod->Text(), Txt_Nome->Text());
        ui::Janelas::exibir(r);
    });
}

void Frm_Relacionamentos::agenda()
{
    ui::ignorandoFalhas([this] { novoAgendamento(Txt_Nome->Text()); });
}

// Opens the registration window for the person in the code box. An empty or non-numeric code does
// nothing.
void Frm_Relacionamentos::cadastro()
{
    qint64 codigo = 0;
    bool ok = false;
    codigo = Txtcod->Text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    // The qualifier is needed: inside this class a plain abrirPessoa would find the member
    // function, which loads a person into this window instead.
    ui::ignorandoFalhas([&] { registry::abrirPessoa(codigo); });
}

JOV_REGISTRA_JANELA(Frm_Relacionamentos);

}  // namespace jov::relationships
