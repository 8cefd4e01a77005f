/*
 * Runs the agenda window: a calendar picks a day, one grid lists that day's entries, and two
 * smaller grids count the month's events by date and by type. The calendar's selected date is the
 * state that the queries, the title and the entry window work from, while Mes_Exibido remembers
 * which month the two counts belong to. The "X" in the first column of the day grid is the only
 * record of the marked entry, and editing, deleting and jumping all start from it. Most database
 * work runs inside passo, which turns an exception into a message.
 */
#include "Frm_Agenda.h"

#include "AgendaAutomatica.h"
#include "Frm_Agenda_Inclui.h"
#include "Frm_Agenda_Print.h"
#include "RelacoesComum.h"
#include "Murelon.h"
#include "db/Base.h"
#include "pesquisa/Pesquisa.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace jov::relationships {

namespace {

// Colours are written blue, green, red: 0x00FFFF has no blue and full green and red, which is
// yellow, and 0x0000FF is pure red.
const QColor kCinza = ui::corVB(0xE0E0E0);
const QColor kBranco = ui::corVB(0xFFFFFF);
const QColor kAmarelo = ui::corVB(0x00FFFF);
const QColor kVerde = ui::corVB(0xC0FFC0);
const QColor kAmareloClaro = ui::corVB(0xC0FFFF);
const QColor kVermelho = ui::corVB(0x0000FF);

// Alternating row colours of one grid: the first row takes the second colour of the pair.
class Alternancia {
public:
    Alternancia(QColor primeira, QColor segunda) : a_(primeira), b_(segunda) {}
    // Returns the colour for the next row and flips the state. With grey and white as the pair,
    // the rows come out white, grey, white and so on; a new object for each filling restarts the
    // pattern.
    QColor proxima()
    {
        const QColor c = marcada_ ? a_ : b_;
        marcada_ = !marcada_;
        return c;
    }
private:
    QColor a_, b_;
    bool marcada_ = false;
};

// The model keeps colours by cell, so a row is painted by walking its columns. It has to exist
// already, which is why callers add the row first.
void pintarLinha(ui::ModeloGrade *m, int linha, const QColor &c)
{
    for (int col = 0; col < m->columnCount(); ++col)
        m->definirCorFundo(linha, col, c);
}

QLabel *numeroGrande(QWidget *pai, const char *nome, quint32 cor)
{
    QLabel *l = figura(pai, nome, cor, 24);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *rotuloCinza(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    // A label does not paint its own background by default; without this the grey set below would
    // not appear and the white text would stand on the window's colour.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::corVB(0x808080));
    p.setColor(QPalette::WindowText, ui::corVB(0xFFFFFF));
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

void CaixaMarcacao::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class goes first because it is what changes the tick; listeners then read the new
    // state. The signal follows each mouse release, even one outside the box that changes nothing,
    // but not a setChecked call, so abrirAgenda can set the ticks without refilling the grid.
    QCheckBox::mouseReleaseEvent(e);
    emit soltouMouse();
}

// ---- building ------------------------------------------------------------------------

Frm_Agenda::Frm_Agenda(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Agenda"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(10500), ui::twips(7545));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(3);

    Grid_Agenda = new ui::GradeLista(this);
    Grid_Agenda->setObjectName(QStringLiteral("Grid_Agenda"));
    Grid_Agenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Agenda->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(Grid_Agenda, 1);

    auto *baixo = new QHBoxLayout;
    baixo->setSpacing(3);
    Calendario = new Murelon(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setFixedSize(ui::twips(Murelon::kDesignWidth), ui::twips(Murelon::kDesignHeight));
    baixo->addWidget(Calendario, 0, Qt::AlignTop);

    auto *colEventos = new QVBoxLayout;
    colEventos->addWidget(rotuloCinza(this, QStringLiteral("Eventos  por data")));
    Grid_Eventos = new ui::GradeLista(this);
    Grid_Eventos->setObjectName(QStringLiteral("Grid_Eventos"));
    Grid_Eventos->setFixedWidth(ui::twips(1450));
    colEventos->addWidget(Grid_Eventos, 1);
    baixo->addLayout(colEventos);

    auto *colTipos = new QVBoxLayout;
    colTipos->addWidget(rotuloCinza(this, QStringLiteral("Tipos de eventos no mês")));
    Grid_tipo_evento = new ui::GradeLista(this);
    Grid_tipo_evento->setObjectName(QStringLiteral("Grid_tipo_evento"));
    Grid_tipo_evento->setFixedWidth(ui::twips(2250));
    colTipos->addWidget(Grid_tipo_evento, 1);
    baixo->addLayout(colTipos);

    auto *colNumeros = new QVBoxLayout;
    Label6 = numeroGrande(this, "Label6", 0x0000FF);
    colNumeros->addWidget(Label6);
    auto *noDia = new QLabel(QStringLiteral("Eventos no dia"), this);
    noDia->setAlignment(Qt::AlignCenter);
    colNumeros->addWidget(noDia);
    Lbl_Total = numeroGrande(this, "Lbl_Total", 0xFF0000);
    colNumeros->addWidget(Lbl_Total);
    auto *noMes = new QLabel(QStringLiteral("Eventos no mês"), this);
    noMes->setAlignment(Qt::AlignCenter);
    colNumeros->addWidget(noMes);
    auto *quadro = new QGroupBox(this);
    quadro->setObjectName(QStringLiteral("Frame1"));
    QFont fq = quadro->font();
    fq.setPointSize(7);
    quadro->setFont(fq);
    auto *ql = new QVBoxLayout(quadro);
    ql->setContentsMargins(4, 2, 2, 2);
    ql->setSpacing(1);
    auto *titulo = new QLabel(QStringLiteral("Não listar (comemorativos)"), quadro);
    titulo->setWordWrap(true);
    ql->addWidget(titulo);
    Check1 = new CaixaMarcacao(QStringLiteral("Datas"), quadro);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new CaixaMarcacao(QStringLiteral("Dias"), quadro);
    Check2->setObjectName(QStringLiteral("Check2"));
    ql->addWidget(Check1);
    ql->addWidget(Check2);
    colNumeros->addWidget(quadro);
    colNumeros->addStretch();
    auto *numeros = new QWidget(this);
    numeros->setLayout(colNumeros);
    colNumeros->setContentsMargins(0, 0, 0, 0);
    numeros->setFixedWidth(ui::twips(1650));
    baixo->addWidget(numeros);

    auto *colSaltos = new QVBoxLayout;
    Command1 = ui::botaoLegenda(this, QStringLiteral("Command1"), QStringLiteral("Cadastro"), QStringLiteral("Pula para a tela de cadastro"));
    Command5 = ui::botaoLegenda(this, QStringLiteral("Command5"), QStringLiteral("Contatos"), QStringLiteral("Pula para a tela de contatos"));
    Command3 = ui::botaoLegenda(this, QStringLiteral("Command3"), QStringLiteral("Vínculos"), QStringLiteral("Pula para a tela de vínculos"));
    colSaltos->addWidget(Command1);
    colSaltos->addWidget(Command5);
    colSaltos->addWidget(Command3);
    colSaltos->addStretch();
    for (auto *b : {Command1, Command5, Command3})
        b->setFixedWidth(ui::twips(1000));
    baixo->addLayout(colSaltos);
    lay->addLayout(baixo);

    auto *botoes = new QHBoxLayout;
    cmd_exclui = ui::botaoLegenda(this, QStringLiteral("cmd_exclui"), QStringLiteral("Excluir"), QStringLiteral("Excluir"));
    Bt_Imprimir = ui::botaoLegenda(this, QStringLiteral("Bt_Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    CMD_Atualizar = ui::botaoLegenda(this, QStringLiteral("CMD_Atualizar"), QStringLiteral("Incluir evento"), QStringLiteral("Incluir Evento (F5)"));
    cmd_Sair = ui::botaoLegenda(this, QStringLiteral("cmd_Sair"), QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"));
    for (auto *b : {cmd_exclui, Bt_Imprimir, CMD_Atualizar, cmd_Sair})
        botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);
    auto *status = new QLabel(QStringLiteral("De 2 Cliques em cima do evento para visualizar ou alterar"), this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    lay->addWidget(status);

    for (ui::GradeLista *g : {Grid_Agenda, Grid_Eventos, Grid_tipo_evento}) {
        QFont f = g->font();
        f.setPointSize(8);
        g->setFont(f);
        g->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
    }
    // Click handlers that may throw are wrapped in passo here or wrap themselves inside, so that
    // no exception travels out into Qt's event loop.
    connect(Calendario, &Murelon::Click, this, [this] { passo([this] { calendarioClicado(); }); });
    connect(Grid_Eventos, &ui::GradeLista::linhaClicada, this,
            [this](int linha, int) { gridEventosClicado(linha); });
    // A click on the heading has no row; -1 leaves the date alone and only refreshes the day.
    connect(Grid_Eventos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int) { gridEventosClicado(-1); });
    // Follows the keyboard as well as the mouse. The connection is to the grid's present selection
    // model; giving the grid another model would create a new one and silently end this link.
    connect(Grid_Agenda->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid())
                    marcarLinha(atual.row());
            });
    // A click on the row that is already current raises no row change, so clicks are handled too.
    // When both signals arrive for one click, marcarLinha ignores the second.
    connect(Grid_Agenda, &ui::GradeLista::linhaClicada, this, [this](int linha, int) { marcarLinha(linha); });
    connect(Grid_Agenda, &ui::GradeLista::linhaDuploClique, this, [this] { editar(); });
    connect(Check1, &CaixaMarcacao::soltouMouse, this, [this] { marcacaoSolta(); });
    connect(Check2, &CaixaMarcacao::soltouMouse, this, [this] { marcacaoSolta(); });
    connect(Command1, &ui::QuindleButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Eleitor")); });
    connect(Command5, &ui::QuindleButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Relacionamentos")); });
    connect(Command3, &ui::QuindleButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Vinculos")); });
    connect(cmd_exclui, &ui::QuindleButton::clicked, this, [this] { passo([this] { excluir(); }); });
    connect(Bt_Imprimir, &ui::QuindleButton::clicked, this, [this] { imprimir(); });
    connect(CMD_Atualizar, &ui::QuindleButton::clicked, this, [this] { incluir(); });
    connect(cmd_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);

    // Enter and F4 edit the marked entry, Esc closes; no other key is the window's.
    ui::Teclas t;
    t.enter = [this] { editar(); return true; };
    t.f4 = t.enter;
    t.esc = [this] { close(); return true; };
    ui::EsquemaTeclas::instalar(this, t);

    ui::Centraliza_Form(this);
    // Comes last because it reads and fills the widgets created above and moves the calendar. A
    // failure is reported, and the window is still constructed.
    passo([this] { abrirAgenda(); });
}

// Runs one step and reports its failure instead of letting it escape. Nothing is undone: a grid
// that was half filled when the exception came stays that way. The steps after the call go on as
// usual.
void Frm_Agenda::passo(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler a agenda.\r") + QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

// ---- opening ---------------------------------------------------------------------------

void Frm_Agenda::abrirAgenda()
{
    ui::Ampulheta ampulheta;
    const QDate hoje = ui::hoje();
    // The date must be set before the title and the grids, since all of them read it back from the
    // calendar.
    Calendario->setSelectedDate(hoje);
    definirTitulo();
    Mes_Exibido = QDate(hoje.year(), hoje.month(), 1);

    db::Database &db = Db_Principal();
    db::Recordset cfg = db.openSql(QStringLiteral("SELECT * FROM tab_config"));
    // Without a configuration row both ticks stay clear, so both kinds of commemorative entry are
    // listed. The ticks must be in place before Monta_Grid, which chooses its queries by them.
    if (cfg.RecordCount() > 0) {
        Check1->setChecked(cfg.yesNo(QStringLiteral("dt_com")));
        Check2->setChecked(cfg.yesNo(QStringLiteral("dia_com")));
    }
    // A pass that cannot run now (another workstation holds the database too long) leaves the
    // entries for the next opening; the window still shows what is there.
    try {
        // Runs before the grids are read so that entries added now appear in them at once.
        lancarAutomaticas(db);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível lançar os aniversários e os dias de profissão na agenda.\r")
                       + e.message(), ui::Icone::Aviso);
    }

    Monta_Grid();
    Monta_Grid_Eventos();
    Monta_Grid_Tipo_Eventos();

    Command1->setEnabled(Verifica_Permissao(QStringLiteral("AUT_cad"), false));
    Command5->setEnabled(Verifica_Permissao(QStringLiteral("AUT_Con"), false));
    Command3->setEnabled(Verifica_Permissao(QStringLiteral("AUT_vin"), false));
}

QDate Frm_Agenda::dataCalendario() const { return Calendario->SelectedDate(); }

// The day name is taken from the Brazilian locale explicitly, so it stays in Portuguese on a
// workstation set to another language.
void Frm_Agenda::definirTitulo()
{
    const QDate d = dataCalendario();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    setWindowTitle(QStringLiteral("Agendamento de eventos") + QStringLiteral("- ")
                   + d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("- ")
                   + br.dayName(d.dayOfWeek(), QLocale::LongFormat));
}

// ---- grids -----------------------------------------------------------------------------

void Frm_Agenda::Monta_Grid()
{
    ui::ModeloGrade *m = Grid_Agenda->modelo();
    // The column order must agree with ColX, ColEvento, ColNome, ColObs and ColId, through which
    // the other methods read the cells. The ID column has width 0: it is there for editing,
    // deleting and jumping, not for the user.
    Grid_Agenda->definirColunas({QStringLiteral("X"), QStringLiteral("Hora"), QStringLiteral("Evento"),
                                 QStringLiteral("Nome / Local"), QStringLiteral("Obs"), QStringLiteral("ID")},
                                {250, 600, 2000, 3200, 4200, 0});
    m->definirAlinhamento(ColX, Qt::AlignCenter);
    m->definirAlinhamento(ColEvento, Qt::AlignLeft | Qt::AlignVCenter);
    m->definirAlinhamento(ColObs, Qt::AlignLeft | Qt::AlignBottom);

    const QDate d = dataCalendario();
    db::Database &db = Db_Principal();
    // A ticked Check1 swaps in the other query; both take the same two parameters, and the columns
    // read below must exist in either result.
    db::Recordset rs = db.query(Check1->isChecked() ? QStringLiteral("Sp_agenda_2") : QStringLiteral("Sp_agenda"))
                           .setText(QStringLiteral("Pdata"), d.toString(QStringLiteral("dd/MM/yyyy")))
                           .setText(QStringLiteral("Pano"), d.toString(QStringLiteral("yyyy")))
                           .open();
    // Counts the entries of this query only; the commemorative days appended further down are not
    // part of the figure.
    Label6->setText(QString::number(rs.RecordCount()));
    Alternancia cores(kCinza, kBranco);
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString obs = rs.text(QStringLiteral("obs"));
        const int l = m->adicionarLinha({QString(), rs.text(QStringLiteral("hora")), rs.text(QStringLiteral("Desc_evento")),
                                         rs.text(QStringLiteral("Responsavel")), obs, rs.text(QStringLiteral("id"))});
        pintarLinha(m, l, cores.proxima());
    }
    // These rows are asked for by day and month without a year, so they return each year. They are
    // display lines rather than agenda entries.
    if (!Check2->isChecked()) {
        db::Recordset c = db.query(QStringLiteral("SP_Consulta_data_come"))
                              .setText(QStringLiteral("Pdata"), d.toString(QStringLiteral("dd/MM")))
                              .open();
        for (; !c.EOF_(); c.MoveNext()) {
            // Six empty cells, one for each column, with only the event filled. The empty ID makes
            // excluir stop, and the empty name makes saltar stop, when such a row is marked.
            QStringList linha(6);
            linha[ColEvento] = c.text(QStringLiteral("desc_profissao"));
            const int l = m->adicionarLinha(linha);
            m->definirCorTexto(l, ColEvento, kVermelho);
        }
    }
}

// Each row holds a date and its number of entries, and the total is summed from the rows: counts
// of 3, 5 and 2 show as 10. With no rows the total is 0. The date text in column 1 is also input,
// since gridEventosClicado parses it.
void Frm_Agenda::Monta_Grid_Eventos()
{
    ui::ModeloGrade *m = Grid_Eventos->modelo();
    Grid_Eventos->definirColunas({QStringLiteral("Qtd"), QStringLiteral("Data")}, {500, 700});
    m->definirAlinhamento(0, Qt::AlignCenter);
    m->definirAlinhamento(1, Qt::AlignHCenter | Qt::AlignTop);
    const QDate d = dataCalendario();
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LIsta_Datas_Na_Agenda"))
                           .setText(QStringLiteral("Pdata"), d.toString(QStringLiteral("dd/MM/yyyy")))
                           .setText(QStringLiteral("Pano"), d.toString(QStringLiteral("yyyy")))
                           .open();
    qint64 total = 0;
    Alternancia cores(kVerde, kAmareloClaro);
    for (; !rs.EOF_(); rs.MoveNext()) {
        const qint64 n = rs.integer(QStringLiteral("contardeid"));
        total += n;
        const int l = m->adicionarLinha({QString::number(n), rs.text(QStringLiteral("Data"))});
        pintarLinha(m, l, cores.proxima());
    }
    Lbl_Total->setText(QString::number(total));
}

// Asks by month and year, so the result is the same for each day of a month; calendarioClicado
// relies on this to skip the query while the month stays the same.
void Frm_Agenda::Monta_Grid_Tipo_Eventos()
{
    ui::ModeloGrade *m = Grid_tipo_evento->modelo();
    Grid_tipo_evento->definirColunas({QStringLiteral("QTD"), QStringLiteral("Tipo de evento")}, {500, 1700});
    m->definirAlinhamento(0, Qt::AlignCenter);
    const QDate d = dataCalendario();
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LIsta_Tipos_Eventos_No_MES"))
                           .setText(QStringLiteral("Pdata"), d.toString(QStringLiteral("MM/yyyy")))
                           .setText(QStringLiteral("Pano"), d.toString(QStringLiteral("yyyy")))
                           .open();
    Alternancia cores(kVerde, kAmareloClaro);
    for (; !rs.EOF_(); rs.MoveNext()) {
        const int l = m->adicionarLinha({rs.text(QStringLiteral("contardeid")), rs.text(QStringLiteral("Desc_evento"))});
        pintarLinha(m, l, cores.proxima());
    }
}

// ---- calendar and grids' clicks ----------------------------------------------------------

void Frm_Agenda::calendarioClicado()
{
    // The day grid is refilled at each click, even on the same day, which also brings in entries
    // made meanwhile on other workstations.
    Monta_Grid();
    const QDate d = dataCalendario();
    // Month and year are both compared, as the same month of another year needs new counts.
    if (d.month() != Mes_Exibido.month() || d.year() != Mes_Exibido.year()) {
        Monta_Grid_Eventos();
        Monta_Grid_Tipo_Eventos();
    }
    definirTitulo();
    // Set only after the grids are filled. If a query throws, the old month stays recorded and the
    // next click tries the month grids again.
    Mes_Exibido = QDate(d.year(), d.month(), 1);
}

void Frm_Agenda::gridEventosClicado(int linha)
{
    // The date is read in the clock's year; a day that year does not have leaves the
    // calendar where it is.
    try {
        if (linha >= 0 && linha < Grid_Eventos->linhas()) {
            const QString ddmm = Grid_Eventos->texto(linha, 1);
            // The row gives only day and month, so the year is added before parsing. A row with
            // 29/02 in a year without that day gives an invalid date, and the calendar is not
            // moved.
            const QDate d = QDate::fromString(ddmm + u'/' + QString::number(ui::hoje().year()), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid())
                Calendario->setSelectedDate(d);
        }
    } catch (const std::exception &) {
    }
    // Called directly so that the grids follow the new date without a click on the calendar. It
    // also runs when no date was taken, as a plain refresh.
    passo([this] { calendarioClicado(); });
}

// Searches for the "X" instead of keeping an index, so a refilled grid cannot leave a stale row
// number behind. Gives -1 when nothing is marked, and callers must test for that.
int Frm_Agenda::linhaMarcada() const
{
    for (int l = 0; l < Grid_Agenda->linhas(); ++l)
        if (Grid_Agenda->texto(l, ColX) == QLatin1String("X"))
            return l;
    return -1;
}

// Moves the mark to one row. A row outside the grid is ignored, and the former mark is removed
// before the new one is set, so at most one row carries the "X".
void Frm_Agenda::marcarLinha(int linha)
{
    ui::ModeloGrade *m = Grid_Agenda->modelo();
    if (linha < 0 || linha >= m->rowCount())
        return;
    const int anterior = linhaMarcada();
    // A repeated call for the marked row ends here; going on would paint the same cells again for
    // nothing.
    if (anterior == linha)
        return;
    if (anterior >= 0) {
        m->definirTexto(anterior, ColX, QString());
        m->definirNegrito(anterior, ColX, false);
        pintarLinha(m, anterior, kBranco);
    }
    m->definirTexto(linha, ColX, QStringLiteral("X"));
    m->definirNegrito(linha, ColX, true);
    pintarLinha(m, linha, kAmarelo);
}

// Serves both boxes: each caption is bold while its box is ticked. Only the day grid is refilled,
// because the two month grids do not depend on the ticks.
void Frm_Agenda::marcacaoSolta()
{
    for (CaixaMarcacao *c : {Check1, Check2}) {
        QFont f = c->font();
        f.setBold(c->isChecked());
        c->setFont(f);
    }
    passo([this] { Monta_Grid(); });
}

// ---- add, edit, delete ---------------------------------------------------------------

void Frm_Agenda::incluir()
{
    // Today still counts as open; only days before it are refused.
    if (dataCalendario() < ui::hoje()) {
        ui::msgBox(QStringLiteral("Agenda já realizada"), ui::Icone::Informacao);
        return;
    }
    auto *w = ui::Janelas::paraExibir<Frm_Agenda_Inclui>();
    if (!w)
        return;
    // The date goes in before the window is displayed, so a new entry starts on the calendar's
    // day.
    w->Txt_data->setText(dataCalendario().toString(QStringLiteral("dd/MM/yyyy")));
    ui::Janelas::exibir(w);
}

void Frm_Agenda::editar()
{
    const int l = linhaMarcada();
    if (l < 0 || Grid_Agenda->texto(l, ColX).isEmpty())
        return;
    auto *w = ui::Janelas::paraExibir<Frm_Agenda_Inclui>();
    if (!w)
        return;
    try {
        w->Txt_cod->setText(Grid_Agenda->texto(l, ColId));
        // Runs the code box's leave step for the ID just written. A failure here is passed over,
        // and the window opens with whatever was filled until then.
        w->saiCodigo();
    } catch (const std::exception &) {
    }
    // Written after the leave step, so the calendar's date is what the box ends up with, whatever
    // that step put there.
    w->Txt_data->setText(dataCalendario().toString(QStringLiteral("dd/MM/yyyy")));
    ui::Janelas::exibir(w);
}

// The checks go from cheap to final: a marked row, the right, the date, an ID, and last the user's
// answer. Nothing is written before all of them pass.
void Frm_Agenda::excluir()
{
    const int l = linhaMarcada();
    if (Grid_Agenda->linhas() == 0 || l < 0)
        return;
    if (!Verifica_Permissao(QStringLiteral("AUT_Age_Exc")))
        return;
    if (dataCalendario() < ui::hoje()) {
        ui::msgBox(QStringLiteral("Agenda já realizada"), ui::Icone::Informacao);
        return;
    }
    const QString id = Grid_Agenda->texto(l, ColId).trimmed();
    // A commemorative row has no ID and so cannot be deleted here.
    if (id.isEmpty())
        return;
    if (ui::msgBox(QStringLiteral("Exclusão de evento") + u'\r' + QStringLiteral("Deseja excluir"),
                   ui::Icone::Pergunta, QStringLiteral("Atenção"), ui::Botoes::SimNao)
        == ui::Resposta::Sim) {
        // In this mode the outcome is read from the result, whose error text goes into the
        // message.
        const db::WriteResult r = Db_Principal().query(QStringLiteral("sp_aGENDA_eXCLUI"))
                                      .setText(QStringLiteral("PID"), id).execute(db::WriteMode::Lenient);
        if (!r.ok)
            ui::msgBox(QStringLiteral("Não foi possível excluir o evento.\r") + r.error, ui::Icone::Critico);
    }
    // Refilled after a "no" or a failed delete as well, so the grids show what is stored. All
    // three are needed because a deleted entry changes the list and both counts. The mark is not
    // set again.
    Monta_Grid();
    Monta_Grid_Eventos();
    Monta_Grid_Tipo_Eventos();
}

void Frm_Agenda::imprimir()
{
    auto *w = ui::Janelas::paraExibir<Frm_Agenda_Print>();
    if (!w)
        return;
    // Gives the print window the calendar's day as its starting date; that window is not opened
    // when paraExibir refuses it.
    w->txt_data_Atual->setData(dataCalendario());
    ui::Janelas::exibir(w);
}

// ---- jumps -----------------------------------------------------------------------------

void Frm_Agenda::saltar(const QString &janela)
{
    // Jumps need a marked entry with a name; without one the buttons do nothing.
    const int l = linhaMarcada();
    if (l < 0)
        return;
    const QString nome = Grid_Agenda->texto(l, ColNome).trimmed();
    if (nome.isEmpty())
        return;
    if (!ui::Janelas::existente(janela) && !ui::Janelas::registrada(janela))
        return;  // that window is not part of this program
    // An automatic entry names its person by code (a namesake is another person); a typed
    // one by the name written in it.
    qint64 codigo = 0;
    try {
        db::Database &db = Db_Principal();
        const QString id = Grid_Agenda->texto(l, ColId).trimmed();
        if (!id.isEmpty()) {
            db::Recordset a = db.query(QStringLiteral("SP_AGENDA_ELEITOR")).setText(QStringLiteral("PID"), id).open();
            if (a.RecordCount() > 0)
                codigo = a.integer(QStringLiteral("Cod_eleitor"));
        }
        // The name is only tried when the entry gave no code, and the first person found with it
        // is taken.
        if (!codigo) {
            db::Recordset rs = db.query(QStringLiteral("SP_Eleitor_Consulta_nome")).setText(QStringLiteral("Pnome"), nome).open();
            if (rs.RecordCount() > 0)
                codigo = rs.integer(QStringLiteral("Cod_eleitor"));
        }
    } catch (const std::exception &) {
    }
    // The lookup above has its own try block, so a failed read leaves the code at 0 and the target
    // can still open. With no code, a target other than Frm_Vinculos is displayed without being
    // filled.
    try {
        // A target open lower in the stack is refused, and keeps what it shows.
        QDialog *alvo = ui::Janelas::paraExibir(janela);
        if (!alvo)
            return;
        // This window takes the person by name, so it is filled even when no code was found.
        if (janela == QLatin1String("Frm_Vinculos")) {
            if (QWidget *c = alvo->findChild<QWidget *>(QStringLiteral("Cbo_Eleitor")))
                c->setProperty("currentText", nome);
            // The leave step is called by name and only if the target declares it to Qt; the
            // lookup needs the signature with parentheses, the call the bare name.
            if (alvo->metaObject()->indexOfMethod("Cbo_Eleitor_LostFocus()") >= 0)
                QMetaObject::invokeMethod(alvo, "Cbo_Eleitor_LostFocus");
        } else if (codigo) {
            // Mode 1 is for Frm_Eleitor and 2 for Frm_Relacionamentos, the only other target that
            // the buttons pass.
            const int modo = janela == QLatin1String("Frm_Eleitor") ? 1 : 2;
            if (QWidget *c = alvo->findChild<QWidget *>(QStringLiteral("Txtcod")))
                c->setProperty("text", QString::number(codigo));
            // The code must already be in its box when the leave step runs, and the window is
            // displayed only afterwards, with the person loaded.
            registry::executarSaida(modo, alvo);
        }
        ui::Janelas::exibir(alvo);
    } catch (const std::exception &) {
    }
}

JOV_REGISTRA_JANELA(Frm_Agenda);

}  // namespace jov::relationships
