/*
 * Searches people by name or nickname and lists them with their telephones in a grid whose
 * zero-width second column carries the person's code. A key release in the text box starts Timer1,
 * whose timeout calls Pesquisa; that picks one of two stored queries by the radio buttons,
 * rebuilds the grid and appends a row per record. Opening a row reads the code back from that
 * column and hands it to the person window. The label A is shared by hints, progress and search
 * errors, so a later message replaces the earlier one.
 */
#include "Frm_Agenda_Telefonica.h"

#include "RelacoesComum.h"

#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "eleitor/AbrirPessoa.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jov::relationships {
namespace {

// These colours go through ui::corVB and carry red in the lowest byte: 0xFF is pure red, and
// 0x40C0 is red 0xC0 with green 0x40.
constexpr quint32 kCinzaEscuro = 0x404040;
constexpr quint32 kVermelho = 0xFF;
constexpr quint32 kLaranja = 0x40C0;
const QString kDicaInicial = QStringLiteral("Digite o nome ou a primeira letra para pesquisar");

// "1234-5678" from the first eight characters.
QString numero(const QString &t) { return t.mid(0, 4) + QLatin1Char('-') + t.mid(4, 4); }

}  // namespace

Frm_Agenda_Telefonica::Frm_Agenda_Telefonica(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Agenda_Telefonica"), QStringLiteral("Agenda Telefônica"));
    setFixedSize(ui::twips(7290), ui::twips(5280));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 4);
    Frame1 = new QGroupBox(kDicaInicial, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QHBoxLayout(Frame1);
    txtnome = new QLineEdit(Frame1);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    Opt_1 = new QRadioButton(QStringLiteral("Nome"), Frame1);
    Opt_1->setObjectName(QStringLiteral("Opt_1"));
    Opt_1->setChecked(true);
    Opt_2 = new QRadioButton(QStringLiteral("Apelido"), Frame1);
    Opt_2->setObjectName(QStringLiteral("Opt_2"));
    fl->addWidget(txtnome, 1);
    fl->addWidget(Opt_1);
    fl->addWidget(Opt_2);
    lay->addWidget(Frame1);

    msgrid = new ui::GradeLista(this);
    msgrid->setObjectName(QStringLiteral("msgrid"));
    msgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(msgrid, 1);

    auto *baixo = new QHBoxLayout;
    A = new QLabel(this);
    A->setObjectName(QStringLiteral("A"));
    A->setFrameShape(QFrame::Panel);
    A->setFrameShadow(QFrame::Sunken);
    A->setAutoFillBackground(true);
    A->setMinimumHeight(22);
    // A has to exist before this call, because mostrarStatus writes straight to it.
    mostrarStatus(kDicaInicial, kCinzaEscuro);
    baixo->addWidget(A, 1);
    BT_cancelar = new ui::QuindleButton(QStringLiteral("Cancela"), this);
    BT_cancelar->setObjectName(QStringLiteral("BT_cancelar"));
    BT_cancelar->setToolTip(QStringLiteral("Cancela (F3)"));
    // Auto-default buttons in a QDialog react to Enter; with this off, Enter is left to the key
    // scheme installed below.
    BT_cancelar->setAutoDefault(false);
    BT_Sair = new ui::QuindleButton(QStringLiteral("Sair"), this);
    BT_Sair->setObjectName(QStringLiteral("BT_Sair"));
    BT_Sair->setToolTip(QStringLiteral("Sair (ESC)"));
    BT_Sair->setAutoDefault(false);
    baixo->addWidget(BT_cancelar);
    baixo->addWidget(BT_Sair);
    lay->addLayout(baixo);

    Timer1 = new ui::Temporizador(this, kEsperaMs);
    connect(Timer1, &ui::Temporizador::timeout, this, [this] {
        // Stopped before the search, so that a key released afterwards finds the timer inactive
        // and can start a new wait.
        Timer1->stop();
        // Qt does not support exceptions thrown out of a slot, so a failing search is caught here
        // and its text shown in the label.
        try {
            Pesquisa();
        } catch (const std::exception &e) {
            // Not "nothing found": the search could not run (a file held elsewhere says so).
            mostrarStatus(QString::fromUtf8(e.what()), kVermelho);
        }
    });
    connect(BT_cancelar, &QAbstractButton::clicked, this, &Frm_Agenda_Telefonica::cancelar);
    connect(BT_Sair, &QAbstractButton::clicked, this, &QDialog::close);
    connect(msgrid, &ui::GradeLista::linhaDuploClique, this, [this](int l, int) { abrirLinha(l); });
    // The clicked signal comes from the user and not from setChecked, so the setChecked calls in
    // the constructor and in cancelar leave focus and hint alone. Changing the kind does not
    // search by itself; the rows stay until the next search.
    connect(Opt_1, &QAbstractButton::clicked, this, [this] {
        ui::Foca_Controle(txtnome);
        mostrarStatus(QStringLiteral("Digite o Nome para pesquisa"), kCinzaEscuro);
    });
    connect(Opt_2, &QAbstractButton::clicked, this, [this] {
        ui::Foca_Controle(txtnome);
        mostrarStatus(QStringLiteral("Digite o apelido para pesquisa"), kCinzaEscuro);
    });
    txtnome->installEventFilter(this);
    msgrid->installEventFilter(this);
    ui::instalarDestaque(txtnome);

    ui::Teclas t;
    t.esc = [this] {
        close();
        return true;
    };
    t.f3 = [this] {
        cancelar();
        return true;
    };
    // Enter in the box goes to the first row, and Enter in the grid opens the current one. With no
    // rows the key is still reported as handled in the box, so nothing happens.
    t.enter = [this] {
        QWidget *f = QApplication::focusWidget();
        if (f == txtnome) {
            if (msgrid->linhas() > 0) {
                msgrid->setFocus();
                msgrid->definirLinhaAtual(0);
            }
            return true;
        }
        if (f == msgrid) {
            abrirLinha(msgrid->linhaAtual());
            return true;
        }
        return false;
    };
    ui::EsquemaTeclas::instalar(this, t);

    // The grids take their designed widths once their space is known.
    layout()->activate();
    ui::Centraliza_Form(this);
    Define_Grid();
    // The first wait runs without a key. If the box is still blank when it ends, Pesquisa just
    // empties the status label.
    Timer1->start();
}

