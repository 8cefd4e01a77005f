/*
 * Runs real windows in a test and reports, as strings and flags, what a key does to them, what
 * border they have and which texts or controls do not fit. pressionarTecla compares a snapshot of
 * a window before and after one key, and teclasUsadas repeats that with a new window per key. The
 * layout checks show the window if needed, walk its child widgets and return one string per
 * finding, so an empty list means nothing was found. The conferir functions run these over tables
 * of cases as gtest expectations. They need a running QApplication and share the message service
 * behind ui::mensagens().
 */
#include "JanelasTeste.h"

#include <QAbstractButton>
#include <QTextEdit>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "Rivo_Text.h"
#include "ui/Encerramento.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"

#include <gtest/gtest.h>

#include <memory>

namespace jov::testing {
namespace {

// The cast gives null when the current service is not a recording one; the count is then 0 before
// and after a key, and no message is reported.
int contarMensagens()
{
    auto *g = dynamic_cast<ui::MensagensGravadas *>(&ui::mensagens());
    return g ? int(g->registro.size()) : 0;
}

// Counts the other windows shown meanwhile (a key that opens a window).
class Aberturas : public QObject {
public:
    // The window under test, whose own Show events are left out. It must be set before the key is
    // sent.
    QWidget *propria = nullptr;
    int abertas = 0;
    // On the application, the filter sees the events of every widget. QObject's destructor takes
    // it off, so counting ends with the object's scope.
    Aberturas() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // isWidgetType makes the static_cast valid, and isWindow leaves out children that show
        // with a page or tab. A popup is a window too, so a list dropping down counts.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()
            && o != propria)
            ++abertas;
        // False lets the event go on to its receiver, so counting changes nothing.
        return false;
    }
};

// Tells whether a key press reached the widget it is installed on. Filters on one object run last
// installed first, so a filter the window had already put on its field runs after this one and the
// key still counts as seen; filters on the application run earlier and can keep the key from it.
class Espiao : public QObject {
public:
    int tecla = 0;
    bool viu = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == tecla)
            viu = true;
        return false;
    }
};

// Keyboard focus needs an active window, hence the wait of up to 500 ms. Its result is dropped on
// purpose: where activation never comes, the checks go on with the window as it is. The events
// processed around it let layouts and show handlers finish before anything is measured.
void mostrar(QWidget *j)
{
    j->show();
    j->activateWindow();
    QApplication::processEvents();
    (void)QTest::qWaitForWindowActive(j, 500);
    QApplication::processEvents();
}

// What a key can change in a window, as one text: every field's value and what shows.
QString estado(QWidget *j)
{
    QString e;
    // Parts inside compound widgets are found as well, so a spin box enters through its inner line
    // edit. A list or grid enters by its number of rows alone.
    for (QWidget *w : j->findChildren<QWidget *>()) {
        // Visibility is taken relative to the window, so a field reads the same whether or not the
        // window itself is on screen.
        e += w->isVisibleTo(j) ? u'v' : u'h';
        if (auto *c = qobject_cast<QComboBox *>(w))
            e += QString::number(c->currentIndex()) + c->currentText();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            e += b->isChecked() ? u'1' : u'0';
        else if (auto *l = qobject_cast<QLineEdit *>(w))
            e += l->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            e += p->toPlainText();
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            e += QString::number(t->currentIndex());
        else if (auto *l = qobject_cast<QLabel *>(w))
            e += l->text();
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            e += QString::number(v->model()->rowCount());
        // The separator keeps neighbours apart: two visible boxes holding "1" and "2" give
        // "v1|v2|", one holding "12" gives "v12|".
        e += u'|';
    }
    return e;
}

// Follows the focus chain, which is a ring, until it comes back to the window. Widgets that take
// focus by click alone lack the TabFocus bit and are passed over. With no candidate the window
// itself is returned, so the caller always has a target.
QWidget *primeiroCampo(QWidget *j)
{
    for (QWidget *w = j->nextInFocusChain(); w && w != j; w = w->nextInFocusChain())
        if (w->window() == j && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(j))
            return w;
    return j;
}

// The text a keyboard event carries with the key, for handlers that read text() instead of key().
// Function keys carry none.
QString textoDaTecla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(0x1b));
    default: return {};
    }
}

