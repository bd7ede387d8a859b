#pragma once

class QPoint;
class QRegion;
class VisualizerHUD;

// Where the overlay window's frames go.
class OverlayCanvas
{
public:
    virtual ~OverlayCanvas() = default;
    // Clears `region` (window coordinates), draws the HUD's keycaps over it with the HUD's origin
    // at `offset`, and shows it.
    virtual void draw(const QRegion& region, const VisualizerHUD& hud, const QPoint& offset) = 0;
};
