/*
 * Checks the Murelon calendar and the Murel_About window by calling their public methods and by
 * driving their child widgets with simulated clicks and signals. The MurelonTest fixture fixes the
 * date, the locale and the message and link hooks before a test body builds its widget, so
 * expected cells, titles and texts can be written as constants. Month layouts and year limits are
 * table-driven; colours, clicks, scaling and stored settings have tests of their own. The plain
 * TEST cases run without the fixture, and the one about the default date needs the real clock, so
 * the fixture has to undo its settings.
 */
#include "Murel.h"
#include "Murel_About.h"
#include "Murelon.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Cell backgrounds are compared with these by exact equality, so a change of shade in the control
// has to be repeated here.
const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);

struct Shown {
    QString text;
    QString title;
    Murel::Icon icon;
};

QColor colourOf(const Murelon &m, int cell)
{
    return m.Casa(cell)->palette().color(QPalette::Window);
}

// Cells are scanned upwards from 1, so the result is in ascending order and can be compared
// directly with a list literal.
QList<int> cellsColoured(const Murelon &m, const QColor &c)
{
    QList<int> cells;
    for (int i = 1; i <= Murelon::kCells; ++i) {
        if (colourOf(m, i) == c)
            cells << i;
    }
    return cells;
}

}  // namespace

// Today is 15 February 2000; messages are recorded.
class MurelonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected titles, such as "Fevereiro 2000", are Portuguese and depend on this default
        // locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Murel::setClock([] { return QDate(2000, 2, 15); });
        // Both recording hooks capture this fixture, so they must not outlive it; TearDown clears
        // them.
        Murel::setMessageHook([this](const QString &text, const QString &title, Murel::Icon icon) {
            shown.push_back({text, title, icon});
        });
        Murel::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        // A clock left in place would still answer 15 February 2000 in MurelonDefaults, which
        // compares against the system date.
        Murel::setClock({});
        Murel::setMessageHook({});
        Murel::setUrlOpener({});
        QLocale::setDefault(QLocale::c());
    }
    std::vector<Shown> shown;
    QList<QUrl> opened;
};

// --- month layouts -------------------------------------------------------------------------

struct MonthCase {
    QDate date;
    int days;
    int firstWeekday;  // 1 = Sunday
    // The cell holding the last day, firstWeekday + days - 1. For February 2000 that is 3 + 29 - 1
    // = 31.
    int lastCell;
    QString title;
};

// GoogleTest finds this through the parameter's namespace and uses it to print the case by date
// instead of as raw bytes.
void PrintTo(const MonthCase &c, std::ostream *os)
{
    *os << c.date.toString(Qt::ISODate).toStdString();
}

class MonthLayout : public MurelonTest, public ::testing::WithParamInterface<MonthCase> {};

// Selects the date, then checks every cell of the sheet, blank ones included, against the position
// worked out from the first weekday.
TEST_P(MonthLayout, FillsTheRightCells)
{
    const MonthCase &c = GetParam();
    Murelon m;
    m.setSelectedDate(c.date);
    EXPECT_EQ(m.daysInShownMonth(), c.days);
    EXPECT_EQ(Murelon::DaysInMonth(c.date.month(), c.date.year()), c.days);
    EXPECT_EQ(m.firstWeekday(), c.firstWeekday);
    EXPECT_EQ(m.TitMesAno()->text(), c.title);
    for (int i = 1; i <= Murelon::kCells; ++i) {
        // With firstWeekday 3 and 29 days, cell 3 gives day 1 and cell 31 gives day 29. Cells 1
        // and 2 give -1 and 0 and cell 32 gives 30, all outside the month, so a single space is
        // expected there, not an empty string.
        const int day = i - c.firstWeekday + 1;
        const QString expected = day >= 1 && day <= c.days ? QString::number(day) : " ";
        EXPECT_EQ(m.Casa(i)->text(), expected) << "cell " << i;
    }
    // The loop never uses lastCell, so this also exposes a table row whose own numbers disagree.
    EXPECT_EQ(m.Casa(c.lastCell)->text(), QString::number(c.days));
}

