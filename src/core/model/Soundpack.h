#pragma once

#include "core/input/KeyGroup.h"
#include "core/model/SoundpackConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A loaded kit: its config, its folder and whether it came from the user kit folder.
struct Soundpack
{
    SoundpackConfig config;
    // The kit folder (native path bytes).
    std::string directory;
    bool isUserPack = false;

    const std::string& id() const { return config.id; }
    bool isMousePack() const { return config.metadata.category == "mouse"; }
    // The folder the config's file names are relative to: directory + "/sounds".
    std::string soundsDirectory() const;
    // The sound entry of a sound key, or null.
    const SoundpackConfig::KeySound* sound(std::string_view soundKey) const;
    // Whether the kit is meant for the group (every group when its metadata lists no keys).
    bool covers(KeyGroup group) const;
    // Every file name, down then up per sound key in map order; repeats stay.
    std::vector<std::string> allSoundFiles() const;
    // The sound keys with key-down files: "default", "alpha", "space", "enter", "backspace",
    // "modifier" first when present, then the others in byte order.
    std::vector<std::string> orderedSoundKeys() const;
};

// Kits are shared, never changed after loading: a reader on any thread may keep one alive.
using SoundpackPtr = std::shared_ptr<const Soundpack>;
