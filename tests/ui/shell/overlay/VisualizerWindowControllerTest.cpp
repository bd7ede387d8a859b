#include "ui/shell/overlay/VisualizerWindowController.h"
#include "ui/shell/ShellFixture.h"
#include "ui/shell/overlay/DesktopOverlay.h"
#include "ui/shell/overlay/VisualizerHUD.h"
#include "ui/shell/overlay/VisualizerStyle.h"
#include "ui/shell/style/ThemePalette.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

#include <thread>

namespace {

struct FakeSurface final : OverlaySurface
{
    std::vector<QRect>* presented;
    int* alive;
    FakeSurface(std::vector<QRect>* p, int* a) : presented(p), alive(a) { ++*alive; }
    ~FakeSurface() override { --*alive; }
    void present(const QRect& area) override { presented->push_back(area); }
};

struct FakePlatform final : OverlayPlatform
{
    std::optional<QRect> area = QRect(0, 27, 1920, 1053);
    std::vector<QRect> presented;
    int made = 0;
    int alive = 0;

    std::optional<QRect> primaryArea() const override { return area; }
    std::unique_ptr<OverlaySurface> makeSurface(VisualizerModel&) override
    {
        ++made;
        return std::make_unique<FakeSurface>(&presented, &alive);
    }
    void change() { emit screensChanged(); }
};

class VisualizerWindowControllerTest : public ::testing::Test
{
protected:
    ShellFixture f;
    FakePlatform* platform = new FakePlatform;
    VisualizerWindowController controller{f.settings, f.queue, f.clock, std::unique_ptr<OverlayPlatform>(platform)};

    void enable(bool on)
    {
        f.settings.preferences().setVisualizerEnabled(on);
        controller.setEnabled(on);
    }
};

TEST_F(VisualizerWindowControllerTest, WindowLivesWhileTheOverlayIsOn)
{
    enable(true);
    enable(true);
    EXPECT_EQ(platform->made, 1);
    EXPECT_EQ(platform->presented, (std::vector<QRect>{QRect(0, 27, 1920, 1053), QRect(0, 27, 1920, 1053)}));

    platform->area = QRect(0, 0, 1280, 800);
    platform->change();
    EXPECT_EQ(platform->presented.back(), QRect(0, 0, 1280, 800));

    controller.handleKey(55, true);
    controller.handleKey(0, true);
    f.queue.runPending();
    EXPECT_EQ(controller.model().rowCount(), 2);

    enable(false);
    EXPECT_EQ(platform->alive, 0);
    EXPECT_EQ(controller.model().rowCount(), 0);
    EXPECT_TRUE(controller.model().heldModifiers().empty());
    // A screen change while off does nothing; no screen at all gives the fallback frame.
    platform->change();
    EXPECT_EQ(platform->presented.size(), 3u);
    platform->area.reset();
    enable(true);
    EXPECT_EQ(platform->presented.back(), VisualizerWindowController::kFallbackArea);
    EXPECT_EQ(platform->made, 2);
    // The command key went down before the overlay went off: it is not remembered.
    controller.handleKey(0, true);
    f.queue.runPending();
    ASSERT_EQ(controller.model().rowCount(), 1);
    EXPECT_EQ(controller.model().chips()[0].label, "A");
}

TEST_F(VisualizerWindowControllerTest, KeysWhileOffQueueNothing)
{
    controller.handleKey(0, true);
    EXPECT_EQ(f.queue.runPending(), 0);
    // A key already on its way when the overlay goes off is dropped.
    enable(true);
    controller.handleKey(0, true);
    enable(false);
    f.queue.runPending();
    EXPECT_EQ(controller.model().rowCount(), 0);
}

TEST_F(VisualizerWindowControllerTest, KeysFromTheKeyThreadArriveInOrder)
{
    enable(true);
    std::thread keys([this] {
        for (std::int64_t code : {56, 55, 40})
            controller.handleKey(code, true);
    });
    keys.join();
    f.queue.runPending();
    ASSERT_EQ(controller.model().rowCount(), 3);
    EXPECT_EQ(controller.model().chips()[2].label, "Shift+Super+K");
}

TEST_F(VisualizerWindowControllerTest, ManyTogglesLeaveNoWindowOrTimer)
{
    for (int i = 0; i < 200; ++i) {
        enable(true);
        controller.handleKey(i % 50, true);
        f.queue.runPending();
        enable(false);
    }
    EXPECT_EQ(platform->alive, 0);
    f.queue.advance(VisualizerModel::kChipLifetime);
    EXPECT_EQ(f.queue.pendingTimers(), 0u);
}

TEST(OverlayGeometryTest, WholeAreaWithACompositorElseTheRowsBand)
{
    const QRect area(0, 27, 1920, 1053);
    const QRectF row(880, 961, 160, 44);
    EXPECT_EQ(OverlayGeometry::windowRect(area, row, true), area);
    const int m = OverlayGeometry::kBandMargin;
    EXPECT_EQ(OverlayGeometry::windowRect(area, row, false), QRect(880 - m, 27 + 961 - m, 160 + 2 * m, 44 + 2 * m));
    // The band never leaves the area.
    EXPECT_EQ(OverlayGeometry::windowRect(area, QRectF(1900, 1040, 100, 44), false).bottomRight(), area.bottomRight());
}

TEST(VisualizerStyleTest, PlainLabelsStayReadableOnTheDarkKeyTop)
{
    const QColor top = QColor::fromRgbF(0.16f, 0.16f, 0.16f);
    auto contrast = [](QColor a, QColor b) {
        auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        auto lum = [&](QColor c) {
            return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        };
        double x = lum(a), y = lum(b);
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    };
    // Every built-in palette as the views get it (dark ones, and chalk and milk with dark text on a
    // light background), and a custom palette of dark text on a dark background.
    std::vector<ThemePalette> palettes = ThemePalette::presets();
    palettes.push_back(ThemePalette::custom(QColor("#303030"), QColor("#202020"), QColor("#E8C773")));
    for (const ThemePalette& p : palettes) {
        QColor label = VisualizerStyle::plainLabelColor(Color::fromHex(p.text), Color::fromHex(p.background));
        EXPECT_GT(contrast(label, top), 7.0) << p.id.toStdString();
    }
    const ThemePalette& mono = *ThemePalette::preset(QStringLiteral("mono"));
    EXPECT_EQ(VisualizerStyle::plainLabelColor(Color::fromHex(mono.text), Color::fromHex(mono.background)),
              Color::fromHex(mono.text));
}

} // namespace

