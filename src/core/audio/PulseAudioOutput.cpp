#include "core/audio/PulseAudioOutput.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

constexpr pa_sample_spec kSpec{PA_SAMPLE_FLOAT32LE, AudioOutput::kSampleRate, AudioOutput::kChannels};
constexpr size_t kFrameBytes = sizeof(float) * AudioOutput::kChannels;

constexpr pa_usec_t kBufferUsec = 200 * PA_USEC_PER_MSEC; // silence held by the server while idle
constexpr pa_usec_t kSinkUsec = 5 * PA_USEC_PER_MSEC;     // what the sink is asked to buffer
// Each tick wakes this thread and the server, and the wake-ups are most of what typing costs: while
// a sound plays the queue is topped up every 8 ms. A key that lands mid-sound starts at the end
// of what is queued, 6 to 14 ms from the ear; a key after a pause is rewritten in at once.
constexpr pa_usec_t kTickUsec = 8 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kMinAheadUsec = 6 * PA_USEC_PER_MSEC; // queued beyond the read position while active
// A wake's rewrite lands this far after the server's read position, as the server sees it when
// the write arrives: a write delayed by a busy machine lands later, never in the past.
constexpr pa_usec_t kSeekMarginUsec = 1000;
// The stream falls idle once a whole tick rendered silence, when the end of the sound may still be
// queued: a wake before this long after that end has been read writes after it, not over it.
constexpr pa_usec_t kIdleMarginUsec = 5 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kRetryUsec = 250 * PA_USEC_PER_MSEC;
constexpr int kTicksPerTimingReport = 25;  // 200 ms
constexpr uint32_t kMaxRenderFrames = 512; // per call of the render callback
constexpr float kSilence = 1e-5f;

size_t usecToBytes(pa_usec_t usec)
{
    return pa_usec_to_bytes(usec, &kSpec) / kFrameBytes * kFrameBytes;
}

pa_time_event* newTimer(pa_threaded_mainloop* loop, pa_usec_t delay, pa_time_event_cb_t cb, void* self)
{
    struct timeval tv;
    pa_gettimeofday(&tv);
    pa_timeval_add(&tv, delay);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    return api->time_new(api, &tv, cb, self);
}

} // namespace

PulseAudioOutput::PulseAudioOutput(std::shared_ptr<PulseContext> pulse) : m_pulse(std::move(pulse))
{
    {
        PulseContext::Lock lock(*m_pulse);
        if (m_wake.isOpen() && m_pulse->mainloop()) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_pulse->mainloop());
            m_wakeEvent = api->io_new(api, m_wake.fd(), PA_IO_EVENT_INPUT, &PulseAudioOutput::wakeReadable, this);
        }
    }
    m_listenerId = m_pulse->addListener([this](PulseContext::Event event) { onPulseEvent(event); });
}

PulseAudioOutput::~PulseAudioOutput()
{
    m_pulse->removeListener(m_listenerId);
    stop();
    m_events.stop();
    {
        PulseContext::Lock lock(*m_pulse);
        if (m_retry || m_wakeEvent) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_pulse->mainloop());
            if (m_retry)
                api->time_free(m_retry);
            if (m_wakeEvent)
                api->io_free(m_wakeEvent);
            m_retry = nullptr;
            m_wakeEvent = nullptr;
        }
    }
}

bool PulseAudioOutput::start(RenderCallback callback, void* context)
{
    PulseContext::Lock lock(*m_pulse);
    m_callback = callback;
    m_callbackContext = context;
    m_wanted = true;
    if (!m_active && !m_pending && m_pulse->awaitReadyLocked()) {
        m_quietPromotion = true;
        openPending(!m_uid.has_value());
    }
    m_pulse->waitLocked([this] { return m_active || !m_pending; }, PulseContext::kRoundTripTimeout);
    if (!m_active)
        qCWarning(lcAudio, "audio output could not be started");
    return m_active != nullptr;
}

