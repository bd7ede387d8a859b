#pragma once

#include "ui/studio/Flow.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The flow layout as a Qt Quick item: its visible children, at their implicit sizes, wrapped
// into rows. Without a width of its own it measures with no proposed width (the limit is then
// maxWidth). Named apart from Qt Quick's own Flow.
class ChipFlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged)

public:
    explicit ChipFlow(QQuickItem* parent = nullptr);

    qreal spacing() const { return m_flow.spacing; }
    void setSpacing(qreal spacing);
    qreal maxWidth() const { return m_flow.maxWidth; }
    void setMaxWidth(qreal maxWidth);

signals:
    void spacingChanged();
    void maxWidthChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    void watch(QQuickItem* child);

    Flow m_flow;
};
