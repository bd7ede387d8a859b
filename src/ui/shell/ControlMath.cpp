#include "ui/shell/ControlMath.h"

#include <cmath>

QString ControlMath::percentText(float value)
{
    return QString::number(std::lround(value * 100.0f)) + QLatin1Char('%');
}
