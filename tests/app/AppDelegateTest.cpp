#include "app/AppDelegate.h"
#include "desktop/UpdateChecker.h"

#include "core/audio/AudioPlayer.h"
#include "core/engine/SleepMonitor.h"
#include "core/engine/SoundEngine.h"
#include "core/engine/TypingMonitor.h"
#include "core/input/KeyEventService.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "support/DoubledEnvironment.h"
#include "support/KitBuilder.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/ManualShortcut.h"
#include "support/doubles/NullAudioOutput.h"
#include "support/doubles/RecordingNotifier.h"
#include "support/doubles/ScriptedKeySource.h"
#include "support/doubles/ScriptedSleepProbes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace {
class RecordingShell final : public AppShell
{
public:
    void applyStatusItem() override { ++settingsPasses; }
    void refreshStatusIcon() override { ++iconRefreshes; }
    void setSleepReason(const std::optional<QString>& reason) override { sleepReason = reason; }
    void setVisualizerEnabled(bool on) override { visualizerEnabled = on; }
    void visualizerHandleKey(int64_t, bool) override { ++overlayKeys; }
    void decideLaunchWindow() override { ++launchDecisions; }
    int settingsPasses = 0;
    int iconRefreshes = 0;
    std::optional<QString> sleepReason;
    bool visualizerEnabled = false;
    std::atomic<int> overlayKeys{0};
    int launchDecisions = 0;
};

void writeKit(const QString& root, const QString& id, const QString& category = QStringLiteral("keyboard"))
{
    KitBuilder{.id = id.toStdString(),
               .sounds = R"("alpha":{"down":["a.wav"],"up":[]})",
               .metadata = R"("category":")" + category.toStdString() + R"(")"}
        .writeTo(root);
}

// The delegate over doubles for every platform service, on a fake clock and a manual main queue.
struct Harness : DoubledEnvironment
{
    FakeClock clock{100};
    ManualMainQueue main{&clock};
    QTemporaryDir packs;
    ManualShortcut* shortcut = nullptr;
    RecordingShell* shell = nullptr;
    std::atomic<bool> trusted{true};
    std::thread::id trustAskedOn;
    // Replaces the recording shell for one test.
    std::unique_ptr<AppShell> shellOverride;
    std::unique_ptr<AppDelegate> delegate;

    Harness()
    {
        writeKit(packs.path() + "/app", "alpha-kit");
        writeKit(packs.path() + "/app", "beta-kit");
        writeKit(packs.path() + "/app", "clicks", "mouse");
    }

    AppDelegate& launch(const std::function<void(MemoryUserDefaults&)>& seed = {})
    {
        AppEnvironment env = environment(packs.path(), main, clock);
        if (seed)
            seed(*defaults);
        env.isTrusted = [this] {
            trustAskedOn = std::this_thread::get_id();
            return trusted.load();
        };
        shortcut = install<ManualShortcut>(env.shortcut);
        shell = install<RecordingShell>(env.shell);
        if (shellOverride)
            env.shell = std::move(shellOverride);
        delegate = std::make_unique<AppDelegate>(std::move(env));
        delegate->applicationDidFinishLaunching();
        settleProbes();
        return *delegate;
    }

    // The probes and the trust check answer from their worker, then the main queue applies them.
    void settleProbes()
    {
        main.runPending();
        delegate->probeQueue().sync([] {});
        main.runPending();
    }
    // One turn of the 2 s checks.
    void tick(double seconds = 2.0)
    {
        main.advance(seconds);
        settleProbes();
    }

    SettingsStore& settings() { return delegate->settings(); }
    std::string currentKit() { return delegate->soundEngine()->currentPack()->id(); }
    // Lets the key-events queue finish, then the main queue.
    void drainKeys()
    {
        delegate->keyService().queue().sync([] {});
        main.runPending();
    }
};
} // namespace

TEST(AppDelegate, FirstLaunchTakesTheFirstKeyboardKitAndLeavesTheOutputOnTheSystemDefault)
{
    Harness h;
    h.launch();
    EXPECT_EQ(h.currentKit(), "alpha-kit");
    EXPECT_EQ(h.settings().preferences().selectedPackId(), "alpha-kit");
    EXPECT_EQ(h.output->deviceChanges(), 0);
    EXPECT_TRUE(h.delegate->keyService().isRunning());
    EXPECT_EQ(h.shell->launchDecisions, 1);
}

