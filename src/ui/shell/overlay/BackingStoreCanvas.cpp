#include "ui/shell/overlay/BackingStoreCanvas.h"

#include "ui/shell/overlay/VisualizerHUD.h"

#include <QPainter>
#include <QWindow>

BackingStoreCanvas::BackingStoreCanvas(QWindow& window) : m_window(window), m_store(&window) {}

void BackingStoreCanvas::draw(const QRegion& region, const VisualizerHUD& hud, const QPoint& offset)
{
    if (m_store.size() != m_window.size())
        m_store.resize(m_window.size());
    m_store.beginPaint(region);
    QPainter painter(m_store.paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : region)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(offset);
    hud.paint(painter, region.translated(-offset));
    painter.end();
    m_store.endPaint();
    m_store.flush(region);
}
