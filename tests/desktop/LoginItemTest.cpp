#include "desktop/LoginItem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(LoginItemTest, StatusFollowsTheAutostartEntry)
{
    struct Case
    {
        const char* entry; // nullptr: no file
        bool enabled;
    };
    const Case cases[] = {
        {nullptr, false},
        {"[Desktop Entry]\nType=Application\nExec=sonvyl\n", true},
        {"[Desktop Entry]\nExec=sonvyl\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=sonvyl\nHidden = True\n", false},
        {"[Desktop Entry]\nExec=sonvyl\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=sonvyl\nX-GNOME-Autostart-enabled=false\n", false},
        // A Hidden key of another group is not the entry's.
        {"[Desktop Entry]\nExec=sonvyl\n[Desktop Action x]\nHidden=true\n", true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("autostart/app.morvane.sonvyl.desktop"));
        if (c.entry)
            writeFile(path, c.entry);
        XdgLoginItem item(path, QStringLiteral("/usr/bin/sonvyl"));
        EXPECT_EQ(item.isEnabled(), c.enabled) << (c.entry ? c.entry : "(none)");
    }
}

TEST(LoginItemTest, RegisterWritesAValidEntryAndUnregisterRemovesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/autostart/app.morvane.sonvyl.desktop"));
    XdgLoginItem item(path, QStringLiteral("/home/me/My Apps/sonvyl"));
    ASSERT_TRUE(item.registerItem());
    EXPECT_TRUE(item.isEnabled());
    const QByteArray text = readFile(path);
    EXPECT_TRUE(text.contains("\nExec=\"/home/me/My Apps/sonvyl\"\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nX-GNOME-Autostart-Delay=2\n"));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {path});
        ASSERT_TRUE(check.waitForFinished(10000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().constData();
    }

    // A user who switched it off by hand is switched on again by registering.
    writeFile(path, text + "Hidden=true\n");
    EXPECT_FALSE(item.isEnabled());
    ASSERT_TRUE(item.registerItem());
    EXPECT_TRUE(item.isEnabled());

    ASSERT_TRUE(item.unregisterItem());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(item.isEnabled());
    EXPECT_TRUE(item.unregisterItem());
}

TEST(LoginItemTest, RefusedChangesReportFailure)
{
    QTemporaryDir dir;
    // The autostart folder's place is taken by a file.
    writeFile(dir.filePath(QStringLiteral("autostart")), "not a folder");
    XdgLoginItem blocked(dir.filePath(QStringLiteral("autostart/app.morvane.sonvyl.desktop")),
                         QStringLiteral("/usr/bin/sonvyl"));
    EXPECT_FALSE(blocked.registerItem());
    EXPECT_FALSE(blocked.isEnabled());

    XdgLoginItem unwritable(dir.filePath(QStringLiteral("ok/app.morvane.sonvyl.desktop")),
                            QStringLiteral("/tmp/bad\nname"));
    EXPECT_FALSE(unwritable.registerItem());
    EXPECT_FALSE(QFile::exists(unwritable.entryPath()));
}

TEST(LoginItemTest, ExecValuesAreQuotedAndEscaped)
{
    struct Case
    {
        const char* program;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/sonvyl", "/usr/bin/sonvyl"},
        {"/opt/So nvyl/sonvyl", "\"/opt/So nvyl/sonvyl\""},
        {"/opt/$x/100%/sonvyl", "\"/opt/\\\\$x/100%%/sonvyl\""},
        {"/opt/a\"b/sonvyl", "\"/opt/a\\\\\"b/sonvyl\""},
        {"/opt/a\\b/sonvyl", "\"/opt/a\\\\\\\\b/sonvyl\""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgLoginItem::execValue(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec)) << c.program;
}
