#include "ui/shell/TrayIconPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace TrayIconPainter {

QImage paint(int size, bool filled, bool dimmed, const QColor& color)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(dimmed ? kDimmedOpacity : 1.0);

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

    if (filled) {
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        p.fillPath(shape.subtracted(keys), color);
    } else {
        p.setPen(QPen(color, line));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
        p.fillPath(keys, color);
    }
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
