#include "core/model/SettingsStore.h"
#include "platform/JsonFileUserDefaults.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/ManualMainQueue.h"

#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include <cstdlib>
#include <new>
#include <thread>

namespace {
// A store with a mix and a tuning, and a thread that keeps changing them as the main thread would.
struct Contended
{
    ManualMainQueue queue;
    MemoryUserDefaults defaults;
    SettingsStore store{defaults, queue};
    std::string mixId;
    std::atomic<bool> stop{false};
    std::thread writer;

    Contended()
    {
        mixId = store.mixLibrary().createMix("Bench").id;
        store.mixLibrary().setVoice(MixVoice{"a-kit-with-a-long-identifier", "enter"}, "letters", mixId);
        store.kitTunings().setTuning(PackTuning{1.1f, 0.9f, 0.02f, 1}, "cream");
        writer = std::thread([this] {
            for (int i = 0; !stop.load(std::memory_order_relaxed); ++i) {
                store.preferences().setIsEnabled(i % 2);
                store.preferences().setVolume(i % 2 ? 0.2f : 0.6f);
                store.preferences().setMouseSoundId(i % 2 ? "typewriter-long-name-for-heap" : "synth-soft");
                store.mixLibrary().setVoice(
                    MixVoice{i % 2 ? "b-kit-with-a-long-identifier" : "a-kit-with-a-long-identifier", "enter"},
                    "letters", mixId);
                store.kitTunings().setTuning(PackTuning{i % 2 ? 1.1f : 0.9f, 0.9f, 0.02f, 1}, "cream");
                defaults.clearWrites();
            }
        });
    }
    ~Contended()
    {
        stop = true;
        writer.join();
    }
};

template <typename Read> void readUnderWriter(benchmark::State& state, Read read)
{
    Contended c;
    const long before = AllocationCounter::t_thisThread;
    for (auto _ : state)
        benchmark::DoNotOptimize(read(c.store));
    state.counters["allocs/read"] = double(AllocationCounter::t_thisThread - before) / double(state.iterations());
}

void BM_ReadBool(benchmark::State& state)
{
    readUnderWriter(state, [](SettingsStore& s) { return s.preferences().isEnabled(); });
}
void BM_ReadFloat(benchmark::State& state)
{
    readUnderWriter(state, [](SettingsStore& s) { return s.preferences().volume(); });
}
void BM_ReadText(benchmark::State& state)
{
    readUnderWriter(state, [](SettingsStore& s) { return s.preferences().mouseSoundId().size(); });
}
void BM_ReadActiveMixVoice(benchmark::State& state)
{
    readUnderWriter(state, [](SettingsStore& s) {
        auto mix = s.mixLibrary().activeMixSnapshot();
        const MixVoice* v = mix ? mix->voice("letters") : nullptr;
        return v && v->packId ? v->packId->size() : 0;
    });
}
void BM_ReadTuning(benchmark::State& state)
{
    readUnderWriter(state, [](SettingsStore& s) { return s.kitTunings().tuning("cream").pitch; });
}

// A slider drag: 1,000 consecutive volume sets against the real settings file.
void BM_VolumeDrag1000(benchmark::State& state)
{
    const bool flushEachSet = state.range(0) != 0;
    QTemporaryDir dir;
    ManualMainQueue queue;
    JsonFileUserDefaults defaults(dir.filePath("settings.json"), queue);
    SettingsStore store(defaults, queue);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            store.preferences().setVolume(float(i) / 1000.0f);
            if (flushEachSet)
                defaults.flush();
        }
        // The coalesced write the drag ends with.
        defaults.flush();
    }
    state.counters["per_set"] = benchmark::Counter(1000.0 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_ReadBool);
BENCHMARK(BM_ReadFloat);
BENCHMARK(BM_ReadText);
BENCHMARK(BM_ReadActiveMixVoice);
BENCHMARK(BM_ReadTuning);
BENCHMARK(BM_VolumeDrag1000)->Arg(0)->Arg(1)->ArgNames({"flushEachSet"})->Unit(benchmark::kMillisecond);
