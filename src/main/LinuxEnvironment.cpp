#include "app/AppEnvironment.h"

#include "core/audio/PulseAudioOutput.h"
#include "core/input/InputTrust.h"
#include "core/input/KeyEventService.h"
#include "desktop/FreedesktopNotifier.h"
#include "desktop/StreamGlobalShortcut.h"
#include "desktop/X11GlobalShortcut.h"
#include "platform/Clock.h"
#include "platform/JsonFileUserDefaults.h"
#include "platform/MainQueue.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "ui/DesktopShell.h"

#include "core/audio/PulseAudioDeviceManager.h"
#include "core/engine/DeviceSleepProbes.h"

#include <QCoreApplication>

namespace {
bool isX11Session()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("x11") && !qEnvironmentVariableIsEmpty("DISPLAY");
}
} // namespace

AppEnvironment AppEnvironment::linuxDesktop()
{
    AppEnvironment env;
    env.mainQueue = &QtMainQueue::shared();
    env.clock = &SystemClock::shared();
    env.random = &SystemRandomSource::shared();
    env.defaults = std::make_unique<JsonFileUserDefaults>(Paths::settingsFile(), *env.mainQueue);
    env.audioOutput = std::make_unique<PulseAudioOutput>();
    env.keyService = KeyEventService::create();
    auto trust = std::make_shared<InputTrust>();
    env.isTrusted = [trust] { return trust->isTrusted(); };
    env.devices = std::make_unique<PulseAudioDeviceManager>();
    env.sleepProbes = std::make_unique<DeviceSleepProbes>(*env.devices);
    env.notifier = std::make_unique<FreedesktopNotifier>();
    if (isX11Session())
        env.shortcut = std::make_unique<X11GlobalShortcut>();
    else
        env.shortcut = std::make_unique<StreamGlobalShortcut>();
    env.loginItem = std::make_unique<XdgLoginItem>();
    env.desktop = std::make_unique<QtDesktopServices>();
    env.notificationPermission = std::make_unique<DBusNotificationPermission>();
    env.quit = [] { QCoreApplication::quit(); };
    env.shell = std::make_unique<DesktopShell>();
    env.appPacksDirectory = Paths::appPacksDirectory();
    env.userPacksDirectory = Paths::userPacksDirectory();
    return env;
}
