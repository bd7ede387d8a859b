#include "ui/studio/MixKeyboard.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MixKeyboard, RowsHaveTheirCapsUnitsAndWidths)
{
    struct Row
    {
        std::size_t caps;
        double units;
        double width; // caps plus the 4-point gaps between them
    };
    const Row expected[] = {{13, 13, 373}, {14, 15, 431}, {14, 15, 431},
                            {13, 15, 431}, {12, 15, 431}, {9, 14.98, 430.42}};
    for (int r = 0; r < MixKeyboard::kRowCount; ++r) {
        SCOPED_TRACE(r);
        const auto& row = MixKeyboard::rows()[std::size_t(r)];
        double units = 0;
        double width = -MixKeyboard::kCapGap;
        for (const MixKeyboard::Cap& cap : row) {
            units += cap.units;
            width += MixKeyboard::capWidth(cap.units) + MixKeyboard::kCapGap;
        }
        EXPECT_EQ(row.size(), expected[r].caps);
        EXPECT_NEAR(units, expected[r].units, 1e-9);
        EXPECT_NEAR(width, expected[r].width, 1e-9);
    }
    EXPECT_NEAR(MixKeyboard::capWidth(0.66), 15.14, 1e-9);
    EXPECT_DOUBLE_EQ(MixKeyboard::capWidth(6.25), 177.25);
}

TEST(MixKeyboard, EveryGroupHangsFromItsFirstCapAndPreviewsItsKey)
{
    struct Case
    {
        KeyGroup group;
        MixKeyboard::Position first;
        const char* label; // "" for an unlabelled cap
        KeyCode code;
    };
    const Case cases[] = {
        {KeyGroup::letters, {0, 0}, "esc", 3},  {KeyGroup::functionRow, {0, 1}, "F1", 122},
        {KeyGroup::numberRow, {1, 0}, "`", 18}, {KeyGroup::backspace, {1, 13}, "⌫", 51},
        {KeyGroup::modifier, {3, 0}, "⇪", 56},  {KeyGroup::enter, {3, 12}, "⏎", 36},
        {KeyGroup::space, {5, 3}, "", 49},      {KeyGroup::arrows, {5, 6}, "←", 126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        const MixKeyboard::Position at = MixKeyboard::firstCapPosition(c.group);
        EXPECT_EQ(at, c.first);
        const MixKeyboard::Cap& cap = MixKeyboard::rows()[std::size_t(at.row)][std::size_t(at.cap)];
        EXPECT_EQ(cap.group, c.group);
        EXPECT_EQ(cap.label.value_or(QString()), QString::fromUtf8(c.label));
        EXPECT_EQ(MixKeyboard::previewKeyCode(c.group), c.code);
    }
    // The bottom row carries the names a Linux keyboard prints; the right-hand Super is a modifier.
    std::vector<QString> bottom;
    for (const MixKeyboard::Cap& cap : MixKeyboard::rows()[5])
        bottom.push_back(cap.label.value_or(QString()));
    EXPECT_EQ(bottom, (std::vector<QString>{"Ctrl", "Alt", "Super", "", "Super", "Alt", "←", "↕", "→"}));
    EXPECT_EQ(MixKeyboard::rows()[5][4].group, KeyGroup::modifier);
    EXPECT_EQ(MixKeyboard::rows()[0][12].label, QStringLiteral("F12"));
}

TEST(MixKeyboard, EditingWinsOverLitAndHover)
{
    struct Case
    {
        bool lit, hovered, editing;
        float opacity;
    };
    const Case cases[] = {{true, true, true, 0.92f},   {false, false, true, 0.92f}, {true, true, false, 0.55f},
                          {true, false, false, 0.26f}, {false, true, false, 0.18f}, {false, false, false, 0.04f}};
    for (const Case& c : cases)
        EXPECT_EQ(MixKeyboard::capFillOpacity(c.lit, c.hovered, c.editing), c.opacity);
}
