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
    // A shortcut's base is the accent at 0.72, a plain key's black at 0.55; a shortcut's top is
    // the accent, a plain key's grey 0.16 at 0.92; a shortcut's label takes the text on accents.
    Q_INVOKABLE static QColor baseColor(bool isShortcut, const QColor& accent);
    Q_INVOKABLE static QColor topColor(bool isShortcut, const QColor& accent);
    Q_INVOKABLE static QColor labelColor(bool isShortcut, const QColor& onAccent, const QColor& text,
                                         const QColor& background);
    // Luminance of the non-linear sRGB components (0.299 R + 0.587 G + 0.114 B).
    static float luminance(const QColor& color);
};
