#pragma once

#include "app/AppDelegate.h"
#include "core/input/KeyEventService.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "support/doubles/FakeAudioDeviceManager.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/MemoryLoginItem.h"
#include "support/doubles/NullAudioOutput.h"
#include "support/doubles/RecordingDesktopServices.h"
#include "support/doubles/RecordingNotificationPermission.h"
#include "support/doubles/RecordingNotifier.h"
#include "support/doubles/ScriptedKeySource.h"
#include "support/doubles/ScriptedSleepProbes.h"
#include "ui/DesktopShell.h"
#include "ui/shell/PanelFixture.h"
#include "ui/shell/QuickOverlay.h"

#include <QTemporaryDir>
#include <atomic>
#include <map>

// A shortcut that takes any combination and fires when told.
class ManualShortcut final : public GlobalShortcut
{
public:
    bool activate() override { return true; }
};

// The real delegate with the real desktop shell attached, over doubles for every platform service:
// stored values in memory, a fake tray and screens, a recording browser and login item, and a quit
// that is counted. `relaunch` starts a new delegate and shell over what the last run stored.
struct ShellHarness
{
    FakeClock clock{100};
    ManualMainQueue main{&clock};
    QTemporaryDir packs;
    std::map<QString, QJsonValue> stored;
    MemoryUserDefaults* defaults = nullptr;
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
        AppEnvironment env;
        auto memory = std::make_unique<MemoryUserDefaults>();
        defaults = memory.get();
        for (const auto& [key, value] : stored)
            defaults->seed(key, value);
        env.defaults = std::move(memory);
        env.audioOutput = std::make_unique<NullAudioOutput>();
        env.devices = std::make_unique<FakeAudioDeviceManager>();
        env.keyService =
            KeyEventService::create([](KeyBackend) { return std::make_unique<ScriptedKeySource>(); }, "x11");
        env.isTrusted = [this] {
            ++trustChecks;
            return trusted.load();
        };
        env.sleepProbes = std::make_unique<ScriptedSleepProbes>();
        env.notifier = std::make_unique<RecordingNotifier>();
        auto sc = std::make_unique<ManualShortcut>();
        shortcut = sc.get();
        env.shortcut = std::move(sc);

        DesktopShell::Platform platform;
        platform.makeTray = [this] {
            auto t = std::make_unique<FakeTrayIcon>();
            tray = t.get();
            return t;
        };
        platform.makeScreens = [] { return std::make_unique<FakeScreens>(); };
        platform.makeOverlay = [] { return std::make_unique<QuickOverlayPlatform>(); };
        auto login = std::make_unique<MemoryLoginItem>();
        loginItem = login.get();
        platform.loginItem = std::move(login);
        auto browser = std::make_unique<RecordingDesktopServices>();
        desktop = browser.get();
        platform.desktop = std::move(browser);
        platform.notificationPermission = std::make_unique<RecordingNotificationPermission>();
        platform.quit = [this] { ++quits; };
        platform.screenArea = [this](const QWindow&) { return screenArea; };
        auto s = std::make_unique<DesktopShell>(std::move(platform));
        shell = s.get();
        env.shell = std::move(s);

        env.appPacksDirectory = packs.filePath("app");
        env.userPacksDirectory = packs.filePath("user");
        env.mainQueue = &main;
        env.clock = &clock;
        env.random = &SystemRandomSource::shared();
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
