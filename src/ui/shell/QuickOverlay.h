#pragma once

#include "ui/shell/OverlayPlatform.h"

#include <QRectF>

// The overlay on this desktop: a Qt Quick window over the primary screen holding VisualizerHUD.
class QuickOverlayPlatform final : public OverlayPlatform
{
    Q_OBJECT

public:
    explicit QuickOverlayPlatform(QObject* parent = nullptr);

    std::optional<QRect> primaryArea() const override;
    std::unique_ptr<OverlaySurface> makeSurface(VisualizerModel& model) override;

private:
    void watch(class QScreen* screen);
};

namespace OverlayGeometry {
// Room around the row for the keycaps' shadow and their rise on the way in.
inline constexpr int kBandMargin = 12;
// Without a compositor and with no keycap the window waits this far off the screen.
inline constexpr int kParkedOffset = 100;

// Where the window goes: the whole area under a compositing manager; without one, where a
// transparent window draws black, only the band around the row of keycaps (row in area
// coordinates), so the screen is never veiled.
QRect windowRect(const QRect& area, const QRectF& row, bool composited);
} // namespace OverlayGeometry

// Whether a compositing manager runs on the X display (an owner of _NET_WM_CM_S<screen>);
// true off X11, where every display server composites.
bool compositorRunning();

class QQuickItem;
class QQuickWindow;

// The window itself, made when the overlay is turned on and destroyed when it is turned off.
class QuickOverlaySurface final : public QObject, public OverlaySurface
{
    Q_OBJECT

public:
    explicit QuickOverlaySurface(VisualizerModel& model);
    ~QuickOverlaySurface() override;

    void present(const QRect& area) override;

    QQuickWindow* window() const { return m_window; }
    QQuickItem* hud() const { return m_hud; }
    bool composited() const { return m_composited; }

private slots:
    void layout();

private:
    void chipsChanged();

    VisualizerModel& m_model;
    QQuickWindow* m_window = nullptr;
    QQuickItem* m_hud = nullptr;
    QRect m_area;
    bool m_composited = true;
    bool m_hadChips = false;
};