// February 2000 has 29 days because 2000 divides by 400, while 1900 and 2100 are common years.
// January 2000 needs all 37 cells (7 + 31 - 1), and the last two rows are the first and last
// months the control can show.
INSTANTIATE_TEST_SUITE_P(
    Murelon, MonthLayout,
    ::testing::Values(MonthCase{{2000, 2, 10}, 29, 3, 31, "Fevereiro 2000"},
                      MonthCase{{1900, 2, 1}, 28, 5, 32, "Fevereiro 1900"},
                      MonthCase{{2100, 2, 28}, 28, 2, 29, "Fevereiro 2100"},
                      MonthCase{{2000, 1, 31}, 31, 7, 37, "Janeiro 2000"},     // starts on a Saturday
                      MonthCase{{2078, 12, 1}, 31, 5, 35, "Dezembro 2078"},
                      MonthCase{{1753, 1, 1}, 31, 2, 32, "Janeiro 1753"}));

// Every month's length in a common year, and February of a leap year.
INSTANTIATE_TEST_SUITE_P(
    EveryMonth, MonthLayout,
    ::testing::Values(MonthCase{{2023, 1, 1}, 31, 1, 31, "Janeiro 2023"},
                      MonthCase{{2023, 2, 1}, 28, 4, 31, "Fevereiro 2023"},
                      MonthCase{{2023, 3, 1}, 31, 4, 34, "Março 2023"},
                      MonthCase{{2023, 4, 1}, 30, 7, 36, "Abril 2023"},
                      MonthCase{{2023, 5, 1}, 31, 2, 32, "Maio 2023"},
                      MonthCase{{2023, 6, 1}, 30, 5, 34, "Junho 2023"},
                      MonthCase{{2023, 7, 1}, 31, 7, 37, "Julho 2023"},
                      MonthCase{{2023, 8, 1}, 31, 3, 33, "Agosto 2023"},
                      MonthCase{{2023, 9, 1}, 30, 6, 35, "Setembro 2023"},
                      MonthCase{{2023, 10, 1}, 31, 1, 31, "Outubro 2023"},
                      MonthCase{{2023, 11, 1}, 30, 4, 33, "Novembro 2023"},
                      MonthCase{{2023, 12, 1}, 31, 6, 36, "Dezembro 2023"},
                      MonthCase{{2024, 2, 1}, 29, 5, 33, "Fevereiro 2024"}));

// QLocale numbers days from Monday = 1 to Sunday = 7, whereas the headers start on Sunday, so
// header 1 pairs with day 7 and header 7 with day 6.
TEST_F(MurelonTest, WeekdayHeadersSundayFirstInUpperCase)
{
    Murelon m;
    EXPECT_EQ(m.lbDiaSem(1)->text(), QLocale().dayName(7, QLocale::ShortFormat).toUpper());
    EXPECT_EQ(m.lbDiaSem(7)->text(), QLocale().dayName(6, QLocale::ShortFormat).toUpper());
    EXPECT_EQ(m.lbDiaSem(1)->text(), m.lbDiaSem(1)->text().toUpper());
}

// --- colours -----------------------------------------------------------------------------------

TEST_F(MurelonTest, TodayYellowSelectedSilverTodayWins)
{
    Murelon m;  // February 2000: the 1st is cell 3, so day d is cell d + 2
    m.setSelectedDate(QDate(2000, 2, 20));
    EXPECT_EQ(cellsColoured(m, kYellow), QList<int>{17});
    EXPECT_EQ(cellsColoured(m, kSilver), QList<int>{22});
    // Blank cells are white too, so all 35 cells other than today and the selection count here.
    EXPECT_EQ(cellsColoured(m, kWhite).size(), Murelon::kCells - 2);

    m.setSelectedDate(QDate(2000, 2, 15));
    EXPECT_EQ(cellsColoured(m, kYellow), QList<int>{17});
    EXPECT_TRUE(cellsColoured(m, kSilver).isEmpty());
}

// The selection stays on 4 March throughout; only the month on show moves, from March to February,
// then to April and back.
TEST_F(MurelonTest, SilverOnlyInTheSelectedMonth)
{
    Murelon m;
    m.setSelectedDate(QDate(2000, 3, 4));
    m.previousMonth();
    EXPECT_EQ(m.shownMonth(), 2);
    EXPECT_TRUE(cellsColoured(m, kSilver).isEmpty());
    // Two steps lead from February to April, which holds neither today nor the selected day, so no
    // cell may be coloured.
    m.nextMonth();
    m.nextMonth();
    EXPECT_TRUE(cellsColoured(m, kSilver).isEmpty());
    EXPECT_TRUE(cellsColoured(m, kYellow).isEmpty());
    m.previousMonth();
    EXPECT_EQ(cellsColoured(m, kSilver), QList<int>{7});  // March 2000 starts on a Wednesday
}

