// Studio costs through the real delegate, kit store, engine and player (on an output that renders
// at real-time pace and throws the sound away): saving a designed switch from the click until a
// key press plays it, and a drag over the tone pad, whose every step writes two settings that the
// delegate then applies on the main loop.
#include "app/AppDelegate.h"
#include "core/audio/UserKitWriter.h"
#include "core/engine/SoundEngine.h"
#include "core/input/KeyEventService.h"
#include "core/model/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "support/doubles/NullAudioOutput.h"
#include "support/doubles/RecordingNotifier.h"
#include "support/doubles/ScriptedKeySource.h"
#include "support/doubles/ScriptedSleepProbes.h"
#include "ui/studio/CreateViewModel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// Counts the times the delegate applies the status item, which a write of another setting leaves alone.
class CountingShell final : public AppShell
{
public:
    void applyStatusItem() override { ++applies; }
    long applies = 0;
};

// The program as it runs, minus the desktop: two synthesised keyboard kits and a mouse kit with
// real WAV files, the Qt main loop as the main queue.
struct Desktop
{
    QTemporaryDir packs;
    CountingShell* shell = nullptr;
    std::unique_ptr<AppDelegate> delegate;

    Desktop()
    {
        const QString app = packs.filePath("app");
        QString error;
        UserKitWriter(app).writeDesign(QStringLiteral("Shipped One"), CreateViewModel::kInitialParams, &error);
        UserKitWriter(app).writeDesign(QStringLiteral("Shipped Two"), SynthParams{110, 0.5f, 70, 3000, true}, &error);
        QJsonObject sounds{{"left", QJsonObject{{"down", QJsonArray{"l.wav"}}, {"up", QJsonArray{"l-up.wav"}}}},
                           {"right", QJsonObject{{"down", QJsonArray{"r.wav"}}, {"up", QJsonArray{}}}}};
        QJsonObject mouseConfig{
            {"id", "bench-mouse"},
            {"metadata", QJsonObject{{"name", "Mouse"}, {"brand", "b"}, {"author", "a"}, {"category", "mouse"}}},
            {"license", QJsonObject{{"type", "CC0"}, {"url", ""}}},
            {"sounds", sounds}};
        const SynthParams click{180, 0.8f, 30, 6000, false};
        UserKitWriter(app).writeKit(
            "bench-mouse", mouseConfig,
            {{"l.wav", click, 1, false}, {"l-up.wav", click, 2, true}, {"r.wav", click, 3, false}}, &error);

        AppEnvironment env;
        env.defaults = std::make_unique<MemoryUserDefaults>();
        env.audioOutput = std::make_unique<NullAudioOutput>(NullAudioOutput::Mode::Clock);
        env.keyService =
            KeyEventService::create([](KeyBackend) { return std::make_unique<ScriptedKeySource>(); }, "x11");
        env.isTrusted = [] { return true; };
        env.sleepProbes = std::make_unique<ScriptedSleepProbes>();
        env.notifier = std::make_unique<RecordingNotifier>();
        auto counting = std::make_unique<CountingShell>();
        shell = counting.get();
        env.shell = std::move(counting);
        env.appPacksDirectory = app;
        env.userPacksDirectory = packs.filePath("user");
        env.mainQueue = &QtMainQueue::shared();
        static SystemClock clock;
        env.clock = &clock;
        env.random = &SystemRandomSource::shared();
        delegate = std::make_unique<AppDelegate>(std::move(env));
        delegate->applicationDidFinishLaunching();
        turn();
    }
    ~Desktop() { delegate->applicationWillTerminate(); }

    // One turn of the main loop: what is posted now runs, and what that posts in turn.
    static void turn() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
};

// From "Save" to the first key of the new kit reaching the player: render and write the 35
// files, reload the kits, resolve, load the new kit's samples, one key press.
void BM_SaveDesignedSwitchUntilItPlays(benchmark::State& state)
{
    Desktop desktop;
    CreateViewModel designer(desktop.delegate->services());
    SoundEngine& engine = *desktop.delegate->soundEngine();
    int round = 0;
    for (auto _ : state) {
        // A new shape each round, so nothing is served from an earlier decode.
        designer.setBodyHz(100.0f + float(round++ % 100));
        designer.save();
        engine.handleKey(0, true);
        state.PauseTiming();
        if (designer.status() != QStringLiteral("Saved and selected. Type anywhere to hear it."))
            state.SkipWithError("the save failed");
        engine.handleKey(0, false);
        Desktop::turn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveDesignedSwitchUntilItPlays)->Unit(benchmark::kMillisecond)->Iterations(40);

// The writer alone, for comparison: render and write every file, swap the folder in.
void BM_WriteDesignedSwitch(benchmark::State& state)
{
    QTemporaryDir root;
    UserKitWriter writer(root.path());
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(writer.writeDesign("Bench Switch", CreateViewModel::kInitialParams, &error));
    }
}
BENCHMARK(BM_WriteDesignedSwitch)->Unit(benchmark::kMillisecond)->Iterations(40);

// A drag of 100 steps over the tone pad, one pointer event per main-loop turn: each step writes
// the tone pitch and brightness, then the loop runs what they posted. Reported per step: how
// many times the delegate applied the status item (none: a tone write applies only the tone),
// and the main thread's time for the step. With argument 1 a recorded mouse sound is chosen,
// whose kit a tone write must not reload.
void BM_TonePadDrag(benchmark::State& state)
{
    Desktop desktop;
    SettingsStore& settings = desktop.delegate->settings();
    settings.preferences().setMouseSoundId(state.range(0) ? QStringLiteral("bench-mouse")
                                                          : QStringLiteral("synth-soft"));
    Desktop::turn();
    constexpr int kSteps = 100;
    long applies = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = desktop.shell->applies;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            const float f = float(i) / float(kSteps - 1);
            settings.preferences().setTonePitch(0.85f + 0.3f * f);
            settings.preferences().setToneBrightness(1.0f - f);
            Desktop::turn();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        applies += desktop.shell->applies - before;
    }
    const double steps = double(state.iterations()) * kSteps;
    state.counters["status_item_applies_per_step"] = double(applies) / steps;
    state.counters["ms_per_step"] = seconds * 1000.0 / steps;
}
BENCHMARK(BM_TonePadDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
