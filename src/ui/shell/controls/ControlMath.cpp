#include "ui/shell/controls/ControlMath.h"

#include <algorithm>
#include <cmath>

QString ControlMath::percentText(float value)
{
    // A hand-edited value can lie past any integer; converting such a float is undefined.
    const float percent = std::isnan(value) ? 0.0f : std::clamp(value * 100.0f, -kMaxShownPercent, kMaxShownPercent);
    return QString::number(std::lround(percent)) + QLatin1Char('%');
}
