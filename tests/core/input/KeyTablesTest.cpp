#include "core/input/KeyTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
std::vector<std::string> candidatesOf(KeyCode code)
{
    std::vector<std::string> out;
    for (std::string_view key : KeyTables::soundKeyCandidates(code))
        out.emplace_back(key);
    return out;
}

std::string labelOf(KeyCode code)
{
    auto label = KeyTables::hudLabel(code);
    return label ? std::string(*label) : std::string("<none>");
}
} // namespace

TEST(KeyGroup, RawValuesAreTheCaseNamesAndOnlyExactTextParses)
{
    const char* names[] = {"letters", "space", "enter", "backspace", "modifier", "arrows", "functionRow", "numberRow"};
    for (std::size_t i = 0; i < kAllKeyGroups.size(); ++i) {
        EXPECT_EQ(rawValue(kAllKeyGroups[i]), names[i]);
        EXPECT_EQ(fromRawValue<KeyGroup>(names[i]), kAllKeyGroups[i]);
    }
    for (const char* text : {"Letters", "functionrow", " space", "enter ", "", "alpha"})
        EXPECT_FALSE(fromRawValue<KeyGroup>(text).has_value()) << text;
}

// Every attribute of the keys whose rows are easy to get wrong.
TEST(KeyTables, AttributesOfTheAwkwardKeys)
{
    struct Case
    {
        KeyCode code;
        KeyGroup group;
        KeyGroup coarse;
        std::vector<std::string> candidates;
        int column; // -1: none
        bool typing;
        std::string label;
    } cases[] = {
        {0, KeyGroup::letters, KeyGroup::letters, {"a", "alpha", "default", "alpha"}, 1, true, "A"},
        {62, KeyGroup::modifier, KeyGroup::modifier, {"ctrlLeft", "modifier", "default", "alpha"}, 10, false, "Ctrl"},
        {54, KeyGroup::modifier, KeyGroup::modifier, {"command", "modifier", "default", "alpha"}, 9, false, "Super"},
        {55, KeyGroup::modifier, KeyGroup::modifier, {"command", "modifier", "default", "alpha"}, 3, false, "Super"},
        {10, KeyGroup::letters, KeyGroup::letters, {"alpha", "default", "alpha"}, -1, true, "<none>"},
        {52, KeyGroup::letters, KeyGroup::letters, {"alpha", "default", "alpha"}, -1, true, "<none>"},
        {1017, KeyGroup::functionRow, KeyGroup::letters, {"f9", "alpha", "default", "alpha"}, 9, false, "F9"},
        {1007, KeyGroup::functionRow, KeyGroup::letters, {"f10", "alpha", "default", "alpha"}, 10, false, "F10"},
        {117, KeyGroup::backspace, KeyGroup::backspace, {"del", "backspace", "default", "alpha"}, 13, false, "⌦"},
        {51, KeyGroup::backspace, KeyGroup::backspace, {"backspace", "backspace", "default", "alpha"}, 13, false, "⌫"},
        {48, KeyGroup::letters, KeyGroup::letters, {"tab", "alpha", "default", "alpha"}, 0, false, "⇥"},
        {71, KeyGroup::letters, KeyGroup::letters, {"clear", "alpha", "default", "alpha"}, -1, false, "⌧"},
        {76, KeyGroup::enter, KeyGroup::enter, {"enter", "enter", "default", "alpha"}, 13, true, "⏎"},
        {36, KeyGroup::enter, KeyGroup::enter, {"enter", "enter", "default", "alpha"}, 12, true, "⏎"},
        {49, KeyGroup::space, KeyGroup::space, {"space", "space", "default", "alpha"}, 6, true, "␣"},
        {122, KeyGroup::functionRow, KeyGroup::letters, {"f1", "alpha", "default", "alpha"}, 1, false, "F1"},
        {50, KeyGroup::numberRow, KeyGroup::letters, {"`", "alpha", "default", "alpha"}, 0, true, "`"},
        {24, KeyGroup::numberRow, KeyGroup::letters, {"=", "alpha", "default", "alpha"}, 12, true, "="},
        {126, KeyGroup::arrows, KeyGroup::letters, {"arrUp", "alpha", "default", "alpha"}, 12, false, "↑"},
        {115, KeyGroup::letters, KeyGroup::letters, {"home", "alpha", "default", "alpha"}, -1, false, "↖"},
        {53, KeyGroup::letters, KeyGroup::letters, {"esc", "alpha", "default", "alpha"}, 0, false, "esc"},
        {63, KeyGroup::modifier, KeyGroup::modifier, {"fn", "modifier", "default", "alpha"}, 1, false, "fn"},
        // Codes outside both ranges: no name, no column, the "anything else" rules.
        {-1, KeyGroup::letters, KeyGroup::letters, {"alpha", "default", "alpha"}, -1, true, "<none>"},
        {128, KeyGroup::letters, KeyGroup::letters, {"alpha", "default", "alpha"}, -1, true, "<none>"},
        {1023, KeyGroup::functionRow, KeyGroup::letters, {"alpha", "default", "alpha"}, -1, false, "<none>"},
        {1004, KeyGroup::functionRow, KeyGroup::letters, {"alpha", "default", "alpha"}, -1, false, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyTables::group(c.code), c.group);
        EXPECT_EQ(KeyTables::coarseGroup(c.code), c.coarse);
        EXPECT_EQ(candidatesOf(c.code), c.candidates);
        EXPECT_EQ(KeyTables::column(c.code).value_or(-1), c.column);
        EXPECT_EQ(KeyTables::isTypingKey(c.code), c.typing);
        EXPECT_EQ(labelOf(c.code), c.label);
        EXPECT_EQ(KeyTables::keyName(c.code).has_value(), c.label != "<none>");
    }
}

