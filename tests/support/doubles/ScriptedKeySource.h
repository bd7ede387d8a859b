#pragma once

#include "core/input/KeySource.h"

#include <atomic>

// A key source for tests: the test plays the events, on its own thread, as a backend would.
class ScriptedKeySource : public KeySource
{
public:
    explicit ScriptedKeySource(bool opens = true) : m_opens(opens) {}

    bool start(KeySink& sink, bool mouseMonitoring) override;
    void stop() override { m_sink = nullptr; }
    void setMouseMonitoring(bool on) override { m_mouseMonitoring = on; }
    std::string description() const override { return "scripted"; }

    // Raw events as a backend hands them over; mouse buttons only while monitoring is on.
    void key(int64_t keyCode, bool down);
    void mouse(MouseButton button, bool down);
    void sessionLeft();
    // Stops on its own, as a source whose connection is lost.
    void end() { markEnded(); }

    bool isRunning() const { return m_sink != nullptr; }
    bool mouseMonitoring() const { return m_mouseMonitoring; }

private:
    bool m_opens;
    KeySink* m_sink = nullptr;
    std::atomic<bool> m_mouseMonitoring{false};
};
