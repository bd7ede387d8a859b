#pragma once

#include "app/AppDelegate.h"
#include "support/DoubledEnvironment.h"
#include "support/doubles/FakeScreens.h"
#include "support/doubles/FakeTrayIcon.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/ManualShortcut.h"
#include "support/doubles/MemoryLoginItem.h"
#include "support/doubles/RecordingDesktopServices.h"
#include "support/doubles/RecordingNotificationPermission.h"
#include "ui/DesktopShell.h"
#include "ui/shell/overlay/DesktopOverlay.h"

#include <QTemporaryDir>
#include <atomic>
#include <map>

// The real delegate with the real desktop shell attached, over doubles for every platform service:
// stored values in memory, a fake tray and screens, a recording browser and login item, and a quit
// that is counted. `relaunch` starts a new delegate and shell over what the last run stored.
struct ShellHarness : DoubledEnvironment
{
    FakeClock clock{100};
    ManualMainQueue main{&clock};
    QTemporaryDir packs;
    std::map<QString, QJsonValue> stored;
    ManualShortcut* shortcut = nullptr;
    FakeTrayIcon* tray = nullptr;
    RecordingDesktopServices* desktop = nullptr;
    MemoryLoginItem* loginItem = nullptr;
    DesktopShell* shell = nullptr;
    // Read by the probe's thread.
    std::atomic<bool> trusted = true;
    // How often the trust probe was asked, from whichever thread.
    std::atomic<int> trustChecks = 0;
    int quits = 0;
    // A 1024 x 600 screen with a panel along its top.
    QRect screenArea{0, 28, 1024, 572};
    std::unique_ptr<AppDelegate> delegate;

    ~ShellHarness() { delegate.reset(); }

    AppDelegate& launch()
    {
        delegate.reset();
        AppEnvironment env = environment(packs.path(), main, clock);
        for (const auto& [key, value] : stored)
            defaults->seed(key, value);
        env.isTrusted = [this] {
            ++trustChecks;
            return trusted.load();
        };
        shortcut = install<ManualShortcut>(env.shortcut);
        loginItem = install<MemoryLoginItem>(env.loginItem);
        desktop = install<RecordingDesktopServices>(env.desktop);
        env.notificationPermission = std::make_unique<RecordingNotificationPermission>();
        env.quit = [this] { ++quits; };

        DesktopShell::Platform platform;
        platform.makeTray = [this] {
            auto t = std::make_unique<FakeTrayIcon>();
            tray = t.get();
            return t;
        };
        platform.makeScreens = [] { return std::make_unique<FakeScreens>(); };
        platform.makeOverlay = [] { return std::make_unique<DesktopOverlayPlatform>(); };
        platform.screenArea = [this](const QWindow&) { return screenArea; };
        auto s = std::make_unique<DesktopShell>(std::move(platform));
        shell = s.get();
        env.shell = std::move(s);
        delegate = std::make_unique<AppDelegate>(std::move(env));
        delegate->applicationDidFinishLaunching();
        main.runPending();
        return *delegate;
    }

    // Quits this run, keeping what it stored, and starts the program again.
    AppDelegate& relaunch()
    {
        delegate->applicationWillTerminate();
        for (const MemoryUserDefaults::Write& w : defaults->writes()) {
            if (w.value)
                stored[w.key] = *w.value;
            else
                stored.erase(w.key);
        }
        return launch();
    }
};
