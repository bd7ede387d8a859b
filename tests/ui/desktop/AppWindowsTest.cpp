#include "ui/AppWindows.h"

#include "RecordingWindowSystem.h"
#include "desktop/UpdateChecker.h"
#include "support/StudioHarness.h"
#include "support/doubles/MemoryLoginItem.h"
#include "ui/settings/MainMenuModel.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using Calls = std::vector<std::string>;
using Policy = AppWindows::Policy;

struct WindowsHarness
{
    explicit WindowsHarness(const std::function<void(MemoryUserDefaults&)>& seed = {}) : studio(seed)
    {
        AppServices& s = *studio.services;
        s.isTrusted = [this] { return trusted; };
        s.loginItem = &loginItem;
        s.quit = [this] { ++quits; };
        windows = std::make_unique<AppWindows>(s, system);
    }

    // The updater is made late in launch.
    void setUpdater(UpdateChecker* updater) { studio.services->updater = updater; }

    StudioHarness studio;
    RecordingWindowSystem system;
    MemoryLoginItem loginItem;
    bool trusted = true;
    int quits = 0;
    std::unique_ptr<AppWindows> windows;
};
} // namespace

TEST(AppWindowsTest, LaunchWindowFollowsWelcomeInputAccessAndLoginItem)
{
    struct Case
    {
        bool seenWelcome, trusted, loginItem;
        const char* shows; // "onboarding", "settings" or "" (nothing)
    };
    const Case cases[] = {
        {false, true, false, "onboarding"},
        {false, true, true, "onboarding"},
        {false, false, false, "onboarding"},
        {false, false, true, "onboarding"},
        {true, false, false, "onboarding"},
        {true, false, true, "onboarding"},
        {true, true, true, ""},
        {true, true, false, "settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "welcome " << c.seenWelcome << " trusted " << c.trusted << " login "
                                        << c.loginItem);
        WindowsHarness h([&](MemoryUserDefaults& d) { d.seed("hasSeenWelcome", c.seenWelcome); });
        h.trusted = c.trusted;
        h.loginItem.enabled = c.loginItem;
        h.windows->showLaunchWindow();
        const std::string shows = c.shows;
        const Calls expected = shows.empty() ? Calls{} : Calls{"make " + shows, "theme", "activate", "show " + shows};
        EXPECT_EQ(h.system.takeCalls(), expected);
    }
}

TEST(AppWindowsTest, SettingsWindowIsMadeOnceAndOpensOnTheAskedPage)
{
    WindowsHarness h([](MemoryUserDefaults& d) { d.seed("lastSettingsPage", "mix"); });
    h.windows->openSettings();
    EXPECT_EQ(h.system.takeCalls(), (Calls{"make settings", "theme", "activate", "show settings"}));
    EXPECT_TRUE(h.studio.writesOf("lastSettingsPage").empty());
    ASSERT_EQ(h.system.handed.size(), 1u);
    const AppServices* handed = h.system.handed[0];
    EXPECT_EQ(&handed->settings, h.studio.settings.get());
    EXPECT_EQ(&handed->soundEngine, h.studio.engine.get());
    EXPECT_EQ(&handed->typing, h.studio.typing.get());
    EXPECT_EQ(handed->loginItem, &h.loginItem);

    // Tray, menu and re-launch all reuse the one window.
    h.windows->openSettings(SettingsPage::about);
    h.windows->reopen();
    h.windows->mainMenu()->openStudio();
    h.windows->mainMenu()->openSettings();
    EXPECT_EQ(h.system.handed.size(), 1u);
    const Calls again{"theme", "activate", "show settings"};
    Calls expected;
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), again.begin(), again.end());
    EXPECT_EQ(h.system.takeCalls(), expected);
    EXPECT_EQ(h.studio.writesOf("lastSettingsPage"), (std::vector<QJsonValue>{"about", "create"}));
    EXPECT_EQ(h.studio.settings->preferences().lastSettingsPage(), "create");
}

TEST(AppWindowsTest, FirstOnboardingCloseRevealsThePanelAfterADelay)
{
    struct Case
    {
        bool seenWelcome, iconShown, hasButton;
        bool reveals;
    };
    const Case cases[] = {
        {false, true, true, true},
        {false, false, true, false},
        {false, true, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "welcome " << c.seenWelcome << " icon " << c.iconShown << " button "
                                        << c.hasButton);
        WindowsHarness h([&](MemoryUserDefaults& d) {
            d.seed("hasSeenWelcome", c.seenWelcome);
            d.seed("showMenuBarIcon", c.iconShown);
        });
        h.system.hasButton = c.hasButton;
        h.windows->showOnboarding();
        ASSERT_TRUE(h.system.finishOnboarding);
        h.system.takeCalls();

        h.system.finishOnboarding();
        EXPECT_TRUE(h.studio.settings->preferences().hasSeenWelcome());
        h.studio.mainQueue.advance(0.34);
        EXPECT_TRUE(h.system.calls.empty());
        h.studio.mainQueue.advance(0.011);
        EXPECT_EQ(h.system.takeCalls(), c.reveals ? Calls{"toggle panel"} : Calls{});

        // Shown again for a missing permission and closed: nothing more.
        h.windows->showOnboarding();
        h.system.finishOnboarding();
        h.studio.mainQueue.advance(1);
        EXPECT_EQ(h.system.takeCalls(), (Calls{"theme", "activate", "show onboarding"}));
    }
}

