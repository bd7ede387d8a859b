#include "ui/shell/overlay/VisualizerKeycap.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>

namespace {

// Room around the keycap for the widest shadow ring.
constexpr qreal kMargin = VisualizerKeycap::kShadowStep * VisualizerKeycap::kShadowRings;

// Keycaps drawn lately, by everything their picture depends on: typing repeats its letters.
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

VisualizerKeycap::VisualizerKeycap(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    relayout();
}

void VisualizerKeycap::setLabel(const QString& label)
{
    if (label == m_label)
        return;
    m_label = label;
    relayout();
    emit labelChanged();
}

void VisualizerKeycap::setCapSize(qreal capSize)
{
    if (qFuzzyCompare(capSize, m_capSize))
        return;
    m_capSize = capSize;
    relayout();
    emit capSizeChanged();
}

void VisualizerKeycap::setBaseColor(const QColor& color)
{
    setLook(m_base, color);
}

void VisualizerKeycap::setTopColor(const QColor& color)
{
    setLook(m_top, color);
}

void VisualizerKeycap::setLabelColor(const QColor& color)
{
    setLook(m_labelColor, color);
}

void VisualizerKeycap::setLook(QColor& field, const QColor& color)
{
    if (color == field)
        return;
    field = color;
    redraw();
    emit looksChanged();
}

void VisualizerKeycap::setFontFamily(const QString& family)
{
    if (family == m_family)
        return;
    m_family = family;
    relayout();
    emit fontFamilyChanged();
}

QFont VisualizerKeycap::font() const
{
    QFont font(m_family);
    font.setPixelSize(std::max(1, int(std::lround(0.4 * m_capSize))));
    font.setBold(true);
    return font;
}

void VisualizerKeycap::relayout()
{
    // The label's natural width plus its padding, fixed: the keycap neither stretches nor shrinks.
    const qreal text = std::ceil(QFontMetricsF(font()).horizontalAdvance(m_label));
    setImplicitSize(std::ceil(text + 0.44 * m_capSize), m_capSize);
    setSize(QSizeF(implicitWidth(), implicitHeight()));
    redraw();
}

void VisualizerKeycap::redraw()
{
    m_imageDirty = true;
    update();
}

QPointF VisualizerKeycap::origin()
{
    return {kMargin, kMargin};
}

QImage VisualizerKeycap::render(qreal devicePixelRatio) const
{
    const qreal w = implicitWidth(), h = m_capSize, c = m_capSize;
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
    fillRounded(painter, QRectF(0, 0, w, h), 0.24 * c, m_base);
    fillRounded(painter, QRectF(0.08 * c, 0.05 * c, w - 0.16 * c, h - 0.16 * c), 0.19 * c, m_top);

    // Centred as the text of a box centred on the keycap, 0.03 c higher, on whole pixels.
    const QFont f = font();
    const QFontMetricsF metrics(f);
    const qreal textWidth = std::ceil(metrics.horizontalAdvance(m_label));
    const QPointF box(std::round((w - textWidth) / 2), std::round((h - metrics.height()) / 2 - 0.03 * c));
    painter.setFont(f);
    painter.setPen(m_labelColor);
    painter.drawText(box + QPointF(0, metrics.ascent()), m_label);
    return image;
}

QSGNode* VisualizerKeycap::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (old && !m_imageDirty)
        return old;
    // A new look is a new picture: the node owns its texture and takes it along.
    delete old;
    m_imageDirty = false;
    if (width() <= 0 || height() <= 0)
        return nullptr;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QString key =
        QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(m_label, m_family, QString::number(m_capSize), QString::number(ratio),
                 QString::number(quint64(m_base.rgba64()), 16), QString::number(quint64(m_top.rgba64()), 16),
                 QString::number(quint64(m_labelColor.rgba64()), 16));
    QImage image;
    if (const QImage* cached = drawn().object(key)) {
        image = *cached;
    } else {
        image = render(ratio);
        drawn().insert(key, new QImage(image), int(image.sizeInBytes()));
    }
    QSGImageNode* node = window()->createImageNode();
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setTexture(window()->createTextureFromImage(image));
    node->setRect(QRectF(-origin(), image.deviceIndependentSize()));
    return node;
}
