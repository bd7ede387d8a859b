#pragma once

#include "ui/shell/tray/PanelPlacement.h"

#include <optional>

// One screen of a fixed size, and a cursor where the test puts it.
class FakeScreens final : public PanelScreens
{
public:
    QRect availableGeometry(const std::optional<QPoint>&) const override { return available; }
    std::optional<QPoint> cursorPosition() const override { return cursor; }

    QRect available{0, 28, 1280, 772};
    std::optional<QPoint> cursor;
};
