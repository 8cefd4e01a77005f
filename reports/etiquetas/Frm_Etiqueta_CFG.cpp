/*
 * Sets up and prints sheets of address labels. Frm_Etiqueta_CFG owns the working Modelo (label
 * size in centimetres, sheet layout as text) and the recipient list, and opens the dialogs that
 * work on them one at a time. Frm_Etiqueta and LabelWizard find that window through
 * Janelas::existente and write the size and the sheet back when Aplicar is pressed, while
 * PrintManager copies model and list and sends them to the printer. Preview and printout both take
 * their label places from posicoesDaPagina, so they follow the same layout. definirLista has to
 * supply recipients before printing, because an empty list prints nothing.
 */
#include "Frm_Etiqueta_CFG.h"

#include "print/Trabalhos.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace jov::reports::etiquetas {

namespace {

// Rounds to two decimals and writes the number with a decimal comma; the 'g' format drops trailing
// zeros, so 8.50 gives "8,5" and 5.47 gives "5,47".
QString doisDecimais(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::round(v * 100) / 100, 'g', 12);
}

// Esc closes; Enter presses the default button.
void teclasAplicar(QDialog *d, ui::QuindleButton *aplicar)
{
    // Starts from the standard key set and replaces only the Enter action, so whatever else padrao
    // sets up stays in force.
    ui::Teclas t = ui::Teclas::padrao(d);
    t.enter = [aplicar] {
        aplicar->click();
        return true;
    };
    ui::EsquemaTeclas::instalar(d, t);
}

// The parent window is disabled while one of its windows is open, and enabled again
// however that window closes.
void exibirDesabilitando(QWidget *quem, QDialog *janela)
{
    // Relies on exibir returning only once the window has closed; the line after it is what gives
    // the caller its input back.
    quem->setEnabled(false);
    ui::Janelas::exibir(janela);
    quem->setEnabled(true);
}

}  // namespace

// Top left corner of each label in centimetres, row by row from left to right. The size is already
// in centimetres, while margins and spacings are millimetres and are divided by 10. With a left
// margin of 5, a width of 8.5 and a column spacing of 3, the columns start at 0.5 and 0.5 + 8.5 +
// 0.3 = 9.3.
std::vector<Posicao> posicoesDaPagina(const Modelo &m)
{
    std::vector<Posicao> p;
    // Text that is not a number converts to 0, so a missing row or column count yields an empty
    // list. Callers must cope with that, as PrintManager::imprimir does before it uses the result.
    const int linhas = m.folha.rows.toInt(), colunas = m.folha.columns.toInt();
    double y = m.folha.topmargin.toDouble() / 10;
    for (int r = 1; r <= linhas; ++r) {
        if (r > 1)
            y += m.altura + m.folha.rowspacing.toDouble() / 10;
        // x starts again from the left margin in each row, while y keeps accumulating from one row
        // to the next.
        double x = m.folha.leftmargin.toDouble() / 10;
        for (int c = 1; c <= colunas; ++c) {
            if (c > 1)
                x += m.largura + m.folha.columnspacing.toDouble() / 10;
            p.push_back({x, y});
        }
    }
    return p;
}

// ---- design surface -------------------------------------------------------------------

class Regua : public QWidget {
public:
    // Ruler along one side of the label. It keeps no measurements of its own: each paint reads
    // larguraCm or alturaCm from the WorkBar, which Monta_Reguas must have filled in first.
    Regua(QWidget *pai, WorkBar *w, bool topo) : QWidget(pai), w_(w), topo_(topo) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(4.5);
        p.setFont(f);
        const double cm = w_->pxPorCm();
        // Rounding to whole centimetres still covers the full length, because ten millimetre marks
        // follow the last number. A width of 8.5 rounds to 9 and is marked up to 9.9, one of 5.47
        // rounds to 5 and is marked up to 5.9; what lies past the edge is clipped by the widget.
        const int n = int(std::lround(topo_ ? w_->larguraCm : w_->alturaCm));
        for (int i = 0; i <= n; ++i) {
            for (int d = 0; d < 10; ++d) {
                const double pos = (i + d / 10.0) * cm;
                // Marks run from here to the ruler's inner edge, so whole centimetres, which start
                // nearer the outer edge, come out longer. On the 0.5 cm thick ruler they are 3 mm
                // long and the others 2 mm.
                const double de = (d == 0 ? 0.2 : 0.3) * cm;
                if (topo_)
                    p.drawLine(QPointF(pos, de), QPointF(pos, height()));
                else
                    p.drawLine(QPointF(de, pos), QPointF(width(), pos));
            }
            if (topo_)
                p.drawText(QPointF(i * cm + 1, 6), QString::number(i));
            else
                p.drawText(QPointF(1, i * cm + 6), QString::number(i));
        }
    }

private:
    WorkBar *w_;
    bool topo_;
};

