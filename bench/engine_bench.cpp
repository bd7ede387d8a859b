// Sound engine costs: one key event from key code to the enqueued playback, and the hand-off
// from a captured event to the play command reaching the render thread through the real
// audio player (key-events queue → engine → the player's command queue → render).
#include "core/audio/AudioPlayer.h"
#include "core/audio/SynthEngine.h"
#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "platform/SerialQueue.h"
#include "platform/WakeFd.h"
#include "support/doubles/NullAudioOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <poll.h>

namespace {

// Plays nothing: what is left is the engine's own work up to the hand-off.
class SilentPlayer final : public SamplePlayer
{
public:
    void playSample(const std::string& kitId, const std::string& fileName, float rate, float pan, float volume) override
    {
        benchmark::DoNotOptimize(kitId.size() + fileName.size());
        benchmark::DoNotOptimize(rate + pan + volume);
    }
    void playMouseSample(const std::string&, float, float, float) override {}
    void playBuffer(PcmBufferPtr buffer, float, float, float) override { benchmark::DoNotOptimize(buffer.get()); }
    void playPreview(PcmBufferPtr, float) override {}
    void loadSampleSets(const std::vector<SampleSet>&) override {}
    void loadMouseSamples(const std::string&, const std::vector<std::string>&) override {}
};

// Statistics blocks are built (as the key road does) and dropped: nothing runs them here.
class DroppingQueue final : public MainQueue
{
public:
    void async(std::function<void()> block) override { benchmark::DoNotOptimize(block); }
    void asyncAfter(double, std::function<void()> block) override { benchmark::DoNotOptimize(block); }
};

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Forwards to the real player, noting when the engine handed the play over.
class StampingPlayer final : public SamplePlayer
{
public:
    explicit StampingPlayer(AudioPlayer& player) : m_player(player) {}
    void playSample(const std::string& kitId, const std::string& fileName, float rate, float pan, float volume) override
    {
        handedOverNs.store(nowNs(), std::memory_order_release);
        m_player.playSample(kitId, fileName, rate, pan, volume);
    }
    void playMouseSample(const std::string& f, float r, float p, float v) override
    {
        m_player.playMouseSample(f, r, p, v);
    }
    void playBuffer(PcmBufferPtr b, float r, float p, float v) override { m_player.playBuffer(std::move(b), r, p, v); }
    void playPreview(PcmBufferPtr b, float r) override { m_player.playPreview(std::move(b), r); }
    void loadSampleSets(const std::vector<SampleSet>& sets) override { m_player.loadSampleSets(sets); }
    void loadMouseSamples(const std::string& d, const std::vector<std::string>& f) override
    {
        m_player.loadMouseSamples(d, f);
    }

