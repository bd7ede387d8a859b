#pragma once

#include "core/model/Preferences.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The tone pad's mapping in 32-bit float: across is the tone pitch over the pitch range, up is
// the tone brightness; both are written through the settings store's persisting setters.
class TonePadLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Preferences* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(float lower READ lower WRITE setLower NOTIFY toneChanged)
    Q_PROPERTY(float upper READ upper WRITE setUpper NOTIFY toneChanged)
    // Where the puck sits, 0 to 1 from the left and from the top (outside when the stored
    // pitch lies outside the range).
    Q_PROPERTY(double puckX READ puckX NOTIFY toneChanged)
    Q_PROPERTY(double puckY READ puckY NOTIFY toneChanged)

public:
    // The dots and the puck keep this far from the pad's edges.
    static constexpr double kInset = 12.0;

    struct Tone
    {
        float pitch;
        float brightness;
    };
    // The tone at a point of a pad of the given size, clamped to the pad.
    static Tone toneAt(double x, double y, double width, double height, float lower, float upper);

    explicit TonePadLogic(QObject* parent = nullptr);

    Preferences* settings() const { return m_settings; }
    void setSettings(Preferences* settings);
    float lower() const { return m_lower; }
    void setLower(float lower);
    float upper() const { return m_upper; }
    void setUpper(float upper);
    double puckX() const;
    double puckY() const;

    Q_INVOKABLE void dragTo(double x, double y, double width, double height);
    // Double-click: both back to 1.0, whatever the range.
    Q_INVOKABLE void reset();

signals:
    void settingsChanged();
    void toneChanged();

private:
    void write(float pitch, float brightness);

    QPointer<Preferences> m_settings;
    float m_lower = 0.85f;
    float m_upper = 1.15f;
};
