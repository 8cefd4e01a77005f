#pragma once
// Library-wide services of Murel, replaceable by hosts and tests: message boxes, the clock,
// the system information launcher and the shell that opens links.
#include "MurelGlobal.h"

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

namespace Murel {

enum class Icon { None, Information, Warning, Critical };

using MessageHook = std::function<void(const QString &text, const QString &title, Icon icon)>;
using ClockHook = std::function<QDate()>;
using UrlOpener = std::function<bool(const QUrl &url)>;

// The library's title, shown on its messages and its about window.
MUREL_EXPORT QString title();
// "Version 1.00.0000": major, minor as two digits, revision as four.
MUREL_EXPORT QString versionText();

// Message boxes (empty hook: real QMessageBox).
MUREL_EXPORT void setMessageHook(MessageHook hook);
MUREL_EXPORT void showMessage(const QString &text, Icon icon);

// Today's date (empty hook: the system date).
MUREL_EXPORT void setClock(ClockHook hook);
MUREL_EXPORT QDate today();

// Links of the about window (empty hook: QDesktopServices).
MUREL_EXPORT void setUrlOpener(UrlOpener opener);
MUREL_EXPORT bool openUrl(const QUrl &url);

// Where the system information tool is, when the registry does not say (empty: $JOV_SYSINFO).
MUREL_EXPORT void setSysInfoToolPath(const QString &path);
// Starts the system information tool; a failure shows failureText through showMessage.
MUREL_EXPORT void startSysInfo(const QString &failureText);

}  // namespace Murel
