// Audio player costs: render time against real time, the delay from a play to its first
// rendered frame, and decoding a kit.
#include "core/audio/AudioPlayer.h"
#include "core/audio/DecodeCache.h"
#include "support/doubles/NullAudioOutput.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <random>
#include <sndfile.h>
#include <thread>

namespace {
constexpr uint32_t kPeriod = 256;

PcmBufferPtr noise(size_t frames, float level)
{
    auto buffer = std::make_shared<PcmBuffer>();
    buffer->samples.resize(frames);
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> d(-level, level);
    for (auto& s : buffer->samples)
        s = d(random);
    return buffer;
}

void playSixteen(AudioPlayer& player, const PcmBufferPtr& buffer)
{
    static const float rates[] = {0.5f,  0.63f, 0.8f,  0.94f, 1.0f,  1.12f, 1.33f, 1.5f,
                                  1.71f, 2.0f,  0.71f, 1.06f, 1.26f, 0.89f, 1.41f, 1.89f};
    for (int v = 0; v < AudioPlayer::kVoiceCount; ++v)
        player.playBuffer(buffer, rates[v], float(v) / 7.5f - 1.0f, 0.8f);
    player.queue().sync([] {});
}

// 16 voices at mixed rates with the tone filter and the room on; "x_realtime" is how many times
// faster than real time one core renders.
// Argument 1: tone filter and room on (the goal's case); 0: both off.
void BM_RenderSixteenVoices(benchmark::State& state)
{
    auto output = std::make_unique<NullAudioOutput>();
    auto* out = output.get();
    AudioPlayer player(std::move(output), 0.8f);
    player.setTone(state.range(0) ? 0.4f : 1.0f);
    player.setReverbMix(state.range(0) ? 14.0f : 0.0f);
    const auto buffer = noise(48000 * 20, 0.1f);
    std::vector<float> block(2 * kPeriod);
    playSixteen(player, buffer);
    int64_t n = 0;
    for (auto _ : state) {
        // Re-start the voices before the fastest (rate 2, 10 s of audio) runs out.
        if (++n % 1500 == 0)
            playSixteen(player, buffer);
        out->render(block.data(), kPeriod);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * kPeriod / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSixteenVoices)->Arg(1)->Arg(0);

void BM_RenderIdle(benchmark::State& state)
{
    auto output = std::make_unique<NullAudioOutput>();
    auto* out = output.get();
    AudioPlayer player(std::move(output), 0.8f);
    std::vector<float> block(2 * kPeriod);
    for (auto _ : state) {
        out->render(block.data(), kPeriod);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * kPeriod / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderIdle);

std::atomic<int64_t> g_firstSoundNs{0};

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void onRendered(void*, const float* data, uint32_t frames)
{
    if (g_firstSoundNs.load(std::memory_order_relaxed) != 0)
        return;
    for (uint32_t i = 0; i < 2 * frames; ++i) {
        if (data[i] != 0.0f) {
            g_firstSoundNs.store(nowNs(), std::memory_order_release);
            return;
        }
    }
}

bool writeWav(const std::string& path, int rate, int channels, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        return false;
    sf_writef_float(f, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    sf_close(f);
    return true;
}

// From playSample() to the end of the render period that first carries the voice, through the
// audio queue and the command queue, with the null output on its real-time clock.
void BM_PlayToFirstFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string sounds = dir.path().toStdString();
    writeWav(sounds + "/click.wav", 48000, 1, std::vector<float>(240, 0.5f));
    auto output = std::make_unique<NullAudioOutput>(NullAudioOutput::Mode::Clock, kPeriod);
    auto* out = output.get();
    out->setTap(&onRendered, nullptr);
    AudioPlayer player(std::move(output), 0.8f);
    player.loadSampleSets({{"kit", sounds, {"click.wav"}}});

    std::vector<double> delays;
    std::minstd_rand random(3);
    std::uniform_int_distribution<int> jitter(0, 6000);
    for (auto _ : state) {
        for (int i = 0; i < 400; ++i) {
            // Let the last click end, then play at a random point of the period.
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
            g_firstSoundNs.store(0, std::memory_order_release);
            std::this_thread::sleep_for(std::chrono::microseconds(jitter(random)));
            const int64_t start = nowNs();
            player.playSample("kit", "click.wav", 1.0f, 0.0f, 1.0f);
            while (g_firstSoundNs.load(std::memory_order_acquire) == 0)
                std::this_thread::yield();
            delays.push_back(double(g_firstSoundNs.load() - start) / 1e6);
        }
    }
    std::sort(delays.begin(), delays.end());
    state.counters["period_ms"] = kPeriod * 1000.0 / 48000.0;
    state.counters["p50_ms"] = delays[delays.size() / 2];
    state.counters["p99_ms"] = delays[delays.size() * 99 / 100];
    state.counters["max_ms"] = delays.back();
}
BENCHMARK(BM_PlayToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A kit of 100 files, 44.1 kHz stereo, 200 ms each.
struct Kit
{
    Kit()
    {
        std::vector<float> stereo(2 * 8820);
        for (size_t i = 0; i < stereo.size(); ++i)
            stereo[i] = 0.3f * float(std::sin(double(i) * 0.01)) * std::exp(-double(i) / 6000.0);
        for (int i = 0; i < 100; ++i) {
            files.push_back("k" + std::to_string(i) + ".wav");
            paths.push_back(dir.path().toStdString() + "/" + files.back());
            writeWav(paths.back(), 44100, 2, stereo);
        }
    }
    QTemporaryDir dir;
    std::vector<std::string> files;
    std::vector<std::string> paths;
};

void BM_DecodeKitOf100(benchmark::State& state)
{
    Kit kit;
    for (auto _ : state) {
        DecodeCache cache;
        benchmark::DoNotOptimize(cache.load(kit.paths));
    }
}
BENCHMARK(BM_DecodeKitOf100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeKitOf100OneThread(benchmark::State& state)
{
    Kit kit;
    for (auto _ : state)
        for (const auto& path : kit.paths)
            benchmark::DoNotOptimize(SampleDecoder::decode(path));
}
BENCHMARK(BM_DecodeKitOf100OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The settings' apply step reloads the mouse kit on every change: unchanged files cost this.
void BM_ReloadUnchangedKitOf100(benchmark::State& state)
{
    Kit kit;
    AudioPlayer player(std::make_unique<NullAudioOutput>(), 0.8f);
    player.loadSampleSets({{"kit", kit.dir.path().toStdString(), kit.files}});
    for (auto _ : state)
        player.loadSampleSets({{"kit", kit.dir.path().toStdString(), kit.files}});
}
BENCHMARK(BM_ReloadUnchangedKitOf100)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
