#pragma once

#include "core/input/KeySink.h"
#include "core/input/KeySource.h"
#include "core/input/MouseButton.h"
#include "platform/SerialQueue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

// Observes every key press and release on the desktop (and mouse buttons on request) and reports
// each physical press once, in order, on the key-events queue. Never looks at characters.
class KeyEventService : private KeySink
{
public:
    using KeyCallback = std::function<void(int64_t keyCode, bool down)>;
    using MouseCallback = std::function<void(MouseButton button, bool down)>;
    using SourceFactory = std::function<std::unique_ptr<KeySource>(KeyBackend)>;

    // The real sources, chosen by the session type.
    static std::shared_ptr<KeyEventService> create();
    static std::shared_ptr<KeyEventService> create(SourceFactory factory, std::string_view sessionType);
    ~KeyEventService() override;

    KeyEventService(const KeyEventService&) = delete;
    KeyEventService& operator=(const KeyEventService&) = delete;

    // Set both before the first start; they run on the key-events queue.
    void setOnKeyEvent(KeyCallback callback) { m_callbacks->onKeyEvent = std::move(callback); }
    void setOnMouseEvent(MouseCallback callback) { m_callbacks->onMouseEvent = std::move(callback); }

    void start();
    void stop();
    void setMouseMonitoring(bool on);

    // False once the source has ended on its own, though start() was the last call.
    bool isRunning() const { return m_source != nullptr && !m_source->hasEnded(); }
    SerialQueue& queue() { return m_queue; }

    // The backends to try, best first. XInput2 only sees keys sent to X clients, so it is never
    // the first choice outside an X11 session, whatever DISPLAY says.
    static std::vector<KeyBackend> backendOrder(std::string_view sessionType);
    static const char* backendName(KeyBackend backend);

private:
    KeyEventService(SourceFactory factory, std::vector<KeyBackend> order);

    void keyEvent(int64_t keyCode, bool down) override;
    void mouseEvent(MouseButton button, bool down) override;
    void forgetHeldKeys() override;

    void emitKey(int64_t keyCode, bool down);

    SourceFactory m_factory;
    std::vector<KeyBackend> m_order;
    // Queued blocks hold these weakly rather than the service itself, so that the service is never
    // destroyed on its own queue's thread.
    struct Callbacks
    {
        KeyCallback onKeyEvent;
        MouseCallback onMouseEvent;
    };
    std::shared_ptr<Callbacks> m_callbacks = std::make_shared<Callbacks>();
    std::unique_ptr<KeySource> m_source;
    std::atomic<bool> m_mouseMonitoring{false};

    // Held only for the set operation itself, never while enqueueing or calling back.
    std::mutex m_stateLock;
    std::unordered_set<int64_t> m_pressedKeys;
    std::unordered_set<int64_t> m_pressedModifiers;

    SerialQueue m_queue{"app.morvane.sonvyl.keyevents", "sonvyl-keyev"};
};
