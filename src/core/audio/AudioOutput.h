#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The sound server seam of the player: one stereo 48 kHz float stream that pulls frames from
// the render callback. `PulseAudioOutput` is the real one, `NullAudioOutput` renders on a clock
// or on demand for tests and benchmarks.
class AudioOutput
{
public:
    // Called on the output's real-time thread: fill `frames` interleaved stereo frames, and say
    // whether a sound is still under way (it may go on after a silent stretch without a new
    // play). It must not lock, allocate, free, log or wait.
    using RenderCallback = bool (*)(void* context, float* interleavedStereo, uint32_t frames);

    static constexpr uint32_t kSampleRate = 48000;
    static constexpr uint32_t kChannels = 2;

    virtual ~AudioOutput() = default;

    // Starts (or restarts) the stream; false when it could not be started.
    virtual bool start(RenderCallback callback, void* context) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // Tells the output that the render callback has new sound to give (call it after queuing a
    // playback). An output that keeps a long buffer of silence while idle re-renders from the
    // playing position at once, so the first sound after a pause is as fast as any other. Never
    // blocks, never allocates; callable from any thread.
    virtual void wake() {}

    // Moves the stream to the device with this uid (sink name); nothing or an unknown uid means
    // the system's default output.
    virtual void setDevice(const std::optional<std::string>& uid) = 0;

    // Called (on any thread) when the device set or the server changed and the stream was
    // re-established or lost; the player re-applies its volume and restarts if needed.
    virtual void setConfigurationChangeHandler(std::function<void()> handler) = 0;
};
