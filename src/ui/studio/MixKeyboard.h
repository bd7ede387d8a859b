#pragma once

#include "core/input/KeyGroup.h"
#include "core/input/KeyTables.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

// The mix page's drawing of the keyboard: six fixed rows of caps, each standing for the key
// group a mix assigns sounds to, with the groups' titles and the keys they are previewed with.
namespace MixKeyboard {

struct Cap
{
    std::optional<QString> label;
    KeyGroup group;
    double units;
};

struct Position
{
    int row;
    int cap;
    friend bool operator==(const Position&, const Position&) = default;
};

inline constexpr int kRowCount = 6;
inline constexpr double kUnitWidth = 25;
inline constexpr double kCapGap = 4;
inline constexpr double kCapHeight = 24;

// Built once, never changed.
const std::array<std::vector<Cap>, kRowCount>& rows();
// Where each group's first cap stands, reading rows top to bottom and left to right.
Position firstCapPosition(KeyGroup group);

QString groupTitle(KeyGroup group);
KeyCode previewKeyCode(KeyGroup group);

// Wider caps cover the gaps they replace: 1 unit is 25 points, 2 units 54.
double capWidth(double units);
// The body's text-colour opacity; editing wins over lit and hover.
float capFillOpacity(bool lit, bool hovered, bool editing);
} // namespace MixKeyboard
