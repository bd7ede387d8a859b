#pragma once

#include "core/input/KeyEventService.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

// Records what a key service reports, as "k<code>+" / "k<code>-" and "m<button>+" / "m<button>-",
// together with the thread each call ran on.
class EventRecorder
{
public:
    void attach(KeyEventService& service)
    {
        service.setOnKeyEvent(
            [this](int64_t code, bool down) { add("k" + std::to_string(code) + (down ? "+" : "-")); });
        service.setOnMouseEvent([this](MouseButton button, bool down) {
            add("m" + std::to_string(static_cast<int>(button)) + (down ? "+" : "-"));
        });
    }

    void add(std::string event)
    {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        {
            std::lock_guard lock(m_mutex);
            m_events.push_back(std::move(event));
            m_threads.emplace_back(name);
        }
        m_changed.notify_all();
    }

    // Waits until `event` has been recorded (or a few seconds have passed) and returns everything so far.
    std::vector<std::string> waitFor(const std::string& event,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, timeout,
                           [&] { return std::find(m_events.begin(), m_events.end(), event) != m_events.end(); });
        return m_events;
    }

    std::vector<std::string> events()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    std::vector<std::string> threads()
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
        m_threads.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    std::vector<std::string> m_threads;
};
