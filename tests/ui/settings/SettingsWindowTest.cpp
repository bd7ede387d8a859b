#include "ui/settings/SettingsWindowController.h"

#include "support/Screenshot.h"
#include "support/StudioHarness.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"
#include "ui/studio/MixViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
using Screenshot::centreOf;

QQuickItem* findItem(QQuickWindow& window, const QString& name)
{
    return Screenshot::findItem(window.contentItem(), name);
}

// The window shown on `page`, the page stored as the last one.
struct OpenWindow
{
    explicit OpenWindow(const char* page)
        : h([page](MemoryUserDefaults& d) { d.seed("lastSettingsPage", page); }), controller(*h.services, nullptr)
    {
        controller.show();
    }
    bool exposed() { return controller.window() && QTest::qWaitForWindowExposed(controller.window()); }

    StudioHarness h;
    SettingsWindowController controller;
};
} // namespace

TEST(SettingsWindowTest, FixedSizeTitledWindowThatHidesOnCloseAndShowsTheStoredPage)
{
    StudioHarness h([](MemoryUserDefaults& d) { d.seed("lastSettingsPage", "look"); });
    MainMenuModel menu({}, "1.0");
    SettingsWindowController controller(*h.services, &menu);
    QQuickWindow* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), "Sonvyl");
    EXPECT_EQ(window->objectName(), "sonvyl.themedWindow");
    EXPECT_EQ(window->width(), 820);
    EXPECT_EQ(window->contentItem()->childItems().isEmpty(), false);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->flags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->flags() & Qt::WindowMinimizeButtonHint);

    controller.show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller.model().pageRawValue(), "look");
    controller.model().pick("mix");
    window->close();
    EXPECT_FALSE(window->isVisible());
    controller.show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller.model().pageRawValue(), "mix");
    EXPECT_EQ(h.settings->preferences().lastSettingsPage(), "mix");
}

// Every page in the dark default and the light theme: the theme's background in the detail
// column, the sidebar's veil, the selected row tinted in its page's accent, the subtitle only
// where the page has one.
TEST(SettingsWindowTest, Screenshots)
{
    for (const char* themeId : {"mono", "chalk"}) {
        ScopedTheme theme(QString::fromLatin1(themeId));
        StudioHarness h;
        MainMenuModel menu({}, "1.0");
        SettingsWindowController controller(*h.services, &menu);
        ASSERT_NE(controller.window(), nullptr);
        QQuickWindow& window = *controller.window();
        controller.show();
        UiEngine::themeStore().applyToWindows();
        auto scene = ScreenshotScene::ofWindow(window);
        ASSERT_TRUE(scene->ok()) << scene->error();
        const int top = window.height() - SettingsWindowController::kHeight;
        const QColor background = Screenshot::background();
        const QColor veil = Screenshot::blend(Screenshot::text(), 0.02, background);

        for (const auto& row : SettingsPages::kRows) {
            const QString page = QString::fromUtf8(row.raw.data());
            SCOPED_TRACE((page + " " + themeId).toStdString());
            controller.model().pick(page);
            const QImage image = scene->save(QStringLiteral("settings-window-%1-%2").arg(page, themeId));
            ASSERT_FALSE(image.isNull());
            const qreal dpr = image.devicePixelRatio();
            const auto at = [&](QPoint p) { return QPoint(int(p.x() * dpr), int(p.y() * dpr)); };

            EXPECT_TRUE(Screenshot::colorNear(image, at({760, top + 12}), background));
            EXPECT_TRUE(Screenshot::colorNear(image, at({100, top + 670}), veil));
            QQuickItem* selected = findItem(window, "sidebarRow-" + page);
            ASSERT_NE(selected, nullptr);
            const QPoint inside = selected->mapToScene(QPointF(selected->width() - 8, 6)).toPoint();
            EXPECT_TRUE(Screenshot::colorNear(image, at(inside),
                                              Screenshot::blend(Screenshot::accent(row.tintIndex), 0.13, veil), 8));
            QQuickItem* subtitle = findItem(window, "pageSubtitle");
            ASSERT_NE(subtitle, nullptr);
            EXPECT_EQ(subtitle->isVisible(), row.value != SettingsPage::about);
        }
    }
}

