// Shows both controls in one window: three text boxes (the second focused) and the calendar.
// Arguments: --about also opens the calendar's about window.
#include "Murelon.h"
#include "Rivo_Text.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    // Set before any widget exists, since widgets take up the default locale when they are
    // created.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("JOV"));
    QFont base = QApplication::font();
    base.setPointSizeF(8.25);
    QApplication::setFont(base);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Controles"));
    // Created without a parent: addLayout below hands it to the row, and the window then owns the
    // boxes and the calendar.
    auto *fields = new QVBoxLayout;
    auto *name = new Rivo_Text;
    name->setALABEL(QStringLiteral("Nome"));
    name->setUPTEXT(true);
    name->setText(QStringLiteral("MARIA DA SILVA"));
    auto *phone = new Rivo_Text;
    phone->setALABEL(QStringLiteral("Telefone"));
    phone->setNUMERICO(true);
    phone->setText(QStringLiteral("32215566"));
    auto *notes = new Rivo_Text;
    notes->setALABEL(QStringLiteral("Observação"));
    notes->setBoxEnabled(false);
    notes->Enabled();  // reading paints a disabled box grey
    for (Rivo_Text *t : {name, phone, notes}) {
        t->setMinimumSize(180, 36);
        fields->addWidget(t);
    }
    fields->addStretch();

    auto *calendar = new Murelon;
    // Picks a day three away from today but in the same month, so both highlights show at once:
    // the 25th selects the 22nd, the 20th selects the 23rd.
    calendar->setSelectedDate(QDate::currentDate().addDays(QDate::currentDate().day() > 20 ? -3 : 3));

    auto *row = new QHBoxLayout(&window);
    row->addLayout(fields);
    row->addWidget(calendar);
    window.show();
    window.activateWindow();
    phone->setFocus(Qt::TabFocusReason);

    // The about window is modal, so it is opened from a timer once the event loop runs instead of
    // holding up the call to exec.
    if (app.arguments().contains(QStringLiteral("--about")))
        QTimer::singleShot(300, calendar, &Murelon::AboutBox);
    return app.exec();
}
