#include "support/Screenshot.h"

#include <QQuickItem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Screenshot::blend;

// A colour of the theme in force, taken when the probe runs.
using Colour = std::function<QColor()>;

const Colour kBackground = [] { return Screenshot::background(); };
const Colour kAccent = [] { return Screenshot::accent(); };
const Colour kOnAccent = [] { return Screenshot::onAccent(); };
const Colour kText = [] { return Screenshot::text(); };
Colour textOver(double opacity)
{
    return [opacity] { return blend(Screenshot::text(), opacity, Screenshot::background()); };
}
Colour fixed(const char* hex)
{
    return [hex] { return QColor(QString::fromLatin1(hex)); };
}

// `colour` at one point, within `tolerance`; or, with an `area`, somewhere in that area.
struct Probe
{
    QPoint at;
    Colour colour;
    int tolerance;
    QRect area = {};
};

struct Case
{
    const char* type;
    QSize size;
    QVariantMap properties;
    std::vector<Probe> probes;
};

::testing::AssertionResult shows(const QImage& image, const Probe& probe)
{
    const QColor expected = probe.colour();
    if (probe.area.isNull())
        return Screenshot::colorNear(image, probe.at, expected, probe.tolerance);
    for (int y = probe.area.top(); y <= probe.area.bottom(); ++y)
        for (int x = probe.area.left(); x <= probe.area.right(); ++x)
            if (Screenshot::colorNear(image, {x, y}, expected, probe.tolerance))
                return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no pixel near " << expected.name().toStdString() << " in "
                                         << probe.area.x() << "," << probe.area.y() << " " << probe.area.width() << "x"
                                         << probe.area.height();
}

// Every shared control builds from the module and draws what it is in a dark and a light theme:
// its own fill where it has one, its accent where it is on, its text where it has no fill.
TEST(SharedControlsScreenshotTest, EveryControlRendersInDarkAndLightThemes)
{
    const QColor quiet = QColor::fromRgbF(1, 1, 1);
    const std::vector<Case> cases = {
        {"AppMark", {80, 80}, {{"size", 64}}, {{{5, 40}, fixed("#2A241D"), 3}, {{15, 15}, fixed("#E8C773"), 3}}},
        {"SettingsCard", {300, 60}, {}, {{{0, 0}, kBackground, 2}, {{150, 30}, textOver(0.05), 2}}},
        {"CardDivider", {300, 10}, {}, {{{8, 5}, kBackground, 2}, {{150, 5}, textOver(0.05), 2}}},
        {"SettingsRow",
         {300, 60},
         {{"title", "Keys in place"}, {"subtitle", "Left keys sound left"}},
         {{{}, kText, 40, {10, 10, 100, 20}}}},
        {"SectionHeader", {300, 40}, {{"title", "Voicing"}}, {{{}, textOver(0.55), 40, {0, 10, 80, 20}}}},
        {"AccentToggle", {60, 40}, {{"isOn", true}}, {{{8, 20}, kAccent, 3}, {{28, 20}, kOnAccent, 3}}},
        {"CheckDot", {40, 40}, {{"isOn", true}}, {{{8, 20}, kAccent, 3}, {{}, kOnAccent, 40, {12, 12, 16, 16}}}},
        {"InfoDot", {40, 40}, {{"text", "Help"}}, {{{}, textOver(0.3), 20, {10, 10, 20, 20}}}},
        {"PercentBadge",
         {80, 40},
         {{"value", 0.6}},
         {{{6, 20}, textOver(0.06), 2}, {{}, kAccent, 40, {20, 10, 40, 20}}}},
        {"VolumeSliderRows", {300, 80}, {{"title", "Volume"}, {"value", 0.4}}, {{{}, kAccent, 3, {16, 40, 60, 30}}}},
        {"AccentButton",
         {160, 50},
         {{"text", "Done"}},
         {{{10, 25}, kAccent, 3}, {{}, kOnAccent, 40, {50, 15, 60, 20}}}},
        {"QuietButton",
         {160, 50},
         {{"text", "Quit Sonvyl"}},
         {{{10, 25}, [quiet] { return blend(quiet, 0.08, Screenshot::background()); }, 3},
          {{}, kText, 40, {30, 15, 100, 20}}}},
        {"Knob",
         {140, 140},
         {{"title", "Tone"}, {"value", 0.5}, {"caption", QStringList{"Deep", "Bright"}}},
         {{{}, kAccent, 40, {0, 0, 140, 90}}, {{}, kText, 40, {40, 90, 60, 25}}}},
        {"TonePad", {320, 190}, {}, {{{20, 20}, textOver(0.05), 2}, {{160, 95}, kAccent, 3}}},
        {"Glyph", {40, 40}, {{"name", "gearshape"}, {"size", 32}}, {{{}, kText, 20, {0, 0, 40, 40}}}},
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
            for (const Probe& probe : c.probes)
                EXPECT_TRUE(shows(image, probe));
        }
    }
}

} // namespace
