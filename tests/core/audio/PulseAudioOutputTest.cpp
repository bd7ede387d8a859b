#include "core/audio/PulseAudioOutput.h"
#include "MonitorRecorder.h"
#include "PrivatePulseServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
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
    // The first `quietHead` frames of a burst play at half the amplitude: a cut start shows as
    // fewer of them.
    std::atomic<uint32_t> quietHead{0};
    // While fewer than `gapFrom` frames of the burst remain, the next `gapFrames` are silent: a
    // sound with a pause inside it.
    std::atomic<uint32_t> gapFrom{0};
    std::atomic<uint32_t> gapFrames{0};
    double phase = 0;
    double step = 2 * std::numbers::pi * 440.0 / 48000.0;
    float amplitude = 0.5f;

    static bool render(void* context, float* out, uint32_t frames)
    {
        auto* tone = static_cast<Tone*>(context);
        const bool continuous = tone->continuous.load(std::memory_order_relaxed);
        uint32_t burst = tone->burst.load(std::memory_order_relaxed);
        uint32_t quiet = tone->quietHead.load(std::memory_order_relaxed);
        const uint32_t gapFrom = tone->gapFrom.load(std::memory_order_relaxed);
        const uint32_t gapFrames = tone->gapFrames.load(std::memory_order_relaxed);
        const uint32_t gapTo = gapFrom > gapFrames ? gapFrom - gapFrames : 0;
        for (uint32_t i = 0; i < frames; ++i) {
            float v = 0;
            if (!continuous && burst <= gapFrom && burst > gapTo) {
                --burst; // the pause: the voice goes on without a sound
            } else if (continuous || burst > 0) {
                v = tone->amplitude * float(std::sin(tone->phase));
                if (quiet > 0) {
                    v *= 0.5f;
                    --quiet;
                }
                tone->phase += tone->step;
                if (!continuous)
                    --burst;
            }
            out[2 * i] = out[2 * i + 1] = v;
        }
        if (!continuous)
            tone->burst.store(burst, std::memory_order_relaxed);
        tone->quietHead.store(quiet, std::memory_order_relaxed);
        return continuous || burst > 0;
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
        // A machine loaded hard enough can starve one short recording; the device is right once
        // a whole 200 ms window of tone arrives on it.
        EXPECT_TRUE(eventually(
            [&] {
                const auto played = record(c.plays, 200ms);
                return std::abs(rmsOf(played, 0, played.size() / 2) - kToneRms) < 0.02;
            },
            10000ms));
        const auto quiet = record(c.silent, 100ms);
        EXPECT_LT(rmsOf(quiet, 0, quiet.size() / 2), 0.001);
        if (c.uid != std::nullopt && c.uid != "") {
            EXPECT_TRUE(eventually([&] { return changes.load() > before; }));
        }
    }
}

TEST_F(PulseAudioOutputTest, SoundWokenAfterAnIdlePausePlaysWholeHoweverLateTheWakeRuns)
{
    tone.continuous = false;
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    MonitorRecorder recorder(server.server(), "sv_a.monitor");
    ASSERT_TRUE(eventually([&] { return recorder.isRecording(); }));
    // 0: as fast as the machine allows; then a loop thread that runs 15 and 60 ms late, as under a
    // heavy load, well past any margin a rewrite could leave from the read position it last saw.
    for (const auto late : {0us, 15000us, 60000us}) {
        ASSERT_TRUE(eventually([&] { return output->isIdle(); })) << late.count();
        output->setLateWakeForTesting(late);
        recorder.clear();
        const uint32_t underflowsBefore = output->underflows();
        constexpr uint32_t kHead = 480;
        tone.quietHead = kHead;
        tone.burst = 4800; // 100 ms
        output->wake();
        ASSERT_TRUE(eventually([&] { return recorder.frames() >= 48000; })) << late.count();
        const auto samples = recorder.samples();
        const size_t frames = samples.size() / 2;
        const size_t first = firstSoundFrame(samples, 0.0005f);
        ASSERT_LT(first, frames / 2) << late.count();
        size_t loud = 0, loudHead = 0;
        bool inHead = true;
        for (size_t i = first; i < frames; ++i) {
            const float a = std::fabs(samples[2 * i]);
            inHead = inHead && a < 0.3f; // the head stays under 0.25
            loud += a > 0.0005f;
            loudHead += inHead && a > 0.0005f;
        }
        // The start is whole: every frame of the quiet head was heard (zero crossings aside).
        EXPECT_GE(double(loudHead), kHead - 12.0) << late.count();
        EXPECT_LE(double(loudHead), kHead + 30.0) << late.count();
        // Never doubled by the rewrite. Whole unless the machine held a tick up so long that the
        // server ran dry mid-sound, which it reports as an underflow.
        EXPECT_LE(double(loud), 4800.0 + 60.0) << late.count();
        if (output->underflows() == underflowsBefore) {
            EXPECT_GE(double(loud), 4800.0 - 60.0) << late.count();
        }
    }
    output->setLateWakeForTesting(0us);
}

