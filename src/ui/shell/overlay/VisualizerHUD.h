#pragma once

#include "ui/shell/overlay/KeycapPicture.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <vector>

class Clock;
class QPainter;
class ThemeStore;
class VisualizerModel;

// The overlay's content: one row of keycaps in a corner or at the bottom centre of the panel,
// 24 in from its edges, 7 apart. A keycap springs in (scale from 0.7 about its centre, fading in,
// rising 8 from below), keycaps it displaces spring to their new places, and a removed one fades
// out in place while shrinking to 0.9. Each keycap is its picture moving: a frame paints only the
// pixels that changed since the one before, and a frame that would change no pixel is none.
// Main thread only.
class VisualizerHUD final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPadding = 24;
    static constexpr int kSpacing = 7;
    static constexpr double kSpringSeconds = 0.25;
    static constexpr double kOvershoot = 0.9;
    static constexpr double kFadeSeconds = 0.3;
    static constexpr qreal kEnterScale = 0.7;
    static constexpr qreal kEnterRise = 8;
    static constexpr qreal kLeaveScale = 0.9;

    VisualizerHUD(VisualizerModel& model, ThemeStore& theme, Clock& clock, QObject* parent = nullptr);
    ~VisualizerHUD() override;

    // The panel's size and pixel ratio; the keycaps take their places at once.
    void setSize(const QSize& size);
    void setDevicePixelRatio(qreal ratio);
    QSize size() const { return m_size; }

    // Where the row of the model's keycaps settles.
    QRectF rowRect() const;
    // Every place a keycap is drawn now or is on its way to, shadows and overshoot aside.
    QRectF extent() const;

    // Moves every keycap to where it is now and tells the pixels that changed since the last
    // frame (empty: no frame is due).
    QRegion advance();
    // Whether a keycap is still on its way: more frames follow.
    bool moving() const;
    // One keycap as the last advance left it: its picture, where the picture's top-left corner
    // goes, at what scale (about that corner) and opacity.
    struct Sprite
    {
        QImage picture;
        QPointF at;
        qreal scale = 1;
        qreal opacity = 1;
    };
    // The keycaps a frame draws over `area`, back to front.
    std::vector<Sprite> sprites(const QRegion& area) const;
    // Draws them over a cleared `area`.
    void paint(QPainter& painter, const QRegion& area) const;

    int keycapCount() const { return int(m_caps.size()); }

signals:
    // A keycap came, went or changed its look: a frame is due.
    void changed();

private:
    struct Cap
    {
        KeycapLook look;
        bool isShortcut = false;
        QSizeF size;
        QImage picture;
        // Where it is in the panel (its left edge) and the spring that takes it to its place.
        qreal x = 0;
        qreal slideFrom = 0;
        qreal slideTo = 0;
        double slideStart = -1;
        double enterStart = -1;
        double leaveStart = -1;
        qreal leaveScale = 1;
        qreal leaveOpacity = 1;
        // Where its animations have it now.
        qreal scale = 1;
        qreal opacity = 1;
        qreal rise = 0;
        // As the last frame drew it.
        qreal drawnOpacity = 0;
        qreal drawnScale = 1;
        QRect drawn;
        QRectF drawnAt;
        bool visible = false;

        bool leaving() const { return leaveStart >= 0; }
    };

    void inserted(int first, int last);
    void removed(int first, int last);
    void restyle();
    void relayout(bool animate);
    KeycapLook lookOf(const QString& label, bool isShortcut) const;
    void step(Cap& cap, double now) const;
    QRectF placeOf(const Cap& cap) const;
    static QRect boundsOf(const QRectF& place, qreal scale);
    void settle();
    qreal rowY() const;
    // On whole device pixels.
    QPointF snapped(const QPointF& point) const;

    VisualizerModel& m_model;
    ThemeStore& m_theme;
    Clock& m_clock;
    QSize m_size;
    qreal m_ratio = 1;
    // In the model's order; a leaving keycap stays where it was among the others.
    std::vector<Cap> m_caps;
    // Pixels a keycap left without a frame having cleared them (a look or a size changed).
    QRegion m_stale;
};
