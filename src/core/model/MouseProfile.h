#pragma once

#include <array>
#include <optional>
#include <string_view>

// The synthesised mouse clicks. It lives beside the mouse-sound options because those are
// stored by the model, which sits below the synthesiser; `SynthEngine::MouseProfile` names it too.
enum class MouseProfile { soft, crisp, deep, tick };

inline constexpr std::array<MouseProfile, 4> kAllMouseProfiles = {MouseProfile::soft, MouseProfile::crisp,
                                                                  MouseProfile::deep, MouseProfile::tick};

constexpr std::string_view rawValue(MouseProfile profile)
{
    switch (profile) {
    case MouseProfile::soft:
        return "soft";
    case MouseProfile::crisp:
        return "crisp";
    case MouseProfile::deep:
        return "deep";
    case MouseProfile::tick:
        return "tick";
    }
    return "soft";
}

// Accepts exactly the four raw values.
constexpr std::optional<MouseProfile> mouseProfileFromRaw(std::string_view raw)
{
    for (MouseProfile profile : kAllMouseProfiles)
        if (rawValue(profile) == raw)
            return profile;
    return std::nullopt;
}