// --- clicks and navigation ---------------------------------------------------------------------

TEST_F(MurelonTest, ClickRaisesClickAfterSelectedDateHoldsTheDay)
{
    Murelon m;
    m.setSelectedDate(QDate(2000, 2, 1));
    QList<QDate> seenOnClick;
    int doubles = 0;
    // Reading SelectedDate inside the handler proves the order: had the signal come before the
    // store, the list would hold 1 February.
    QObject::connect(&m, &Murelon::Click, [&] { seenOnClick << m.SelectedDate(); });
    QObject::connect(&m, &Murelon::DblClick, [&] { ++doubles; });

    QTest::mouseClick(m.Casa(12), Qt::LeftButton);  // day 10
    EXPECT_EQ(seenOnClick, QList<QDate>{QDate(2000, 2, 10)});
    EXPECT_EQ(m.lastClickedCell(), 12);
    EXPECT_EQ(colourOf(m, 12), kSilver);
    EXPECT_EQ(colourOf(m, 3), kWhite);  // the previous selection
    EXPECT_EQ(colourOf(m, 17), kYellow);

    // A double click: the first click runs the click rule, the second raises DblClick.
    QTest::mouseClick(m.Casa(5), Qt::LeftButton);
    QTest::mouseDClick(m.Casa(5), Qt::LeftButton);
    EXPECT_EQ(doubles, 1);
    // The two entries are cell 12 and the single click on cell 5; the double-click event itself
    // must not add a third.
    EXPECT_EQ(seenOnClick.size(), 2);
    EXPECT_EQ(m.SelectedDate(), QDate(2000, 2, 3));
}

TEST_F(MurelonTest, BlankCellsAndNavigationRaiseNothing)
{
    Murelon m;
    m.setSelectedDate(QDate(2000, 2, 9));
    int events = 0;
    QObject::connect(&m, &Murelon::Click, [&] { ++events; });
    QObject::connect(&m, &Murelon::DblClick, [&] { ++events; });

    // February 2000 fills cells 3 to 31, so these are the blanks on both sides of the month.
    for (int blank : {1, 2, 32, 37}) {
        QTest::mouseClick(m.Casa(blank), Qt::LeftButton);
        QTest::mouseDClick(m.Casa(blank), Qt::LeftButton);
    }
    m.btMove(1)->click();
    m.btMove(0)->click();
    m.btMove(0)->click();
    m.btHoje()->click();
    m.setSelectedDate(QDate(2001, 5, 5));
    EXPECT_EQ(events, 0);
    // A click on a blank cell must not count as the last clicked cell either.
    EXPECT_EQ(m.lastClickedCell(), 0);
    EXPECT_EQ(m.SelectedDate(), QDate(2001, 5, 5));
    // The today button brings back the current month but leaves the selection on 5 May 2001.
    m.btHoje()->click();
    EXPECT_EQ(m.shownMonth(), 2);
    EXPECT_EQ(m.shownYear(), 2000);
    EXPECT_EQ(m.SelectedDate(), QDate(2001, 5, 5));
}

struct BoundCase {
    QDate from;
    bool forward;
    int month, year;  // shown afterwards
    bool warned;
};

void PrintTo(const BoundCase &c, std::ostream *os)
{
    *os << c.from.toString(Qt::ISODate).toStdString() << (c.forward ? " next" : " previous");
}

class YearBounds : public MurelonTest, public ::testing::WithParamInterface<BoundCase> {};

