/*
 * Shows the workers with their link counts on the left, the people linked to the chosen worker on
 * the right, and one button with a vote status. The constructor builds and connects the widgets
 * and runs the opening queries. A worker click, a pick in the name box or a call to mostrarPessoa
 * then leads to Monta_Grid, which reads the worker from Txtcod, so Txtcod must be set first.
 * tXT_ID_2 holds the person the vote, record and contact buttons act on, who may be a linked
 * person instead. preenchendo_ is raised while code fills the name box, to keep completion quiet.
 */
#include "Frm_Vinculos.h"

#include "RelacoesComum.h"
#include "ImpressaoVinculos.h"
#include "contatos/Frm_Relacionamentos.h"
#include "db/Base.h"
#include "eleitor/AbrirPessoa.h"
#include "shell/Sessao.h"
#include "ui/Compartilhado.h"
#include "ui/Completar.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"
#include "voto/Frm_Voto.h"
#include "voto/Voto.h"

#include "Rivo_Text.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace jov::relationships {

// The name box's items: names with the person's code as item data, cheap for large lists.
class Frm_Vinculos::ModeloNomes : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // A flat list: items have no children, so a valid parent gets zero rows.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(nomes.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= int(nomes.size()))
            return {};
        // An editable QComboBox reads its item texts through EditRole, so both roles must give the
        // name. UserRole, the default of itemData(), gives the code.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return nomes[size_t(i.row())];
        if (role == Qt::UserRole)
            return codigos[size_t(i.row())];
        return {};
    }
    // The two vectors must have the same length and order: data() checks the row against the names
    // alone and then indexes either one.
    void definir(std::vector<QString> n, std::vector<qint64> c)
    {
        beginResetModel();
        nomes = std::move(n);
        codigos = std::move(c);
        endResetModel();
    }
    std::vector<QString> nomes;
    std::vector<qint64> codigos;
};

namespace {

constexpr quint32 kCinzaEscuro = 0x404040;
// Colours here have red in the lowest byte, the order corVB expects, so 0xFF is pure red and
// 0x00FFFF, used for the marked row, is yellow.
constexpr quint32 kVermelho = 0xFF;
const QString kStatusInicial = QStringLiteral("Clique no nome para visualizar seus vinculos");

QLineEdit *oculto(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->hide();
    return e;
}

// The whole text must be a number once trimmed: " 12 " gives 12, while "12a", an empty text or a
// value too large for 64 bits gives false and sets *valor to 0.
bool numerico(const QString &t, qint64 *valor = nullptr)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    if (valor)
        *valor = ok ? v : 0;
    return ok;
}

// "00.00" with the system's decimal separator.
QString percentual(qint64 qtd, qint64 total)
{
    // No people at all gives 0 instead of a division by zero. The format pads to five characters,
    // so 3 of 200 becomes "01.50", while a full share, "100.00", takes six. asprintf writes a
    // point whatever the locale, hence the replacement.
    const double v = total > 0 ? 100.0 * double(qtd) / double(total) : 0.0;
    QString t = QString::asprintf("%05.2f", v);
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The vote window's "Vínculos" shows the person's links through this window's own steps.
const bool kPreparoVoto = [] {
    // Registered while the program's static objects are initialised, before any window exists. The
    // handler receives a plain QWidget, and the cast makes it do nothing for a target of another
    // class.
    registry::Frm_Voto::definirPreparo(QStringLiteral("Frm_Vinculos"),
                                       [](QWidget *alvo, const QString &nome, qint64 codigo) {
                                           if (auto *v = qobject_cast<Frm_Vinculos *>(alvo))
                                               v->mostrarPessoa(nome, codigo);
                                       });
    return true;
}();

}  // namespace

