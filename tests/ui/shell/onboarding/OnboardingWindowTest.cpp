#include "support/Screenshot.h"
#include "support/doubles/RecordingDesktopServices.h"
#include "ui/shell/ShellFixture.h"
#include "ui/shell/onboarding/OnboardingWindowController.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OnboardingWindowTest : public ::testing::Test
{
protected:
    ShellFixture f;
    RecordingDesktopServices desktop;
    bool trusted = false;
    int finished = 0;
    OnboardingWindowController controller{OnboardingModel::Environment{
        [this] { return trusted; }, AppLocation{"/usr/bin/sonvyl", {}, "/nonexistent"}, &desktop, &f.queue, [] {},
        QUrl("file:///usr/share/sonvyl/help/input-access.html")}};

    void SetUp() override
    {
        ASSERT_TRUE(controller.window());
        controller.setOnFinish([this] { ++finished; });
    }
    void showActive()
    {
        controller.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        controller.window()->requestActivate();
        (void)QTest::qWaitForWindowActive(controller.window());
    }
    bool stepVisible(const char* name)
    {
        auto* item = controller.window()->findChild<QQuickItem*>(name);
        return item && item->isVisible();
    }
};

TEST_F(OnboardingWindowTest, ReturnRunsTheShownStepsActionAndEveryCloseFinishes)
{
    showActive();
    QQuickWindow* window = controller.window();
    EXPECT_EQ(window->size(), QSize(470, 570));
    EXPECT_EQ(window->objectName(), "sonvyl.themedWindow");
    EXPECT_TRUE(stepVisible("permissionStep"));
    EXPECT_FALSE(stepVisible("allSetStep"));

    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0].toString(), "file:///usr/share/sonvyl/help/input-access.html");
    EXPECT_EQ(finished, 0);

    // Access granted: the next tick shows the last step, where Return means Done.
    trusted = true;
    f.queue.advance(1.0);
    EXPECT_TRUE(stepVisible("allSetStep"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(window->isVisible());

    // Kept when closed: the same window comes back, and the close button finishes as Done does.
    showActive();
    EXPECT_EQ(controller.window(), window);
    window->close();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(controller.model().isPolling());
}

TEST_F(OnboardingWindowTest, TheShownHintsArrowFollowsTheModelsBob)
{
    showActive();
    auto shownArrow = [this]() -> QQuickItem* {
        for (auto* arrow : controller.window()->findChildren<QQuickItem*>("trayArrow"))
            if (arrow->isVisible())
                return arrow;
        return nullptr;
    };
    QQuickItem* arrow = shownArrow();
    ASSERT_TRUE(arrow);
    const qreal rest = arrow->y();
    f.queue.advance(0.46);
    EXPECT_EQ(arrow->y(), controller.model().arrowOffset());
    EXPECT_EQ(arrow->y(), rest - 1);
    controller.window()->close();
    f.queue.advance(3.0);
    EXPECT_EQ(arrow->y(), rest - 1);
}

TEST_F(OnboardingWindowTest, ThemeChangeRecoloursTheOpenWindow)
{
    showActive();
    for (const char* theme : {"chalk", "mono"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        EXPECT_EQ(controller.window()->color(), Screenshot::background()) << theme;
    }
}

} // namespace
