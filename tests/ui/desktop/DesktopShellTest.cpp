#include "ShellHarness.h"

#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "desktop/UpdateChecker.h"
#include "support/FeedServer.h"
#include "support/Screenshot.h"
#include "ui/AppWindows.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/shell/onboarding/OnboardingModel.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MenuBarController.h"

#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Our top-level Qt Quick windows that show, by what they are.
QQuickWindow* shownWindow(const char* what)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || !quick->isVisible())
            continue;
        const QString name = quick->objectName();
        const std::string_view kind = what;
        if ((kind == "welcome" && name == "sonvyl.themedWindow" && quick->minimumWidth() == 470) ||
            (kind == "settings" && name == "sonvyl.themedWindow" && quick->minimumWidth() == 820) ||
            (kind == "panel" && name == "sonvyl.panel") || (kind == "update" && name == "sonvyl.updateNotice"))
            return quick;
    }
    return nullptr;
}

void seedFirstLaunch(ShellHarness& h)
{
    h.stored[QStringLiteral("hasSeenWelcome")] = false;
}

OnboardingModel* welcomeModel(QQuickWindow& window)
{
    return qobject_cast<OnboardingModel*>(window.property("model").value<QObject*>());
}

// Some text of `root`'s tree, as shown.
QString textOf(QQuickItem* root, const char* name, const char* property = "text")
{
    QQuickItem* item = Screenshot::findItem(root, QString::fromLatin1(name));
    return item ? item->property(property).toString() : QString();
}
// The first item of class `type` under `root` whose text is `text`.
QQuickItem* itemWithText(QQuickItem* root, const char* type, const QString& text)
{
    if (root->inherits(type) && root->property("text").toString() == text && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemWithText(child, type, text))
            return found;
    return nullptr;
}

// Opens `menu` in the window's menu bar and picks `entry`, both with the mouse.
::testing::AssertionResult chooseWithTheMouse(QQuickWindow& window, const char* menu, const char* entry)
{
    QQuickItem* title = itemWithText(window.contentItem(), "QQuickMenuBarItem", QString::fromUtf8(menu));
    if (!title)
        return ::testing::AssertionFailure() << "no menu " << menu;
    QTest::mouseClick(&window, Qt::LeftButton, {}, Screenshot::centreOf(*title));
    QQuickItem* item = nullptr;
    (void)QTest::qWaitFor([&] {
        item = itemWithText(window.contentItem(), "QQuickMenuItem", QString::fromUtf8(entry));
        return item != nullptr;
    });
    if (!item)
        return ::testing::AssertionFailure() << "no item " << entry;
    QTest::mouseClick(&window, Qt::LeftButton, {}, Screenshot::centreOf(*item));
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(DesktopShellTest, ThePanelStatusLineNamesTheRecordedShortcutAlsoAfterARelaunch)
{
    ShellHarness h;
    h.launch();
    ASSERT_NE(h.shell->menuBar(), nullptr);
    EXPECT_EQ(h.shell->menuBar()->mainPage().statusText().toStdString(), "Sounds on · Ctrl+Super+K");

    ASSERT_EQ(h.shortcut->setBinding({ShortcutBinding::Control | ShortcutBinding::Alt, 38}), std::nullopt);
    EXPECT_EQ(h.shell->menuBar()->mainPage().statusText().toStdString(), "Sounds on · Ctrl+Alt+J");

    h.relaunch();
    EXPECT_EQ(h.shell->menuBar()->mainPage().statusText().toStdString(), "Sounds on · Ctrl+Alt+J");
}

TEST(DesktopShellTest, TheAppShortcutsWorkInTheWelcomeWindowAndThePanel)
{
    ShellHarness h;
    seedFirstLaunch(h);
    h.launch();
    QQuickWindow* welcome = shownWindow("welcome");
    ASSERT_NE(welcome, nullptr);
    QTest::keyClick(welcome, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(h.quits, 1) << "Ctrl+Q in the welcome window";

    h.shell->menuBar()->togglePanel();
    QQuickWindow* panel = shownWindow("panel");
    ASSERT_NE(panel, nullptr);
    QTest::keyClick(panel, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(h.quits, 2) << "Ctrl+Q in the panel";

    // The welcome hint names the panel's button by its own words.
    const QString button = textOf(panel->contentItem(), "quitButton", "title");
    ASSERT_FALSE(button.isEmpty());
    const QString hint = textOf(welcome->contentItem(), "quitHint");
    EXPECT_TRUE(hint.contains(QStringLiteral("Ctrl+Q")) && hint.endsWith(QStringLiteral("→ ") + button + "."))
        << hint.toStdString();
}

TEST(DesktopShellTest, WhileTheRecorderListensTheAppShortcutsAreRecordedNotActedOn)
{
    const struct
    {
        Qt::Key key;
        const char* combination;
    } cases[] = {{Qt::Key_Q, "Ctrl+Q"}, {Qt::Key_H, "Ctrl+H"}, {Qt::Key_C, "Ctrl+C"}, {Qt::Key_Comma, "Ctrl+,"}};
    ShellHarness h;
    h.launch();
    h.shell->windows()->openSettings(SettingsPage::behaviour);
    QQuickWindow* settings = shownWindow("settings");
    ASSERT_NE(settings, nullptr);
    QQuickItem* recorder = Screenshot::findItem(settings->contentItem(), "shortcutRecorder");
    ASSERT_NE(recorder, nullptr);
    QObject* page = recorder->property("model").value<QObject*>();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combination);
        QMetaObject::invokeMethod(recorder, "clicked");
        ASSERT_TRUE(recorder->property("recording").toBool());
        QTest::keyClick(settings, c.key, Qt::ControlModifier);
        EXPECT_EQ(h.quits, 0);
        EXPECT_TRUE(settings->isVisible());
        // The test's key events carry no keyboard position, so the recorder refuses them.
        EXPECT_TRUE(!recorder->property("recording").toBool() || !page->property("shortcutError").toString().isEmpty())
            << "the combination did not reach the recorder";
        QMetaObject::invokeMethod(page, "cancelRecording");
    }
}

TEST(DesktopShellTest, HidingTheWelcomeWindowFinishesItLikeItsCloseButton)
{
    ShellHarness h;
    seedFirstLaunch(h);
    h.launch();
    QQuickWindow* welcome = shownWindow("welcome");
    ASSERT_NE(welcome, nullptr);
    OnboardingModel* model = welcomeModel(*welcome);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->isPolling());

    h.shell->windows()->mainMenu()->hide();
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_FALSE(model->isPolling());
    EXPECT_TRUE(h.delegate->settings().preferences().hasSeenWelcome());
    // The tray's panel shows where Sonvyl went.
    h.main.advance(AppWindows::kPanelRevealDelay);
    h.main.runPending();
    EXPECT_NE(shownWindow("panel"), nullptr);
}