Frm_Vinculos::Frm_Vinculos(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Vinculos"), QStringLiteral("Vínculos"));
    // 10680 twips wide by design; the program's font needs 720 more for the grids' columns
    // to hold a worker's name, a level and the counts whole.
    setFixedSize(ui::twips(11400), ui::twips(7215));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 4);
    lay->setSpacing(4);

    auto *topo = new QHBoxLayout;
    auto *quadroNome = new QGroupBox(QStringLiteral("Nome"), this);
    quadroNome->setObjectName(QStringLiteral("Frame1"));
    auto *qn = new QHBoxLayout(quadroNome);
    Cbo_Eleitor = new QComboBox(quadroNome);
    Cbo_Eleitor->setObjectName(QStringLiteral("Cbo_Eleitor"));
    Cbo_Eleitor->setEditable(true);
    Cbo_Eleitor->setInsertPolicy(QComboBox::NoInsert);
    Cbo_Eleitor->setCompleter(nullptr);  // completion comes from List1
    Cbo_Eleitor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cbo_Eleitor->setMinimumContentsLength(30);
    auto *vista = new QListView(Cbo_Eleitor);
    // Equal row heights spare the view from measuring each name when the list is long.
    vista->setUniformItemSizes(true);
    Cbo_Eleitor->setView(vista);
    nomes_ = new ModeloNomes(this);
    Cbo_Eleitor->setModel(nomes_);
    qn->addWidget(Cbo_Eleitor);
    topo->addWidget(quadroNome, 1);

    Command3 = ui::botaoLegenda(this, QStringLiteral("Command3"), QStringLiteral("Agenda"), QStringLiteral("Pula para a tela de agendamento"));
    Command2 = ui::botaoLegenda(this, QStringLiteral("Command2"), QStringLiteral("Cadastro"), QStringLiteral("Pula para a tela de cadastro"));
    Command5 = ui::botaoLegenda(this, QStringLiteral("Command5"), QStringLiteral("Contatos"), QStringLiteral("Pula para a tela de contatos"));
    topo->addWidget(Command3);
    topo->addWidget(Command2);
    topo->addWidget(Command5);
    Frame_Voto = new QGroupBox(this);
    Frame_Voto->setObjectName(QStringLiteral("Frame_Voto"));
    auto *fv = new QHBoxLayout(Frame_Voto);
    fv->setContentsMargins(2, 2, 2, 2);
    Cmd_emaberto = ui::botaoLegenda(Frame_Voto, QStringLiteral("Cmd_emaberto"), QStringLiteral("Em aberto"), QString());
    Cmd_incerto = ui::botaoLegenda(Frame_Voto, QStringLiteral("Cmd_incerto"), QStringLiteral("Incerto"), QString());
    Cmd_certo = ui::botaoLegenda(Frame_Voto, QStringLiteral("Cmd_certo"), QStringLiteral("Certo"), QString());
    Cmd_nao = ui::botaoLegenda(Frame_Voto, QStringLiteral("Cmd_nao"), QStringLiteral("Não"), QString());
    for (auto *b : {Cmd_emaberto, Cmd_incerto, Cmd_certo, Cmd_nao}) {
        fv->addWidget(b);  // one spot: only one shows at a time
        b->hide();
    }
    // The fixed width keeps the top row from shifting when a longer or shorter caption takes the
    // spot.
    Frame_Voto->setFixedWidth(ui::twips(1300));
    topo->addWidget(Frame_Voto);
    lay->addLayout(topo);

    auto *meio = new QHBoxLayout;
    Grid_Vinculo = new ui::GradeLista(this);
    Grid_Vinculo->setObjectName(QStringLiteral("Grid_Vinculo"));
    Grid_Vinculo->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Vinculo->setSelectionMode(QAbstractItemView::SingleSelection);
    // The two grids share the width as their columns do (5150 and 4630 twips, each with
    // its scroll bar), so each column gets the room it was given.
    meio->addWidget(Grid_Vinculo, 5400);
    auto *direita = new QVBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setMinimumHeight(26);
    {
        QFont f = Label1->font();
        f.setBold(true);
        Label1->setFont(f);
        // A long name must not take the workers grid's room: the banner keeps its share.
        Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette p = Label1->palette();
        p.setColor(QPalette::Window, ui::corVB(0x800000));
        p.setColor(QPalette::WindowText, ui::corVB(0xC0FFFF));
        Label1->setPalette(p);
    }
    direita->addWidget(Label1);
    Grid_Relac = new ui::GradeLista(this);
    Grid_Relac->setObjectName(QStringLiteral("Grid_Relac"));
    Grid_Relac->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Relac->setSelectionMode(QAbstractItemView::SingleSelection);
    direita->addWidget(Grid_Relac, 1);
    meio->addLayout(direita, 4880);
    lay->addLayout(meio, 1);

    auto *baixo = new QHBoxLayout;
    SSCommand1 = ui::botaoLegenda(this, QStringLiteral("SSCommand1"), QStringLiteral("Imprime Vinculos"), QStringLiteral("Imprime"));
    baixo->addWidget(SSCommand1);
    baixo->addSpacing(12);
    auto *rCabos = new QLabel(QStringLiteral("Total de vinculados (Lideres / REDE)"), this);
    Lbl_Cabos = figura(this, "Lbl_Cabos", 0xFF0000, 12);
    auto *rTotal = new QLabel(QStringLiteral("Total de vínculos diretos"), this);
    Lbl_Total = figura(this, "Lbl_Total", 0x008000, 12);
    baixo->addWidget(rCabos);
    baixo->addWidget(Lbl_Cabos);
    baixo->addSpacing(12);
    baixo->addWidget(rTotal);
    baixo->addWidget(Lbl_Total);
    baixo->addStretch();
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"));
    baixo->addWidget(BT_Sair);
    lay->addLayout(baixo);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    StatusBar1->setAutoFillBackground(true);
    lay->addWidget(StatusBar1);
    mostrarStatus(kStatusInicial, kCinzaEscuro);

    // The hidden fields carry codes as text: Txtcod the worker whose links are listed, tXT_ID_2
    // the person last clicked in either grid, and Txt_Id the person last double-clicked.
    Txtcod = oculto(this, "Txtcod");
    tXT_ID_2 = oculto(this, "tXT_ID_2");
    Txt_Id = oculto(this, "Txt_Id");
    List1 = new ui::ListaOculta(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();

    ui::ativarCompletar(Cbo_Eleitor->lineEdit(), List1, [this] { return !preenchendo_; });
    // activated() comes from a choice by the user and not from setCurrentIndex(), so the fills
    // made in code do not set off the leave step.
    connect(Cbo_Eleitor, &QComboBox::activated, this, [this](int) { sairNome(nullptr); });
    // The signal covers the whole application, so focoMudou has to sort out the changes that
    // concern the name box.
    connect(qApp, &QApplication::focusChanged, this, &Frm_Vinculos::focoMudou);
    connect(Grid_Vinculo, &ui::GradeLista::linhaClicada, this, [this](int l, int) { clicarVinculo(l); });
    connect(Grid_Relac, &ui::GradeLista::linhaClicada, this, [this](int l, int) { clicarRelac(l); });
    connect(Grid_Vinculo, &ui::GradeLista::linhaDuploClique, this, [this](int l, int) { duploCliqueVinculo(l); });
    connect(Grid_Relac, &ui::GradeLista::linhaDuploClique, this, [this](int l, int) { duploCliqueRelac(l); });
    // One handler serves all four: the button showing tells the present status, and the person to
    // change is taken from tXT_ID_2.
    for (auto *b : {Cmd_emaberto, Cmd_incerto, Cmd_certo, Cmd_nao})
        connect(b, &QAbstractButton::clicked, this, &Frm_Vinculos::Abre_Situacao_Voto);
    connect(Command2, &QAbstractButton::clicked, this, &Frm_Vinculos::cadastro);
    connect(Command5, &QAbstractButton::clicked, this, &Frm_Vinculos::contatos);
    connect(Command3, &QAbstractButton::clicked, this, &Frm_Vinculos::agenda);
    connect(SSCommand1, &QAbstractButton::clicked, this, &Frm_Vinculos::imprimir);
    connect(BT_Sair, &QAbstractButton::clicked, this, &QDialog::close);

    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));

    // The grids take their designed widths once their space is known.
    layout()->activate();
    // Opening.
    std::optional<ui::Ampulheta> ampulheta(std::in_place);
    ui::Centraliza_Form(this);
    Define_Grid();
    QString ocupada;
    // Each fill has its own try, so a failure in the workers grid does not keep the name box from
    // loading. A busy file leaves its message in ocupada, and a second one overwrites it, which
    // gives one message for both. Other failures leave that list unfilled without a word.
    for (auto passo : {&Frm_Vinculos::Monta_Grid_Vinculo, &Frm_Vinculos::Carrega_Lista}) {
        try {
            (this->*passo)();
        } catch (const db::DbError &e) {
            if (e.ocupada())
                ocupada = e.message();
        } catch (const std::exception &) {
        }
    }
    Command2->setEnabled(Verifica_Permissao(QStringLiteral("AUT_cad"), false));
    Command5->setEnabled(Verifica_Permissao(QStringLiteral("AUT_Con"), false));
    Command3->setEnabled(Verifica_Permissao(QStringLiteral("AUT_age"), false));
    ampulheta.reset();
    if (!ocupada.isEmpty())
        ui::msgBox(ocupada, ui::Icone::Critico);  // the lists stay empty: say why, once
}

