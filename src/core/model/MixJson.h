#pragma once

#include "core/model/PackTuning.h"
#include "core/model/SoundMix.h"

#include <QJsonValue>
#include <map>
#include <optional>
#include <string>
#include <vector>

using TuningMap = std::map<std::string, PackTuning, std::less<>>;

// The stored JSON forms of tunings and mixes. Decoding is strict: one value that does not fit
// the form (a number too large for a 32-bit float included) fails the whole value.
namespace MixJson {
// Fails when a tuning holds a number JSON cannot carry (NaN, infinity).
std::optional<QJsonValue> encodeTunings(const TuningMap& tunings);
std::optional<TuningMap> decodeTunings(const QJsonValue& value);

QJsonValue encodeMixes(const std::vector<SoundMix>& mixes);
std::optional<std::vector<SoundMix>> decodeMixes(const QJsonValue& value);

// A JSON number that is finite as a 32-bit float, written so it reads back as the same float.
std::optional<float> floatFrom(const QJsonValue& value);
QJsonValue floatValue(float value);
} // namespace MixJson
