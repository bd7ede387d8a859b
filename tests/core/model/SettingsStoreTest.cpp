#include "core/model/SettingsStoreFixture.h"
#include "platform/JsonFileUserDefaults.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {
using Fixture = SettingsStoreFixture;

const QStringList kCounterKeys{"keystrokeCount", "dingCount",   "clickCount",   "bestWPM",
                               "productiveKeys", "corrections", "typingSeconds"};

// Every setting in table order, with its default.
const std::vector<std::pair<const char*, QVariant>> kDefaults = {
    {"showMenuBarIcon", true},
    {"menuIconDimDisabled", false},
    {"switchPreviewDisabled", false},
    {"clickTogglesSound", false},
    {"lastSettingsPage", QString("sound")},
    {"hasSeenWelcome", false},
    {"isEnabled", true},
    {"volume", 0.6f},
    {"outputDeviceUID", QString()},
    {"selectedPackId", QString()},
    {"stereoPanning", true},
    {"spatialAudio", false},
    {"pitchVariation", true},
    {"ignoreRapidKeys", false},
    {"modifierSoundsEnabled", true},
    {"keyUpSoundsEnabled", true},
    {"tonePitch", 1.0f},
    {"toneBrightness", 1.0f},
    {"effectsVolume", 1.0f},
    {"mouseClickSounds", false},
    {"mouseSoundId", QString("synth-soft")},
    {"dingOnReturn", false},
    {"sleepEnabled", false},
    {"sleepVolume", 0.0f},
    {"sleepTriggerMicrophone", false},
    {"sleepTriggerCamera", false},
    {"sleepTriggerHeadphones", false},
    {"sleepTriggerSpeakers", false},
    {"visualizerEnabled", false},
    {"visualizerShortcutsOnly", false},
    {"visualizerSize", QString("medium")},
    {"visualizerPosition", QString("bottomCenter")},
    {"notificationsEnabled", false},
    {"statsEnabled", true},
};
} // namespace

TEST(SettingsStore, AFreshStoreHoldsTheDefaultsAndLoadingWritesAndPostsNothing)
{
    Fixture f;
    auto store = f.make();
    ASSERT_EQ(kDefaults.size(), 34u);
    for (const auto& [name, expected] : kDefaults)
        EXPECT_EQ(store->property(name), expected) << name;
    for (const QString& counter : kCounterKeys)
        EXPECT_EQ(store->property(counter.toLatin1()).toDouble(), 0.0) << counter.toStdString();
    EXPECT_TRUE(store->mixes().empty());
    EXPECT_FALSE(store->activeMixId());
    EXPECT_TRUE(f.defaults.writes().empty());
    EXPECT_TRUE(f.posted.isEmpty());
}

TEST(SettingsStore, EverySetterNotifiesWritesItsKeyAndPostsOnceEvenWithoutAChange)
{
    Fixture f;
    auto store = f.make();
    const QMetaObject* meta = store->metaObject();
    for (const auto& [name, value] : kDefaults) {
        SCOPED_TRACE(name);
        if (QString(name) == "outputDeviceUID" || QString(name) == "selectedPackId")
            continue; // none removes the key, see below
        QMetaProperty property = meta->property(meta->indexOfProperty(name));
        QSignalSpy changed(store.get(), property.notifySignal());
        f.defaults.clearWrites();
        f.posted.clear();
        ASSERT_TRUE(property.write(store.get(), value));
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(f.defaults.writes().size(), 1u);
        EXPECT_EQ(f.defaults.writes()[0].key, name);
        QVariant stored = f.defaults.writes()[0].value->toVariant();
        ASSERT_TRUE(stored.convert(value.metaType()));
        EXPECT_EQ(stored, value);
        EXPECT_EQ(f.posted, QStringList{kSettingsChangedNotification});
    }
    // A Float goes to disk as the shortest decimal of the float.
    store->setVolume(0.6f);
    EXPECT_EQ(f.defaults.value("volume"), QJsonValue(0.6));
}