// Builds the parts of the surface without placing them; positions come from Monta_Reguas. Siblings
// stack in creation order, so LabelShadow has to be created before label to lie beneath it.
WorkBar::WorkBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkBar"));
    LabelShadow = new QWidget(this);
    LabelShadow->setObjectName(QStringLiteral("LabelShadow"));
    LabelShadow->setAutoFillBackground(true);
    LabelShadow->setPalette(QPalette(Qt::darkGray));
    label = new QWidget(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAutoFillBackground(true);
    label->setPalette(QPalette(Qt::white));
    BarTop = new Regua(this, this, true);
    BarTop->setObjectName(QStringLiteral("BarTop"));
    BarLeft = new Regua(this, this, false);
    BarLeft->setObjectName(QStringLiteral("BarLeft"));
    BarEmpty = new QWidget(this);
    BarEmpty->setObjectName(QStringLiteral("BarEmpty"));
    VScroll = new QScrollBar(Qt::Vertical, this);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    Canto = new QWidget(this);
    VScroll->setEnabled(false);
    HScroll->setEnabled(false);
    auto guia = [](QWidget *regua, const char *nome) {
        auto *g = new QWidget(regua);
        g->setObjectName(QLatin1String(nome));
        g->setAutoFillBackground(true);
        g->setPalette(QPalette(ui::corVB(0x00C00000)));
        // The guide line lies on top of its ruler and must not catch mouse events meant for the
        // ruler.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->hide();
        return g;
    };
    GuiaTopo = guia(BarTop, "GuiaTopo");
    GuiaEsquerda = guia(BarLeft, "GuiaEsquerda");
    // Without tracking, Qt reports moves only while a button is held down, and the guides would
    // not follow a plain hover. The filter is needed because those moves go to the label and not
    // to WorkBar.
    label->setMouseTracking(true);
    label->installEventFilter(this);
}

bool WorkBar::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == label) {
        if (evento->type() == QEvent::MouseMove)
            mostrarGuias(static_cast<QMouseEvent *>(evento)->position().toPoint());
        else if (evento->type() == QEvent::Leave)
            mostrarGuias(std::nullopt);
    }
    // The filter only observes: the event goes on to the base class, so the label still receives
    // it.
    return QWidget::eventFilter(alvo, evento);
}

// Moves both guide lines to a point given in the label's own coordinates, or hides them when there
// is no point, as happens when the mouse leaves the label.
void WorkBar::mostrarGuias(const std::optional<QPoint> &ponto)
{
    if (!ponto) {
        GuiaTopo->hide();
        GuiaEsquerda->hide();
        return;
    }
    // The rulers sit level with the label, so a point of the label is the same distance
    // along each ruler.
    GuiaTopo->setGeometry(ponto->x(), 0, 1, BarTop->height());
    GuiaEsquerda->setGeometry(0, ponto->y(), BarLeft->width(), 1);
    GuiaTopo->show();
    GuiaEsquerda->show();
    GuiaTopo->raise();
    GuiaEsquerda->raise();
}

// Uses the horizontal resolution for both directions, so a centimetre has the same number of
// pixels across and down; at 96 dpi that is about 37.8.
double WorkBar::pxPorCm() const { return logicalDpiX() / 2.54; }
QSizeF WorkBar::superficieCm() const { return QSizeF(width() / pxPorCm(), height() / pxPorCm()); }

Frm_Etiqueta_CFG::Frm_Etiqueta_CFG(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Etiqueta_CFG"), QStringLiteral("Configuração da etiqueta"));
    auto *quadro = new QGroupBox(this);
    auto *v = new QVBoxLayout(quadro);
    Command2 = ui::botaoLegenda(quadro, QStringLiteral("Command2"), QStringLiteral("Configurar tamanho da etiqueta"), QString(), QStyle::SP_FileDialogInfoView);
    Command3 = ui::botaoLegenda(quadro, QStringLiteral("Command3"), QStringLiteral("Configurar folha de etiquetas"), QString(), QStyle::SP_FileDialogDetailedView);
    Command1 = ui::botaoLegenda(quadro, QStringLiteral("Command1"), QStringLiteral("Imprimir etiquetas"), QString(), QStyle::SP_FileDialogContentsView);
    for (auto *b : {Command2, Command3, Command1})
        v->addWidget(b);
    cmdfim = ui::botaoLegenda(this, QStringLiteral("cmdfim"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(quadro);
    lay->addWidget(cmdfim, 0, Qt::AlignRight);
    // The design surface lies beyond the window's right edge: the window shows its buttons
    // only, and nothing of the surface is ever painted or reached outside the window.
    workBar = new WorkBar(this);
    workBar->setGeometry(ui::twips(5000), 0, ui::twips(9000), ui::twips(6000));
    workBar->hide();
    setFixedSize(ui::larguraComTitulo(this, ui::twips(4200)), ui::twips(3000));

    connect(Command2, &ui::QuindleButton::clicked, this, &Frm_Etiqueta_CFG::configurarTamanho);
    connect(Command3, &ui::QuindleButton::clicked, this, &Frm_Etiqueta_CFG::configurarFolha);
    connect(Command1, &ui::QuindleButton::clicked, this, &Frm_Etiqueta_CFG::imprimirEtiquetas);
    connect(cmdfim, &ui::QuindleButton::clicked, this, &QDialog::close);
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));
    ui::Centraliza_Form(this);
    // Needs workBar and its geometry in place, since the layout is computed from the surface's
    // current size.
    Monta_Reguas();
}

