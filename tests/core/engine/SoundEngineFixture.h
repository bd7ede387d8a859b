#pragma once

#include "core/audio/RecordingSamplePlayer.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// An engine over fixture kits written to a temporary folder, a recording player, a fake clock,
// manual main and demo queues and scripted random words. The fallback word 1 picks the first
// file of every list; pitch variation starts off so rates are exact unless a test turns it on.
class SoundEngineFixture : public ::testing::Test
{
protected:
    using Play = RecordingSamplePlayer::Play;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        random.setFallback(1);
        QDir().mkpath(appRoot());
        QDir().mkpath(userRoot());
        settings = std::make_unique<SettingsStore>(defaults, mainQueue);
        settings->preferences().setPitchVariation(false);
    }

    QString appRoot() const { return dir.filePath("app"); }
    QString userRoot() const { return dir.filePath("user"); }

    // `sounds` is the JSON body of "sounds"; `metadata` adds keys to the kit's metadata.
    void addKit(const std::string& id, const std::string& sounds, const std::string& metadata = "", bool user = false)
    {
        const QString folder = (user ? userRoot() : appRoot()) + "/" + QString::fromStdString(id);
        QDir().mkpath(folder + "/sounds");
        std::string json = R"({"id":")" + id + R"(","metadata":{"name":")" + id +
                           R"(","brand":"Test","author":"Test")" + (metadata.empty() ? "" : "," + metadata) +
                           R"(},"license":{"type":"test","url":""},"sounds":{)" + sounds + "}}";
        QFile file(folder + "/config.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.data(), qint64(json.size()));
    }

    // Loads the kits and makes the engine, with `currentId` as the current kit (none for "").
    void start(const std::string& currentId = "")
    {
        packStore = std::make_unique<SoundpackStore>(appRoot(), userRoot());
        packStore->reload();
        engine = SoundEngine::create(*packStore, player, *settings, mainQueue, demoQueue, clock, random);
        selection = std::make_unique<KitSelection>(*engine, *packStore, settings->preferences(), mainQueue);
        if (!currentId.empty()) {
            SoundpackPtr kit = packStore->packWithId(currentId);
            ASSERT_TRUE(kit) << currentId;
            selection->choose(kit);
        }
        mainQueue.runPending();
        player.clear();
        defaults.clearWrites();
    }

    // Only the key and buffer plays, in order.
    std::vector<Play> plays() const { return player.plays(); }
    std::vector<std::string> playedFiles() const
    {
        std::vector<std::string> files;
        for (const Play& p : player.plays())
            files.push_back(p.kind == Play::Buffer ? "<buffer>" : p.fileName);
        return files;
    }

    QTemporaryDir dir;
    MemoryUserDefaults defaults;
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    ScriptedRandomSource random;
    RecordingSamplePlayer player;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SoundpackStore> packStore;
    std::shared_ptr<SoundEngine> engine;
    std::unique_ptr<KitSelection> selection;
};
