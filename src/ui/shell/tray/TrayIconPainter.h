#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

// The tray's keyboard glyph, drawn by us: tray hosts do not recolour template icons, so the
// glyph comes in a light colour inside a dark edge, seen on light and dark trays alike; filled
// while the sound is on, in outline while it is off, and faint when dimmed. Every size trays
// commonly ask for is in the icon.
namespace TrayIconPainter {
inline constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};
inline constexpr double kDimmedOpacity = 0.4;
inline const QColor kEdgeColor{0x1C, 0x1C, 0x1E, 230};

QImage paint(int size, bool filled, bool dimmed, const QColor& color = QColor(0xED, 0xED, 0xEE));
QIcon icon(bool filled, bool dimmed);
} // namespace TrayIconPainter