// The application's focus signal must not reach a window being taken apart.
Frm_Vinculos::~Frm_Vinculos()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// The text is white whatever the background, so callers must pass a dark or strong colour.
void Frm_Vinculos::mostrarStatus(const QString &texto, quint32 corFundo)
{
    StatusBar1->setText(texto);
    QPalette p = StatusBar1->palette();
    p.setColor(QPalette::Window, ui::corVB(corFundo));
    p.setColor(QPalette::WindowText, Qt::white);
    StatusBar1->setPalette(p);
}

// ---- fills ---------------------------------------------------------------------------

void Frm_Vinculos::Define_Grid_Vinculo()
{
    // The first and last columns have no width: they keep the person's code and the "X" mark as
    // data for the other methods. The visible ones add up to 3200 + 3 × 650 = 5150 twips, the
    // share given to this grid in the layout.
    Grid_Vinculo->definirColunas({QString(), QStringLiteral("Nome / Apelido"), QStringLiteral("QTD"),
                                  QStringLiteral("% Tot"), QStringLiteral("Vinc"), QString()},
                                 {0, 3200, 650, 650, 650, 0});
    ui::ModeloGrade *m = Grid_Vinculo->modelo();
    m->definirAlinhamento(ColQtd, Qt::AlignCenter);
    m->definirAlinhamento(ColVinc, Qt::AlignCenter);
    m->definirAlinhamento(ColMarca, Qt::AlignHCenter | Qt::AlignBottom);
}

