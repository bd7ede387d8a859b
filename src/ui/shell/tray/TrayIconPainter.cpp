#include "ui/shell/tray/TrayIconPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace TrayIconPainter {

QImage paint(int size, bool filled, bool dimmed, const QColor& color)
{
    // A keyboard seen from above: a rounded body, three rows of keys, a space bar.
    const double s = size;
    const QRectF body(s * 0.06, s * 0.22, s * 0.88, s * 0.56);
    const double radius = s * 0.1;
    const double line = std::max(1.0, s / 14.0);
    const double keyW = s * 0.1, keyH = s * 0.085, gapX = (body.width() - s * 0.16 - 5 * keyW) / 4.0;
    QPainterPath keys;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            const double x = body.left() + s * 0.08 + col * (keyW + gapX);
            const double y = body.top() + s * 0.1 + row * (keyH + s * 0.06);
            keys.addRoundedRect(QRectF(x, y, keyW, keyH), keyH * 0.25, keyH * 0.25);
        }
    }
    keys.addRoundedRect(QRectF(body.left() + s * 0.24, body.bottom() - s * 0.17, body.width() - s * 0.48, keyH),
                        keyH * 0.25, keyH * 0.25);

    QPainterPath glyph;
    if (filled) {
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        glyph = shape.subtracted(keys);
    } else {
        QPainterPath outline;
        outline.addRoundedRect(body.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
        QPainterPathStroker stroker;
        stroker.setWidth(line);
        glyph = stroker.createStroke(outline).united(keys);
    }

    // The light glyph inside a dark edge: the tray behind it may be dark or light, and hosts
    // publish no colours a StatusNotifier or XEmbed icon could follow.
    QImage glyphImage(size, size, QImage::Format_ARGB32_Premultiplied);
    glyphImage.fill(Qt::transparent);
    {
        QPainter p(&glyphImage);
        p.setRenderHint(QPainter::Antialiasing);
        p.strokePath(glyph, QPen(kEdgeColor, 2 * std::max(1.0, s / 16.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(glyph, color);
    }
    if (!dimmed)
        return glyphImage;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setOpacity(kDimmedOpacity);
    p.drawImage(0, 0, glyphImage);
    return image;
}

QIcon icon(bool filled, bool dimmed)
{
    QIcon result;
    for (int size : kSizes)
        result.addPixmap(QPixmap::fromImage(paint(size, filled, dimmed)));
    return result;
}

} // namespace TrayIconPainter
