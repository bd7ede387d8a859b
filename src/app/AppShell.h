#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct AppServices;

// What the delegate asks of the status item, its panel, the keystroke overlay and the windows.
// The default does nothing, so the sound core runs whole without any of them.
class AppShell
{
public:
    virtual ~AppShell() = default;

    virtual void buildMainMenu() {}
    // The delegate's services are ready (launch step of the status item): the shell keeps the set,
    // which outlives it.
    virtual void attach(const AppServices& services) { (void)services; }
    // Status item target and action, before the other settings are applied.
    virtual void applyStatusItem() {}
    virtual void refreshStatusIcon() {}
    virtual void setSleepReason(const std::optional<QString>& reason) { (void)reason; }
    virtual void setVisualizerEnabled(bool on) { (void)on; }
    // Key-events queue: the overlay hops to the main queue itself.
    virtual void visualizerHandleKey(int64_t keyCode, bool down)
    {
        (void)keyCode;
        (void)down;
    }
    virtual void decideLaunchWindow() {}
    // Another launch asked the running one to open its settings on their last page.
    virtual void reopen() {}
    virtual void updateActivationPolicy() {}
};
