#include "ui/settings/SettingsPage.h"

#include <gtest/gtest.h>

TEST(SettingsPageTest, RawValuesAreExactAndTheGroupsSplitThreeAndThree)
{
    EXPECT_EQ(SettingsPages::fromRawValue("mix"), SettingsPage::mix);
    for (const char* text : {"sound", "", "Mix", "Create", " sounds"})
        EXPECT_FALSE(SettingsPages::fromRawValue(text).has_value()) << text;
    for (const auto& row : SettingsPages::kRows) {
        EXPECT_EQ(SettingsPages::fromRawValue(row.raw), row.value);
        EXPECT_EQ(row.group, static_cast<int>(row.value) < 3 ? "Sound" : "App");
        EXPECT_EQ(row.subtitle.empty(), row.value == SettingsPage::about);
    }
    const int tints[] = {0, 2, 1, 3, 5, 4};
    for (size_t i = 0; i < SettingsPages::kRows.size(); ++i)
        EXPECT_EQ(SettingsPages::kRows[i].tintIndex, tints[i]);
}