void Frm_Vinculos::Define_Grid()
{
    // Setting the columns also empties the grid, which Monta_Grid relies on when the new worker
    // has no links. The visible widths add up to 2900 + 1100 + 630 = 4630 twips.
    Grid_Relac->definirColunas({QStringLiteral("Id"), QStringLiteral("Nome"), QStringLiteral("Parentesco"),
                                QStringLiteral("Vinc."), QString()},
                               {0, 2900, 1100, 630, 0});
    // This grid has no percentage column, so "Vinc." sits one place further left than in the
    // workers grid: column 3 instead of 4.
    Grid_Relac->modelo()->definirAlinhamento(ColVinc - 1, Qt::AlignCenter);
}

void Frm_Vinculos::Monta_Grid_Vinculo()
{
    db::Database &base = Db_Principal();
    // Counts all registered people, not just the linked ones, as the base of the percentages. Both
    // queries run before the grid is touched, so one that throws leaves the rows as they were.
    const qint64 total = base.query(QStringLiteral("SP_CONTAR_TOTAL_ELEITORES")).open().integer(QStringLiteral("contar"));
    const db::Recordset rs = base.query(QStringLiteral("SP_CONTAR_POR_CABO_ELEITORAL")).open();
    Define_Grid_Vinculo();
    const int n = rs.RecordCount();
    if (n == 0)
        return;
    Lbl_Cabos->setText(QString::number(n));
    const int cCod = rs.columnIndex(QStringLiteral("Cod_eleitor")), cNome = rs.columnIndex(QStringLiteral("nome")),
              cApelido = rs.columnIndex(QStringLiteral("apelido")),
              cQtd = rs.columnIndex(QStringLiteral("Contardecabo_eleitoral")),
              cTotal = rs.columnIndex(QStringLiteral("TOTAL"));
    ui::ModeloGrade *m = Grid_Vinculo->modelo();
    for (int i = 0; i < n; ++i) {
        const QVariant apelido = rs.at(i, cApelido);
        QString nome = rs.at(i, cNome).toString();
        // A null nickname leaves the bare name. The text built here also serves as a key: sairNome
        // clicks a row when the name box holds exactly this text, so a change of separator affects
        // that match too.
        if (!apelido.isNull())
            nome += QStringLiteral(" / ") + apelido.toString();
        const qint64 qtd = rs.at(i, cQtd).toLongLong();
        m->adicionarLinha({rs.at(i, cCod).toString(), nome, QString::number(qtd), percentual(qtd, total),
                           rs.at(i, cTotal).toString(), QString()});
    }
}