    std::atomic<int64_t> handedOverNs{0};

private:
    AudioPlayer& m_player;
};

// An output whose thread sleeps until woken, as the sound server's client thread does (wake() is
// an eventfd write there too), and then renders one 32-frame block; it stamps the first block
// that carries sound.
class WakeableOutput final : public AudioOutput
{
public:
    explicit WakeableOutput(std::atomic<int64_t>& heardNs) : m_heardNs(heardNs) {}
    ~WakeableOutput() override { stop(); }
    bool start(RenderCallback callback, void* context) override
    {
        stop();
        m_stop = false;
        m_thread = std::thread([this, callback, context] { loop(callback, context); });
        return true;
    }
    void stop() override
    {
        m_stop = true;
        wake();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool isRunning() const override { return m_thread.joinable(); }
    void wake() override { m_wake.signal(); }
    void setDevice(const std::optional<std::string>&) override {}
    void setConfigurationChangeHandler(std::function<void()>) override {}

private:
    void loop(RenderCallback callback, void* context)
    {
        std::vector<float> block(2 * 32);
        while (!m_stop.load(std::memory_order_relaxed)) {
            // A long period, so that what is measured is the wake and not the next period.
            pollfd p{m_wake.fd(), POLLIN, 0};
            poll(&p, 1, 50);
            m_wake.drain();
            callback(context, block.data(), 32);
            if (m_heardNs.load(std::memory_order_relaxed) == 0 &&
                std::any_of(block.begin(), block.end(), [](float v) { return v != 0.0f; }))
                m_heardNs.store(nowNs(), std::memory_order_release);
        }
    }

    std::atomic<int64_t>& m_heardNs;
    WakeFd m_wake;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Read and write system calls of the whole process so far (/proc/self/io).
struct IoCounts
{
    long long reads = 0, writes = 0;
    static IoCounts now()
    {
        IoCounts c;
        std::ifstream io("/proc/self/io");
        std::string key;
        long long value = 0;
        while (io >> key >> value) {
            if (key == "syscr:")
                c.reads = value;
            else if (key == "syscw:")
                c.writes = value;
        }
        return c;
    }
};

void writeKit(const QString& root, const std::string& id, const std::string& sounds)
{
    const QString folder = root + "/" + QString::fromStdString(id);
    QDir().mkpath(folder + "/sounds");
    const std::string json = R"({"id":")" + id + R"(","metadata":{"name":")" + id +
                             R"(","brand":"Bench","author":"Bench"},"license":{"type":"test","url":""},"sounds":{)" +
                             sounds + "}}";
    QFile file(folder + "/config.json");
    file.open(QIODevice::WriteOnly);
    file.write(json.data(), qint64(json.size()));
}

// A settings store, a kit store over two fixture kits and an engine playing through `player`.
struct Rig
{
    explicit Rig(SamplePlayer& player, MainQueue& queue)
    {
        const QString root = dir.filePath("app");
        writeKit(root, "main",
                 R"("a":{"down":["a1.wav","a2.wav","a3.wav"],"up":[]},"alpha":{"down":["alpha.wav"],"up":[]},)"
                 R"("enter":{"down":["enter.wav"],"up":[]},"space":{"down":["space.wav"],"up":[]})");
        writeKit(root, "other", R"("alpha":{"down":["o.wav"],"up":[]})");
        for (const char* name : {"a1", "a2", "a3", "alpha", "enter", "space"})
            SynthEngine::writeWAV(std::vector<float>(96, 0.5f), root + "/main/sounds/" + name + ".wav", nullptr);
        settings = std::make_unique<SettingsStore>(defaults, queue);
        packs = std::make_unique<SoundpackStore>(root, dir.filePath("user"));
        packs->reload();
        engine = SoundEngine::create(*packs, player, *settings, queue, queue, SystemClock::shared(),
                                     SystemRandomSource::shared());
        engine->setPack(packs->packWithId("main"));
    }

    QTemporaryDir dir;
    MemoryUserDefaults defaults;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SoundpackStore> packs;
    std::shared_ptr<SoundEngine> engine;
};

// Argument: 0 plain letter (defaults: stereo and pitch variation on, so two random draws),
// 1 the same through a mix voice naming a kit and a sound, 2 Return with the bell.
void BM_HandleKey(benchmark::State& state)
{
    SilentPlayer player;
    DroppingQueue queue;
    Rig rig(player, queue);
    KeyCode code = 0;
    if (state.range(0) == 1) {
        const SoundMix mix = rig.settings->mixLibrary().createMix("Bench");
        rig.settings->mixLibrary().setVoice(MixVoice{"other", "thock"}, "letters", mix.id);
    } else if (state.range(0) == 2) {
        rig.settings->preferences().setDingOnReturn(true);
        code = 36;
        rig.engine->dingBuffer();
    }
    SoundEngine& engine = *rig.engine;
    const IoCounts probe0 = IoCounts::now();
    const IoCounts before = IoCounts::now();
    const long long probeReads = before.reads - probe0.reads;
    for (auto _ : state)
        engine.handleKey(code, true);
    const IoCounts after = IoCounts::now();
    // Less what reading /proc itself costs.
    state.counters["file_reads"] = double(after.reads - before.reads - probeReads);
    state.counters["file_writes"] = double(after.writes - before.writes);
}
BENCHMARK(BM_HandleKey)->Arg(0)->Arg(1)->Arg(2);

void BM_ResolveSound(benchmark::State& state)
{
    SilentPlayer player;
    DroppingQueue queue;
    Rig rig(player, queue);
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.engine->resolveSound(0));
}
BENCHMARK(BM_ResolveSound);

