#pragma once

#include <QMetaObject>
#include <functional>

class AudioDeviceManager;
class AudioPlayer;
class Clock;
class DesktopServices;
class GlobalShortcut;
class KitSelection;
class LoginItem;
class MainQueue;
class NotificationPermission;
class QObject;
class RandomSource;
class SettingsStore;
class SoundEngine;
class SoundpackStore;
class TypingMonitor;
class UpdateChecker;
class UserDefaults;

// The long-lived services the delegate hands to the UI once launching has made them, so that no
// view reaches for the delegate: the shell, the panel, the windows and every page take this one
// set. Everything here outlives the UI. A null pointer is a service the views do without (tests
// leave out what they do not drive).
struct AppServices
{
    SettingsStore& settings;
    SoundpackStore& packStore;
    SoundEngine& soundEngine;
    // The one road for the user's choice of kit.
    KitSelection& kitSelection;
    AudioPlayer& audioPlayer;
    TypingMonitor& typing;
    MainQueue& mainQueue;
    Clock& clock;
    UserDefaults& defaults;
    // The system's source when null.
    RandomSource* random = nullptr;
    AudioDeviceManager* devices = nullptr;
    GlobalShortcut* shortcut = nullptr;
    UpdateChecker* updater = nullptr;
    LoginItem* loginItem = nullptr;
    DesktopServices* desktop = nullptr;
    NotificationPermission* notificationPermission = nullptr;
    // The answer of the last input-access check (asking the X server here would make the main
    // thread wait), a fresh check off the main thread, and the news that the answer changed.
    std::function<bool()> isTrusted = {};
    std::function<void()> recheckTrust = {};
    std::function<QMetaObject::Connection(QObject* receiver, std::function<void()> slot)> onTrustChanged = {};
    std::function<void()> quit = {};
};
