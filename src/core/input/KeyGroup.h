#pragma once

#include "platform/EnumTable.h"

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

inline constexpr std::array<EnumTable::Raw<KeyGroup>, 8> kKeyGroupNames{{
    {KeyGroup::letters, "letters"},
    {KeyGroup::space, "space"},
    {KeyGroup::enter, "enter"},
    {KeyGroup::backspace, "backspace"},
    {KeyGroup::modifier, "modifier"},
    {KeyGroup::arrows, "arrows"},
    {KeyGroup::functionRow, "functionRow"},
    {KeyGroup::numberRow, "numberRow"},
}};
static_assert(EnumTable::inDeclarationOrder(kKeyGroupNames));
constexpr const auto& enumTable(KeyGroup)
{
    return kKeyGroupNames;
}

// Every group, in declaration order.
inline constexpr std::array<KeyGroup, 8> kAllKeyGroups = EnumTable::values(kKeyGroupNames);
