#include "ui/shell/overlay/VisualizerKeycap.h"

#include <QQuickWindow>
#include <QSGImageNode>

VisualizerKeycap::VisualizerKeycap(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    relayout();
}

void VisualizerKeycap::setLabel(const QString& label)
{
    if (label == m_look.label)
        return;
    m_look.label = label;
    relayout();
    emit labelChanged();
}

void VisualizerKeycap::setCapSize(qreal capSize)
{
    if (qFuzzyCompare(capSize, m_look.capSize))
        return;
    m_look.capSize = capSize;
    relayout();
    emit capSizeChanged();
}

void VisualizerKeycap::setBaseColor(const QColor& color)
{
    setLook(m_look.base, color);
}

void VisualizerKeycap::setTopColor(const QColor& color)
{
    setLook(m_look.top, color);
}

void VisualizerKeycap::setLabelColor(const QColor& color)
{
    setLook(m_look.labelColor, color);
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
    if (family == m_look.family)
        return;
    m_look.family = family;
    relayout();
    emit fontFamilyChanged();
}

void VisualizerKeycap::relayout()
{
    const QSizeF size = KeycapPicture::size(m_look);
    setImplicitSize(size.width(), size.height());
    setSize(size);
    redraw();
}

void VisualizerKeycap::redraw()
{
    m_imageDirty = true;
    update();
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
    const QImage image = KeycapPicture::draw(m_look, window()->effectiveDevicePixelRatio());
    QSGImageNode* node = window()->createImageNode();
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setTexture(window()->createTextureFromImage(image));
    node->setRect(QRectF(-KeycapPicture::origin(), image.deviceIndependentSize()));
    return node;
}
