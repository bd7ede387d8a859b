#include "desktop/X11GlobalShortcut.h"

#include "core/input/LinuxKeyMap.h"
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

// Caps Lock and Num Lock (Mod2 on nearly every layout) change the state the grab must match.
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

unsigned xModifiers(unsigned modifiers)
{
    unsigned mask = 0;
    if (modifiers & ShortcutBinding::Control)
        mask |= ControlMask;
    if (modifiers & ShortcutBinding::Alt)
        mask |= Mod1Mask;
    if (modifiers & ShortcutBinding::Shift)
        mask |= ShiftMask;
    if (modifiers & ShortcutBinding::Super)
        mask |= Mod4Mask;
    return mask;
}

// The physical key, as in the captured stream, whatever the layout types there (X keycodes are
// evdev codes + 8 on every evdev-based server). 0 for a key with no evdev code.
unsigned xKeycode(int64_t keyCode)
{
    for (int code = 0; code <= KEY_MAX; ++code) {
        if (LinuxKeyMap::fromEvdev(code) == keyCode)
            return unsigned(code + 8);
    }
    return 0;
}
} // namespace

X11GlobalShortcut::X11GlobalShortcut(QObject* parent) : GlobalShortcut(parent) {}

X11GlobalShortcut::~X11GlobalShortcut()
{
    if (!m_display)
        return;
    ungrab(binding());
    XCloseDisplay(m_display);
}

bool X11GlobalShortcut::grab(const ShortcutBinding& binding)
{
    const unsigned keycode = xKeycode(binding.keyCode);
    if (keycode == 0)
        return false;
    const unsigned modifiers = xModifiers(binding.modifiers);
    Window root = DefaultRootWindow(m_display);
    XSync(m_display, False);
    g_grabFailed = false;
    auto previous = XSetErrorHandler(onGrabError);
    for (unsigned lock : kLockVariants)
        XGrabKey(m_display, int(keycode), modifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (g_grabFailed) {
        // Some variants may have been taken before one failed: hold none of them.
        ungrab(binding);
        return false;
    }
    m_keycode = keycode;
    return true;
}

void X11GlobalShortcut::ungrab(const ShortcutBinding& binding)
{
    const unsigned keycode = xKeycode(binding.keyCode);
    if (keycode == 0)
        return;
    const unsigned modifiers = xModifiers(binding.modifiers);
    Window root = DefaultRootWindow(m_display);
    // Ungrabbing a variant held by another client is harmless: X only releases our own grabs.
    for (unsigned lock : kLockVariants)
        XUngrabKey(m_display, int(keycode), modifiers | lock, root);
    XSync(m_display, False);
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
    const bool grabbed = grab(binding());
    if (!grabbed)
        qCWarning(lcApp, "global shortcut: the combination is taken by another program");
    if (!supported)
        qCInfo(lcApp, "global shortcut: detectable auto-repeat not supported");
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11GlobalShortcut::readEvents);
    readEvents();
    return grabbed;
}

std::optional<QString> X11GlobalShortcut::rebind(const ShortcutBinding& from, const ShortcutBinding& to)
{
    // Not live yet: activate grabs whatever binding is then in force.
    if (!m_display)
        return std::nullopt;
    ungrab(from);
    if (grab(to))
        return std::nullopt;
    grab(from);
    return to.text() + QStringLiteral(" is taken by another program.");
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