TEST(SettingsStore, AnOptionalTextSetToNoneRemovesItsKeyAndReadsNoneAfterARestart)
{
    Fixture f;
    auto store = f.make();
    store->setSelectedPackId("cream");
    store->setOutputDeviceUID("alsa_output.usb");
    EXPECT_EQ(f.defaults.value("selectedPackId"), QJsonValue("cream"));
    f.defaults.clearWrites();
    f.posted.clear();
    store->setSelectedPackId(QString());
    store->setOutputDeviceUID(QString());
    ASSERT_EQ(f.defaults.writes().size(), 2u);
    EXPECT_FALSE(f.defaults.writes()[0].value);
    EXPECT_FALSE(f.defaults.writes()[1].value);
    EXPECT_EQ(f.posted.size(), 2);
    store = f.make();
    EXPECT_TRUE(store->selectedPackId().isNull());
    EXPECT_TRUE(store->outputDeviceUID().isNull());
}

TEST(SettingsStore, StoredValuesLoadOnlyWhenTheyHaveTheSettingsType)
{
    struct Case
    {
        const char* key;
        QJsonValue stored;
        QVariant expected;
    };
    const Case cases[] = {
        {"volume", 0.25, 0.25f},
        {"volume", "loud", 0.6f},
        {"volume", 1e39, 0.6f}, // beyond float range: would be infinity
        {"volume", -1e39, 0.6f},
        {"tonePitch", true, 1.0f},
        {"sleepVolume", 3e38, 3e38f},
        {"isEnabled", false, false},
        {"isEnabled", 0, true}, // a number is not a boolean
        {"isEnabled", "false", true},
        {"lastSettingsPage", "about", QString("about")},
        {"lastSettingsPage", QJsonValue(), QString("sound")},
        {"mouseSoundId", 5, QString("5")},
        {"visualizerSize", QJsonArray{}, QString("medium")},
        {"selectedPackId", "cream", QString("cream")},
        {"selectedPackId", false, QString()},
        {"keystrokeCount", 42, qint64(42)},
        {"keystrokeCount", "17", qint64(17)},
        {"keystrokeCount", 3.9, qint64(3)},
        {"keystrokeCount", QJsonObject{}, qint64(0)},
        {"bestWPM", 88.5, 88.5},
        {"typingSeconds", "12.5", 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + QJsonDocument(QJsonArray{c.stored}).toJson().toStdString());
        Fixture f;
        f.defaults.seed(c.key, c.stored);
        auto store = f.make();
        EXPECT_EQ(store->property(c.key), c.expected);
        EXPECT_TRUE(f.defaults.writes().empty());
        EXPECT_EQ(f.defaults.value(c.key), c.stored);
    }
}

TEST(SettingsStore, FloatSettersRefuseNumbersThatAreNotFinite)
{
    Fixture f;
    auto store = f.make();
    store->setVolume(std::numeric_limits<float>::quiet_NaN());
    store->setTonePitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->volume(), 0.6f);
    EXPECT_EQ(store->tonePitch(), 1.0f);
    EXPECT_TRUE(f.defaults.writes().empty());
    EXPECT_TRUE(f.posted.isEmpty());
}

TEST(SettingsStore, CountersAreWrittenOnce10SecondsAfterTheLastCountedEventInOrder)
{
    Fixture f;
    auto store = f.make();
    for (int i = 0; i < 11; ++i) {
        store->incrementProductiveKeys();
        f.queue.advance(5);
    }
    EXPECT_TRUE(f.defaults.writes().empty());
    f.queue.advance(5);
    EXPECT_EQ(f.writtenKeys(), kCounterKeys);
    EXPECT_EQ(f.defaults.value("productiveKeys"), QJsonValue(11));
    EXPECT_TRUE(f.posted.isEmpty());
    f.queue.advance(60);
    EXPECT_EQ(f.defaults.writes().size(), 7u);
}

TEST(SettingsStore, TypingArmsOneFlushTimerNotOnePerKey)
{
    Fixture f;
    auto store = f.make();
    // Eight keys a second for 10 s (steps a double holds exactly): the last one at 9.875 s.
    for (int i = 0; i < 80; ++i) {
        store->incrementProductiveKeys();
        f.queue.advance(0.125);
    }
    EXPECT_EQ(f.queue.pendingTimers(), 1u);
    f.queue.advance(9.75);
    EXPECT_TRUE(f.defaults.writes().empty());
    f.queue.advance(0.125);
    EXPECT_EQ(f.defaults.value("productiveKeys"), QJsonValue(80));
    EXPECT_EQ(f.queue.pendingTimers(), 0u);
}

