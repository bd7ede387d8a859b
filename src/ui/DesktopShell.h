#pragma once

#include "app/AppShell.h"

#include <memory>

class AppDelegate;
class CoreFace;
class CoreKitList;
class CoreMixes;
class CoreSound;
class ThemeStore;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam. On the offscreen platform (no display at
// all) it is headless: it makes no window and no tray icon, and Sonvyl runs as the core alone.
class DesktopShell final : public AppShell
{
public:
    DesktopShell();
    ~DesktopShell() override;

    void attach(AppDelegate& delegate) override;

    bool isHeadless() const { return m_headless; }
    // Made in attach.
    ThemeStore* themeStore() const { return m_themeStore.get(); }
    CoreFace* core() const { return m_core.get(); }

private:
    AppDelegate* m_delegate = nullptr;
    bool m_headless = false;
    std::unique_ptr<ThemeStore> m_themeStore;
    std::unique_ptr<CoreKitList> m_kits;
    std::unique_ptr<CoreKitList> m_keyboardKits;
    std::unique_ptr<CoreKitList> m_mouseKits;
    std::unique_ptr<CoreMixes> m_mixes;
    std::unique_ptr<CoreSound> m_sound;
    std::unique_ptr<CoreFace> m_core;
};
