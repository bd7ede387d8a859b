#include "ui/AccessibleTree.h"

#include "support/Screenshot.h"
#include "support/StudioHarness.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SettingsWindowController.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

// Every page of the settings window as a screen reader reads it.
TEST(AccessibleTreeTest, EverySettingsPageNamesItsControlsAndSaysWhichAreSwitches)
{
    QAccessible::setActive(true);
    StudioHarness h;
    MainMenuModel menu({}, "1.0");
    SettingsWindowController controller(*h.context, h.services, &menu);
    ASSERT_NE(controller.window(), nullptr);
    controller.show();
    for (const auto& row : SettingsPages::kRows) {
        const QString page = QString::fromUtf8(row.rawValue.data());
        SCOPED_TRACE(page.toStdString());
        controller.model().pick(page);
        QCoreApplication::processEvents();
        int controls = 0;
        const QStringList faults = AccessibleTree::faults(*controller.window(), &controls);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        EXPECT_GT(controls, 3);
    }
}
