/*
 * Lists people by the first letters of the name or nickname and hands the chosen one's code to
 * another window. Key releases in txtnome restart Timer1, whose timeout runs Pesquisa_Nome;
 * Lista_Todos instead puts a ModeloTodos in the grid, which reads rows on demand. Both kinds of
 * list keep the person's code in hidden column 1, where escolher finds it. Define_Grid must run
 * before a new list is filled, since it brings back the grid's own model.
 */
#include "Frm_Pesquisa.h"

#include "BuscaPessoas.h"
#include "ModeloTodos.h"
#include "db/Base.h"
#include "Pesquisa.h"
#include "checks/Verificacoes.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace jov::registry {
namespace {

// Colours in the order ui::corVB() takes, with red in the lowest byte: 0xFF is pure red.
constexpr quint32 kCinzaEscuro = 0x404040;
constexpr quint32 kVermelho = 0xFF;

const QString kDicaInicial = QStringLiteral("Digite as primeiras letras do nome para visualizar");
const QString kDicaSelecionar = QStringLiteral("De 2 cliques para selecionar");
const QString kDicaVisualizar = QStringLiteral("De 2 cliques para visualizar o registro");

}  // namespace

Frm_Pesquisa::Frm_Pesquisa(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Pesquisa"), QStringLiteral("Pesquisa"));
    setFixedSize(ui::twips(5745), ui::twips(5760) - 30);

    auto *lay = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Digite aqui para pesquisar"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QVBoxLayout(Frame1);
    auto *opcoes = new QHBoxLayout;
    Opt_1 = new QRadioButton(QStringLiteral("Nome"), Frame1);
    Opt_1->setObjectName(QStringLiteral("Opt_1"));
    Opt_1->setChecked(true);
    Opt_2 = new QRadioButton(QStringLiteral("Apelido"), Frame1);
    Opt_2->setObjectName(QStringLiteral("Opt_2"));
    opcoes->addWidget(Opt_1);
    opcoes->addWidget(Opt_2);
    opcoes->addStretch();
    fl->addLayout(opcoes);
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
    A->setAutoFillBackground(true);
    mostrarDica(kDicaInicial, kCinzaEscuro);
    lay->addWidget(A);

    const ui::BarraPesquisa barra = ui::barraPesquisa(this);
    Lbl_Total = barra.Lbl_Total;
    BT_Localiza = barra.BT_Localiza;
    BT_cancelar = barra.BT_cancelar;
    BT_Sair = barra.BT_Sair;
    QPalette pt = Lbl_Total->palette();
    pt.setColor(QPalette::WindowText, ui::corVB(0xC00000));
    Lbl_Total->setPalette(pt);
    lay->addLayout(barra.layout);

    Timer1 = new ui::Temporizador(this, kEsperaMs);
    // Stopping the timer first makes it fire once per wait; otherwise the same search would repeat
    // at every interval.
    connect(Timer1, &ui::Temporizador::timeout, this, [this] {
        Timer1->stop();
        Pesquisa_Nome();
    });

    connect(BT_Localiza, &QPushButton::clicked, this, &Frm_Pesquisa::Lista_Todos);
    connect(BT_cancelar, &QPushButton::clicked, this, &Frm_Pesquisa::cancelar);
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::close);
    connect(msgrid, &ui::GradeLista::linhaDuploClique, this, [this](int, int) { escolher(); });
    // Changing the option only returns the focus to the text. The list on show stays, and the new
    // choice counts from the next search.
    for (QRadioButton *o : {Opt_1, Opt_2})
        connect(o, &QRadioButton::clicked, this, [this] { ui::Foca_Controle(txtnome); });
    txtnome->installEventFilter(this);
    ui::instalarDestaque(txtnome);

    ui::Teclas t = ui::Teclas::padrao(this);
    // Enter goes from the text to the first row found, and from the grid it picks the person. In
    // the text box it returns true even with an empty list, so the focus stays there. Elsewhere it
    // moves on to the next field.
    t.enter = [this] {
        QWidget *f = focusWidget();
        if (f == txtnome) {
            if (msgrid->linhas() > 0) {
                msgrid->setFocus();
                msgrid->definirLinhaAtual(0);
            }
            return true;
        }
        if (f == msgrid) {
            escolher();
            return true;
        }
        return ui::proximoCampo(this);
    };
    t.f1 = [this] {
        Lista_Todos();
        return true;
    };
    t.f3 = [this] {
        cancelar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    Define_Grid();
    ui::Centraliza_Form(this);
    txtnome->setFocus();  // the user types the first letters at once
    // If nothing is typed this first wait ends in Pesquisa_Nome with a blank text, which returns
    // at once.
    Timer1->start();
}

void Frm_Pesquisa::Define_Grid()
{
    // After Lista_Todos the current model is a ModeloTodos rather than the grid's own. It is a
    // child of the grid, so without this deletion each full listing would leave one behind until
    // the window goes.
    QAbstractItemModel *antes = msgrid->model();
    msgrid->definirColunas({QStringLiteral("Nome/Descrição"), QStringLiteral("Código")}, {5250, 0});
    if (antes != msgrid->modelo())
        antes->deleteLater();  // the whole list read as it scrolled
}

void Frm_Pesquisa::mostrarDica(const QString &texto, quint32 cor)
{
    A->setText(texto);
    QPalette p = A->palette();
    p.setColor(QPalette::Window, ui::corVB(cor));
    p.setColor(QPalette::WindowText, Qt::white);
    A->setPalette(p);
}

