#include "PanelFixture.h"

#include "support/doubles/RecordingDesktopServices.h"
#include "ui/AccessibleTree.h"
#include "ui/shell/ShellFixture.h"
#include "ui/shell/onboarding/OnboardingWindowController.h"
#include "ui/shell/tray/QuickPanelWindow.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using Page = MenuPanelModel::Page;

namespace {
class PanelAccessibleTreeTest : public PanelFixture
{
};
} // namespace

// The panel's pages and the welcome window as a screen reader reads them.
TEST_F(PanelAccessibleTreeTest, ThePanelPagesAndTheWelcomeWindowNameTheirControls)
{
    QAccessible::setActive(true);
    addKit("velvet", R"("alpha":{"down":["a.wav"],"up":[]})", R"("name":"Velvet")");
    start("velvet");
    settings->mixLibrary().createMix(QStringLiteral("Evening"));
    MenuBarController controller(makeServices([] { return true; }), std::make_unique<FakeTrayIcon>(),
                                 std::make_unique<FakeScreens>(),
                                 [](MenuBarController& c) { return std::make_unique<QuickPanelWindow>(c); });
    controller.togglePanel();
    auto* panel = qobject_cast<QuickPanelWindow*>(controller.panel());
    ASSERT_TRUE(panel);
    QSignalSpy drawn(panel, &PanelWindow::drawn);
    ASSERT_TRUE(drawn.wait(2000));
    for (Page page : {Page::main, Page::kits, Page::mixes}) {
        SCOPED_TRACE(int(page));
        controller.model().setPage(page);
        QCoreApplication::processEvents();
        int controls = 0;
        const QStringList faults = AccessibleTree::faults(*panel->window(), &controls);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        EXPECT_GT(controls, 0);
    }

    ShellFixture f;
    RecordingDesktopServices desktop;
    OnboardingWindowController onboarding{
        OnboardingModel::Environment{[] { return false; }, AppLocation{"/usr/bin/sonvyl", {}, "/nonexistent"}, &desktop,
                                     &f.queue, [] {}, QUrl("file:///usr/share/sonvyl/help/input-access.html")}};
    ASSERT_TRUE(onboarding.window());
    onboarding.show();
    int controls = 0;
    const QStringList faults = AccessibleTree::faults(*onboarding.window(), &controls);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GT(controls, 0);
}
