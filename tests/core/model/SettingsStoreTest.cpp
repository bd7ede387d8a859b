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
        EXPECT_EQ(store->preferences().property(name), expected) << name;
    for (const QString& counter : kCounterKeys)
        EXPECT_EQ(store->typingStats().property(counter.toLatin1()).toDouble(), 0.0) << counter.toStdString();
    EXPECT_TRUE(store->mixLibrary().mixes().empty());
    EXPECT_FALSE(store->mixLibrary().activeMixId());
    EXPECT_TRUE(f.defaults.writes().empty());
    EXPECT_TRUE(f.posted.isEmpty());
}

TEST(SettingsStore, EverySetterNotifiesWritesItsKeyAndPostsOnceEvenWithoutAChange)
{
    Fixture f;
    auto store = f.make();
    const QMetaObject* meta = store->preferences().metaObject();
    for (const auto& [name, value] : kDefaults) {
        SCOPED_TRACE(name);
        if (QString(name) == "outputDeviceUID" || QString(name) == "selectedPackId")
            continue; // none removes the key, see below
        QMetaProperty property = meta->property(meta->indexOfProperty(name));
        QSignalSpy changed(&store->preferences(), property.notifySignal());
        f.defaults.clearWrites();
        f.posted.clear();
        ASSERT_TRUE(property.write(&store->preferences(), value));
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(f.defaults.writes().size(), 1u);
        EXPECT_EQ(f.defaults.writes()[0].key, name);
        QVariant stored = f.defaults.writes()[0].value->toVariant();
        ASSERT_TRUE(stored.convert(value.metaType()));
        EXPECT_EQ(stored, value);
        EXPECT_EQ(f.posted, QStringList{kPreferencesChanged});
    }
    // A Float goes to disk as the shortest decimal of the float.
    store->preferences().setVolume(0.6f);
    EXPECT_EQ(f.defaults.value("volume"), QJsonValue(0.6));
}

TEST(SettingsStore, AnOptionalTextSetToNoneRemovesItsKeyAndReadsNoneAfterARestart)
{
    Fixture f;
    auto store = f.make();
    store->preferences().setSelectedPackId("cream");
    store->preferences().setOutputDeviceUID("alsa_output.usb");
    EXPECT_EQ(f.defaults.value("selectedPackId"), QJsonValue("cream"));
    f.defaults.clearWrites();
    f.posted.clear();
    store->preferences().setSelectedPackId(QString());
    store->preferences().setOutputDeviceUID(QString());
    ASSERT_EQ(f.defaults.writes().size(), 2u);
    EXPECT_FALSE(f.defaults.writes()[0].value);
    EXPECT_FALSE(f.defaults.writes()[1].value);
    EXPECT_EQ(f.posted.size(), 2);
    store = f.make();
    EXPECT_TRUE(store->preferences().selectedPackId().isNull());
    EXPECT_TRUE(store->preferences().outputDeviceUID().isNull());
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
        const QObject& part = store->preferences().property(c.key).isValid()
                                  ? static_cast<const QObject&>(store->preferences())
                                  : store->typingStats();
        EXPECT_EQ(part.property(c.key), c.expected);
        EXPECT_TRUE(f.defaults.writes().empty());
        EXPECT_EQ(f.defaults.value(c.key), c.stored);
    }
}

TEST(SettingsStore, FloatSettersRefuseNumbersThatAreNotFinite)
{
    Fixture f;
    auto store = f.make();
    store->preferences().setVolume(std::numeric_limits<float>::quiet_NaN());
    store->preferences().setTonePitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->preferences().volume(), 0.6f);
    EXPECT_EQ(store->preferences().tonePitch(), 1.0f);
    EXPECT_TRUE(f.defaults.writes().empty());
    EXPECT_TRUE(f.posted.isEmpty());
}

TEST(SettingsStore, CountersAreWrittenOnce10SecondsAfterTheLastCountedEventInOrder)
{
    Fixture f;
    auto store = f.make();
    for (int i = 0; i < 11; ++i) {
        store->typingStats().incrementProductiveKeys();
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
        store->typingStats().incrementProductiveKeys();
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
    store->typingStats().recordWPM(60);
    store->typingStats().recordWPM(60); // equal is no new best
    store->typingStats().recordWPM(50);
    store->typingStats().incrementCorrections();
    EXPECT_EQ(store->typingStats().bestWPM(), 60);
    EXPECT_EQ(store->typingStats().corrections(), 1);

    store->preferences().setStatsEnabled(false);
    f.defaults.clearWrites();
    f.posted.clear();
    store->typingStats().incrementProductiveKeys();
    store->typingStats().incrementCorrections();
    store->typingStats().recordWPM(99);
    EXPECT_EQ(store->typingStats().productiveKeys(), 0);
    EXPECT_EQ(store->typingStats().corrections(), 1);
    EXPECT_EQ(store->typingStats().bestWPM(), 60);

    // Reset ignores statsEnabled and writes at once.
    store->typingStats().setInteger(TypingStats::Counter::keystrokeCount, 500);
    store->typingStats().resetStats();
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
        store->typingStats().setInteger(TypingStats::Counter::productiveKeys, c.productive);
        store->typingStats().setInteger(TypingStats::Counter::corrections, c.corrections);
        store->typingStats().setReal(TypingStats::Counter::typingSeconds, c.seconds);
        EXPECT_DOUBLE_EQ(store->typingStats().averageWPM(), c.wpm);
        EXPECT_DOUBLE_EQ(store->typingStats().accuracy(), c.accuracy);
    }
}

