#include "ui/AccessibleTree.h"

#include "support/Screenshot.h"
#include "support/StudioHarness.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SettingsWindowController.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The real settings window, shown.
struct ShownSettingsWindow
{
    ShownSettingsWindow() { controller.show(); }
    StudioHarness h;
    MainMenuModel menu{{}, "1.0"};
    SettingsWindowController controller{*h.services, &menu};
    QQuickWindow& window = *controller.window();
};
} // namespace

// Every page of the settings window as a screen reader reads it.
TEST(AccessibleTreeTest, EverySettingsPageNamesItsControlsAndSaysWhichAreSwitches)
{
    QAccessible::setActive(true);
    ShownSettingsWindow w;
    SettingsWindowController& controller = w.controller;
    for (const auto& row : SettingsPages::kRows) {
        const QString page = QString::fromUtf8(row.raw.data());
        SCOPED_TRACE(page.toStdString());
        controller.model().pick(page);
        QCoreApplication::processEvents();
        int controls = 0;
        const QStringList faults = AccessibleTree::faults(*controller.window(), &controls);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        EXPECT_GT(controls, 3);
    }
}

// "About Sonvyl" in the real settings window: its OK button is one of ours, centred and clear of
// the bottom edge, and Return closes the dialog as Escape does.
TEST(SettingsWindowKeyboardTest, AboutDialogReturnAndEscapeCloseItAndItsOkButtonIsCentredAboveTheEdge)
{
    ShownSettingsWindow w;
    QQuickWindow& window = w.window;
    MainMenuModel& menu = w.menu;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(int(key));
        menu.about();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Screenshot::findItem(window.contentItem(), "aboutOkButton"); }));
        QQuickItem* ok = Screenshot::findItem(window.contentItem(), "aboutOkButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isVisible() && ok->hasActiveFocus(); }));
        Screenshot::save(window.grabWindow(), "settings-about-dialog");
        // The button sits on the dialog's centre line, above the dialog's bottom edge.
        QQuickItem* dialog = ok->parentItem()->parentItem();
        const QRectF inDialog = ok->mapRectToItem(dialog, QRectF(0, 0, ok->width(), ok->height()));
        EXPECT_NEAR(inDialog.center().x(), dialog->width() / 2, 1);
        EXPECT_LE(inDialog.bottom(), dialog->height() - 12);
        QTest::keyClick(&window, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.aboutShown(); }, 2000));
    }
}

// The menu bar's items write their shortcuts beside them.
TEST(SettingsWindowKeyboardTest, MenuItemsShowTheirShortcuts)
{
    ShownSettingsWindow w;
    QStringList hints;
    for (QObject* object : w.window.findChildren<QObject*>(QStringLiteral("shortcutHint"))) {
        const QString text = object->property("text").toString();
        if (!text.isEmpty())
            hints << text;
    }
    hints.sort();
    for (QObject* object : w.window.findChildren<QObject*>()) {
        if (object->inherits("QQuickMenu") && object->property("title").toString() == "Edit")
            QMetaObject::invokeMethod(object, "open");
    }
    ScreenshotScene::ofWindow(w.window)->save("settings-menu-edit");
    EXPECT_EQ(hints, (QStringList{"Ctrl+,", "Ctrl+A", "Ctrl+C", "Ctrl+H", "Ctrl+Q", "Ctrl+Shift+Z", "Ctrl+V", "Ctrl+X",
                                  "Ctrl+Z"}));
}