TEST(AppWindowsTest, RevealAfterTheWindowsAreGoneDoesNothing)
{
    auto h = std::make_unique<WindowsHarness>([](MemoryUserDefaults& d) { d.seed("hasSeenWelcome", false); });
    h->windows->onboardingFinished();
    h->windows.reset();
    h->studio.mainQueue.advance(1);
    EXPECT_TRUE(h->system.calls.empty());
}

TEST(AppWindowsTest, ActivationPolicyFollowsTitledWindowsAndTheTrayIcon)
{
    using W = WindowSystem::WindowState;
    struct Case
    {
        const char* name;
        std::vector<W> windows;
        bool iconShown;
        Policy policy;
    };
    const Case cases[] = {
        {"no window, icon shown", {}, true, Policy::accessory},
        {"no window, icon hidden", {}, false, Policy::regular},
        {"settings open", {{true, true, false}}, true, Policy::regular},
        {"settings hidden", {{false, true, false}}, true, Policy::accessory},
        {"panel and overlay only", {{true, false, false}, {true, true, true}}, true, Policy::accessory},
        {"a later window counts",
         {{true, false, false}, {false, true, false}, {true, true, false}},
         true,
         Policy::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowsHarness h([&](MemoryUserDefaults& d) { d.seed("showMenuBarIcon", c.iconShown); });
        QSignalSpy changes(h.windows.get(), &AppWindows::activationPolicyChanged);
        h.system.windowStates = c.windows;
        h.windows->updateActivationPolicy();
        EXPECT_EQ(h.windows->activationPolicy(), c.policy);
        // Starting from accessory: only a change to regular activates.
        const bool changed = c.policy != Policy::accessory;
        EXPECT_EQ(changes.count(), changed ? 1 : 0);
        EXPECT_EQ(h.system.takeCalls(), changed ? Calls{"activate"} : Calls{});
        h.windows->updateActivationPolicy();
        EXPECT_TRUE(h.system.calls.empty());
    }
}

TEST(AppWindowsTest, NoTrayHostKeepsTheTaskbarEntry)
{
    WindowsHarness h([](MemoryUserDefaults& d) { d.seed("showMenuBarIcon", true); });
    h.system.hasButton = false;
    h.windows->updateActivationPolicy();
    EXPECT_EQ(h.windows->activationPolicy(), Policy::regular);
    h.system.hasButton = true;
    h.windows->updateActivationPolicy();
    EXPECT_EQ(h.windows->activationPolicy(), Policy::accessory);
}

TEST(AppWindowsTest, WindowNoticesLookAtThePolicyOnALaterTurnOnce)
{
    WindowsHarness h;
    h.system.windowStates = {{true, true, false}};
    h.windows->windowVisibilityChanged();
    h.windows->windowVisibilityChanged();
    EXPECT_EQ(h.windows->activationPolicy(), Policy::accessory);
    h.studio.mainQueue.runPending();
    EXPECT_EQ(h.windows->activationPolicy(), Policy::regular);
    EXPECT_EQ(h.system.takeCalls(), Calls{"activate"});

    // Closing the window with the tray icon shown takes the taskbar entry away.
    h.system.windowStates = {{false, true, false}};
    h.windows->windowVisibilityChanged();
    h.studio.mainQueue.runPending();
    EXPECT_EQ(h.windows->activationPolicy(), Policy::accessory);
}

TEST(AppWindowsTest, MenuActions)
{
    WindowsHarness h;
    h.studio.defaults.seed(UpdateChecker::kFeedUrlKey, "http://insecure.invalid/feed.json");
    UpdateChecker updater(h.studio.defaults, "1.0");
    h.setUpdater(&updater);
    QSignalSpy checks(&updater, &UpdateChecker::checkFailed);
    h.windows->buildMainMenu();
    MainMenuModel& menu = *h.windows->mainMenu();

    menu.checkForUpdates();
    EXPECT_EQ(checks.count(), 1);
    menu.hide();
    EXPECT_EQ(h.system.takeCalls(), Calls{"hide"});
    menu.quit();
    EXPECT_EQ(h.quits, 1);
    QSignalSpy about(&menu, &MainMenuModel::aboutShownChanged);
    menu.about();
    EXPECT_TRUE(menu.aboutShown());
    EXPECT_FALSE(menu.version().isEmpty());
    menu.openStudio();
    EXPECT_EQ(h.studio.settings->preferences().lastSettingsPage(), "create");
    EXPECT_EQ(h.system.takeCalls(), (Calls{"make settings", "theme", "activate", "show settings"}));
}

TEST(AppWindowsTest, EditItemsActOnTheFocusedTextField)
{
    WindowsHarness h;
    h.windows->buildMainMenu();
    MainMenuModel& menu = *h.windows->mainMenu();
    QQuickWindow window;
    window.resize(200, 60);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { width: 180; height: 30; text: \"clack\" }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto* input = qobject_cast<QQuickItem*>(object.get());
    ASSERT_TRUE(input) << component.errorString().toStdString();
    input->setParentItem(window.contentItem());
    window.show();
    window.requestActivate();
    input->forceActiveFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusObject() == input; }));

    menu.selectAll();
    EXPECT_EQ(input->property("selectedText").toString(), "clack");
    menu.cut();
    EXPECT_EQ(input->property("text").toString(), "");
    menu.undo();
    EXPECT_EQ(input->property("text").toString(), "clack");
    menu.redo();
    EXPECT_EQ(input->property("text").toString(), "");
    menu.paste();
    menu.paste();
    EXPECT_EQ(input->property("text").toString(), "clackclack");
    menu.selectAll();
    menu.copy();
    menu.paste();
    EXPECT_EQ(input->property("text").toString(), "clackclack");
}