void PulseAudioOutput::stop()
{
    PulseContext::Lock lock(*m_pulse);
    m_wanted = false;
    dropAll();
}

void PulseAudioOutput::wake()
{
    m_wake.signal();
}

void PulseAudioOutput::setDevice(const std::optional<std::string>& uid)
{
    PulseContext::Lock lock(*m_pulse);
    m_uid = (uid && !uid->empty()) ? uid : std::nullopt;
    if (!m_wanted || !m_pulse->isReady())
        return;
    if (m_pending)
        dropStream(m_pending);
    if (m_active) {
        const char* device = pa_stream_get_device_name(m_active);
        const bool onIt = m_uid ? (!m_activeFollowsDefault && device && *m_uid == device) : m_activeFollowsDefault;
        if (onIt)
            return;
    }
    openPending(!m_uid.has_value());
}

void PulseAudioOutput::setConfigurationChangeHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_handler = std::move(handler);
}

bool PulseAudioOutput::isIdle() const
{
    PulseContext::Lock lock(*m_pulse);
    return m_active && m_mode == Mode::Idle;
}

std::string PulseAudioOutput::deviceName() const
{
    PulseContext::Lock lock(*m_pulse);
    const char* name = m_active ? pa_stream_get_device_name(m_active) : nullptr;
    return name ? name : std::string();
}

std::optional<uint64_t> PulseAudioOutput::latencyUsec() const
{
    PulseContext::Lock lock(*m_pulse);
    pa_usec_t usec = 0;
    int negative = 0;
    if (!m_active || pa_stream_get_latency(m_active, &usec, &negative) < 0)
        return std::nullopt;
    return negative ? 0 : usec;
}

void PulseAudioOutput::postConfigurationChange()
{
    m_events.async([this] {
        std::function<void()> handler;
        {
            std::lock_guard<std::mutex> lock(m_handlerMutex);
            handler = m_handler;
        }
        if (handler)
            handler();
    });
}

void PulseAudioOutput::onPulseEvent(PulseContext::Event event)
{
    switch (event) {
    case PulseContext::Event::Ready:
        if (m_wanted && !m_active && !m_pending)
            openPending(!m_uid.has_value());
        // A server that came back is a new configuration, whichever stream the reconnect opens.
        if (m_connectionLost) {
            m_connectionLost = false;
            postConfigurationChange();
        }
        break;
    case PulseContext::Event::Lost:
        m_connectionLost = true;
        dropAll();
        postConfigurationChange();
        break;
    case PulseContext::Event::SinkAdded:
        // The chosen device may be back: try it, and keep the current stream until it plays.
        if (m_wanted && m_uid && !m_pending) {
            const char* device = m_active ? pa_stream_get_device_name(m_active) : nullptr;
            if (!device || *m_uid != device)
                openPending(false);
        }
        postConfigurationChange();
        break;
    case PulseContext::Event::SinkRemoved:
    case PulseContext::Event::ServerChanged:
        // The server moves (or kills) a stream whose sink went away, and moves a stream that
        // follows the default when the default changes; a killed stream is reopened below.
        postConfigurationChange();
        break;
    case PulseContext::Event::SinkChanged:
    case PulseContext::Event::SourceChanged:
        break;
    }
}

