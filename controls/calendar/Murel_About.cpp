/*
 * Builds the modal about window in code and draws its icon with a painter instead of loading an
 * image. The two links do not navigate by themselves: activating one calls openEmail or openWeb,
 * which build the address from the constants and go through Murel::openUrl, so a host's opener
 * also receives them. The system information button goes through Murel::startSysInfo in the same
 * way.
 */
#include "Murel_About.h"

#include "Murel.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Kept bare because it is also the visible text of the link; openEmail puts the mailto: scheme in
// front.
const char *const Murel_About::kEmailAddress = "suporte@murel.example.com";
// Carries its scheme because openWeb passes it to QUrl unchanged.
const char *const Murel_About::kWebAddress = "http://www.murel.example.com/";

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLabel *makeLink(QWidget *parent, const char *name, const QString &address)
{
    // The href is a mere placeholder that makes the text activatable; the slots take no argument
    // and ignore it. The address is escaped because the label reads its text as HTML.
    auto *l = makeLabel(parent, name,
                        QStringLiteral("<a href=\"#\">%1</a>").arg(address.toHtmlEscaped()));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, QLabel would open the href itself and linkActivated would not be
    // emitted, so the slots would never run.
    l->setOpenExternalLinks(false);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void openBusy(const QUrl &url)
{
    // Override cursors form an application-wide stack, so this one must be matched by the restore
    // below or the busy cursor would stay on over all windows.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Murel::openUrl(url);
    QApplication::restoreOverrideCursor();
}

}  // namespace

QPixmap Murel_About::icon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets centre the one-pixel outline on whole pixels. At size 32 the sheet
    // runs from 1.5 to 30.5 across and from 3.5 to 30.5 down.
    const QRectF sheet(1.5, 3.5, size - 3, size - 5);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), size / 4.0), QColor(0, 0, 128));
    // Four columns share the width: at size 32 a cell is 29 / 4 = 7.25 wide and its dot half of
    // that. Rows are 0.85 of a cell apart, which keeps the third row inside the sheet: it ends
    // near 29.1, above the bottom edge at 30.5.
    const double cell = sheet.width() / 4.0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QRectF dot(sheet.left() + c * cell + cell * 0.25,
                             sheet.top() + size / 4.0 + 2 + r * cell * 0.85, cell * 0.5,
                             cell * 0.45);
            // One dot, in the second row and third column, is yellow to stand out as a marked day.
            p.fillRect(dot, r == 1 && c == 2 ? QColor(255, 255, 0) : QColor(192, 192, 192));
        }
    }
    return pm;
}

Murel_About::Murel_About(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + Murel::title());
    setWindowIcon(QIcon(icon()));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(icon());
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *titleLabel = makeLabel(this, "lblTitle", Murel::title());
    // Scaled from the label's own font, so the title keeps its proportion to the other lines
    // whatever the application font is.
    QFont big = titleLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    titleLabel->setFont(big);

    auto *version = makeLabel(this, "lblVersion", Murel::versionText());
    auto *copyright = makeLabel(this, "lblCopyright",
                                QStringLiteral("Copyright © JOV Sistemas. All rights reserved."));
    auto *trademark = makeLabel(this, "lblTrademark",
                                QStringLiteral("Murel is a trademark of JOV Sistemas."));
    auto *description = makeLabel(
        this, "lblDescription",
        QStringLiteral("The Murel month calendar is part of the JOV Controls pack, "
                       "together with the Rivo text box."));
    description->setWordWrap(true);

    auto *links = new QGridLayout;
    links->addWidget(makeLabel(this, "lblEmail", QStringLiteral("E-mail:")), 0, 0);
    auto *email = makeLink(this, "lnkEmail", QString::fromLatin1(kEmailAddress));
    links->addWidget(email, 0, 1);
    links->addWidget(makeLabel(this, "lblWeb", QStringLiteral("Web:")), 1, 0);
    auto *web = makeLink(this, "lnkWeb", QString::fromLatin1(kWebAddress));
    links->addWidget(web, 1, 1);
    links->setColumnStretch(1, 1);
    connect(email, &QLabel::linkActivated, this, &Murel_About::openEmail);
    connect(web, &QLabel::linkActivated, this, &Murel_About::openWeb);

    auto *warning = makeLabel(
        this, "lblDisclaimer",
        QStringLiteral("Warning: this program is protected by copyright law and international "
                       "treaties. Unauthorised reproduction or distribution of this program, "
                       "or of any part of it, may result in civil and criminal penalties."));
    warning->setWordWrap(true);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *sysInfo = new QPushButton(QStringLiteral("System &Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, &Murel_About::showSystemInfo);

    // The inner layouts start without a parent and are owned once they are added to an outer one;
    // the widgets already belong to the dialog.
    auto *text = new QVBoxLayout;
    text->addWidget(titleLabel);
    text->addWidget(version);
    text->addWidget(copyright);
    text->addWidget(trademark);
    text->addSpacing(8);
    text->addWidget(description);
    text->addLayout(links);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(text, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    buttons->addStretch();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(warning, 1);
    bottom->addLayout(buttons);

    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    root->addLayout(bottom);
    // The window always takes the layout's preferred size, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);
    // Word-wrapped labels have no natural width of their own; this minimum keeps the fixed-size
    // window from becoming narrow and tall.
    description->setMinimumWidth(300);
    warning->setMinimumWidth(300);
}

void Murel_About::openEmail()
{
    openBusy(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kEmailAddress)));
}

void Murel_About::openWeb()
{
    openBusy(QUrl(QString::fromLatin1(kWebAddress)));
}

void Murel_About::showSystemInfo()
{
    Murel::startSysInfo(QStringLiteral("System Information Is Unavailable At This Time"));
}
