#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The unit in which a mix assigns sounds. Raw values (stored in mixes) are the case names.
enum class KeyGroup : std::uint8_t {
    letters,
    space,
    enter,
    backspace,
    modifier,
    arrows,
    functionRow,
    numberRow,
};

// Every group, in declaration order.
inline constexpr std::array<KeyGroup, 8> kAllKeyGroups = {
    KeyGroup::letters,  KeyGroup::space,  KeyGroup::enter,       KeyGroup::backspace,
    KeyGroup::modifier, KeyGroup::arrows, KeyGroup::functionRow, KeyGroup::numberRow,
};

constexpr std::string_view rawValue(KeyGroup group)
{
    switch (group) {
    case KeyGroup::letters:
        return "letters";
    case KeyGroup::space:
        return "space";
    case KeyGroup::enter:
        return "enter";
    case KeyGroup::backspace:
        return "backspace";
    case KeyGroup::modifier:
        return "modifier";
    case KeyGroup::arrows:
        return "arrows";
    case KeyGroup::functionRow:
        return "functionRow";
    case KeyGroup::numberRow:
        return "numberRow";
    }
    return {};
}

// Exactly one of the eight raw values, case-sensitive; nothing for any other text.
constexpr std::optional<KeyGroup> keyGroupFromRawValue(std::string_view text)
{
    for (KeyGroup group : kAllKeyGroups) {
        if (rawValue(group) == text)
            return group;
    }
    return std::nullopt;
}
