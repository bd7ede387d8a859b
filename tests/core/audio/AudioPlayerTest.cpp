#include "core/audio/AudioPlayer.h"
#include "SoundFiles.h"
#include "support/doubles/NullAudioOutput.h"

#include "core/audio/OutputMeter.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {
constexpr float kCentre = float(M_SQRT1_2); // the constant-power gain of a centred voice

PcmBufferPtr dc(size_t frames, float value)
{
    return std::make_shared<PcmBuffer>(PcmBuffer{std::vector<float>(frames, value), 48000, 1});
}

class AudioPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto output = std::make_unique<NullAudioOutput>();
        m_output = output.get();
        m_player = std::make_unique<AudioPlayer>(std::move(output), 1.0f);
        m_sounds = m_dir.filePath("sounds").toStdString();
        QDir().mkpath(QString::fromStdString(m_sounds));
    }

    // Lets the audio queue hand over what was played, then renders.
    std::vector<float> render(uint32_t frames)
    {
        m_player->queue().sync([] {});
        return m_output->render(frames);
    }
    static float peak(const std::vector<float>& v)
    {
        float p = 0.0f;
        for (float s : v)
            p = std::max(p, std::fabs(s));
        return p;
    }
    static bool allFinite(const std::vector<float>& v)
    {
        return std::all_of(v.begin(), v.end(), [](float s) { return std::isfinite(s); });
    }
    std::string sound(const std::string& name) const { return m_sounds + "/" + name; }
    void writeDc(const std::string& name, float value, size_t frames = 480)
    {
        ASSERT_TRUE(SoundFiles::write(sound(name), 48000, 1, SoundFiles::constant(frames, value)));
    }

    QTemporaryDir m_dir;
    std::string m_sounds;
    NullAudioOutput* m_output = nullptr;
    std::unique_ptr<AudioPlayer> m_player;
};

TEST_F(AudioPlayerTest, SeventeenthPlayCutsTheFirstVoice)
{
    m_player->playBuffer(dc(48000, 0.5f), 1.0f, 0.0f, 1.0f);
    for (int i = 1; i < 16; ++i)
        m_player->playBuffer(dc(48000, 0.01f), 1.0f, 0.0f, 1.0f);
    auto sixteen = render(64);
    EXPECT_NEAR(sixteen[40], (0.5f + 15 * 0.01f) * kCentre, 1e-4f);

    m_player->playBuffer(dc(48000, 0.0f), 1.0f, 0.0f, 1.0f);
    auto seventeen = render(64);
    EXPECT_NEAR(seventeen[40], 15 * 0.01f * kCentre, 1e-4f);
}

TEST_F(AudioPlayerTest, ClampsVolumeAndPanAndNeutralisesNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float rate, pan, volume, left, right;
    } cases[] = {
        {1.0f, 0.0f, 1.0f, kCentre, kCentre}, {1.0f, 0.0f, 2.0f, 1.5f * kCentre, 1.5f * kCentre},
        {1.0f, 0.0f, -1.0f, 0.0f, 0.0f},      {1.0f, -1.0f, 1.0f, 1.0f, 0.0f},
        {1.0f, 7.0f, 1.0f, 0.0f, 1.0f},       {nan, 0.0f, 1.0f, kCentre, kCentre},
        {inf, 0.0f, 1.0f, kCentre, kCentre},  {1.0f, nan, 1.0f, kCentre, kCentre},
        {1.0f, 0.0f, nan, 0.0f, 0.0f},        {1.0f, 0.0f, inf, 1.5f * kCentre, 1.5f * kCentre},
        {1.0f, -inf, 1.0f, kCentre, kCentre},
    };
    for (const auto& c : cases) {
        render(48000); // let earlier voices end
        m_player->playBuffer(dc(4800, 0.5f), c.rate, c.pan, c.volume);
        auto out = render(64);
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " pan " << c.pan << " volume " << c.volume);
        EXPECT_NEAR(out[20], 0.5f * c.left, 1e-4f);
        EXPECT_NEAR(out[21], 0.5f * c.right, 1e-4f);
    }
}

