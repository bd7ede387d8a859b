#include "core/audio/SynthEngine.h"
#include "core/audio/UserKitWriter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {
const SynthParams kDesign{150.0f, 0.9f, 45.0f, 5200.0f, false};

// One key press of the designer's default switch (8 640 samples).
void BM_RenderClick(benchmark::State& state)
{
    uint64_t seed = 24301;
    for (auto _ : state)
        benchmark::DoNotOptimize(SynthEngine::render(kDesign, seed++, false));
    state.SetItemsProcessed(state.iterations() * 8640);
}
BENCHMARK(BM_RenderClick)->Unit(benchmark::kMicrosecond);

// A whole save from the Studio: 35 renders, 35 WAV files, config.json and the swap that
// replaces the previous save. Runs in a folder under /tmp.
void BM_SaveKit(benchmark::State& state)
{
    QTemporaryDir dir;
    UserKitWriter writer(dir.path());
    QString error;
    for (auto _ : state) {
        if (writer.writeDesign(QStringLiteral("Bench Switch"), kDesign, &error).isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_SaveKit)->Unit(benchmark::kMillisecond);

void BM_Ding(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SynthEngine::ding());
}
BENCHMARK(BM_Ding)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
