#pragma once

#include "ui/shell/overlay/OverlayPlatform.h"

#include <QBasicTimer>
#include <QObject>
#include <QRectF>
#include <memory>

class Clock;
class QWindow;
class OverlayWindow;
class VisualizerHUD;

// The overlay on this desktop: a transparent window over the primary screen's area, drawing the
// row of keycaps itself.
class DesktopOverlayPlatform final : public OverlayPlatform
{
    Q_OBJECT

public:
    explicit DesktopOverlayPlatform(QObject* parent = nullptr);
    DesktopOverlayPlatform(Clock& clock, QObject* parent = nullptr);

    std::optional<QRect> primaryArea() const override;
    std::unique_ptr<OverlaySurface> makeSurface(VisualizerModel& model) override;

private:
    void watch(class QScreen* screen);

    Clock& m_clock;
};

namespace OverlayGeometry {
// Room around the row for the keycaps' shadow, their rise on the way in and their overshoot.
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

// The window itself, made when the overlay is turned on and destroyed when it is turned off.
// It draws a frame every kFrameInterval while a keycap moves, each painting and sending only the
// pixels that changed, and nothing at all at rest. It is no Qt Quick scene: each frame of one
// walks, paints and flushes far more, at twice the cost of the whole sound.
class DesktopOverlaySurface final : public QObject, public OverlaySurface
{
    Q_OBJECT

public:
    static constexpr int kFrameInterval = 33;

    DesktopOverlaySurface(VisualizerModel& model, Clock& clock);
    ~DesktopOverlaySurface() override;

    void present(const QRect& area) override;

    QWindow* window() const;
    VisualizerHUD& hud() const { return *m_hud; }
    // Whether frames are being drawn: a keycap is on its way or one is due.
    bool ticking() const { return m_tick.isActive(); }

signals:
    void frameDrawn();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    friend class OverlayWindow;
    void changed();
    void drawFrame();
    void drawAll();
    void layout();
    QPoint offset() const;

    VisualizerModel& m_model;
    std::unique_ptr<VisualizerHUD> m_hud;
    std::unique_ptr<OverlayWindow> m_window;
    QBasicTimer m_tick;
    QRect m_area;
    bool m_composited = true;
    bool m_hadChips = false;
};
