#include "desktop/StreamGlobalShortcut.h"

#include <QMetaObject>

namespace {
constexpr int64_t kControlLeft = 59, kControlRight = 62;
constexpr int64_t kCommandLeft = 55, kCommandRight = 54;
constexpr int64_t kShiftLeft = 56, kShiftRight = 60;
constexpr int64_t kOptionLeft = 58, kOptionRight = 61;

// The modifiers a set of held keys amounts to (bits: both Controls, both Supers, both Shifts,
// both Alts).
unsigned modifiersOf(unsigned held)
{
    unsigned m = 0;
    if (held & 0b11)
        m |= ShortcutBinding::Control;
    if (held & 0b1100)
        m |= ShortcutBinding::Super;
    if (held & 0b110000)
        m |= ShortcutBinding::Shift;
    if (held & 0b11000000)
        m |= ShortcutBinding::Alt;
    return m;
}
} // namespace

void StreamGlobalShortcut::handleKey(int64_t keyCode, bool down)
{
    int bit = -1;
    switch (keyCode) {
    case kControlLeft:
        bit = 0;
        break;
    case kControlRight:
        bit = 1;
        break;
    case kCommandLeft:
        bit = 2;
        break;
    case kCommandRight:
        bit = 3;
        break;
    case kShiftLeft:
        bit = 4;
        break;
    case kShiftRight:
        bit = 5;
        break;
    case kOptionLeft:
        bit = 6;
        break;
    case kOptionRight:
        bit = 7;
        break;
    default:
        break;
    }
    if (bit >= 0) {
        m_held = down ? (m_held | (1u << bit)) : (m_held & ~(1u << bit));
        return;
    }
    const ShortcutBinding combination = binding();
    if (keyCode != combination.keyCode)
        return;
    // Exactly the binding's modifiers, as the X11 grab: Ctrl+Super+Shift+K is another shortcut.
    if (down) {
        m_armed = modifiersOf(m_held) == combination.modifiers;
        return;
    }
    if (m_armed) {
        m_armed = false;
        QMetaObject::invokeMethod(
            this, [this] { emit released(); }, Qt::QueuedConnection);
    }
}