// Spelled out because the results are compared with the tables' strings: QKeySequence would call
// Key_Return "Return", not "Enter".
QString nomeDaTecla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_F1: return QStringLiteral("F1");
    case Qt::Key_F3: return QStringLiteral("F3");
    case Qt::Key_F4: return QStringLiteral("F4");
    case Qt::Key_F5: return QStringLiteral("F5");
    default: return QKeySequence(tecla).toString();
    }
}

QString semMnemonico(QString t)
{
    // A doubled ampersand stands for one shown on screen. It is parked as character 1 while the
    // single ones go: "&Sim && &Não" becomes "Sim & Não".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(QChar(1), u'&');
    return t;
}

// The widest line counts, since horizontalAdvance does not break the text at a newline.
int larguraLinhas(const QFontMetrics &fm, const QString &texto)
{
    int w = 0;
    for (const QString &linha : texto.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(linha));
    return w;
}

// An unnamed widget is reported through its nearest named ancestor, as "grupo/QLabel", or by its
// class alone when no ancestor has a name.
QString nome(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName() + QStringLiteral("/") + QString::fromLatin1(w->metaObject()->className());
    return QString::fromLatin1(w->metaObject()->className());
}

bool labelCortado(const QLabel *l)
{
    if (l->text().isEmpty() || l->hasScaledContents())
        return false;
    // The label's own margin lies inside the contents rectangle, so it is taken off on each side.
    const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const bool rico = l->textFormat() == Qt::RichText
                      || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    // Wrapped text adapts to the width, so only the height can fall short.
    if (l->wordWrap())
        return l->heightForWidth(l->width()) > l->height() + 1;
    int largura = 0, altura = 0;
    if (rico) {
        QTextDocument d;
        d.setDefaultFont(l->font());
        d.setHtml(l->text());
        // A text document has a margin of its own by default, which would make the text look
        // larger than the label draws it.
        d.setDocumentMargin(0);
        largura = int(std::ceil(d.idealWidth()));
        altura = int(std::ceil(d.size().height()));
    } else {
        const QFontMetrics fm(l->font());
        // QLabel treats "&" as a mnemonic only when it has a buddy; otherwise the character is
        // drawn and must be measured.
        const QString t = l->buddy() ? semMnemonico(l->text()) : l->text();
        largura = larguraLinhas(fm, t);
        altura = fm.height() * int(t.count(u'\n') + 1);
    }
    // One pixel of slack absorbs rounding: text 101 wide passes in a room of 100, 102 does not.
    return largura > r.width() + 1 || altura > r.height() + 1;
}

bool botaoCortado(const QAbstractButton *b)
{
    const QString t = semMnemonico(b->text());
    if (t.isEmpty())
        return false;
    // The size hint already includes the indicator and its spacing, which the text width alone
    // would miss.
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b))
        return b->sizeHint().width() > b->width() + 1;
    const QFontMetrics fm(b->font());
    int precisa = larguraLinhas(fm, t);
    if (auto *tb = qobject_cast<const QToolButton *>(b)) {
        if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return false;
        // The icon takes its width plus 4 pixels of gap. Text of 40 with a 16 pixel icon needs 60,
        // and with the 4 added below, a button narrower than 64 is cut.
        if (tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tb->icon().isNull())
            precisa += tb->iconSize().width() + 4;
        return precisa + 4 > tb->width();
    }
    // The frame and padding depend on the style, so the style is asked for the room it leaves to
    // the contents of a button in this state and size.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    if (!b->icon().isNull())
        precisa += b->iconSize().width() + 4;
    return precisa > area.width() + 1;
}

bool grupoCortado(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return false;
    const QFontMetrics fm(g->font());
    // 16 pixels are reserved for the title's inset and 20 more for a check box: a checkable group
    // with a title 100 wide needs 136.
    int precisa = fm.horizontalAdvance(semMnemonico(g->title())) + 16;
    if (g->isCheckable())
        precisa += 20;
    return precisa > g->width();
}

}  // namespace