TEST(DesktopShellTest, TheWelcomeWindowFollowsInputAccessWithinASecond)
{
    ShellHarness h;
    seedFirstLaunch(h);
    h.trusted = false;
    h.launch();
    QQuickWindow* welcome = shownWindow("welcome");
    ASSERT_NE(welcome, nullptr);
    OnboardingModel* model = welcomeModel(*welcome);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->step(), "permission");
    // The probe's answers on the main queue.
    const auto settle = [&h] {
        h.main.runPending();
        h.delegate->probeQueue().sync([] {});
        h.main.runPending();
    };
    const auto oneSecond = [&] {
        h.main.advance(1.0);
        settle();
    };
    // The check the window asked for as it opened has answered.
    settle();

    h.trusted = true;
    oneSecond();
    EXPECT_EQ(model->step().toStdString(), "allSet") << "access granted a second ago";
    h.trusted = false;
    oneSecond();
    EXPECT_EQ(model->step().toStdString(), "permission") << "access withdrawn a second ago";

    // Hidden, the window asks nothing: only the program's own check every 2 s remains.
    h.shell->windows()->mainMenu()->hide();
    settle();
    const int before = h.trustChecks;
    for (int i = 0; i < 4; ++i)
        oneSecond();
    EXPECT_EQ(h.trustChecks - before, 2);
}

// Tooltips, menus, scroll bars and selections take their colours from the window's palette.
TEST(DesktopShellTest, ThePanelAndTheWelcomeWindowMapTheThemeOntoTheirPalette)
{
    ShellHarness h;
    seedFirstLaunch(h);
    h.launch();
    QQuickWindow* welcome = shownWindow("welcome");
    ASSERT_NE(welcome, nullptr);
    h.shell->menuBar()->togglePanel();
    QQuickWindow* panel = shownWindow("panel");
    ASSERT_NE(panel, nullptr);
    ThemeStore& themes = *h.shell->themeStore();
    // A light and a dark theme, each a change from the one before.
    for (const char* theme : {"chalk", "mono"}) {
        SCOPED_TRACE(theme);
        themes.select(QString::fromLatin1(theme));
        const QColor background = themes.background();
        const QColor text = themes.text();
        const struct
        {
            const char* role;
            QColor expected;
        } roles[] = {{"window", background},
                     {"windowText", text},
                     {"base", background},
                     {"text", text},
                     {"highlight", themes.accentColor(0)},
                     {"button", Screenshot::blend(text, 0.08, background)}};
        for (QQuickWindow* window : {welcome, panel}) {
            SCOPED_TRACE(window == welcome ? "welcome" : "panel");
            QObject* palette = window->property("palette").value<QObject*>();
            ASSERT_NE(palette, nullptr);
            for (const auto& r : roles) {
                const QColor shown = palette->property(r.role).value<QColor>();
                EXPECT_LE(std::abs(shown.red() - r.expected.red()) + std::abs(shown.green() - r.expected.green()) +
                              std::abs(shown.blue() - r.expected.blue()),
                          3)
                    << r.role << " " << shown.name().toStdString() << " for " << r.expected.name().toStdString();
            }
        }
    }
}

