#pragma once

#include "desktop/ShortcutBinding.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <optional>

// The "toggleSounds" shortcut (Ctrl+Super+K unless the user recorded another). `released` is
// emitted on the main thread when the combination is let go, once per press however long the
// key is held.
class GlobalShortcut : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // True when the shortcut is live.
    virtual bool activate() = 0;
    // Key events from the capture stream, on the key-events queue. Only the stream-based
    // shortcut uses them.
    virtual void handleKey(int64_t keyCode, bool down)
    {
        (void)keyCode;
        (void)down;
    }

    // The combination in force. Any thread.
    ShortcutBinding binding() const { return unpack(m_binding.load(std::memory_order_acquire)); }
    // Main thread. Puts a new combination in force at once, or gives the reason it cannot be
    // (not a usable combination, or taken by another program); the binding in force then stays.
    std::optional<QString> setBinding(const ShortcutBinding& binding);

signals:
    void released();
    void bindingChanged();

protected:
    // Moves a live shortcut from `from` to `to`; the reason when `to` cannot be taken, after
    // `from` has been put back. The default takes anything.
    virtual std::optional<QString> rebind(const ShortcutBinding& from, const ShortcutBinding& to)
    {
        (void)from;
        (void)to;
        return std::nullopt;
    }

private:
    static uint64_t pack(const ShortcutBinding& b) { return (uint64_t(b.modifiers) << 32) | uint32_t(b.keyCode); }
    static ShortcutBinding unpack(uint64_t v) { return {unsigned(v >> 32), int64_t(uint32_t(v))}; }

    // Read by the key-events queue while the main thread may change it: one word, published whole.
    std::atomic<uint64_t> m_binding{pack(ShortcutBinding::defaultBinding())};
};
