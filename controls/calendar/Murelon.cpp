/*
 * Shows one month as a sheet of clickable day cells with weekday headers, a title and buttons to
 * move by month or return to today. Changes of month or selection go through showMonth, which
 * rewrites all the cells from month_, year_ and selected_. Cells report the mouse to clickCell and
 * doubleClickCell, which turn a cell's text back into a day. Positions are kept in twips: addPiece
 * records each child's design geometry, and rescale computes new geometry from a saved copy of it
 * when the control changes size. Settings travel through a property bag, with defaults shared by
 * writing and reading.
 */
#include "Murelon.h"

#include "Murel.h"
#include "Murel_About.h"

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <cmath>

namespace {

// A twip is 1/1440 inch, so 15 of them make a pixel at 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;

int px(int twips)
{
    // The design positions are multiples of 15 and convert exactly, such as 495 to 33; rounding
    // matters for the lengths rescale produces.
    return qRound(static_cast<double>(twips) / kTwipsPerPixel);
}

const QColor kYellow(255, 255, 0);    // &HFFFF: today
const QColor kSilver(192, 192, 192);  // &HC0C0C0: the selected day
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);    // &H808080
const QColor kNavy(0, 0, 128);        // &H800000
const QColor kRed(255, 0, 0);         // &HFF
const QColor kBlack(0, 0, 0);

// The ampersand makes H the button's shortcut key. WriteProperties and ReadProperties must both
// use this same default.
const QString kDefaultTodayCaption = QStringLiteral("&Hoje");

void setBackground(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    // A child label does not paint its own background by default, so without this the palette
    // colour would not show.
    w->setAutoFillBackground(true);
}

void setForeground(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

QFont fontOf(const QString &family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString capitalisedWords(const QString &text)
{
    // Splitting on single spaces and joining again keeps repeated spaces; the empty words between
    // them are skipped because they have no first letter.
    QStringList words = text.split(u' ');
    for (QString &w : words) {
        if (!w.isEmpty())
            w[0] = w[0].toUpper();
    }
    return words.join(u' ');
}

}  // namespace

// A day cell: a label that reports its clicks to the sheet.
class Murel_Cell : public QLabel {
public:
    // The index counts from 1, as in clickCell and cellDay.
    Murel_Cell(Murelon *owner, int index)
        : QLabel(owner), owner_(owner), index_(index)
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Qt delivers a double click as press, release, double click, release. The first release
        // selects the day, the second is swallowed by the flag, so one double click gives one
        // Click and one DblClick.
        QLabel::mouseReleaseEvent(e);
        if (afterDoubleClick_) {  // the second click of a double click is not a new click
            afterDoubleClick_ = false;
            return;
        }
        // A cell keeps receiving the mouse while the button is held, so a release after dragging
        // off it still arrives here and must be tested against the rectangle.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            owner_->clickCell(index_);
    }

    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton) {
            afterDoubleClick_ = true;
            owner_->doubleClickCell(index_);
        }
    }

private:
    Murelon *owner_;
    int index_;
    bool afterDoubleClick_ = false;
};

// ---------------------------------------------------------------------------------------