TEST(SettingsStore, APendingFlushNeverRunsOnADeadStore)
{
    Fixture f;
    {
        auto store = f.make();
        store->typingStats().incrementProductiveKeys();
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
    {
        JsonFileUserDefaults defaults(path, queue);
        SettingsStore store(defaults, queue);
        EXPECT_EQ(store.preferences().volume(), 0.6f);
        EXPECT_TRUE(store.preferences().isEnabled());
        EXPECT_FALSE(store.preferences().keyUpSoundsEnabled());
        EXPECT_EQ(store.kitTunings().tuning("cream"), PackTuning::neutral());
        store.preferences().setSpatialAudio(true);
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
            const float v = store->preferences().volume();
            const QString id = store->preferences().mouseSoundId();
            if ((v != 0.6f && v != 0.2f) || (id != "synth-soft" && id != "typewriter-long-name-for-heap"))
                torn.fetch_add(1);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        store->preferences().setVolume(i % 2 ? 0.2f : 0.6f);
        store->preferences().setMouseSoundId(i % 2 ? "typewriter-long-name-for-heap" : "synth-soft");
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
    store->typingStats().incrementProductiveKeys();
    store->typingStats().incrementCorrections();
    EXPECT_EQ(store->typingStats().productiveKeys(), kMax);
    EXPECT_EQ(store->typingStats().corrections(), kMax);
    f.queue.advance(10);
    EXPECT_EQ(f.defaults.value("productiveKeys"), QJsonValue(kMax));
    EXPECT_EQ(f.defaults.value("corrections"), QJsonValue(kMax));
}

// tests/core/model/fixtures/settings.json was written by the store before it was split into its
// parts: every setting away from its default, the counters, two mixes and an active one, two
// tunings, an unreadable mix and tuning, and a key the store does not know.
TEST(SettingsStore, ASettingsFileLoadsAndIsWrittenBackByteForByte)
{
    QFile fixture(qEnvironmentVariable("SONVYL_SOURCE_DIR") + "/tests/core/model/fixtures/settings.json");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    {
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(original);
    }
    FakeClock clock(0);
    ManualMainQueue queue(&clock);
    JsonFileUserDefaults defaults(path, queue);
    SettingsStore store(defaults, queue);
    EXPECT_EQ(store.preferences().selectedPackId(), "novelkeys-cream");
    EXPECT_EQ(store.typingStats().keystrokeCount(), 123456789012);
    EXPECT_EQ(store.mixLibrary().activeMixId(), std::optional<std::string>("desk-mix"));
    ASSERT_EQ(store.mixLibrary().mixes().size(), 2u);
    EXPECT_EQ(store.kitTunings().tuning("velvet"), (PackTuning{0.9f, 1.2f, 0.0f, 1.0f}));

    // Written from memory alone: every part writes back everything it read.
    ASSERT_TRUE(QFile::remove(path));
    Preferences& preferences = store.preferences();
    const QMetaObject* meta = preferences.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        ASSERT_TRUE(property.write(&preferences, property.read(&preferences))) << property.name();
    }
    store.typingStats().flushStats();
    store.mixLibrary().saveMixes();
    store.kitTunings().setTuning(store.kitTunings().tuning("velvet"), "velvet");
    defaults.flush();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), original.toStdString());
}

// The panel's slider writes through its page model, the sound page's binds the property: both
// land in the one setter and its one check.
TEST(SettingsStore, TheVolumeStaysWithinZeroToOneOnEveryRoadAndANumberThatIsNotFiniteIsRefused)
{
    const struct
    {
        float written;
        float kept;
    } cases[] = {{0.45f, 0.45f},
                 {1.7f, 1.0f},
                 {-0.25f, 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.45f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.45f}};
    Fixture f;
    auto store = f.make();
    Preferences& preferences = store->preferences();
    const QMetaProperty property =
        preferences.metaObject()->property(preferences.metaObject()->indexOfProperty("volume"));
    for (bool binding : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.written) + (binding ? " through the property" : " through the setter"));
            preferences.setVolume(0.45f);
            if (binding)
                property.write(&preferences, c.written);
            else
                preferences.setVolume(c.written);
            EXPECT_EQ(preferences.volume(), c.kept);
            EXPECT_EQ(f.defaults.value("volume"), MixJson::floatValue(c.kept));
        }
    }
}
