#pragma once

#include <QString>

#include <string>

// A kit folder as the tests need one: config.json in the kit format beside an empty "sounds"
// folder. Only the id is needed; the name and the folder default to it. The JSON parts are the
// bodies of their objects, e.g. sounds = R"("alpha":{"down":["a.wav"],"up":[]})".
struct KitBuilder
{
    static constexpr const char* kDefaultSounds = R"("default":{"down":["d.wav"],"up":[]})";

    std::string id = {};
    std::string name = {};
    std::string sounds = kDefaultSounds;
    std::string metadata = {}; // extra metadata keys, e.g. R"("category":"mouse")"
    std::string labels = {};   // none when empty
    std::string folder = {};

    std::string json() const;
    // Writes the kit's folder under `root`; false when its config.json cannot be written.
    bool writeTo(const QString& root) const;
};
