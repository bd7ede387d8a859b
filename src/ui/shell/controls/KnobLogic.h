#pragma once

#include "ui/shell/controls/Haptics.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The knob's value arithmetic in 32-bit float: the vertical drag (100 px cover the range, 400
// with Shift), the 20 detents and the ends that tick, the double-click back to the default.
// The view only draws `fraction`, `percent` and `pointerAngle` and forwards the pointer.
class KnobLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(float lower READ lower WRITE setLower NOTIFY rangeChanged)
    Q_PROPERTY(float upper READ upper WRITE setUpper NOTIFY rangeChanged)
    Q_PROPERTY(float defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY valueChanged)
    Q_PROPERTY(int percent READ percent NOTIFY valueChanged)
    Q_PROPERTY(double pointerAngle READ pointerAngle NOTIFY valueChanged)
    Q_PROPERTY(int lastDetent READ lastDetent NOTIFY lastDetentChanged)

public:
    explicit KnobLogic(QObject* parent = nullptr);

    float value() const { return m_value; }
    void setValue(float value);
    float lower() const { return m_lower; }
    void setLower(float lower);
    float upper() const { return m_upper; }
    void setUpper(float upper);
    float defaultValue() const { return m_defaultValue; }
    void setDefaultValue(float value);

    // (value - lower) / (upper - lower) in float, widened; 0 for an empty range.
    double fraction() const;
    int percent() const;
    // Degrees clockwise from straight up: -135 at the lower end, 135 at the upper.
    double pointerAngle() const { return fraction() * 270.0 - 135.0; }
    int lastDetent() const { return m_lastDetent; }

    void setHaptics(Haptics* haptics) { m_haptics = haptics ? haptics : &Haptics::none(); }

    // One change of a drag: where it started and its vertical translation so far.
    Q_INVOKABLE void drag(QPointF start, double translationY, bool shift);
    Q_INVOKABLE void endDrag();
    // Back to the default value (double-click).
    Q_INVOKABLE void reset();
    // Moves the value by `change`, clamped to the range, with the haptic ticks.
    void apply(float change);

signals:
    void valueChanged();
    void rangeChanged();
    void defaultValueChanged();
    void lastDetentChanged();
    // The user changed the value (drag or reset); the caller writes it back.
    void moved();

private:
    void setLastDetent(int detent);

    float m_value = 0.0f;
    float m_lower = 0.0f;
    float m_upper = 1.0f;
    float m_defaultValue = 0.0f;
    double m_lastHeight = 0.0;
    int m_lastDetent = -1;
    std::optional<QPointF> m_gestureOrigin;
    Haptics* m_haptics = &Haptics::none();
};
