#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The decoded "config.json" of a kit. Ids, sound keys and file names are UTF-8 std::string so
// the key road looks them up without converting; the maps take std::string_view keys directly.
// File names are kept exactly as written: they are the player's buffer keys, and the player
// checks each one when it opens it.
struct SoundpackConfig
{
    struct Metadata
    {
        QString name;
        QString brand;
        QString author;
        bool supportsKeyUp = false;
        // Exactly "mouse" marks a mouse kit; any other value is a keyboard kit.
        std::string category = "keyboard";
        std::optional<std::string> family;
        std::optional<QString> blurb;
        // Raw values of the key groups the kit is meant for; absent or empty means every group.
        std::optional<std::vector<std::string>> keys;
    };

    struct License
    {
        QString type;
        QString url;
    };

    struct KeySound
    {
        std::vector<std::string> down;
        std::vector<std::string> up;
    };

    std::string id;
    Metadata metadata;
    License license;
    std::map<std::string, KeySound, std::less<>> sounds;
    std::map<std::string, QString, std::less<>> labels;

    // Strict decoding: a missing required key or a value of the wrong JSON type rejects the
    // whole kit, with the reason in `error`. Keys the format does not name are ignored.
    static std::optional<SoundpackConfig> decode(const QByteArray& json, QString* error = nullptr);
};