bool Frm_Pesquisa::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == txtnome) {
        if (ui::maiusculaNaCaixa(txtnome, evento))
            return true;
        // Auto-repeat releases are ignored, so for a key held down the wait counts from the moment
        // it is let go. The event is not consumed here and still goes to the base class.
        if (evento->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(evento);
            if (!k->isAutoRepeat())
                Timer1->start();  // a new key restarts the wait
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void Frm_Pesquisa::Pesquisa_Nome()
{
    const QString texto = txtnome->text();
    // Trimming serves only this test: the search gets the text with its spaces. A blank text
    // leaves the current list as it is.
    if (texto.trimmed().isEmpty())
        return;
    // Held in an optional so that the catch block can end the wait cursor before the message box
    // opens.
    std::optional<ui::Ampulheta> cursor(std::in_place);
    const bool porApelido = Opt_2->isChecked();
    db::Recordset rs;
    try {
        rs = porApelido ? busca::porApelido(texto) : busca::porNome(texto);
    } catch (const db::DbError &e) {
        cursor.reset();
        falhaPesquisa(e);
        return;
    }
    // The old rows are cleared only once the query has succeeded; on an error falhaPesquisa does
    // the clearing.
    Define_Grid();
    ui::ModeloGrade *m = msgrid->modelo();
    const int cNome = rs.columnIndex(QStringLiteral("nome"));
    const int cApelido = rs.columnIndex(QStringLiteral("apelido"));
    const int cCodigo = rs.columnIndex(QStringLiteral("Cod_eleitor"));
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        // For name ANA and nickname NANA, a search by name shows "ANA / NANA" and one by nickname
        // shows "NANA". With no nickname the name stands alone, without the slash.
        const QString apelido = rs.at(i, cApelido).toString();
        QString mostrado;
        if (porApelido)
            mostrado = apelido;
        else if (apelido.isEmpty())
            mostrado = rs.at(i, cNome).toString();
        else
            mostrado = rs.at(i, cNome).toString() + QStringLiteral(" / ") + apelido;
        m->adicionarLinha({mostrado, rs.at(i, cCodigo).toString()});
    }
    Lbl_Total->setText(QString::number(n));
    mostrarDica(Modo_Pesquisa == 3 ? kDicaSelecionar : kDicaVisualizar, kCinzaEscuro);
}

void Frm_Pesquisa::Lista_Todos()
{
    std::optional<ui::Ampulheta> cursor(std::in_place);
    Define_Grid();
    mostrarDica(QStringLiteral("AGUARDE"), kVermelho);
    // repaint() draws the notice immediately. The count below holds up the event loop, so an
    // ordinary update would not appear until the work was over.
    A->repaint();
    // Every person, in the order of the names; the grid reads the rows as it shows them.
    ModeloTodos *todos = nullptr;
    try {
        // The constructor counts the people, so a database error surfaces here. Pages are read
        // later, while the grid paints, and their errors stay inside the model.
        todos = new ModeloTodos(Db_Principal(), Opt_2->isChecked(), msgrid);
    } catch (const db::DbError &e) {
        cursor.reset();
        falhaPesquisa(e);
        return;
    }
    msgrid->usarModelo(todos);
    // The replaced model needs the same widths as in Define_Grid; zero keeps the code column out
    // of sight.
    msgrid->definirLargura(0, 5250);
    msgrid->definirLargura(1, 0);
    mostrarDica(kDicaVisualizar, kCinzaEscuro);
    Lbl_Total->setText(QString::number(todos->rowCount()));
    ui::Foca_Controle(txtnome);
}

// A search the database refused: the list is left empty and the user told why once.
void Frm_Pesquisa::falhaPesquisa(const db::DbError &e)
{
    // Also drops whatever list was there before, so rows of an earlier search cannot be taken for
    // the result of this one.
    Define_Grid();
    Lbl_Total->setText(QStringLiteral("0"));
    mostrarDica(Modo_Pesquisa == 3 ? kDicaSelecionar : kDicaVisualizar, kCinzaEscuro);
    ui::msgBox(e.ocupada() ? e.message() : QStringLiteral("Não foi possível pesquisar.\n") + e.message(),
               ui::Icone::Critico);
    ui::Foca_Controle(txtnome);
}

void Frm_Pesquisa::escolher()
{
    const int linha = msgrid->linhaAtual();
    if (linha < 0 || linha >= msgrid->linhas())
        return;  // header row or empty grid
    const QString codigo = msgrid->texto(linha, 1);
    // A ModeloTodos row whose page could not be read has an empty code, and picking it does
    // nothing.
    if (codigo.isEmpty())
        return;
    // The mode is copied so that both calls below use the same one even if Modo_Pesquisa changes
    // in between. The QPointer turns null if the receiving window is destroyed during the close,
    // and the exit step is then skipped.
    const int modo = Modo_Pesquisa;
    QPointer<QWidget> janela = entregarCodigo(modo, codigo);
    close();
    if (janela)
        executarSaida(modo, janela);
}

void Frm_Pesquisa::cancelar()
{
    // A wait still running is harmless here: it will find the text empty and leave the cleared
    // grid alone.
    Define_Grid();
    txtnome->clear();
    ui::Foca_Controle(txtnome);
}

}  // namespace jov::registry