TEST_F(PulseAudioOutputTest, ASoundWokenJustAsTheLastOneFallsIdleLeavesThatOnesEndWhole)
{
    tone.continuous = false;
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    MonitorRecorder recorder(server.server(), "sv_a.monitor");
    ASSERT_TRUE(eventually([&] { return recorder.isRecording(); }));
    const auto waitFor = [&](bool idle) {
        const auto giveUp = std::chrono::steady_clock::now() + 3s;
        while (output->isIdle() != idle && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(100us);
        return output->isIdle() == idle;
    };
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(waitFor(true)) << round;
        recorder.clear();
        const uint32_t underflowsBefore = output->underflows();
        tone.burst = 2400; // 50 ms
        output->wake();
        ASSERT_TRUE(waitFor(false)) << round;
        // The stream falls idle with the end of the sound still queued; the next one comes now.
        ASSERT_TRUE(waitFor(true)) << round;
        tone.burst = 2400;
        output->wake();
        ASSERT_TRUE(eventually([&] { return recorder.frames() >= 24000; })) << round;
        const auto samples = recorder.samples();
        size_t loud = 0;
        for (size_t i = 0; i < samples.size() / 2; ++i)
            loud += std::fabs(samples[2 * i]) > 0.0005f;
        EXPECT_LE(double(loud), 4800.0 + 60.0) << round;
        if (output->underflows() == underflowsBefore) {
            EXPECT_GE(double(loud), 4800.0 - 60.0) << round;
        }
    }
}

TEST_F(PulseAudioOutputTest, ASoundWithAPauseInsidePlaysOnAfterThePauseWithoutANewWake)
{
    tone.continuous = false;
    ASSERT_TRUE(output->start(&Tone::render, &tone));
    MonitorRecorder recorder(server.server(), "sv_a.monitor");
    ASSERT_TRUE(eventually([&] { return recorder.isRecording(); }));
    ASSERT_TRUE(eventually([&] { return output->isIdle(); }));
    recorder.clear();
    const uint32_t underflowsBefore = output->underflows();
    // 50 ms of tone, 30 ms of silence (longer than a tick), 20 ms of tone.
    tone.gapFrom = 2400;
    tone.gapFrames = 1440;
    tone.burst = 4800;
    output->wake();
    ASSERT_TRUE(eventually([&] { return recorder.frames() >= 48000; }));
    const auto samples = recorder.samples();
    size_t loud = 0;
    for (size_t i = 0; i < samples.size() / 2; ++i)
        loud += std::fabs(samples[2 * i]) > 0.0005f;
    EXPECT_LE(double(loud), 3360.0 + 60.0);
    if (output->underflows() == underflowsBefore) {
        EXPECT_GE(double(loud), 3360.0 - 60.0);
    }
}

TEST_F(PulseAudioOutputTest, TheDeviceQueriesConnectionStuckInARoundTripNeverHoldsUpTheSound)
{
    // Both made as the program makes them: the device queries on the shared connection, the
    // output with its defaults. PULSE_SERVER points libpulse's own choice at the test server.
    const char* previous = std::getenv("PULSE_SERVER");
    const std::string saved = previous ? previous : "";
    setenv("PULSE_SERVER", server.server().c_str(), 1);
    std::shared_ptr<PulseContext> devices = PulseContext::shared();
    PulseAudioOutput realOutput;
    if (previous)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
    ASSERT_TRUE(devices->waitUntilReady(5000ms));
    tone.continuous = false;
    ASSERT_TRUE(realOutput.start(&Tone::render, &tone));
    MonitorRecorder recorder(server.server(), "sv_a.monitor");
    ASSERT_TRUE(eventually([&] { return recorder.isRecording(); }));
    ASSERT_TRUE(eventually([&] { return realOutput.isIdle(); }));

    // The queries' loop held, as a slow round trip holds it, until the sound is heard (or not).
    std::atomic<bool> released{false};
    std::thread stuck([&] {
        PulseContext::Lock lock(*devices);
        eventually([&] { return released.load(); }, 20000ms);
    });
    recorder.clear();
    tone.burst = 4800;
    realOutput.wake();
    const bool heard = eventually(
        [&] {
            const auto samples = recorder.samples();
            return firstSoundFrame(samples, 0.0005f) < samples.size() / 2;
        },
        10000ms);
    released = true;
    stuck.join();
    EXPECT_TRUE(heard) << "the sound waited for the device queries' loop";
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
    // A sanitizer build on a loaded machine can take seconds to reconnect and report.
    ASSERT_TRUE(eventually([&] { return output->isRunning(); }, 15000ms));
    EXPECT_TRUE(eventually([&] { return changes.load() > before; }, 15000ms));
    const auto played = record("sv_a", 200ms);
    EXPECT_NEAR(rmsOf(played, 0, played.size() / 2), kToneRms, 0.02);
}

} // namespace
