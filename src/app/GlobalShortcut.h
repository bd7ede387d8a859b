#pragma once

#include <QObject>

// The "toggleSounds" shortcut (Ctrl+Super+K by default). `released` is emitted on the main
// thread when the combination is let go, once per press however long K is held.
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

signals:
    void released();
};
