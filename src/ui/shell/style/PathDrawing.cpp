#include "ui/shell/style/PathDrawing.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The numbers and command letters of path data, in order.
class PathReader
{
public:
    explicit PathReader(QStringView data) : m_data(data) {}

    bool atEnd()
    {
        skipSeparators();
        return m_at >= m_data.size();
    }
    bool atCommand()
    {
        skipSeparators();
        return m_at < m_data.size() && m_data[m_at].isLetter();
    }
    QChar command() { return m_data[m_at++]; }

    // The next `count` numbers into `out`; false when fewer follow.
    bool numbers(qreal* out, int count)
    {
        for (int i = 0; i < count; ++i)
            if (!number(out[i]))
                return false;
        return true;
    }

private:
    void skipSeparators()
    {
        while (m_at < m_data.size() && (m_data[m_at].isSpace() || m_data[m_at] == u','))
            ++m_at;
    }
    bool digitAt(qsizetype at) const { return at < m_data.size() && m_data[at].isDigit(); }
    bool number(qreal& out)
    {
        skipSeparators();
        qsizetype end = m_at;
        if (end < m_data.size() && (m_data[end] == u'-' || m_data[end] == u'+'))
            ++end;
        const qsizetype digits = end;
        while (digitAt(end))
            ++end;
        if (end < m_data.size() && m_data[end] == u'.') {
            ++end;
            while (digitAt(end))
                ++end;
        }
        if (end == digits || (end == digits + 1 && m_data[digits] == u'.'))
            return false;
        if (end < m_data.size() && (m_data[end] == u'e' || m_data[end] == u'E')) {
            qsizetype exponent = end + 1;
            if (exponent < m_data.size() && (m_data[exponent] == u'-' || m_data[exponent] == u'+'))
                ++exponent;
            if (digitAt(exponent)) {
                end = exponent;
                while (digitAt(end))
                    ++end;
            }
        }
        bool ok = false;
        out = m_data.sliced(m_at, end - m_at).toDouble(&ok);
        m_at = end;
        return ok;
    }

    QStringView m_data;
    qsizetype m_at = 0;
};

// The elliptical arc from the current point to `to` as cubic curves of at most a quarter turn
// each, its centre found from the end points as SVG defines it.
void arcTo(QPainterPath& path, qreal rx, qreal ry, qreal rotation, bool large, bool sweep, QPointF to)
{
    const QPointF from = path.currentPosition();
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const qreal phi = rotation * std::numbers::pi / 180;
    const qreal cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const qreal dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const qreal x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to reach are scaled up until they just do.
    const qreal lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const qreal num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const qreal den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    const qreal coef = (large != sweep ? 1 : -1) * std::sqrt(std::max<qreal>(0, num / den));
    const qreal cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
    const qreal cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const qreal cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;

    const auto angle = [](qreal ux, qreal uy, qreal vx, qreal vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const qreal start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    qreal turn = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && turn > 0)
        turn -= 2 * std::numbers::pi;
    else if (sweep && turn < 0)
        turn += 2 * std::numbers::pi;

    const auto onEllipse = [&](qreal x, qreal y) {
        return QPointF(cx + rx * cosPhi * x - ry * sinPhi * y, cy + rx * sinPhi * x + ry * cosPhi * y);
    };
    const int segments = std::max(1, int(std::ceil(std::abs(turn) / (std::numbers::pi / 2) - 1e-9)));
    const qreal step = turn / segments;
    const qreal handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const qreal a = start + i * step, b = a + step;
        const qreal cosA = std::cos(a), sinA = std::sin(a), cosB = std::cos(b), sinB = std::sin(b);
        path.cubicTo(onEllipse(cosA - handle * sinA, sinA + handle * cosA),
                     onEllipse(cosB + handle * sinB, sinB - handle * cosB),
                     i == segments - 1 ? to : onEllipse(cosB, sinB));
    }
}

// Takes `value` into `field`; false when it held it already.
template <typename T> bool take(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

PathDrawing::PathDrawing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PathDrawing::setFill(const QString& data)
{
    if (!take(m_fill, data))
        return;
    m_fillPath = parse(data);
    update();
    emit fillChanged();
}

void PathDrawing::setStroke(const QString& data)
{
    if (!take(m_stroke, data))
        return;
    m_strokePath = parse(data);
    update();
    emit strokeChanged();
}

void PathDrawing::setColor(const QColor& color)
{
    if (take(m_color, color)) {
        update();
        emit colorChanged();
    }
}

void PathDrawing::setStrokeWidth(qreal width)
{
    if (take(m_strokeWidth, width)) {
        update();
        emit strokeWidthChanged();
    }
}

void PathDrawing::setGrid(qreal grid)
{
    if (take(m_grid, grid)) {
        update();
        emit gridChanged();
    }
}

void PathDrawing::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_grid > 0) {
        const qreal side = std::min(width(), height());
        painter->translate((width() - side) / 2, (height() - side) / 2);
        painter->scale(side / m_grid, side / m_grid);
    }
    if (!m_fillPath.isEmpty())
        painter->fillPath(m_fillPath, m_color);
    if (!m_strokePath.isEmpty() && m_strokeWidth > 0)
        painter->strokePath(m_strokePath, QPen(m_color, m_strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath PathDrawing::parse(QStringView data)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    PathReader reader(data);
    QChar command;
    while (!reader.atEnd()) {
        if (reader.atCommand()) {
            command = reader.command();
            if (command == u'Z' || command == u'z') {
                // Back at the subpath's start, where a relative command after it begins.
                path.closeSubpath();
                continue;
            }
        } else if (command.isNull() || command == u'Z' || command == u'z') {
            break;
        }
        const bool relative = command.isLower();
        const QPointF origin = relative ? path.currentPosition() : QPointF();
        qreal n[7];
        switch (command.toUpper().unicode()) {
        case u'M':
            if (!reader.numbers(n, 2))
                return path;
            path.moveTo(origin + QPointF(n[0], n[1]));
            // Pairs after a move's first are lines.
            command = relative ? u'l' : u'L';
            break;
        case u'L':
            if (!reader.numbers(n, 2))
                return path;
            path.lineTo(origin + QPointF(n[0], n[1]));
            break;
        case u'H':
            if (!reader.numbers(n, 1))
                return path;
            path.lineTo(origin.x() + n[0], path.currentPosition().y());
            break;
        case u'V':
            if (!reader.numbers(n, 1))
                return path;
            path.lineTo(path.currentPosition().x(), origin.y() + n[0]);
            break;
        case u'C':
            if (!reader.numbers(n, 6))
                return path;
            path.cubicTo(origin + QPointF(n[0], n[1]), origin + QPointF(n[2], n[3]), origin + QPointF(n[4], n[5]));
            break;
        case u'A':
            if (!reader.numbers(n, 7))
                return path;
            arcTo(path, n[0], n[1], n[2], n[3] != 0, n[4] != 0, origin + QPointF(n[5], n[6]));
            break;
        default:
            return path;
        }
    }
    return path;
}