TEST(DesktopShellTest, WindowsOpenInsideTheScreensAvailableArea)
{
    ShellHarness h;
    const QRect area = h.screenArea;
    seedFirstLaunch(h);
    h.launch();
    QQuickWindow* welcome = shownWindow("welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(area.contains(welcome->frameGeometry())) << welcome->frameGeometry().y();

    h.shell->windows()->openSettings();
    QQuickWindow* settings = shownWindow("settings");
    ASSERT_NE(settings, nullptr);
    const QRect frame = settings->frameGeometry();
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.bottom(), area.bottom());
    EXPECT_EQ(frame.height(), area.height()) << "the window takes the available height";
    EXPECT_GE(frame.left(), area.left());
}

TEST(DesktopShellTest, AViewThatCannotLoadLeavesItsWindowOutAndTheProgramRunning)
{
    // An incomplete install: the views' files are not there.
    struct Missing final : QQmlAbstractUrlInterceptor
    {
        QUrl intercept(const QUrl& url, DataType) override
        {
            const QString file = url.fileName();
            if (file == "OnboardingWindow.qml" || file == "MenuPanel.qml")
                return QUrl(QStringLiteral("qrc:/Sonvyl/Missing/") + file);
            return url;
        }
    } missing;
    UiEngine::shared().addUrlInterceptor(&missing);
    ShellHarness h;
    seedFirstLaunch(h);
    h.stored[QStringLiteral("visualizerEnabled")] = true;
    h.launch();
    h.shell->menuBar()->togglePanel();
    h.delegate->handleKeyEvent(0, true);
    h.main.runPending();
    EXPECT_EQ(shownWindow("welcome"), nullptr);
    EXPECT_EQ(shownWindow("panel"), nullptr);
    UiEngine::shared().removeUrlInterceptor(&missing);
    UiEngine::shared().clearComponentCache();
}

TEST(DesktopShellTest, UpdateResultsShowAsTheDesktopsUpdatersShowThem)
{
    FeedServer server(R"({"version": "9.0.0", "url": "https://example.org/sonvyl/9.0.0"})");
    ASSERT_TRUE(server.ok());
    ShellHarness h;
    h.stored[UpdateChecker::kFeedUrlKey] = server.url();
    h.launch();
    UpdateChecker* updater = h.delegate->updater();
    ASSERT_NE(updater, nullptr);
    updater->setSslConfiguration(server.clientConfig());

    // "Check for Updates…" finds a new version: its release page is one button away.
    h.shell->windows()->mainMenu()->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownWindow("update") != nullptr; }, 10000));
    QQuickWindow* notice = shownWindow("update");
    EXPECT_TRUE(textOf(notice->contentItem(), "noticeTitle").contains("new version"));
    EXPECT_TRUE(textOf(notice->contentItem(), "noticeMessage").contains("9.0.0"));
    QQuickItem* open = Screenshot::findItem(notice->contentItem(), "openReleasePage");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isVisible());
    QMetaObject::invokeMethod(open, "clicked");
    EXPECT_EQ(h.desktop->opened, (std::vector<QUrl>{QUrl("https://example.org/sonvyl/9.0.0")}));
    EXPECT_FALSE(notice->isVisible());

    // A failure the user asked about names its reason; the same failure of the daily check is
    // not shown.
    h.defaults->setValue(UpdateChecker::kFeedUrlKey, "http://insecure.invalid/feed.json");
    emit updater->checkFailed("the daily check's reason");
    EXPECT_EQ(shownWindow("update"), nullptr);
    h.shell->windows()->mainMenu()->checkForUpdates();
    notice = shownWindow("update");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(textOf(notice->contentItem(), "noticeMessage").contains("https address"));
    EXPECT_FALSE(Screenshot::findItem(notice->contentItem(), "openReleasePage")->isVisible());
}

TEST(DesktopShellTest, TheEditMenuChosenWithTheMouseActsOnTheFieldThatHadTheFocus)
{
    ShellHarness h;
    h.launch();
    h.shell->windows()->openSettings(SettingsPage::create);
    QQuickWindow* settings = shownWindow("settings");
    ASSERT_NE(settings, nullptr);
    QQuickItem* field = Screenshot::findItem(settings->contentItem(), "packNameField");
    ASSERT_NE(field, nullptr);
    field->setProperty("text", "clack");
    settings->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());

    ASSERT_TRUE(chooseWithTheMouse(*settings, "Edit", "Select All"));
    EXPECT_EQ(field->property("selectedText").toString(), "clack");
    ASSERT_TRUE(chooseWithTheMouse(*settings, "Edit", "Cut"));
    EXPECT_EQ(field->property("text").toString(), "");
    ASSERT_TRUE(chooseWithTheMouse(*settings, "Edit", "Undo"));
    EXPECT_EQ(field->property("text").toString(), "clack");
}
