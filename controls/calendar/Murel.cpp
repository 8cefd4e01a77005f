/*
 * Holds the library's replaceable services in one shared record and routes messages, dates, links
 * and the system information tool through it. Each call looks the record up afresh, so a hook set
 * later takes effect from the next call, and setting an empty one brings the built-in behaviour
 * back.
 */
#include "Murel.h"

#include "SysInfo.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace Murel {

namespace {

struct Services {
    MessageHook message;
    ClockHook clock;
    UrlOpener opener;
    QString toolPath;
};

Services &services()
{
    // Built on first use, so a hook can be set even while other static objects are still being
    // constructed.
    static Services s;
    return s;
}

}  // namespace

QString title()
{
    return QStringLiteral("Murel");
}

QString versionText()
{
    // Zero-padded by field width: 1, 2 and 3 give "Version 1.02.0003".
    return QStringLiteral("Version %1.%2.%3")
        .arg(MUREL_VERSION_MAJOR)
        .arg(MUREL_VERSION_MINOR, 2, 10, QChar(u'0'))
        .arg(MUREL_VERSION_PATCH, 4, 10, QChar(u'0'));
}

void setMessageHook(MessageHook hook)
{
    services().message = std::move(hook);
}

void showMessage(const QString &text, Icon icon)
{
    if (services().message) {
        services().message(text, title(), icon);
        return;
    }
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::None: boxIcon = QMessageBox::NoIcon; break;
    case Icon::Information: boxIcon = QMessageBox::Information; break;
    case Icon::Warning: boxIcon = QMessageBox::Warning; break;
    case Icon::Critical: boxIcon = QMessageBox::Critical; break;
    }
    // exec() blocks the caller until the box is closed; a hook decides for itself whether to wait.
    QMessageBox box(boxIcon, title(), text, QMessageBox::Ok);
    box.exec();
}

void setClock(ClockHook hook)
{
    services().clock = std::move(hook);
}

QDate today()
{
    return services().clock ? services().clock() : QDate::currentDate();
}

void setUrlOpener(UrlOpener opener)
{
    services().opener = std::move(opener);
}

bool openUrl(const QUrl &url)
{
    return services().opener ? services().opener(url) : QDesktopServices::openUrl(url);
}

void setSysInfoToolPath(const QString &path)
{
    services().toolPath = path;
}

void startSysInfo(const QString &failureText)
{
    jov::sysinfo::Launcher launcher;
    launcher.title = title();
    launcher.toolPath = services().toolPath;
    // The launcher's own title argument is dropped because showMessage adds title() itself.
    launcher.show = [](const QString &text, const QString &) { showMessage(text, Icon::None); };
    jov::sysinfo::StartSysInfo(failureText, launcher);
}

}  // namespace Murel
