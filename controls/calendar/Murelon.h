#pragma once
// Murelon: a month sheet with a title, seven weekday headers, 37 day cells and three buttons
// (previous month, today, next month). Clicking a day stores it in SelectedDate and then
// raises Click; moving between months changes nothing and raises nothing.
//
// Every constituent is placed in twips at the design size and rescaled with the control.
#include "MurelGlobal.h"
#include "Murel_PropertyBag.h"

#include <QDate>
#include <QFrame>
#include <QSize>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

class MUREL_EXPORT Murelon : public QFrame {
    Q_OBJECT
    Q_PROPERTY(BorderStyleOptions BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString TodayCaption READ TodayCaption WRITE setTodayCaption)
    Q_PROPERTY(QDate SelectedDate READ SelectedDate WRITE setSelectedDate USER true)

public:
    enum BorderStyleOptions { None = 0, FixedSingle = 1 };
    Q_ENUM(BorderStyleOptions)

    static constexpr int kCells = 37;
    static constexpr int kFirstYear = 1753;
    static constexpr int kLastYear = 2078;
    // The design size, in twips.
    static constexpr int kDesignWidth = 3690;
    static constexpr int kDesignHeight = 3495;

    explicit Murelon(QWidget *parent = nullptr);
    ~Murelon() override;

    BorderStyleOptions BorderStyle() const;
    void setBorderStyle(BorderStyleOptions style);
    QString TodayCaption() const;
    void setTodayCaption(const QString &caption);
    QDate SelectedDate() const;
    // Stores the date and shows its month; raises no event. An invalid date is ignored.
    void setSelectedDate(const QDate &date);
    // Shows the about window modally.
    Q_INVOKABLE void AboutBox();

    // The sheet.
    int shownMonth() const { return month_; }
    int shownYear() const { return year_; }
    QString monthName() const { return monthName_; }
    int daysInShownMonth() const { return daysInMonth_; }
    int firstWeekday() const { return firstWeekday_; }  // 1 = Sunday .. 7 = Saturday
    int lastClickedCell() const { return lastClicked_; }  // 0 = none

    QLabel *TitMesAno() const { return title_; }
    QLabel *lbDiaSem(int i) const;     // 1..7, Sunday first
    QLabel *Casa(int i) const;         // 1..37
    QPushButton *btMove(int i) const;  // 0 previous, 1 next
    QPushButton *btHoje() const { return today_; }

    // What the user can do; each is also reachable through the constituents.
    void showMonth(const QDate &date);
    void previousMonth();
    void nextMonth();
    void showToday();
    void clickCell(int i);
    void doubleClickCell(int i);

    // A newly placed instance: today selected, "&Hoje", keeps its size until first shown.
    void InitProperties();
    void WriteProperties(Murel_PropertyBag &bag) const;
    // Sets the selected date without redrawing: the host sets SelectedDate afterwards.
    void ReadProperties(const Murel_PropertyBag &bag);

    QSize sizeHint() const override;

    static bool isLeapYear(int year);
    static int DaysInMonth(int month, int year);
    // The rescale arithmetic: a saved length (twips) or font size (points) at a factor of
    // design size / current size.
    static int rescaledLength(int saved, double factor);
    static int rescaledFontSize(int saved, double factor);

signals:
    void Click();
    void DblClick();
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Piece {
        QWidget *widget = nullptr;
        int left = 0, top = 0, width = 0, height = 0;  // twips, current
        double fontSize = 0;                           // points, current
    };
    struct Saved {
        int left, top, width, height, fontSize;
    };

    void addPiece(QWidget *w, int left, int top, int width, int height);
    void place(const Piece &p);
    void rescale();
    void colourCell(int i, const QColor &color);
    int cellDay(int i) const;
    static void warnYear();

    QLabel *title_ = nullptr;
    std::array<QLabel *, 7> headers_{};
    std::array<QLabel *, kCells> cells_{};
    std::array<QPushButton *, 2> moves_{};
    QPushButton *today_ = nullptr;
    std::vector<Piece> pieces_;
    std::vector<Saved> saved_;

    QDate selected_;
    int month_ = 1;
    int year_ = 2000;
    QString monthName_;
    int daysInMonth_ = 31;
    int firstWeekday_ = 1;
    int lastClicked_ = 0;
    bool geometrySaved_ = false;
    bool keepInitialSize_ = false;
    bool shownOnce_ = false;
    bool rescaling_ = false;
    QSize initialSize_;
    BorderStyleOptions border_ = FixedSingle;
};
