#pragma once

#include "ui/shell/tray/TrayIcon.h"

#include <optional>

// A tray that records what the controller asked of it and clicks when told.
class FakeTrayIcon final : public TrayIcon
{
public:
    bool isAvailable() const override { return available; }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    void setIcon(bool f, bool d) override
    {
        filled = f;
        dimmed = d;
    }
    std::optional<QRect> geometry() const override { return trayGeometry; }
    void click(Button button) { emit clicked(button); }

    bool available = true;
    bool visible = false;
    bool filled = false;
    bool dimmed = false;
    std::optional<QRect> trayGeometry;
};
