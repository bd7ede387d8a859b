#include "platform/Clock.h"
#include "platform/JsonFileUserDefaults.h"
#include "platform/MainQueue.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
