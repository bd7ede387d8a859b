#include "core/model/MixJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace MixJson {
namespace {
const QString kPitch = QStringLiteral("pitch");
const QString kGain = QStringLiteral("gain");
const QString kVariation = QStringLiteral("variation");
const QString kPanWidth = QStringLiteral("panWidth");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kAssignments = QStringLiteral("assignments");
const QString kPackId = QStringLiteral("packId");
const QString kSound = QStringLiteral("sound");

// Doubles below this magnitude round to a finite float; 2^128 - 2^103, halfway past FLT_MAX.
constexpr double kFloatOverflow = 3.4028235677973366e38;

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Absent or null: none; a string: that text; anything else does not fit.
bool optionalText(const QJsonObject& object, const QString& key, std::optional<std::string>& out)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) {
        out.reset();
        return true;
    }
    if (!v.isString())
        return false;
    out = utf8(v.toString());
    return true;
}

std::optional<MixVoice> decodeVoice(const QJsonValue& value)
{
    MixVoice voice;
    if (value.isString()) {
        voice.packId = utf8(value.toString());
        return voice;
    }
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (!optionalText(object, kPackId, voice.packId) || !optionalText(object, kSound, voice.sound))
        return std::nullopt;
    return voice;
}
} // namespace

std::optional<float> floatFrom(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow)
        return std::nullopt;
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return float(d);
}

QJsonValue floatValue(float value)
{
    // The shortest decimal that reads back as this float, so 0.6 is stored as 0.6.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc())
        return QJsonValue(double(value));
    *end = '\0';
    return QJsonValue(std::strtod(buffer, nullptr));
}

std::optional<QJsonValue> encodeTunings(const TuningMap& tunings, const QJsonObject& unreadable)
{
    QJsonObject object = unreadable;
    for (const auto& [kitId, tuning] : tunings) {
        if (!tuning.isFinite())
            return std::nullopt;
        object.insert(text(kitId), QJsonObject{{kPitch, floatValue(tuning.pitch)},
                                               {kGain, floatValue(tuning.gain)},
                                               {kVariation, floatValue(tuning.variation)},
                                               {kPanWidth, floatValue(tuning.panWidth)}});
    }
    return QJsonValue(object);
}

namespace {
std::optional<PackTuning> decodeTuning(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject t = value.toObject();
    auto pitch = floatFrom(t.value(kPitch));
    auto gain = floatFrom(t.value(kGain));
    auto variation = floatFrom(t.value(kVariation));
    auto panWidth = floatFrom(t.value(kPanWidth));
    if (!pitch || !gain || !variation || !panWidth)
        return std::nullopt;
    return PackTuning{*pitch, *gain, *variation, *panWidth};
}

std::optional<SoundMix> decodeMix(const QJsonValue& element)
{
    if (!element.isObject())
        return std::nullopt;
    const QJsonObject object = element.toObject();
    const QJsonValue id = object.value(kId);
    const QJsonValue name = object.value(kName);
    const QJsonValue assignments = object.value(kAssignments);
    if (!id.isString() || !name.isString() || !assignments.isObject())
        return std::nullopt;
    SoundMix mix{utf8(id.toString()), utf8(name.toString()), {}};
    const QJsonObject a = assignments.toObject();
    for (auto it = a.begin(); it != a.end(); ++it) {
        auto voice = decodeVoice(it.value());
        if (!voice)
            return std::nullopt;
        mix.assignments[utf8(it.key())] = std::move(*voice);
    }
    return mix;
}
} // namespace

std::optional<Tunings> decodeTunings(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    Tunings decoded;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (auto tuning = decodeTuning(it.value()))
            decoded.tunings[utf8(it.key())] = *tuning;
        else
            decoded.unreadable.insert(it.key(), it.value());
    }
    return decoded;
}

QJsonValue encodeMixes(const std::vector<SoundMix>& mixes, const QJsonArray& unreadable)
{
    QJsonArray array;
    for (const SoundMix& mix : mixes) {
        QJsonObject assignments;
        for (const auto& [group, voice] : mix.assignments) {
            QJsonObject v;
            if (voice.packId)
                v.insert(kPackId, text(*voice.packId));
            if (voice.sound)
                v.insert(kSound, text(*voice.sound));
            assignments.insert(text(group), v);
        }
        array.append(QJsonObject{{kId, text(mix.id)}, {kName, text(mix.name)}, {kAssignments, assignments}});
    }
    for (const QJsonValue& kept : unreadable)
        array.append(kept);
    return QJsonValue(array);
}

std::optional<Mixes> decodeMixes(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    Mixes decoded;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (auto mix = decodeMix(array[i]))
            decoded.mixes.push_back(std::move(*mix));
        else
            decoded.unreadable.emplace_back(i, array[i]);
    }
    return decoded;
}
} // namespace MixJson
