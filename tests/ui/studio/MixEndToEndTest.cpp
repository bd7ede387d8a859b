#include "MixFixture.h"

#include "platform/JsonFileUserDefaults.h"
#include "support/TestServices.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/NullAudioOutput.h"
#include "support/doubles/ScriptedRandomSource.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// What the real engine stands on besides the stores: a fake clock, manual queues, random words
// that always give 1, a logging player and a silent output.
struct EngineDoubles
{
    EngineDoubles() { random.setFallback(1); }
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    ScriptedRandomSource random;
    EventLogPlayer player;
    AudioPlayer audio{std::make_unique<NullAudioOutput>(), 1.0f};
};
} // namespace

// The page over the settings file, the shipped kits and the real engine: a mix made and a group
// changed through the page land in the file, and that group's key then plays the chosen kit.
TEST(MixEndToEnd, AMixMadeOnThePageIsStoredAndPlayedByTheEngine)
{
    const QString shipped = qEnvironmentVariable("SONVYL_BUILD_DIR") + "/share/sonvyl/Soundpacks";
    if (!QFile::exists(shipped + "/crisp-click/config.json"))
        GTEST_SKIP() << "the shipped kits are not built in " << shipped.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.json");
    EngineDoubles d;
    auto& [clock, mainQueue, demoQueue, random, player, audio] = d;
    {
        JsonFileUserDefaults defaults(file, mainQueue);
        SettingsStore settings(defaults, mainQueue);
        settings.preferences().setPitchVariation(false);
        SoundpackStore packs(shipped, dir.filePath("user"));
        packs.reload();
        auto engine = SoundEngine::create(packs, player, settings, mainQueue, demoQueue, clock, random);
        KitSelection selection(*engine, packs, settings.preferences(), mainQueue);
        selection.choose(packs.packWithId("velvet"));
        TypingMonitor typing(settings, mainQueue, clock);
        const auto services =
            makeTestServices(settings, packs, *engine, selection, audio, typing, mainQueue, clock, defaults);
        MixViewModel page(*services);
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
        EXPECT_EQ(previews[0].rfind("crisp-click/", 0), 0u) << previews[0];

        player.clear();
        clock.advance(1);
        engine->handleKey(36, true); // Return
        clock.advance(1);
        engine->handleKey(0, true); // A: still the main kit
        const std::vector<std::string> keys = player.plays();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].rfind("crisp-click/", 0), 0u) << keys[0];
        EXPECT_EQ(keys[1].rfind("velvet/", 0), 0u) << keys[1];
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
    // The first mix started with the buckling spring on the space bar.
    EXPECT_EQ(mix.value("assignments").toObject(),
              (QJsonObject{{"enter", QJsonObject{{"packId", QStringLiteral("crisp-click")}}},
                           {"space", QJsonObject{{"packId", QStringLiteral("ibm-buckling-spring")}}}}));
    EXPECT_EQ(stored.value("activeMixId").toString(), QStringLiteral("desk-b-couch-b"));
}

// The shipped keyboard kits are catalogue kits: each has the catalogue's family and blurb, a group
// set to one reopens on its family's tab, and its sounds can be chosen by their role.
TEST(MixEndToEnd, TheShippedKitsAreCatalogueKitsInTheStudio)
{
    const QString shipped = qEnvironmentVariable("SONVYL_BUILD_DIR") + "/share/sonvyl/Soundpacks";
    if (!QDir(shipped).exists())
        GTEST_SKIP() << "the shipped kits are not built in " << shipped.toStdString();
    EngineDoubles d;
    auto& [clock, mainQueue, demoQueue, random, player, audio] = d;
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults, mainQueue);
    QTemporaryDir user;
    SoundpackStore packs(shipped, user.path());
    packs.reload();
    ASSERT_GE(packs.packs()->keyboardPacks().size(), 4u);
    auto engine = SoundEngine::create(packs, player, settings, mainQueue, demoQueue, clock, random);
    KitSelection selection(*engine, packs, settings.preferences(), mainQueue);
    selection.choose(packs.packs()->keyboardPacks().front());
    TypingMonitor typing(settings, mainQueue, clock);
    const auto services =
        makeTestServices(settings, packs, *engine, selection, audio, typing, mainQueue, clock, defaults);
    MixViewModel page(*services);
    const SoundMix mix = settings.mixLibrary().createMix("Desk");

    for (const SoundpackPtr& kit : packs.packs()->keyboardPacks()) {
        SCOPED_TRACE(kit->id());
        const std::optional<KitCatalog::Family> family = KitCatalog::family(kit->id());
        ASSERT_TRUE(family) << "not a catalogue kit";
        EXPECT_EQ(kit->config.metadata.family, std::optional<std::string>(KitCatalog::rawValue(*family)));
        EXPECT_EQ(KitCatalog::packBlurb(*kit), KitCatalog::blurb(kit->id()));

        settings.mixLibrary().setVoice(MixVoice{kit->id(), std::string("enter")}, "enter", mix.id);
        page.selectGroup(int(KeyGroup::enter));
        std::vector<std::string> selected;
        for (const Chip& tab : page.tabs()->rows())
            if (tab.selected && tab.text != "Main kit")
                selected.push_back(tab.text.toStdString());
        EXPECT_EQ(selected, std::vector<std::string>{KitCatalog::title(*family).toStdString()});
        EXPECT_TRUE(page.showsSoundSection());
        std::vector<std::string> sounds;
        for (const Chip& chip : page.soundChips()->rows())
            sounds.push_back((chip.selected ? "*" : "") + chip.text.toStdString());
        EXPECT_EQ(sounds,
                  (std::vector<std::string>{"Auto", "Ordinary keys", "Space", "*Return", "Backspace", "Modifiers"}));
        page.dismissEditor();
    }
}
