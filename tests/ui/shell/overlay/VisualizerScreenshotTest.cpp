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

// The brightest pixel of a rectangle, by the luminance the contrast rule uses.
int brightest(const QImage& image, const QRect& rect)
{
    int best = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            QColor c = image.pixelColor(x, y);
            best = std::max(best, int(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()));
        }
    return best;
}

struct Placement
{
    const char* position;
    Qt::Alignment align;
};

TEST(VisualizerScreenshotTest, EverySizeAndPositionInDarkAndLight)
{
    const QSize area(640, 300);
    const std::vector<Placement> placements = {{"bottomLeft", Qt::AlignLeft | Qt::AlignBottom},
                                               {"bottomCenter", Qt::AlignHCenter | Qt::AlignBottom},
                                               {"bottomRight", Qt::AlignRight | Qt::AlignBottom},
                                               {"topRight", Qt::AlignRight | Qt::AlignTop}};
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        for (const char* size : {"small", "medium", "large"}) {
            for (const Placement& p : placements) {
                SCOPED_TRACE(std::string(theme) + " " + size + " " + p.position);
                ShellFixture f;
                f.settings.preferences().setVisualizerSize(size);
                f.settings.preferences().setVisualizerPosition(p.position);
                VisualizerModel model(f.settings, f.queue, f.clock);
                // A, then Shift+Command+K, then space: present before the view, so no entry animates.
                for (auto [code, down] : std::vector<std::pair<std::int64_t, bool>>{
                         {0, true}, {56, true}, {55, true}, {40, true}, {55, false}, {56, false}, {49, true}})
                    model.handle(code, down);
                ASSERT_EQ(model.rowCount(), 5);
                auto scene = ScreenshotScene::fromType("Sonvyl.Shell", "VisualizerHUD", area,
                                                       {{"model", QVariant::fromValue(&model)}});
                ASSERT_TRUE(scene->ok()) << scene->error();
                QImage image = scene->save(QStringLiteral("overlay-%1-%2-%3").arg(size, p.position, theme));

                const float cap = VisualizerModel::capSizeFor(size);
                const QRect row = scene->root()->property("rowRect").toRectF().toAlignedRect();
                EXPECT_EQ(row.height(), int(cap));
                if (p.align & Qt::AlignLeft) {
                    EXPECT_EQ(row.left(), 24);
                }
                if (p.align & Qt::AlignRight) {
                    EXPECT_EQ(area.width() - row.right() - 1, 24);
                }
                if (p.align & Qt::AlignHCenter) {
                    EXPECT_LE(std::abs(row.center().x() - area.width() / 2), 1);
                }
                if (p.align & Qt::AlignTop) {
                    EXPECT_EQ(row.top(), 24);
                } else {
                    EXPECT_EQ(area.height() - row.bottom() - 1, 24);
                }

                // The plain "A" keycap: a dark key top whose label stays light under every theme.
                QRect first(row.left(), row.top(), int(cap), int(cap));
                QPoint top = first.topLeft() + QPoint(int(0.08f * cap) + 4, int(0.05f * cap) + 4);
                EXPECT_LT(brightest(image, QRect(top, QSize(2, 2))), 80);
                EXPECT_GT(brightest(image, first.adjusted(int(cap / 4), int(cap / 4), -int(cap / 4), -int(cap / 4))),
                          200);
            }
        }
    }
}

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