// Takes one step from a given date and checks the month on show, the untouched selection and
// whether a warning appeared.
TEST_P(YearBounds, WarnAndStayAtTheEnds)
{
    const BoundCase &c = GetParam();
    Murelon m;
    m.setSelectedDate(c.from);
    c.forward ? m.nextMonth() : m.previousMonth();
    EXPECT_EQ(m.shownMonth(), c.month);
    EXPECT_EQ(m.shownYear(), c.year);
    EXPECT_EQ(m.SelectedDate(), c.from);
    // An ASSERT, because the lines below index shown[0], which must not happen when nothing was
    // recorded.
    ASSERT_EQ(shown.size(), c.warned ? 1u : 0u);
    if (c.warned) {
        EXPECT_EQ(shown[0].text,
                  "Ano inválido. O Ano deve estar no\nintervalo de 1753 a 2078, inclusive.");
        EXPECT_EQ(shown[0].title, "Murel");
        EXPECT_EQ(shown[0].icon, Murel::Icon::Warning);
    }
}

// The first two rows try to leave the range and must stay put with a warning. The others stay
// inside it, two of them crossing a year end: January 1754 back to December 1753, and December
// 2077 on to January 2078.
INSTANTIATE_TEST_SUITE_P(Murelon, YearBounds,
                         ::testing::Values(BoundCase{{1753, 1, 20}, false, 1, 1753, true},
                                           BoundCase{{2078, 12, 5}, true, 12, 2078, true},
                                           BoundCase{{1753, 1, 20}, true, 2, 1753, false},
                                           BoundCase{{1754, 1, 1}, false, 12, 1753, false},
                                           BoundCase{{2077, 12, 31}, true, 1, 2078, false}));

// --- rescaling ---------------------------------------------------------------------------------

TEST(MurelonRescale, FontArithmetic)
{
    // Each expected size is the even number nearest to saved / factor: 15 / 1.4 = 10.71 gives 10,
    // 15 / 1.6 = 9.375 also gives 10, and 8 / 1.5 = 5.33 gives 6.
    struct {
        int saved;
        double factor;
        int expected;
    } const cases[] = {{15, 1.25, 12}, {15, 1.4, 10}, {15, 1.6, 10}, {16, 2.0, 8},
                       {15, 2.0, 8},   {8, 1.0, 8},   {15, 0.5, 30}, {8, 1.5, 6}};
    for (const auto &c : cases) {
        EXPECT_EQ(Murelon::rescaledFontSize(c.saved, c.factor), c.expected)
            << c.saved << " at " << c.factor;
    }
    EXPECT_EQ(Murelon::rescaledLength(645, 1.5), 430);
    EXPECT_EQ(Murelon::rescaledLength(840, 1.25), 672);
}

TEST_F(MurelonTest, ResizingRescalesEveryConstituent)
{
    Murelon m;
    m.show();
    const QSize design = m.size();
    // At 15 twips to the pixel, 3690 x 3495 twips come to 246 x 233 pixels.
    EXPECT_EQ(design, QSize(246, 233));
    EXPECT_DOUBLE_EQ(m.Casa(1)->font().pointSizeF(), 15.0);

    // The factor is design size over current size, 246 / 164 = 1.5, so a narrower control has a
    // factor above 1. Fonts follow the horizontal factor here, although the height is unchanged.
    m.resize(164, 233);  // horizontal factor 1.5, vertical 1
    EXPECT_EQ(m.Casa(1)->font().pointSizeF(), 10.0);
    EXPECT_EQ(m.TitMesAno()->font().pointSizeF(), 10.0);   // 16 / 1.5 = 10
    // 430 twips are 28.67 pixels, rounded to 29, and the width of 33 shrinks to 22; top and height
    // keep their design values.
    EXPECT_EQ(m.Casa(9)->geometry(), QRect(29, 84, 22, 29));  // left 645 / 1.5 = 430 twips
    EXPECT_EQ(m.btHoje()->y(), 198);

    m.resize(design);  // back at the design size: the design geometry again
    EXPECT_EQ(m.Casa(1)->font().pointSizeF(), 16.0);  // 15 rounds up to the even 16
    EXPECT_EQ(m.Casa(9)->geometry(), QRect(43, 84, 33, 29));
}

TEST_F(MurelonTest, NeverSmallerThanHalfTheDesignSize)
{
    Murelon m;
    m.show();
    m.resize(40, 300);
    // Half of 246 is 123; below, half of 233 is 116.5, which rounds up to 117.
    EXPECT_EQ(m.width(), 123);
    m.resize(300, 20);
    EXPECT_EQ(m.height(), 117);
}