TEST(AppDelegate, TheOutputDeviceIsAppliedOnlyWhenTheChosenOneChanges)
{
    Harness h;
    h.launch([](MemoryUserDefaults& d) { d.seed("outputDeviceUID", "sink-b"); });
    auto settle = [&] {
        h.main.runPending();
        h.delegate->audioPlayer().queue().sync([] {});
    };
    settle();
    EXPECT_EQ(h.output->device(), std::optional<std::string>("sink-b"));
    EXPECT_EQ(h.output->deviceChanges(), 1);

    h.settings().preferences().setVolume(0.3f);
    settle();
    EXPECT_EQ(h.output->deviceChanges(), 1) << "a volume change must not switch the device";
    EXPECT_FLOAT_EQ(h.delegate->audioPlayer().masterVolume(), 0.3f);

    h.settings().preferences().setOutputDeviceUID("sink-c");
    settle();
    EXPECT_EQ(h.output->device(), std::optional<std::string>("sink-c"));
    h.settings().preferences().setOutputDeviceUID(QString());
    settle();
    EXPECT_EQ(h.output->device(), std::nullopt);
    EXPECT_EQ(h.output->deviceChanges(), 3);
}

TEST(AppDelegate, ChoosingAnotherKitInTheSettingsSwitchesTheEngineOnTheNextApply)
{
    Harness h;
    h.launch([](MemoryUserDefaults& d) { d.seed("selectedPackId", "beta-kit"); });
    EXPECT_EQ(h.currentKit(), "beta-kit");
    h.settings().preferences().setSelectedPackId("alpha-kit");
    EXPECT_EQ(h.currentKit(), "beta-kit") << "applied on a later turn of the main loop, not inside the notice";
    h.main.runPending();
    EXPECT_EQ(h.currentKit(), "alpha-kit");
}

TEST(AppDelegate, ManyWritesInOneTurnAreAppliedByOnePassOnTheNextTurnThatAppliesOnlyWhatChanged)
{
    Harness h;
    h.launch();
    h.shell->settingsPasses = 0;
    int refreshes = h.shell->iconRefreshes;
    // One tone-pad step writes two settings; a drag makes several steps a turn.
    for (float f : {0.9f, 0.95f, 1.05f}) {
        h.settings().preferences().setTonePitch(f);
        h.settings().preferences().setToneBrightness(f / 2);
    }
    EXPECT_TRUE(h.delegate->audioPlayer().isToneBypassed()) << "never inside the notice";
    EXPECT_EQ(h.main.runPending(), 1) << "one pass";
    EXPECT_FALSE(h.delegate->audioPlayer().isToneBypassed()) << "the last brightness written is in force";
    EXPECT_EQ(h.shell->iconRefreshes, refreshes) << "a tone change leaves the status icon alone";
    EXPECT_EQ(h.shell->settingsPasses, 0) << "and re-applies no other setting";

    // The icon's settings: three writes in a turn, one refresh on the next.
    for (bool dim : {true, false, true})
        h.settings().preferences().setMenuIconDimDisabled(dim);
    EXPECT_EQ(h.shell->iconRefreshes, refreshes);
    h.main.runPending();
    EXPECT_EQ(h.shell->iconRefreshes, refreshes + 1);

    h.settings().preferences().setVolume(0.3f);
    EXPECT_EQ(h.main.runPending(), 1) << "a write after the pass books the next one";
    EXPECT_FLOAT_EQ(h.delegate->audioPlayer().masterVolume(), 0.3f);
    EXPECT_EQ(h.shell->iconRefreshes, refreshes + 1);
}

TEST(AppDelegate, CaptureFollowsInputAccessOnlyWhenItChanges)
{
    Harness h;
    h.trusted = false;
    h.launch();
    EXPECT_FALSE(h.delegate->keyService().isRunning());
    int refreshes = h.shell->iconRefreshes;

    h.tick();
    EXPECT_EQ(h.shell->iconRefreshes, refreshes) << "an unchanged trust does nothing";

    h.trusted = true;
    h.tick();
    EXPECT_TRUE(h.delegate->keyService().isRunning());
    EXPECT_EQ(h.shell->iconRefreshes, refreshes + 1);

    h.trusted = false;
    h.tick();
    EXPECT_FALSE(h.delegate->keyService().isRunning());
    EXPECT_EQ(h.shell->iconRefreshes, refreshes + 2);
}

TEST(AppDelegate, SleepDucksToTheSleepVolumeFollowsItsChangesAndWakingRestores)
{
    Harness h;
    h.launch([](MemoryUserDefaults& d) {
        d.seed("sleepEnabled", true);
        d.seed("sleepTriggerMicrophone", true);
        d.seed("volume", 0.5);
    });
    AudioPlayer& player = h.delegate->audioPlayer();
    EXPECT_FLOAT_EQ(player.outputVolume(), 0.5f);

    h.probes->microphone = true;
    h.tick();
    ASSERT_TRUE(h.delegate->sleepMonitor().isSleeping());
    EXPECT_FLOAT_EQ(player.outputVolume(), 0.0f);
    EXPECT_TRUE(h.shell->sleepReason.has_value());

    h.settings().preferences().setSleepVolume(0.3f);
    h.main.runPending();
    EXPECT_FLOAT_EQ(player.outputVolume(), 0.5f * 0.3f);

    h.probes->microphone = false;
    h.tick();
    EXPECT_FALSE(h.delegate->sleepMonitor().isSleeping());
    EXPECT_FLOAT_EQ(player.outputVolume(), 0.5f);
    EXPECT_FALSE(h.shell->sleepReason.has_value());
}

