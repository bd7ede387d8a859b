#pragma once

#include "desktop/GlobalShortcut.h"

#include <atomic>

// Where no X server takes a grab (Wayland), the combination is recognised in the captured key
// stream. The key still reaches the focused program: nothing here can consume it.
class StreamGlobalShortcut final : public GlobalShortcut
{
    Q_OBJECT

public:
    using GlobalShortcut::GlobalShortcut;
    bool activate() override { return true; }
    void handleKey(int64_t keyCode, bool down) override;

private:
    // Touched only on the key-events queue.
    // One bit per held modifier: both Controls, both Supers, both Shifts, both Alts.
    unsigned m_held = 0;
    bool m_armed = false;
};