// The end-to-end test clicks the sidebar rows by these places; they must not drift unnoticed.
TEST(SettingsWindowTest, SidebarRowsSitWhereTheEndToEndTestClicks)
{
    StudioHarness h;
    SettingsWindowController controller(*h.services, nullptr);
    ASSERT_NE(controller.window(), nullptr);
    QQuickWindow& window = *controller.window();
    controller.show();
    const int top = window.height() - SettingsWindowController::kHeight;
    const std::pair<const char*, int> expected[] = {{"mix", 158}, {"about", 336}};
    for (const auto& [page, y] : expected) {
        QQuickItem* row = findItem(window, QStringLiteral("sidebarRow-") + page);
        ASSERT_NE(row, nullptr);
        const QPoint centre = centreOf(*row);
        EXPECT_NEAR(centre.y() - top, y, 8) << page;
        EXPECT_NEAR(centre.x(), 104, 60) << page;
    }
}

TEST(SettingsWindowTest, SidebarClicksAndMenuKeysReachTheModels)
{
    StudioHarness h;
    int quits = 0, settingsOpens = 0, hides = 0;
    MainMenuModel::Actions actions;
    actions.quit = [&] { ++quits; };
    actions.openSettings = [&] { ++settingsOpens; };
    actions.hide = [&] { ++hides; };
    MainMenuModel menu(std::move(actions), "1.2.3");
    // The app's keys, which the desktop shell makes with its first window.
    std::unique_ptr<QObject> keys(UiEngine::create(QUrl("qrc:/Sonvyl/Settings/AppShortcuts.qml"),
                                                   {{"menu", QVariant::fromValue(static_cast<QObject*>(&menu))}},
                                                   "app shortcuts"));
    ASSERT_NE(keys, nullptr);
    SettingsWindowController controller(*h.services, &menu);
    ASSERT_NE(controller.window(), nullptr);
    QQuickWindow& window = *controller.window();
    controller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QQuickItem* create = findItem(window, "sidebarRow-create");
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centreOf(*create));
    EXPECT_EQ(controller.model().pageRawValue(), "create");
    EXPECT_EQ(h.settings->preferences().lastSettingsPage(), "create");

    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(settingsOpens, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(quits, 1);

    // "About Sonvyl": name and version in a small dialog.
    ScopedTheme theme(QStringLiteral("mono"));
    menu.about();
    auto scene = ScreenshotScene::ofWindow(window);
    QTest::qWait(400);
    const QImage image = scene->save(QStringLiteral("settings-window-about-dialog-mono"));
    EXPECT_FALSE(image.isNull());
    QQuickItem* version = findItem(window, "aboutVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("text").toString(), "Version 1.2.3");
    EXPECT_TRUE(version->isVisible());
}

// The look page's theme section is the theme grid itself, and a swatch chooses its theme.
TEST(SettingsWindowTest, LookPageShowsTheThemeGridAndASwatchChoosesItsTheme)
{
    ScopedTheme theme(QStringLiteral("mono"));
    OpenWindow open("look");
    ASSERT_TRUE(open.exposed());
    QQuickWindow& window = *open.controller.window();
    QQuickItem* slot = findItem(window, "themeGrid");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->isVisible());
    ASSERT_GT(slot->height(), 150);
    // Third row, second column: chalk.
    const int cellWidth = int(slot->width() - 4 * 10) / 5;
    const QPointF chalk(cellWidth + 10 + cellWidth / 2, 29 + 2 * (46 + 7 + 14 + 12) + 20);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, slot->mapToScene(chalk).toPoint());
    EXPECT_EQ(UiEngine::themeStore().selectedID(), "chalk");
}

// A text field's selection takes the accent of the theme in force, not the one the window was
// made in, and its selected text the colour drawn on that accent.
TEST(SettingsWindowTest, TextSelectionFollowsTheThemeInForce)
{
    ScopedTheme theme(QStringLiteral("mono"));
    OpenWindow open("mix");
    ASSERT_TRUE(open.exposed());
    QQuickWindow& window = *open.controller.window();
    auto* mix = qobject_cast<MixViewModel*>(open.controller.model().mixView());
    ASSERT_NE(mix, nullptr);
    for (const char* id : {"mono", "chalk", "ember"}) {
        SCOPED_TRACE(id);
        UiEngine::themeStore().select(QString::fromLatin1(id));
        mix->promptMixName(false);
        QCoreApplication::processEvents();
        QQuickItem* field = findItem(window, "mixNameField");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("selectionColor").value<QColor>(), Screenshot::accent(0));
        EXPECT_EQ(field->property("selectedTextColor").value<QColor>(), Screenshot::onAccent());
        // What the style's other controls draw a selection with.
        auto* palette = window.property("palette").value<QObject*>();
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->property("highlight").value<QColor>(), Screenshot::accent(0));
        EXPECT_EQ(palette->property("highlightedText").value<QColor>(), Screenshot::onAccent());
        mix->cancelMixName();
    }
}