// Replaces the whole recipient list. The vector is taken by value and moved in, so the caller can
// hand over its own without a second copy. diaMes decides whether each label starts with the
// recipient's nascimento line.
void Frm_Etiqueta_CFG::definirLista(std::vector<Destinatario> linhas, bool diaMes)
{
    linhas_ = std::move(linhas);
    diaMes_ = diaMes;
}

void Frm_Etiqueta_CFG::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Monta_Reguas();
}

// Centres the label on the surface and arranges rulers, shadow and scroll bars around it. It must
// run again after any change of modelo.largura or modelo.altura, as Frm_Etiqueta::aplicar does,
// because the rulers read the copies stored in the WorkBar here.
void Frm_Etiqueta_CFG::Monta_Reguas()
{
    WorkBar *w = workBar;
    // A resize event may arrive before the surface has been built.
    if (!w)
        return;
    const double cm = w->pxPorCm();
    w->larguraCm = modelo.largura;
    w->alturaCm = modelo.altura;
    const QSizeF s = w->superficieCm();
    // On a surface 16 cm wide, a 10 cm label starts at 3 and ends at 13. A 20 cm label gets x =
    // -2, overhanging equally on both sides, and that is the case in which HScroll is enabled
    // below.
    const double x = (s.width() - modelo.largura) / 2, y = (s.height() - modelo.altura) / 2;
    auto px = [cm](double v) { return int(std::lround(v * cm)); };
    w->label->setGeometry(px(x), px(y), px(modelo.largura), px(modelo.altura));
    w->LabelShadow->setGeometry(px(x + 0.05), px(y + 0.06), px(modelo.largura), px(modelo.altura));
    w->VScroll->setGeometry(px(s.width() - 0.44), 0, px(0.44), px(s.height() - 0.44));
    w->HScroll->setGeometry(0, px(s.height() - 0.44), px(s.width() - 0.44), px(0.44));
    w->Canto->setGeometry(px(s.width() - 0.44), px(s.height() - 0.44), px(0.44), px(0.44));
    const double regua = 0.5;
    // The rulers touch the label's top and left edges and share its length, which is what lets
    // mostrarGuias use label coordinates on them unchanged. BarEmpty fills the corner between the
    // two.
    w->BarTop->setGeometry(px(x), px(y - regua), px(modelo.largura), px(regua));
    w->BarLeft->setGeometry(px(x - regua), px(y), px(regua), px(modelo.altura));
    w->BarEmpty->setGeometry(px(x - regua), px(y - regua), px(regua), px(regua));
    w->HScroll->setEnabled(modelo.largura > s.width());
    w->VScroll->setEnabled(modelo.altura > s.height());
    w->update();
}

void Frm_Etiqueta_CFG::configurarTamanho()
{
    auto *t = ui::Janelas::obter<Frm_Etiqueta>();
    exibirDesabilitando(this, t);
}

// Opens the sheet dialog on the current model of cfg. The window to disable is passed separately
// because the request can come from cfg itself or from PrintManager, which is then the one in
// front.
void abrirFolha(Frm_Etiqueta_CFG *cfg, QWidget *quem)
{
    auto *w = ui::Janelas::paraExibir<LabelWizard>();
    // No dialog to show means there is nothing to load or open.
    if (!w)
        return;
    w->carregar(cfg->modelo);
    exibirDesabilitando(quem, w);
}

void Frm_Etiqueta_CFG::configurarFolha() { abrirFolha(this, this); }

void Frm_Etiqueta_CFG::imprimirEtiquetas()
{
    // Clears the picture left by an earlier printout and notes the current label size before the
    // print dialog opens.
    LabelImage = QPicture();
    LabelImageCm = QSizeF(modelo.largura, modelo.altura);
    exibirDesabilitando(this, ui::Janelas::obter<PrintManager>());
}

// ---- label size -----------------------------------------------------------------------

namespace {
// Sizes are in hundredths of a centimetre, the unit of the scroll bars in Frm_Etiqueta: 850 by 550
// stands for 8.5 x 5.5 cm.
struct Predefinido {
    const char *nome;
    int largura, altura;
};
// The position in this table is also the index in Combo1, which is filled from it in order. Entry
// 0 is only the prompt and its zero size is never applied.
const Predefinido kModelos[] = {
    {"Select...", 0, 0},          {"Business Card", 850, 550},   {"Greeting Card", 850, 1100},
    {"Post Card (5.5 x 4.25)", 550, 425}, {"Post Card (8.5 x 5.47)", 850, 547}, {"CD Booklet", 1210, 1210},
    {"CD Inlay", 1500, 1180},     {"DVD Booklet", 1210, 1800},   {"DVD Insert", 2730, 1800},
};
}  // namespace

