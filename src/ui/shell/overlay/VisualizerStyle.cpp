#include "ui/shell/overlay/VisualizerStyle.h"

float VisualizerStyle::luminance(const QColor& color)
{
    QColor rgb = color.toRgb();
    return 0.299f * float(rgb.redF()) + 0.587f * float(rgb.greenF()) + 0.114f * float(rgb.blueF());
}

QColor VisualizerStyle::plainLabelColor(const QColor& text, const QColor& background)
{
    if (luminance(text) > 0.5f)
        return text;
    if (luminance(background) > 0.5f)
        return background;
    return QColor(0xF2, 0xF2, 0xF4);
}

QColor VisualizerStyle::baseColor(bool isShortcut, const QColor& accent)
{
    QColor color = isShortcut ? accent : QColor(Qt::black);
    color.setAlphaF(isShortcut ? 0.72f : 0.55f);
    return color;
}

QColor VisualizerStyle::topColor(bool isShortcut, const QColor& accent)
{
    return isShortcut ? accent : QColor::fromRgbF(0.16f, 0.16f, 0.16f, 0.92f);
}

QColor VisualizerStyle::labelColor(bool isShortcut, const QColor& onAccent, const QColor& text,
                                   const QColor& background)
{
    return isShortcut ? onAccent : plainLabelColor(text, background);
}