void Frm_Vinculos::Carrega_Lista()
{
    const db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_RELACAO")).open();
    const int n = rs.RecordCount();
    const int cNome = rs.columnIndex(QStringLiteral("nome")), cCod = rs.columnIndex(QStringLiteral("Cod_eleitor"));
    std::vector<QString> nomes;
    std::vector<qint64> codigos;
    nomes.reserve(size_t(n));
    codigos.reserve(size_t(n));
    QStringList lista;
    lista.reserve(n + 1);
    lista << QString();
    for (int i = 0; i < n; ++i) {
        const QVariant v = rs.at(i, cNome);
        nomes.push_back(v.toString());
        codigos.push_back(rs.at(i, cCod).toLongLong());
        // A null name stays in the model as an empty text, which keeps names and codes in step,
        // but is left out of the completion list.
        if (!v.isNull())
            lista << v.toString();
    }
    // Emptying the edit field counts as a text change, and without the flag completion would
    // answer it.
    preenchendo_ = true;
    nomes_->definir(std::move(nomes), std::move(codigos));
    Cbo_Eleitor->setCurrentIndex(-1);
    Cbo_Eleitor->setEditText(QString());
    preenchendo_ = false;
    List1->definirItens(lista);
}

// Expects the worker's code in Txtcod. The query runs first, so if it throws, the previous grid
// and total remain on screen.
void Frm_Vinculos::Monta_Grid()
{
    const db::Recordset rs = Db_Principal().query(QStringLiteral("SP_CONSULTAR_VINCULOS_POR_CABO"))
                                 .setText(QStringLiteral("pCabo_eleitoral"), Txtcod->text())
                                 .open();
    const int n = rs.RecordCount();
    Lbl_Total->setText(QString::number(n));
    Define_Grid();
    // Without links the name box is emptied as well, though Txtcod keeps the code. Callers that
    // still need the typed name must have copied it beforehand.
    if (n == 0) {
        preenchendo_ = true;
        Cbo_Eleitor->setCurrentIndex(-1);
        Cbo_Eleitor->setEditText(QString());
        preenchendo_ = false;
        return;
    }
    ui::Ampulheta ampulheta;
    mostrarStatus(QStringLiteral("AGUARDE"), kVermelho);
    // The rows are added without returning to the event loop, so the "AGUARDE" notice would not be
    // painted in time unless forced here.
    StatusBar1->repaint();
    const int cCod = rs.columnIndex(QStringLiteral("Cod_eleitor")), cNome = rs.columnIndex(QStringLiteral("nome")),
              cGrau = rs.columnIndex(QStringLiteral("grau")), cContar = rs.columnIndex(QStringLiteral("contar"));
    ui::ModeloGrade *m = Grid_Relac->modelo();
    for (int i = 0; i < n; ++i)
        m->adicionarLinha({rs.at(i, cCod).toString(), rs.at(i, cNome).toString(), rs.at(i, cGrau).toString(),
                           rs.at(i, cContar).toString(), QString()});
    mostrarStatus(QStringLiteral("De 2 cliques em cima do nome para ir para o cadastro"), kCinzaEscuro);
}

// ---- marks and clicks ----------------------------------------------------------------

void Frm_Vinculos::desmarcar()
{
    // At most one row carries the mark, because marcar calls this before setting a new one, so the
    // search can stop at the first "X".
    ui::ModeloGrade *m = Grid_Vinculo->modelo();
    for (int l = 0; l < m->rowCount(); ++l) {
        if (m->texto(l, ColMarca) == QLatin1String("X")) {
            m->definirTexto(l, ColMarca, QString());
            for (int c = 0; c < m->columnCount(); ++c)
                m->definirCorFundo(l, c, ui::corVB(0xFFFFFF));
            return;
        }
    }
}