EfeitoTecla pressionarTecla(const FabricaJanela &fabrica, int tecla, const QString &campo)
{
    EfeitoTecla efeito;
    // A key may close a window that deletes itself. The guarded pointer then turns null, which the
    // tests after the key rely on.
    QPointer<QWidget> j(fabrica());
    if (!j)
        return efeito;
    mostrar(j);
    // An unknown field name gives null and falls back to the first field in the focus chain, as
    // does a window that holds the focus itself.
    QWidget *alvo = campo.isEmpty() ? j->focusWidget() : j->findChild<QWidget *>(campo);
    if (!alvo || alvo == j)
        alvo = primeiroCampo(j);
    alvo->setFocus(Qt::OtherFocusReason);
    // Handlers run by the focus change must finish before the snapshot, or their effects would be
    // credited to the key.
    QApplication::processEvents();
    if (qobject_cast<QLineEdit *>(alvo) || qobject_cast<QPlainTextEdit *>(alvo)) {
        // Something typed first, so that clearing or saving shows.
        QKeyEvent um(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(alvo, &um);
        QApplication::processEvents();
    }
    // The starting point is read after the typing, so that a focus move or a change caused by the
    // "1" is not counted.
    QWidget *antes = j->focusWidget() ? j->focusWidget() : alvo;
    const QString estadoAntes = estado(j);
    const int mensagensAntes = contarMensagens();
    const bool encerrandoAntes = ui::programaEncerrando();

    // Counting starts here, so windows shown while this one was built or typed into are left out.
    Aberturas aberturas;
    aberturas.propria = j;
    Espiao espiao;
    espiao.tecla = tecla;
    alvo->installEventFilter(&espiao);
    QPointer<QWidget> alvoVivo(alvo);
    // Sent straight to the field, as to the focused widget. If the field ignores the press, Qt
    // offers it to the parents up to the window.
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, textoDaTecla(tecla));
    QApplication::sendEvent(alvo, &aperta);
    // The press may have destroyed the field; the release goes out only while it still exists.
    if (alvoVivo) {
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, textoDaTecla(tecla));
        QApplication::sendEvent(alvo, &solta);
    }
    // Work the key has queued runs now, before the results are read.
    QApplication::processEvents();
    efeito.consumida = !espiao.viu;
    if (alvoVivo)
        alvoVivo->removeEventFilter(&espiao);
    // Closing rules out the next two flags: a window that is gone has no focus or fields to
    // compare, and the null test comes first to keep the calls valid.
    efeito.fechou = !j || !j->isVisible();
    efeito.focoMudou = j && !efeito.fechou && j->focusWidget() != antes;
    efeito.mudou = j && !efeito.fechou && estado(j) != estadoAntes;
    efeito.mensagem = contarMensagens() != mensagensAntes;
    efeito.abriuJanela = aberturas.abertas > 0;
    // Only a change from not ending to ending counts. A request already pending before the key
    // gives false.
    efeito.encerrou = !encerrandoAntes && ui::programaEncerrando();
    // Deleting null does nothing, so a window that deleted itself needs no special case.
    delete j.data();
    return efeito;
}

