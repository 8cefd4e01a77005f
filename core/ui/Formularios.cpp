/*
 * Prepares a dialog's controls and then handles them at run time: it builds captioned boxes, sizes
 * them, paints the focus look, clears them and watches focus changes. Sizing assumes the controls
 * already exist: tamanhoFixo first widens the boxes through larguraParaMaximos, then reads the
 * layout's size hint and fixes the window. Widths are measured in bold because Destaca_Campo turns
 * a focused field bold, so the look and the measurements must change together. Enhanced and masked
 * boxes are recognised by the properties they expose, which lets one routine treat them apart from
 * plain Qt widgets. Apart from the two colour constants and Qt's cursor stack, no state is shared
 * between windows.
 */
#include "Formularios.h"

#include <QFontMetrics>

#include "Tessid.h"
#include "MaskedEdit.h"
#include "Rivo_Text.h"

#include <QStyle>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace jov::ui {

// Takes the low byte as red, so 0x80FFFF gives red 255, green 255, blue 128. Bits above the low 24
// are dropped.
QColor corVB(qint64 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Inverse of corVB for opaque colours; the alpha channel is not stored.
qint64 valorVB(const QColor &c)
{
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

// Pixels at 96 per inch. Multiplying before dividing keeps the precision, and the division
// truncates: 1440 gives 96, 100 gives 6.
int twips(int t) { return t * 96 / 1440; }

void Foca_Controle(QWidget *c)
{
    if (!c)
        return;
    // isVisibleTo asks whether the control would show once its window does, so this also works
    // before the window is shown, while a control on a hidden page is refused.
    if (c->isEnabled() && c->isVisibleTo(c->window()) && !c->isHidden())
        c->setFocus(Qt::OtherFocusReason);
}

void Centraliza_Form(QWidget *janela)
{
    if (!janela)
        return;
    QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->geometry();
    const QSize tamanho = janela->frameGeometry().size();
    // The screen's own left and top are added because a secondary screen does not start at 0,0. On
    // a 1920-pixel-wide screen an 801-pixel window lands 559 pixels from the left edge.
    janela->move(area.left() + (area.width() - tamanho.width()) / 2,
                 area.top() + (area.height() - tamanho.height()) / 2);
}

namespace {

// Looks at both the properties declared by the class and those set on the single object at run
// time.
bool temPropriedade(const QObject *o, const char *nome)
{
    return o->metaObject()->indexOfProperty(nome) >= 0 || o->dynamicPropertyNames().contains(nome);
}

bool ehTextoAprimorado(const QObject *o)
{
    return temPropriedade(o, "TXTUSUARIO");
}

// Tessid is excluded explicitly, so a date box is not taken for a masked box even if it has a Mask
// property.
bool ehMascarado(const QObject *o)
{
    return temPropriedade(o, "Mask") && !qobject_cast<const Tessid *>(o);
}

class FiltroDestaque : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            Destaca_Campo(static_cast<QWidget *>(o), true);
        else if (e->type() == QEvent::FocusOut)
            Destaca_Campo(static_cast<QWidget *>(o), false);
        // Returning false lets the control go on to handle the focus event itself.
        return false;
    }
};

}  // namespace

void definirCorFundo(QWidget *c, const QColor &cor)
{
    if (!c)
        return;
    // A control with its own BackColor gets just that property; its palette stays untouched.
    if (temPropriedade(c, "BackColor")) {
        c->setProperty("BackColor", cor);
        return;
    }
    // Widget classes paint their background from different palette roles, so all three get the
    // colour.
    QPalette p = c->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Button, cor);
    c->setPalette(p);
}

void Destaca_Campo(QWidget *c, bool entrando)
{
    if (!c)
        return;
    definirCorFundo(c, entrando ? Cor_Destaque : Cor_Normal);
    QFont f = c->font();
    f.setBold(entrando);
    c->setFont(f);
    if (!entrando)
        return;
    if (auto *le = qobject_cast<QLineEdit *>(c)) {
        if (!ehTextoAprimorado(c))
            le->setSelection(0, le->text().length());
    }
}