Frm_Etiqueta::Frm_Etiqueta(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Etiqueta"), QStringLiteral("Configurações da etiqueta"));
    setFixedSize(ui::larguraComTitulo(this, ui::twips(3510)), ui::twips(4320));
    auto *lay = new QVBoxLayout(this);
    auto *quadro = new QGroupBox(QStringLiteral("Tamanho da etiqueta"), this);
    auto *g = new QGridLayout(quadro);
    g->addWidget(new QLabel(QStringLiteral("Largura:"), quadro), 0, 0);
    HScroll1 = new QScrollBar(Qt::Horizontal, quadro);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Hundredths of a centimetre, so the width runs from 1 to 30 cm; the height below goes up to
    // 50 cm. Values outside the range are brought to its nearest end by the scroll bar.
    HScroll1->setRange(100, 3000);
    g->addWidget(HScroll1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Altura:"), quadro), 2, 0);
    HScroll2 = new QScrollBar(Qt::Horizontal, quadro);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(100, 5000);
    g->addWidget(HScroll2, 3, 0);
    g->addWidget(new QLabel(QStringLiteral("Modelos"), quadro), 4, 0);
    Combo1 = new QComboBox(quadro);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const Predefinido &p : kModelos)
        Combo1->addItem(QLatin1String(p.nome));
    g->addWidget(Combo1, 5, 0);
    Label3 = new QLabel(quadro);
    Label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(Label3, 6, 0);
    lay->addWidget(quadro);
    auto *b = new QHBoxLayout;
    Command2 = ui::botaoLegenda(this, QStringLiteral("Command2"), QStringLiteral("Aplicar"), QString(), QStyle::SP_DialogApplyButton);
    cmdfim = ui::botaoLegenda(this, QStringLiteral("cmdfim"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    b->addStretch();
    b->addWidget(Command2);
    b->addWidget(cmdfim);
    lay->addLayout(b);

    connect(HScroll1, &QScrollBar::valueChanged, this, &Frm_Etiqueta::mostrarTamanho);
    connect(HScroll2, &QScrollBar::valueChanged, this, &Frm_Etiqueta::mostrarTamanho);
    // activated fires only on a choice by the user, so the setCurrentIndex call further down does
    // not apply a preset over the current size.
    connect(Combo1, &QComboBox::activated, this, &Frm_Etiqueta::escolherModelo);
    connect(Command2, &ui::QuindleButton::clicked, this, &Frm_Etiqueta::aplicar);
    connect(cmdfim, &ui::QuindleButton::clicked, this, &QDialog::close);
    teclasAplicar(this, Command2);

    ui::Centraliza_Form(this);
    Combo1->setCurrentIndex(0);
    if (auto *cfg = ui::Janelas::existente<Frm_Etiqueta_CFG>()) {
        // Rounded and not truncated, because a product such as 5.47 * 100 may fall just below the
        // whole number and lose a hundredth.
        HScroll1->setValue(int(std::lround(cfg->modelo.largura * 100)));
        HScroll2->setValue(int(std::lround(cfg->modelo.altura * 100)));
    }
    // Fills the label even when no setValue call changed a bar, in which case no signal would have
    // done it.
    mostrarTamanho();
}

void Frm_Etiqueta::mostrarTamanho()
{
    Label3->setText(doisDecimais(HScroll1->value() / 100.0) + QStringLiteral(" x ") + doisDecimais(HScroll2->value() / 100.0)
                    + QStringLiteral(" cm"));
}

// Takes a preset over into the two bars, whose signals refresh the text. The model itself stays
// untouched until Aplicar.
void Frm_Etiqueta::escolherModelo(int i)
{
    if (i <= 0 || i >= int(std::size(kModelos)))
        return;
    HScroll1->setValue(kModelos[i].largura);
    HScroll2->setValue(kModelos[i].altura);
}

void Frm_Etiqueta::aplicar()
{
    // The size goes into the model before Monta_Reguas, which reads it to redraw the surface. The
    // window is enabled here already; exibirDesabilitando does it again once this dialog has
    // closed, which changes nothing.
    if (auto *cfg = ui::Janelas::existente<Frm_Etiqueta_CFG>()) {
        cfg->modelo.largura = HScroll1->value() / 100.0;
        cfg->modelo.altura = HScroll2->value() / 100.0;
        cfg->setEnabled(true);
        cfg->Monta_Reguas();
    }
    close();
}

// ---- sheet layout ---------------------------------------------------------------------

class Previa : public QWidget {
public:
    // Quarter-scale picture of the sheet. It stores no layout: each paint asks the wizard for the
    // text in its fields, so a repaint is enough to show an edit that has not been applied.
    explicit Previa(LabelWizard *w) : QWidget(w), w_(w)
    {
        setObjectName(QStringLiteral("Picture3"));
        setFixedSize(pxMm(206 / 4.0), pxMm(297 / 4.0));
    }
    int pxMm(double mm) const { return int(std::lround(mm * logicalDpiX() / 25.4)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const Folha f = w_->folhaDigitada();
        // The label size comes from the loaded model, because this dialog edits only the sheet;
        // the layout is replaced by what the fields hold now.
        Modelo m = w_->modelo_;
        m.folha = f;
        // Positions are in centimetres, hence the factor 10 below. At 96 dpi the scale is about
        // 0.945, so a label 8.5 cm wide is drawn about 80 pixels wide.
        const double s = logicalDpiX() / 25.4 / 4;  // pixels per millimetre at a quarter
        // Keeps labels that run past the sheet from painting over its border.
        p.setClipRect(rect().adjusted(1, 1, -1, -1));
        p.setPen(Qt::gray);
        p.setBrush(ui::corVB(0xC0FFFF));
        for (const Posicao &q : posicoesDaPagina(m))
            p.drawRect(QRectF(q.x * 10 * s, q.y * 10 * s, m.largura * 10 * s, m.altura * 10 * s));
    }

private:
    LabelWizard *w_;
};

// Returns a reference to the stored function, so another file picker can be put in its place. The
// flag chooses saving or opening, and an empty result means the user cancelled.
std::function<QString(QWidget *, bool)> &LabelWizard::dialogoArquivo()
{
    static std::function<QString(QWidget *, bool)> f = [](QWidget *pai, bool salvar) {
        const QString filtro = QStringLiteral("Label Wizard Settings (*.lws)");
        return salvar ? QFileDialog::getSaveFileName(pai, QString(), QString(), filtro)
                      : QFileDialog::getOpenFileName(pai, QString(), QString(), filtro);
    };
    return f;
}

LabelWizard::LabelWizard(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("LabelWizard"), QStringLiteral("Configuração da folha de Etiquetas"));
    auto *externo = new QVBoxLayout(this);
    auto *lay = new QHBoxLayout;
    externo->addLayout(lay);
    auto *disp = new QGroupBox(QStringLiteral("Disposição de página"), this);
    auto *g = new QGridLayout(disp);
    // One entry per field ties together the caption, the object names, the key for the allowed
    // range and the members to fill in. Text3 belongs to the row spacing and Text4 to the column
    // spacing, although the column spacing comes first on screen; carregar and folhaDigitada
    // depend on the same pairing.
    struct Campo {
        const char *legenda, *texto, *barra, *chave;
        QLineEdit **t;
        QScrollBar **b;
        bool digita;
    } campos[] = {
        {"Colunas:", "Text1", "HScroll1", "columns", &Text1, &HScroll1, false},
        {"Linhas:", "Text2", "HScroll2", "rows", &Text2, &HScroll2, false},
        {"Espaço da coluna:", "Text4", "HScroll4", "columnspacing", &Text4, &HScroll4, true},
        {"Espaço da linha:", "Text3", "HScroll3", "rowspacing", &Text3, &HScroll3, true},
        {"Margem superior:", "Text5", "HScroll5", "topmargin", &Text5, &HScroll5, true},
        {"Margem esquerda:", "Text6", "HScroll6", "leftmargin", &Text6, &HScroll6, true},
    };
    int l = 0;
    for (const Campo &c : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(c.legenda), disp), l, 0);
        auto *t = new QLineEdit(disp);
        t->setObjectName(QLatin1String(c.texto));
        // Columns and rows can be changed only with their bars; the other four also accept typing.
        t->setReadOnly(!c.digita);
        const Faixa fx = faixaDe(QLatin1String(c.chave));
        // Only whole numbers within the bar's range can be typed, so what is saved reads back.
        t->setValidator(new QIntValidator(fx.minimo, fx.maximo, t));
        t->setMaxLength(5);
        auto *b = new QScrollBar(Qt::Horizontal, disp);
        b->setObjectName(QLatin1String(c.barra));
        b->setRange(fx.minimo, fx.maximo);
        g->addWidget(t, l, 1);
        g->addWidget(b, l++, 2);
        *c.t = t;
        *c.b = b;
        // Bar to text only: typing does not move the bar, so the bar may lag behind. The text is
        // the value that counts, since folhaDigitada reads nothing else. t is captured by value
        // because it is local to the loop.
        connect(b, &QScrollBar::valueChanged, this, [this, t](int v) {
            t->setText(QString::number(v));
            desenhar();
        });
        // textEdited fires for typing but not for setText, so moving a bar does not recompute the
        // layout twice.
        connect(t, &QLineEdit::textEdited, this, [this] { desenhar(); });
    }
    lay->addWidget(disp);
    auto *vis = new QGroupBox(QStringLiteral("Visualização"), this);
    auto *vv = new QVBoxLayout(vis);
    Picture3 = new Previa(this);
    vv->addWidget(Picture3, 0, Qt::AlignCenter);
    auto *botoes = new QHBoxLayout;
    Command3 = ui::botaoLegenda(this, QStringLiteral("Command3"), QStringLiteral("Abrir"), QString(), QStyle::SP_DialogOpenButton);
    Command4 = ui::botaoLegenda(this, QStringLiteral("Command4"), QStringLiteral("Salvar"), QString(), QStyle::SP_DialogSaveButton);
    Command2 = ui::botaoLegenda(this, QStringLiteral("Command2"), QStringLiteral("Aplicar"), QString(), QStyle::SP_DialogApplyButton);
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    botoes->addStretch();
    for (auto *b : {Command3, Command4, Command2, BT_Sair})
        botoes->addWidget(b);
    lay->addWidget(vis);
    externo->addLayout(botoes);

    connect(Command3, &ui::QuindleButton::clicked, this, [this] {
        const QString a = dialogoArquivo()(this, false);
        if (!a.isEmpty())
            abrirDe(a);
    });
    connect(Command4, &ui::QuindleButton::clicked, this, [this] {
        const QString a = dialogoArquivo()(this, true);
        if (!a.isEmpty())
            salvarEm(a);
    });
    connect(Command2, &ui::QuindleButton::clicked, this, [this] { aplicar(); });
    connect(BT_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);
    teclasAplicar(this, Command2);
    ui::larguraParaMaximos(this);
    // Enlarged where the program's font needs more room than the original's.
    setFixedSize(QSize(ui::twips(7335), ui::twips(5790)).expandedTo(sizeHint()));
    ui::Centraliza_Form(this);
    // Has to come after all fields, bars and Picture3 exist, because it writes to each of them.
    carregar(Modelo{});
}

