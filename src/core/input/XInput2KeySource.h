#pragma once

#include "core/input/KeySource.h"
#include "platform/WakeFd.h"

#include <atomic>
#include <string>
#include <thread>

struct _XDisplay;

// Raw key and button events of every master device, selected on the root window of the X
// display. Sees every key sent to the server whatever has the focus or a grab, and needs no
// privilege. Under Wayland it would only see keys typed into X clients.
class XInput2KeySource : public KeySource
{
public:
    // Empty: $DISPLAY. The source opens its own connection.
    explicit XInput2KeySource(std::string displayName = {});
    ~XInput2KeySource() override;

    bool start(KeySink& sink, bool mouseMonitoring) override;
    void stop() override;
    void setMouseMonitoring(bool on) override;
    std::string description() const override { return "XInput2 raw events"; }

    // What one raw event means, given its XI event type, detail (keycode or button) and flags.
    static void deliverRaw(KeySink& sink, int evtype, int detail, int flags, bool mouseMonitoring);

    // Whether the display can be opened and offers XInput 2.1 or later.
    static bool isAvailable(const std::string& displayName = {});

private:
    void run();
    void select(bool mouse);
    static void connectionLost(_XDisplay* display, void* self);

    std::string m_displayName;
    _XDisplay* m_display = nullptr;
    int m_opcode = 0;
    KeySink* m_sink = nullptr;
    WakeFd m_wake;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_mouseMonitoring{false};
    bool m_mouseSelected = false;
    bool m_connectionLost = false;
};
