#pragma once

#include "core/model/PackTuning.h"
#include "core/model/SoundMix.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using TuningMap = std::map<std::string, PackTuning, std::less<>>;

// The stored JSON forms of tunings and mixes. Each element is decoded on its own: one that does
// not fit the form (a number too large for a 32-bit float included) is handed back as it was
// stored, so that writing the others back keeps it. Only a whole value of the wrong shape (not
// an object of tunings, not a list of mixes) fails.
namespace MixJson {
struct Tunings
{
    TuningMap tunings;
    // By kit id.
    QJsonObject unreadable;
};
struct Mixes
{
    std::vector<SoundMix> mixes;
    // In stored order, with each one's place (from 0) in the stored list.
    std::vector<std::pair<qsizetype, QJsonValue>> unreadable;
};

// Fails when a tuning holds a number JSON cannot carry (NaN, infinity). An unreadable entry is
// written as it was read unless its kit has a tuning now.
std::optional<QJsonValue> encodeTunings(const TuningMap& tunings, const QJsonObject& unreadable = {});
std::optional<Tunings> decodeTunings(const QJsonValue& value);

// The unreadable mixes follow the others, as they were read.
QJsonValue encodeMixes(const std::vector<SoundMix>& mixes, const QJsonArray& unreadable = {});
std::optional<Mixes> decodeMixes(const QJsonValue& value);

// A JSON number that is finite as a 32-bit float, written so it reads back as the same float.
std::optional<float> floatFrom(const QJsonValue& value);
QJsonValue floatValue(float value);
} // namespace MixJson
