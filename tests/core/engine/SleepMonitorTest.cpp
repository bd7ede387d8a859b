#include "core/engine/SleepMonitor.h"
#include "core/engine/DeviceSleepProbes.h"
#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/SerialQueue.h"
#include "support/doubles/FakeAudioDeviceManager.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/RecordingNotifier.h"
#include "support/doubles/ScriptedSleepProbes.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct Change
{
    bool sleeping;
    std::optional<QString> reason;
    bool operator==(const Change&) const = default;
};

struct SleepFixture
{
    FakeClock clock;
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, queue};
    ScriptedSleepProbes probes;
    RecordingNotifier notifier;
    SleepMonitor monitor{settings, probes, notifier, queue};
    std::vector<Change> changes;

    SleepFixture()
    {
        monitor.setOnChange([this](bool sleeping, const std::optional<QString>& reason) {
            changes.push_back({sleeping, reason});
        });
    }

    void triggers(bool microphone, bool camera, bool headphones, bool speakers)
    {
        settings.preferences().setSleepTriggerMicrophone(microphone);
        settings.preferences().setSleepTriggerCamera(camera);
        settings.preferences().setSleepTriggerHeadphones(headphones);
        settings.preferences().setSleepTriggerSpeakers(speakers);
    }
    void liveMicrophoneWatched()
    {
        settings.preferences().setSleepEnabled(true);
        triggers(true, false, false, false);
        devices(true, false, false, false);
    }
    void devices(bool microphone, bool camera, bool bluetooth, bool builtIn)
    {
        probes.microphone = microphone;
        probes.camera = camera;
        probes.bluetooth = bluetooth;
        probes.builtIn = builtIn;
    }
};

struct Flags
{
    bool microphone, camera, headphones, speakers;
};

struct ReasonCase
{
    const char* name;
    bool sleepEnabled;
    Flags triggers;
    Flags devices; // microphone live, camera on, Bluetooth output, built-in output
    std::optional<QString> reason;
    Flags asked; // which probes the check may run
};

const std::vector<ReasonCase> kReasonCases = {
    {"sleep off: nothing is probed", false, {1, 1, 1, 1}, {1, 1, 1, 1}, std::nullopt, {0, 0, 0, 0}},
    {"every trigger off: nothing is probed", true, {0, 0, 0, 0}, {1, 1, 1, 1}, std::nullopt, {0, 0, 0, 0}},
    {"microphone comes first", true, {1, 0, 0, 1}, {1, 0, 0, 1}, "The microphone is live", {1, 0, 0, 0}},
    {"camera after a quiet microphone", true, {1, 1, 1, 1}, {0, 1, 1, 1}, "The camera is on", {1, 1, 0, 0}},
    {"headphones", true, {0, 0, 1, 1}, {1, 1, 1, 1}, "Headphones are connected", {0, 0, 1, 0}},
    {"speakers last", true, {1, 1, 1, 1}, {0, 0, 0, 1}, "Playing through built-in speakers", {1, 1, 1, 1}},
    {"a device whose trigger is off counts for nothing", true, {0, 0, 0, 1}, {1, 1, 1, 0}, std::nullopt, {0, 0, 0, 1}},
};

} // namespace

TEST(SleepMonitorTest, TheFirstTriggerThatHoldsGivesTheReasonAndOnlySwitchedOnProbesRun)
{
    for (const auto& c : kReasonCases) {
        SCOPED_TRACE(c.name);
        SleepFixture f;
        f.settings.preferences().setSleepEnabled(c.sleepEnabled);
        f.triggers(c.triggers.microphone, c.triggers.camera, c.triggers.headphones, c.triggers.speakers);
        f.devices(c.devices.microphone, c.devices.camera, c.devices.headphones, c.devices.speakers);

        f.monitor.evaluate();

        if (c.reason)
            EXPECT_EQ(f.changes, (std::vector<Change>{{true, c.reason}}));
        else
            EXPECT_TRUE(f.changes.empty());
        EXPECT_EQ(f.monitor.isSleeping(), c.reason.has_value());
        EXPECT_EQ(f.probes.microphoneCalls, int(c.asked.microphone));
        EXPECT_EQ(f.probes.cameraCalls, int(c.asked.camera));
        EXPECT_EQ(f.probes.bluetoothCalls, int(c.asked.headphones));
        EXPECT_EQ(f.probes.builtInCalls, int(c.asked.speakers));
    }
}

TEST(SleepMonitorTest, OnlyChangesAreReportedAndTheFirstReasonIsKeptWhileAsleep)
{
    SleepFixture f;
    f.settings.preferences().setSleepEnabled(true);
    f.settings.preferences().setNotificationsEnabled(true);
    f.triggers(false, true, true, false);

    f.devices(false, true, false, false);
    f.monitor.evaluate();
    f.monitor.evaluate();
    // The camera stops while headphones hold: still asleep for the first reason, nothing said.
    f.devices(false, false, true, false);
    f.monitor.evaluate();
    f.devices(false, false, false, false);
    f.monitor.evaluate();
    f.monitor.evaluate();

    EXPECT_EQ(f.changes, (std::vector<Change>{{true, "The camera is on"}, {false, std::nullopt}}));
    const QString id = QStringLiteral("sonvyl.sleep");
    EXPECT_EQ(f.notifier.notices,
              (std::vector<RecordingNotifier::Notice>{{id, "Sleeping", "The camera is on"},
                                                      {id, "Clacking again", "Keystroke sounds are back"}}));
}

