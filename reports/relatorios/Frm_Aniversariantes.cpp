/*
 * Lists people with their postal data, lets the user mark rows, and hands the marked ones to the
 * envelope or the label window. The grid is the only store: a mark is the text in its first
 * column, and the other columns hold the finished texts that get printed. Filling the grid
 * therefore comes first and discards earlier marks. The two print actions copy the marked rows out
 * in the order then shown, so the window that receives them no longer depends on the grid.
 */
#include "Frm_Aniversariantes.h"

#include "Frm_Envelope.h"
#include "etiquetas/Frm_Etiqueta_CFG.h"
#include "Legendas.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace jov::reports::relatorios {

namespace {

// These values carry red in the lowest byte, so 0xFF is red and 0xC0FFFF a pale yellow, the
// reverse of the usual RRGGBB order.
const QColor kVerdeClaro = ui::corVB(0xC0FFC0);
const QColor kBranco = ui::corVB(0xFFFFFF);
const QColor kVermelho = ui::corVB(0xFF);
const QColor kAmareloClaro = ui::corVB(0xC0FFFF);

}  // namespace

Frm_Aniversariantes::Frm_Aniversariantes(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Aniversariantes"), QStringLiteral("Impressão de envelopes"));
    setFixedSize(ui::twips(10125), ui::twips(6405));

    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Filtros utilizados"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lay->addWidget(titulo);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    lay->addWidget(Label4);

    grid1 = new ui::GradeLista(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    // The order of these columns is fixed by their indexes elsewhere: preencher fills and colours
    // them, and marcados reads them, as 0 for the mark and 1 to 5 for the data. Moving one means
    // changing all three places.
    grid1->definirColunas({QStringLiteral("X"), QStringLiteral("Nome"), QStringLiteral("Endereço"),
                           QStringLiteral("Bairro/Cidade"), QStringLiteral("CEP"), QStringLiteral("Dt Nasc")},
                          {300, 4300, 4300, 2500, 900, 1000});
    grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    // A click only toggles the mark. A selection highlight would cover the cell colours that carry
    // meaning here.
    grid1->setSelectionMode(QAbstractItemView::NoSelection);
    lay->addWidget(grid1, 1);
    auto *dica = new QLabel(QStringLiteral("Clique na coluna com o botão direito para order AZ / ZA"), this);
    dica->setFrameShape(QFrame::Panel);
    dica->setFrameShadow(QFrame::Sunken);
    lay->addWidget(dica);

    auto *barra = new QHBoxLayout;
    cmdMarcaTodos = ui::botaoLegenda(this, QStringLiteral("cmdMarcaTodos"), QString(), QStringLiteral("Marcar todos"), QStyle::SP_DialogApplyButton);
    cmdDesmarcaTodos = ui::botaoLegenda(this, QStringLiteral("cmdDesmarcaTodos"), QString(), QStringLiteral("Desmarcar todos"), QStyle::SP_DialogResetButton);
    lbl_qtd = contadorMarcas(this);
    cmd_Envelope = ui::botaoLegenda(this, QStringLiteral("cmd_Envelope"), QStringLiteral("Imprimir envelopes"), QString(), QStyle::SP_FileDialogContentsView);
    Command1 = ui::botaoLegenda(this, QStringLiteral("Command1"), QStringLiteral("Imprimir Etiquetas"), QString(), QStyle::SP_FileDialogListView);
    Check1 = new QCheckBox(QStringLiteral("Imprimir Dia / Mês"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Without this the dark Window colour set below might not be painted behind the light text.
    Check1->setAutoFillBackground(true);
    QPalette pc = Check1->palette();
    pc.setColor(QPalette::WindowText, ui::corVB(0xC0C0C0));
    pc.setColor(QPalette::Window, ui::corVB(0x404040));
    Check1->setPalette(pc);
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    barra->addWidget(cmdMarcaTodos);
    barra->addWidget(cmdDesmarcaTodos);
    barra->addWidget(lbl_qtd);
    barra->addStretch();
    barra->addWidget(cmd_Envelope);
    barra->addWidget(Command1);
    barra->addWidget(Check1);
    barra->addWidget(BT_Sair);
    lay->addLayout(barra);

    connect(grid1, &ui::GradeLista::linhaClicada, this, [this](int l, int) { alternarMarca(l); });
    connect(cmdMarcaTodos, &ui::QuindleButton::clicked, this, &Frm_Aniversariantes::marcarTodos);
    connect(cmdDesmarcaTodos, &ui::QuindleButton::clicked, this, &Frm_Aniversariantes::desmarcarTodos);
    connect(cmd_Envelope, &ui::QuindleButton::clicked, this, &Frm_Aniversariantes::imprimirEnvelopes);
    connect(Command1, &ui::QuindleButton::clicked, this, &Frm_Aniversariantes::imprimirEtiquetas);
    connect(BT_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));
    ui::Centraliza_Form(this);
}

// Replaces the whole content of the grid. The rows start unmarked, and an empty selection leaves
// an empty grid and a count of 0.
void Frm_Aniversariantes::preencher(db::Recordset rs)
{
    // Qt stacks override cursors, so this needs the matching restore at the end. A return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::ModeloGrade *m = grid1->modelo();
    m->limpar();
    int contador = 0;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        ++contador;
        const QString endereco = rs.text(QStringLiteral("Endereco"));
        const QString num = rs.text(QStringLiteral("Num"));
        const QString comp = rs.text(QStringLiteral("Comp"));
        // Joins only the parts that are there: "Rua A", "12" and "ap 3" give "Rua A - 12 - ap 3",
        // and without a number "Rua A - ap 3".
        QString end = endereco;
        if (!num.isEmpty())
            end += QStringLiteral(" - ") + num;
        if (!comp.isEmpty())
            end += QStringLiteral(" - ") + comp;
        const QString bairro = rs.text(QStringLiteral("Bairro"));
        const QString cidade = rs.text(QStringLiteral("Cidade"));
        QString bc = bairro;
        if (!cidade.isEmpty())
            bc += QStringLiteral(" - ") + cidade;
        const QDate nasc = rs.date(QStringLiteral("Nasc"));
        // Only day and month are kept, so 5 March 1980 becomes "05/03". A missing or invalid date
        // becomes an empty text, which is coloured red below.
        const QString dm = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM")) : QString();
        const QString cep = rs.text(QStringLiteral("CEP"));
        const int l = m->adicionarLinha({QString(), rs.text(QStringLiteral("Nome")), end, bc, cep, dm});
        m->definirCorFundo(l, 0, kBranco);
        // The counter is already 1 for the first person, so the odd rows, starting with the first,
        // are green.
        m->definirCorFundo(l, 1, contador % 2 ? kVerdeClaro : kBranco);
        // Red points out incomplete data but does not stop the row from being marked or printed. A
        // street needs a number or a complement: "Rua A" with only "ap 3" passes, "Rua A" alone
        // turns red.
        if (endereco.isEmpty() || (num.isEmpty() && comp.isEmpty()))
            m->definirCorFundo(l, 2, kVermelho);
        // Here either part missing is enough for red, since both share this cell.
        if (bairro.isEmpty() || cidade.isEmpty())
            m->definirCorFundo(l, 3, kVermelho);
        if (cep.isEmpty())
            m->definirCorFundo(l, 4, kVermelho);
        if (dm.isEmpty())
            m->definirCorFundo(l, 5, kVermelho);
    }
    // Counts the rows loaded, not the marked ones.
    lbl_qtd->setText(QString::number(contador));
    QApplication::restoreOverrideCursor();
}

void Frm_Aniversariantes::alternarMarca(int linha)
{
    ui::ModeloGrade *m = grid1->modelo();
    // A row outside the data is ignored, so callers may pass on any row number from a click.
    if (linha < 0 || linha >= m->rowCount())
        return;
    // Text, bold and background change together here, but only the text decides whether the row is
    // marked.
    if (!m->texto(linha, 0).isEmpty()) {
        m->definirTexto(linha, 0, QString());
        m->definirNegrito(linha, 0, false);
        m->definirCorFundo(linha, 0, kBranco);
    } else {
        m->definirTexto(linha, 0, QStringLiteral("X"));
        m->definirNegrito(linha, 0, true);
        m->definirCorFundo(linha, 0, kAmareloClaro);
    }
}

void Frm_Aniversariantes::marcarTodos()
{
    for (int l = 0; l < grid1->modelo()->rowCount(); ++l)
        grid1->modelo()->definirTexto(l, 0, QStringLiteral("X"));
}

void Frm_Aniversariantes::desmarcarTodos()
{
    for (int l = 0; l < grid1->modelo()->rowCount(); ++l)
        grid1->modelo()->definirTexto(l, 0, QString());
}

// The single test for a mark, shared by algumMarcado and marcados. It compares with the exact text
// "X", so code that sets marks must write that same text.
bool Frm_Aniversariantes::marcada(int linha) const { return grid1->modelo()->texto(linha, 0) == QLatin1String("X"); }

bool Frm_Aniversariantes::algumMarcado() const
{
    for (int l = 0; l < grid1->modelo()->rowCount(); ++l)
        if (marcada(l))
            return true;
    return false;
}

// The result is empty when nothing is marked. The rows come in the grid's present order, so
// sorting the list first also sorts the prints.
std::vector<Destinatario> Frm_Aniversariantes::marcados() const
{
    std::vector<Destinatario> d;
    const ui::ModeloGrade *m = grid1->modelo();
    for (int l = 0; l < m->rowCount(); ++l)
        if (marcada(l))
            d.push_back({m->texto(l, 1), m->texto(l, 2), m->texto(l, 3), m->texto(l, 4), m->texto(l, 5)});
    return d;
}

bool Frm_Aniversariantes::imprimirDiaMes() const { return Check1->isChecked(); }

void Frm_Aniversariantes::imprimirEnvelopes()
{
    // Checked before the window is requested, so without a mark the user gets only the message.
    if (!algumMarcado()) {
        ui::msgBox(QStringLiteral("FAvor marcar pelo menos um registro"), ui::Icone::Informacao);
        return;
    }
    auto *e = ui::Janelas::paraExibir<Frm_Envelope>();
    if (!e)
        return;
    // The list and the day/month choice are handed over before the window is shown. Both are as
    // they stand at this moment; ticking Check1 afterwards does not reach that window.
    e->definirLista(marcados(), imprimirDiaMes());
    ui::Janelas::exibir(e);
}

void Frm_Aniversariantes::imprimirEtiquetas()
{
    if (!algumMarcado()) {
        ui::msgBox(QStringLiteral("FAvor marcar pelo menos um registro"), ui::Icone::Informacao);
        return;
    }
    // Takes the same steps as imprimirEnvelopes, with the label window as the receiver. No window
    // returned means nothing is opened.
    auto *e = ui::Janelas::paraExibir<etiquetas::Frm_Etiqueta_CFG>();
    if (!e)
        return;
    e->definirLista(marcados(), imprimirDiaMes());
    ui::Janelas::exibir(e);
}

}  // namespace jov::reports::relatorios
