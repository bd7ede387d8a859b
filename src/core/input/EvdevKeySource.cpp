#include "core/input/EvdevKeySource.h"

#include "core/input/LinuxKeyMap.h"
#include "core/input/UdevInputNodes.h"
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <libudev.h>
#include <linux/input.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

struct EvdevKeySource::Device
{
    int fd = -1;
    bool keyboard = true;
    dev_t devnum = 0; // 0 for descriptors given by the caller
    KeyStateQuery query;
    KeyState down;
    // After SYN_DROPPED the kernel's queue overflowed: events up to the next SYN_REPORT are
    // incomplete and the key state is read afresh.
    bool dropping = false;
    std::vector<char> partial;
};

namespace {

bool kernelKeyState(int fd, EvdevKeySource::KeyState& down)
{
    constexpr size_t kBitsPerLong = sizeof(unsigned long) * 8;
    unsigned long bits[(KEY_CNT + kBitsPerLong - 1) / kBitsPerLong] = {};
    if (::ioctl(fd, EVIOCGKEY(sizeof bits), bits) < 0)
        return false;
    down.reset();
    for (size_t code = 0; code < KEY_CNT; ++code)
        down[code] = (bits[code / kBitsPerLong] >> (code % kBitsPerLong)) & 1UL;
    return true;
}

std::optional<MouseButton> mouseButton(int code)
{
    switch (code) {
    case BTN_LEFT:
        return MouseButton::left;
    case BTN_RIGHT:
        return MouseButton::right;
    case BTN_MIDDLE:
    case BTN_SIDE:
    case BTN_EXTRA:
    case BTN_FORWARD:
    case BTN_BACK:
    case BTN_TASK:
        return MouseButton::other;
    default:
        return std::nullopt;
    }
}

} // namespace

EvdevKeySource::EvdevKeySource(Options options) : m_options(std::move(options))
{
    if (!m_options.session)
        m_options.session = std::make_shared<LoginSession>();
}

EvdevKeySource::~EvdevKeySource()
{
    stop();
    closeAll();
}

void EvdevKeySource::addDevice(int fd, bool keyboard, KeyStateQuery query)
{
    // The capture thread reads until the descriptor runs dry, so it must never block.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    auto device = std::make_unique<Device>();
    device->fd = fd;
    device->keyboard = keyboard;
    device->query = query ? std::move(query) : KeyStateQuery(kernelKeyState);
    if (!device->query(fd, device->down))
        device->down.reset();
    m_devices.push_back(std::move(device));
}

bool EvdevKeySource::start(KeySink& sink, bool mouseMonitoring)
{
    if (m_thread.joinable())
        return false;
    m_sink = &sink;
    m_stopping.store(false, std::memory_order_relaxed);
    // A wake the last run's thread left unread would give this one a spurious first pass.
    m_wake.drain();
    clearEnded();
    m_mouseMonitoring.store(mouseMonitoring, std::memory_order_relaxed);
    m_mouseApplied = mouseMonitoring;

    if (m_options.discoverDevices) {
        m_udev = udev_new();
        if (m_udev) {
            m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
            if (m_monitor && (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr) < 0 ||
                              udev_monitor_enable_receiving(m_monitor) < 0)) {
                udev_monitor_unref(m_monitor);
                m_monitor = nullptr;
            }
            openDiscoveredDevices();
        }
    }

    const bool anyKeyboard =
        std::any_of(m_devices.begin(), m_devices.end(), [](const auto& device) { return device->keyboard; });
    if (!anyKeyboard || !m_wake.isOpen()) {
        closeAll();
        return false;
    }
    m_deviceCount.store(static_cast<int>(m_devices.size()), std::memory_order_relaxed);
    m_options.session->watchDescriptor();
    m_options.session->refresh();
    m_thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "sonvyl-eventtap");
        run();
    });
    return true;
}

void EvdevKeySource::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping.store(true, std::memory_order_relaxed);
    m_wake.signal();
    m_thread.join();
    closeAll();
}

void EvdevKeySource::setMouseMonitoring(bool on)
{
    m_mouseMonitoring.store(on, std::memory_order_relaxed);
    m_wake.signal();
}