// From a captured key-down (enqueued on the key-events queue) to the render thread starting
// the voice. The render thread here pulls 32-frame blocks back to back from the null output and
// stops the clock at the first block that carries sound, so the figure is the hand-off itself,
// not the wait for a device period. First argument: 0 idle machine, 1 every core also busy.
// Second argument: 1 renders on a thread that sleeps until the player wakes it instead (as the
// real output does), so that under load the figure is not the busy renderer's share of a core.
void BM_KeyToRenderHandOff(benchmark::State& state)
{
    DroppingQueue queue;
    const bool wakeable = state.range(1) != 0;
    std::atomic<int64_t> heardNs{0};
    std::unique_ptr<AudioOutput> output;
    NullAudioOutput* out = nullptr;
    if (wakeable) {
        output = std::make_unique<WakeableOutput>(heardNs);
    } else {
        auto null = std::make_unique<NullAudioOutput>(NullAudioOutput::Mode::OnDemand);
        out = null.get();
        output = std::move(null);
    }
    AudioPlayer audio(std::move(output), 1.0f);
    audio.setMasterVolume(1.0f);
    audio.updateOutputVolume();
    StampingPlayer player(audio);
    Rig rig(player, queue);
    rig.settings->preferences().setPitchVariation(false);
    SerialQueue keyEvents("app.morvane.sonvyl.keyevents", "sonvyl-keyev");

    std::atomic<bool> stop{false};
    std::thread render([&] {
        std::vector<float> block(2 * 32);
        while (!wakeable && !stop.load(std::memory_order_relaxed)) {
            out->render(block.data(), 32);
            if (heardNs.load(std::memory_order_relaxed) != 0)
                continue;
            if (std::any_of(block.begin(), block.end(), [](float s) { return s != 0.0f; }))
                heardNs.store(nowNs(), std::memory_order_release);
        }
    });
    std::vector<std::thread> load;
    std::atomic<bool> loadStop{false};
    if (state.range(0)) {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            load.emplace_back([&] {
                volatile double x = 1.0;
                while (!loadStop.load(std::memory_order_relaxed))
                    x = x * 1.0000001 + 1e-9;
            });
    }

    std::vector<double> micros, keyQueue, engineWork, audioQueue;
    std::atomic<int64_t> dequeuedNs{0};
    const std::shared_ptr<SoundEngine> engine = rig.engine;
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) {
            // Let the 2 ms click end and the output fall silent again.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            heardNs.store(0, std::memory_order_release);
            const int64_t start = nowNs();
            std::weak_ptr<SoundEngine> weak = engine;
            keyEvents.async([weak, &dequeuedNs] {
                dequeuedNs.store(nowNs(), std::memory_order_release);
                if (auto e = weak.lock())
                    e->handleKey(0, true);
            });
            while (heardNs.load(std::memory_order_acquire) == 0)
                std::this_thread::yield();
            const int64_t heard = heardNs.load(), dequeued = dequeuedNs.load(), handed = player.handedOverNs.load();
            micros.push_back(double(heard - start) / 1e3);
            keyQueue.push_back(double(dequeued - start) / 1e3);
            engineWork.push_back(double(handed - dequeued) / 1e3);
            audioQueue.push_back(double(heard - handed) / 1e3);
        }
    }
    loadStop = true;
    for (auto& t : load)
        t.join();
    stop = true;
    render.join();
    keyEvents.stop();

    auto report = [&state](const char* name, std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "_p50_us"] = v[v.size() / 2];
        state.counters[std::string(name) + "_p99_us"] = v[v.size() * 99 / 100];
    };
    // Total, then its legs: waking the key-events queue, the engine's work, and the player's
    // hand-off through the command queue up to the render thread ("audioq", the name it had
    // when plays went through the audio queue, kept so figures compare).
    report("total", micros);
    state.counters["total_max_us"] = micros.back();
    report("keyq", keyQueue);
    report("engine", engineWork);
    report("audioq", audioQueue);
}
BENCHMARK(BM_KeyToRenderHandOff)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