Murelon::Murelon(QWidget *parent)
    : QFrame(parent)
{
    const QColor windowText = palette().color(QPalette::Text);
    const QColor windowBack = palette().color(QPalette::Base);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("TitMesAno"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(fontOf(QStringLiteral("Arial"), 15.75));
    setBackground(title_, kGrey);
    setForeground(title_, kWhite);
    addPiece(title_, 150, 120, 3390, 375);

    const QLocale locale;
    for (int i = 1; i <= 7; ++i) {
        auto *h = new QLabel(this);
        h->setObjectName(QStringLiteral("lbDiaSem%1").arg(i));
        h->setAlignment(Qt::AlignCenter);
        h->setFont(fontOf(QStringLiteral("Arial"), 8.25));
        setBackground(h, kNavy);
        setForeground(h, kWhite);
        // Sunday first: Qt counts Monday = 1 .. Sunday = 7.
        h->setText(locale.dayName(i == 1 ? 7 : i - 1, QLocale::ShortFormat).toUpper());
        headers_[i - 1] = h;
        // Each piece is 495 wide but the next starts 480 further on, so neighbours overlap by 15
        // twips, one pixel, and leave no gap. The day cells below do the same in both directions.
        addPiece(h, 165 + 480 * (i - 1), 600, 495, 255);
    }

    for (int i = 1; i <= kCells; ++i) {
        auto *c = new Murel_Cell(this, i);
        c->setObjectName(QStringLiteral("Casa%1").arg(i));
        c->setAlignment(Qt::AlignCenter);
        c->setFont(fontOf(QStringLiteral("Arial"), 15, true));
        // Cells fill row by row: cell 10 is row 1, column 2, the Tuesday of the second week.
        const int row = (i - 1) / 7;
        const int column = (i - 1) % 7;
        setBackground(c, windowBack);
        // Column 0 is Sunday, in red, and column 6 Saturday, in black; the other days use the
        // palette's text colour.
        setForeground(c, column == 0 ? kRed : column == 6 ? kBlack : windowText);
        cells_[i - 1] = c;
        addPiece(c, 165 + 480 * column, 840 + 420 * row, 495, 435);
    }

    const QFont buttonFont = fontOf(font().family(), 8.25);
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("btMove%1").arg(i));
        b->setFont(buttonFont);
        b->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
        b->setAccessibleName(i == 0 ? QStringLiteral("<") : QStringLiteral(">"));
        moves_[i] = b;
    }
    today_ = new QPushButton(this);
    today_->setObjectName(QStringLiteral("btHoje"));
    today_->setFont(fontOf(QStringLiteral("Tahoma"), 8.25));
    addPiece(moves_[0], 1155, 2970, 465, 405);
    addPiece(today_, 1635, 2970, 1425, 405);
    addPiece(moves_[1], 3075, 2970, 465, 405);

    connect(moves_[0], &QPushButton::clicked, this, &Murelon::previousMonth);
    connect(moves_[1], &QPushButton::clicked, this, &Murelon::nextMonth);
    connect(today_, &QPushButton::clicked, this, &Murelon::showToday);

    // Half the design size, rounded up; rescale enforces the same limit.
    setMinimumSize((px(kDesignWidth) + 1) / 2, (px(kDesignHeight) + 1) / 2);
    resize(sizeHint());
    // selected_ is not set yet here. ReadProperties sets it to today just after, and today's
    // yellow wins over the selection's silver, so the sheet needs no second pass.
    showMonth(Murel::today());
    // A control made in code starts as one loaded with no stored settings.
    ReadProperties(Murel_PropertyBag());
}

Murelon::~Murelon() = default;

QSize Murelon::sizeHint() const
{
    return {px(kDesignWidth), px(kDesignHeight)};
}

QLabel *Murelon::lbDiaSem(int i) const
{
    // An index outside 1 to 7 gives null, so callers must check; Casa and btMove answer the same
    // way.
    return i >= 1 && i <= 7 ? headers_[i - 1] : nullptr;
}

QLabel *Murelon::Casa(int i) const
{
    return i >= 1 && i <= kCells ? cells_[i - 1] : nullptr;
}

QPushButton *Murelon::btMove(int i) const
{
    return i == 0 || i == 1 ? moves_[i] : nullptr;
}

void Murelon::addPiece(QWidget *w, int left, int top, int width, int height)
{
    // The font size is taken from the widget now, so its font must be set before it is added.
    Piece p{w, left, top, width, height, w->font().pointSizeF()};
    place(p);
    pieces_.push_back(p);
}

void Murelon::place(const Piece &p)
{
    p.widget->setGeometry(px(p.left), px(p.top), px(p.width), px(p.height));
    // pointSizeF() is negative for a font sized in pixels; such a font is left as it is.
    if (p.fontSize > 0) {
        QFont f = p.widget->font();
        f.setPointSizeF(p.fontSize);
        p.widget->setFont(f);
    }
}

// --- members -------------------------------------------------------------------------------

Murelon::BorderStyleOptions Murelon::BorderStyle() const
{
    return border_;
}

