#pragma once

#include <QString>
#include <QVariantMap>

// One knob of a Studio view: its label, the closed range it spans, the value a double-click
// restores and the names of its two ends. `key` names the model property it drives.
struct StudioKnob
{
    const char* key;
    const char* title;
    float lower;
    float upper;
    float defaultValue;
    const char* lowCaption;
    const char* highCaption;

    float clamp(float value) const { return value < lower ? lower : (value > upper ? upper : value); }

    QVariantMap toVariant() const
    {
        return {{QStringLiteral("key"), QString::fromUtf8(key)},
                {QStringLiteral("title"), QString::fromUtf8(title)},
                {QStringLiteral("lower"), lower},
                {QStringLiteral("upper"), upper},
                {QStringLiteral("defaultValue"), defaultValue},
                {QStringLiteral("lowCaption"), QString::fromUtf8(lowCaption)},
                {QStringLiteral("highCaption"), QString::fromUtf8(highCaption)}};
    }
};
