#pragma once

class AudioDeviceManager;
class Clock;
class DesktopServices;
class GlobalShortcut;
class LoginItem;
class MainQueue;
class NotificationPermission;
class RandomSource;
class ThemeStore;
class UpdateChecker;
class UserDefaults;

// The platform services the settings pages need beside the StudioContext, handed to every
// section model's constructor. Every pointer outlives the window; a page copes with a null one
// (the updater is made late in launch, tests leave out what they do not drive).
struct SettingsServices
{
    AudioDeviceManager* devices = nullptr;
    UpdateChecker* updater = nullptr;
    GlobalShortcut* shortcut = nullptr;
    LoginItem* loginItem = nullptr;
    DesktopServices* desktop = nullptr;
    NotificationPermission* notificationPermission = nullptr;
    UserDefaults* defaults = nullptr;
    MainQueue* mainQueue = nullptr;
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    // The look page's theme grid; the UI engine's store when null.
    ThemeStore* themes = nullptr;
};