namespace {

int overlayWindows()
{
    int n = 0;
    for (QWindow* window : QGuiApplication::allWindows())
        n += window->objectName() == QLatin1String("sonvyl.overlay");
    return n;
}

// The real window: made on, gone off, however many times; click-through and never focused.
TEST(DesktopOverlayTest, TogglingLeavesNoWindowBehind)
{
    ShellFixture f;
    VisualizerWindowController controller{f.settings, f.queue, f.clock, std::make_unique<DesktopOverlayPlatform>()};
    for (int i = 0; i < 30; ++i) {
        controller.setEnabled(true);
        ASSERT_EQ(overlayWindows(), 1);
        controller.setEnabled(false);
    }
    EXPECT_EQ(overlayWindows(), 0);

    controller.setEnabled(true);
    auto* surface = dynamic_cast<DesktopOverlaySurface*>(controller.surface());
    ASSERT_TRUE(surface && surface->window());
    const Qt::WindowFlags flags = surface->window()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_EQ(surface->window()->requestedFormat().alphaBufferSize(), 8);
    // Off X11 every display composites: the window takes the screen's whole area.
    EXPECT_EQ(surface->window()->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    controller.setEnabled(false);
}

// Keys at ten a second keep keycaps moving all the time: the overlay draws them at its own
// rate, and once the last keycap has gone it draws nothing and no timer runs. The program's
// animations keep their usual clock.
TEST(DesktopOverlayTest, MovingKeycapsDrawAtTheOverlaysRateAndNothingAtRest)
{
    ShellFixture f;
    f.settings.preferences().setVisualizerEnabled(true);
    VisualizerWindowController controller{f.settings, QtMainQueue::shared(), SystemClock::shared(),
                                          std::make_unique<DesktopOverlayPlatform>()};
    controller.setEnabled(true);
    auto* surface = dynamic_cast<DesktopOverlaySurface*>(controller.surface());
    ASSERT_TRUE(surface && surface->window());
    int frames = 0;
    QObject::connect(surface, &DesktopOverlaySurface::frameDrawn, [&frames] { ++frames; });
    QElapsedTimer typing;
    typing.start();
    for (int i = 0; i < 15; ++i) {
        controller.handleKey(i % 10, true);
        controller.handleKey(i % 10, false);
        QTest::qWait(100);
    }
    const double seconds = typing.elapsed() / 1000.0;
    EXPECT_GT(frames, 10);
    EXPECT_LE(frames, 1.15 * seconds * 1000 / DesktopOverlaySurface::kFrameInterval + 3) << frames << " in " << seconds;

    EXPECT_TRUE(QTest::qWaitFor([&] { return surface->hud().keycapCount() == 0 && !surface->ticking(); }, 5000));
    const int atRest = frames;
    QTest::qWait(200);
    EXPECT_EQ(frames, atRest);

    controller.setEnabled(false);
    QVariantAnimation animation;
    animation.setDuration(100);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.start();
    EXPECT_TRUE(QTest::qWaitFor([&animation] { return animation.state() == QAbstractAnimation::Stopped; }, 2000));
}

} // namespace
