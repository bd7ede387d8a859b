#pragma once

#include "core/audio/AudioPlayer.h"
#include "core/audio/FakeAudioDeviceManager.h"
#include "core/audio/NullAudioOutput.h"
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

#include <QTemporaryDir>
#include <functional>
#include <memory>

// The services a settings window stands on, over in-memory doubles: stored values, a fake clock,
// a manual main queue, a silent player and empty kit folders. `seed` runs before the store reads.
struct StudioHarness
{
    explicit StudioHarness(const std::function<void(MemoryUserDefaults&)>& seed = {})
    {
        if (seed)
            seed(defaults);
        settings = std::make_unique<SettingsStore>(defaults, mainQueue);
        packStore = std::make_unique<SoundpackStore>(packs.filePath("app"), packs.filePath("user"));
        packStore->reload();
        player = std::make_unique<AudioPlayer>(std::make_unique<NullAudioOutput>(), settings->preferences().volume());
        engine = SoundEngine::create(*packStore, *player, *settings, mainQueue, demoQueue, clock, random);
        selection = std::make_unique<KitSelection>(*engine, *packStore, settings->preferences(), mainQueue);
        typing = std::make_unique<TypingMonitor>(*settings, mainQueue, clock);
        context = std::make_unique<StudioContext>(*settings, *packStore, *engine, *selection, *player, *typing);
        services.devices = &devices;
        services.defaults = &defaults;
        services.mainQueue = &mainQueue;
        services.clock = &clock;
        services.random = &random;
        mainQueue.runPending();
        defaults.clearWrites();
    }

    // The values written to `key` since the harness was made, in order.
    std::vector<QJsonValue> writesOf(const QString& key) const
    {
        std::vector<QJsonValue> values;
        for (const auto& w : defaults.writes())
            if (w.key == key && w.value)
                values.push_back(*w.value);
        return values;
    }

    QTemporaryDir packs;
    MemoryUserDefaults defaults;
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    ScriptedRandomSource random;
    FakeAudioDeviceManager devices;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SoundpackStore> packStore;
    std::unique_ptr<AudioPlayer> player;
    std::shared_ptr<SoundEngine> engine;
    std::unique_ptr<KitSelection> selection;
    std::unique_ptr<TypingMonitor> typing;
    std::unique_ptr<StudioContext> context;
    SettingsServices services;
};
