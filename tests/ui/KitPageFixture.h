#pragma once

#include "core/audio/AudioPlayer.h"
#include "core/audio/FakeAudioDeviceManager.h"
#include "core/audio/NullAudioOutput.h"
#include "core/audio/RecordingSamplePlayer.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "ui/settings/SettingsServices.h"
#include "ui/studio/StudioContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The services a settings page stands on, over in-memory doubles: kits written to a temporary
// folder, a recording player behind the engine, manual main and demo queues on a fake clock,
// scripted random words and a scripted device list. The context's own player is a real one on
// an output that renders only when asked.
class KitPageFixture : public ::testing::Test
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
        typing = std::make_unique<TypingMonitor>(*settings, mainQueue, clock);
        services.devices = &devices;
        services.defaults = &defaults;
        services.mainQueue = &mainQueue;
        services.clock = &clock;
        services.random = &random;
    }

    void TearDown() override
    {
        context.reset();
        engine.reset();
    }

    QString appRoot() const { return dir.filePath("app"); }
    QString userRoot() const { return dir.filePath("user"); }

    // A kit folder `folder` whose config has `id` and `name`; `metadata` adds JSON keys.
    void addKit(const QString& folder, const QString& id, const QString& name, const QString& metadata = {},
                bool user = false)
    {
        const QString path = (user ? userRoot() : appRoot()) + "/" + folder;
        QDir().mkpath(path + "/sounds");
        const QString json = QStringLiteral(R"({"id":"%1","metadata":{"name":"%2","brand":"Test","author":"Test"%3},)"
                                            R"("license":{"type":"test","url":""},)"
                                            R"("sounds":{"alpha":{"down":["a.wav"],"up":["a-up.wav"]},)"
                                            R"("space":{"down":["space.wav"],"up":[]}}})")
                                 .arg(id, name, metadata.isEmpty() ? QString() : "," + metadata);
        QFile file(path + "/config.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.toUtf8());
    }

    // Loads the kits, makes the engine and the context, with `currentId` as the current kit.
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
        context = std::make_unique<StudioContext>(*settings, *packStore, *engine, *selection, audioPlayer, *typing);
        mainQueue.runPending();
        player.clear();
        defaults.clearWrites();
    }

    std::string currentKit() const
    {
        SoundpackPtr kit = engine->currentPack();
        return kit ? kit->id() : std::string();
    }

    QTemporaryDir dir;
    MemoryUserDefaults defaults;
    FakeClock clock{100};
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    ScriptedRandomSource random;
    RecordingSamplePlayer player;
    FakeAudioDeviceManager devices;
    AudioPlayer audioPlayer{std::make_unique<NullAudioOutput>(), 1.0f};
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<TypingMonitor> typing;
    std::unique_ptr<SoundpackStore> packStore;
    std::shared_ptr<SoundEngine> engine;
    std::unique_ptr<KitSelection> selection;
    std::unique_ptr<StudioContext> context;
    SettingsServices services;
};
