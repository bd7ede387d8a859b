#pragma once

#include "ui/shell/overlay/OverlayPlatform.h"

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QRectF>
#include <memory>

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
class OverlayWindow;

// The overlay's frames while its keycaps move: every animation of the program advances on this
// clock's tick, and the overlay window draws right after it, at most once a tick. A tick is
// kFrameInterval while the overlay has keycaps and kIdleInterval (the usual rate) otherwise, so
// the overlay's transitions cost half the frames and other windows animate as always.
class OverlayFrameClock final : public QAnimationDriver
{
    Q_OBJECT

public:
    static constexpr int kFrameInterval = 33;
    static constexpr int kIdleInterval = 16;

    explicit OverlayFrameClock(OverlayWindow* window);
    ~OverlayFrameClock() override;

    // Whether the overlay shows keycaps: their transitions run at the overlay's rate.
    void setKeycaps(bool any);
    int interval() const { return m_slow ? kFrameInterval : kIdleInterval; }
    // Called for each update request of the window: true when its frame waits for the next tick.
    bool deferFrame();

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    void setSlow(bool slow);

    OverlayWindow* m_window;
    QBasicTimer m_tick;
    QElapsedTimer m_sinceFrame;
    bool m_slow = false;
    bool m_keycaps = false;
    bool m_framePending = false;
};

// The window itself, made when the overlay is turned on and destroyed when it is turned off.
class QuickOverlaySurface final : public QObject, public OverlaySurface
{
    Q_OBJECT

public:
    explicit QuickOverlaySurface(VisualizerModel& model);
    ~QuickOverlaySurface() override;

    void present(const QRect& area) override;

    QQuickWindow* window() const;
    QQuickItem* hud() const { return m_hud; }
    bool composited() const { return m_composited; }

private slots:
    void layout();

private:
    void chipsChanged();

    VisualizerModel& m_model;
    OverlayWindow* m_window = nullptr;
    std::unique_ptr<OverlayFrameClock> m_clock;
    QQuickItem* m_hud = nullptr;
    QRect m_area;
    bool m_composited = true;
    bool m_hadChips = false;
};