void Frm_Vinculos::marcar(int linha)
{
    desmarcar();
    ui::ModeloGrade *m = Grid_Vinculo->modelo();
    for (int c = 0; c < m->columnCount(); ++c)
        m->definirCorFundo(linha, c, ui::corVB(0x00FFFF));
    m->definirTexto(linha, ColMarca, QStringLiteral("X"));
    m->definirNegrito(linha, ColMarca, true);
}

void Frm_Vinculos::mostrarSituacao(qint64 codigo)
{
    // "Em aberto" is the starting value, and it stands when the person has no status row or the
    // query fails.
    int tipo = registry::Voto_Em_Aberto;
    ui::ignorandoFalhas([&] {
        const db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_SIT_VOTO"))
                                     .setText(QStringLiteral("pId_Eleitor"), QString::number(codigo))
                                     .open();
        if (!rs.EOF_())
            tipo = int(rs.integer(QStringLiteral("tipo_voto")));
    });
    // Takes any value other than the three tested below, so an unexpected number in the table
    // still leaves one button, and just one, visible.
    Cmd_emaberto->setVisible(tipo != registry::Voto_Incerto && tipo != registry::Voto_Certo && tipo != registry::Voto_Nao);
    Cmd_incerto->setVisible(tipo == registry::Voto_Incerto);
    Cmd_certo->setVisible(tipo == registry::Voto_Certo);
    Cmd_nao->setVisible(tipo == registry::Voto_Nao);
}

void Frm_Vinculos::clicarVinculo(int linha)
{
    if (linha < 0 || linha >= Grid_Vinculo->linhas())
        return;
    const QString nome = Grid_Vinculo->texto(linha, ColNome);
    const QString codigo = Grid_Vinculo->texto(linha, ColCodigo);
    // The row clicked is the person chosen: an earlier pick from the drop-down (a namesake's
    // item) no longer stands for the text.
    preenchendo_ = true;
    // The index is cleared before the text is set, because clearing it also empties the edit
    // field.
    Cbo_Eleitor->setCurrentIndex(-1);
    Cbo_Eleitor->setEditText(nome);
    preenchendo_ = false;
    // Kept together so that codigoEscolhido can later turn this text back into the right person,
    // even when two workers share the name.
    textoClicado_ = nome;
    codigoClicado_ = codigo.toLongLong();
    Txtcod->setText(codigo);
    tXT_ID_2->setText(codigo);
    mostrarSituacao(codigo.toLongLong());
    Label1->setText(nome);
    marcar(linha);
    // Comes after Txtcod is set, which it reads. If the query fails, the worker stays chosen and
    // marked.
    ui::ignorandoFalhas([this] { Monta_Grid(); });
    // Taking the focus from the name box sets off focoMudou and so sairNome once more. The code
    // remembered above leads it to the same row, and since the grid already has the focus by then,
    // it does not go round again.
    Grid_Vinculo->setFocus();
}

void Frm_Vinculos::clicarRelac(int linha)
{
    if (linha < 0 || linha >= Grid_Relac->linhas())
        return;
    Grid_Relac->definirLinhaAtual(linha);
    const QString id = Grid_Relac->texto(linha, 0);
    // Txtcod is left alone: the vote and jump buttons now act on this person, while the list and
    // the printout stay with the worker.
    tXT_ID_2->setText(id);
    qint64 codigo = 0;
    if (id.trimmed().isEmpty() || !numerico(id, &codigo))
        return;
    mostrarSituacao(codigo);
    Label1->setText(Grid_Relac->texto(linha, 1));
}

// ---- the name box --------------------------------------------------------------------

qint64 Frm_Vinculos::codigoEscolhido() const
{
    // The drop-down's item counts only while its text is still in the box, since typing can change
    // the text and leave the index behind. Next comes the last clicked row, under the same
    // condition. Zero means that the text alone is known: "JOÃO SILVA" typed by hand gives 0, but
    // picked or clicked gives that person's code.
    const QString texto = Cbo_Eleitor->currentText();
    const int i = Cbo_Eleitor->currentIndex();
    if (i >= 0 && Cbo_Eleitor->itemText(i) == texto)
        return Cbo_Eleitor->itemData(i).toLongLong();
    if (codigoClicado_ && texto == textoClicado_)
        return codigoClicado_;
    return 0;
}

