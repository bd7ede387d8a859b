#include "core/model/SoundpackStore.h"
#include "platform/KitFilePath.h"
#include "support/KitBuilder.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string kitJson(const std::string& id, const std::string& extraMetadata = {}, const std::string& sounds = {})
{
    return KitBuilder{.id = id, .sounds = sounds, .metadata = extraMetadata}.json();
}

void writeFile(const QString& path, const std::string& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content.data(), qint64(content.size()));
}

void writeKit(const QString& root, const QString& folder, const std::string& json)
{
    writeFile(root + '/' + folder + "/config.json", json);
}

std::vector<std::string> idsOf(const std::vector<SoundpackPtr>& packs)
{
    std::vector<std::string> ids;
    for (const auto& p : packs)
        ids.push_back(p->id());
    return ids;
}

class SoundpackStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString appRoot = tmp.path() + "/app/Soundpacks";
    QString userRoot = tmp.path() + "/user/Sonvyl/Soundpacks";
    SoundpackStore store{appRoot, userRoot};
};

} // namespace

TEST_F(SoundpackStoreTest, LoadsEachRootInByteOrderSkippingHiddenEntriesAppKitsFirst)
{
    writeKit(appRoot, "b-kit", kitJson("b"));
    writeKit(appRoot, "a-kit", kitJson("a"));
    writeKit(appRoot, "B-kit", kitJson("B")); // upper case sorts first in byte order
    writeKit(appRoot, ".hidden", kitJson("hidden"));
    writeKit(userRoot, "0-user", kitJson("user"));

    QSignalSpy changed(&store, &SoundpackStore::packsChanged);
    store.reload();
    EXPECT_EQ(changed.count(), 1);

    auto packs = store.packs();
    EXPECT_EQ(idsOf(packs->all()), (std::vector<std::string>{"B", "a", "b", "user"}));
    EXPECT_FALSE(packs->all()[0]->isUserPack);
    EXPECT_TRUE(packs->all()[3]->isUserPack);
    EXPECT_EQ(packs->all()[1]->directory, (appRoot + "/a-kit").toStdString());
    EXPECT_EQ(packs->all()[1]->soundsDirectory(), (appRoot + "/a-kit/sounds").toStdString());
}

TEST_F(SoundpackStoreTest, SkipsKitsThatCannotBeReadOrDecodedAndLoadsTheRest)
{
    struct Bad
    {
        const char* folder;
        std::string json;
    } bad[] = {
        {"truncated", kitJson("t").substr(0, 30)},
        {"not-json", "<xml/>"},
        {"wrong-shape", R"([{"id": "w"}])"},
        {"no-license", R"({"id": "n", "metadata": {"name": "N", "brand": "B", "author": "A"}, "sounds": {}})"},
        {"wrong-types", R"({"id": ["x"], "metadata": {"name": 1, "brand": false, "author": null},
                            "license": {"type": 2, "url": 3}, "sounds": []})"},
    };
    for (const Bad& b : bad)
        writeKit(appRoot, b.folder, b.json);
    writeKit(appRoot, "good", kitJson("good", R"("extra": {"nested": [1, 2]})"));
    writeKit(appRoot, "no-config", "");
    QFile::remove(appRoot + "/no-config/config.json");
    writeFile(appRoot + "/plain-file", "not a folder");
    QDir().mkpath(appRoot + "/dir-config/config.json"); // config.json is a folder
    writeFile(tmp.path() + "/elsewhere.json", kitJson("elsewhere"));
    QDir().mkpath(appRoot + "/linked-config");
    ASSERT_TRUE(QFile::link(tmp.path() + "/elsewhere.json", appRoot + "/linked-config/config.json"));
    QDir().mkpath(appRoot + "/loop");
    ASSERT_TRUE(QFile::link(appRoot + "/loop/config.json", appRoot + "/loop/config.json"));

    LogCapture log("app.morvane.sonvyl.soundpacks");
    store.reload();
    EXPECT_EQ(idsOf(store.packs()->all()), std::vector<std::string>{"good"});

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), std::size(bad) + 5);
    // Each reason says what is wrong: only a missing file is "no config.json".
    const std::pair<const char*, const char*> reasons[] = {{"no-config", "no config.json"},
                                                           {"plain-file", "not a folder"},
                                                           {"dir-config", "not a regular file"},
                                                           {"linked-config", "outside"},
                                                           {"loop", "symbolic links"}};
    for (const auto& [folder, reason] : reasons)
        EXPECT_TRUE(log.has({std::string("skipping pack at ") + folder + ": ", reason}))
            << folder << testing::PrintToString(lines);
    for (const char* folder : {"truncated", "not-json", "wrong-shape", "no-license", "wrong-types", "no-config",
                               "plain-file", "dir-config", "linked-config", "loop"}) {
        const std::string prefix = std::string("skipping pack at ") + folder + ": ";
        bool found = false;
        for (const auto& line : lines)
            found = found || (line.rfind(prefix, 0) == 0 && line.size() > prefix.size());
        EXPECT_TRUE(found) << folder;
    }
}

