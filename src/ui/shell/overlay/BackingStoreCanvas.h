#pragma once

#include "ui/shell/overlay/OverlayCanvas.h"

#include <QBackingStore>

class QWindow;

// Frames painted by the program into the window's backing store and sent as pixels: every
// display server has it.
class BackingStoreCanvas final : public OverlayCanvas
{
public:
    explicit BackingStoreCanvas(QWindow& window);

    void draw(const QRegion& region, const VisualizerHUD& hud, const QPoint& offset) override;

private:
    QWindow& m_window;
    QBackingStore m_store;
};