void Frm_Vinculos::focoMudou(QWidget *antigo, QWidget *novo)
{
    // Qt passes a null widget when the application gains or loses the focus. Switching to another
    // program is not leaving the name box.
    if (!antigo || !novo || !isVisible())
        return;
    const bool saiu = antigo == Cbo_Eleitor || antigo == Cbo_Eleitor->lineEdit();
    // Moves between the combo box and its edit field are not a departure, nor is opening the
    // drop-down, which is a window of its own and is caught by the last test.
    if (!saiu || novo == Cbo_Eleitor || Cbo_Eleitor->isAncestorOf(novo) || novo->window() != this)
        return;
    sairNome(novo);
}

void Frm_Vinculos::Cbo_Eleitor_LostFocus()
{
    sairNome(nullptr);
}

void Frm_Vinculos::mostrarPessoa(const QString &nome, qlonglong codigo)
{
    // Forgets the last clicked row first; otherwise a namesake clicked earlier would answer for
    // the name handed over now.
    codigoClicado_ = 0;
    textoClicado_.clear();
    preenchendo_ = true;
    int item = -1;
    if (codigo > 0) {
        const auto &c = nomes_->codigos;
        // Both code and name must match, because codigoEscolhido accepts an item only when its
        // text equals the box's.
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i] == codigo && nomes_->nomes[i] == nome) {
                item = int(i);
                break;
            }
    }
    Cbo_Eleitor->setCurrentIndex(item);
    Cbo_Eleitor->setEditText(nome);
    preenchendo_ = false;
    // A fallback for a person whose code is known but who matches no item in the list, such as one
    // handed over under a different text. It is cleared after the leave step so that it cannot
    // affect a later one. A code of 0 leaves the search to the name.
    codigoPedido_ = codigo;
    sairNome(nullptr);
    codigoPedido_ = 0;
}

void Frm_Vinculos::sairNome(QWidget *destino)
{
    // Going to the exit or print button does not run the search, so printing uses the worker
    // already in Txtcod and not a half-typed name.
    if (destino && (destino == BT_Sair || destino == SSCommand1))
        return;
    // A copy is taken because clicarVinculo below may empty the box when the worker has no links,
    // and the lookup by name still needs the text.
    const QString texto = Cbo_Eleitor->currentText();
    if (texto.isEmpty() || Grid_Vinculo->linhas() == 0)
        return;
    ui::ignorandoFalhas([&] {
        // The old mark goes before the search, so a person found without a worker row leaves no
        // row marked.
        desmarcar();
        qint64 codigo = codigoEscolhido();
        if (!codigo)
            codigo = codigoPedido_;
        // The worker row showing exactly this text (of the picked person, when known).
        for (int l = 0; l < Grid_Vinculo->linhas(); ++l) {
            if (Grid_Vinculo->texto(l, ColNome) != texto)
                continue;
            // With a known code, a namesake's row is passed over. With none, the first row showing
            // the text is taken.
            if (codigo && Grid_Vinculo->texto(l, ColCodigo).toLongLong() != codigo)
                continue;
            Grid_Vinculo->definirLinhaAtual(l);
            clicarVinculo(l);
            break;
        }
        // This runs even after a row was clicked, as the click does not change the local code. For
        // a text without a code, the database lookup therefore decides what Txtcod holds in the
        // end.
        if (!codigo) {
            const db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Eleitor_Consulta_nome"))
                                         .setText(QStringLiteral("Pnome"), texto)
                                         .open();
            if (rs.EOF_())
                return;
            codigo = rs.integer(QStringLiteral("Cod_eleitor"));
        }
        Txtcod->setText(QString::number(codigo));
        Monta_Grid();
    });
}

// ---- vote status and jumps -----------------------------------------------------------

