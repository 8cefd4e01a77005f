/*
 * Exercises the search order of StartSysInfo without touching a real registry, process or message
 * box, and checks the text form of registry values. FakeMachine supplies a Launcher whose
 * functions read from a map and record what would have been started or shown. Each fixture test
 * fills the map, runs StartSysInfo and compares the two recorded lists. Files that must exist are
 * made in a temporary folder, because part of the search looks at the disk.
 */
#include "SysInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace jov::sysinfo;

namespace {

const QString kToolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// A registry of a few values, a starter that records, and a message box that records.
struct FakeMachine {
    std::map<QString, QString> values;  // "key|value" -> text
    bool startWorks = true;
    QStringList started;
    QStringList messages;

    // The three functions capture this, so the FakeMachine must outlive the launcher and stay
    // where it is in memory.
    Launcher launcher(const QString &toolPath = {})
    {
        Launcher l;
        l.readKey = [this](const QString &root, const QString &key, const QString &name,
                           QString &out) {
            // Follows the contract of GetKeyValue, which empties the output before it can fail.
            out.clear();
            if (root != QLatin1String(HKEY_LOCAL_MACHINE_ROOT))
                return false;
            const auto it = values.find(key + u'|' + name);
            if (it == values.end())
                return false;
            out = it->second;
            return true;
        };
        l.start = [this](const QString &program) {
            started << program;
            return startWorks;
        };
        l.show = [this](const QString &text, const QString &title) {
            // Title and text are joined, so one comparison checks both, as in "JOV:ERRO 1098".
            messages << title + u':' + text;
        };
        l.title = QStringLiteral("JOV");
        l.toolPath = toolPath;
        return l;
    }
};

}  // namespace

class SysInfoLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A variable set on the developer's machine would otherwise supply a tool and change the
        // failure tests.
        qunsetenv("JOV_SYSINFO");
    }
    QString makeFile(const QString &name)
    {
        // The empty file is enough, since the search only asks whether a regular file exists.
        // QFile closes it on return.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QDir::toNativeSeparators(f.fileName());
    }
    QTemporaryDir dir;
    FakeMachine machine;
};

TEST_F(SysInfoLauncher, ToolKeyNamesTheProgram)
{
    machine.values[kToolKey + "|PATH"] = "C:\\Tools\\msinfo32.exe";
    // Both keys are present, so the test also shows that the tool key wins. Its program need not
    // exist, because that path is started without a file check.
    machine.values[kLocationKey + "|MSINFO"] = dir.path();
    StartSysInfo("ERRO 1098", machine.launcher());
    EXPECT_EQ(machine.started, QStringList{"C:\\Tools\\msinfo32.exe"});
    EXPECT_TRUE(machine.messages.isEmpty());
}

TEST_F(SysInfoLauncher, LocationKeyNamesTheFolderWhenTheToolKeyIsMissing)
{
    const QString tool = makeFile("MSINFO32.EXE");
    machine.values[kLocationKey + "|MSINFO"] = dir.path();
    StartSysInfo("ERRO 1098", machine.launcher());
    EXPECT_EQ(machine.started, QStringList{tool});
    EXPECT_TRUE(machine.messages.isEmpty());
}

TEST_F(SysInfoLauncher, FailuresShowTheCallersText)
{
    struct Case {
        const char *name;
        std::map<QString, QString> values;
        bool startWorks;
    };
    // The cases reach the message by different routes: nothing found, a folder that fails the file
    // check, and a start that returns false. The last one must give one message, not a second from
    // the later steps.
    const Case cases[] = {
        {"no keys", {}, true},
        {"folder without the tool", {{kLocationKey + "|MSINFO", "/nonexistent/folder"}}, true},
        {"tool will not start", {{kToolKey + "|PATH", "C:\\x\\msinfo32.exe"}}, false},
    };
    for (const QString &text : {QStringLiteral("ERRO 1098"),
                                QStringLiteral("System Information Is Unavailable At This Time")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // A fresh machine for each case keeps messages from adding up.
            FakeMachine m;
            m.values = c.values;
            m.startWorks = c.startWorks;
            StartSysInfo(text, m.launcher());
            EXPECT_EQ(m.messages, QStringList{"JOV:" + text});
        }
    }
}

TEST_F(SysInfoLauncher, ConfiguredToolWhenTheRegistryHasNone)
{
    const QString tool = makeFile("sysinfo-tool");
    StartSysInfo("ERRO 1098", machine.launcher(tool));
    EXPECT_EQ(machine.started, QStringList{tool});

    // The launcher has no toolPath here, so the tool can come only from the variable.
    FakeMachine fromEnvironment;
    qputenv("JOV_SYSINFO", tool.toLocal8Bit());
    StartSysInfo("ERRO 1098", fromEnvironment.launcher());
    qunsetenv("JOV_SYSINFO");
    EXPECT_EQ(fromEnvironment.started, QStringList{tool});

    // A configured path without a file must not reach the starter at all.
    FakeMachine missing;
    StartSysInfo("ERRO 1098", missing.launcher(dir.filePath("absent")));
    EXPECT_TRUE(missing.started.isEmpty());
    EXPECT_EQ(missing.messages, QStringList{"JOV:ERRO 1098"});
}

TEST(SysInfoRegistry, ValueTexts)
{
    EXPECT_EQ(registryValueText(QString("C:\\Program Files\\msinfo32.exe") + QChar(u'\0')),
              "C:\\Program Files\\msinfo32.exe");
    EXPECT_EQ(registryValueText(QString("plain")), "plain");
    // Every byte keeps both of its digits.
    EXPECT_EQ(registryValueText(QVariant(int(0x00010A05))), "&h00010A05");
    EXPECT_EQ(registryValueText(QVariant(uint(0xFFFFFFFFu))), "&hFFFFFFFF");
#ifndef Q_OS_WIN
    // Filled beforehand to prove that a failing read empties it.
    QString value = "stale";
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, kToolKey, "PATH", value));
    EXPECT_TRUE(value.isEmpty());
#endif
}
