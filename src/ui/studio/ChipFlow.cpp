#include "ui/studio/ChipFlow.h"

#include <optional>
#include <vector>

namespace {
QSizeF idealSize(const QQuickItem* item)
{
    const qreal w = item->implicitWidth() > 0 ? item->implicitWidth() : item->width();
    const qreal h = item->implicitHeight() > 0 ? item->implicitHeight() : item->height();
    return {w, h};
}

// Repeaters and other helpers have no size and take no place in a row.
bool takesPlace(const QQuickItem* item)
{
    if (!item->isVisible())
        return false;
    const QSizeF s = idealSize(item);
    return s.width() > 0 || s.height() > 0;
}
} // namespace

ChipFlow::ChipFlow(QQuickItem* parent) : QQuickItem(parent) {}

void ChipFlow::setSpacing(qreal spacing)
{
    if (m_flow.spacing == spacing)
        return;
    m_flow.spacing = spacing;
    emit spacingChanged();
    polish();
}

void ChipFlow::setMaxWidth(qreal maxWidth)
{
    if (m_flow.maxWidth == maxWidth)
        return;
    m_flow.maxWidth = maxWidth;
    emit maxWidthChanged();
    polish();
}

void ChipFlow::watch(QQuickItem* child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void ChipFlow::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void ChipFlow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void ChipFlow::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void ChipFlow::updatePolish()
{
    std::vector<QQuickItem*> items;
    std::vector<QSizeF> sizes;
    for (QQuickItem* child : childItems()) {
        if (!takesPlace(child))
            continue;
        items.push_back(child);
        sizes.push_back(idealSize(child));
    }
    const std::optional<double> proposal = widthValid() ? std::optional<double>(width()) : std::nullopt;
    const QSizeF size = m_flow.sizeThatFits(proposal, sizes);
    setImplicitSize(size.width(), size.height());
    const QRectF bounds(0, 0, widthValid() ? width() : size.width(), size.height());
    const std::vector<QPointF> places = m_flow.placeSubviews(bounds, sizes);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition(places[i]);
        items[i]->setSize(sizes[i]);
    }
}