namespace {

// Room for `caracteres` typical capitals, or for `texto` when given, in a box at its font in
// bold (the look of the field with the focus, the wider one).
int larguraDaCaixa(const QLineEdit *e, int caracteres, const QString &texto)
{
    const QString tipicos = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    QFont negrito = e->font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    // Average width of the 27 sample characters times the count, rounded up: if the sample
    // measures 275 pixels, 10 characters need (2750 + 26) / 27 = 102. A given text is measured
    // exactly instead.
    const int texto_ = texto.isEmpty()
        ? (fm.horizontalAdvance(tipicos) * caracteres + int(tipicos.size()) - 1) / int(tipicos.size())
        : fm.horizontalAdvance(texto);
    const int moldura = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    return texto_ + 2 * moldura + 2 * 2 + m.left() + m.right() + 1;
}

void alargar(QWidget *w, int largura)
{
    if (w->width() >= largura && w->minimumWidth() >= largura)
        return;
    // Equal minimum and maximum mean a fixed width; it is replaced by a larger fixed width, since
    // raising the minimum alone would leave the control able to stretch.
    if (w->minimumWidth() == w->maximumWidth() && w->minimumWidth() > 0) {
        if (w->minimumWidth() < largura)
            w->setFixedWidth(largura);
        return;
    }
    // A layout would override a plain resize, so a control inside one is widened through its
    // minimum width.
    if (w->parentWidget() && w->parentWidget()->layout())
        w->setMinimumWidth(std::max(w->minimumWidth(), largura));
    else if (w->width() < largura)
        w->resize(largura, w->height());
}

}  // namespace

