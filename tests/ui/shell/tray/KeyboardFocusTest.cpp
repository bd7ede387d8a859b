#include "PanelFixture.h"

#include "support/Screenshot.h"
#include "ui/shell/tray/QuickPanelWindow.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
class KeyboardFocusTest : public PanelFixture
{
protected:
    static bool ringShown(QQuickItem* item)
    {
        if (!item)
            return false;
        for (QQuickItem* child : item->childItems()) {
            if (QString::fromLatin1(child->metaObject()->className()).startsWith("FocusRing") && child->isVisible())
                return true;
        }
        return false;
    }
};
} // namespace

// In the real panel: Tab walks to Settings and rings it in the accent, Return presses it; a click
// gives the focus without a ring.
TEST_F(KeyboardFocusTest, TabThenReturnPressesThePanelsSettingsButtonAndOnlyTheKeyboardShowsARing)
{
    addKit("velvet", R"("alpha":{"down":["a.wav"],"up":[]})", R"("name":"Velvet")");
    start("velvet");
    MenuBarController controller(makeServices([] { return true; }), std::make_unique<FakeTrayIcon>(),
                                 std::make_unique<FakeScreens>(),
                                 [](MenuBarController& c) { return std::make_unique<QuickPanelWindow>(c); });
    int opened = 0;
    controller.model().onOpenSettings = [&] { ++opened; };
    controller.togglePanel();
    auto* panel = qobject_cast<QuickPanelWindow*>(controller.panel());
    ASSERT_TRUE(panel);
    QSignalSpy drawn(panel, &PanelWindow::drawn);
    ASSERT_TRUE(drawn.wait(2000));
    QQuickWindow& window = *panel->window();
    QQuickItem* settingsButton = Screenshot::findItem(window.contentItem(), "settingsButton");
    ASSERT_TRUE(settingsButton);

    for (int tabs = 0; tabs < 30 && window.activeFocusItem() != settingsButton; ++tabs)
        QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_EQ(window.activeFocusItem(), settingsButton) << "Tab never reached Settings";
    EXPECT_TRUE(ringShown(settingsButton));
    const QImage image = ScreenshotScene::ofWindow(window)->save("panel-focus-ring-settings");
    // The ring's left edge, just outside the button, in the accent.
    const QPointF edge = settingsButton->mapToScene(QPointF(-2, settingsButton->height() / 2));
    EXPECT_TRUE(Screenshot::colorNear(image, (edge * image.devicePixelRatio()).toPoint(), Screenshot::accent(), 40));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(opened, 1);

    // The same button clicked takes the focus but shows no ring.
    controller.togglePanel();
    if (!panel->isShown())
        controller.togglePanel();
    QQuickItem* quitButton = Screenshot::findItem(window.contentItem(), "quitButton");
    ASSERT_TRUE(quitButton);
    quitButton->forceActiveFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ringShown(quitButton));
}
