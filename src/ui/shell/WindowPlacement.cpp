#include "ui/shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {
// Room kept for a title bar whose height the window manager has not told yet.
constexpr QMargins kUntoldFrame{0, 40, 0, 0};
} // namespace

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

void WindowPlacement::placeInside(QWindow& window, const QRect& area, const Fit& fit)
{
    if (area.isEmpty())
        return;
    // Without a window manager (offscreen) the frame is known once the native window exists.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        window.create();
    const QMargins frame = window.frameMargins();
    // A window manager tells the frame only once it has mapped the window, and then puts the
    // frame's corner where the window was asked to go (north-west gravity): until then a title
    // bar's room is kept and the frame is what is placed.
    const bool told = !frame.isNull() || (window.flags() & Qt::FramelessWindowHint);
    const QMargins room = told ? frame : kUntoldFrame;
    if (fit)
        fit(room);
    const QRect outer = frameInside(window.size(), room, area);
    window.setPosition(told ? outer.topLeft() + QPoint(frame.left(), frame.top()) : outer.topLeft());
}
