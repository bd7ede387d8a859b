#pragma once

#include "core/input/KeySource.h"
#include "core/input/LoginSession.h"
#include "core/input/UdevInputNodes.h"
#include "platform/WakeFd.h"

#include <atomic>
#include <bitset>
#include <functional>
#include <linux/input-event-codes.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct udev;
struct udev_monitor;

// Keyboards (and, while mouse monitoring is on, mice) read from /dev/input through the kernel's
// event interface. Works under Wayland and on the console; needs read access to the nodes (the
// "input" group). Devices are never grabbed, so every other program still sees every event.
// The kernel delivers the keys of every session on the seat, so nothing is delivered while our
// own login session is in the background.
class EvdevKeySource : public KeySource
{
public:
    using KeyState = std::bitset<KEY_CNT>;
    // Reads which keys are down now; false when the device cannot tell.
    using KeyStateQuery = std::function<bool(int fd, KeyState& down)>;

    struct Options
    {
        // Find devices through udev and follow hot-plug.
        bool discoverDevices = true;
        // Null: the session of this process.
        std::shared_ptr<LoginSession> session;
    };

    explicit EvdevKeySource(Options options);
    ~EvdevKeySource() override;

    // Reads input_event records from `fd`, which the source takes over (a device node, or a pipe
    // in tests). Call before start. Without `query` the kernel is asked (EVIOCGKEY).
    void addDevice(int fd, bool keyboard = true, KeyStateQuery query = {});

    bool start(KeySink& sink, bool mouseMonitoring) override;
    void stop() override;
    void setMouseMonitoring(bool on) override;
    std::string description() const override;

    // Whether at least one keyboard node is readable by this process.
    static bool hasReadableKeyboard();

    // How a node is read, from its udev properties.
    struct Role
    {
        bool keyboard = false;
        bool mouse = false;
    };
    static Role roleOf(const std::function<bool(const char* property)>& hasProperty);

private:
    struct Device;

    void run();
    void openDiscoveredDevices();
    void openNode(const UdevInputNodes::Node& node);
    void handleHotplug();
    void applyMouseMonitoring();
    bool readDevice(Device& device);
    void process(Device& device, const struct input_event& event);
    void resync(Device& device);
    void deliver(int evdevCode, bool down);
    void removeDevice(size_t index);
    void closeAll();

    Options m_options;
    KeySink* m_sink = nullptr;
    std::vector<std::unique_ptr<Device>> m_devices;
    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
    WakeFd m_wake;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_mouseMonitoring{false};
    bool m_mouseApplied = false;
    std::atomic<int> m_deviceCount{0};
};
