#include "support/Screenshot.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

using Screenshot::findItem;

QPoint centreOf(QQuickItem* root, const char* name)
{
    QQuickItem* item = findItem(root, QString::fromLatin1(name));
    return item ? Screenshot::centreOf(*item) : QPoint(-1, -1);
}

const char* const kCardScene = R"(
import QtQuick
import Sonvyl.Shell
Item {
    SettingsCard {
        objectName: "card"
        x: 10; y: 10; width: 320
        SettingsRow {
            objectName: "row"
            title: "Keys in place"
            subtitle: "Left keys sound left, right keys sound right"
            AccentToggle { objectName: "on"; isOn: true }
        }
        CardDivider {}
        SettingsRow {
            title: "Debounce"
            AccentToggle { objectName: "off" }
        }
    }
}
)";

// A card, its rows and their toggles take the theme's colours in a dark and a light theme.
TEST(SharedControlsProbeTest, CardRowAndTogglesTakeTheThemeColours)
{
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = ScreenshotScene::fromSource(kCardScene, {340, 140});
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("shell-card-rows-%1").arg(QLatin1String(theme)));
        const QColor bg = Screenshot::background();
        const QColor card = Screenshot::blend(Screenshot::text(), 0.05, bg);
        EXPECT_TRUE(Screenshot::colorNear(image, {4, 4}, bg, 1));
        // Just inside the card, left of the titles: the faint surface.
        EXPECT_TRUE(Screenshot::colorNear(image, {14, 30}, card, 2));
        // Right of the on toggle's knob: the accent track; its knob: onAccent.
        const QPoint on = centreOf(scene->item(), "on");
        EXPECT_TRUE(Screenshot::colorNear(image, on + QPoint(-12, 0), Screenshot::accent(), 3));
        EXPECT_TRUE(Screenshot::colorNear(image, on + QPoint(8, 0), Screenshot::onAccent(), 3));
        // The off toggle: a track of text at 0.1 over the card, its knob text at 0.8 over that.
        const QPoint off = centreOf(scene->item(), "off");
        const QColor track = Screenshot::blend(Screenshot::text(), 0.1, card);
        EXPECT_TRUE(Screenshot::colorNear(image, off + QPoint(12, 0), track, 3));
        EXPECT_TRUE(
            Screenshot::colorNear(image, off + QPoint(-8, 0), Screenshot::blend(Screenshot::text(), 0.8, track), 3));
        // The row's title is drawn in the text colour somewhere along its line.
        bool inked = false;
        const int titleY = centreOf(scene->item(), "row").y() - 7;
        for (int x = 26; x < 120 && !inked; ++x)
            for (int dy = -3; dy <= 3 && !inked; ++dy)
                inked = Screenshot::colorNear(image, {x, titleY + dy}, Screenshot::text(), 40);
        EXPECT_TRUE(inked);
    }
}

// Every symbol the texts print renders from the rounded family or its fallback.
TEST(SharedControlsProbeTest, SymbolsTheTextsPrintHaveAGlyph)
{
    const QString symbols = QStringLiteral("⌃⌥⇧⌘⇪␣⏎⌫⇥⌦★·—…↖↘⇞⇟⌧");
    const QFont rounded(QStringLiteral("Quicksand"));
    const QFont fallback(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(QFontDatabase::families().contains("Quicksand")) << "fonts-quicksand";
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans")) << "fonts-dejavu-core";
    for (char32_t c : symbols.toUcs4())
        EXPECT_TRUE(QFontMetrics(rounded).inFontUcs4(c) || QFontMetrics(fallback).inFontUcs4(c)) << uint(c);

    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Shell
Column {
    x: 8; y: 8; spacing: 6
    Text { text: "⌃⌥⇧⌘⇪␣⏎⌫⇥⌦★·—… ⌃⌥⇧K"; color: Theme.text; font.family: Fonts.rounded; font.pixelSize: 22; font.weight: Font.Bold }
    Text { text: "⌃⌥⇧⌘⇪␣⏎⌫⇥⌦★·—… Sonvyl"; color: Theme.text; font.family: Fonts.sans; font.pixelSize: 16 }
}
)",
                                             {420, 80});
    ASSERT_TRUE(scene->ok()) << scene->error();
    scene->save("shell-symbols-mono");
}

