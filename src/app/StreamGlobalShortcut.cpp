#include "app/StreamGlobalShortcut.h"

#include <QMetaObject>

namespace {
constexpr int64_t kKeyK = 40;
constexpr int64_t kControlLeft = 59, kControlRight = 62;
constexpr int64_t kCommandLeft = 55, kCommandRight = 54;
} // namespace

void StreamGlobalShortcut::handleKey(int64_t keyCode, bool down)
{
    switch (keyCode) {
    case kControlLeft: m_control[0] = down; return;
    case kControlRight: m_control[1] = down; return;
    case kCommandLeft: m_command[0] = down; return;
    case kCommandRight: m_command[1] = down; return;
    case kKeyK: break;
    default: return;
    }
    bool held = (m_control[0] || m_control[1]) && (m_command[0] || m_command[1]);
    if (down) {
        m_armed = held;
        return;
    }
    if (m_armed) {
        m_armed = false;
        QMetaObject::invokeMethod(this, [this] { emit released(); }, Qt::QueuedConnection);
    }
}