void PulseAudioOutput::openPending(bool followDefault)
{
    pa_context* context = m_pulse->context();
    if (!context || !m_pulse->isReady())
        return;
    if (m_pending)
        dropStream(m_pending);
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_NAME, "Key sounds");
    pa_channel_map map;
    pa_channel_map_init_stereo(&map);
    pa_stream* stream = pa_stream_new_with_proplist(context, "Key sounds", &kSpec, &map, props);
    pa_proplist_free(props);
    if (!stream) {
        scheduleRetry();
        return;
    }
    pa_stream_set_state_callback(stream, &PulseAudioOutput::streamState, this);
    pa_stream_set_write_callback(stream, &PulseAudioOutput::streamWrite, this);
    pa_stream_set_moved_callback(stream, &PulseAudioOutput::streamMoved, this);
    pa_stream_set_underflow_callback(stream, &PulseAudioOutput::streamUnderflow, this);

    // Without latency adjustment the server gives the sink tlength - 2 * minreq of latency;
    // prebuf 0 keeps the stream playing through an underrun instead of waiting to refill (with
    // a prebuf pipewire-pulse was seen to leave a stream that ran dry silent for good).
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(usecToBytes(kBufferUsec));
    attr.minreq = uint32_t(usecToBytes((kBufferUsec - kSinkUsec) / 2));
    attr.prebuf = 0;
    attr.fragsize = uint32_t(-1);
    // Timing reports are asked for when they are needed (after a rewrite, now and then while a
    // sound plays) rather than on libpulse's own schedule, which restarts at 10 ms after every
    // rewrite: each report is a round trip that wakes this thread and the server.
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING);
    const char* device = followDefault ? nullptr : m_uid->c_str();
    if (pa_stream_connect_playback(stream, device, &attr, flags, nullptr, nullptr) < 0) {
        dropStream(stream);
        scheduleRetry();
        return;
    }
    m_pending = stream;
    m_pendingFollowsDefault = followDefault;
}

void PulseAudioOutput::dropStream(pa_stream*& stream)
{
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_moved_callback(stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

void PulseAudioOutput::dropAll()
{
    cancelTick();
    if (m_retry) {
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_pulse->mainloop());
        api->time_free(m_retry);
        m_retry = nullptr;
    }
    dropStream(m_pending);
    dropStream(m_active);
    m_mode = Mode::Idle;
    m_running.store(false, std::memory_order_release);
    m_pulse->signal();
}

void PulseAudioOutput::promotePending()
{
    cancelTick();
    dropStream(m_active);
    m_active = m_pending;
    m_pending = nullptr;
    m_activeFollowsDefault = m_pendingFollowsDefault;
    m_running.store(true, std::memory_order_release);
    // What the old stream still held is gone: carry on from the read position of the new one.
    m_mode = Mode::Idle;
    m_silentFrames = 0;
    m_audibleUntil = 0;
    requestTiming();
    beginActive();
    if (!m_quietPromotion)
        postConfigurationChange();
    m_quietPromotion = false;
    m_pulse->signal();
}

void PulseAudioOutput::streamState(pa_stream* stream, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY && stream == me->m_pending) {
        me->promotePending();
    } else if (state == PA_STREAM_FAILED) {
        const bool contextAlive = me->m_pulse->isReady();
        if (stream == me->m_pending) {
            const bool triedDevice = !me->m_pendingFollowsDefault;
            me->dropStream(me->m_pending);
            if (!contextAlive || !me->m_wanted) {
            } else if (triedDevice && !(me->m_active && me->m_activeFollowsDefault)) {
                qCInfo(lcAudio, "chosen output device is missing, playing on the default output");
                me->openPending(true);
            } else if (!me->m_active) {
                me->scheduleRetry();
            }
        } else if (stream == me->m_active) {
            me->cancelTick();
            me->dropStream(me->m_active);
            me->m_running.store(false, std::memory_order_release);
            if (contextAlive) {
                qCWarning(lcAudio, "audio stream failed: %s", pa_strerror(pa_context_errno(me->m_pulse->context())));
                me->postConfigurationChange();
                if (me->m_wanted && !me->m_pending)
                    me->scheduleRetry();
            }
        }
    }
    me->m_pulse->signal();
}

