#include "ui/DesktopWindowSystem.h"

#include "ui/settings/SettingsWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace {
class SettingsWindow final : public ShownWindow
{
public:
    SettingsWindow(const AppServices& services, MainMenuModel& menu, WindowPlacement::ScreenArea area)
        : m_controller(services, &menu)
    {
        m_controller.setScreenArea(std::move(area));
    }
    void show() override { m_controller.show(); }

private:
    SettingsWindowController m_controller;
};

// A window with a title bar that window lists show: not a panel, popup, tool or overlay.
bool isTitled(const QWindow& window)
{
    const Qt::WindowType type = window.type();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    const Qt::WindowFlags flags = window.flags();
    return !(flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput));
}

// Qt keeps a minimised window "visible"; a window list does not count it.
bool isShown(const QWindow& window)
{
    return window.isVisible() && !(window.windowStates() & Qt::WindowMinimized);
}
} // namespace

DesktopWindowSystem::DesktopWindowSystem(QObject* parent) : QObject(parent) {}

DesktopWindowSystem::~DesktopWindowSystem()
{
    if (m_notice && qApp)
        qApp->removeEventFilter(this);
}

std::unique_ptr<ShownWindow> DesktopWindowSystem::makeSettingsWindow(const AppServices& services, MainMenuModel& menu)
{
    if (beforeWindow)
        beforeWindow();
    return std::make_unique<SettingsWindow>(services, menu, screenArea);
}

std::unique_ptr<ShownWindow> DesktopWindowSystem::makeOnboardingWindow(std::function<void()> onFinish)
{
    if (beforeWindow)
        beforeWindow();
    return onboardingFactory ? onboardingFactory(std::move(onFinish)) : nullptr;
}

void DesktopWindowSystem::applyTheme()
{
    if (themeApplier)
        themeApplier();
}

void DesktopWindowSystem::activateApplication()
{
    // Linux has no application to bring forward, only windows: the first one we show.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (isShown(*window) && isTitled(*window)) {
            window->requestActivate();
            return;
        }
    }
}

std::vector<WindowSystem::WindowState> DesktopWindowSystem::windows() const
{
    std::vector<WindowState> states;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        states.push_back({isShown(*window), isTitled(*window), window->property("sonvylExcluded").toBool()});
    return states;
}

void DesktopWindowSystem::hideWindows()
{
    // Each goes as its close button sends it: the welcome window then finishes and stops polling.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && isTitled(*window))
            window->close();
    }
}

void DesktopWindowSystem::observeWindows(std::function<void()> notice)
{
    if (!m_notice) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
            if (m_notice)
                m_notice();
        });
    }
    m_notice = std::move(notice);
}

bool DesktopWindowSystem::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        if (watched->isWindowType() && m_notice)
            m_notice();
        break;
    default:
        break;
    }
    return false;
}
