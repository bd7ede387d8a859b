#include "MixFixture.h"

#include "platform/JsonFileUserDefaults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The page over the settings file, the shipped kits and the real engine: a mix made and a group
// changed through the page land in the file, and that group's key then plays the chosen kit.
TEST(MixEndToEnd, AMixMadeOnThePageIsStoredAndPlayedByTheEngine)
{
    const QString shipped = qEnvironmentVariable("SONVYL_BUILD_DIR") + "/share/sonvyl/Soundpacks";
    if (!QFile::exists(shipped + "/sonvyl-clicky/config.json"))
        GTEST_SKIP() << "the shipped kits are not built in " << shipped.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.json");
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    NotificationCenter notifications;
    ScriptedRandomSource random;
    random.setFallback(1);
    EventLogPlayer player;
    AudioPlayer audio{std::make_unique<NullAudioOutput>(), 1.0f};
    {
        JsonFileUserDefaults defaults(file, mainQueue);
        SettingsStore settings(defaults, notifications, mainQueue);
        settings.setPitchVariation(false);
        SoundpackStore packs(shipped, dir.filePath("user"));
        packs.reload();
        auto engine = SoundEngine::create(packs, player, settings, notifications, mainQueue, demoQueue, clock, random);
        engine->setPack(packs.packWithId("sonvyl-linear"));
        TypingMonitor typing(settings, mainQueue, clock);
        StudioContext context(settings, packs, *engine, audio, typing);
        SettingsServices services;
        services.mainQueue = &mainQueue;
        MixViewModel page(context, services);
        mainQueue.runPending();

        page.promptMixName(false);
        page.acceptMixName("  Desk & <b>Couch</b> ");
        page.selectGroup(int(KeyGroup::enter));
        const auto& tabs = page.tabs()->rows();
        auto clicky = std::find_if(tabs.begin(), tabs.end(), [](const Chip& c) { return c.text == "Clicky"; });
        ASSERT_NE(clicky, tabs.end());
        player.clear();
        page.chooseSource(int(clicky - tabs.begin())); // the one clicky kit is stored at once
        const std::vector<std::string> previews = player.plays();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].rfind("sonvyl-clicky/", 0), 0u) << previews[0];

        player.clear();
        clock.advance(1);
        engine->handleKey(36, true); // Return
        clock.advance(1);
        engine->handleKey(0, true); // A: still the main kit
        const std::vector<std::string> keys = player.plays();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].rfind("sonvyl-clicky/", 0), 0u) << keys[0];
        EXPECT_EQ(keys[1].rfind("sonvyl-linear/", 0), 0u) << keys[1];
        mainQueue.runPending();
    }

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(written.readAll()).object();
    const QJsonArray mixes = stored.value("soundMixes").toArray();
    ASSERT_EQ(mixes.size(), 1);
    const QJsonObject mix = mixes[0].toObject();
    EXPECT_EQ(mix.value("id").toString(), QStringLiteral("desk-b-couch-b"));
    EXPECT_EQ(mix.value("name").toString(), QStringLiteral("Desk & <b>Couch</b>"));
    EXPECT_EQ(mix.value("assignments").toObject(),
              (QJsonObject{{"enter", QJsonObject{{"packId", QStringLiteral("sonvyl-clicky")}}}}));
    EXPECT_EQ(stored.value("activeMixId").toString(), QStringLiteral("desk-b-couch-b"));
}
