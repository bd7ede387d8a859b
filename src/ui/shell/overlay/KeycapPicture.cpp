#include "ui/shell/overlay/KeycapPicture.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Room around the keycap for the widest shadow ring.
constexpr qreal kMargin = KeycapPicture::kShadowStep * KeycapPicture::kShadowRings;

QCache<QString, QImage>& drawn()
{
    static QCache<QString, QImage> cache(2 << 20);
    return cache;
}

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

} // namespace

QFont KeycapPicture::font(const KeycapLook& look)
{
    QFont font(look.family);
    font.setPixelSize(std::max(1, int(std::lround(0.4 * look.capSize))));
    font.setBold(true);
    return font;
}

QSizeF KeycapPicture::size(const KeycapLook& look)
{
    const qreal text = std::ceil(QFontMetricsF(font(look)).horizontalAdvance(look.label));
    return {std::ceil(text + 0.44 * look.capSize), look.capSize};
}

QPointF KeycapPicture::origin()
{
    return {kMargin, kMargin};
}

QImage KeycapPicture::draw(const KeycapLook& look, qreal devicePixelRatio)
{
    const QString key =
        QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(look.label, look.family, QString::number(look.capSize), QString::number(devicePixelRatio),
                 QString::number(quint64(look.base.rgba64()), 16), QString::number(quint64(look.top.rgba64()), 16),
                 QString::number(quint64(look.labelColor.rgba64()), 16));
    if (const QImage* cached = drawn().object(key))
        return *cached;
    QImage image = render(look, devicePixelRatio);
    drawn().insert(key, new QImage(image), int(image.sizeInBytes()));
    return image;
}

QImage KeycapPicture::render(const KeycapLook& look, qreal devicePixelRatio)
{
    const QSizeF cap = size(look);
    const qreal w = cap.width(), h = cap.height(), c = look.capSize;
    const QSizeF logical(w + 2 * kMargin, h + 2 * kMargin + kShadowDrop);
    QImage image((logical * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin());

    QColor ring(Qt::black);
    ring.setAlphaF(kShadowOpacity / kShadowRings);
    for (int i = 1; i <= kShadowRings; ++i) {
        const qreal spread = kShadowStep * i;
        fillRounded(painter, QRectF(-spread, kShadowDrop - spread, w + 2 * spread, h + 2 * spread), 0.24 * c + spread,
                    ring);
    }
    fillRounded(painter, QRectF(0, 0, w, h), 0.24 * c, look.base);
    fillRounded(painter, QRectF(0.08 * c, 0.05 * c, w - 0.16 * c, h - 0.16 * c), 0.19 * c, look.top);

    // Centred as the text of a box centred on the keycap, 0.03 c higher, on whole pixels.
    const QFont f = font(look);
    const QFontMetricsF metrics(f);
    const qreal textWidth = std::ceil(metrics.horizontalAdvance(look.label));
    const QPointF box(std::round((w - textWidth) / 2), std::round((h - metrics.height()) / 2 - 0.03 * c));
    painter.setFont(f);
    painter.setPen(look.labelColor);
    painter.drawText(box + QPointF(0, metrics.ascent()), look.label);
    return image;
}
