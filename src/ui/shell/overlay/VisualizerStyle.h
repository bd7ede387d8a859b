#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The keycap's colour rules, shared by the overlay and the settings page's preview.
class VisualizerStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A plain keycap's top is always dark grey: its label takes the palette's text when that is
    // light, else a light colour (the light background of the light themes, or near-white), so
    // the label stays readable under every theme.
    Q_INVOKABLE static QColor plainLabelColor(const QColor& text, const QColor& background);
    // Luminance of the non-linear sRGB components (0.299 R + 0.587 G + 0.114 B).
    static float luminance(const QColor& color);
};
