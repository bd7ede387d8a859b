#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

// Lays children out left to right and wraps them into further rows once a row would grow past
// a width limit. Children keep their ideal sizes; a row is as tall as its tallest child and
// rows are neither centred nor justified. Nothing is kept between measuring and placing.
struct Flow
{
    double spacing = 6;
    double maxWidth = 268;

    // The size for a proposed width (none: unspecified). With a finite limit the width is the
    // whole limit, not the widest row.
    QSizeF sizeThatFits(std::optional<double> proposedWidth, const std::vector<QSizeF>& children) const;
    // The top-left corner of every child inside `bounds`, in order.
    std::vector<QPointF> placeSubviews(const QRectF& bounds, const std::vector<QSizeF>& children) const;
};