TEST(KeyTables, RoleFollowsTheCoarseGroup)
{
    const std::map<KeyCode, std::string> roles = {
        {0, "alpha"},     {49, "space"},    {36, "enter"},  {76, "enter"},   {51, "backspace"}, {117, "backspace"},
        {54, "modifier"}, {63, "modifier"}, {123, "alpha"}, {1000, "alpha"}, {18, "alpha"},     {53, "alpha"},
    };
    for (const auto& [code, role] : roles)
        EXPECT_EQ(KeyTables::role(code), role) << code;
}

TEST(KeyTables, PanIsTheColumnScaledInFloat)
{
    EXPECT_FLOAT_EQ(KeyTables::pan(50), -0.35f);        // column 0
    EXPECT_FLOAT_EQ(KeyTables::pan(51), 0.35f);         // column 13
    EXPECT_NEAR(KeyTables::pan(49), -0.026923f, 1e-6f); // column 6
    EXPECT_NEAR(KeyTables::pan(26), 0.026923f, 1e-6f);  // column 7
    EXPECT_EQ(KeyTables::pan(0), ((1.0f / 13.0f) * 2.0f - 1.0f) * 0.35f);
    for (KeyCode code : {71, 115, 116, 119, 121, 10, 52, -5, 500, 1004})
        EXPECT_EQ(KeyTables::pan(code), 0.0f) << code;
}

// The whole tables against their documented sizes and shapes, to catch a lost or doubled row.
TEST(KeyTables, TablesHaveEveryRow)
{
    int names = 0;
    int columns = 0;
    std::set<std::string> specialLabels = {
        "space",      "enter",      "backspace",   "tab",      "esc",  "capsLock", "command", "shiftLeft",
        "shiftRight", "optionLeft", "optionRight", "ctrlLeft", "fn",   "arrUp",    "arrDown", "arrLeft",
        "arrRight",   "del",        "home",        "end",      "pgUp", "pgDn",     "clear"};
    for (KeyCode code = -10; code < 1100; ++code) {
        auto name = KeyTables::keyName(code);
        if (name) {
            ++names;
            std::string upper(*name);
            for (char& ch : upper)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            if (!specialLabels.count(std::string(*name))) {
                EXPECT_EQ(labelOf(code), upper) << code;
            }
        }
        if (KeyTables::column(code)) {
            ++columns;
            EXPECT_TRUE(name.has_value()) << code;
        }
    }
    EXPECT_EQ(names, 97);
    EXPECT_EQ(columns, 92);

    std::map<KeyGroup, int> groups;
    for (KeyCode code = 0; code < 128; ++code)
        ++groups[KeyTables::group(code)];
    EXPECT_EQ(groups[KeyGroup::functionRow], 12);
    EXPECT_EQ(groups[KeyGroup::numberRow], 13);
    EXPECT_EQ(groups[KeyGroup::arrows], 4);
    EXPECT_EQ(groups[KeyGroup::modifier], 10);
}
