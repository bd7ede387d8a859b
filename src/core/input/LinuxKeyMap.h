#pragma once

#include <cstdint>
#include <optional>

// Translates Linux key codes into the key-code space of the key tables: the positional virtual
// key codes 0 to 127 and the media keys as 1000 plus their type. The table is built at compile
// time and never changes, so every thread may read it.
class LinuxKeyMap
{
public:
    // `code` is an evdev code (linux/input-event-codes.h). Keys with no counterpart give nothing.
    static std::optional<int64_t> fromEvdev(int code);
    // X servers that use evdev keycodes (Xorg with libinput or evdev, Xvfb, Xwayland) offset them by 8.
    static std::optional<int64_t> fromX11Keycode(int keycode);

    // The modifiers in the key-code space: Command, Shift, Caps Lock, Option, Control and Fn.
    static bool isModifier(int64_t keyCode) { return keyCode >= 54 && keyCode <= 63; }
};
