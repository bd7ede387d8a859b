#pragma once

#include "app/AppShell.h"

class AppDelegate;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam.
class DesktopShell final : public AppShell
{
public:
    DesktopShell();
    ~DesktopShell() override;

    void attach(AppDelegate& delegate) override;

private:
    AppDelegate* m_delegate = nullptr;
};