// Shows a model in the dialog and keeps a copy, from which the label size for the preview is
// taken. The order of the pairs and the order of the values must match entry by entry.
void LabelWizard::carregar(const Modelo &m)
{
    modelo_ = m;
    const std::pair<QLineEdit *, QScrollBar *> pares[] = {{Text1, HScroll1}, {Text2, HScroll2}, {Text3, HScroll3},
                                                           {Text4, HScroll4}, {Text5, HScroll5}, {Text6, HScroll6}};
    const QString valores[] = {m.folha.columns, m.folha.rows, m.folha.rowspacing, m.folha.columnspacing, m.folha.topmargin,
                               m.folha.leftmargin};
    for (int i = 0; i < 6; ++i) {
        // An unblocked bar would write its own value back into the field, replacing a loaded
        // number outside the range with the nearest limit, and would redraw with the fields half
        // filled. Blocked, the text stays as loaded and recusado can name it.
        QSignalBlocker b(pares[i].second);
        pares[i].first->setText(valores[i]);
        pares[i].second->setValue(valores[i].toInt());
    }
    desenhar();
}

// Collects the layout exactly as the fields show it, unchecked; aplicar and salvarEm pass it
// through recusado before using it.
Folha LabelWizard::folhaDigitada() const
{
    Folha f;
    f.columns = Text1->text();
    f.rows = Text2->text();
    f.rowspacing = Text3->text();
    f.columnspacing = Text4->text();
    f.topmargin = Text5->text();
    f.leftmargin = Text6->text();
    return f;
}

