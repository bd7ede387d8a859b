#include "core/model/Soundpack.h"

#include <algorithm>
#include <array>

std::string Soundpack::soundsDirectory() const
{
    std::string path = directory;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += "sounds";
    return path;
}

const SoundpackConfig::KeySound* Soundpack::sound(std::string_view soundKey) const
{
    auto it = config.sounds.find(soundKey);
    return it == config.sounds.end() ? nullptr : &it->second;
}

bool Soundpack::covers(KeyGroup group) const
{
    const auto& keys = config.metadata.keys;
    if (!keys || keys->empty())
        return true;
    const std::string_view raw = rawValue(group);
    return std::any_of(keys->begin(), keys->end(), [raw](const std::string& k) { return k == raw; });
}

std::vector<std::string> Soundpack::allSoundFiles() const
{
    std::vector<std::string> files;
    for (const auto& [key, sound] : config.sounds) {
        files.insert(files.end(), sound.down.begin(), sound.down.end());
        files.insert(files.end(), sound.up.begin(), sound.up.end());
    }
    return files;
}

std::vector<std::string> Soundpack::orderedSoundKeys() const
{
    static constexpr std::array<std::string_view, 6> kLeading = {"default", "alpha",     "space",
                                                                 "enter",   "backspace", "modifier"};
    std::vector<std::string> keys;
    for (std::string_view key : kLeading) {
        if (const auto* s = sound(key); s && !s->down.empty())
            keys.emplace_back(key);
    }
    // The map is already in byte order.
    for (const auto& [key, s] : config.sounds) {
        if (s.down.empty() || std::find(kLeading.begin(), kLeading.end(), key) != kLeading.end())
            continue;
        keys.push_back(key);
    }
    return keys;
}