TEST(SettingsStore, StatisticsOperations)
{
    Fixture f;
    auto store = f.make();
    store->recordWPM(60);
    store->recordWPM(60); // equal is no new best
    store->recordWPM(50);
    store->incrementCorrections();
    EXPECT_EQ(store->bestWPM(), 60);
    EXPECT_EQ(store->corrections(), 1);

    store->setStatsEnabled(false);
    f.defaults.clearWrites();
    f.posted.clear();
    store->incrementProductiveKeys();
    store->incrementCorrections();
    store->recordWPM(99);
    EXPECT_EQ(store->productiveKeys(), 0);
    EXPECT_EQ(store->corrections(), 1);
    EXPECT_EQ(store->bestWPM(), 60);

    // Reset ignores statsEnabled and writes at once.
    store->setKeystrokeCount(500);
    store->resetStats();
    EXPECT_EQ(f.writtenKeys(), kCounterKeys);
    for (const auto& w : f.defaults.writes())
        EXPECT_EQ(w.value->toDouble(), 0.0);
    EXPECT_TRUE(f.posted.isEmpty());

    struct Case
    {
        qint64 productive, corrections;
        double seconds, wpm, accuracy;
    };
    const Case cases[] = {
        {100, 0, 5.0, 0, 1.0}, // exactly 5 s is too short to rate
        {0, 0, 0, 0, 1.0},     // no keys: full accuracy
        {90, 10, 60.0, 18.0, 0.9},
        {300, 100, 30.0, 120.0, 0.75},
    };
    for (const Case& c : cases) {
        store->setProductiveKeys(c.productive);
        store->setCorrections(c.corrections);
        store->setTypingSeconds(c.seconds);
        EXPECT_DOUBLE_EQ(store->averageWPM(), c.wpm);
        EXPECT_DOUBLE_EQ(store->accuracy(), c.accuracy);
    }
}

TEST(SettingsStore, APendingFlushNeverRunsOnADeadStore)
{
    Fixture f;
    {
        auto store = f.make();
        store->incrementProductiveKeys();
    }
    f.queue.advance(20);
    EXPECT_TRUE(f.defaults.writes().empty());
}

TEST(SettingsStore, AFileOfWrongTypesLoadsDefaultsAndLosesNothingUntilThatSettingIsSet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    const QJsonObject stored{{"volume", "loud"},
                             {"isEnabled", 0},
                             {"keyUpSoundsEnabled", false},
                             {"packTunings", QJsonObject{{"cream", QJsonObject{{"pitch", 1e39}}}}},
                             {"soundMixes", "not a list"},
                             {"themeID", "midnight"}};
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(stored).toJson());
    }
    FakeClock clock(0);
    ManualMainQueue queue(&clock);
    NotificationCenter notifications;
    {
        JsonFileUserDefaults defaults(path, queue);
        SettingsStore store(defaults, notifications, queue);
        EXPECT_EQ(store.volume(), 0.6f);
        EXPECT_TRUE(store.isEnabled());
        EXPECT_FALSE(store.keyUpSoundsEnabled());
        EXPECT_EQ(store.tuning("cream"), PackTuning::neutral());
        store.setSpatialAudio(true);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject expected = stored;
    expected.insert("spatialAudio", true);
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object(), expected);
}

TEST(SettingsStore, OtherThreadsReadSettingsWhole)
{
    Fixture f;
    auto store = f.make();
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            const float v = store->volume();
            const QString id = store->mouseSoundId();
            if ((v != 0.6f && v != 0.2f) || (id != "synth-soft" && id != "typewriter-long-name-for-heap"))
                torn.fetch_add(1);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        store->setVolume(i % 2 ? 0.2f : 0.6f);
        store->setMouseSoundId(i % 2 ? "typewriter-long-name-for-heap" : "synth-soft");
    }
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

// A hand-edited counter loads clamped to the 64-bit limit; counting on stays there.
TEST(SettingsStore, CountersAtThe64BitLimitStayThere)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    Fixture f;
    f.defaults.seed("productiveKeys", 1e300);
    f.defaults.seed("corrections", QString::number(kMax));
    auto store = f.make();
    store->incrementProductiveKeys();
    store->incrementCorrections();
    EXPECT_EQ(store->productiveKeys(), kMax);
    EXPECT_EQ(store->corrections(), kMax);
    f.queue.advance(10);
    EXPECT_EQ(f.defaults.value("productiveKeys"), QJsonValue(kMax));
    EXPECT_EQ(f.defaults.value("corrections"), QJsonValue(kMax));
}