// A sheet of every glyph, to look at.
TEST(SharedControlsProbeTest, EveryGlyphNameIsKnownAndDrawn)
{
    const QStringList names = {"keyboard",
                               "keyboard.fill",
                               "slider.horizontal.3",
                               "waveform",
                               "gearshape",
                               "power",
                               "chevron.left",
                               "chevron.right",
                               "exclamationmark.triangle.fill",
                               "speaker.slash.fill",
                               "speaker.wave.2.fill",
                               "speaker.wave.2",
                               "speaker.wave.1",
                               "info.circle",
                               "checkmark",
                               "checkmark.circle.fill",
                               "arrow.down.app.fill",
                               "arrow.up",
                               "paintpalette",
                               "play.fill",
                               "mic",
                               "video",
                               "headphones",
                               "ellipsis",
                               "xmark"};
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Shell
Grid {
    property var names
    x: 6; y: 6; columns: 9; spacing: 10
    Repeater {
        model: names
        Glyph { objectName: modelData; name: modelData; size: 24; color: index % 3 == 0 ? Theme.accentColor(index % 6) : Theme.text }
    }
}
)",
                                                 {9 * 41 + 10, 3 * 41 + 10}, {{"names", names}});
        ASSERT_TRUE(scene->ok()) << scene->error();
        scene->save(QStringLiteral("shell-glyphs-%1").arg(QLatin1String(theme)));
        for (const QString& name : names) {
            QQuickItem* glyph = findItem(scene->item(), name);
            ASSERT_TRUE(glyph) << name.toStdString();
            EXPECT_TRUE(glyph->property("known").toBool()) << name.toStdString();
        }
    }
}

} // namespace

namespace {

// The knob's pointer points down-left at the lower end, up in the middle, down-right at the
// upper end, and the arc runs in the accent as far as the value.
TEST(SharedControlsProbeTest, KnobPointerAndArcFollowTheValue)
{
    const struct
    {
        double value;
        QPoint pointer; // a pixel of the pointer, from the dial's centre
        QPoint arc;     // a pixel of the track that is lit only at this value or above
    } cases[] = {
        {0.0, {-17, 17}, {-26, 26}},
        {0.5, {0, -24}, {0, -37}},
        {1.0, {17, 17}, {26, 26}},
    };
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(theme) + " at " + std::to_string(c.value));
            auto scene = ScreenshotScene::fromType(
                "Sonvyl.Shell", "Knob", {100, 130},
                {{"title", "Brightness"}, {"value", c.value}, {"caption", QStringList{"Dark", "Open"}}});
            ASSERT_TRUE(scene->ok()) << scene->error();
            const QImage image =
                scene->save(QStringLiteral("shell-knob-%1-%2").arg(int(c.value * 100)).arg(QLatin1String(theme)));
            const QPoint centre(50, 39);
            EXPECT_TRUE(Screenshot::colorNear(image, centre + c.pointer, Screenshot::text(), 40));
            if (c.value > 0) {
                EXPECT_TRUE(Screenshot::colorNear(image, centre + c.arc, Screenshot::accent(), 40));
            }
        }
    }
}

// The dial is painted once and kept: a new value paints its arc again.
TEST(SharedControlsProbeTest, KnobArcFollowsAChangedValue)
{
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = ScreenshotScene::fromType("Sonvyl.Shell", "Knob", {100, 130}, {{"title", "Brightness"}});
    ASSERT_TRUE(scene->ok()) << scene->error();
    const QPoint end = QPoint(50, 39) + QPoint(26, 26);
    EXPECT_FALSE(Screenshot::colorNear(scene->grab(), end, Screenshot::accent(), 40));
    scene->item()->setProperty("value", 1.0);
    EXPECT_TRUE(Screenshot::colorNear(scene->grab(), end, Screenshot::accent(), 40));
}

} // namespace

namespace {

// The information popup opens above its dot with the text on the background colour.
TEST(SharedControlsProbeTest, InfoDotPopupShowsItsTextOnTheBackground)
{
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Shell
Rectangle {
    color: Theme.tint(Theme.text, 0.05)
    InfoDot { objectName: "dot"; x: 150; y: 130; showing: true; text: "Sounds go quiet while the microphone is live, so calls stay clean." }
}
)",
                                                 {320, 170});
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("shell-infodot-open-%1").arg(QLatin1String(theme)));
        // Just inside the popup's left edge, above the dot: the background colour.
        EXPECT_TRUE(Screenshot::colorNear(image, {30, 115}, Screenshot::background(), 2));
    }
}

} // namespace
