// The per-key lookups of the key road: key tables and the kit store's id lookup.
// Each benchmark reports the heap allocations per lookup, which must stay 0.
#include "core/input/KeyTables.h"
#include "core/model/SoundpackStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>


namespace {

// Letters, modifiers, the F-row, media keys and codes without a name, as typing mixes them.
const std::vector<KeyCode> kMix = {0,  1,  2,  3,  49, 36, 51, 56,  55,  12,  13,   14,   15, 17, 16,  32, 34, 31,
                                   35, 18, 19, 24, 27, 48, 53, 123, 126, 122, 1000, 1017, 10, 52, 117, 76, 71, 200};

template <typename F> void runOverMix(benchmark::State& state, F&& lookup)
{
    std::size_t i = 0;
    const long before = AllocationCounter::all();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(kMix[i]));
        i = (i + 1) % kMix.size();
    }
    state.counters["allocs/op"] =
        benchmark::Counter(double(AllocationCounter::all() - before), benchmark::Counter::kAvgIterations);
}

void BM_Group(benchmark::State& state)
{
    runOverMix(state, [](KeyCode c) { return KeyTables::group(c); });
}
BENCHMARK(BM_Group);

void BM_SoundKeyCandidates(benchmark::State& state)
{
    runOverMix(state, [](KeyCode c) { return KeyTables::soundKeyCandidates(c); });
}
BENCHMARK(BM_SoundKeyCandidates);

void BM_Pan(benchmark::State& state)
{
    runOverMix(state, [](KeyCode c) { return KeyTables::pan(c); });
}
BENCHMARK(BM_Pan);

void BM_HudLabel(benchmark::State& state)
{
    runOverMix(state, [](KeyCode c) { return KeyTables::hudLabel(c); });
}
BENCHMARK(BM_HudLabel);

// A store of 30 kits loaded from disk, the size of a well-stocked install.
class ThirtyKits
{
public:
    ThirtyKits() : store(dir.path() + "/app", dir.path() + "/user")
    {
        for (int i = 0; i < 30; ++i) {
            const QString root = dir.path() + (i < 20 ? "/app/" : "/user/");
            const QString folder = root + QString("kit-%1").arg(i, 2, 10, QChar('0'));
            QDir().mkpath(folder);
            QFile f(folder + "/config.json");
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
            const std::string id = "kit-" + std::to_string(i);
            ids.push_back(id);
            f.write(QByteArray::fromStdString(R"({"id": ")" + id + R"(", "metadata": {"name": "K", "brand": "B",
                "author": "A"}, "license": {"type": "t", "url": ""}, "sounds": {"alpha": {"down": ["a.wav"],
                "up": []}, "space": {"down": ["s.wav"], "up": []}}})"));
        }
        store.reload();
        if (store.packs()->all().size() != 30)
            std::abort();
    }

    QTemporaryDir dir;
    SoundpackStore store;
    std::vector<std::string> ids;
};

void BM_PackWithId(benchmark::State& state)
{
    static ThirtyKits kits;
    std::size_t i = 0;
    const long before = AllocationCounter::all();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kits.store.packWithId(kits.ids[i]));
        i = (i + 7) % kits.ids.size();
    }
    state.counters["allocs/op"] =
        benchmark::Counter(double(AllocationCounter::all() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PackWithId);

// What the engine does per key: group, candidates, the kit by id and its first sound with files.
void BM_ResolveLikeTheKeyRoad(benchmark::State& state)
{
    static ThirtyKits kits;
    std::size_t i = 0;
    const long before = AllocationCounter::all();
    for (auto _ : state) {
        const KeyCode code = kMix[i % kMix.size()];
        SoundpackPtr pack = kits.store.packWithId(kits.ids[i % kits.ids.size()]);
        const SoundpackConfig::KeySound* found = nullptr;
        if (pack && pack->covers(KeyTables::group(code))) {
            for (std::string_view key : KeyTables::soundKeyCandidates(code)) {
                if (const auto* s = pack->sound(key); s && !s->down.empty()) {
                    found = s;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(KeyTables::pan(code));
        ++i;
    }
    state.counters["allocs/op"] =
        benchmark::Counter(double(AllocationCounter::all() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResolveLikeTheKeyRoad);

} // namespace

BENCHMARK_MAIN();