QString teclasUsadas(const FabricaJanela &fabrica, const QString &campo, const QList<int> &tambem)
{
    QList<int> teclas{Qt::Key_Return, Qt::Key_Escape};
    // This order sets the order of the result. F3 and F5 are in regardless of `tambem`, and other
    // keys given there have no effect: {F4} leads to Enter, Esc, F3, F4, F5.
    for (int t : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        if (t == Qt::Key_F3 || t == Qt::Key_F5 || tambem.contains(t))
            teclas.append(t);
    QStringList usadas;
    // Each key gets a window of its own from the factory, so one that closes or clears it cannot
    // affect the next.
    for (int t : teclas)
        if (pressionarTecla(fabrica, t, campo).usada())
            usadas << nomeDaTecla(t);
    return usadas.join(u' ');
}

QString descreverBorda(QWidget *janela)
{
    if (!janela->isVisible())
        mostrar(janela);
    const Qt::WindowFlags f = janela->windowFlags();
    QStringList p;
    if (f & Qt::FramelessWindowHint) {
        p << QStringLiteral("sem borda");
    } else {
        // Equal minimum and maximum sizes, as setFixedSize leaves them, are what makes a window
        // fixed here; flags do not tell it.
        p << (janela->minimumSize() == janela->maximumSize() ? QStringLiteral("fixa")
                                                             : QStringLiteral("redimensionável"));
        if (f & Qt::WindowTitleHint)
            p << QStringLiteral("título");
        if (f & Qt::WindowMinimizeButtonHint)
            p << QStringLiteral("minimizar");
        if (f & Qt::WindowMaximizeButtonHint)
            p << QStringLiteral("maximizar");
        if (f & Qt::WindowCloseButtonHint)
            p << QStringLiteral("fechar");
    }
    // The window type is a value within the mask, not a single bit. Testing f & Qt::Tool would
    // also match a dialog, which shares bits with it.
    if ((f & Qt::WindowType_Mask) == Qt::Tool)
        p << QStringLiteral("fora da barra de tarefas");
    return p.join(u' ');
}

QStringList textosCortados(QWidget *janela)
{
    if (!janela->isVisible())
        mostrar(janela);
    QStringList cortados;
    const auto filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        // Pages of tabs not selected are hidden relative to the window and so skipped; a caller
        // must select each tab and call again. Child windows are left to their own check.
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        QString texto;
        bool cortado = false;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            cortado = labelCortado(l);
            texto = l->text();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            cortado = botaoCortado(b);
            texto = b->text();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            cortado = grupoCortado(g);
            texto = g->title();
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                const QRect r = t->tabRect(i);
                const int precisa = QFontMetrics(t->font()).horizontalAdvance(semMnemonico(t->tabText(i))) + 8;
                // A tab is also cut when its right edge lies past the bar, however wide the tab
                // itself is.
                if (r.width() < precisa || r.right() > t->width())
                    cortados << nome(w) + QStringLiteral(": ") + t->tabText(i);
            }
            // Tabs, grids and headers add their own findings, one per caption, and so skip the
            // common step after the chain.
            continue;
        } else if (auto *v = qobject_cast<QTableView *>(w); v && v->model()) {
            // Cells show their values whole (the first rows of a long list).
            const int margem = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1)
                               + (v->showGrid() ? 1 : 0);
            const QAbstractItemModel *m = v->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (v->isColumnHidden(c) || v->columnWidth(c) == 0)
                    continue;
                // At most 500 rows are read per column, to bound the time on long lists.
                for (int l = 0; l < std::min(m->rowCount(), 500); ++l) {
                    const QModelIndex i = m->index(l, c);
                    const QString t = i.data(Qt::DisplayRole).toString();
                    if (t.isEmpty())
                        continue;
                    const QVariant f = i.data(Qt::FontRole);
                    // A model's font may set only some attributes, such as bold; resolve fills the
                    // rest from the grid's font.
                    const QFontMetrics fm(f.isValid() ? f.value<QFont>().resolve(v->font()) : v->font());
                    // With a focus margin of 2 and grid lines, margem is 2 * (2 + 1) + 1 = 7, so a
                    // text 70 wide needs a column of 77.
                    if (fm.horizontalAdvance(t) + margem > v->columnWidth(c)) {
                        cortados << nome(w) + QStringLiteral(": ") + t;
                        // One finding per column is enough; the rows below are not read.
                        break;
                    }
                }
            }
            continue;
        } else if (auto *h = qobject_cast<QHeaderView *>(w)) {
            if (!h->model() || h->orientation() != Qt::Horizontal)
                continue;
            const QFontMetrics fm(h->font());
            const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                    continue;
                const QString cab = h->model()->headerData(i, Qt::Horizontal).toString();
                if (cab.isEmpty())
                    continue;
                const int pos = h->sectionViewportPosition(i);
                // A section reaching past the viewport is reported even if its caption fits: one
                // at 250 and 80 wide ends at 330, beyond a viewport of 300.
                if (fm.horizontalAdvance(cab) + margem > h->sectionSize(i)
                    || pos + h->sectionSize(i) > h->viewport()->width() + 1)
                    cortados << nome(w) + QStringLiteral(": ") + cab;
            }
            continue;
        }
        if (cortado)
            cortados << nome(w) + QStringLiteral(": ") + texto;
    }
    // A named control that its container does not hold whole is cut by it.
    for (QWidget *w : filhos) {
        QWidget *pai = w->parentWidget();
        // Names starting with "qt_" belong to parts Qt makes itself, which the window does not
        // place.
        if (!pai || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") || w->isWindow()
            || !w->isVisibleTo(janela) || w->window() != janela)
            continue;
        // Inside a scroll area a control may lie beyond its container and still be reached by
        // scrolling.
        bool rolavel = false;
        for (QWidget *p = pai; p && p != janela; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(p))
                rolavel = true;
        // geometry() is in the parent's coordinates, so it compares directly with the parent's
        // rect().
        if (rolavel || pai->rect().contains(w->geometry()))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap()) {
            // A caption wider than its text: only the text must show.
            const QRect visivel = w->geometry() & pai->rect();
            // A label at 150 and 100 wide in a container of 200 shows 50 pixels: with no margin, a
            // text of 45 passes and one of 60 is reported.
            if (larguraLinhas(QFontMetrics(l->font()), l->text()) <= visivel.width() - l->margin() * 2)
                continue;
        }
        cortados << nome(w) + QStringLiteral(": fora de ") + nome(pai);
    }
    return cortados;
}

