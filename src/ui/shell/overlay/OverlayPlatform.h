#pragma once

#include <QObject>
#include <QRect>
#include <memory>
#include <optional>

class VisualizerModel;

// The overlay's window: transparent, click-through, never focused, above other windows and on
// every workspace.
class OverlaySurface
{
public:
    virtual ~OverlaySurface() = default;
    // Covers the screen area and comes to the front without taking the focus.
    virtual void present(const QRect& area) = 0;
};

// What the overlay needs of the desktop: the primary screen's available area, its changes, and
// the window itself.
class OverlayPlatform : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The primary screen's area without panels and docks; nothing without a screen.
    virtual std::optional<QRect> primaryArea() const = 0;
    virtual std::unique_ptr<OverlaySurface> makeSurface(VisualizerModel& model) = 0;

signals:
    // Screens came or went, or one changed its size or its available area.
    void screensChanged();
};
