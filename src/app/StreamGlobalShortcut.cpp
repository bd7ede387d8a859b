#include "app/StreamGlobalShortcut.h"

#include <QMetaObject>

namespace {
constexpr int64_t kKeyK = 40;
constexpr int64_t kControlLeft = 59, kControlRight = 62;
constexpr int64_t kCommandLeft = 55, kCommandRight = 54;
constexpr int64_t kShiftLeft = 56, kShiftRight = 60;
constexpr int64_t kOptionLeft = 58, kOptionRight = 61;
} // namespace

void StreamGlobalShortcut::handleKey(int64_t keyCode, bool down)
{
    int bit = -1;
    switch (keyCode) {
    case kControlLeft: bit = 0; break;
    case kControlRight: bit = 1; break;
    case kCommandLeft: bit = 2; break;
    case kCommandRight: bit = 3; break;
    case kShiftLeft: bit = 4; break;
    case kShiftRight: bit = 5; break;
    case kOptionLeft: bit = 6; break;
    case kOptionRight: bit = 7; break;
    case kKeyK: break;
    default: return;
    }
    if (bit >= 0) {
        m_held = down ? (m_held | (1u << bit)) : (m_held & ~(1u << bit));
        return;
    }
    // Exactly Ctrl and Super, as the X11 grab: Ctrl+Super+Shift+K is another shortcut.
    const bool control = m_held & 0b11, command = m_held & 0b1100, others = m_held & 0b11110000;
    if (down) {
        m_armed = control && command && !others;
        return;
    }
    if (m_armed) {
        m_armed = false;
        QMetaObject::invokeMethod(this, [this] { emit released(); }, Qt::QueuedConnection);
    }
}
