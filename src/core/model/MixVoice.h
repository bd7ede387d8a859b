#pragma once

#include <optional>
#include <string>

// Where one key group of a mix takes its sound from. Ids are UTF-8 so the key path
// compares them without converting.
struct MixVoice
{
    // The kit that sounds for the group; none means the current kit.
    std::optional<std::string> packId;
    // A sound key of that kit tried before the key's own candidates.
    std::optional<std::string> sound;

    bool isEmpty() const { return !packId && !sound; }

    friend bool operator==(const MixVoice&, const MixVoice&) = default;
};
