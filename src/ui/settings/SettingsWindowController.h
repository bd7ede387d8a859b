#pragma once

#include "ui/shell/WindowPlacement.h"

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <memory>

struct AppServices;
class MainMenuModel;
class QQuickWindow;
class SettingsRootModel;

// The settings window: fixed 820 x 680 (shorter on a screen that is), native decorations, made
// once and hidden on close, so its page and scroll position survive until the next showing.
class SettingsWindowController final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWidth = 820;
    static constexpr int kHeight = 680;
    static inline const char* const kThemedWindowIdentifier = "sonvyl.themedWindow";

    // `menu` may be null (no menu bar); it and `services` outlive the controller.
    SettingsWindowController(const AppServices& services, MainMenuModel* menu, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // Shows the window, raises it and gives it the keyboard. The first showing restores the page.
    void show();
    void hide();
    // Where it opens; the screen's own available area unless set.
    void setScreenArea(WindowPlacement::ScreenArea area) { m_screenArea = std::move(area); }

    QQuickWindow* window() const { return m_window.get(); }
    SettingsRootModel& model() const { return *m_model; }

private:
    std::unique_ptr<SettingsRootModel> m_model;
    std::unique_ptr<QQuickWindow> m_window;
    WindowPlacement::ScreenArea m_screenArea;
    bool m_shown = false;
    // From being asked for (made, the first time) to the first frame on screen, for the log.
    QElapsedTimer m_asked;
    std::atomic<bool> m_timingFrame{false};
};
