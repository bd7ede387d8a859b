#include "ui/shell/controls/TonePadLogic.h"

#include "core/model/Preferences.h"

#include <algorithm>

TonePadLogic::Tone TonePadLogic::toneAt(double x, double y, double width, double height, float lower, float upper)
{
    const double spanX = width - 2 * kInset;
    const double spanY = height - 2 * kInset;
    const float fx = spanX > 0 ? float(std::clamp((x - kInset) / spanX, 0.0, 1.0)) : 0.0f;
    const float fy = spanY > 0 ? float(std::clamp((y - kInset) / spanY, 0.0, 1.0)) : 0.0f;
    return {lower + fx * (upper - lower), 1.0f - fy};
}

TonePadLogic::TonePadLogic(QObject* parent) : QObject(parent) {}

void TonePadLogic::setSettings(Preferences* settings)
{
    if (settings == m_settings)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings) {
        connect(settings, &Preferences::tonePitchChanged, this, &TonePadLogic::toneChanged);
        connect(settings, &Preferences::toneBrightnessChanged, this, &TonePadLogic::toneChanged);
    }
    emit settingsChanged();
    emit toneChanged();
}

void TonePadLogic::setLower(float lower)
{
    if (lower == m_lower)
        return;
    m_lower = lower;
    emit toneChanged();
}

void TonePadLogic::setUpper(float upper)
{
    if (upper == m_upper)
        return;
    m_upper = upper;
    emit toneChanged();
}

double TonePadLogic::puckX() const
{
    const float span = m_upper - m_lower;
    if (!m_settings || !(span > 0.0f))
        return 0.5;
    return double((m_settings->tonePitch() - m_lower) / span);
}

double TonePadLogic::puckY() const
{
    if (!m_settings)
        return 0.5;
    return double(1.0f - m_settings->toneBrightness());
}

void TonePadLogic::dragTo(double x, double y, double width, double height)
{
    const Tone tone = toneAt(x, y, width, height, m_lower, m_upper);
    write(tone.pitch, tone.brightness);
}

void TonePadLogic::reset()
{
    write(1.0f, 1.0f);
}

void TonePadLogic::write(float pitch, float brightness)
{
    if (!m_settings)
        return;
    m_settings->setTonePitch(pitch);
    m_settings->setToneBrightness(brightness);
}
