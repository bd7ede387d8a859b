#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QWindow;

// Where the application's titled windows open: centred on the screen's available area and
// wholly inside it, title bar included.
namespace WindowPlacement {
// The available area of a window's screen (without panels and docks): the screen's own, or a
// test's.
using ScreenArea = std::function<QRect(const QWindow&)>;

// The frame (the window with its decorations, `frame` around a client of `size`) centred in
// `area`; a frame taller or wider than the area starts at its top or left edge, and one taller
// than the area is cut to its height.
QRect frameInside(QSize size, const QMargins& frame, const QRect& area);
// The available area of the window's screen, else of the primary screen; empty without one.
QRect availableArea(const QWindow& window);
// `area` asked of the window, the screen's own when there is no `area`.
QRect areaOf(const QWindow& window, const ScreenArea& area);
// Sizes a window for the frame around it.
using Fit = std::function<void(const QMargins& frame)>;
// Fits the window (when `fit` is given) and moves it to its place in `area`, before it shows.
// Window managers that place windows themselves may ignore it.
void placeInside(QWindow& window, const QRect& area, const Fit& fit = {});
} // namespace WindowPlacement
