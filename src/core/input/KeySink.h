#pragma once

#include "core/input/MouseButton.h"

#include <cstdint>

// What a key source hands its events to. Called on the source's own thread; implementations only
// record and enqueue, never block.
class KeySink
{
public:
    virtual ~KeySink() = default;

    // A press or release of a key in the key-code space. Sources drop auto-repeats themselves.
    virtual void keyEvent(int64_t keyCode, bool down) = 0;
    virtual void mouseEvent(MouseButton button, bool down) = 0;
    // The source can no longer tell which keys are held (our session went to the background, so
    // their releases will not be seen): forget them without reporting anything.
    virtual void forgetHeldKeys() = 0;
};