TEST_F(AudioPlayerTest, NonFiniteInputNeverPoisonsTheFiltersOrTheRoom)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    m_player->setTone(0.3f);
    m_player->setReverbMix(14.0f);
    m_player->playBuffer(dc(480, 0.5f), nan, nan, nan);
    m_player->playBuffer(dc(480, 0.5f), inf, -inf, inf);
    auto poisoned = std::make_shared<PcmBuffer>(PcmBuffer{{0.5f, nan, inf, -inf, 0.5f}, 48000, 1});
    m_player->playBuffer(poisoned, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(allFinite(render(4800)));

    m_player->playBuffer(dc(4800, 0.5f), 1.0f, 0.0f, 1.0f);
    auto after = render(2400);
    EXPECT_TRUE(allFinite(after));
    // Still sounding: a poisoned filter or room would give silence from here on.
    EXPECT_GT(after[2 * 2000], 0.5f * kCentre * 0.5f);
}

TEST_F(AudioPlayerTest, VarispeedChangesTheLength)
{
    struct Case
    {
        float rate;
        double frames;
    } cases[] = {{1.0f, 4800}, {2.0f, 2400}, {0.5f, 9600}, {0.0f, 4 * 4800}, {100.0f, 1200}};
    for (const auto& c : cases) {
        render(48000);
        m_player->playBuffer(dc(4800, 0.5f), c.rate, 0.0f, 1.0f);
        auto out = render(24000);
        size_t last = 0;
        for (size_t i = 0; i < out.size(); i += 2)
            if (out[i] > 0.01f)
                last = i / 2;
        EXPECT_NEAR(double(last + 1), c.frames, 4.0) << "rate " << c.rate;
    }
}

TEST_F(AudioPlayerTest, ToneCurveAndBypass)
{
    struct Case
    {
        float t;
        bool bypassed;
        float cutoff;
    } cases[] = {{1.0f, true, 0},        {0.98f, true, 0},        {0.5f, false, 4919.3f},
                 {0.0f, false, 2200.0f}, {-3.0f, false, 2200.0f}, {0.97f, false, 10481.5f}};
    for (const auto& c : cases) {
        m_player->setTone(c.t);
        EXPECT_EQ(m_player->isToneBypassed(), c.bypassed) << c.t;
        if (!c.bypassed) {
            EXPECT_NEAR(m_player->toneCutoff(), c.cutoff, 1.0f) << c.t;
        }
    }

    // What comes out: a 10 kHz tone passes the open filter and is damped by the dark one.
    auto tone = std::make_shared<PcmBuffer>(PcmBuffer{SoundFiles::sine(9600, 48000, 10000.0, 0.5f), 48000, 1});
    auto level = [&](float t) {
        m_player->setTone(t);
        render(48000);
        m_player->playBuffer(tone, 1.0f, 0.0f, 1.0f);
        auto out = render(4800);
        return peak(std::vector<float>(out.begin() + 2400, out.end()));
    };
    EXPECT_NEAR(level(1.0f), 0.5f * kCentre, 0.01f);
    EXPECT_LT(level(0.0f), 0.05f * 0.5f * kCentre);
}