void LabelWizard::desenhar()
{
    const Folha f = folhaDigitada();
    // Labels per sheet: 3 columns by 8 rows give 24. Raising each factor to at least 0 keeps two
    // negative numbers from multiplying into a positive count.
    caixas_ = std::max(0, f.columns.toInt()) * std::max(0, f.rows.toInt());
    setWindowTitle(QStringLiteral("Configurações da folha de etiqueta - ") + QString::number(caixas_)
                   + QStringLiteral(" etiqueta(s)"));
    Picture3->update();
}

namespace {
// Returns a message for the first field whose value is not accepted, or an empty string when all
// six pass. The validators alone do not suffice, since a line edit lets unfinished input such as
// an empty field stand. The captions in nomes must keep the order of v.
QString recusado(const Folha &f)
{
    const std::pair<const char *, QString> v[] = {{"columns", f.columns},           {"rows", f.rows},
                                                  {"columnspacing", f.columnspacing}, {"rowspacing", f.rowspacing},
                                                  {"topmargin", f.topmargin},       {"leftmargin", f.leftmargin}};
    const char *nomes[] = {"Colunas", "Linhas", "Espaço da coluna", "Espaço da linha", "Margem superior", "Margem esquerda"};
    for (int i = 0; i < 6; ++i)
        if (!valorValido(QLatin1String(v[i].first), v[i].second)) {
            const Faixa fx = faixaDe(QLatin1String(v[i].first));
            return QStringLiteral("%1: informe um número inteiro de %2 a %3").arg(QString::fromUtf8(nomes[i])).arg(fx.minimo).arg(fx.maximo);
        }
    return {};
}
}  // namespace

// Checks first and writes afterwards, so a refused layout leaves the model as it was and the
// dialog open for correction. Only the sheet is replaced; the label size in the model stays.
bool LabelWizard::aplicar()
{
    const Folha f = folhaDigitada();
    if (const QString e = recusado(f); !e.isEmpty()) {
        ui::msgBox(e, ui::Icone::Informacao);
        return false;
    }
    if (auto *cfg = ui::Janelas::existente<Frm_Etiqueta_CFG>())
        cfg->modelo.folha = f;
    close();
    return true;
}

// Writes the fields as typed, without applying them to the model. A refused layout never reaches
// the file; otherwise the result is that of gravarLws.
bool LabelWizard::salvarEm(const QString &arquivo)
{
    const Folha f = folhaDigitada();
    if (const QString e = recusado(f); !e.isEmpty()) {
        ui::msgBox(e, ui::Icone::Informacao);
        return false;
    }
    return gravarLws(arquivo, f);
}