TEST(AppDelegate, TheShortcutFlipsTheSoundSwitch)
{
    Harness h;
    h.launch();
    ASSERT_TRUE(h.settings().preferences().isEnabled());
    h.shortcut->fire();
    EXPECT_FALSE(h.settings().preferences().isEnabled());
    EXPECT_EQ(h.defaults->value("isEnabled"), std::optional<QJsonValue>(false));
    h.shortcut->fire();
    EXPECT_TRUE(h.settings().preferences().isEnabled());
}

TEST(AppDelegate, TheRecordedShortcutIsInForceAtLaunchAndANewOneIsStored)
{
    const ShortcutBinding recorded{ShortcutBinding::Control | ShortcutBinding::Alt, 38};
    Harness h;
    h.launch([&](MemoryUserDefaults& d) { d.seed(ShortcutBinding::kDefaultsKey, recorded.toJson()); });
    EXPECT_EQ(h.shortcut->binding(), recorded);
    EXPECT_TRUE(h.defaults->writes().empty() ||
                std::none_of(h.defaults->writes().begin(), h.defaults->writes().end(),
                             [](const auto& w) { return w.key == ShortcutBinding::kDefaultsKey; }));

    const ShortcutBinding next{ShortcutBinding::Super, 96};
    ASSERT_EQ(h.shortcut->setBinding(next), std::nullopt);
    EXPECT_EQ(ShortcutBinding::fromJson(h.defaults->value(ShortcutBinding::kDefaultsKey).value_or(QJsonValue())), next);

    // A stored value that is no usable combination keeps the default, and stays as it was.
    Harness broken;
    broken.launch([](MemoryUserDefaults& d) { d.seed(ShortcutBinding::kDefaultsKey, QJsonValue("K")); });
    EXPECT_EQ(broken.shortcut->binding(), ShortcutBinding::defaultBinding());
    EXPECT_EQ(broken.defaults->value(ShortcutBinding::kDefaultsKey), std::optional<QJsonValue>(QJsonValue("K")));
}

TEST(AppDelegate, AKeyReachesTheEngineTheOverlayAndTheTypingMonitorAndQuitWritesTheCounters)
{
    Harness h;
    h.launch();
    h.source->key(0, true);
    h.source->key(0, false);
    h.drainKeys();
    EXPECT_EQ(h.settings().typingStats().keystrokeCount(), 1);
    EXPECT_EQ(h.shell->overlayKeys.load(), 2);
    EXPECT_EQ(h.delegate->typingMonitor().sessionKeystrokes(), 1);
    EXPECT_FALSE(h.defaults->value("keystrokeCount").has_value()) << "counters wait for their deferred write";

    h.delegate->applicationWillTerminate();
    EXPECT_EQ(h.defaults->value("keystrokeCount"), std::optional<QJsonValue>(1));
    EXPECT_FALSE(h.delegate->keyService().isRunning());
    EXPECT_FALSE(h.delegate->sleepMonitor().isRunning());
}