TEST(SleepMonitorTest, SettingsAreReadAtEachCheckAndNoticesFollowTheirSwitch)
{
    SleepFixture f;
    f.liveMicrophoneWatched();

    f.monitor.evaluate();
    f.settings.preferences().setSleepEnabled(false); // wakes at the next check although the microphone is still live
    f.monitor.evaluate();

    EXPECT_EQ(f.changes, (std::vector<Change>{{true, "The microphone is live"}, {false, std::nullopt}}));
    EXPECT_TRUE(f.notifier.notices.empty()) << "notices are off by default";

    f.monitor.postSleepNotification(true, std::nullopt);
    ASSERT_EQ(f.notifier.notices.size(), 1u);
    EXPECT_EQ(f.notifier.notices[0].body, QString()) << "no reason gives an empty body";
}

TEST(SleepMonitorTest, StartChecksAtOnceThenEveryTwoSecondsOnOneTimer)
{
    SleepFixture f;
    f.liveMicrophoneWatched();

    f.monitor.start();
    EXPECT_EQ(f.changes.size(), 1u) << "the callback runs during start when a trigger already holds";
    EXPECT_EQ(f.probes.microphoneCalls, 1);

    f.queue.advance(1.0);
    f.monitor.start(); // replaces the running timer and checks at once
    EXPECT_EQ(f.probes.microphoneCalls, 2);
    f.queue.advance(1.5);
    EXPECT_EQ(f.probes.microphoneCalls, 2) << "the replaced timer no longer fires";
    f.queue.advance(0.5);
    EXPECT_EQ(f.probes.microphoneCalls, 3);
    f.queue.advance(4.0);
    EXPECT_EQ(f.probes.microphoneCalls, 5);

    f.monitor.stop();
    f.queue.advance(10.0);
    EXPECT_EQ(f.probes.microphoneCalls, 5);
    EXPECT_EQ(f.changes.size(), 1u);

    // A check that comes due after its monitor is gone does nothing.
    {
        SleepMonitor gone(f.settings, f.probes, f.notifier, f.queue);
        gone.start();
    }
    f.queue.advance(2.0);
    EXPECT_EQ(f.probes.microphoneCalls, 6);
}

TEST(SleepMonitorTest, EachTriggerAsksItsOwnDeviceQuestion)
{
    SleepFixture f;
    FakeAudioDeviceManager devices;
    DeviceSleepProbes probes(devices);
    SleepMonitor monitor(f.settings, probes, f.notifier, f.queue);
    std::optional<QString> reason;
    monitor.setOnChange([&](bool, const std::optional<QString>& r) { reason = r; });
    f.settings.preferences().setSleepEnabled(true);

    const struct
    {
        std::atomic<bool>* device;
        void (Preferences::*trigger)(bool);
        const char* reason;
    } cases[] = {
        {&devices.microphone, &Preferences::setSleepTriggerMicrophone, "The microphone is live"},
        {&devices.camera, &Preferences::setSleepTriggerCamera, "The camera is on"},
        {&devices.bluetooth, &Preferences::setSleepTriggerHeadphones, "Headphones are connected"},
        {&devices.builtIn, &Preferences::setSleepTriggerSpeakers, "Playing through built-in speakers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        f.triggers(false, false, false, false);
        (f.settings.preferences().*c.trigger)(true);
        *c.device = true;
        monitor.evaluate();
        EXPECT_TRUE(monitor.isSleeping());
        EXPECT_EQ(reason, QString(c.reason));
        *c.device = false;
        monitor.evaluate();
        EXPECT_FALSE(monitor.isSleeping());
    }
}

namespace {
// A microphone probe that holds its worker until the test lets it answer.
class HeldProbes final : public SleepProbes
{
public:
    bool isMicrophoneInUse() override
    {
        askedOn = std::this_thread::get_id();
        ++asked;
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return open; });
        return true;
    }
    bool isCameraInUse() override { return false; }
    bool defaultOutputIsBluetooth() override { return false; }
    bool defaultOutputIsBuiltIn() override { return false; }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    }
    std::atomic<int> asked{0};
    std::thread::id askedOn;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};
} // namespace

TEST(SleepMonitorWorker, ProbesRunOnTheWorkerAndTheMainQueueNeverWaitsForThem)
{
    FakeClock clock;
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, queue};
    settings.preferences().setSleepEnabled(true);
    settings.preferences().setSleepTriggerMicrophone(true);
    HeldProbes probes;
    RecordingNotifier notifier;
    SerialQueue worker("test.probes", "test-probes");
    SleepMonitor monitor{settings, probes, notifier, queue, &worker};
    std::vector<Change> changes;
    monitor.setOnChange([&](bool sleeping, const std::optional<QString>& reason) {
        changes.push_back({sleeping, reason});
    });

    monitor.start();
    // The main queue keeps turning while the probe is stuck, and no second check piles up.
    for (int i = 0; i < 5; ++i)
        queue.advance(SleepMonitor::kCheckInterval);
    while (probes.asked == 0)
        std::this_thread::yield();
    EXPECT_EQ(probes.asked, 1);
    EXPECT_NE(probes.askedOn, std::this_thread::get_id());
    EXPECT_TRUE(changes.empty());

    probes.release();
    worker.sync([] {});
    queue.runPending();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].sleeping);
    EXPECT_TRUE(monitor.isSleeping());

    // An answer that arrives after stop() is dropped.
    queue.advance(SleepMonitor::kCheckInterval);
    monitor.stop();
    worker.sync([] {});
    queue.runPending();
    EXPECT_EQ(changes.size(), 1u);
    worker.stop();
}
