#pragma once

#include "app/AppShell.h"

#include <memory>

class AppDelegate;
class VisualizerWindowController;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam.
class DesktopShell final : public AppShell
{
public:
    DesktopShell();
    ~DesktopShell() override;

    void attach(AppDelegate& delegate) override;
    void setVisualizerEnabled(bool on) override;
    void visualizerHandleKey(int64_t keyCode, bool down) override;

    VisualizerWindowController* visualizer() const { return m_visualizer.get(); }

private:
    AppDelegate* m_delegate = nullptr;
    std::unique_ptr<VisualizerWindowController> m_visualizer;
};