std::string EvdevKeySource::description() const
{
    return "evdev (" + std::to_string(m_deviceCount.load(std::memory_order_relaxed)) + " devices)";
}

void EvdevKeySource::closeAll()
{
    for (auto& device : m_devices)
        ::close(device->fd);
    m_devices.clear();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

void EvdevKeySource::openDiscoveredDevices()
{
    UdevInputNodes::forEach(m_udev, false, [this](const UdevInputNodes::Node& node) {
        openNode(node);
        return true;
    });
}

void EvdevKeySource::openNode(const UdevInputNodes::Node& node)
{
    const Role role = roleOf([&node](const char* name) { return node.hasProperty(name); });
    // Mice wake us on every movement, so they are open only while their buttons are wanted.
    if (!role.keyboard && !(role.mouse && m_mouseApplied))
        return;
    const int fd = ::open(node.devnode(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info = {};
    if (::fstat(fd, &info) < 0 || std::any_of(m_devices.begin(), m_devices.end(),
                                              [&](const auto& device) { return device->devnum == info.st_rdev; })) {
        ::close(fd);
        return;
    }
    struct libevdev* evdev = nullptr;
    if (libevdev_new_from_fd(fd, &evdev) < 0 || !libevdev_has_event_type(evdev, EV_KEY)) {
        libevdev_free(evdev);
        ::close(fd);
        return;
    }
    auto device = std::make_unique<Device>();
    device->fd = fd;
    device->keyboard = role.keyboard;
    device->devnum = info.st_rdev;
    device->query = kernelKeyState;
    for (int code = 0; code < KEY_CNT; ++code)
        device->down[static_cast<size_t>(code)] = libevdev_get_event_value(evdev, EV_KEY, code) != 0;
    libevdev_free(evdev);
    m_devices.push_back(std::move(device));
}

EvdevKeySource::Role EvdevKeySource::roleOf(const std::function<bool(const char*)>& hasProperty)
{
    // ID_INPUT_KEY alone marks anything with a key: power buttons, lid switches, mice with side
    // keys. Only what udev calls a keyboard is read as one.
    return {hasProperty("ID_INPUT_KEYBOARD"), hasProperty("ID_INPUT_MOUSE") || hasProperty("ID_INPUT_TOUCHPAD")};
}

void EvdevKeySource::handleHotplug()
{
    struct udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    if (action && std::strcmp(action, "add") == 0) {
        if (const auto node = UdevInputNodes::eventNode(device))
            openNode(*node);
    } else if (action && std::strcmp(action, "remove") == 0) {
        const dev_t devnum = udev_device_get_devnum(device);
        for (size_t i = 0; i < m_devices.size(); ++i) {
            if (devnum != 0 && m_devices[i]->devnum == devnum) {
                removeDevice(i);
                break;
            }
        }
    }
    udev_device_unref(device);
    m_deviceCount.store(static_cast<int>(m_devices.size()), std::memory_order_relaxed);
}

void EvdevKeySource::applyMouseMonitoring()
{
    const bool on = m_mouseMonitoring.load(std::memory_order_relaxed);
    if (on == m_mouseApplied)
        return;
    m_mouseApplied = on;
    if (on) {
        if (m_udev)
            openDiscoveredDevices();
    } else {
        for (size_t i = m_devices.size(); i-- > 0;) {
            if (!m_devices[i]->keyboard)
                removeDevice(i);
        }
    }
    m_deviceCount.store(static_cast<int>(m_devices.size()), std::memory_order_relaxed);
}

void EvdevKeySource::run()
{
    std::vector<pollfd> fds;
    bool wasActive = m_options.session->isActive();
    while (!m_stopping.load(std::memory_order_relaxed)) {
        fds.clear();
        fds.push_back({m_wake.fd(), POLLIN, 0});
        const int sessionFd = m_options.session->watchDescriptor();
        fds.push_back({sessionFd, POLLIN, 0});
        fds.push_back({m_monitor ? udev_monitor_get_fd(m_monitor) : -1, POLLIN, 0});
        for (const auto& device : m_devices)
            fds.push_back({device->fd, POLLIN, 0});
        constexpr size_t kFirstDevice = 3;

        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            qCCritical(lcEvents, "evdev poll failed: %s — key capture ended", std::strerror(errno));
            markEnded();
            return;
        }
        if (fds[0].revents) {
            m_wake.drain();
            if (m_stopping.load(std::memory_order_relaxed))
                return;
        }
        if (fds[1].revents) {
            const bool active = m_options.session->refresh();
            if (wasActive && !active)
                m_sink->forgetHeldKeys();
            wasActive = active;
        }
        // Devices are read before hot-plug or the mouse setting change the list the poll set was built from.
        const size_t polled = std::min(fds.size() - kFirstDevice, m_devices.size());
        for (size_t i = polled; i-- > 0;) {
            if (fds[kFirstDevice + i].revents && !readDevice(*m_devices[i])) {
                removeDevice(i);
                m_deviceCount.store(static_cast<int>(m_devices.size()), std::memory_order_relaxed);
            }
        }
        if (fds[0].revents)
            applyMouseMonitoring();
        if (fds[2].revents)
            handleHotplug();
    }
}

bool EvdevKeySource::readDevice(Device& device)
{
    constexpr size_t kEventSize = sizeof(struct input_event);
    char buffer[64 * kEventSize];
    for (;;) {
        const ssize_t n = ::read(device.fd, buffer, sizeof buffer);
        if (n == 0)
            return false;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN;
        }
        // A device node returns whole records; a pipe may split them.
        device.partial.insert(device.partial.end(), buffer, buffer + n);
        size_t offset = 0;
        for (; offset + kEventSize <= device.partial.size(); offset += kEventSize) {
            struct input_event event;
            std::memcpy(&event, device.partial.data() + offset, kEventSize);
            process(device, event);
        }
        device.partial.erase(device.partial.begin(), device.partial.begin() + static_cast<ptrdiff_t>(offset));
    }
}

void EvdevKeySource::process(Device& device, const struct input_event& event)
{
    if (event.type == EV_SYN) {
        if (event.code == SYN_DROPPED) {
            device.dropping = true;
        } else if (event.code == SYN_REPORT && device.dropping) {
            device.dropping = false;
            resync(device);
        }
        return;
    }
    if (device.dropping || event.type != EV_KEY || event.code >= KEY_CNT)
        return;
    // Value 2 is the kernel's auto-repeat.
    if (event.value != 0 && event.value != 1)
        return;
    const bool down = event.value == 1;
    device.down[event.code] = down;
    deliver(event.code, down);
}

void EvdevKeySource::resync(Device& device)
{
    KeyState now;
    if (!device.query(device.fd, now))
        now.reset();
    for (int code = 0; code < KEY_CNT; ++code) {
        const auto bit = static_cast<size_t>(code);
        if (device.down[bit] != now[bit]) {
            device.down[bit] = now[bit];
            deliver(code, now[bit]);
        }
    }
}

void EvdevKeySource::deliver(int evdevCode, bool down)
{
    if (!m_options.session->isActive())
        return;
    if (const auto button = mouseButton(evdevCode)) {
        // The setting itself, not the device list that follows it a poll later: a click read in
        // the same pass as the change must already obey it.
        if (m_mouseMonitoring.load(std::memory_order_relaxed))
            m_sink->mouseEvent(*button, down);
        return;
    }
    if (const auto keyCode = LinuxKeyMap::fromEvdev(evdevCode))
        m_sink->keyEvent(*keyCode, down);
}

void EvdevKeySource::removeDevice(size_t index)
{
    Device& device = *m_devices[index];
    // Keys held on a device that went away are released as far as anyone can tell.
    for (int code = 0; code < KEY_CNT; ++code) {
        if (device.down[static_cast<size_t>(code)])
            deliver(code, false);
    }
    ::close(device.fd);
    m_devices.erase(m_devices.begin() + static_cast<ptrdiff_t>(index));
}

bool EvdevKeySource::hasReadableKeyboard()
{
    struct udev* udev = udev_new();
    if (!udev)
        return false;
    bool found = false;
    UdevInputNodes::forEach(udev, true, [&found](const UdevInputNodes::Node& node) {
        found = ::access(node.devnode(), R_OK) == 0;
        return !found;
    });
    udev_unref(udev);
    return found;
}
