#include "platform/JsonFileUserDefaults.h"
#include "support/LogCapture.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QJsonObject readObject(const QString& path)
{
    return QJsonDocument::fromJson(readAll(path)).object();
}

class JsonFileUserDefaultsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakeClock clock{0};
    ManualMainQueue queue{&clock};
    QString path() const { return dir.filePath(QStringLiteral("Sonvyl/settings.json")); }
};
} // namespace

TEST_F(JsonFileUserDefaultsTest, WritesReachTheDiskWithinASecondAndReadsComeFromMemory)
{
    JsonFileUserDefaults defaults(path(), queue);
    defaults.setValue(QStringLiteral("volume"), 0.25);
    defaults.setValue(QStringLiteral("isEnabled"), false);
    EXPECT_EQ(defaults.value(QStringLiteral("volume")), QJsonValue(0.25));
    EXPECT_FALSE(QFile::exists(path()));

    queue.advance(0.9);
    EXPECT_FALSE(QFile::exists(path()));
    queue.advance(0.1);
    // The folder is made on the first write.
    EXPECT_EQ(readObject(path()), (QJsonObject{{"volume", 0.25}, {"isEnabled", false}}));

    defaults.remove(QStringLiteral("isEnabled"));
    EXPECT_FALSE(defaults.value(QStringLiteral("isEnabled")).has_value());
    defaults.flush();
    EXPECT_EQ(readObject(path()), (QJsonObject{{"volume", 0.25}}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.filePath("Sonvyl")).entryList(QDir::Files), QStringList{"settings.json"});
}

TEST_F(JsonFileUserDefaultsTest, DestructorWritesWhatIsPendingAndALaterTimerFindsNothingToDo)
{
    {
        JsonFileUserDefaults defaults(path(), queue);
        defaults.setValue(QStringLiteral("volume"), 0.5);
    }
    EXPECT_EQ(readObject(path()), (QJsonObject{{"volume", 0.5}}));
    queue.advance(2); // the write scheduled by the dead object must not touch it
    JsonFileUserDefaults again(path(), queue);
    EXPECT_EQ(again.value(QStringLiteral("volume")), QJsonValue(0.5));
}

TEST_F(JsonFileUserDefaultsTest, KeysNotWrittenStayInTheFileAsTheyWere)
{
    QDir().mkpath(dir.filePath("Sonvyl"));
    const QJsonObject stored{{"volume", "loud"}, {"futureKey", QJsonObject{{"a", 1}}}, {"isEnabled", 1}};
    writeAll(path(), QJsonDocument(stored).toJson());
    JsonFileUserDefaults defaults(path(), queue);
    EXPECT_EQ(defaults.value(QStringLiteral("volume")), QJsonValue("loud"));
    defaults.setValue(QStringLiteral("spatialAudio"), true);
    defaults.flush();
    QJsonObject expected = stored;
    expected.insert("spatialAudio", true);
    EXPECT_EQ(readObject(path()), expected);
}

TEST_F(JsonFileUserDefaultsTest, AFileThatIsNoJsonObjectIsKeptAsBadBeforeAnythingIsWritten)
{
    const QByteArray cases[] = {
        "{\"volume\": 0.",   // truncated
        "volume = 0.6",      // not JSON
        "[true, 0.6]",       // wrong shape
        "",                  // empty
        "\"just a string\"", // a bare value
    };
    for (const QByteArray& content : cases) {
        SCOPED_TRACE(content.toStdString());
        QDir(dir.filePath("Sonvyl")).removeRecursively();
        QDir().mkpath(dir.filePath("Sonvyl"));
        writeAll(path(), content);
        JsonFileUserDefaults defaults(path(), queue);
        EXPECT_EQ(readAll(path() + ".bad"), content);
        EXPECT_FALSE(defaults.value(QStringLiteral("volume")).has_value());
        defaults.setValue(QStringLiteral("volume"), 0.3);
        defaults.flush();
        EXPECT_EQ(readObject(path()), (QJsonObject{{"volume", 0.3}}));
        EXPECT_EQ(readAll(path() + ".bad"), content);
    }
}

TEST_F(JsonFileUserDefaultsTest, AFailedWriteIsLoggedNotFatalAndStaysPending)
{
    // The settings folder cannot be made: a plain file sits where it should be.
    writeAll(dir.filePath("Sonvyl"), "not a folder");
    JsonFileUserDefaults defaults(path(), queue);
    defaults.setValue(QStringLiteral("volume"), 0.3);
    queue.advance(1);
    defaults.flush();
    EXPECT_TRUE(defaults.hasPendingWrite());
    EXPECT_EQ(defaults.value(QStringLiteral("volume")), QJsonValue(0.3));
    EXPECT_EQ(readAll(dir.filePath("Sonvyl")), "not a folder");
}

TEST_F(JsonFileUserDefaultsTest, WriteErrorsNameTheFile)
{
    writeAll(dir.filePath("Sonvyl"), "not a folder");
    LogCapture log("app.morvane.sonvyl.settings");
    JsonFileUserDefaults defaults(path(), queue);
    defaults.setValue(QStringLiteral("volume"), 0.3);
    defaults.flush();
    EXPECT_TRUE(log.has({"cannot", path().toStdString()})) << testing::PrintToString(log.lines());
}