void Frm_Agenda_Telefonica::Define_Grid()
{
    // Width 0 keeps the code out of sight while abrirLinha can still read it from column 1.
    // Pesquisa has no other step that clears old rows before it appends new ones.
    msgrid->definirColunas({QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("Telefones Res / Cel / Com")},
                           {3600, 0, 3180});
    msgrid->modelo()->definirAlinhamento(2, Qt::AlignLeft | Qt::AlignTop);
}

// The text is white whatever the colour, so cor has to be dark enough to read against. The
// background shows because the constructor turned on autoFillBackground for A.
void Frm_Agenda_Telefonica::mostrarStatus(const QString &texto, quint32 cor)
{
    A->setText(texto);
    QPalette p = A->palette();
    p.setColor(QPalette::Window, ui::corVB(cor));
    p.setColor(QPalette::WindowText, Qt::white);
    A->setPalette(p);
}

// Joins the parts that are present. With ddd 11, tel 12345678, cel 98887777 and com empty the
// result is "11/1234-5678 / 9888-7777"; without ddd and tel it is just "9888-7777", since a
// separator is added only after earlier text.
QString Frm_Agenda_Telefonica::telefones(const QVariant &ddd, const QVariant &tel, const QVariant &cel,
                                         const QVariant &com)
{
    // A telephone not typed is stored empty: it adds nothing, as a missing one.
    auto tem = [](const QVariant &v) { return !v.isNull() && !v.toString().isEmpty(); };
    QString t;
    if (tem(ddd))
        t += ddd.toString();
    if (tem(tel)) {
        if (!t.isEmpty())
            t += QLatin1Char('/');
        t += numero(tel.toString());
    }
    for (const QVariant *v : {&cel, &com}) {
        if (!tem(*v))
            continue;
        if (!t.isEmpty())
            t += QStringLiteral(" / ");
        t += numero(v->toString());
    }
    return t;
}

