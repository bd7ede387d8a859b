#include "core/input/LinuxKeyMap.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

TEST(LinuxKeyMap, TranslatesByPositionAndDropsKeysWithoutCounterpart)
{
    struct Case
    {
        int evdev;
        std::optional<int64_t> keyCode;
    };
    const Case cases[] = {
        {KEY_A, 0},
        {KEY_Q, 12},
        {KEY_5, 23},
        {KEY_6, 22},
        {KEY_SPACE, 49},
        {KEY_ENTER, 36},
        {KEY_KPENTER, 76},
        {KEY_BACKSPACE, 51},
        {KEY_DELETE, 117},
        {KEY_ESC, 53},
        {KEY_GRAVE, 50},
        {KEY_102ND, 10},
        {KEY_LEFTMETA, 55},
        {KEY_RIGHTMETA, 54},
        {KEY_LEFTALT, 58},
        {KEY_RIGHTALT, 61},
        {KEY_LEFTCTRL, 59},
        {KEY_RIGHTCTRL, 62},
        {KEY_LEFTSHIFT, 56},
        {KEY_RIGHTSHIFT, 60},
        {KEY_CAPSLOCK, 57},
        {KEY_FN, 63},
        {KEY_F1, 122},
        {KEY_F5, 96},
        {KEY_F12, 111},
        {KEY_F13, 105},
        {KEY_SYSRQ, 105},
        {KEY_LEFT, 123},
        {KEY_UP, 126},
        {KEY_KP0, 82},
        {KEY_KP9, 92},
        {KEY_NUMLOCK, 71},
        {KEY_VOLUMEUP, 1000},
        {KEY_VOLUMEDOWN, 1001},
        {KEY_BRIGHTNESSUP, 1002},
        {KEY_MUTE, 1007},
        {KEY_PLAYPAUSE, 1016},
        {KEY_NEXTSONG, 1017},
        {KEY_PREVIOUSSONG, 1018},
        {KEY_KBDILLUMUP, 1021},
        {KEY_KBDILLUMDOWN, 1022},
        // No counterpart: eject (a media type not reported), programmable keys, mouse buttons, out of range.
        {KEY_EJECTCD, std::nullopt},
        {KEY_PROG1, std::nullopt},
        {BTN_LEFT, std::nullopt},
        {0, std::nullopt},
        {-1, std::nullopt},
        {KEY_MAX + 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinuxKeyMap::fromEvdev(c.evdev), c.keyCode) << c.evdev;
    // X11 keycodes are evdev codes plus 8: 38 is A, 123 is volume up.
    EXPECT_EQ(LinuxKeyMap::fromX11Keycode(38), 0);
    EXPECT_EQ(LinuxKeyMap::fromX11Keycode(123), 1000);
    EXPECT_EQ(LinuxKeyMap::fromX11Keycode(8), std::nullopt);
}