int larguraCaracteres(const QFontMetrics &fm, int caracteres)
{
    const QString tipicos = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    // Adding the divisor less one rounds up. If the 27 characters take 271 pixels, 5 need (1355 +
    // 26) / 27 = 51, not 50.
    return (fm.horizontalAdvance(tipicos) * caracteres + tipicos.size() - 1) / tipicos.size();
}

namespace {

// The room a single-line box gives its text: its width less the frame and the text margins.
int larguraUtil(const QLineEdit *e)
{
    const int moldura = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    // A box 100 wide with a frame of 1 and no text margins leaves 100 - 2 - 4 = 94.
    return e->width() - 2 * moldura - 2 * 2 /* the box's own margin */ - m.left() - m.right();
}

// The longest text a masked box shows: its longest mask with a digit in every place.
QString mascaraCheia(const ui::MaskedEdit *m)
{
    // Placeholder characters become "8" and the others stay: "##/##/####" gives "88/88/8888". Of
    // two masks equally long the first is kept, and with no mask the result is empty, which
    // camposEstreitos skips.
    QString maior;
    for (const QString &mascara : m->mascaras()) {
        QString t;
        for (QChar c : mascara)
            t += QStringLiteral("#09LlAa?&C").contains(c) ? QChar(u'8') : c;
        if (t.size() > maior.size())
            maior = t;
    }
    return maior;
}

}  // namespace

QStringList camposEstreitos(QWidget *janela)
{
    if (!janela->isVisible())
        mostrar(janela);
    constexpr int padraoDoRivo = 50;  // an enhanced box's design maximum: no limit chosen
    constexpr int umaLinha = 80;      // longer texts scroll in their box like any long line
    QStringList estreitos;
    for (QLineEdit *e : janela->findChildren<QLineEdit *>()) {
        // Boxes that hide what is typed, such as a password's, do not show their value and are
        // skipped.
        if (!e->isVisibleTo(janela) || e->window() != janela || e->echoMode() != QLineEdit::Normal)
            continue;
        QString nome = e->objectName();
        QString precisa;
        int caracteres = 0;
        // The inner box of an enhanced one is judged by the outer one's limit and reported under
        // its name.
        if (auto *rivo = qobject_cast<Rivo_Text *>(e->parentWidget()); rivo && rivo->Text3() == e) {
            caracteres = rivo->MaxLength();
            if (caracteres <= 0 || caracteres == padraoDoRivo)
                continue;
            nome = rivo->objectName();
            if (rivo->NUMERICO())
                precisa = QString(caracteres, u'8');
        } else if (auto *m = qobject_cast<ui::MaskedEdit *>(e)) {
            precisa = mascaraCheia(m);
            caracteres = int(precisa.size());
        } else if (qobject_cast<QComboBox *>(e->parentWidget())) {
            continue;  // an editable list's box: the list is sized for its items
        } else {
            caracteres = e->maxLength();
            // 32767 is QLineEdit's default maximum, so no limit was set.
            if (caracteres >= 32767)
                continue;
        }
        if (caracteres <= 0 || caracteres > umaLinha)
            continue;
        // Measured in bold, the look of a field with the focus (wider than its look at rest).
        QFont negrito = e->font();
        negrito.setBold(true);
        const QFontMetrics fm(negrito);
        // `precisa` is filled when the value's shape is known, digits or a mask, and is then
        // measured as it stands; otherwise the width is an average over capitals.
        const int largura = precisa.isEmpty() ? larguraCaracteres(fm, caracteres) : fm.horizontalAdvance(precisa);
        if (largura > larguraUtil(e))
            estreitos << QStringLiteral("%1: %2").arg(nome.isEmpty() ? QString::fromLatin1(e->metaObject()->className()) : nome)
                             .arg(caracteres);
    }
    return estreitos;
}