void LabelWizard::abrirDe(const QString &arquivo)
{
    // lerLws starts from the layout in the fields. The result goes back through carregar so that
    // fields, bars and preview change together, and it reaches the shared model only with Aplicar.
    Folha f = folhaDigitada();
    lerLws(arquivo, f);
    Modelo m = modelo_;
    m.folha = f;
    carregar(m);
}

// ---- printing ------------------------------------------------------------------------

PrintManager::PrintManager(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("PrintManager"), QStringLiteral("Impressão"));
    auto *lay = new QVBoxLayout(this);
    auto *quadro = new QGroupBox(QStringLiteral("Configuração do dispositivo"), this);
    auto *g = new QGridLayout(quadro);
    g->addWidget(new QLabel(QStringLiteral("Impressora:"), quadro), 0, 0);
    Combo1 = new QComboBox(quadro);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(print::destino().impressoras());
    // If the default printer is not in the list, the combo keeps the selection it already had.
    Combo1->setCurrentText(print::destino().impressoraPadrao());
    g->addWidget(Combo1, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Numero de copias:"), quadro), 1, 0);
    Text3 = new QLineEdit(QStringLiteral("1"), quadro);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    HScroll3 = new QScrollBar(Qt::Horizontal, quadro);
    HScroll3->setObjectName(QStringLiteral("HScroll3"));
    // Setting the range lifts the bar from 0 to 1, which agrees with the "1" already in Text3; the
    // signal that copies the value is connected later.
    HScroll3->setRange(1, 10000);
    g->addWidget(Text3, 1, 1);
    g->addWidget(HScroll3, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Qualidade:"), quadro), 2, 0);
    Combo2 = new QComboBox(quadro);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems({QStringLiteral("Draft"), QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")});
    Combo2->setCurrentText(QStringLiteral("Medium"));
    g->addWidget(Combo2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Orientação:"), quadro), 2, 2);
    Combo3 = new QComboBox(quadro);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    g->addWidget(Combo3, 2, 3);
    lay->addWidget(quadro);
    auto *b = new QHBoxLayout;
    Command3 = ui::botaoLegenda(this, QStringLiteral("Command3"), QStringLiteral("Configurar etiqueta"), QString(), QStyle::SP_FileDialogDetailedView);
    Command2 = ui::botaoLegenda(this, QStringLiteral("Command2"), QStringLiteral("Imprimir"), QString(), QStyle::SP_FileDialogContentsView);
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    b->addWidget(Command3);
    b->addStretch();
    b->addWidget(Command2);
    b->addWidget(BT_Sair);
    lay->addLayout(b);
    // Enlarged where the program's font needs more room than the original's.
    setFixedSize(QSize(ui::twips(5310), ui::twips(2685)).expandedTo(sizeHint()));
    connect(HScroll3, &QScrollBar::valueChanged, this, [this](int v) { Text3->setText(QString::number(v)); });
    connect(Command3, &ui::QuindleButton::clicked, this, &PrintManager::configurarEtiqueta);
    connect(Command2, &ui::QuindleButton::clicked, this, [this] { imprimir(); });
    connect(BT_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);
    teclasAplicar(this, Command2);
    ui::Centraliza_Form(this);
}

// Changes made here count for the coming printout, because imprimir reads cfg->modelo only when it
// is pressed.
void PrintManager::configurarEtiqueta()
{
    if (auto *cfg = ui::Janelas::existente<Frm_Etiqueta_CFG>())
        abrirFolha(cfg, this);
}

// Prints the list page by page and returns true only when every job was accepted, in which case
// the dialog also closes. Declined questions, an empty layout or list and printer failures return
// false and leave it open.
bool PrintManager::imprimir()
{
    auto *cfg = ui::Janelas::existente<Frm_Etiqueta_CFG>();
    if (!cfg)
        return false;
    if (ui::msgBox(QStringLiteral("Deseja imprimir as etiquetas?"), ui::Icone::Pergunta, QStringLiteral("Print"),
                   ui::Botoes::SimNao)
        != ui::Resposta::Sim)
        return false;

    // Everything the printout needs is copied out first.
    const Modelo m = cfg->modelo;
    const std::vector<Destinatario> linhas = cfg->linhas();
    const bool diaMes = cfg->diaMes();
    print::OpcoesTrabalho o;
    o.impressora = Combo1->currentText();
    // Turns the combo position into a negative quality code: Draft is -1, Low -2, Medium -3 and
    // High -4. The order of the combo entries therefore matters.
    o.qualidade = -1 - Combo2->currentIndex();
    o.paisagem = Combo3->currentIndex() == 1;
    o.documento = QStringLiteral("Etiquetas");
    const int copias = std::max(1, Text3->text().toInt());
    const std::vector<Posicao> posicoes = posicoesDaPagina(m);
    // Also protects the loop below: with no places on a page, fim would equal inicio and the loop
    // would never advance.
    if (posicoes.empty() || linhas.empty())
        return false;

    // Labels past the page's edge are announced before anything prints.
    QSizeF pagina = QPageSize(QPageSize::A4).size(QPageSize::Millimeter) / 10;
    // A4 is 21 x 29.7 cm upright, and the two sides change places for landscape.
    if (o.paisagem)
        pagina.transpose();
    // Only places that will receive a label are examined. With 8 recipients on a sheet of 10, the
    // last two places cannot raise the warning.
    const size_t usadas = std::min(posicoes.size(), linhas.size());
    int fora = 0;
    // The small tolerance lets a label that ends exactly on the edge pass despite rounding in the
    // summed positions. On an upright page, a label 8.5 cm wide at x = 13 ends at 21.5 and is
    // counted.
    for (size_t i = 0; i < usadas; ++i)
        if (posicoes[i].x + m.largura > pagina.width() + 1e-9 || posicoes[i].y + m.altura > pagina.height() + 1e-9)
            ++fora;
    if (fora > 0
        && ui::msgBox(QStringLiteral("%1 etiqueta(s) por página ficam além da borda da página (%2 x %3 cm) e não sairão inteiras.\n"
                                     "Deseja imprimir assim mesmo?")
                          .arg(fora)
                          .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pagina.width(), 'g', 4))
                          .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pagina.height(), 'g', 4)),
                      ui::Icone::Aviso, QString(), ui::Botoes::SimNao)
               != ui::Resposta::Sim)
        return false;

    QString falha;
    size_t proxima = 0;
    int paginas = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each page is sent as a separate job for each copy, and all copies of a page go out before
    // the next page. With 25 recipients, 10 places and 2 copies, the pages hold 10, 10 and 5
    // labels and six jobs are sent. A text in falha ends both loops; jobs already finished are not
    // taken back.
    while (proxima < linhas.size() && falha.isEmpty()) {
        const size_t inicio = proxima;
        const size_t fim = std::min(linhas.size(), inicio + posicoes.size());
        for (int copia = 0; copia < copias && falha.isEmpty(); ++copia) {
            QString erro;
            auto job = print::destino().novoTrabalho(o, &erro);
            if (!job) {
                falha = erro;
                break;
            }
            QPainter &p = job->pintor();
            const double pxCm = job->pixelsPorCm();
            for (size_t i = inicio; i < fim; ++i) {
                const Destinatario &d = linhas[i];
                // The label is drawn on LabelImage (in tenths of a millimetre), then painted
                // onto the page at its place, w by h centimetres.
                QPicture figura;
                {
                    // The inner block ends this painter before the picture is played back, since a
                    // picture is complete only when its painter has finished.
                    QPainter lp(&figura);
                    QFont f(QStringLiteral("Arial"));
                    f.setPixelSize(32);  // 3.2 mm
                    lp.setFont(f);
                    // In tenths of a millimetre the first baseline is at 40, or 4 mm down, and
                    // each further line is 4 mm lower. Four lines end at 16 mm and five, with
                    // nascimento, at 20 mm; a lower label has the rest cut off by the clip.
                    double y = 10;
                    QStringList texto;
                    if (diaMes)
                        texto << d.nascimento;
                    texto << d.nome << d.endereco << d.bairroCidade << d.cep;
                    for (const QString &t : texto) {
                        lp.drawText(QPointF(10, y + 30), t);
                        y += 40;
                    }
                }
                cfg->LabelImage = figura;
                // Places restart on each page: with 10 per page, the recipient at index 13 is on
                // the second page and takes place 3.
                const Posicao &q = posicoes[i - inicio];
                // Saved and restored around each label, so that shift, clip and scale do not carry
                // over to the next one.
                p.save();
                p.translate(q.x * pxCm, q.y * pxCm);
                // Set after the shift but before the scaling, so the rectangle is still in page
                // pixels. It keeps long lines from running into the neighbouring label.
                p.setClipRect(QRectF(0, 0, m.largura * pxCm, m.altura * pxCm));
                // A picture is played at the ratio of the page's resolution to its own.
                const double proporcao = double(figura.logicalDpiX()) / p.device()->logicalDpiX();
                // One picture unit becomes a hundredth of a centimetre on paper. At 300 dpi pxCm
                // is about 118.1, so the 32 unit font comes out about 37.8 pixels high, which is
                // 3.2 mm; proporcao cancels the scaling done on playback.
                p.scale(pxCm / 100 * proporcao, pxCm / 100 * proporcao);
                p.drawPicture(0, 0, figura);
                p.restore();
            }
            // paginas counts the pages already completed, so the page being printed is one more.
            if (!job->terminar())
                falha = QStringLiteral("A impressora não aceitou a página %1").arg(paginas + 1);
        }
        ++paginas;
        proxima = fim;
    }
    // The loop has no return inside it, so every path restores the cursor here, before a message
    // box may ask for a click.
    QApplication::restoreOverrideCursor();
    if (!falha.isEmpty()) {
        ui::msgBox(QStringLiteral("Não foi possível imprimir as etiquetas:\n") + falha, ui::Icone::Critico);
        return false;
    }
    close();
    return true;
}

}  // namespace jov::reports::etiquetas