// A resize before the first show is undone when the control appears; once it has been shown, the
// same resize takes effect.
TEST_F(MurelonTest, NewInstanceKeepsItsSizeUntilShown)
{
    Murelon m;
    m.InitProperties();
    m.resize(400, 400);
    m.show();
    EXPECT_EQ(m.size(), QSize(246, 233));
    m.resize(400, 400);
    EXPECT_EQ(m.size(), QSize(400, 400));
}

// --- stored settings ---------------------------------------------------------------------------

TEST_F(MurelonTest, StoredSettingsRoundTrip)
{
    Murelon saved;
    // All three values differ from their defaults. A default would not be stored, and a failed
    // load would then go unnoticed because it reads back the same.
    saved.setSelectedDate(QDate(1999, 7, 14));
    saved.setTodayCaption("Hoje!");
    saved.setBorderStyle(Murelon::None);
    Murel_PropertyBag bag;
    saved.WriteProperties(bag);

    Murelon loaded;
    loaded.ReadProperties(Murel_PropertyBag::fromByteArray(bag.toByteArray()));
    EXPECT_EQ(loaded.SelectedDate(), QDate(1999, 7, 14));
    EXPECT_EQ(loaded.TodayCaption(), "Hoje!");
    EXPECT_EQ(loaded.BorderStyle(), Murelon::None);
    // The tooltip carries today's date, not the stored selection.
    EXPECT_EQ(loaded.btHoje()->toolTip(), QLocale().toString(QDate(2000, 2, 15), QLocale::LongFormat));
    // Loading does not redraw: the current month stays on show until the host sets the date.
    EXPECT_EQ(loaded.shownMonth(), 2);
    EXPECT_EQ(loaded.shownYear(), 2000);
}

TEST_F(MurelonTest, DefaultsAreTodayHojeAndASingleBorder)
{
    Murelon fresh;
    Murel_PropertyBag bag;
    fresh.WriteProperties(bag);
    // The default date is today, so an instance saved with today selected stores no date and
    // selects the current day when loaded later.
    EXPECT_TRUE(bag.values().isEmpty());
    EXPECT_EQ(fresh.SelectedDate(), QDate(2000, 2, 15));
    EXPECT_EQ(fresh.TodayCaption(), "&Hoje");
    EXPECT_EQ(fresh.BorderStyle(), Murelon::FixedSingle);
}

TEST(MurelonDefaults, DateDefaultIsTodayAtAnyHour)
{
    // Whatever the hour, a control with no stored date selects today's date.
    Murelon m;
    m.ReadProperties(Murel_PropertyBag());
    EXPECT_EQ(m.SelectedDate(), QDate::currentDate());
}

// --- about window -------------------------------------------------------------------------------

TEST_F(MurelonTest, AboutWindow)
{
    // With the environment variable and the tool path both cleared, the System Info button has to
    // end in the "unavailable" message.
    qunsetenv("JOV_SYSINFO");
    Murel::setSysInfoToolPath({});
    Murel_About about;
    EXPECT_EQ(about.windowTitle(), "About Murel");
    EXPECT_EQ(about.findChild<QLabel *>("lblVersion")->text(), "Version 1.00.0000");
    EXPECT_EQ(about.findChild<QLabel *>("lblEmail")->text(), "E-mail:");
    EXPECT_EQ(about.findChild<QLabel *>("lblWeb")->text(), "Web:");
    EXPECT_EQ(about.findChild<QPushButton *>("cmdOK")->text(), "&OK");

    auto *sysInfo = about.findChild<QPushButton *>("cmdSysInfo");
    ASSERT_NE(sysInfo, nullptr);
    EXPECT_EQ(sysInfo->text(), "System &Info...");
    sysInfo->click();  // no registry and no configured tool here
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(shown[0].icon, Murel::Icon::None);
    EXPECT_EQ(shown[0].title, "Murel");

    // The signals are emitted directly with a dummy "#" target, so the addresses opened must come
    // from the window's constants and not from the link text.
    emit about.findChild<QLabel *>("lnkEmail")->linkActivated("#");
    emit about.findChild<QLabel *>("lnkWeb")->linkActivated("#");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("mailto:") + Murel_About::kEmailAddress));
    EXPECT_EQ(opened[1], QUrl(Murel_About::kWebAddress));
}
