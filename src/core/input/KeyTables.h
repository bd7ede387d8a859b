#pragma once

#include "core/input/KeyGroup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// A key code: the virtual key code of a keyboard key (0-127), or 1000 plus the system key type
// for a media or brightness key.
using KeyCode = std::int64_t;

// The fixed meaning of every key code: group, name (which is also its sound key in a kit),
// keyboard column, typing role and overlay label. The tables are constant data, so every
// function here is safe on any thread, allocates nothing and takes nanoseconds.
namespace KeyTables {

// The ordered sound keys a key press tries: its name (when it has one), its role, "default",
// "alpha". Repeats stay. The views point at static text.
struct Candidates
{
    std::array<std::string_view, 4> keys{};
    std::size_t count = 0;

    const std::string_view* begin() const { return keys.data(); }
    const std::string_view* end() const { return keys.data() + count; }
    std::size_t size() const { return count; }
    std::string_view operator[](std::size_t i) const { return keys[i]; }
};

// The eight-way group of a key.
KeyGroup group(KeyCode code);
// The five-way group: letters, space, enter, backspace or modifier.
KeyGroup coarseGroup(KeyCode code);
// The coarse group's sound role: "alpha", "space", "enter", "backspace" or "modifier".
std::string_view role(KeyCode code);
// The key's name ("a", "shiftLeft", "f5" ...), or nothing for a code without one.
std::optional<std::string_view> keyName(KeyCode code);
Candidates soundKeyCandidates(KeyCode code);
// The key's keyboard column 0-13, or nothing.
std::optional<int> column(KeyCode code);
// Stereo position from the column, -0.35 (column 0) to +0.35 (column 13); 0 without a column.
float pan(KeyCode code);
bool isTypingKey(KeyCode code);
// What the keystroke overlay shows for the key, or nothing for a code without a name.
std::optional<std::string_view> hudLabel(KeyCode code);

inline constexpr std::array<KeyCode, 12> kFunctionRowKeys = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
inline constexpr std::array<KeyCode, 13> kNumberRowKeys = {50, 18, 19, 20, 21, 23, 22, 26, 28, 25, 29, 27, 24};
inline constexpr std::array<KeyCode, 23> kNonTypingKeys = {53,  48,  71,  96,  97,  98,  99,  100, 101, 103, 109, 111,
                                                           118, 120, 122, 115, 116, 119, 121, 123, 124, 125, 126};

} // namespace KeyTables