TEST_F(SoundpackStoreTest, MissingRootsGiveNoKitsAndNoMessagesAndTheUserRootIsCreated)
{
    LogCapture log("app.morvane.sonvyl.soundpacks");
    store.reload();
    EXPECT_TRUE(store.packs()->all().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(QFileInfo(userRoot).isDir());
    EXPECT_FALSE(QFileInfo::exists(appRoot));
    EXPECT_EQ(store.resolvePack(std::nullopt), nullptr);
}

TEST_F(SoundpackStoreTest, LookupsTakeTheFirstMatchAndSeparateMouseKits)
{
    const std::string mouse = R"("category": "mouse")";
    writeKit(appRoot, "1", kitJson("shared"));
    writeKit(appRoot, "2", kitJson("click", mouse));
    writeKit(appRoot, "3", kitJson("other", R"("category": "Mouse")"));
    writeKit(userRoot, "1", kitJson("shared"));
    writeKit(userRoot, "2", kitJson("click", mouse));
    writeKit(userRoot, "3", kitJson("mine"));
    LogCapture log("app.morvane.sonvyl.soundpacks");
    store.reload();

    // An id is listed once: the first kit found with it, as every lookup resolves it; an
    // application kit shadows a user kit with the same id.
    auto packs = store.packs();
    EXPECT_EQ(idsOf(packs->all()), (std::vector<std::string>{"shared", "click", "other", "mine"}));
    EXPECT_EQ(idsOf(store.keyboardPacks()), (std::vector<std::string>{"shared", "other", "mine"}));
    EXPECT_EQ(idsOf(store.mousePacks()), (std::vector<std::string>{"click"}));
    EXPECT_TRUE(log.has({"shared", (userRoot + "/1").toStdString(), (appRoot + "/1").toStdString()}))
        << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.has({"click", (userRoot + "/2").toStdString()}));

    EXPECT_EQ(store.packWithId("shared"), packs->all()[0]);
    EXPECT_FALSE(store.packWithId("shared")->isUserPack);
    EXPECT_EQ(store.packWithId("mine"), packs->all()[3]);
    EXPECT_EQ(store.packWithId("nope"), nullptr);

    EXPECT_EQ(store.mousePackWithId("click"), packs->all()[1]);
    EXPECT_EQ(store.mousePackWithId("shared"), nullptr);
    EXPECT_EQ(store.mousePackWithId(std::nullopt), nullptr);

    EXPECT_EQ(store.resolvePack(std::nullopt), packs->all()[0]);
    EXPECT_EQ(store.resolvePack("mine"), packs->all()[3]);
    EXPECT_EQ(store.resolvePack("nope"), packs->all()[0]);
    EXPECT_EQ(store.resolvePack("click"), packs->all()[1]); // a mouse kit by its id
}

TEST_F(SoundpackStoreTest, AKitFolderPathThatIsAFileIsLogged)
{
    writeFile(appRoot, "not a folder");
    LogCapture log("app.morvane.sonvyl.soundpacks");
    store.reload();
    EXPECT_TRUE(store.packs()->all().empty());
    EXPECT_TRUE(log.has({appRoot.toStdString()})) << testing::PrintToString(log.lines());
}

TEST_F(SoundpackStoreTest, ResolvePackGivesNothingWhenOnlyMouseKitsExist)
{
    writeKit(userRoot, "m", kitJson("m", R"("category": "mouse")"));
    store.reload();
    EXPECT_EQ(store.resolvePack("nope"), nullptr);
    EXPECT_EQ(store.resolvePack(std::nullopt), nullptr);
    EXPECT_NE(store.resolvePack("m"), nullptr);
}

// Names that leave the kit stay in the config as written: the kit loads and its other files
// play, and the player's file rule refuses the bad names when it opens them.
TEST_F(SoundpackStoreTest, KitListingPathsOutsideItsFolderStillLoads)
{
    writeKit(userRoot, "evil", kitJson("evil", "", R"("a": {"down": ["../x", "/etc/passwd", "ok.wav"], "up": []})"));
    writeFile(userRoot + "/evil/sounds/ok.wav", "RIFF");
    writeFile(userRoot + "/evil/x", "outside");
    store.reload();

    SoundpackPtr pack = store.packWithId("evil");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->allSoundFiles(), (std::vector<std::string>{"../x", "/etc/passwd", "ok.wav"}));
    EXPECT_FALSE(KitFilePath::resolve(pack->soundsDirectory(), "../x"));
    EXPECT_FALSE(KitFilePath::resolve(pack->soundsDirectory(), "/etc/passwd"));
    EXPECT_TRUE(KitFilePath::resolve(pack->soundsDirectory(), "ok.wav"));
}

// Readers on other threads look kits up while the main thread reloads: each sees one whole
// list, and a kit it holds stays valid after the list is replaced.
TEST_F(SoundpackStoreTest, ReadersDuringReloadSeeOneWholeList)
{
    for (int i = 0; i < 20; ++i)
        writeKit(appRoot, QString("kit-%1").arg(i, 2, 10, QChar('0')), kitJson("kit-" + std::to_string(i)));
    store.reload();
    SoundpackPtr held = store.packWithId("kit-19");

    std::atomic<bool> stop{false};
    std::atomic<int> faults{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!stop.load(std::memory_order_relaxed)) {
                auto packs = store.packs();
                const std::size_t n = packs->all().size();
                if ((n != 20 && n != 21) || !packs->packWithId("kit-0") || !packs->packWithId("kit-19") ||
                    packs->keyboardPacks().size() != n)
                    faults.fetch_add(1);
                if (!store.packWithId("kit-10"))
                    faults.fetch_add(1);
                reads.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    for (int i = 0; i < 30; ++i) {
        if (i == 15)
            writeKit(userRoot, "new", kitJson("new"));
        store.reload();
    }
    stop = true;
    for (auto& t : readers)
        t.join();

    EXPECT_EQ(faults.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(held->id(), "kit-19");
    EXPECT_NE(store.packWithId("kit-19"), held); // replaced, the old one still alive
    EXPECT_NE(store.packWithId("new"), nullptr);
}
