#include "desktop/ShortcutBinding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
using B = ShortcutBinding;
constexpr int64_t kK = 40, kJ = 38, kSpace = 49, kF5 = 96, kControlLeft = 59, kShiftLeft = 56, kMediaKey = 1000;
} // namespace

TEST(ShortcutBindingTest, AcceptsAKeyWithCtrlAltOrSuperAndNamesIt)
{
    struct Case
    {
        ShortcutBinding binding;
        const char* text; // of an accepted combination
        bool accepted;
    } cases[] = {
        {B::defaultBinding(), "Ctrl+Super+K", true},
        {{B::Control | B::Alt, kJ}, "Ctrl+Alt+J", true},
        {{B::Super, kF5}, "Super+F5", true},
        {{B::Alt | B::Shift, kSpace}, "Alt+Shift+Space", true},
        {{B::kAllModifiers, kK}, "Ctrl+Alt+Shift+Super+K", true},
        {{0, kK}, "", false},                               // no modifier
        {{B::Shift, kK}, "", false},                        // Shift alone types a capital
        {{B::Control | B::Super, kControlLeft}, "", false}, // only modifiers
        {{B::Control, kShiftLeft}, "", false},
        {{B::Control, kMediaKey}, "", false}, // no position to grab
        {{B::Control, -1}, "", false},
        {{B::Control | (1u << 7), kK}, "", false}, // an unknown modifier bit
    };
    for (const Case& c : cases) {
        const auto refusal = B::refusal(c.binding);
        EXPECT_EQ(!refusal.has_value(), c.accepted) << c.binding.modifiers << " " << c.binding.keyCode;
        if (c.accepted)
            EXPECT_EQ(c.binding.text().toStdString(), c.text);
        else
            EXPECT_FALSE(refusal.value_or(QString()).isEmpty());
    }
}

TEST(ShortcutBindingTest, StoredFormReadsBackAndUnusableValuesReadAsNothing)
{
    const ShortcutBinding binding{B::Control | B::Alt, kJ};
    EXPECT_EQ(B::fromJson(binding.toJson()), binding);
    EXPECT_EQ(binding.toJson().toObject().value("modifiers").toArray(), QJsonArray({"ctrl", "alt"}));

    const QJsonValue bad[] = {
        QJsonValue("Ctrl+Super+K"),
        QJsonObject{{"modifiers", QJsonArray({"ctrl"})}},
        QJsonObject{{"modifiers", QJsonArray({"ctrl", "hyper"})}, {"key", 40}},
        QJsonObject{{"modifiers", QJsonArray()}, {"key", 40}},
        QJsonObject{{"modifiers", QJsonArray({"ctrl"})}, {"key", 40.5}},
        QJsonObject{{"modifiers", QJsonArray({"ctrl"})}, {"key", 1e300}},
        QJsonObject{{"modifiers", QJsonArray({"ctrl"})}, {"key", 59}},
        QJsonObject{{"modifiers", "ctrl"}, {"key", 40}},
    };
    for (const QJsonValue& value : bad)
        EXPECT_FALSE(B::fromJson(value).has_value());
}
