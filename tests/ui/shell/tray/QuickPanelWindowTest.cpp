#include "PanelFixture.h"

#include "ui/shell/tray/QuickPanelWindow.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
class QuickPanelWindowTest : public PanelFixture
{
};
} // namespace

TEST_F(QuickPanelWindowTest, ShowsTheViewDrawsAndClosesOnEscapeSayingSo)
{
    addKit("velvet", R"("alpha":{"down":["a.wav"],"up":[]})", R"("name":"Velvet")");
    start("velvet");
    auto tray = std::make_unique<FakeTrayIcon>();
    MenuBarController controller(makeServices([] { return true; }), std::move(tray), std::make_unique<FakeScreens>(),
                                 [](MenuBarController& c) { return std::make_unique<QuickPanelWindow>(c); });
    controller.togglePanel();
    auto* panel = qobject_cast<QuickPanelWindow*>(controller.panel());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->errors().isEmpty()) << panel->errors().toStdString();
    QSignalSpy drawn(panel, &PanelWindow::drawn);
    EXPECT_TRUE(drawn.wait(2000));
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(panel->geometry().size(), QSize(320, 418));

    QSignalSpy closed(panel, &PanelWindow::closedByUser);
    QTest::keyClick(panel->window(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(closed.count(), 1);

    // The second opening reuses the window and draws again.
    clock.advance(1);
    controller.togglePanel();
    EXPECT_EQ(controller.panel(), panel);
    EXPECT_TRUE(drawn.wait(2000));
    controller.model().dismiss();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(closed.count(), 1);
}
