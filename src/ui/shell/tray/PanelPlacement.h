#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where the panel goes, as a pure function of what the desktop tells: the tray icon's geometry,
// else the pointer at the click, else the top-right corner of the available area. The panel
// hangs below an anchor in the upper half of the screen and stands above one in the lower half,
// centred on it and kept `kScreenMargin` inside the available area.
namespace PanelPlacement {
inline constexpr int kScreenMargin = 8;
inline constexpr int kAnchorGap = 4;

QRect place(const std::optional<QRect>& trayGeometry, const std::optional<QPoint>& cursor, const QRect& available,
            const QSize& size);
} // namespace PanelPlacement

// The screens as the panel sees them; the real one asks QGuiApplication.
class PanelScreens
{
public:
    virtual ~PanelScreens() = default;
    // The available area of the screen holding `point`, else of the primary screen.
    virtual QRect availableGeometry(const std::optional<QPoint>& point) const = 0;
    virtual std::optional<QPoint> cursorPosition() const = 0;
};

class DesktopPanelScreens final : public PanelScreens
{
public:
    QRect availableGeometry(const std::optional<QPoint>& point) const override;
    std::optional<QPoint> cursorPosition() const override;
};
