#include "ui/shell/tray/PanelPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace PanelPlacement {

QRect place(const std::optional<QRect>& trayGeometry, const std::optional<QPoint>& cursor, const QRect& available,
            const QSize& size)
{
    QRect anchor;
    if (trayGeometry && trayGeometry->isValid())
        anchor = *trayGeometry;
    else if (cursor)
        anchor = QRect(*cursor, QSize(1, 1));
    else
        anchor = QRect(QPoint(available.right() - kScreenMargin, available.top()), QSize(1, 1));

    const bool below = anchor.center().y() < available.center().y();
    int y = below ? anchor.bottom() + 1 + kAnchorGap : anchor.top() - kAnchorGap - size.height();
    int x = anchor.center().x() - size.width() / 2;

    const int minX = available.left() + kScreenMargin;
    const int maxX = available.right() + 1 - kScreenMargin - size.width();
    const int minY = available.top() + kScreenMargin;
    const int maxY = available.bottom() + 1 - kScreenMargin - size.height();
    // A screen narrower than the panel keeps the panel's leading edge on screen.
    x = std::max(minX, std::min(x, maxX));
    y = std::max(minY, std::min(y, maxY));
    return QRect(QPoint(x, y), size);
}

} // namespace PanelPlacement

QRect DesktopPanelScreens::availableGeometry(const std::optional<QPoint>& point) const
{
    QScreen* screen = point ? QGuiApplication::screenAt(*point) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

std::optional<QPoint> DesktopPanelScreens::cursorPosition() const
{
    if (!QGuiApplication::primaryScreen())
        return std::nullopt;
    return QCursor::pos();
}
