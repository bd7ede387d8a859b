#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Everything a keycap's picture depends on.
struct KeycapLook
{
    QString label;
    qreal capSize = 44;
    QString family;
    QColor base;
    QColor top;
    QColor labelColor;

    bool operator==(const KeycapLook&) const = default;
};

// A keycap drawn once into a picture: the soft shadow, the key base, the raised key top and the
// label. A keycap that springs in, slides and fades is then one picture moving, not five shapes
// and a text drawn again at every frame. Every measure is a fraction of the cap size (its height).
class KeycapPicture
{
public:
    // The shadow: black at this opacity in three rings, each this much wider, shifted down.
    static constexpr float kShadowOpacity = 0.35f;
    static constexpr int kShadowRings = 3;
    static constexpr qreal kShadowStep = 2;
    static constexpr qreal kShadowDrop = 3;

    static QFont font(const KeycapLook& look);
    // The keycap without its shadow: the label's natural width plus its padding, fixed, by the
    // cap size; it neither stretches nor shrinks.
    static QSizeF size(const KeycapLook& look);
    // Where the keycap's (0, 0) lies in its picture, in logical pixels.
    static QPointF origin();
    // The picture at a device pixel ratio; the ones drawn lately come from a cache, as typing
    // repeats its letters.
    static QImage draw(const KeycapLook& look, qreal devicePixelRatio);

private:
    static QImage render(const KeycapLook& look, qreal devicePixelRatio);
};
