#include "ui/shell/controls/KnobLogic.h"

#include <cmath>

Haptics& Haptics::none()
{
    struct None final : Haptics
    {
        void play(Pattern) override {}
    };
    static None none;
    return none;
}

KnobLogic::KnobLogic(QObject* parent) : QObject(parent) {}

void KnobLogic::setValue(float value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

void KnobLogic::setLower(float lower)
{
    if (lower == m_lower)
        return;
    m_lower = lower;
    emit rangeChanged();
    emit valueChanged();
}

void KnobLogic::setUpper(float upper)
{
    if (upper == m_upper)
        return;
    m_upper = upper;
    emit rangeChanged();
    emit valueChanged();
}

void KnobLogic::setDefaultValue(float value)
{
    if (value == m_defaultValue)
        return;
    m_defaultValue = value;
    emit defaultValueChanged();
}

double KnobLogic::fraction() const
{
    const float span = m_upper - m_lower;
    if (!(span > 0.0f))
        return 0.0;
    return double((m_value - m_lower) / span);
}

int KnobLogic::percent() const
{
    return int(std::lround(fraction() * 100.0));
}

void KnobLogic::drag(QPointF start, double translationY, bool shift)
{
    if (!m_gestureOrigin || *m_gestureOrigin != start) {
        m_gestureOrigin = start;
        m_lastHeight = 0.0;
    }
    const double dy = translationY - m_lastHeight;
    m_lastHeight = translationY;
    const double step = dy / -100.0 * (shift ? 0.25 : 1.0);
    apply((m_upper - m_lower) * float(step));
}

void KnobLogic::endDrag()
{
    m_gestureOrigin.reset();
    m_lastHeight = 0.0;
}

void KnobLogic::reset()
{
    const bool changed = m_defaultValue != m_value;
    setValue(m_defaultValue);
    setLastDetent(-1);
    m_haptics->play(Haptics::Pattern::LevelChange);
    if (changed)
        emit moved();
}

void KnobLogic::apply(float change)
{
    const float span = m_upper - m_lower;
    if (!(span > 0.0f))
        return;
    float next = std::max(m_value + change, m_lower);
    next = std::min(next, m_upper);
    if (next == m_value)
        return;
    const bool wasAtEnd = m_value <= m_lower || m_value >= m_upper;
    setValue(next);
    const int detent = int(std::lround((next - m_lower) / span * 20.0f));
    const bool reachedEnd = (next >= m_upper || next <= m_lower) && !wasAtEnd;
    if (reachedEnd)
        m_haptics->play(Haptics::Pattern::LevelChange);
    else if (detent != m_lastDetent)
        m_haptics->play(Haptics::Pattern::Alignment);
    setLastDetent(detent);
    emit moved();
}

void KnobLogic::setLastDetent(int detent)
{
    if (detent == m_lastDetent)
        return;
    m_lastDetent = detent;
    emit lastDetentChanged();
}