void Frm_Agenda_Telefonica::Pesquisa()
{
    mostrarStatus(QString(), kCinzaEscuro);
    const QString texto = txtnome->text();
    // Blank text ends here, before the query and before the grid is rebuilt, so rows of an earlier
    // search stay listed.
    if (texto.trimmed().isEmpty())
        return;
    const bool porApelido = Opt_2->isChecked();
    // The query is opened before Define_Grid, so if it throws, the previous list is still in place
    // while the timer's handler shows the reason.
    const db::Recordset rs = porApelido
        ? Db_Principal().query(QStringLiteral("SP_AGENDA_TELEFONICA_APELIDO")).setText(QStringLiteral("pApelido"), texto).open()
        : Db_Principal().query(QStringLiteral("SP_AGENDA_TELEFONICA_NOME")).setText(QStringLiteral("pNome"), texto).open();
    Define_Grid();
    mostrarStatus(QStringLiteral("AGUARDE"), kVermelho);
    // The loop below keeps the event loop from running, so the label is painted now; otherwise
    // AGUARDE would not appear until it had already been replaced.
    A->repaint();
    {
        ui::Ampulheta ampulheta;
        const int cNome = rs.columnIndex(QStringLiteral("nome")), cApelido = rs.columnIndex(QStringLiteral("apelido")),
                  cCod = rs.columnIndex(QStringLiteral("Cod_eleitor")), cDdd = rs.columnIndex(QStringLiteral("ddd")),
                  cTel = rs.columnIndex(QStringLiteral("tel")), cCel = rs.columnIndex(QStringLiteral("cel")),
                  cCom = rs.columnIndex(QStringLiteral("com"));
        ui::ModeloGrade *m = msgrid->modelo();
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const QString nome = rs.at(i, cNome).toString();
            const QVariant apelido = rs.at(i, cApelido);
            // The searched kind comes first: "Bia / Bia Souza" by nickname, "Bia Souza / Bia" by
            // name, and the bare name when a search by name finds no nickname.
            QString mostrado;
            if (porApelido)
                mostrado = apelido.toString() + QStringLiteral(" / ") + nome;
            else if (apelido.isNull() || apelido.toString().isEmpty())
                mostrado = nome;
            else
                mostrado = nome + QStringLiteral(" / ") + apelido.toString();
            m->adicionarLinha({mostrado, rs.at(i, cCod).toString(),
                               telefones(rs.at(i, cDdd), rs.at(i, cTel), rs.at(i, cCel), rs.at(i, cCom))});
        }
    }
    mostrarStatus(QStringLiteral("Para ir ao cadastro de 2 cliques no nome listado"), kCinzaEscuro);
    A->repaint();
    // Replaces the double-click hint set just above, which makes no sense for an empty list.
    if (rs.RecordCount() == 0)
        mostrarStatus(QStringLiteral("NENHUM REGISTRO ENCONTRADO"), kLaranja);
}

void Frm_Agenda_Telefonica::cancelar()
{
    Define_Grid();
    // Read before Limpa_Campos and set again after it, so that clearing the window's fields cannot
    // change the kind of search.
    const bool porApelido = Opt_2->isChecked();
    ui::Limpa_Campos(this);
    (porApelido ? Opt_2 : Opt_1)->setChecked(true);  // the search keeps its kind
    ui::Foca_Controle(txtnome);
}

void Frm_Agenda_Telefonica::abrirLinha(int linha)
{
    // Enter passes linhaAtual unchecked, so an index outside the grid has to end here.
    if (linha < 0 || linha >= msgrid->linhas())
        return;
    bool ok = false;
    const qint64 codigo = msgrid->texto(linha, 1).toLongLong(&ok);
    if (!ok)
        return;
    try {
        registry::abrirPessoa(codigo);
    } catch (const std::exception &) {
    }
}

bool Frm_Agenda_Telefonica::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == txtnome) {
        // The upper-case helper sees the box's events first; when it returns true the event is
        // used up and does not reach the timer check.
        if (ui::maiusculaNaCaixa(txtnome, evento))
            return true;
        if (evento->type() == QEvent::KeyRelease) {
            // With releases at 0, 0.5 and 1.5 s, the first starts the wait and the others change
            // nothing; the search runs at 2 s with the text as it stands then. Releases made by a
            // held key do not count.
            auto *k = static_cast<QKeyEvent *>(evento);
            if (!k->isAutoRepeat() && !Timer1->isActive())
                Timer1->start();  // a running wait is not restarted
        }
    } else if (alvo == msgrid && evento->type() == QEvent::FocusIn) {
        // With no search text the grid has nothing to choose from, so the focus goes back to the
        // box.
        if (txtnome->text().trimmed().isEmpty())
            ui::Foca_Controle(txtnome);
    }
    return QDialog::eventFilter(alvo, evento);
}

JOV_REGISTRA_JANELA(Frm_Agenda_Telefonica);

}  // namespace jov::relationships
