/*
 * Searches suppliers or products by the beginning of the name and hands the chosen code back to
 * the window that asked. ui::Modo_Pesquisa, set before the window is used, decides which table is
 * read and where the code goes. Typing restarts Timer1, and when it runs out Pesquisa_Nome fills
 * the grid; Lista_Todos fills it without a filter. Both use encherGrade, which puts the code in a
 * hidden second column. A double click or Enter on a row ends in escolher, which delivers that
 * code and closes the window.
 */
#include "Frm_Pesquisa_Estoque.h"

#include "Comum.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "pesquisa/Pesquisa.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace jov::materials {

namespace {
const QString kDicaInicial = QStringLiteral("Digite as primeiras letras do nome para listar");
const QString kDicaVisualizar = QStringLiteral("De 2 cliques para visualizar o registro");

}  // namespace

// Modes 5 and 6 list suppliers; any other value, such as 7, lists products.
bool Frm_Pesquisa_Estoque::listaFornecedores() { return ui::Modo_Pesquisa == 5 || ui::Modo_Pesquisa == 6; }

Frm_Pesquisa_Estoque::Frm_Pesquisa_Estoque(QWidget *parent) : QDialog(parent)
{
    registrarDestinos();
    ui::prepararJanela(this, QStringLiteral("Frm_Pesquisa_Estoque"), QStringLiteral("Pesquisa"));
    setFixedSize(ui::twips(5745), ui::twips(5760) - 30);

    auto *lay = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Digite aqui para pesquisar"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QVBoxLayout(Frame1);
    txtnome = new QLineEdit(Frame1);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    fl->addWidget(txtnome);
    lay->addWidget(Frame1);

    msgrid = new ui::GradeLista(this);
    msgrid->setObjectName(QStringLiteral("msgrid"));
    lay->addWidget(msgrid, 1);

    A = new QLabel(kDicaInicial, this);
    A->setObjectName(QStringLiteral("A"));
    A->setFrameShape(QFrame::Panel);
    A->setFrameShadow(QFrame::Sunken);
    A->setAlignment(Qt::AlignCenter);
    lay->addWidget(A);

    const ui::BarraPesquisa barra = ui::barraPesquisa(this);
    Lbl_Total = barra.Lbl_Total;
    BT_Localiza = barra.BT_Localiza;
    BT_cancelar = barra.BT_cancelar;
    BT_Sair = barra.BT_Sair;
    lay->addLayout(barra.layout);

    Timer1 = new ui::Temporizador(this, kEsperaMs);
    connect(Timer1, &ui::Temporizador::timeout, this, [this] {
        // Stopped at the first timeout, so one pause in the typing gives one search and not a
        // series of them.
        Timer1->stop();
        protegido([this] { Pesquisa_Nome(); });
    });
    connect(BT_Localiza, &QPushButton::clicked, this, [this] { protegido([this] { Lista_Todos(); }); });
    connect(BT_cancelar, &QPushButton::clicked, this, &Frm_Pesquisa_Estoque::cancelar);
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::close);
    connect(msgrid, &ui::GradeLista::linhaDuploClique, this, [this](int, int) { protegido([this] { escolher(); }); });
    txtnome->installEventFilter(this);
    ui::instalarDestaque(txtnome);

    ui::Teclas t = ui::Teclas::padrao(this);
    t.enter = [this] {
        QWidget *f = focusWidget();
        if (f == txtnome) {
            // With rows listed, Enter in the name box goes to the first one, so a second Enter
            // chooses it. With an empty list the key is used up and the focus stays.
            if (msgrid->linhas() > 0) {
                msgrid->setFocus();
                msgrid->definirLinhaAtual(0);
            }
            return true;
        }
        if (f == msgrid) {
            protegido([this] { escolher(); });
            return true;
        }
        return ui::proximoCampo(this);
    };
    t.f1 = [this] { protegido([this] { Lista_Todos(); }); return true; };
    t.f3 = [this] { cancelar(); return true; };
    ui::EsquemaTeclas::instalar(this, t);

    Define_Grid();
    ui::Centraliza_Form(this);
    txtnome->setFocus();
    // This first run finds the box empty and Pesquisa_Nome returns without a query.
    Timer1->start();
}

void Frm_Pesquisa_Estoque::Define_Grid()
{
    // The code column has width 0: hidden from the user, but read by escolher.
    msgrid->definirColunas({QStringLiteral("Nome/Descrição"), QStringLiteral("Código")}, {5250, 0});
}

