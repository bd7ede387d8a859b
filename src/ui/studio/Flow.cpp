#include "ui/studio/Flow.h"

#include <algorithm>
#include <limits>

QSizeF Flow::sizeThatFits(std::optional<double> proposedWidth, const std::vector<QSizeF>& children) const
{
    double limit = proposedWidth.value_or(std::numeric_limits<double>::infinity());
    if (limit > maxWidth)
        limit = maxWidth;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const QSizeF& s : children) {
        if (x > 0 && x + s.width() > limit) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += s.width() + spacing;
        rowHeight = std::max(rowHeight, s.height());
    }
    const bool finite = limit < std::numeric_limits<double>::infinity();
    return {finite ? limit : x, y + rowHeight};
}

std::vector<QPointF> Flow::placeSubviews(const QRectF& bounds, const std::vector<QSizeF>& children) const
{
    const double limit = std::min(bounds.left() + maxWidth, bounds.right());
    double x = bounds.left();
    double y = bounds.top();
    double rowHeight = 0;
    std::vector<QPointF> places;
    places.reserve(children.size());
    for (const QSizeF& s : children) {
        if (x > bounds.left() && x + s.width() > limit) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += s.width() + spacing;
        rowHeight = std::max(rowHeight, s.height());
    }
    return places;
}
