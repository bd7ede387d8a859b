#pragma once

#include "app/AppShell.h"
#include "core/audio/AudioDeviceManager.h"
#include "core/audio/AudioOutput.h"
#include "core/engine/Notifier.h"
#include "core/engine/SleepProbes.h"
#include "desktop/DesktopServices.h"
#include "desktop/GlobalShortcut.h"
#include "desktop/LoginItem.h"
#include "desktop/NotificationPermission.h"
#include "platform/UserDefaults.h"

#include <QString>
#include <functional>
#include <memory>

class Clock;
class KeyEventService;
class MainQueue;
class RandomSource;

// The platform services the delegate is built on: the Linux ones for the program, doubles for tests.
struct AppEnvironment
{
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<AudioOutput> audioOutput;
    std::unique_ptr<AudioDeviceManager> devices;
    std::shared_ptr<KeyEventService> keyService;
    std::function<bool()> isTrusted;
    std::unique_ptr<SleepProbes> sleepProbes;
    std::unique_ptr<Notifier> notifier;
    std::unique_ptr<GlobalShortcut> shortcut;
    std::unique_ptr<LoginItem> loginItem;
    std::unique_ptr<DesktopServices> desktop;
    std::unique_ptr<NotificationPermission> notificationPermission;
    // Ends the run as the Quit command does.
    std::function<void()> quit;
    std::unique_ptr<AppShell> shell;
    QString appPacksDirectory;
    QString userPacksDirectory;
    MainQueue* mainQueue = nullptr;
    Clock* clock = nullptr;
    RandomSource* random = nullptr;

    // The real services of this desktop session.
    static AppEnvironment linuxDesktop();
};
