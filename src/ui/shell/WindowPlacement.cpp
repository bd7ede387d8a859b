#include "ui/shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

QRect WindowPlacement::frameInside(QSize size, const QMargins& frame, const QRect& area)
{
    const int width = size.width() + frame.left() + frame.right();
    const int height = std::min(size.height() + frame.top() + frame.bottom(), area.height());
    const int x = area.left() + std::max(0, (area.width() - width) / 2);
    const int y = area.top() + std::max(0, (area.height() - height) / 2);
    return {x, y, width, height};
}

QRect WindowPlacement::availableArea(const QWindow& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect WindowPlacement::areaOf(const QWindow& window, const ScreenArea& area)
{
    return area ? area(window) : availableArea(window);
}

void WindowPlacement::placeInside(QWindow& window, const QRect& area)
{
    if (area.isEmpty())
        return;
    // Placed by its frame, so that the title bar lands inside the area too.
    window.create();
    window.setFramePosition(frameInside(window.size(), window.frameMargins(), area).topLeft());
}
