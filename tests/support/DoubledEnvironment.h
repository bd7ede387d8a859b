#pragma once

#include "app/AppEnvironment.h"
#include "core/input/KeyEventService.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "support/doubles/FakeAudioDeviceManager.h"
#include "support/doubles/NullAudioOutput.h"
#include "support/doubles/RecordingNotifier.h"
#include "support/doubles/ScriptedKeySource.h"
#include "support/doubles/ScriptedSleepProbes.h"

#include <atomic>
#include <memory>

// Makes a `T` into `slot` and hands back the double, for the test to drive.
template <class T, class Slot> T* install(Slot& slot)
{
    auto made = std::make_unique<T>();
    T* raw = made.get();
    slot = std::move(made);
    return raw;
}

// The delegate's platform over doubles: stored values in memory, a silent output, a fake device
// list, scripted key sources, sleep probes and a recording notifier, the kits under `kits`/app
// and `kits`/user, and the system's random words. The pointers reach the doubles of the last
// environment made; the caller adds the trust check, the shortcut and the shell.
struct DoubledEnvironment
{
    MemoryUserDefaults* defaults = nullptr;
    NullAudioOutput* output = nullptr;
    // The key service's latest source, made on its thread.
    ScriptedKeySource* source = nullptr;
    std::atomic<int> sourcesMade{0};
    ScriptedSleepProbes* probes = nullptr;
    RecordingNotifier* notifier = nullptr;

    AppEnvironment environment(const QString& kits, MainQueue& mainQueue, Clock& clock)
    {
        AppEnvironment env;
        defaults = install<MemoryUserDefaults>(env.defaults);
        output = install<NullAudioOutput>(env.audioOutput);
        env.devices = std::make_unique<FakeAudioDeviceManager>();
        env.keyService = KeyEventService::create(
            [this](KeyBackend) {
                auto s = std::make_unique<ScriptedKeySource>();
                source = s.get();
                ++sourcesMade;
                return s;
            },
            "x11");
        probes = install<ScriptedSleepProbes>(env.sleepProbes);
        notifier = install<RecordingNotifier>(env.notifier);
        env.appPacksDirectory = kits + "/app";
        env.userPacksDirectory = kits + "/user";
        env.mainQueue = &mainQueue;
        env.clock = &clock;
        env.random = &SystemRandomSource::shared();
        return env;
    }
};
