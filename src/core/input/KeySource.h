#pragma once

#include "core/input/KeySink.h"

#include <atomic>
#include <string>

enum class KeyBackend { xinput2, evdev };

// One global source of key and mouse-button events. A source never changes or consumes what it
// reads; it reads on its own thread and hands each event to the sink in the order it saw them.
class KeySource
{
public:
    virtual ~KeySource() = default;

    // Opens the source and starts its thread; false when it cannot be opened. Mouse buttons reach
    // the sink only while `mouseMonitoring` is on.
    virtual bool start(KeySink& sink, bool mouseMonitoring) = 0;
    // Joins every thread it started; the sink is not called afterwards. Safe to call twice.
    virtual void stop() = 0;
    virtual void setMouseMonitoring(bool on) = 0;
    // For the log: "XInput2 raw events", "evdev (2 devices)".
    virtual std::string description() const = 0;

    // True once the source has stopped on its own (its connection lost, its poll failed): it
    // delivers nothing more until it is started again.
    bool hasEnded() const { return m_ended.load(std::memory_order_acquire); }

protected:
    void markEnded() { m_ended.store(true, std::memory_order_release); }
    void clearEnded() { m_ended.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_ended{false};
};
