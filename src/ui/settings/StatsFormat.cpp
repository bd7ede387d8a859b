#include "ui/settings/StatsFormat.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFullBarWPM = 120.0f;
constexpr float kMinimumBarWidth = 6.0f;
} // namespace

namespace StatsFormat {

qint64 roundedWPM(double wpm)
{
    if (!(wpm > 0))
        return 0;
    return std::llround(std::min(wpm, kMaxShownWPM));
}

QString formatWPM(double wpm)
{
    return QString::number(roundedWPM(wpm));
}

QString formatPercent(double fraction)
{
    const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    return QString::number(std::llround(clamped * 100.0)) + QLatin1Char('%');
}

float barFraction(double wpm)
{
    if (!(wpm > 0))
        return 0.0f;
    return std::min(float(std::min(wpm, kMaxShownWPM)) / kFullBarWPM, 1.0f);
}

float barWidth(double wpm, float trackWidth)
{
    const float fraction = barFraction(wpm);
    if (fraction <= 0.0f || !(trackWidth > 0.0f))
        return 0.0f;
    return std::min(std::max(trackWidth * fraction, kMinimumBarWidth), trackWidth);
}

} // namespace StatsFormat