TEST_F(AudioPlayerTest, SleepDuckScalesTheOutput)
{
    struct Case
    {
        float master;
        bool duck;
        float duckVolume, output;
    } cases[] = {{0.8f, true, 0.0f, 0.0f},
                 {0.8f, false, 0.0f, 0.8f},
                 {0.8f, true, 0.5f, 0.4f},
                 {2.0f, false, 0.0f, 1.0f},
                 {std::nanf(""), false, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        m_player->setMasterVolume(c.master);
        m_player->setDuckActive(c.duck);
        m_player->setDuckVolume(c.duckVolume);
        m_player->updateOutputVolume();
        EXPECT_FLOAT_EQ(m_player->outputVolume(), c.output);
        render(48000);
        m_player->playBuffer(dc(48000, 0.5f), 1.0f, 0.0f, 1.0f);
        auto out = render(1024);
        EXPECT_NEAR(out[2 * 1000], 0.5f * kCentre * c.output, 1e-4f);
    }
}

// The idle output renders nothing between sounds: a volume or duck change made meanwhile is in
// force from the next sound's first frame. Only a change while a voice sounds is ramped.
TEST_F(AudioPlayerTest, ASoundAfterSilenceStartsAtTheCurrentVolumeAndAChangeWhileItSoundsIsRamped)
{
    struct Case
    {
        float master;
        bool duck;
    } cases[] = {{0.1f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        m_player->setMasterVolume(1.0f);
        m_player->setDuckActive(false);
        m_player->updateOutputVolume();
        render(48000); // the last case's sound ends
        m_player->playBuffer(dc(480, 0.5f), 1.0f, 0.0f, 1.0f);
        render(1024); // this one ends too; from here the output idles and renders nothing

        m_player->setMasterVolume(c.master);
        m_player->setDuckActive(c.duck);
        m_player->setDuckVolume(0.0f);
        m_player->updateOutputVolume();
        const float volume = m_player->outputVolume();
        m_player->playBuffer(dc(48000, 0.5f), 1.0f, 0.0f, 1.0f);
        auto first = render(256);
        EXPECT_NEAR(first[0], 0.5f * kCentre * volume, 1e-4f);
        EXPECT_NEAR(first[2 * 255], 0.5f * kCentre * volume, 1e-4f);
    }

    // While the voice sounds, a change glides over one block instead of stepping.
    m_player->setDuckActive(false);
    m_player->setMasterVolume(0.5f);
    m_player->updateOutputVolume();
    auto glide = render(256);
    EXPECT_GT(glide[0], 0.0f);
    EXPECT_LT(glide[0], 0.5f * kCentre * 0.5f * 0.1f);
    EXPECT_NEAR(glide[2 * 255], 0.5f * kCentre * 0.5f, 1e-4f);
}

TEST_F(AudioPlayerTest, LoadsKitsPlaysByNameAndAnEmptyListSilencesEverything)
{
    writeDc("a.wav", 0.5f);
    writeDc("b.wav", 0.25f);
    m_player->loadSampleSets({{"kit", m_sounds, {"a.wav", "b.wav", "a.wav"}}});
    EXPECT_EQ(m_player->decodeCount(), 2u);

    m_player->playSample("kit", "a.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(render(64)[20], 0.5f * kCentre, 2e-4f);
    render(4800);
    m_player->playSample("other", "a.wav", 1.0f, 0.0f, 1.0f);
    m_player->playSample("kit", "c.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(peak(render(64)), 0.0f);

    m_player->loadSampleSets({});
    m_player->playSample("kit", "a.wav", 1.0f, 0.0f, 1.0f);
    m_player->playSample("kit", "b.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(peak(render(64)), 0.0f);
}

TEST_F(AudioPlayerTest, ReloadingUnchangedFilesDecodesNothingAndAChangedFileAgain)
{
    writeDc("a.wav", 0.5f);
    writeDc("click.wav", 0.25f);
    const std::vector<SamplePlayer::SampleSet> sets{{"one", m_sounds, {"a.wav"}}, {"two", m_sounds, {"a.wav"}}};
    m_player->loadSampleSets(sets);
    EXPECT_EQ(m_player->decodeCount(), 1u); // one file shared by two kits
    for (int i = 0; i < 5; ++i) {
        m_player->loadSampleSets(sets);
        m_player->loadMouseSamples(m_sounds, {"click.wav", "click.wav"});
    }
    EXPECT_EQ(m_player->decodeCount(), 2u);

    writeDc("a.wav", 0.125f, 960);
    struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, sound("a.wav").c_str(), later, 0), 0);
    m_player->loadSampleSets(sets);
    EXPECT_EQ(m_player->decodeCount(), 3u);
    m_player->playSample("two", "a.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(render(64)[20], 0.125f * kCentre, 2e-4f);

    m_player->playMouseSample("click.wav", 1.0f, 0.0f, 1.0f);
    render(4800);
    m_player->playMouseSample("click.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(render(64)[20], 0.25f * kCentre, 2e-4f);
}

TEST_F(AudioPlayerTest, BadFileNamesAreFailedLoadsAndTheOthersStillPlay)
{
    writeDc("good.wav", 0.5f);
    std::ofstream(sound("broken.wav")) << "RIFF nonsense";
    ASSERT_TRUE(
        SoundFiles::write(m_dir.filePath("outside.wav").toStdString(), 48000, 1, SoundFiles::constant(480, 0.9f)));
    ASSERT_EQ(::mkfifo(sound("fifo.wav").c_str(), 0600), 0);
    QDir().mkpath(QString::fromStdString(sound("folder.wav")));
    const std::vector<std::string> bad{
        "missing.wav", "broken.wav", "../outside.wav", m_dir.filePath("outside.wav").toStdString(),
        "fifo.wav",    "folder.wav", "./good.wav",     ""};
    std::vector<std::string> files = bad;
    files.push_back("good.wav");

    m_player->loadSampleSets({{"kit", m_sounds, files}}); // returns: no hang on the FIFO
    m_player->loadMouseSamples(m_sounds, files);
    for (const auto& name : bad) {
        m_player->playSample("kit", name, 1.0f, 0.0f, 1.0f);
        m_player->playMouseSample(name, 1.0f, 0.0f, 1.0f);
        EXPECT_EQ(peak(render(64)), 0.0f) << name;
    }
    m_player->playSample("kit", "good.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(render(64)[20], 0.5f * kCentre, 2e-4f);
    render(4800);
    m_player->playMouseSample("good.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(render(64)[20], 0.5f * kCentre, 2e-4f);
}

TEST_F(AudioPlayerTest, ConfigurationChangeReappliesTheVolumeAndRestartsAStoppedOutput)
{
    EXPECT_TRUE(m_output->isRunning());
    m_player->setMasterVolume(0.3f); // written without updateOutputVolume
    m_output->simulateStreamLoss();
    m_output->simulateConfigurationChange();
    m_player->queue().sync([] {});
    EXPECT_TRUE(m_output->isRunning());
    EXPECT_EQ(m_output->starts(), 2);
    EXPECT_FLOAT_EQ(m_player->outputVolume(), 0.3f);

    m_output->simulateConfigurationChange(); // running: not restarted
    m_player->queue().sync([] {});
    EXPECT_EQ(m_output->starts(), 2);
}

TEST_F(AudioPlayerTest, OutputDeviceIsSwitchedOnTheAudioQueue)
{
    m_player->setOutputDevice(std::string("alsa_output.usb"));
    m_player->queue().sync([] {});
    EXPECT_EQ(m_output->device(), std::optional<std::string>("alsa_output.usb"));
    m_player->setOutputDevice(std::nullopt);
    m_player->queue().sync([] {});
    EXPECT_EQ(m_output->device(), std::nullopt);
    EXPECT_EQ(m_output->deviceChanges(), 2);
}

// Renders 32-frame blocks back to back on its own thread, as the output's thread would.
class RenderThread
{
public:
    explicit RenderThread(NullAudioOutput& output)
        : m_thread([this, &output] {
              std::vector<float> block(2 * 32);
              // Paced so that one second of sound outlasts every play of a test, however slow
              // the producers run on a loaded machine; a flat-out loop would use it up first.
              while (!m_stop.load(std::memory_order_acquire)) {
                  output.render(block.data(), 32);
                  std::this_thread::sleep_for(std::chrono::microseconds(500));
              }
          })
    {}
    ~RenderThread() { stop(); }
    void stop()
    {
        m_stop.store(true, std::memory_order_release);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(AudioPlayerTest, PlaysFromSeveralThreadsKeepTheRotationStrictAndLoseNothing)
{
    // Fewer plays than the command queue holds, so none may be lost even if rendering lags.
    constexpr int kThreads = 4, kPlays = 50;
    std::vector<std::vector<PcmBufferPtr>> buffers(kThreads);
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPlays; ++i)
            buffers[t].push_back(dc(48000, 1e-4f * float(t * kPlays + i + 1)));

    RenderThread renderer(*m_output);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([this, &buffers, t] {
            for (const auto& buffer : buffers[t])
                m_player->playBuffer(buffer, 1.0f, 0.0f, 1.0f);
        });
    for (auto& p : producers)
        p.join();
    renderer.stop();
    render(32);                               // takes whatever the renderer left
    m_player->loadMouseSamples(m_sounds, {}); // releases what the render thread gave back

    // The last sixteen plays hold the voices; every other buffer was given back exactly once.
    // Per thread, the held ones are its latest plays.
    int held = 0;
    float expected = 0.0f;
    for (int t = 0; t < kThreads; ++t) {
        bool heldBefore = false;
        for (const auto& buffer : buffers[t]) {
            const long uses = buffer.use_count();
            ASSERT_TRUE(uses == 1 || uses == 2) << uses;
            if (uses == 2) {
                ++held;
                expected += buffer->samples[0];
                heldBefore = true;
            } else {
                EXPECT_FALSE(heldBefore) << "an older play outlived a newer one of the same thread";
            }
        }
    }
    EXPECT_EQ(held, AudioPlayer::kVoiceCount);
    EXPECT_NEAR(render(64)[40], expected * kCentre, 1e-4f);
}

TEST_F(AudioPlayerTest, LoadsReplaceBuffersSafelyWhilePlaysAreInFlight)
{
    writeDc("a.wav", 0.5f, 4800);
    writeDc("b.wav", 0.25f, 4800);
    const std::vector<SamplePlayer::SampleSet> kit{{"kit", m_sounds, {"a.wav", "b.wav"}}};

    RenderThread renderer(*m_output);
    std::atomic<bool> loading{true};
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t)
        producers.emplace_back([this, &loading, t] {
            while (loading.load(std::memory_order_acquire)) {
                if (t == 0)
                    m_player->playMouseSample("b.wav", 1.0f, 0.0f, 1.0f);
                else
                    m_player->playSample("kit", t == 1 ? "a.wav" : "b.wav", 1.0f, 0.0f, 1.0f);
                std::this_thread::yield();
            }
        });
    // Emptying the maps drops the decoded files, so each load frees buffers voices may be playing.
    for (int round = 0; round < 60; ++round) {
        m_player->loadSampleSets(round % 2 ? std::vector<SamplePlayer::SampleSet>{} : kit);
        m_player->loadMouseSamples(m_sounds,
                                   round % 2 ? std::vector<std::string>{"b.wav"} : std::vector<std::string>{});
    }
    loading.store(false, std::memory_order_release);
    for (auto& p : producers)
        p.join();
    renderer.stop();
    EXPECT_GE(m_player->decodeCount(), 60u);

    m_player->loadSampleSets(kit);
    render(48000);
    m_player->playSample("kit", "a.wav", 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(render(64)[20], 0.5f * kCentre, 2e-4f);
}

TEST(AudioPlayerStart, AnOutputThatFailsToStartIsStartedByTheNextConfigurationChange)
{
    auto output = std::make_unique<NullAudioOutput>();
    auto* out = output.get();
    out->setStartFails(true);
    AudioPlayer player(std::move(output), 0.6f);
    EXPECT_FALSE(out->isRunning());
    out->setStartFails(false);
    out->simulateConfigurationChange();
    player.queue().sync([] {});
    EXPECT_TRUE(out->isRunning());
}
} // namespace

namespace {
// While the meter line is being written, a play on another thread must still go through.
std::atomic<AudioPlayer*> g_meterPlayer{nullptr};
std::atomic<int> g_meterLines{0};
std::atomic<bool> g_playBlockedByLog{false};
void meterLineHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(QLatin1String("output peak")))
        return;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread other([done, player = g_meterPlayer.load()] {
        if (player)
            player->playBuffer(dc(480, 0.1f), 1.0f, 0.0f, 1.0f);
        *done = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!*done && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*done) {
        other.join();
    } else {
        // Stuck behind this very line: it gets through once the handler returns.
        g_playBlockedByLog = true;
        other.detach();
    }
    ++g_meterLines;
}
} // namespace

TEST_F(AudioPlayerTest, TheMeterNeverLogsWhileHoldingALockEveryPlayTakes)
{
    QLoggingCategory::setFilterRules(QStringLiteral("app.morvane.sonvyl.audio.info=true"));
    g_meterPlayer = m_player.get();
    QtMessageHandler previous = qInstallMessageHandler(meterLineHandler);
    m_player->playBuffer(dc(48000, 0.5f), 1.0f, 0.0f, 1.0f);
    render(2 * OutputMeter::kWindowFrames);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_meterLines == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    m_player->queue().sync([] {});
    g_meterPlayer = nullptr;
    ASSERT_GE(g_meterLines, 1);
    EXPECT_FALSE(g_playBlockedByLog);
}
