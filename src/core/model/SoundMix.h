#pragma once

#include "core/model/MixVoice.h"

#include <map>
#include <string>
#include <string_view>

// A mix: per key group (by its raw value), the voice that sounds for it. Any text is kept
// as a group key, so a group this build does not know survives a save.
struct SoundMix
{
    using Assignments = std::map<std::string, MixVoice, std::less<>>;

    std::string id;
    std::string name;
    Assignments assignments;

    // Looks up without allocating; the pointer lives as long as this mix.
    const MixVoice* voice(std::string_view groupRawValue) const
    {
        auto it = assignments.find(groupRawValue);
        return it == assignments.end() ? nullptr : &it->second;
    }

    friend bool operator==(const SoundMix&, const SoundMix&) = default;
};
