#include "core/audio/AudioPlayer.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/JsonFileUserDefaults.h"
#include "platform/RandomSource.h"
#include "support/TestServices.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/NullAudioOutput.h"
#include "ui/studio/MixViewModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
// The mix page over the shipped kits, the settings file, the real engine and the real player on
// a silent output: what one chip click costs, from the click to the preview handed to the
// render thread.
struct MixPage
{
    QTemporaryDir dir;
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    SystemRandomSource random;
    JsonFileUserDefaults defaults{dir.filePath("settings.json"), mainQueue};
    SettingsStore settings{defaults, mainQueue};
    SoundpackStore packs;
    AudioPlayer player{std::make_unique<NullAudioOutput>(NullAudioOutput::Mode::OnDemand), 1.0f};
    std::shared_ptr<SoundEngine> engine;
    std::unique_ptr<KitSelection> selection;
    std::unique_ptr<TypingMonitor> typing;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MixViewModel> page;

    explicit MixPage(const QString& shipped) : packs(shipped, dir.filePath("user"))
    {
        packs.reload();
        engine = SoundEngine::create(packs, player, settings, mainQueue, demoQueue, clock, random);
        engine->setPack(packs.resolvePack("velvet"));
        typing = std::make_unique<TypingMonitor>(settings, mainQueue, clock);
        selection = std::make_unique<KitSelection>(*engine, packs, settings.preferences(), mainQueue);
        services = makeTestServices(settings, packs, *engine, *selection, player, *typing, mainQueue, clock, defaults);
        page = std::make_unique<MixViewModel>(*services);
        page->acceptMixName(QStringLiteral("Bench"));
        page->selectGroup(int(KeyGroup::enter));
    }

    int tab(const char* label) const
    {
        const auto& rows = page->tabs()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text == QLatin1String(label))
                return int(i);
        }
        return -1;
    }
};

QString shippedKits()
{
    if (const char* build = std::getenv("SONVYL_BUILD_DIR"))
        return QString::fromLocal8Bit(build) + "/share/sonvyl/Soundpacks";
    return QCoreApplication::applicationDirPath() + "/../share/sonvyl/Soundpacks";
}

// Return switched between two single-kit tabs: each click stores the voice, the engine loads the
// newly used kit (the other one's samples leave the player) and, unless previews are off, the
// preview plays it.
void switchReturnBetweenTwoKits(benchmark::State& state, bool previewsOff)
{
    MixPage mix(shippedKits());
    mix.settings.preferences().setSwitchPreviewDisabled(previewsOff);
    const int clicky = mix.tab("Clicky");
    const int tactile = mix.tab("Tactile");
    if (clicky < 0 || tactile < 0) {
        state.SkipWithError("the shipped kits are not built");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        mix.page->chooseSource(flip ? clicky : tactile);
        flip = !flip;
    }
    mix.mainQueue.runPending();
}

void BM_GroupChangeClickToPreview(benchmark::State& state)
{
    switchReturnBetweenTwoKits(state, false);
}
BENCHMARK(BM_GroupChangeClickToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The store and the reload alone.
void BM_GroupChangeWithoutPreview(benchmark::State& state)
{
    switchReturnBetweenTwoKits(state, true);
}
BENCHMARK(BM_GroupChangeWithoutPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
