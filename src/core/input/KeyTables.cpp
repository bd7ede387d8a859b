#include "core/input/KeyTables.h"

namespace KeyTables {
namespace {

struct NameRow
{
    KeyCode code;
    std::string_view name;
    std::string_view label;
};

// Labels of names that are not shown upper-cased are symbols; the others are written here
// upper-cased so that no lookup has to build a string.
constexpr NameRow kNames[] = {
    // Letters and digits
    {0, "a", "A"},
    {1, "s", "S"},
    {2, "d", "D"},
    {3, "f", "F"},
    {4, "h", "H"},
    {5, "g", "G"},
    {6, "z", "Z"},
    {7, "x", "X"},
    {8, "c", "C"},
    {9, "v", "V"},
    {11, "b", "B"},
    {12, "q", "Q"},
    {13, "w", "W"},
    {14, "e", "E"},
    {15, "r", "R"},
    {16, "y", "Y"},
    {17, "t", "T"},
    {18, "1", "1"},
    {19, "2", "2"},
    {20, "3", "3"},
    {21, "4", "4"},
    {22, "6", "6"},
    {23, "5", "5"},
    {25, "9", "9"},
    {26, "7", "7"},
    {28, "8", "8"},
    {29, "0", "0"},
    {31, "o", "O"},
    {32, "u", "U"},
    {34, "i", "I"},
    {35, "p", "P"},
    {37, "l", "L"},
    {38, "j", "J"},
    {40, "k", "K"},
    {45, "n", "N"},
    {46, "m", "M"},
    // Punctuation
    {24, "=", "="},
    {27, "-", "-"},
    {30, "]", "]"},
    {33, "[", "["},
    {39, "'", "'"},
    {41, ";", ";"},
    {42, "\\", "\\"},
    {43, ",", ","},
    {44, "/", "/"},
    {47, ".", "."},
    {50, "`", "`"},
    // Special keys; the right Control is named like the left, both Supers alike. Modifiers carry
    // the names a Linux keyboard prints; Shift and Caps Lock keep their own symbols.
    {36, "enter", "⏎"},
    {48, "tab", "⇥"},
    {49, "space", "␣"},
    {51, "backspace", "⌫"},
    {53, "esc", "esc"},
    {54, "command", "Super"},
    {55, "command", "Super"},
    {56, "shiftLeft", "⇧"},
    {57, "capsLock", "⇪"},
    {58, "optionLeft", "Alt"},
    {59, "ctrlLeft", "Ctrl"},
    {60, "shiftRight", "⇧"},
    {61, "optionRight", "Alt"},
    {62, "ctrlLeft", "Ctrl"},
    {63, "fn", "fn"},
    {71, "clear", "⌧"},
    {76, "enter", "⏎"},
    // F-keys
    {122, "f1", "F1"},
    {120, "f2", "F2"},
    {99, "f3", "F3"},
    {118, "f4", "F4"},
    {96, "f5", "F5"},
    {97, "f6", "F6"},
    {98, "f7", "F7"},
    {100, "f8", "F8"},
    {101, "f9", "F9"},
    {109, "f10", "F10"},
    {103, "f11", "F11"},
    {111, "f12", "F12"},
    // Navigation
    {115, "home", "↖"},
    {116, "pgUp", "⇞"},
    {117, "del", "⌦"},
    {119, "end", "↘"},
    {121, "pgDn", "⇟"},
    {123, "arrLeft", "←"},
    {124, "arrRight", "→"},
    {125, "arrDown", "↓"},
    {126, "arrUp", "↑"},
    // Media keys, named after the F-key that carries them
    {1003, "f1", "F1"},
    {1002, "f2", "F2"},
    {1021, "f5", "F5"},
    {1022, "f6", "F6"},
    {1018, "f7", "F7"},
    {1020, "f7", "F7"},
    {1016, "f8", "F8"},
    {1017, "f9", "F9"},
    {1019, "f9", "F9"},
    {1007, "f10", "F10"},
    {1001, "f11", "F11"},
    {1000, "f12", "F12"},
};

struct ColumnRow
{
    int column;
    std::array<KeyCode, 8> codes;
    std::size_t count;
};

constexpr ColumnRow kColumns[] = {
    {0, {50, 48, 57, 56, 53}, 5},
    {1, {18, 12, 0, 6, 59, 63, 122, 1003}, 8},
    {2, {19, 13, 1, 7, 58, 120, 1002}, 7},
    {3, {20, 14, 2, 8, 55, 99}, 6},
    {4, {21, 15, 3, 9, 118}, 5},
    {5, {23, 17, 5, 11, 96, 1021}, 6},
    {6, {22, 16, 4, 45, 49, 97, 1022}, 7},
    {7, {26, 32, 38, 46, 98, 1018, 1020}, 7},
    {8, {28, 34, 40, 43, 61, 100, 1016}, 7},
    {9, {25, 31, 37, 47, 54, 101, 1017, 1019}, 8},
    {10, {29, 35, 41, 44, 62, 109, 1007}, 7},
    {11, {27, 33, 39, 123, 103, 1001}, 6},
    {12, {24, 30, 36, 60, 125, 126, 111, 1000}, 8},
    {13, {51, 42, 124, 117, 76}, 5},
};

// Codes 0-127, then 1000-1022, in one dense array.
constexpr std::size_t kKeyboardCodes = 128;
constexpr KeyCode kFirstMediaCode = 1000;
constexpr std::size_t kMediaCodes = 23;
constexpr std::size_t kSlots = kKeyboardCodes + kMediaCodes;

constexpr std::ptrdiff_t slotOf(KeyCode code)
{
    if (code >= 0 && code < KeyCode(kKeyboardCodes))
        return std::ptrdiff_t(code);
    if (code >= kFirstMediaCode && code < kFirstMediaCode + KeyCode(kMediaCodes))
        return std::ptrdiff_t(kKeyboardCodes + std::size_t(code - kFirstMediaCode));
    return -1;
}

constexpr bool contains(const auto& codes, KeyCode code)
{
    for (KeyCode c : codes) {
        if (c == code)
            return true;
    }
    return false;
}

constexpr KeyGroup coarseGroupByRule(KeyCode code)
{
    if (code == 36 || code == 76)
        return KeyGroup::enter;
    if (code == 49)
        return KeyGroup::space;
    if (code == 51 || code == 117)
        return KeyGroup::backspace;
    if (code >= 54 && code <= 63)
        return KeyGroup::modifier;
    return KeyGroup::letters;
}

// First match wins; the table below holds the answer for every code it covers.
constexpr KeyGroup groupByRule(KeyCode code)
{
    if (code > 999)
        return KeyGroup::functionRow;
    if (contains(kFunctionRowKeys, code))
        return KeyGroup::functionRow;
    if (contains(kNumberRowKeys, code))
        return KeyGroup::numberRow;
    if (code >= 123 && code <= 126)
        return KeyGroup::arrows;
    return coarseGroupByRule(code);
}

struct Entry
{
    std::string_view name;
    std::string_view label;
    std::int8_t column = -1;
    float pan = 0.0f;
    bool nonTyping = false;
    KeyGroup group = KeyGroup::letters;
};

constexpr float panForColumn(int column)
{
    // In 32-bit floats throughout, as the stereo placement is specified.
    return ((float(column) / 13.0f) * 2.0f - 1.0f) * 0.35f;
}

constexpr std::array<Entry, kSlots> buildEntries()
{
    std::array<Entry, kSlots> entries{};
    for (KeyCode code = 0; code < KeyCode(kKeyboardCodes); ++code)
        entries[std::size_t(slotOf(code))].group = groupByRule(code);
    for (KeyCode code = kFirstMediaCode; code < kFirstMediaCode + KeyCode(kMediaCodes); ++code)
        entries[std::size_t(slotOf(code))].group = groupByRule(code);
    for (const NameRow& row : kNames) {
        Entry& e = entries[std::size_t(slotOf(row.code))];
        e.name = row.name;
        e.label = row.label;
    }
    for (const ColumnRow& row : kColumns) {
        for (std::size_t i = 0; i < row.count; ++i) {
            Entry& e = entries[std::size_t(slotOf(row.codes[i]))];
            e.column = std::int8_t(row.column);
            e.pan = panForColumn(row.column);
        }
    }
    for (KeyCode code : kNonTypingKeys)
        entries[std::size_t(slotOf(code))].nonTyping = true;
    return entries;
}

// Constant-initialised: there is no first-use race between threads.
constexpr std::array<Entry, kSlots> kEntries = buildEntries();

const Entry* entryOf(KeyCode code)
{
    std::ptrdiff_t slot = slotOf(code);
    return slot < 0 ? nullptr : &kEntries[std::size_t(slot)];
}

} // namespace

KeyGroup group(KeyCode code)
{
    const Entry* e = entryOf(code);
    return e ? e->group : groupByRule(code);
}

KeyGroup coarseGroup(KeyCode code)
{
    return coarseGroupByRule(code);
}

std::string_view role(KeyCode code)
{
    KeyGroup g = coarseGroup(code);
    return g == KeyGroup::letters ? std::string_view("alpha") : rawValue(g);
}

std::optional<std::string_view> keyName(KeyCode code)
{
    const Entry* e = entryOf(code);
    if (!e || e->name.empty())
        return std::nullopt;
    return e->name;
}

Candidates soundKeyCandidates(KeyCode code)
{
    Candidates c;
    if (const Entry* e = entryOf(code); e && !e->name.empty())
        c.keys[c.count++] = e->name;
    c.keys[c.count++] = role(code);
    c.keys[c.count++] = "default";
    c.keys[c.count++] = "alpha";
    return c;
}

std::optional<int> column(KeyCode code)
{
    const Entry* e = entryOf(code);
    if (!e || e->column < 0)
        return std::nullopt;
    return int(e->column);
}

float pan(KeyCode code)
{
    const Entry* e = entryOf(code);
    return e ? e->pan : 0.0f;
}

bool isTypingKey(KeyCode code)
{
    if (code > 999)
        return false;
    if (code == 36 || code == 49 || code == 76)
        return true;
    if (code == 51 || code == 117)
        return false;
    if (code >= 54 && code <= 63)
        return false;
    const Entry* e = entryOf(code);
    return !(e && e->nonTyping);
}

std::optional<std::string_view> hudLabel(KeyCode code)
{
    const Entry* e = entryOf(code);
    if (!e || e->name.empty())
        return std::nullopt;
    return e->label;
}

} // namespace KeyTables
