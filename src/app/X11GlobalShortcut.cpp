#include "app/X11GlobalShortcut.h"

#include "platform/Log.h"

#include <QSocketNotifier>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <linux/input-event-codes.h>

namespace {
bool g_grabFailed = false;

int onGrabError(Display*, XErrorEvent* event)
{
    if (event->error_code == BadAccess)
        g_grabFailed = true;
    return 0;
}

constexpr unsigned kModifiers = ControlMask | Mod4Mask;
// Caps Lock and Num Lock (Mod2 on nearly every layout) change the state the grab must match.
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
} // namespace

X11GlobalShortcut::X11GlobalShortcut(QObject* parent) : GlobalShortcut(parent) {}

X11GlobalShortcut::~X11GlobalShortcut()
{
    if (!m_display)
        return;
    Window root = DefaultRootWindow(m_display);
    for (unsigned lock : kLockVariants)
        XUngrabKey(m_display, int(m_keycode), kModifiers | lock, root);
    XCloseDisplay(m_display);
}

bool X11GlobalShortcut::activate()
{
    if (m_display)
        return true;
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        qCWarning(lcApp, "global shortcut: no X display");
        return false;
    }
    Bool supported = False;
    XkbSetDetectableAutoRepeat(m_display, True, &supported);
    // The physical K key, as in the captured stream, whatever the layout types there
    // (X keycodes are evdev codes + 8 on every evdev-based server).
    m_keycode = KEY_K + 8;
    Window root = DefaultRootWindow(m_display);
    XSync(m_display, False);
    g_grabFailed = false;
    auto previous = XSetErrorHandler(onGrabError);
    for (unsigned lock : kLockVariants)
        XGrabKey(m_display, int(m_keycode), kModifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (g_grabFailed)
        qCWarning(lcApp, "global shortcut: the combination is taken by another program");
    if (!supported)
        qCInfo(lcApp, "global shortcut: detectable auto-repeat not supported");
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11GlobalShortcut::readEvents);
    readEvents();
    return !g_grabFailed;
}

void X11GlobalShortcut::readEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == KeyRelease && event.xkey.keycode == m_keycode)
            emit released();
    }
}