TEST_F(JsonFileUserDefaultsTest, ABadFileThatCannotBeKeptIsNotReportedAsKept)
{
    QDir().mkpath(dir.filePath("Sonvyl/settings.json.bad/full")); // a folder where the copy should go
    writeAll(path(), "volume = 0.6");
    LogCapture log("app.morvane.sonvyl.settings");
    JsonFileUserDefaults defaults(path(), queue);
    EXPECT_FALSE(log.has({"kept as"})) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.has({"cannot keep", path().toStdString()})) << testing::PrintToString(log.lines());
    defaults.setValue(QStringLiteral("volume"), 0.3);
    defaults.flush();
    EXPECT_EQ(readAll(path()), "volume = 0.6");
}

// Only a regular file of a sane size is read: a FIFO would block start-up in open(), a link to
// a device would read until memory runs out. What is there is left alone.
TEST_F(JsonFileUserDefaultsTest, ASettingsFileThatIsNoRegularFileOfSaneSizeIsNeitherReadNorReplaced)
{
    enum Kind { Fifo, DeviceLink, Huge };
    for (Kind kind : {Fifo, DeviceLink, Huge}) {
        SCOPED_TRACE(int(kind));
        QDir(dir.filePath("Sonvyl")).removeRecursively();
        QDir().mkpath(dir.filePath("Sonvyl"));
        const QByteArray file = QFile::encodeName(path());
        if (kind == Fifo)
            ASSERT_EQ(::mkfifo(file.constData(), 0600), 0);
        else if (kind == DeviceLink)
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path()));
        else {
            writeAll(path(), "{\"volume\": 0.1}");
            ASSERT_TRUE(QFile(path()).resize(qint64(64) << 20)); // sparse
        }

        // Should the constructor open the FIFO, a writer comes along and hands it settings. The
        // reader may close it first, and a write then raises SIGPIPE, which would end the test.
        struct sigaction ignorePipe = {}, oldPipe = {};
        ignorePipe.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignorePipe, &oldPipe);
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            while (!stop.load()) {
                const int fd = ::open(file.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    const char data[] = "{\"volume\": 0.1}";
                    (void)!::write(fd, data, sizeof data - 1);
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        if (kind != Fifo)
            stop = true;
        LogCapture log("app.morvane.sonvyl.settings");
        {
            JsonFileUserDefaults defaults(path(), queue);
            stop = true;
            writer.join();
            ::sigaction(SIGPIPE, &oldPipe, nullptr);
            EXPECT_FALSE(defaults.value(QStringLiteral("volume")).has_value());
            EXPECT_TRUE(log.has({path().toStdString()})) << testing::PrintToString(log.lines());
            defaults.setValue(QStringLiteral("volume"), 0.3);
            defaults.flush();
        }
        struct stat st
        {
        };
        ASSERT_EQ(::lstat(file.constData(), &st), 0);
        if (kind == Fifo)
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        else if (kind == DeviceLink)
            EXPECT_EQ(QFileInfo(path()).symLinkTarget(), QStringLiteral("/dev/zero"));
        else
            EXPECT_EQ(st.st_size, qint64(64) << 20);
        EXPECT_EQ(QDir(dir.filePath("Sonvyl")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"settings.json"});
    }
}

// A settings file kept with the user's dotfiles is a link: writes go to its target, replaced
// atomically beside it, and the file keeps its mode.
TEST_F(JsonFileUserDefaultsTest, WritesGoThroughALinkToItsTargetAndKeepTheFilesMode)
{
    struct Case
    {
        bool linked;
        mode_t mode;
    };
    for (const Case& c : {Case{false, 0644}, Case{false, 0600}, Case{true, 0644}}) {
        SCOPED_TRACE(c.linked);
        QDir(dir.filePath("Sonvyl")).removeRecursively();
        QDir(dir.filePath("dotfiles")).removeRecursively();
        QDir().mkpath(dir.filePath("Sonvyl"));
        QDir().mkpath(dir.filePath("dotfiles"));
        const QString target = c.linked ? dir.filePath("dotfiles/sonvyl.json") : path();
        writeAll(target, "{\"volume\": 0.1}");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(QStringLiteral("../dotfiles/sonvyl.json"), path()));
        }

        JsonFileUserDefaults defaults(path(), queue);
        EXPECT_EQ(defaults.value(QStringLiteral("volume")), QJsonValue(0.1));
        defaults.setValue(QStringLiteral("volume"), 0.3);
        defaults.flush();

        EXPECT_EQ(QFileInfo(path()).isSymLink(), c.linked);
        EXPECT_EQ(readObject(target), (QJsonObject{{"volume", 0.3}}));
        struct stat st
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
        EXPECT_EQ(QDir(dir.filePath("Sonvyl")).entryList(QDir::Files | QDir::System), QStringList{"settings.json"});
        if (c.linked) {
            EXPECT_EQ(QDir(dir.filePath("dotfiles")).entryList(QDir::Files), QStringList{"sonvyl.json"});
        }
    }
}
