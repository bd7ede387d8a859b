#include "core/input/XInput2KeySource.h"

#include "core/input/LinuxKeyMap.h"
#include "platform/Log.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <vector>

namespace {

Display* openDisplay(const std::string& name)
{
    return XOpenDisplay(name.empty() ? nullptr : name.c_str());
}

// Raw events regardless of grabs arrived with XInput 2.1.
bool queryXInput(Display* display, int* opcode)
{
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error))
        return false;
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success)
        return false;
    return major > 2 || (major == 2 && minor >= 1);
}

// Xlib's default I/O error handler ends the process when a connection breaks. Our capture
// connections only end the capture; every other connection keeps the handler it had.
std::mutex g_displaysMutex;
std::vector<Display*> g_captureDisplays;
XIOErrorHandler g_previousHandler = nullptr;

int ioErrorHandler(Display* display)
{
    {
        std::lock_guard lock(g_displaysMutex);
        if (std::find(g_captureDisplays.begin(), g_captureDisplays.end(), display) != g_captureDisplays.end())
            return 0;
    }
    return g_previousHandler ? g_previousHandler(display) : 0;
}

void registerCaptureDisplay(Display* display)
{
    static std::once_flag installed;
    std::call_once(installed, [] { g_previousHandler = XSetIOErrorHandler(ioErrorHandler); });
    std::lock_guard lock(g_displaysMutex);
    g_captureDisplays.push_back(display);
}

void unregisterCaptureDisplay(Display* display)
{
    std::lock_guard lock(g_displaysMutex);
    std::erase(g_captureDisplays, display);
}

} // namespace

XInput2KeySource::XInput2KeySource(std::string displayName) : m_displayName(std::move(displayName)) {}

XInput2KeySource::~XInput2KeySource()
{
    stop();
}

bool XInput2KeySource::isAvailable(const std::string& displayName)
{
    Display* display = openDisplay(displayName);
    if (!display)
        return false;
    int opcode = 0;
    const bool available = queryXInput(display, &opcode);
    XCloseDisplay(display);
    return available;
}

bool XInput2KeySource::start(KeySink& sink, bool mouseMonitoring)
{
    if (m_thread.joinable())
        return false;
    m_display = openDisplay(m_displayName);
    if (!m_display)
        return false;
    if (!queryXInput(m_display, &m_opcode) || !m_wake.isOpen()) {
        XCloseDisplay(m_display);
        m_display = nullptr;
        return false;
    }
    // A server that goes away ends the capture, not the process.
    registerCaptureDisplay(m_display);
    XSetIOErrorExitHandler(m_display, &XInput2KeySource::connectionLost, this);
    m_sink = &sink;
    m_stopping.store(false, std::memory_order_relaxed);
    m_connectionLost = false;
    // A wake the last run's thread left unread would give this one a spurious first pass.
    m_wake.drain();
    clearEnded();
    m_mouseMonitoring.store(mouseMonitoring, std::memory_order_relaxed);
    select(mouseMonitoring);
    XSync(m_display, False);
    // From here on only the capture thread uses the connection.
    m_thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "sonvyl-eventtap");
        run();
    });
    return true;
}

void XInput2KeySource::stop()
{
    if (m_thread.joinable()) {
        m_stopping.store(true, std::memory_order_relaxed);
        m_wake.signal();
        m_thread.join();
    }
    if (m_display) {
        // Xlib (1.8.4) waits forever in XCloseDisplay on a connection that broke, so such a
        // connection is left open; it stays registered and reachable.
        if (!m_connectionLost) {
            unregisterCaptureDisplay(m_display);
            XCloseDisplay(m_display);
        }
        m_display = nullptr;
    }
}

void XInput2KeySource::setMouseMonitoring(bool on)
{
    m_mouseMonitoring.store(on, std::memory_order_relaxed);
    m_wake.signal();
}

void XInput2KeySource::connectionLost(_XDisplay*, void* self)
{
    static_cast<XInput2KeySource*>(self)->m_connectionLost = true;
}

void XInput2KeySource::select(bool mouse)
{
    // Master devices only: selecting every device would deliver each event twice (slave and master).
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    if (mouse) {
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
    }
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    XFlush(m_display);
    m_mouseSelected = mouse;
}

void XInput2KeySource::run()
{
    const int connection = ConnectionNumber(m_display);
    while (!m_stopping.load(std::memory_order_relaxed)) {
        while (!m_connectionLost && XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(m_display, cookie))
                continue;
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            deliverRaw(*m_sink, cookie->evtype, raw->detail, raw->flags, m_mouseSelected);
            XFreeEventData(m_display, cookie);
        }
        if (m_connectionLost) {
            qCCritical(lcEvents, "X connection lost — key capture ended");
            markEnded();
            return;
        }
        pollfd fds[] = {{m_wake.fd(), POLLIN, 0}, {connection, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            qCCritical(lcEvents, "X connection poll failed: %s — key capture ended", std::strerror(errno));
            markEnded();
            return;
        }
        if (fds[0].revents) {
            m_wake.drain();
            const bool mouse = m_mouseMonitoring.load(std::memory_order_relaxed);
            if (!m_stopping.load(std::memory_order_relaxed) && mouse != m_mouseSelected)
                select(mouse);
        }
    }
}

void XInput2KeySource::deliverRaw(KeySink& sink, int evtype, int detail, int flags, bool mouseMonitoring)
{
    switch (evtype) {
    case XI_RawKeyPress:
    case XI_RawKeyRelease: {
        if (evtype == XI_RawKeyPress && (flags & XIKeyRepeat))
            return;
        if (const auto keyCode = LinuxKeyMap::fromX11Keycode(detail))
            sink.keyEvent(*keyCode, evtype == XI_RawKeyPress);
        return;
    }
    case XI_RawButtonPress:
    case XI_RawButtonRelease: {
        // Buttons 4 to 7 are the scroll wheel, 0 is no button.
        if (!mouseMonitoring || detail == 0 || (detail >= 4 && detail <= 7))
            return;
        const MouseButton button = detail == 1   ? MouseButton::left
                                   : detail == 3 ? MouseButton::right
                                                 : MouseButton::other;
        sink.mouseEvent(button, evtype == XI_RawButtonPress);
        return;
    }
    default:
        qCDebug(lcEvents, "unhandled XInput2 event type=%d", evtype);
    }
}
