#include "core/model/SettingsStore.h"
#include "desktop/StreamGlobalShortcut.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/ManualMainQueue.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MenuPanelModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(StatusLineShortcutTest, TheStatusLineNamesTheCombinationInForce)
{
    ManualMainQueue queue;
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults, queue);
    MenuPanelModel panel;
    StreamGlobalShortcut shortcut;
    MainPageModel page(
        settings, nullptr, panel, [] { return true; }, [] {}, &shortcut);
    EXPECT_EQ(page.statusText().toStdString(), "Sounds on · Ctrl+Super+K");

    QSignalSpy changed(&page, &MainPageModel::statusChanged);
    ASSERT_EQ(shortcut.setBinding({ShortcutBinding::Control | ShortcutBinding::Alt, 38}), std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(page.statusText().toStdString(), "Sounds on · Ctrl+Alt+J");

    MainPageModel noShortcut(
        settings, nullptr, panel, [] { return true; }, [] {}, nullptr);
    EXPECT_EQ(noShortcut.statusText().toStdString(), "Sounds on · Ctrl+Super+K");
}