void Murelon::setBorderStyle(BorderStyleOptions style)
{
    // Any value other than None counts as FixedSingle, so border_ holds one of the two.
    border_ = style == None ? None : FixedSingle;
    if (border_ == FixedSingle) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

QString Murelon::TodayCaption() const
{
    return today_->text();
}

void Murelon::setTodayCaption(const QString &caption)
{
    today_->setText(caption);
    emit PropertyChanged(QStringLiteral("TodayCaption"));
}

QDate Murelon::SelectedDate() const
{
    return selected_;
}

void Murelon::setSelectedDate(const QDate &date)
{
    if (!date.isValid())
        return;
    // Must come before showMonth, which reads selected_ to colour the cell. PropertyChanged is
    // emitted last, and also when the date is the same as before.
    selected_ = date;
    showMonth(date);
    emit PropertyChanged(QStringLiteral("SelectedDate"));
}

void Murelon::AboutBox()
{
    Murel_About about(this);
    about.exec();
}

// --- the sheet -----------------------------------------------------------------------------

bool Murelon::isLeapYear(int year)
{
    // So 2000 and 2024 are leap years and 1900 is not.
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int Murelon::DaysInMonth(int month, int year)
{
    switch (month) {
    case 2: return isLeapYear(year) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

void Murelon::colourCell(int i, const QColor &color)
{
    setBackground(cells_[i - 1], color);
}

int Murelon::cellDay(int i) const
{
    // The label's text is the only record of which day a cell holds. Blank cells contain a space,
    // which fails to convert and gives 0. The index is not checked here, so callers must pass 1 to
    // kCells.
    bool ok = false;
    const int day = cells_[i - 1]->text().trimmed().toInt(&ok);
    return ok && day > 0 ? day : 0;
}

void Murelon::showMonth(const QDate &date)
{
    // An invalid date leaves the sheet as it was.
    if (!date.isValid())
        return;
    month_ = date.month();
    year_ = date.year();
    monthName_ = QLocale().monthName(month_, QLocale::LongFormat);
    daysInMonth_ = DaysInMonth(month_, year_);
    // Qt numbers Monday 1 to Sunday 7: Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    firstWeekday_ = QDate(year_, month_, 1).dayOfWeek() % 7 + 1;  // Sunday = 1
    title_->setText(capitalisedWords(monthName_) + u' ' + QString::number(year_));

    // All cells are blanked first, because the new month may start later or end earlier than the
    // one shown and would leave old numbers at the edges.
    for (int i = 1; i <= kCells; ++i) {
        cells_[i - 1]->setText(QStringLiteral(" "));
        colourCell(i, kWhite);
    }
    const QDate now = Murel::today();
    for (int d = 1; d <= daysInMonth_; ++d) {
        // With the first on a Saturday (7), day 1 goes to cell 7 and day 31 to cell 37, the
        // furthest one needed, so kCells must not be below 37.
        const int i = d + firstWeekday_ - 1;
        cells_[i - 1]->setText(QString::number(d));
        const QDate day(year_, month_, d);
        // Today is tested first, so it stays yellow even when it is also the selected day.
        if (day == now)
            colourCell(i, kYellow);
        else if (day == selected_)
            colourCell(i, kSilver);
        else
            colourCell(i, kWhite);
    }
}

void Murelon::warnYear()
{
    // The limits are written out in the text and must change together with kFirstYear and
    // kLastYear.
    Murel::showMessage(QStringLiteral("Ano inválido. O Ano deve estar no\n"
                                      "intervalo de 1753 a 2078, inclusive."),
                       Murel::Icon::Warning);
}

void Murelon::previousMonth()
{
    int month = month_, year = year_;
    if (month == 1) {
        // Only January can step into another year, so the lower limit is tested just here; the
        // sheet then stays where it is.
        if (year == kFirstYear) {
            warnYear();
            return;
        }
        month = 12;
        --year;
    } else {
        --month;
    }
    // Day 1 exists in every month. Only the view moves; selected_ keeps its date and shows silver
    // again when its month returns.
    showMonth(QDate(year, month, 1));
}

void Murelon::nextMonth()
{
    int month = month_, year = year_;
    if (month == 12) {
        // The counterpart of the test in previousMonth: December of the last year warns and stays.
        if (year == kLastYear) {
            warnYear();
            return;
        }
        month = 1;
        ++year;
    } else {
        ++month;
    }
    showMonth(QDate(year, month, 1));
}

void Murelon::showToday()
{
    // Brings today's month into view without selecting today.
    showMonth(Murel::today());
}

void Murelon::clickCell(int i)
{
    if (i < 1 || i > kCells)
        return;
    const int day = cellDay(i);
    // Blank cells before and after the month do not react.
    if (day == 0)
        return;
    if (lastClicked_ > 0) {
        // lastClicked_ is a cell position, not a date. After a change of month the cell may hold
        // another day or none, so its day is read again before its colour is chosen.
        const int lastDay = cellDay(lastClicked_);
        const bool isToday = lastDay > 0 && QDate(year_, month_, lastDay) == Murel::today();
        colourCell(lastClicked_, isToday ? kYellow : kWhite);
    }
    colourCell(i, kSilver);
    lastClicked_ = i;
    // Repaints the whole sheet through showMonth, which settles the final colours: clicking
    // today's cell leaves it yellow. Since this runs before Click is emitted, listeners already
    // see the new SelectedDate.
    setSelectedDate(QDate(year_, month_, day));
    emit Click();
}

void Murelon::doubleClickCell(int i)
{
    // Does not select anything; the first click of the pair has already done so.
    if (i >= 1 && i <= kCells && cellDay(i) > 0)
        emit DblClick();
}

// --- rescaling -----------------------------------------------------------------------------

int Murelon::rescaledLength(int saved, double factor)
{
    // The integer part; the tiny margin keeps 12.0 from coming out as 11.999...
    return static_cast<int>(std::floor(saved / factor + 1e-9));
}

int Murelon::rescaledFontSize(int saved, double factor)
{
    // With factor 2 a size of 15 becomes 7 and then 8; with factor 0.5 it becomes 30 and stays 30.
    const int n = rescaledLength(saved, factor);
    return n + n % 2;  // odd sizes go up to the next even one
}

void Murelon::rescale()
{
    // The resize further down can bring resizeEvent back here; the flag stops that nested call.
    if (rescaling_)
        return;
    rescaling_ = true;
    // Restored at the end, so a control whose updates were already off keeps them off.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);

    // The design geometry is copied once, before the first change. Every rescale starts from this
    // copy, so rounding losses do not build up over repeated resizes. Entries are matched to
    // pieces_ by position, so all pieces must be added before the first rescale. Font sizes are
    // rounded here: 15.75 is kept as 16 and 8.25 as 8.
    if (!geometrySaved_) {
        saved_.clear();
        for (const Piece &p : pieces_)
            saved_.push_back({p.left, p.top, p.width, p.height, qRound(p.fontSize)});
        geometrySaved_ = true;
    }
    const int minWidth = (px(kDesignWidth) + 1) / 2;
    const int minHeight = (px(kDesignHeight) + 1) / 2;
    if (width() < minWidth || height() < minHeight)
        resize(std::max(width(), minWidth), std::max(height(), minHeight));

    // The factors are design size over current size, so enlarging makes them smaller than 1: at
    // twice the width the factor is 0.5 and a saved width of 495 becomes 990.
    const double vertical = static_cast<double>(kDesignHeight) / (height() * kTwipsPerPixel);
    const double horizontal = static_cast<double>(kDesignWidth) / (width() * kTwipsPerPixel);
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        Piece &p = pieces_[k];
        const Saved &s = saved_[k];
        p.top = rescaledLength(s.top, vertical);
        p.left = rescaledLength(s.left, horizontal);
        p.height = rescaledLength(s.height, vertical);
        p.width = rescaledLength(s.width, horizontal);
        // Fonts follow the width alone; a change of height moves and stretches the pieces but
        // leaves the text size.
        if (s.fontSize > 0)
            p.fontSize = std::max(1, rescaledFontSize(s.fontSize, horizontal));
        place(p);
    }

    setUpdatesEnabled(updates);
    rescaling_ = false;
}

void Murelon::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Between InitProperties and the first show, a resize from outside is undone. The resize to
    // initialSize_ may raise this event again, which then finds the size right and ends.
    if (keepInitialSize_ && !shownOnce_) {
        if (size() != initialSize_)
            resize(initialSize_);
        return;
    }
    // Once a rescale has happened, returning to the design size must go through rescale too, as
    // the pieces have been moved.
    if (size() == sizeHint() && !geometrySaved_)
        return;  // still at the design size: nothing moves
    rescale();
}

void Murelon::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The first show ends the hold on the initial size, so later resizes rescale the sheet.
    shownOnce_ = true;
    keepInitialSize_ = false;
}

// --- design-time settings -------------------------------------------------------------------

void Murelon::InitProperties()
{
    selected_ = Murel::today();
    today_->setText(kDefaultTodayCaption);
    // The size is held only for a control that has not been shown yet.
    keepInitialSize_ = !shownOnce_;
    initialSize_ = size();
}

void Murelon::WriteProperties(Murel_PropertyBag &bag) const
{
    // A selection equal to today is not stored, so on loading it becomes the today of that moment.
    bag.WriteProperty(QStringLiteral("Date"), selected_, Murel::today());
    bag.WriteProperty(QStringLiteral("TodayCaption"), today_->text(), kDefaultTodayCaption);
    bag.WriteProperty(QStringLiteral("BorderStyle"), static_cast<int>(border_),
                      static_cast<int>(FixedSingle));
}

void Murelon::ReadProperties(const Murel_PropertyBag &bag)
{
    const QDate date = bag.ReadProperty(QStringLiteral("Date"), Murel::today()).toDate();
    // A stored value that does not convert to a date falls back to today, so selected_ is not left
    // invalid by a bad entry.
    selected_ = date.isValid() ? date : Murel::today();
    today_->setText(
        bag.ReadProperty(QStringLiteral("TodayCaption"), kDefaultTodayCaption).toString());
    today_->setToolTip(QLocale().toString(Murel::today(), QLocale::LongFormat));
    const int border = bag.ReadProperty(QStringLiteral("BorderStyle"), int(FixedSingle)).toInt();
    // setBorderStyle emits PropertyChanged; loading settings must not be reported as a change, so
    // signals are blocked until the method returns. The date and caption are set directly, without
    // their setters, and emit nothing.
    const QSignalBlocker quiet(this);
    setBorderStyle(border == None ? None : FixedSingle);
}