void PulseAudioOutput::streamWrite(pa_stream* stream, size_t bytes, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    if (stream == me->m_active) {
        // While active the tick decides how much is queued; the server's requests are ignored.
        // While idle nothing plays (every play wakes the stream first), so the long queue is
        // topped up with silence without running the render callback.
        if (me->m_mode == Mode::Idle)
            me->render(stream, bytes, 0, true);
    } else {
        me->render(stream, bytes, 0, true);
    }
}

void PulseAudioOutput::streamMoved(pa_stream* stream, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    if (stream == me->m_active)
        me->postConfigurationChange();
}

void PulseAudioOutput::streamUnderflow(pa_stream* stream, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    if (stream == me->m_active)
        me->m_underflows.fetch_add(1, std::memory_order_relaxed);
}

// The render path: no allocation, no lock, no log (libpulse's memory pool serves the buffers).
void PulseAudioOutput::render(pa_stream* stream, size_t bytes, int64_t seekBytes, bool silence, pa_seek_mode_t seekMode)
{
    while (bytes >= kFrameBytes) {
        void* data = nullptr;
        size_t n = bytes / kFrameBytes * kFrameBytes;
        if (pa_stream_begin_write(stream, &data, &n) < 0 || !data || n < kFrameBytes)
            return;
        n = n / kFrameBytes * kFrameBytes;
        auto* out = static_cast<float*>(data);
        const auto frames = uint32_t(n / kFrameBytes);
        bool sound = false;
        for (uint32_t done = 0; done < frames;) {
            const uint32_t count = std::min(kMaxRenderFrames, frames - done);
            float* chunk = out + size_t(done) * kChannels;
            if (m_callback && !silence)
                m_sounding = m_callback(m_callbackContext, chunk, count);
            else
                std::memset(chunk, 0, size_t(count) * kFrameBytes);
            for (uint32_t i = 0; !silence && i < count * kChannels && !sound; ++i)
                sound = !(std::fabs(chunk[i]) < kSilence); // NaN counts as sound
            done += count;
        }
        if (pa_stream_write(stream, data, n, nullptr, seekBytes, seekMode) < 0)
            return;
        seekBytes = 0;
        seekMode = PA_SEEK_RELATIVE;
        bytes -= n;
        if (sound) {
            m_silentFrames = 0;
            if (m_mode == Mode::Idle) {
                // Sound without a wake(): play it where it landed and keep the queue short from here.
                m_mode = Mode::Active;
                scheduleTick();
            }
        } else if (!silence) {
            m_silentFrames += frames;
        }
    }
}

std::optional<pa_usec_t> PulseAudioOutput::queuedAheadUsec() const
{
    pa_usec_t latency = 0;
    int negative = 0;
    if (!m_active || pa_stream_get_latency(m_active, &latency, &negative) < 0)
        return std::nullopt;
    const pa_timing_info* timing = pa_stream_get_timing_info(m_active);
    if (negative || !timing)
        return pa_usec_t(0);
    // latency = written - (read + transport - sink): what lies between the read position and the end.
    const pa_usec_t ahead = latency + timing->transport_usec;
    return ahead > timing->sink_usec ? ahead - timing->sink_usec : 0;
}

void PulseAudioOutput::beginActive()
{
    if (!m_active)
        return;
    if (m_mode == Mode::Idle) {
        m_mode = Mode::Active;
        m_silentFrames = 0;
        if (const int delay = m_lateWakeForTesting.load(std::memory_order_relaxed))
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        // Placed by the server relative to its own read position when the write arrives, not
        // to our estimate of it: however late this thread runs, the sound's start is never
        // written into the past. What is overwritten is silence: the new sound goes after the
        // end of the last one if that is still queued (late, the server has read more of it).
        const pa_usec_t now = pa_rtclock_now();
        const pa_usec_t tail = m_audibleUntil > now ? m_audibleUntil - now : 0;
        render(m_active, usecToBytes(kMinAheadUsec + kTickUsec), int64_t(usecToBytes(kSeekMarginUsec + tail)), false,
               PA_SEEK_RELATIVE_ON_READ);
        requestTiming();
    }
    scheduleTick();
}

