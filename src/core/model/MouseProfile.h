#pragma once

#include "platform/EnumTable.h"

#include <array>
#include <optional>
#include <string_view>

// The synthesised mouse clicks. It lives beside the mouse-sound options because those are
// stored by the model, which sits below the synthesiser; `SynthEngine::MouseProfile` names it too.
enum class MouseProfile { soft, crisp, deep, tick };

inline constexpr std::array<EnumTable::Raw<MouseProfile>, 4> kMouseProfileNames{{
    {MouseProfile::soft, "soft"},
    {MouseProfile::crisp, "crisp"},
    {MouseProfile::deep, "deep"},
    {MouseProfile::tick, "tick"},
}};
static_assert(EnumTable::inDeclarationOrder(kMouseProfileNames));
constexpr const auto& enumTable(MouseProfile)
{
    return kMouseProfileNames;
}

inline constexpr std::array<MouseProfile, 4> kAllMouseProfiles = EnumTable::values(kMouseProfileNames);
