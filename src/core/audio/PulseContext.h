#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pulse/pulseaudio.h>

// The one long-lived connection to the sound server (PulseAudio, or PipeWire through
// pipewire-pulse), on a threaded main loop that the output and the device queries share.
// When the server goes away it connects again every half second until the server is back.
//
// Threading: the loop thread runs every libpulse callback with the loop locked. Other threads
// take `Lock` before touching the context. Listeners are called on the loop thread, locked.
class PulseContext
{
public:
    enum class Event {
        Ready, // connected (first time, or again after the server came back)
        Lost,  // the connection failed; every stream of it is gone
        SinkAdded,
        SinkRemoved,
        SinkChanged,
        SourceChanged, // a source appeared, went or changed state
        ServerChanged, // the default sink or source may have changed
    };
    using Listener = std::function<void(Event)>;

    static constexpr std::chrono::milliseconds kRoundTripTimeout{500};

    // `server` empty: libpulse's own choice (PULSE_SERVER, client.conf, the user's socket).
    explicit PulseContext(std::string server = {}, std::string applicationName = "Sonvyl");
    ~PulseContext();

    PulseContext(const PulseContext&) = delete;
    PulseContext& operator=(const PulseContext&) = delete;

    // The process-wide connection, made on first use and kept while anyone holds it.
    static std::shared_ptr<PulseContext> shared();

    bool isReady() const { return m_ready.load(std::memory_order_acquire); }
    // PipeWire's pulse server reports a configured sink latency of its largest quantum, far
    // above what it really buffers; the output sizes its queue differently there.
    bool serverIsPipeWire() const { return m_pipeWire.load(std::memory_order_acquire); }
    // Waits (not on the loop thread) until connected, at most `timeout`.
    bool waitUntilReady(std::chrono::milliseconds timeout);

    int addListener(Listener listener);
    void removeListener(int id);

    // Locks the loop unless the caller already runs on it (libpulse's lock is not recursive).
    class Lock
    {
    public:
        explicit Lock(const PulseContext& context);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
        bool m_locked;
    };

    bool inLoopThread() const;
    pa_threaded_mainloop* mainloop() const { return m_loop; }
    // The live context: only under Lock, and null or not ready while the server is away.
    pa_context* context() const { return m_context; }

    // Under Lock, off the loop thread: waits until `done()` holds, the context stops being
    // ready, or `timeout` passes; true when `done()` held. Callbacks wake it with signal().
    bool waitLocked(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    void signal();

    // Under Lock, off the loop thread: runs `operation` to its end, at most `timeout`; an
    // operation still running then is cancelled (its callback never runs afterwards).
    // False when the context is not ready, the operation could not start or did not finish.
    bool finish(pa_operation* operation, std::chrono::milliseconds timeout = kRoundTripTimeout);

    // Under Lock: true when the context is ready; before the first connection attempt has ended
    // it waits for that attempt (bounded), afterwards it never waits.
    bool awaitReadyLocked();

private:
    static void stateCallback(pa_context* context, void* self);
    static void subscribeCallback(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self);
    static void reconnectCallback(pa_mainloop_api* api, pa_time_event* event, const struct timeval* tv, void* self);

    void connect();
    void dropContext();
    void scheduleReconnect();
    void notify(Event event);

    const std::string m_server;
    const std::string m_applicationName;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_time_event* m_reconnectTimer = nullptr;
    bool m_everConnected = false;
    bool m_firstAttemptEnded = false;
    bool m_shuttingDown = false;
    std::atomic<bool> m_pipeWire{false};
    std::atomic<bool> m_ready{false};

    struct Entry
    {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> m_listeners; // under Lock
    int m_nextListenerId = 1;
};
