#include "support/doubles/NullAudioOutput.h"

#include <chrono>
#include <cstring>
#include <pthread.h>

NullAudioOutput::NullAudioOutput(Mode mode, uint32_t periodFrames)
    : m_mode(mode), m_periodFrames(periodFrames ? periodFrames : 256)
{}

NullAudioOutput::~NullAudioOutput()
{
    stop();
}

bool NullAudioOutput::start(RenderCallback callback, void* context)
{
    stop();
    {
        std::lock_guard lock(m_mutex);
        ++m_starts;
    }
    if (m_startFails.load(std::memory_order_acquire))
        return false;
    m_context.store(context, std::memory_order_relaxed);
    m_callback.store(callback, std::memory_order_release);
    m_running.store(true, std::memory_order_release);
    if (m_mode == Mode::Clock) {
        m_clockStop.store(false, std::memory_order_relaxed);
        m_clock = std::thread([this] { clockLoop(); });
    }
    return true;
}

void NullAudioOutput::stop()
{
    m_running.store(false, std::memory_order_release);
    m_clockStop.store(true, std::memory_order_release);
    if (m_clock.joinable())
        m_clock.join();
}

void NullAudioOutput::simulateStreamLoss()
{
    stop();
}

void NullAudioOutput::setDevice(const std::optional<std::string>& uid)
{
    std::lock_guard lock(m_mutex);
    m_device = uid;
    ++m_deviceChanges;
}

void NullAudioOutput::setConfigurationChangeHandler(std::function<void()> handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void NullAudioOutput::simulateConfigurationChange()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_handler;
    }
    if (handler)
        handler();
}

std::optional<std::string> NullAudioOutput::device() const
{
    std::lock_guard lock(m_mutex);
    return m_device;
}

int NullAudioOutput::deviceChanges() const
{
    std::lock_guard lock(m_mutex);
    return m_deviceChanges;
}

int NullAudioOutput::starts() const
{
    std::lock_guard lock(m_mutex);
    return m_starts;
}

void NullAudioOutput::setTap(Tap tap, void* context)
{
    m_tapContext.store(context, std::memory_order_relaxed);
    m_tap.store(tap, std::memory_order_release);
}

void NullAudioOutput::render(float* out, uint32_t frames)
{
    const RenderCallback callback = m_callback.load(std::memory_order_acquire);
    if (!isRunning() || !callback) {
        std::memset(out, 0, sizeof(float) * kChannels * frames);
        return;
    }
    callback(m_context.load(std::memory_order_relaxed), out, frames);
    if (const Tap tap = m_tap.load(std::memory_order_acquire))
        tap(m_tapContext.load(std::memory_order_relaxed), out, frames);
}

std::vector<float> NullAudioOutput::render(uint32_t frames)
{
    std::vector<float> out(size_t(frames) * kChannels);
    render(out.data(), frames);
    return out;
}

void NullAudioOutput::clockLoop()
{
    pthread_setname_np(pthread_self(), "sonvyl-nullout");
    std::vector<float> period(size_t(m_periodFrames) * kChannels);
    const auto step = std::chrono::nanoseconds(int64_t(m_periodFrames) * 1000000000 / kSampleRate);
    auto due = std::chrono::steady_clock::now();
    while (!m_clockStop.load(std::memory_order_acquire)) {
        render(period.data(), m_periodFrames);
        due += step;
        std::this_thread::sleep_until(due);
    }
}
