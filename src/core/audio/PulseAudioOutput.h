#pragma once

#include "core/audio/AudioOutput.h"
#include "core/audio/PulseContext.h"
#include "platform/SerialQueue.h"
#include "platform/WakeFd.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The real output: one PulseAudio playback stream (48 kHz stereo float) on a connection and
// loop of its own (device queries elsewhere never hold up a sound), kept running for the whole
// run so the server never suspends the sink.
//
// Idle cost and first-key latency pull apart, so the stream runs in two modes. Idle: the
// server holds up to 200 ms of rendered silence and asks for more about ten times a second.
// Active (from wake() until a tick renders only silence, just after the sound ends): the
// not-yet-played silence is rewritten from just after the server's read position, and an 8 ms
// tick keeps only a few ms queued ahead. The sink itself is asked for a 5 ms latency
// (tlength - 2 * minreq, as the server computes it).
//
// The render callback runs on the output's sound server loop thread ("sonvyl-pulse").
class PulseAudioOutput final : public AudioOutput
{
public:
    explicit PulseAudioOutput(std::shared_ptr<PulseContext> pulse = std::make_shared<PulseContext>());
    ~PulseAudioOutput() override;

    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    bool start(RenderCallback callback, void* context) override;
    void stop() override;
    bool isRunning() const override { return m_running.load(std::memory_order_acquire); }
    void wake() override;
    void setDevice(const std::optional<std::string>& uid) override;
    void setConfigurationChangeHandler(std::function<void()> handler) override;

    // The sink the stream plays on now; empty when there is no stream.
    std::string deviceName() const;
    // The server's estimate of the time from the last written frame to the ear.
    std::optional<uint64_t> latencyUsec() const;
    // Times the server ran out of data while the stream played (diagnostics, benchmarks).
    uint32_t underflows() const { return m_underflows.load(std::memory_order_relaxed); }
    // True while the stream holds a long queue of silence and waits for a wake.
    bool isIdle() const;
    // Tests: the loop thread sleeps this long before a wake's write, as on a busy machine.
    void setLateWakeForTesting(std::chrono::microseconds delay) { m_lateWakeForTesting.store(int(delay.count())); }

private:
    enum class Mode { Idle, Active };

    static void streamState(pa_stream* stream, void* self);
    static void streamWrite(pa_stream* stream, size_t bytes, void* self);
    static void streamMoved(pa_stream* stream, void* self);
    static void streamUnderflow(pa_stream* stream, void* self);
    static void tickFired(pa_mainloop_api* api, pa_time_event* event, const struct timeval* tv, void* self);
    static void retryFired(pa_mainloop_api* api, pa_time_event* event, const struct timeval* tv, void* self);
    static void wakeReadable(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* self);

    // All of these run with the loop locked.
    void onPulseEvent(PulseContext::Event event);
    void openPending(bool followDefault);
    void dropStream(pa_stream*& stream);
    void dropAll();
    void promotePending();
    // Writes `bytes` from the render callback (or silence), the first write `seekBytes` away.
    void render(pa_stream* stream, size_t bytes, int64_t seekBytes = 0, bool silence = false,
                pa_seek_mode_t seekMode = PA_SEEK_RELATIVE);
    void beginActive();
    void requestTiming();
    void tick();
    void scheduleTick();
    void cancelTick();
    void scheduleRetry();
    std::optional<pa_usec_t> queuedAheadUsec() const;
    void postConfigurationChange();

    const std::shared_ptr<PulseContext> m_pulse;
    int m_listenerId = 0;

    // Under the loop lock.
    RenderCallback m_callback = nullptr;
    void* m_callbackContext = nullptr;
    bool m_wanted = false;
    bool m_quietPromotion = false;
    bool m_connectionLost = false;
    std::optional<std::string> m_uid;
    pa_stream* m_active = nullptr;
    pa_stream* m_pending = nullptr;
    bool m_activeFollowsDefault = true;
    bool m_pendingFollowsDefault = true;
    Mode m_mode = Mode::Idle;
    uint64_t m_silentFrames = 0;
    bool m_sounding = false;      // the render callback's last word: a sound is still under way
    pa_usec_t m_audibleUntil = 0; // when the last sound's end has surely been read (pa_rtclock_now)
    int m_ticksSinceTiming = 0;
    pa_time_event* m_tick = nullptr;
    pa_time_event* m_retry = nullptr;
    pa_io_event* m_wakeEvent = nullptr;

    WakeFd m_wake;
    std::atomic<bool> m_running{false};
    std::atomic<uint32_t> m_underflows{0};
    std::atomic<int> m_lateWakeForTesting{0};

    std::mutex m_handlerMutex;
    std::function<void()> m_handler;
    // Configuration changes are delivered off the loop thread so the handler may call back in.
    SerialQueue m_events{"app.morvane.sonvyl.audio.output", "sonvyl-pulseev"};
};
