#include "support/Screenshot.h"
#include "ui/shell/ShellFixture.h"
#include "ui/shell/onboarding/OnboardingWindowController.h"
#include "ui/shell/overlay/VisualizerModel.h"

#include "support/doubles/RecordingDesktopServices.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A keycap is drawn once into a picture: a theme change or a new label draws it again.
TEST(VisualizerScreenshotTest, AShownKeycapFollowsTheThemeAndItsLabel)
{
    ScopedTheme mono(QStringLiteral("mono"));
    auto scene = ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Shell
Item { VisualizerChip { objectName: "chip"; x: 20; y: 16; label: "K"; isShortcut: true } })",
                                             {200, 80});
    ASSERT_TRUE(scene->ok()) << scene->error();
    auto* chip = Screenshot::findItem(scene->item(), QStringLiteral("chip"));
    ASSERT_TRUE(chip);
    const QPoint top = chip->mapToScene(QPointF(0.08 * 44 + 3, 0.05 * 44 + 3)).toPoint();
    const int narrow = int(chip->width());
    EXPECT_TRUE(Screenshot::colorNear(scene->grab(), top, Screenshot::accent(0), 3));

    chip->setProperty("label", QStringLiteral("Ctrl+K"));
    EXPECT_GT(chip->width(), narrow + 20);
    {
        ScopedTheme chalk(QStringLiteral("chalk"));
        ASSERT_NE(Screenshot::accent(0), QColor(0xE8, 0xE8, 0xEA));
        QImage image = scene->grab();
        EXPECT_TRUE(Screenshot::colorNear(image, top, Screenshot::accent(0), 3));
        // The wider keycap is drawn to its new right edge.
        const QPoint right = chip->mapToScene(QPointF(chip->width() - 0.08 * 44 - 3, 0.05 * 44 + 3)).toPoint();
        EXPECT_TRUE(Screenshot::colorNear(image, right, Screenshot::accent(0), 3));
    }
}

TEST(VisualizerScreenshotTest, OnboardingStepsInDarkAndLight)
{
    struct Step
    {
        const char* name;
        bool trusted;
        bool appImage;
        const char* item;   // the step's own column
        const char* button; // its filled button
    };
    const Step steps[] = {{"move", false, true, "moveStep", "showMeButton"},
                          {"permission", false, false, "permissionStep", "openHelpButton"},
                          {"allset", true, false, "allSetStep", "doneButton"}};
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(theme) + " " + s.name);
            ShellFixture f;
            RecordingDesktopServices desktop;
            OnboardingWindowController controller{OnboardingModel::Environment{
                [&s] { return s.trusted; },
                AppLocation{"/tmp/.mount_Sonvyl/usr/bin/sonvyl", s.appImage ? "/home/u/Downloads/Sonvyl.AppImage" : "",
                            "/home/u"},
                &desktop,
                &f.queue,
                [] {},
                {}}};
            ASSERT_TRUE(controller.window());
            controller.show();
            // Past the header's appearing spring.
            QTest::qWait(600);
            auto scene = ScreenshotScene::ofWindow(*controller.window());
            QImage image = scene->save(QStringLiteral("onboarding-%1-%2").arg(s.name, theme));
            EXPECT_TRUE(Screenshot::colorNear(image, {4, 4}, Screenshot::background(), 2));
            // Only this step shows, and its button is drawn filled with the accent.
            for (const Step& other : steps) {
                auto* column = controller.window()->findChild<QQuickItem*>(QString::fromLatin1(other.item));
                ASSERT_TRUE(column) << other.item;
                EXPECT_EQ(column->isVisible(), &other == &s) << other.item;
            }
            auto* button = controller.window()->findChild<QQuickItem*>(QString::fromLatin1(s.button));
            ASSERT_TRUE(button);
            const QPoint fill = button->mapToScene(QPointF(8, button->height() / 2)).toPoint();
            EXPECT_TRUE(Screenshot::colorNear(image, fill, Screenshot::accent(0), 3));
            controller.close();
        }
    }
}

} // namespace
