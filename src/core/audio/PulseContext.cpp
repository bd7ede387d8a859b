#include "core/audio/PulseContext.h"

#include <cstring>

#include "platform/Log.h"

#include <sys/time.h>

namespace {

constexpr pa_usec_t kReconnectDelayUsec = 500 * PA_USEC_PER_MSEC;

struct TimeoutFlag
{
    bool fired = false;
    pa_threaded_mainloop* loop = nullptr;
};

void timeoutFired(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* flag = static_cast<TimeoutFlag*>(userdata);
    flag->fired = true;
    pa_threaded_mainloop_signal(flag->loop, 0);
}

void operationStateChanged(pa_operation*, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

} // namespace

PulseContext::PulseContext(std::string server, std::string applicationName)
    : m_server(std::move(server)), m_applicationName(std::move(applicationName))
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return;
    pa_threaded_mainloop_set_name(m_loop, "sonvyl-pulse");
    pa_threaded_mainloop_lock(m_loop);
    connect();
    if (pa_threaded_mainloop_start(m_loop) < 0)
        qCWarning(lcAudio, "sound server loop failed to start");
    pa_threaded_mainloop_unlock(m_loop);
}

PulseContext::~PulseContext()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    m_shuttingDown = true;
    if (m_reconnectTimer) {
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
        api->time_free(m_reconnectTimer);
        m_reconnectTimer = nullptr;
    }
    dropContext();
    m_ready.store(false, std::memory_order_release);
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

std::shared_ptr<PulseContext> PulseContext::shared()
{
    static std::mutex mutex;
    static std::weak_ptr<PulseContext> instance;
    std::lock_guard<std::mutex> lock(mutex);
    auto context = instance.lock();
    if (!context) {
        context = std::make_shared<PulseContext>();
        instance = context;
    }
    return context;
}

void PulseContext::dropContext()
{
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

void PulseContext::connect()
{
    dropContext();
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, m_applicationName.c_str());
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "app.morvane.sonvyl");
    // Our writes are a few kilobytes each. Through shared memory every block written comes back
    // as a release message that wakes the loop once more; sent inline over the socket it does not.
    pa_proplist_sets(props, PA_PROP_CONTEXT_FORCE_DISABLE_SHM, "true");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), m_applicationName.c_str(), props);
    pa_proplist_free(props);
    if (!m_context) {
        scheduleReconnect();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseContext::stateCallback, this);
    // Spawning a server is libpulse's business on the first attempt only; a server that went
    // away is waited for, not replaced by one of ours.
    const pa_context_flags_t flags = m_everConnected ? PA_CONTEXT_NOAUTOSPAWN : PA_CONTEXT_NOFLAGS;
    if (pa_context_connect(m_context, m_server.empty() ? nullptr : m_server.c_str(), flags, nullptr) < 0) {
        m_firstAttemptEnded = true;
        scheduleReconnect();
    }
}

void PulseContext::scheduleReconnect()
{
    if (m_shuttingDown || m_reconnectTimer)
        return;
    struct timeval tv;
    pa_gettimeofday(&tv);
    pa_timeval_add(&tv, kReconnectDelayUsec);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    m_reconnectTimer = api->time_new(api, &tv, &PulseContext::reconnectCallback, this);
}

void PulseContext::reconnectCallback(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* me = static_cast<PulseContext*>(self);
    api->time_free(event);
    me->m_reconnectTimer = nullptr;
    if (!me->m_shuttingDown)
        me->connect();
}

void PulseContext::stateCallback(pa_context* context, void* self)
{
    auto* me = static_cast<PulseContext*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        const bool again = me->m_everConnected;
        me->m_everConnected = true;
        me->m_firstAttemptEnded = true;
        me->m_ready.store(true, std::memory_order_release);
        pa_context_set_subscribe_callback(context, &PulseContext::subscribeCallback, me);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                                 PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* op = pa_context_subscribe(context, mask, nullptr, nullptr))
            pa_operation_unref(op);
        auto serverInfo = [](pa_context*, const pa_server_info* info, void* self) {
            if (info && info->server_name)
                static_cast<PulseContext*>(self)->m_pipeWire.store(std::strstr(info->server_name, "PipeWire") != nullptr,
                                                                  std::memory_order_release);
        };
        if (pa_operation* op = pa_context_get_server_info(context, serverInfo, me))
            pa_operation_unref(op);
        if (again)
            qCInfo(lcAudio, "sound server connection restored");
        me->notify(Event::Ready);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: {
        const bool wasReady = me->m_ready.exchange(false, std::memory_order_acq_rel);
        me->m_firstAttemptEnded = true;
        if (wasReady) {
            qCWarning(lcAudio, "sound server connection lost: %s", pa_strerror(pa_context_errno(context)));
            me->notify(Event::Lost);
        }
        me->scheduleReconnect();
        break;
    }
    default:
        break;
    }
    pa_threaded_mainloop_signal(me->m_loop, 0);
}

