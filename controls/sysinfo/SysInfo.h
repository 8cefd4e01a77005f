#pragma once
// Starts the operating system's system information tool, or tells the user it cannot.
//
// The tool is looked up in the machine-wide registry (Windows), then in a configured path
// (the launcher's toolPath, else the JOV_SYSINFO environment variable), or in the host's
// own way (the launcher's startConfigured). Every step can be
// replaced through Launcher, so hosts and tests decide how keys are read, how programs are
// started and how the failure text is shown. The launcher keeps no global state.
#include <QString>
#include <QVariant>
#include <functional>

namespace jov::sysinfo {

// Registry roots understood by GetKeyValue.
inline constexpr const char *HKEY_LOCAL_MACHINE_ROOT = "HKEY_LOCAL_MACHINE";

using ReadKey = std::function<bool(const QString &root, const QString &keyPath,
                                   const QString &valueName, QString &value)>;
using StartProgram = std::function<bool(const QString &program)>;
using ShowMessage = std::function<void(const QString &text, const QString &title)>;

struct Launcher {
    ReadKey readKey;        // empty: GetKeyValue
    StartProgram start;     // empty: QProcess::startDetached, no shell, no arguments
    ShowMessage show;       // empty: a message box without an icon
    QString title;          // message title; empty: the application's display name
    QString toolPath;       // used when the registry names no tool; empty: $JOV_SYSINFO
    // The host's own way to the tool when the registry names none, in place of toolPath and
    // $JOV_SYSINFO; returns whether a tool started.
    std::function<bool()> startConfigured;
};

// Reads a value of the registry (Windows only; elsewhere there is no registry and the
// answer is false). A text value is returned as read, without a trailing NUL; a 32-bit
// number as "&h" followed by its eight hexadecimal digits.
bool GetKeyValue(const QString &root, const QString &keyPath, const QString &valueName,
                 QString &value);

// The text GetKeyValue gives for a value read from the registry.
QString registryValueText(const QVariant &raw);

// Starts the system information tool in a normal window, or shows failureText.
void StartSysInfo(const QString &failureText, const Launcher &launcher = {});

}  // namespace jov::sysinfo