namespace {

// Labels, group boxes and tab widgets are not in the list, so an overlap with one of them is not
// reported.
bool ehControle(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const Rivo_Text *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

}  // namespace

QStringList camposSobrepostos(QWidget *janela)
{
    if (!janela->isVisible())
        mostrar(janela);
    struct Lugar {
        QWidget *w;
        QRect r;
    };
    std::vector<Lugar> lugares;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!ehControle(w) || !w->isVisibleTo(janela) || w->window() != janela
            || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue;
        bool parteDeOutro = false;  // the box of an enhanced box or a list, a grid's own buttons
        // The walk starts at the parent, so a grid does not exclude itself, only what lies inside
        // it.
        for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
            if (ehControle(p) || qobject_cast<QAbstractScrollArea *>(p))
                parteDeOutro = true;
        // Each geometry is relative to its own parent; mapping to the window puts controls from
        // different containers in one coordinate system.
        if (!parteDeOutro)
            lugares.push_back({w, QRect(w->mapTo(janela, QPoint(0, 0)), w->size())});
    }
    QStringList sobrepostos;
    for (size_t i = 0; i < lugares.size(); ++i)
        for (size_t k = i + 1; k < lugares.size(); ++k)
            if (lugares[i].r.intersects(lugares[k].r))
                sobrepostos << lugares[i].w->objectName() + QStringLiteral(" ~ ") + lugares[k].w->objectName();
    return sobrepostos;
}

void conferirTeclas(const std::vector<CasoJanela> &casos, const QList<int> &tambem)
{
    for (const CasoJanela &c : casos) {
        SCOPED_TRACE(c.janela);
        EXPECT_EQ(teclasUsadas(c.fabrica, QString::fromLatin1(c.campo), tambem).toStdString(), c.teclas);
        if (auto *g = dynamic_cast<ui::MensagensGravadas *>(&ui::mensagens()))
            g->limpar();
    }
}

void conferirBordas(const std::vector<CasoJanela> &casos)
{
    for (const CasoJanela &c : casos) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        // This shows the window, so it must come before the sizes are read.
        EXPECT_EQ(descreverBorda(j.get()).toStdString(), c.borda);
        // The smallest office screen the program is used on shows the whole window, title
        // bar included.
        // A maximised window takes the screen it has: what it needs at the least must fit.
        const QSize tamanho = j->isMaximized() ? j->minimumSizeHint().expandedTo(j->minimumSize()) : j->size();
        EXPECT_LE(tamanho.width(), kTelaMenor.width());
        // With the title bar's 32 pixels, a window may be at most 736 high on a screen of 768.
        EXPECT_LE(tamanho.height() + kBarraDeTitulo, kTelaMenor.height());
        // The title bar shows the whole title beside its icon and buttons (a window
        // manager's title font is about the program's font in bold).
        if (!j->windowTitle().trimmed().isEmpty() && descreverBorda(j.get()).contains(QStringLiteral("título"))) {
            QFont negrito = j->font();
            negrito.setBold(true);
            // The icon and buttons take 110 pixels, so a window 400 wide leaves 290 for its title.
            EXPECT_LE(QFontMetrics(negrito).horizontalAdvance(j->windowTitle().trimmed()) + kBotoesDoTitulo, tamanho.width())
                << j->windowTitle().toStdString();
        }
    }
}

void conferirLegendasECampos(const std::vector<CasoJanela> &casos)
{
    for (const CasoJanela &c : casos) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QWidget> j(c.fabrica());
        mostrar(j.get());
        QList<QTabWidget *> abas;
        for (QTabWidget *t : j->findChildren<QTabWidget *>())
            if (t->isVisibleTo(j.get()))
                abas << t;
        // This first pass covers the tabs selected on opening, which the loop below therefore
        // skips.
        QStringList cortados = textosCortados(j.get()), estreitos = camposEstreitos(j.get()),
                    sobrepostos = camposSobrepostos(j.get());
        for (QTabWidget *t : abas) {
            const int antes = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == antes || !t->isTabEnabled(i))
                    continue;
                t->setCurrentIndex(i);
                // The new page must be laid out before its widgets are measured.
                QApplication::processEvents();
                cortados << textosCortados(j.get());
                estreitos << camposEstreitos(j.get());
                sobrepostos << camposSobrepostos(j.get());
            }
            // Put back so that the next tab widget is walked with this one as it opened.
            t->setCurrentIndex(antes);
        }
        // What lies outside the pages is found again on every tab, so repeats are merged.
        cortados.removeDuplicates();
        estreitos.removeDuplicates();
        EXPECT_EQ(cortados.join(u'|').toStdString(), "");
        sobrepostos.removeDuplicates();
        EXPECT_EQ(estreitos.join(u'|').toStdString(), "");
        EXPECT_EQ(sobrepostos.join(u'|').toStdString(), "");
        if (auto *g = dynamic_cast<ui::MensagensGravadas *>(&ui::mensagens()))
            g->limpar();
    }
}

}  // namespace jov::testing
