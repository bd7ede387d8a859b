#include "core/audio/PulseAudioOutput.h"
#include "MonitorRecorder.h"
#include "PrivatePulseServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A sine on both channels; while `burst` frames remain it plays them, then falls silent again
// (unless `continuous` is set).
struct Tone
{
    std::atomic<bool> continuous{true};
    std::atomic<uint32_t> burst{0};
    double phase = 0;
    double step = 2 * std::numbers::pi * 440.0 / 48000.0;
    float amplitude = 0.5f;

    static void render(void* context, float* out, uint32_t frames)
    {
        auto* tone = static_cast<Tone*>(context);
        const bool continuous = tone->continuous.load(std::memory_order_relaxed);
        uint32_t burst = tone->burst.load(std::memory_order_relaxed);
        for (uint32_t i = 0; i < frames; ++i) {
            float v = 0;
            if (continuous || burst > 0) {
                v = tone->amplitude * float(std::sin(tone->phase));
                tone->phase += tone->step;
                if (!continuous)
                    --burst;
            }
            out[2 * i] = out[2 * i + 1] = v;
        }
        if (!continuous)
            tone->burst.store(burst, std::memory_order_relaxed);
    }
};

constexpr double kToneRms = 0.5 / std::numbers::sqrt2;

class PulseAudioOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivatePulseServer::available())
            GTEST_SKIP() << "pulseaudio is not installed";
        ASSERT_TRUE(server.isUp());
        pulse = std::make_shared<PulseContext>(server.server());
        output = std::make_unique<PulseAudioOutput>(pulse);
        output->setConfigurationChangeHandler([this] { changes.fetch_add(1); });
    }

    // Records `sink`'s monitor until it holds `duration` of sound after `settle`, and gives it.
    std::vector<float> record(const std::string& sink, std::chrono::milliseconds duration = 300ms)
    {
        MonitorRecorder recorder(server.server(), sink + ".monitor");
        const size_t wanted = size_t(48 * duration.count());
        eventually([&] { return recorder.frames() >= wanted + 4800; }, 4000ms);
        const auto samples = recorder.samples();
        // The last `duration`: what the null sink rendered ahead before we came is left behind.
        return samples.size() > 2 * wanted ? std::vector<float>(samples.end() - 2 * wanted, samples.end()) : samples;
    }

    PrivatePulseServer server{{{"sv_a", "Alpha"}, {"sv_b", "Beta"}}};
    std::shared_ptr<PulseContext> pulse;
    std::unique_ptr<PulseAudioOutput> output;
    std::atomic<int> changes{0};
    Tone tone;
};

TEST_F(PulseAudioOutputTest, PlaysTheToneAtItsPitchAndLevelAndStopsOnStop)
{
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    EXPECT_TRUE(output->isRunning());
    EXPECT_EQ(output->deviceName(), "sv_a");

    const auto played = record("sv_a");
    const size_t frames = played.size() / 2;
    ASSERT_GE(frames, 9600u);
    EXPECT_NEAR(rmsOf(played, 0, frames, 0), kToneRms, 0.02);
    EXPECT_NEAR(rmsOf(played, 0, frames, 1), kToneRms, 0.02);
    EXPECT_NEAR(frequencyOf(played, 0, frames), 440.0, 4.0);
    EXPECT_TRUE(output->latencyUsec().has_value());

    output->stop();
    EXPECT_FALSE(output->isRunning());
    EXPECT_EQ(output->deviceName(), "");
    const auto after = record("sv_a", 200ms);
    EXPECT_LT(rmsOf(after, 0, after.size() / 2), 0.001);
}

TEST_F(PulseAudioOutputTest, ChosenDeviceGetsTheSoundAndAnUnknownOneFallsBackToTheDefault)
{
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    struct Case
    {
        std::optional<std::string> uid;
        std::string plays;
        std::string silent;
    };
    const Case cases[] = {
        {"sv_b", "sv_b", "sv_a"}, {"no_such_sink", "sv_a", "sv_b"},
        {"sv_b", "sv_b", "sv_a"}, {std::nullopt, "sv_a", "sv_b"},
        {"", "sv_a", "sv_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid.value_or("(none)"));
        const int before = changes.load();
        output->setDevice(c.uid);
        ASSERT_TRUE(eventually([&] { return output->deviceName() == c.plays; }));
        EXPECT_TRUE(output->isRunning());
        const auto played = record(c.plays, 200ms);
        EXPECT_NEAR(rmsOf(played, 0, played.size() / 2), kToneRms, 0.02);
        const auto quiet = record(c.silent, 100ms);
        EXPECT_LT(rmsOf(quiet, 0, quiet.size() / 2), 0.001);
        if (c.uid != std::nullopt && c.uid != "") {
            EXPECT_TRUE(eventually([&] { return changes.load() > before; }));
        }
    }
}

TEST_F(PulseAudioOutputTest, SoundWokenAfterAnIdlePausePlaysWhole)
{
    tone.continuous = false;
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    MonitorRecorder recorder(server.server(), "sv_a.monitor");
    ASSERT_TRUE(eventually([&] { return recorder.isRecording(); }));
    std::this_thread::sleep_for(600ms); // long enough for the output to fall idle

    recorder.clear();
    tone.burst = 4800; // 100 ms
    output->wake();
    ASSERT_TRUE(eventually([&] { return recorder.frames() >= 48000; }));
    const auto samples = recorder.samples();
    size_t loud = 0;
    for (size_t i = 0; 2 * i < samples.size(); ++i)
        loud += std::fabs(samples[2 * i]) > 0.0005f;
    const size_t first = firstSoundFrame(samples, 0.0005f);
    ASSERT_LT(first, samples.size() / 2);
    // Neither cut by the rewrite nor doubled: one 100 ms burst (zero crossings aside). A build
    // under AddressSanitizer on a busy machine may write later than the rewrite's margin, which
    // costs the burst its first milliseconds; doubling is never allowed.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kMayCut = 480.0;
#else
    constexpr double kMayCut = 60.0;
#endif
    EXPECT_LE(double(loud), 4800.0 + 60.0);
    EXPECT_GE(double(loud), 4800.0 - kMayCut);
    EXPECT_NEAR(rmsOf(samples, first, 4800), kToneRms, 0.02);
}

TEST_F(PulseAudioOutputTest, ReconnectsAndPlaysAgainAfterTheServerRestarts)
{
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    server.kill();
    ASSERT_TRUE(eventually([&] { return !output->isRunning(); }));
    EXPECT_TRUE(eventually([&] { return changes.load() >= 1; }));
    // Asking while the server is away answers at once and is not forgotten.
    EXPECT_FALSE(output->start(&Tone::render, &tone));

    const int before = changes.load();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(eventually([&] { return output->isRunning(); }));
    EXPECT_TRUE(eventually([&] { return changes.load() > before; }));
    const auto played = record("sv_a", 200ms);
    EXPECT_NEAR(rmsOf(played, 0, played.size() / 2), kToneRms, 0.02);
}

} // namespace