TEST(AppDelegate, QuittingWhileAnUpdateCheckIsInFlightTouchesNothingDestroyed)
{
    // A feed server that takes the connection and never answers: the check stays in flight.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("https://127.0.0.1:%1/feed.json").arg(silent.serverPort());
    Harness h;
    h.launch([&](MemoryUserDefaults& d) {
        d.seed(UpdateChecker::kFeedUrlKey, url);
        d.seed(UpdateChecker::kAutomaticKey, true);
    });
    QElapsedTimer waited;
    waited.start();
    while (!(h.delegate->updater()->checking() && silent.hasPendingConnections()) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(h.delegate->updater()->checking());
    ASSERT_TRUE(silent.hasPendingConnections());
    // Under AddressSanitizer a late report of the cut-short check is a use after free.
    h.delegate.reset();
}

TEST(AppDelegate, CaptureThatEndsOnItsOwnIsStartedAgainWithABackOff)
{
    Harness h;
    h.launch();
    ASSERT_TRUE(h.delegate->keyService().isRunning());
    ASSERT_EQ(h.sourcesMade, 1);

    h.source->end(); // the X connection is lost
    EXPECT_FALSE(h.delegate->keyService().isRunning()) << "an ended capture is reported";
    const int refreshes = h.shell->iconRefreshes;
    h.tick();
    EXPECT_NE(h.trustAskedOn, std::this_thread::get_id()) << "the 2 s trust check runs off the main thread";
    EXPECT_TRUE(h.delegate->keyService().isRunning());
    EXPECT_EQ(h.sourcesMade, 2);
    EXPECT_EQ(h.shell->iconRefreshes, refreshes + 1);

    // A source that keeps dying is retried after 2, then 4, then 8 s.
    const std::pair<double, int> schedule[] = {{2, 3}, {2, 3}, {2, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 5}};
    for (const auto& [step, made] : schedule) {
        h.source->end();
        h.tick(step);
        EXPECT_EQ(h.sourcesMade, made);
    }

    // Without input access nothing is restarted.
    h.trusted = false;
    h.tick();
    EXPECT_FALSE(h.delegate->keyService().isRunning());
    const int made = h.sourcesMade;
    h.tick(60);
    h.tick(60);
    EXPECT_EQ(h.sourcesMade, made);
}

TEST(AppDelegate, TheShellSeesTheLaunchTrustWhenItIsAttached)
{
    // The views read isTrusted as they are built: it must already hold the launch answer.
    class TrustReadingShell final : public AppShell
    {
    public:
        void attach(const AppServices& services) override { trustedAtAttach = services.isTrusted(); }
        std::optional<bool> trustedAtAttach;
    };
    Harness h;
    auto* shell = new TrustReadingShell;
    h.shellOverride.reset(shell);
    h.launch();
    ASSERT_TRUE(shell->trustedAtAttach.has_value());
    EXPECT_TRUE(*shell->trustedAtAttach);
}

// The kits this program shipped under its own ids now ship under the catalogue's. A stored old id
// still names its kit: the choice, the mixes and the tunings made with it follow the kit, and an
// old id that an installed kit still carries (a kit of the user's) is left alone.
TEST(AppDelegate, WhatWasMadeWithAFormerShippedKitIdFollowsTheKit)
{
    Harness h;
    writeKit(h.packs.path() + "/app", "velvet");
    writeKit(h.packs.path() + "/app", "crisp-click");
    writeKit(h.packs.path() + "/user", "sonvyl-tactile");
    const QJsonObject tuning{{"pitch", 1.1}, {"gain", 0.5}, {"variation", 0.02}, {"panWidth", 0.25}};
    h.launch([&](MemoryUserDefaults& d) {
        d.seed("selectedPackId", "sonvyl-linear");
        d.seed("packTunings", QJsonObject{{"sonvyl-linear", tuning}});
        d.seed("activeMixId", "desk");
        d.seed("soundMixes",
               QJsonArray{QJsonObject{
                   {"id", "desk"},
                   {"name", "Desk"},
                   {"assignments", QJsonObject{{"enter", QJsonObject{{"packId", "sonvyl-clicky"}, {"sound", "alpha"}}},
                                               {"space", QJsonObject{{"packId", "sonvyl-tactile"}}}}}}});
    });
    EXPECT_EQ(h.currentKit(), "velvet");
    EXPECT_EQ(h.settings().preferences().selectedPackId(), "velvet");
    EXPECT_EQ(h.settings().kitTunings().tuning("velvet"), (PackTuning{1.1f, 0.5f, 0.02f, 0.25f}));
    ASSERT_EQ(h.settings().mixLibrary().mixes().size(), 1u);
    const SoundMix& mix = h.settings().mixLibrary().mixes().front();
    ASSERT_TRUE(mix.voice("enter"));
    EXPECT_EQ(mix.voice("enter")->packId, std::optional<std::string>("crisp-click"));
    EXPECT_EQ(mix.voice("enter")->sound, std::optional<std::string>("alpha"));
    ASSERT_TRUE(mix.voice("space"));
    EXPECT_EQ(mix.voice("space")->packId, std::optional<std::string>("sonvyl-tactile"));
}

// A kit on a drive not mounted, or broken for a moment, is not forgotten: another kit sounds for
// this run, the stored choice stays, and the kit is back in force once it is there again.
TEST(AppDelegate, AChosenKitThatIsMissingFallsBackForThisRunAndStaysTheStoredChoice)
{
    Harness h;
    h.launch([](MemoryUserDefaults& d) { d.seed("selectedPackId", "usb-kit"); });
    EXPECT_EQ(h.currentKit(), "alpha-kit");
    h.settings().preferences().setVolume(0.3f);
    h.main.runPending();
    EXPECT_EQ(h.currentKit(), "alpha-kit");
    EXPECT_EQ(h.settings().preferences().selectedPackId(), "usb-kit");
    EXPECT_EQ(h.defaults->value("selectedPackId"), std::optional<QJsonValue>("usb-kit"));

    writeKit(h.packs.path() + "/user", "usb-kit");
    h.delegate->packStore().reload();
    h.settings().preferences().setVolume(0.4f);
    h.main.runPending();
    EXPECT_EQ(h.currentKit(), "usb-kit");
}
