#include "core/input/LinuxKeyMap.h"

#include <array>
#include <linux/input-event-codes.h>

namespace {

struct Row
{
    int evdev;
    int16_t keyCode;
};

// Keys by position, so that kits keep their meaning across platforms. Super acts as Command and
// Alt as Option, as they do in shortcuts.
constexpr Row kRows[] = {
    {KEY_A, 0},
    {KEY_S, 1},
    {KEY_D, 2},
    {KEY_F, 3},
    {KEY_H, 4},
    {KEY_G, 5},
    {KEY_Z, 6},
    {KEY_X, 7},
    {KEY_C, 8},
    {KEY_V, 9},
    {KEY_102ND, 10},
    {KEY_B, 11},
    {KEY_Q, 12},
    {KEY_W, 13},
    {KEY_E, 14},
    {KEY_R, 15},
    {KEY_Y, 16},
    {KEY_T, 17},
    {KEY_1, 18},
    {KEY_2, 19},
    {KEY_3, 20},
    {KEY_4, 21},
    {KEY_6, 22},
    {KEY_5, 23},
    {KEY_EQUAL, 24},
    {KEY_9, 25},
    {KEY_7, 26},
    {KEY_MINUS, 27},
    {KEY_8, 28},
    {KEY_0, 29},
    {KEY_RIGHTBRACE, 30},
    {KEY_O, 31},
    {KEY_U, 32},
    {KEY_LEFTBRACE, 33},
    {KEY_I, 34},
    {KEY_P, 35},
    {KEY_ENTER, 36},
    {KEY_L, 37},
    {KEY_J, 38},
    {KEY_APOSTROPHE, 39},
    {KEY_K, 40},
    {KEY_SEMICOLON, 41},
    {KEY_BACKSLASH, 42},
    {KEY_COMMA, 43},
    {KEY_SLASH, 44},
    {KEY_N, 45},
    {KEY_M, 46},
    {KEY_DOT, 47},
    {KEY_TAB, 48},
    {KEY_SPACE, 49},
    {KEY_GRAVE, 50},
    {KEY_BACKSPACE, 51},
    {KEY_ESC, 53},
    {KEY_RIGHTMETA, 54},
    {KEY_LEFTMETA, 55},
    {KEY_LEFTSHIFT, 56},
    {KEY_CAPSLOCK, 57},
    {KEY_LEFTALT, 58},
    {KEY_LEFTCTRL, 59},
    {KEY_RIGHTSHIFT, 60},
    {KEY_RIGHTALT, 61},
    {KEY_RIGHTCTRL, 62},
    {KEY_FN, 63},
    {KEY_F1, 122},
    {KEY_F2, 120},
    {KEY_F3, 99},
    {KEY_F4, 118},
    {KEY_F5, 96},
    {KEY_F6, 97},
    {KEY_F7, 98},
    {KEY_F8, 100},
    {KEY_F9, 101},
    {KEY_F10, 109},
    {KEY_F11, 103},
    {KEY_F12, 111},
    {KEY_F13, 105},
    {KEY_F14, 107},
    {KEY_F15, 113},
    {KEY_F16, 106},
    {KEY_F17, 64},
    {KEY_F18, 79},
    {KEY_F19, 80},
    {KEY_F20, 90},
    // PC keys that sit where a Mac keyboard has F13 to F15.
    {KEY_SYSRQ, 105},
    {KEY_SCROLLLOCK, 107},
    {KEY_PAUSE, 113},
    {KEY_INSERT, 114},
    {KEY_COMPOSE, 110},
    {KEY_HOME, 115},
    {KEY_PAGEUP, 116},
    {KEY_DELETE, 117},
    {KEY_END, 119},
    {KEY_PAGEDOWN, 121},
    {KEY_LEFT, 123},
    {KEY_RIGHT, 124},
    {KEY_DOWN, 125},
    {KEY_UP, 126},
    {KEY_KPENTER, 76},
    {KEY_NUMLOCK, 71},
    {KEY_CLEAR, 71},
    {KEY_KPDOT, 65},
    {KEY_KPASTERISK, 67},
    {KEY_KPPLUS, 69},
    {KEY_KPSLASH, 75},
    {KEY_KPMINUS, 78},
    {KEY_KPEQUAL, 81},
    {KEY_KP0, 82},
    {KEY_KP1, 83},
    {KEY_KP2, 84},
    {KEY_KP3, 85},
    {KEY_KP4, 86},
    {KEY_KP5, 87},
    {KEY_KP6, 88},
    {KEY_KP7, 89},
    {KEY_KP8, 91},
    {KEY_KP9, 92},
    // Japanese and Korean keyboards.
    {KEY_YEN, 93},
    {KEY_RO, 94},
    {KEY_KPCOMMA, 95},
    {KEY_HANJA, 102},
    {KEY_HANGEUL, 104},
    // Media and brightness keys: 1000 plus their type.
    {KEY_VOLUMEUP, 1000},
    {KEY_VOLUMEDOWN, 1001},
    {KEY_BRIGHTNESSUP, 1002},
    {KEY_BRIGHTNESSDOWN, 1003},
    {KEY_MUTE, 1007},
    {KEY_PLAYPAUSE, 1016},
    {KEY_PLAY, 1016},
    {KEY_PLAYCD, 1016},
    {KEY_PAUSECD, 1016},
    {KEY_NEXTSONG, 1017},
    {KEY_PREVIOUSSONG, 1018},
    {KEY_FASTFORWARD, 1019},
    {KEY_REWIND, 1020},
    {KEY_KBDILLUMUP, 1021},
    {KEY_KBDILLUMDOWN, 1022},
};

constexpr int16_t kUnmapped = -1;
constexpr int kTableSize = KEY_MAX + 1;

constexpr std::array<int16_t, kTableSize> buildTable()
{
    std::array<int16_t, kTableSize> table{};
    table.fill(kUnmapped);
    for (const Row& row : kRows)
        table[static_cast<size_t>(row.evdev)] = row.keyCode;
    return table;
}

constexpr std::array<int16_t, kTableSize> kTable = buildTable();

} // namespace

std::optional<int64_t> LinuxKeyMap::fromEvdev(int code)
{
    if (code < 0 || code >= kTableSize)
        return std::nullopt;
    const int16_t keyCode = kTable[static_cast<size_t>(code)];
    if (keyCode == kUnmapped)
        return std::nullopt;
    return keyCode;
}

std::optional<int64_t> LinuxKeyMap::fromX11Keycode(int keycode)
{
    return fromEvdev(keycode - 8);
}