// The window with its menu bar, shown on the behaviour page, and the detail column's flickable.
class ScrolledWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(controller.window(), nullptr);
        controller.show();
        scene = ScreenshotScene::ofWindow(window());
        ASSERT_TRUE(scene->ok()) << scene->error();
        QQuickItem* detail = findItem(window(), "detailScroll");
        ASSERT_NE(detail, nullptr);
        flickable = qobject_cast<QQuickItem*>(detail->property("contentItem").value<QObject*>());
        ASSERT_NE(flickable, nullptr);
        top = window().height() - SettingsWindowController::kHeight;
    }
    QQuickWindow& window() { return *controller.window(); }

    ScopedTheme theme{QStringLiteral("mono")};
    StudioHarness h{[](MemoryUserDefaults& d) { d.seed("lastSettingsPage", "behaviour"); }};
    MainMenuModel menu{{}, "1.0"};
    SettingsWindowController controller{*h.services, &menu};
    std::unique_ptr<ScreenshotScene> scene;
    QQuickItem* flickable = nullptr;
    int top = 0;
};

// Scrolling a page under the menu bar leaves nothing painted over the bar. The software scene
// graph drew a vector glyph scrolled wholly out of the column with no clip at all, and left it out
// of the region it flushed: the stray copy reached the screen with the next full flush, as when
// the tray panel closed over the window, and stayed.
TEST_F(ScrolledWindowTest, AScrolledPageLeavesNoGlyphOverTheMenuBar)
{
    ASSERT_GT(top, 12);
    QQuickItem* picker = findItem(window(), "trayIconPicker");
    ASSERT_NE(picker, nullptr);
    QQuickItem* chevron = picker->property("indicator").value<QQuickItem*>();
    QQuickItem* symbol = findItem(window(), "pageSymbol");
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(chevron, nullptr);

    for (QQuickItem* glyph : {symbol, chevron}) {
        SCOPED_TRACE(glyph == symbol ? "page symbol" : "picker chevron");
        flickable->setProperty("contentY", 0);
        const QImage before = scene->grab();
        // Scroll a wheel's steps until the glyph's centre stands in the middle of the menu bar.
        const qreal contentY = centreOf(*glyph).y() - top / 2;
        for (qreal y = 20; y < contentY + 20; y += 20) {
            flickable->setProperty("contentY", std::min(y, contentY));
            scene->grab();
        }
        const QPoint centre = centreOf(*glyph);
        ASSERT_NEAR(centre.y(), top / 2, 2);
        const QImage after =
            scene->save(QStringLiteral("settings-window-scrolled-%1")
                            .arg(glyph == symbol ? QStringLiteral("symbol") : QStringLiteral("chevron")));
        const qreal dpr = after.devicePixelRatio();
        const QPoint at(int(centre.x() * dpr), int(centre.y() * dpr));
        EXPECT_TRUE(Screenshot::colorNear(after, at, before.pixelColor(at), 4));
    }
}

// A page opens at its top, whichever page was scrolled before it.
TEST_F(ScrolledWindowTest, APageOpensAtItsTop)
{
    for (const char* page : {"look", "sounds", "behaviour"}) {
        SCOPED_TRACE(page);
        // Scrolled to the bottom of the page shown.
        flickable->setProperty("contentY", flickable->property("contentHeight").toReal() - flickable->height());
        scene->grab();
        ASSERT_GT(flickable->property("contentY").toReal(), 20);
        controller.model().pick(QString::fromLatin1(page));
        scene->grab();
        EXPECT_EQ(flickable->property("contentY").toReal(), 0);
        QQuickItem* title = findItem(window(), "pageTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_GT(title->mapToScene({0, 0}).y(), top);
    }
}
