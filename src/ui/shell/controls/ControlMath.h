#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Roundings the shared controls show, in 32-bit float as the settings are.
class ControlMath : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The largest magnitude percentText shows.
    static constexpr float kMaxShownPercent = 99999.0f;

    // "60%": value x 100 rounded half away from zero, within ±kMaxShownPercent; NaN shows 0 %.
    Q_INVOKABLE static QString percentText(float value);
};
