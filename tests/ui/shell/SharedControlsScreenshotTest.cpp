#include "support/Screenshot.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* type;
    QSize size;
    QVariantMap properties;
};

// Every shared control builds from the module and draws in a dark and a light theme.
TEST(SharedControlsScreenshotTest, EveryControlRendersInDarkAndLightThemes)
{
    const std::vector<Case> cases = {
        {"AppMark", {80, 80}, {{"size", 64}}},
        {"SettingsCard", {300, 60}, {}},
        {"CardDivider", {300, 10}, {}},
        {"SettingsRow", {300, 60}, {{"title", "Keys in place"}, {"subtitle", "Left keys sound left"}}},
        {"SectionHeader", {300, 40}, {{"title", "Voicing"}}},
        {"AccentToggle", {60, 40}, {{"isOn", true}}},
        {"CheckDot", {40, 40}, {{"isOn", true}}},
        {"InfoDot", {40, 40}, {{"text", "Help"}}},
        {"PercentBadge", {80, 40}, {{"value", 0.6}}},
        {"VolumeSliderRows", {300, 80}, {{"title", "Volume"}, {"value", 0.4}}},
        {"AccentButton", {160, 50}, {{"text", "Done"}}},
        {"QuietButton", {160, 50}, {{"text", "Quit Sonvyl"}}},
        {"Knob", {140, 140}, {{"title", "Tone"}, {"value", 0.5}, {"caption", QStringList{"Deep", "Bright"}}}},
        {"TonePad", {320, 190}, {}},
        {"Glyph", {40, 40}, {{"name", "gearshape"}, {"size", 32}}},
    };
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.type) + " in " + theme);
            auto scene = ScreenshotScene::fromType("Sonvyl.Shell", QString::fromLatin1(c.type), c.size, c.properties);
            ASSERT_TRUE(scene->ok()) << scene->error();
            const QImage image = scene->save(
                QStringLiteral("shell-%1-%2").arg(QLatin1String(c.type).toString().toLower(), QLatin1String(theme)));
            EXPECT_EQ(image.size(), c.size);
            EXPECT_TRUE(Screenshot::colorNear(image, {0, 0}, Screenshot::background(), 24));
        }
    }
}

} // namespace