void prepararJanela(QDialog *janela, const QString &nome, const QString &titulo, Qt::WindowType tipo)
{
    janela->setObjectName(nome);
    janela->setWindowTitle(titulo);
    // Changing the flags hides a window that is already showing, so this belongs before the window
    // is shown.
    janela->setWindowFlags(tipo | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void tamanhoFixo(QDialog *janela, int larguraTwips, int alturaTwips)
{
    janela->ensurePolished();    // fonts and styles as they will show
    larguraParaMaximos(janela);  // also brings the nested layouts up to date
    // The design size is a lower bound: 6000 twips give 400 pixels, and a larger layout hint wins.
    // The title is checked afterwards and can widen the result further.
    QSize tamanho = QSize(twips(larguraTwips), twips(alturaTwips)).expandedTo(janela->minimumSizeHint());
    tamanho.setWidth(larguraComTitulo(janela, tamanho.width()));
    janela->setFixedSize(tamanho);
}

int larguraComTitulo(const QWidget *janela, int largura)
{
    constexpr int kIconeEBotoes = 110;
    const QString titulo = janela->windowTitle().trimmed();
    if (titulo.isEmpty())
        return largura;
    QFont negrito = janela->font();
    negrito.setBold(true);
    return std::max(largura, QFontMetrics(negrito).horizontalAdvance(titulo) + kIconeEBotoes);
}

MaskedEdit *caixaMascarada(QWidget *pai, const char *nome, const QString &mascara, const QString &dica)
{
    auto *m = new MaskedEdit(mascara, pai);
    m->setObjectName(QString::fromLatin1(nome));
    // A box created with the first telephone mask accepts the whole list of telephone masks; any
    // other mask stays alone.
    if (mascara == MaskedEdit::mascarasTelefone().first())
        m->setMascaras(MaskedEdit::mascarasTelefone());
    if (!dica.isEmpty())
        m->setToolTip(dica);
    return m;
}

QWidget *comLegenda(QWidget *pai, const QString &legenda, QWidget *campo)
{
    auto *w = new QWidget(pai);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(new QLabel(legenda, w));
    // The container becomes the field's parent, so the field is destroyed with it; callers place
    // the returned widget, not the field.
    campo->setParent(w);
    l->addWidget(campo);
    return w;
}

QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

Rivo_Text *caixaTexto(QWidget *pai, const char *nome, const QString &legenda, int maximo)
{
    auto *b = new Rivo_Text(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setALABEL(legenda);
    b->setMaxLength(maximo);
    b->setMinimumHeight(b->sizeHint().height());
    QFont negrito = b->font();
    negrito.setBold(true);
    b->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(legenda) + 10);
    return b;
}

void larguraParaMaximos(QWidget *janela)
{
    if (!janela)
        return;
    constexpr int padraoDoRivo = 50, umaLinha = 80;
    for (QLineEdit *e : janela->findChildren<QLineEdit *>()) {
        // Password boxes and the inner edit of an editable combo box keep their widths.
        if (e->echoMode() != QLineEdit::Normal || qobject_cast<QComboBox *>(e->parentWidget()))
            continue;
        // The search finds the inner edit, but the width must go to the enclosing control, which
        // places that edit itself.
        if (auto *rivo = qobject_cast<Rivo_Text *>(e->parentWidget()); rivo && rivo->Text3() == e) {
            const int max = rivo->MaxLength();
            if (max <= 0 || max == padraoDoRivo || max > umaLinha)
                continue;
            const int caixa = larguraDaCaixa(e, max, rivo->NUMERICO() ? QString(max, u'8') : QString());
            alargar(rivo, caixa + 1);  // the box is the control less its 5-twip margin
            continue;
        }
        if (auto *m = qobject_cast<MaskedEdit *>(e)) {
            // Placeholders become the digit 8 and literals stay, so "#####-####" is measured as
            // "88888-8888". The mask with the most characters wins; on a tie the earlier one
            // stays.
            QString maior;
            for (const QString &mascara : m->mascaras()) {
                QString t;
                for (QChar c : mascara)
                    t += QStringLiteral("#09LlAa?&C").contains(c) ? QChar(u'8') : c;
                if (t.size() > maior.size())
                    maior = t;
            }
            if (!maior.isEmpty())
                alargar(e, larguraDaCaixa(e, 0, maior));
            continue;
        }
        // Qt's default maximum of 32767 is above the limit, so a box whose maximum was never set
        // is skipped.
        if (e->maxLength() <= umaLinha)
            alargar(e, larguraDaCaixa(e, e->maxLength(), {}));
    }
    // The inner layouts first, so that each outer one sees the new widths before the window
    // takes its size (a widened box would otherwise reach the window's layout only on showing).
    // Controls on pages not shown (another tab) do not tell their layouts of a change, so
    // every layout forgets what it knew first.
    const QList<QWidget *> filhos = janela->findChildren<QWidget *>();
    for (QWidget *f : filhos)
        if (QLayout *l = f->layout())
            l->invalidate();
    if (janela->layout())
        janela->layout()->invalidate();
    // findChildren lists a parent ahead of its descendants, so walking backwards reaches the inner
    // layouts first.
    for (auto i = filhos.crbegin(); i != filhos.crend(); ++i)
        if (QLayout *l = (*i)->layout())
            l->activate();
    if (janela->layout())
        janela->layout()->activate();
}

void reservarNegrito(QWidget *janela)
{
    if (!janela)
        return;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        auto *l = qobject_cast<QLabel *>(w);
        // A wrapped caption has no single natural width, and an empty one has nothing to measure.
        if (l && (l->wordWrap() || l->text().isEmpty()))
            continue;
        if (!(l || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
              || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)))
            continue;
        // Only what a layout places: the parts of a control that places them itself (the
        // enhanced text box's caption and box) keep the sizes it gives them.
        if (!w->parentWidget() || !w->parentWidget()->layout())
            continue;
        // Remembers whether the font was set on the control itself or inherited. An inherited one
        // is restored with an empty QFont, so the control keeps following later changes of its
        // parent's font.
        const bool fonteDele = w->testAttribute(Qt::WA_SetFont);
        const QFont antes = w->font();
        const QSize normal = w->sizeHint();
        QFont negrito = antes;
        // Flips the current weight rather than forcing bold, so both looks are measured even for a
        // control that is already bold.
        negrito.setBold(!antes.bold());
        w->setFont(negrito);
        const QSize outro = w->sizeHint();
        w->setFont(fonteDele ? antes : QFont());
        QSize minimo = w->minimumSize().expandedTo(normal).expandedTo(outro);
        // A fixed width or height is kept as it is; a larger minimum would push the maximum up too
        // and break the fixed size.
        if (w->minimumWidth() == w->maximumWidth())
            minimo.setWidth(w->minimumWidth());
        if (w->minimumHeight() == w->maximumHeight())
            minimo.setHeight(w->minimumHeight());
        w->setMinimumSize(minimo);
    }
}