bool Frm_Pesquisa_Estoque::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == txtnome) {
        // A true result means the key was already dealt with, so the event must not reach the box
        // a second time.
        if (ui::maiusculaNaCaixa(txtnome, evento))
            return true;
        if (evento->type() == QEvent::KeyRelease) {
            // A key held down also sends releases while it repeats. Those are skipped, and the
            // wait starts when the key is really let go.
            if (!static_cast<QKeyEvent *>(evento)->isAutoRepeat())
                Timer1->start();  // a new key restarts the wait
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

namespace {
// Appends rows, so callers run Define_Grid first. The flag must match the query, because it
// selects the column names looked up. Both kinds put the shown text in column 0 and the code in
// column 1; a product CANETA of category PAPELARIA shows as "CANETA / PAPELARIA".
void encherGrade(ui::GradeLista *g, const db::Recordset &rs, bool fornecedores)
{
    ui::ModeloGrade *m = g->modelo();
    const int n = rs.RecordCount();
    if (fornecedores) {
        const int cNome = rs.columnIndex(QStringLiteral("desc_forne"));
        const int cCod = rs.columnIndex(QStringLiteral("Cod_forne"));
        for (int i = 0; i < n; ++i)
            m->adicionarLinha({rs.at(i, cNome).toString(), rs.at(i, cCod).toString()});
    } else {
        const int cDesc = rs.columnIndex(QStringLiteral("DESCRICAO"));
        const int cCat = rs.columnIndex(QStringLiteral("categoria"));
        const int cCod = rs.columnIndex(QStringLiteral("Cod_mat"));
        for (int i = 0; i < n; ++i)
            m->adicionarLinha({rs.at(i, cDesc).toString() + QStringLiteral(" / ") + rs.at(i, cCat).toString(),
                               rs.at(i, cCod).toString()});
    }
}
}  // namespace

void Frm_Pesquisa_Estoque::Pesquisa_Nome()
{
    const QString texto = txtnome->text();
    // A blank box leaves the present list alone; without this check the empty beginning would
    // match every name.
    if (texto.trimmed().isEmpty())
        return;
    ui::Ampulheta a;
    // Read once, so that the procedure called and the columns read from its result agree.
    const bool forn = listaFornecedores();
    // The typed text begins the pattern; its own % and _ are plain characters.
    db::Recordset rs = Db_Principal()
                           .query(forn ? QStringLiteral("SP_PESQUISA_FORNECEDOR") : QStringLiteral("SP_PESQUISA_PRODUTO"))
                           .setText(QStringLiteral("Pinicio"), db::likeLiteral(texto))
                           .open();
    Define_Grid();
    encherGrade(msgrid, rs, forn);
    Lbl_Total->setText(QString::number(rs.RecordCount()));
    A->setText(kDicaVisualizar);
}

// Ignores what is typed and lists the whole table by name, then returns to the box so the user can
// narrow it down.
void Frm_Pesquisa_Estoque::Lista_Todos()
{
    ui::Ampulheta a;
    const bool forn = listaFornecedores();
    db::Recordset rs = Db_Principal().openSql(forn ? QStringLiteral("select * from fornecedor order by desc_forne")
                                                   : QStringLiteral("select * from produtos order by descricao"));
    Define_Grid();
    encherGrade(msgrid, rs, forn);
    A->setText(kDicaVisualizar);
    Lbl_Total->setText(QString::number(rs.RecordCount()));
    ui::Foca_Controle(txtnome);
}

// Does nothing without a current row or with an empty code, and the window then stays open.
void Frm_Pesquisa_Estoque::escolher()
{
    const int linha = msgrid->linhaAtual();
    if (linha < 0 || linha >= msgrid->linhas())
        return;
    const QString codigo = msgrid->texto(linha, 1);
    if (codigo.isEmpty())
        return;
    // Copied before the window closes, so that both registry calls work with the same mode even if
    // the shared value changes in between.
    const int modo = ui::Modo_Pesquisa;
    // The pointer turns null if the receiving window is destroyed while this one closes, and the
    // last step is then skipped.
    QPointer<QWidget> janela = registry::entregarCodigo(modo, codigo);
    // Closed first, so the receiving window's exit step, which may show messages or move the
    // focus, runs with the search out of the way.
    close();
    if (janela)
        registry::executarSaida(modo, janela);
}

// Empties the search but keeps the window open; BT_Sair is the button that closes it.
void Frm_Pesquisa_Estoque::cancelar()
{
    Define_Grid();
    txtnome->clear();
    ui::Foca_Controle(txtnome);
}

JOV_REGISTRA_JANELA(Frm_Pesquisa_Estoque);

}  // namespace jov::materials
