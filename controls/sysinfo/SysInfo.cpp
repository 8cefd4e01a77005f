/*
 * Finds the system information tool and starts it, or shows the caller's failure text.
 * StartSysInfo tries the tool's own registry value, then the shared-tools folder, then the host's
 * way or a configured path. GetKeyValue and registryValueText form the default reader, and an
 * empty reader, starter or message function in Launcher selects the built-in one. A value that
 * cannot be read moves the search on, while a program that was found but does not start ends it
 * with the failure text.
 */
#include "SysInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>

namespace jov::sysinfo {

namespace {

const char *const kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char *const kMsinfoValue = "PATH";
const char *const kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char *const kLocationValue = "MSINFO";
const char *const kToolFile = "MSINFO32.EXE";

bool startDetached(const QString &program)
{
    return QProcess::startDetached(program, {});
}

void showBox(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

bool isFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

}  // namespace

QString registryValueText(const QVariant &raw)
{
    switch (raw.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // The cast keeps the low 32 bits, so there are always eight digits: 255 becomes &h000000FF
        // and an Int of -1 becomes &hFFFFFFFF.
        const quint32 number = static_cast<quint32>(raw.toULongLong());
        return QStringLiteral("&h") + QString::number(number, 16).toUpper().rightJustified(8, u'0');
    }
    default: {
        QString text = raw.toString();
        if (text.endsWith(QChar(u'\0')))
            text.chop(1);
        return text;
    }
    }
}

bool GetKeyValue(const QString &root, const QString &keyPath, const QString &valueName,
                 QString &value)
{
    // Cleared first, so after a false answer the caller does not find a text left from an earlier
    // read.
    value.clear();
#ifdef Q_OS_WIN
    QSettings key(root + u'\\' + keyPath, QSettings::NativeFormat);
    if (key.status() != QSettings::NoError || !key.contains(valueName))
        return false;
    const QVariant raw = key.value(valueName);
    if (!raw.isValid())
        return false;
    value = registryValueText(raw);
    return true;
#else
    Q_UNUSED(root);
    Q_UNUSED(keyPath);
    Q_UNUSED(valueName);
    return false;
#endif
}

void StartSysInfo(const QString &failureText, const Launcher &launcher)
{
    const ReadKey readKey = launcher.readKey ? launcher.readKey : ReadKey(GetKeyValue);
    const StartProgram start = launcher.start ? launcher.start : StartProgram(startDetached);
    const auto fail = [&] {
        QString title = launcher.title;
        if (title.isEmpty())
            title = QGuiApplication::applicationDisplayName();
        if (launcher.show)
            launcher.show(failureText, title);
        else
            showBox(failureText, title);
    };

    const QString root = QString::fromLatin1(HKEY_LOCAL_MACHINE_ROOT);
    QString value;
    // The tool's own key names the program to run; a program that will not start ends here.
    if (readKey(root, QString::fromLatin1(kMsinfoKey), QString::fromLatin1(kMsinfoValue), value)
        && !value.isEmpty()) {
        if (!start(value))
            fail();
        return;
    }
    // The shared-tools location names the folder the tool lives in.
    if (readKey(root, QString::fromLatin1(kLocationKey), QString::fromLatin1(kLocationValue), value)
        && !value.isEmpty()) {
        const QString program = QDir::toNativeSeparators(
            QDir(value).filePath(QString::fromLatin1(kToolFile)));
        // A folder without the tool is no failure yet, and the search goes on below. Once the file
        // exists, a failed start is final.
        if (isFile(program)) {
            if (!start(program))
                fail();
            return;
        }
    }
    // No registry entry: the host's way, else a configured tool, if any.
    if (launcher.startConfigured) {
        // The host's callback replaces toolPath and the environment variable altogether: when it
        // returns false, neither is tried.
        if (!launcher.startConfigured())
            fail();
        return;
    }
    QString configured = launcher.toolPath;
    if (configured.isEmpty())
        configured = qEnvironmentVariable("JOV_SYSINFO");
    // The order of the tests matters: start runs only for a path that names an existing file, and
    // every other outcome reaches the one fail() below.
    if (!configured.isEmpty() && isFile(configured) && start(configured))
        return;
    fail();
}

}  // namespace jov::sysinfo
