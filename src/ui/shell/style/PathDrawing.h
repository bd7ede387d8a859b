#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

// A vector drawing from SVG path data in one colour: `fill` filled with the odd-even rule (inner
// shapes cut holes), then `stroke` stroked at `strokeWidth` with round caps and joins. The paths
// are on a square grid of side `grid`, scaled to fit the item and centred; with a grid of 0 they
// are in the item's own coordinates. Painted once into an image that the scene graph reuses on
// every later frame, and again only when a property changes.
class PathDrawing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(QString stroke READ stroke WRITE setStroke NOTIFY strokeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(qreal grid READ grid WRITE setGrid NOTIFY gridChanged)

public:
    explicit PathDrawing(QQuickItem* parent = nullptr);

    QString fill() const { return m_fill; }
    void setFill(const QString& data);
    QString stroke() const { return m_stroke; }
    void setStroke(const QString& data);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    qreal grid() const { return m_grid; }
    void setGrid(qreal grid);

    void paint(QPainter* painter) override;

    // SVG path data as a painter path: the commands M, L, H, V, C, A and Z, absolute and
    // relative, a command's letter left out for its repeats. Reading stops at anything else,
    // keeping what came before it.
    static QPainterPath parse(QStringView data);

signals:
    void fillChanged();
    void strokeChanged();
    void colorChanged();
    void strokeWidthChanged();
    void gridChanged();

private:
    QString m_fill;
    QString m_stroke;
    QPainterPath m_fillPath;
    QPainterPath m_strokePath;
    QColor m_color = Qt::black;
    qreal m_strokeWidth = 2;
    qreal m_grid = 0;
};