void PulseContext::subscribeCallback(pa_context*, pa_subscription_event_type_t type, uint32_t, void* self)
{
    auto* me = static_cast<PulseContext*>(self);
    const unsigned facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const unsigned kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    switch (facility) {
    case PA_SUBSCRIPTION_EVENT_SINK:
        me->notify(kind == PA_SUBSCRIPTION_EVENT_NEW      ? Event::SinkAdded
                   : kind == PA_SUBSCRIPTION_EVENT_REMOVE ? Event::SinkRemoved
                                                          : Event::SinkChanged);
        break;
    case PA_SUBSCRIPTION_EVENT_SOURCE:
        me->notify(Event::SourceChanged);
        break;
    case PA_SUBSCRIPTION_EVENT_SERVER:
        me->notify(Event::ServerChanged);
        break;
    default:
        break;
    }
}

void PulseContext::notify(Event event)
{
    // A listener may remove itself or another one while being called: look each one up anew.
    std::vector<int> ids;
    ids.reserve(m_listeners.size());
    for (const Entry& entry : m_listeners)
        ids.push_back(entry.id);
    for (int id : ids) {
        std::shared_ptr<Listener> listener;
        for (const Entry& entry : m_listeners) {
            if (entry.id == id)
                listener = entry.listener;
        }
        if (listener)
            (*listener)(event);
    }
}

int PulseContext::addListener(Listener listener)
{
    Lock lock(*this);
    const int id = m_nextListenerId++;
    m_listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void PulseContext::removeListener(int id)
{
    Lock lock(*this);
    std::erase_if(m_listeners, [id](const Entry& entry) { return entry.id == id; });
}

bool PulseContext::inLoopThread() const
{
    return m_loop && pa_threaded_mainloop_in_thread(m_loop);
}

PulseContext::Lock::Lock(const PulseContext& context)
    : m_loop(context.m_loop), m_locked(context.m_loop && !context.inLoopThread())
{
    if (m_locked)
        pa_threaded_mainloop_lock(m_loop);
}

PulseContext::Lock::~Lock()
{
    if (m_locked)
        pa_threaded_mainloop_unlock(m_loop);
}

void PulseContext::signal()
{
    if (m_loop)
        pa_threaded_mainloop_signal(m_loop, 0);
}

bool PulseContext::waitLocked(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    if (done())
        return true;
    if (!m_loop || inLoopThread())
        return false;
    TimeoutFlag flag{false, m_loop};
    struct timeval tv;
    pa_gettimeofday(&tv);
    pa_timeval_add(&tv, pa_usec_t(timeout.count()) * PA_USEC_PER_MSEC);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    pa_time_event* timer = api->time_new(api, &tv, &timeoutFired, &flag);
    bool ok = false;
    while (!(ok = done()) && !flag.fired)
        pa_threaded_mainloop_wait(m_loop);
    api->time_free(timer);
    return ok;
}

bool PulseContext::awaitReadyLocked()
{
    if (isReady())
        return true;
    // Only the very first connection is waited for: a server that went away answers "no" at once.
    if (m_firstAttemptEnded)
        return false;
    return waitLocked([this] { return isReady() || m_firstAttemptEnded; }, kRoundTripTimeout) && isReady();
}

bool PulseContext::waitUntilReady(std::chrono::milliseconds timeout)
{
    Lock lock(*this);
    return waitLocked([this] { return isReady(); }, timeout);
}

bool PulseContext::finish(pa_operation* operation, std::chrono::milliseconds timeout)
{
    if (!operation)
        return false;
    pa_operation_set_state_callback(operation, &operationStateChanged, m_loop);
    waitLocked([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, timeout);
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    const bool ok = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    pa_operation_set_state_callback(operation, nullptr, nullptr);
    pa_operation_unref(operation);
    return ok;
}