void Frm_Vinculos::Abre_Situacao_Voto()
{
    const QString id = tXT_ID_2->text().trimmed();
    if (id.isEmpty())
        return;
    ui::ignorandoFalhas([&] {
        auto *v = ui::Janelas::paraExibir<registry::Frm_Voto>();
        if (!v)
            return;  // open lower in the stack (refused): it keeps its person
        v->Txt_id_Eleitor->setText(id);
        v->Txt_Nome->setText(Label1->text());
        // Called by hand because filling the field from code moves no focus, so the vote window
        // would not get its own leave step.
        v->Txt_id_Eleitor_LostFocus();
        ui::Janelas::exibir(v);
    });
    // exibir returns once the vote window has closed, so the status is read again here to bring
    // the visible button up to date.
    qint64 codigo = 0;
    if (numerico(id, &codigo))
        mostrarSituacao(codigo);
}

void Frm_Vinculos::abrirPessoa(qint64 codigo, bool esconderSePorBaixo)
{
    // The person window open lower in the stack: uncovered (it now shows the person) where
    // this window's jumps say so, else refused.
    const auto seAberta = esconderSePorBaixo ? registry::SePorBaixo::Carregar : registry::SePorBaixo::Recusar;
    // Starts as refused, so if opening the person fails, this window stays where it is.
    registry::AberturaPessoa r = registry::AberturaPessoa::Recusada;
    ui::ignorandoFalhas([&] { r = registry::abrirPessoa(codigo, seAberta); });
    if (r == registry::AberturaPessoa::PorBaixo && esconderSePorBaixo)
        ui::Janelas::esconder(this);
}

void Frm_Vinculos::duploCliqueVinculo(int linha)
{
    if (linha < 0 || linha >= Grid_Vinculo->linhas())
        return;
    const QString id = Grid_Vinculo->texto(linha, ColCodigo);
    qint64 codigo = 0;
    if (id.trimmed().isEmpty() || !numerico(id, &codigo))
        return;
    Txt_Id->setText(id);
    // From the workers grid a person window already open lower down is not reloaded and this
    // window is not hidden; duploCliqueRelac and cadastro pass true and do both.
    abrirPessoa(codigo, false);
}

void Frm_Vinculos::duploCliqueRelac(int linha)
{
    if (linha < 0 || linha >= Grid_Relac->linhas())
        return;
    const QString id = Grid_Relac->texto(linha, 0);
    qint64 codigo = 0;
    if (id.trimmed().isEmpty() || !numerico(id, &codigo))
        return;
    Txt_Id->setText(id);
    abrirPessoa(codigo, true);
}

void Frm_Vinculos::cadastro()
{
    qint64 codigo = 0;
    // With nobody clicked yet the field is empty, which is not a number, so the button does
    // nothing.
    if (!numerico(tXT_ID_2->text(), &codigo))
        return;
    abrirPessoa(codigo, true);
}

void Frm_Vinculos::contatos()
{
    const QString id = tXT_ID_2->text().trimmed();
    ui::ignorandoFalhas([&] {
        auto *c = ui::Janelas::obter<Frm_Relacionamentos>();
        // The person is loaded before the stack is checked, so both ways out show the right one.
        // If the contacts window is already open below, hiding this one uncovers it instead of
        // showing it a second time.
        c->abrirPessoa(id);
        if (ui::Janelas::pilha().contains(c)) {
            ui::Janelas::esconder(this);
            return;
        }
        ui::Janelas::exibir(c);
    });
}

void Frm_Vinculos::agenda()
{
    // Passes the banner's text and not a code. For a clicked worker that includes the nickname, as
    // in "ANA COSTA / Aninha".
    ui::ignorandoFalhas([this] { novoAgendamento(Label1->text()); });
}

void Frm_Vinculos::imprimir()
{
    qint64 codigo = 0;
    // Uses Txtcod and not tXT_ID_2, so the printout is of the worker's links even after a linked
    // person was clicked.
    const QString cod = Txtcod->text();
    if (cod.trimmed().isEmpty() || !numerico(cod, &codigo)) {
        ui::msgBox(QStringLiteral("Favor selecionar o vínculo"), ui::Icone::Informacao);
        return;
    }
    imprimirVinculos(codigo);
}

JOV_REGISTRA_JANELA(Frm_Vinculos);

}  // namespace jov::relationships
