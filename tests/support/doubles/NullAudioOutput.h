#pragma once

#include "core/audio/AudioOutput.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// An output with no sound server behind it. On demand, a test pulls frames with render() and
// reads what the player made; on a clock, a thread renders one period at a time at real-time
// pace and throws the frames away (benchmarks).
class NullAudioOutput final : public AudioOutput
{
public:
    enum class Mode { OnDemand, Clock };
    // Called on the rendering thread after each period with what was rendered.
    using Tap = void (*)(void* context, const float* interleavedStereo, uint32_t frames);

    explicit NullAudioOutput(Mode mode = Mode::OnDemand, uint32_t periodFrames = 256);
    ~NullAudioOutput() override;

    bool start(RenderCallback callback, void* context) override;
    void stop() override;
    bool isRunning() const override { return m_running.load(std::memory_order_acquire); }
    void setDevice(const std::optional<std::string>& uid) override;
    void setConfigurationChangeHandler(std::function<void()> handler) override;

    // On demand only: renders `frames` stereo frames into `out` on the calling thread (silence
    // when stopped). The calling thread is the render thread for that call.
    void render(float* interleavedStereo, uint32_t frames);
    std::vector<float> render(uint32_t frames);

    void setTap(Tap tap, void* context);
    uint32_t periodFrames() const { return m_periodFrames; }

    // Test controls: make start() fail, drop the stream as a lost server would, post a change.
    void setStartFails(bool fails) { m_startFails.store(fails, std::memory_order_release); }
    void simulateStreamLoss();
    void simulateConfigurationChange();
    std::optional<std::string> device() const;
    int deviceChanges() const;
    int starts() const;

private:
    void clockLoop();

    const Mode m_mode;
    const uint32_t m_periodFrames;
    std::atomic<RenderCallback> m_callback{nullptr};
    std::atomic<void*> m_context{nullptr};
    std::atomic<Tap> m_tap{nullptr};
    std::atomic<void*> m_tapContext{nullptr};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_startFails{false};
    std::atomic<bool> m_clockStop{false};
    std::thread m_clock;
    mutable std::mutex m_mutex;
    std::function<void()> m_handler;
    std::optional<std::string> m_device;
    int m_deviceChanges = 0;
    int m_starts = 0;
};