void PulseAudioOutput::requestTiming()
{
    m_ticksSinceTiming = 0;
    if (pa_operation* op = pa_stream_update_timing_info(m_active, nullptr, nullptr))
        pa_operation_unref(op);
}

void PulseAudioOutput::tick()
{
    if (!m_active || m_mode != Mode::Active)
        return;
    // The interpolated position drifts from the sink's clock over a long sound.
    if (++m_ticksSinceTiming >= kTicksPerTimingReport)
        requestTiming();
    const pa_timing_info* timing = pa_stream_get_timing_info(m_active);
    // Under PipeWire the configured figure is the largest quantum, not what the graph runs at.
    const pa_usec_t sink = !timing ? 0 : m_pulse->serverIsPipeWire() ? timing->sink_usec : timing->configured_sink_usec;
    const pa_usec_t target = std::max(kMinAheadUsec, sink + PA_USEC_PER_MSEC) + kTickUsec;
    // Right after a rewrite the queue length is unknown until the server's next timing report
    // (slow on a busy machine): meanwhile each tick adds what a tick plays.
    const std::optional<pa_usec_t> ahead = queuedAheadUsec();
    if (ahead && *ahead < target)
        render(m_active, usecToBytes(target - *ahead));
    else if (!ahead)
        render(m_active, usecToBytes(kTickUsec)); // what one tick plays, until the report comes
    // A voice still under way may only be between two parts of its sound.
    if (ahead && !m_sounding && m_silentFrames >= usecToBytes(kTickUsec) / kFrameBytes) {
        // Back to idle: fill the server's buffer with silence (nothing is playing: no need to
        // render it) and sleep until it asks again or the next wake, which must not write over
        // the end of the sound if that is still queued.
        const pa_usec_t queued = std::max(*ahead, target);
        const pa_usec_t silent = pa_bytes_to_usec(m_silentFrames * kFrameBytes, &kSpec);
        m_audibleUntil = pa_rtclock_now() + (queued > silent ? queued - silent : 0) + kIdleMarginUsec;
        m_mode = Mode::Idle;
        cancelTick();
        render(m_active, pa_stream_writable_size(m_active), 0, true);
        return;
    }
    scheduleTick();
}

void PulseAudioOutput::scheduleTick()
{
    if (m_tick) {
        struct timeval tv;
        pa_gettimeofday(&tv);
        pa_timeval_add(&tv, kTickUsec);
        pa_threaded_mainloop_get_api(m_pulse->mainloop())->time_restart(m_tick, &tv);
        return;
    }
    m_tick = newTimer(m_pulse->mainloop(), kTickUsec, &PulseAudioOutput::tickFired, this);
}

void PulseAudioOutput::cancelTick()
{
    if (m_tick) {
        pa_threaded_mainloop_get_api(m_pulse->mainloop())->time_free(m_tick);
        m_tick = nullptr;
    }
}

void PulseAudioOutput::tickFired(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    if (event != me->m_tick)
        return;
    // A fired timer stays armed for nothing: disable it until tick() restarts it.
    api->time_restart(event, nullptr);
    me->tick();
}

void PulseAudioOutput::scheduleRetry()
{
    if (m_retry || !m_wanted)
        return;
    m_retry = newTimer(m_pulse->mainloop(), kRetryUsec, &PulseAudioOutput::retryFired, this);
}

void PulseAudioOutput::retryFired(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    api->time_free(event);
    me->m_retry = nullptr;
    if (me->m_wanted && !me->m_active && !me->m_pending)
        me->openPending(!me->m_uid.has_value());
}

void PulseAudioOutput::wakeReadable(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self)
{
    auto* me = static_cast<PulseAudioOutput*>(self);
    me->m_wake.drain();
    if (me->m_active && me->m_mode == Mode::Idle)
        me->beginActive();
}