void instalarDestaque(QWidget *c)
{
    // The filter is a child of the control and is destroyed with it.
    if (c)
        c->installEventFilter(new FiltroDestaque(c));
}

QString mascaraVazia(const QString &mascara, QChar prompt)
{
    // Characters other than these four are copied, so "##/##" becomes "__/__" and the length never
    // changes.
    QString r = mascara;
    for (QChar &ch : r)
        if (ch == u'9' || ch == u'A' || ch == u'#' || ch == u'C')
            ch = prompt;
    return r;
}

void Limpa_Campos(QWidget *janela)
{
    if (!janela)
        return;
    const auto filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (qobject_cast<Tessid *>(w))
            continue;  // date boxes: each window clears its own
        // A control made of inner widgets (the enhanced text box) is cleared as a whole.
        bool dentroDeOutro = false;
        // Climbs from the control towards the window; a composite control on the way means this
        // widget is one of its parts and must not be cleared separately.
        for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
            if (ehTextoAprimorado(p) || ehMascarado(p) || qobject_cast<QComboBox *>(p)
                || qobject_cast<Tessid *>(p) || qobject_cast<QAbstractItemView *>(p)) {
                dentroDeOutro = true;
                break;
            }
        if (dentroDeOutro)
            continue;

        // The order of these tests matters: a masked box can also be a QLineEdit, and QListWidget
        // derives from QListView, so the more specific kind comes first.
        if (ehMascarado(w)) {
            const QString prompt = w->property("PromptChar").toString();
            w->setProperty("text", mascaraVazia(w->property("Mask").toString(),
                                                prompt.isEmpty() ? QLatin1Char('_') : prompt.at(0)));
        } else if (ehTextoAprimorado(w)) {
            w->setProperty("text", QString());
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            le->clear();
        } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) {
            pt->clear();
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            te->clear();
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            cb->setCurrentIndex(-1);
        } else if (auto *lw = qobject_cast<QListWidget *>(w)) {
            lw->clear();
        } else if (auto *lv = qobject_cast<QListView *>(w)) {
            if (auto *m = qobject_cast<QStringListModel *>(lv->model()))
                m->setStringList({});
        } else if (auto *ck = qobject_cast<QCheckBox *>(w)) {
            if (ck->checkState() != Qt::Unchecked) {
                ck->setCheckState(Qt::Unchecked);
                // setCheckState does not emit clicked, so it is emitted by hand for handlers that
                // listen to it. A box already unticked emits nothing.
                emit ck->clicked(false);
            }
        } else if (auto *rb = qobject_cast<QRadioButton *>(w)) {
            if (rb->isChecked()) {
                // Qt refuses to uncheck the selected button of an auto-exclusive group, so
                // exclusivity is lifted for the change and then put back.
                const bool exclusivo = rb->autoExclusive();
                rb->setAutoExclusive(false);
                rb->setChecked(false);
                rb->setAutoExclusive(exclusivo);
            }
        }
    }
}

// Qt keeps override cursors on a stack, so nested instances work as long as each is destroyed in
// reverse order, as local variables are.
Ampulheta::Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
Ampulheta::~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }

SaidaDoCampo::SaidaDoCampo(QWidget *campo, std::function<void()> acao) : QObject(campo), acao_(std::move(acao))
{
    campo->installEventFilter(this);
}

bool SaidaDoCampo::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        auto *campo = static_cast<QWidget *>(o);
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // The reason tells a move between fields from a switch of window or an opening popup; the
        // visibility test covers a window being closed. The action runs before the field itself
        // processes the event.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && campo->window()->isVisible())
            acao_();
    }
    return false;
}

}  // namespace jov::ui
