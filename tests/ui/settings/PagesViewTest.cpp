#include "StatsFixture.h"
#include "desktop/StreamGlobalShortcut.h"
#include "desktop/UpdateChecker.h"
#include "support/QtPrinters.h"
#include "support/Screenshot.h"
#include "support/StudioHarness.h"
#include "support/doubles/MemoryLoginItem.h"
#include "support/doubles/RecordingDesktopServices.h"
#include "support/doubles/RecordingNotificationPermission.h"
#include "ui/settings/AboutPageModel.h"
#include "ui/settings/BehaviourPageModel.h"
#include "ui/settings/NotificationsPageModel.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SleepPageModel.h"
#include "ui/settings/StatsPageModel.h"
#include "ui/settings/ThemeGridModel.h"
#include "ui/shell/style/ThemePalette.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 580;
constexpr int kMargin = 24;

QQuickItem* find(ScreenshotScene& scene, const char* name)
{
    return Screenshot::findItem(scene.item(), QString::fromLatin1(name));
}

// One section as the settings window lays it out: in the detail column's width, on the page's
// accent, as tall as it wants to be.
std::unique_ptr<ScreenshotScene> section(const char* type, QObject* model, const char* extra = "")
{
    const QByteArray qml =
        QByteArrayLiteral("import QtQuick\nimport Sonvyl.Shell\nimport Sonvyl.Settings\n"
                          "Item {\n    property var pageModel\n") +
        "    " + type + " {\n        objectName: \"page\"\n        x: " + QByteArray::number(kMargin) +
        "; y: " + QByteArray::number(kMargin) + "\n        width: parent.width - " + QByteArray::number(2 * kMargin) +
        "\n        model: parent.pageModel\n        accent: Theme.accentColor(3)\n        " + extra + "\n    }\n}\n";
    auto scene = ScreenshotScene::fromSource(qml, {kWidth, 1200}, {{"pageModel", QVariant::fromValue(model)}});
    if (scene->ok()) {
        QQuickItem* page = Screenshot::findItem(scene->item(), QStringLiteral("page"));
        scene->window().resize(kWidth, int(page->implicitHeight()) + 2 * kMargin);
        QCoreApplication::processEvents();
    }
    return scene;
}

// The first visible item of QML type `type` at or under `root`.
QQuickItem* firstShown(QQuickItem* root, const char* type)
{
    if (!root->isVisible())
        return nullptr;
    if (QByteArray(root->metaObject()->className()).startsWith(QByteArray(type) + "_QML"))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = firstShown(child, type))
            return found;
    return nullptr;
}

// The page's first card is drawn in the text colour at 0.05 over the theme's background.
::testing::AssertionResult cardDrawn(ScreenshotScene& scene, const QImage& image)
{
    QQuickItem* card = firstShown(scene.item(), "SettingsCard");
    if (!card)
        return ::testing::AssertionFailure() << "no card shown";
    const QPoint inside = card->mapToScene(QPointF(20, 3)).toPoint();
    return Screenshot::colorNear(image, inside, Screenshot::blend(Screenshot::text(), 0.05, Screenshot::background()),
                                 2);
}

// Each theme swatch is filled with its theme's background, the chosen one outlined in the accent.
::testing::AssertionResult swatchesDrawn(ScreenshotScene& scene, const QImage& image)
{
    std::vector<QQuickItem*> items{scene.item()};
    for (size_t i = 0; i < items.size(); ++i)
        for (QQuickItem* child : items[i]->childItems())
            items.push_back(child);
    int swatches = 0;
    for (QQuickItem* cell : items) {
        const QString id = cell->property("themeId").toString();
        if (id.isEmpty())
            continue;
        ++swatches;
        const ThemePalette* preset = ThemePalette::preset(id);
        const QColor fill = Color::fromHex(preset ? preset->background : UiEngine::themeStore().custom().background);
        const QPoint inside = cell->mapToScene(QPointF(12, 23)).toPoint();
        if (auto r = Screenshot::colorNear(image, inside, fill, 2); !r)
            return r << " in the " << id.toStdString() << " swatch";
        const QPoint edge = cell->mapToScene(QPointF(cell->width() / 2, 1)).toPoint();
        if (cell->property("selected").toBool() && !Screenshot::colorNear(image, edge, Screenshot::accent(0), 30))
            return Screenshot::colorNear(image, edge, Screenshot::accent(0), 30) << " on the chosen swatch's outline";
    }
    if (swatches != 14)
        return ::testing::AssertionFailure() << swatches << " swatches";
    return ::testing::AssertionSuccess();
}

bool shown(ScreenshotScene& scene, const char* name)
{
    QQuickItem* item = find(scene, name);
    return item && item->isVisible();
}

// One key event as the platform sends it (QTest would add presses of the modifiers itself).
void key(QQuickWindow& window, QEvent::Type type, int code, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, code, modifiers);
    QCoreApplication::sendEvent(&window, &event);
}

void click(ScreenshotScene& scene, const char* name)
{
    QQuickItem* item = find(scene, name);
    ASSERT_NE(item, nullptr) << name;
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, Screenshot::centreOf(*item));
    QCoreApplication::processEvents();
}

struct Pages : StatsFixture
{
    MemoryUserDefaults updaterDefaults;
    UpdateChecker updater{updaterDefaults, QStringLiteral("0.1.0")};
    StreamGlobalShortcut shortcut;
    MemoryLoginItem loginItem;
    RecordingDesktopServices desktop;
    RecordingNotificationPermission permission;
    BehaviourPageModel behaviour{settings, &loginItem, &updater, &shortcut,
                                 [] { return QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC); }};
    ThemeGridModel look{UiEngine::themeStore()};
    SleepPageModel sleep{settings};
    NotificationsPageModel notifications{settings, &permission};
    StatsPageModel stats{settings, typing};
    AboutPageModel about{&desktop, QStringLiteral("0.1.0")};
};

} // namespace

TEST(PagesViewTest, EveryPageInADarkAndALightTheme)
{
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        Pages p;
        p.updaterDefaults.seed(UpdateChecker::kLastCheckKey,
                               QDateTime(QDate(2026, 3, 14), QTime(11, 55), Qt::UTC).toString(Qt::ISODate));
        p.settings.preferences().setShowMenuBarIcon(false);
        p.settings.preferences().setSleepEnabled(true);
        p.settings.preferences().setSleepVolume(0.2f);
        p.settings.preferences().setSleepTriggerMicrophone(true);
        p.settings.typingStats().setReal(TypingStats::Counter::bestWPM, 71.5);
        p.settings.typingStats().setInteger(TypingStats::Counter::keystrokeCount, 1234567);
        p.settings.typingStats().setInteger(TypingStats::Counter::dingCount, 99999);
        p.settings.typingStats().setInteger(TypingStats::Counter::productiveKeys, 9400);
        p.settings.typingStats().setInteger(TypingStats::Counter::corrections, 600);
        p.settings.typingStats().setReal(TypingStats::Counter::typingSeconds, 1800);
        p.settings.preferences().setStatsEnabled(true);
        struct Shot
        {
            const char* name;
            const char* type;
            QObject* model;
            const char* extra;
            ::testing::AssertionResult (*drawn)(ScreenshotScene&, const QImage&) = cardDrawn;
        } shots[] = {
            {"behaviour", "BehaviourPage", &p.behaviour, ""},
            {"look", "LookPage", &p.look, "", swatchesDrawn},
            {"sleep", "SleepPage", &p.sleep, ""},
            {"notifications", "NotificationsPage", &p.notifications, ""},
            {"stats-waiting", "StatsPage", &p.stats, ""},
            {"about", "AboutPage", &p.about, ""},
        };
        for (const Shot& shot : shots) {
            SCOPED_TRACE(shot.name);
            auto scene = section(shot.type, shot.model, shot.extra);
            ASSERT_TRUE(scene->ok()) << scene->error();
            const QImage image = scene->save(QStringLiteral("settings-%1-%2").arg(shot.name, theme));
            EXPECT_TRUE(shot.drawn(*scene, image));
        }

        // The recorder listening after a refused combination, its reason under the card.
        p.behaviour.startRecording();
        p.behaviour.record(45, 0);
        auto refused = section("BehaviourPage", &p.behaviour);
        ASSERT_TRUE(refused->ok()) << refused->error();
        EXPECT_TRUE(shown(*refused, "shortcutError"));
        refused->save(QStringLiteral("settings-behaviour-shortcut-refused-%1").arg(theme));
        p.behaviour.cancelRecording();

        {
            // The custom theme with its editor, in a dark and a light version of it.
            ScopedTheme custom(QStringLiteral("custom"));
            ThemeStore& themes = UiEngine::themeStore();
            const ThemePalette before = themes.custom();
            if (QLatin1String(theme) == QLatin1String("chalk"))
                themes.setCustom(QColor("#F6F1E7"), QColor("#2A2620"), QColor("#B5523B"));
            else
                themes.setCustom(QColor("#15171C"), QColor("#ECEFF4"), QColor("#88C0D0"));
            auto look = section("LookPage", &p.look);
            ASSERT_TRUE(look->ok()) << look->error();
            const QImage image = look->save(QStringLiteral("settings-look-custom-%1").arg(theme));
            EXPECT_TRUE(swatchesDrawn(*look, image));
            EXPECT_TRUE(cardDrawn(*look, image));
            themes.setCustom(QColor(before.background), QColor(before.text),
                             QColor(before.accents.isEmpty() ? QStringLiteral("#E8C773") : before.accents.first()));
        }

        p.type(40, 0.15);
        auto live = section("StatsPage", &p.stats);
        ASSERT_TRUE(live->ok()) << live->error();
        EXPECT_TRUE(shown(*live, "liveFigures"));
        live->save(QStringLiteral("settings-stats-live-%1").arg(theme));

        // The Email button keeps the theme's first accent on a page of another accent.
        auto about = section("AboutPage", &p.about);
        QQuickItem* email = find(*about, "emailButton");
        ASSERT_NE(email, nullptr);
        const QPointF inside = email->mapToScene(QPointF(6, email->height() / 2));
        EXPECT_TRUE(Screenshot::colorNear(about->grab(), inside.toPoint(), Screenshot::accent(0), 24));
    }
}

TEST(PagesViewTest, BehaviourAndLookShowTheirOwnHalves)
{
    Pages p;
    auto behaviour = section("BehaviourPage", &p.behaviour);
    ASSERT_TRUE(behaviour->ok()) << behaviour->error();
    EXPECT_TRUE(shown(*behaviour, "behaviourCard"));
    EXPECT_TRUE(shown(*behaviour, "hotkeyCard"));
    EXPECT_FALSE(shown(*behaviour, "themeGrid"));

    auto look = section("LookPage", &p.look);
    ASSERT_TRUE(look->ok()) << look->error();
    EXPECT_FALSE(shown(*look, "behaviourCard"));
    EXPECT_FALSE(shown(*look, "hotkeyCard"));
    EXPECT_FALSE(shown(*look, "hiddenIconFootnote"));
    EXPECT_TRUE(shown(*look, "themeGrid"));

    // The footnote follows the tray icon setting at once.
    EXPECT_FALSE(shown(*behaviour, "hiddenIconFootnote"));
    p.settings.preferences().setShowMenuBarIcon(false);
    EXPECT_TRUE(shown(*behaviour, "hiddenIconFootnote"));
    p.settings.preferences().setShowMenuBarIcon(true);
    EXPECT_FALSE(shown(*behaviour, "hiddenIconFootnote"));
}

TEST(PagesViewTest, ClicksReachTheModelsAndARefusedLoginSwitchShowsTheRealState)
{
    Pages p;
    p.loginItem.refuse = true;
    auto behaviour = section("BehaviourPage", &p.behaviour);
    ASSERT_TRUE(behaviour->ok()) << behaviour->error();
    QQuickItem* login = find(*behaviour, "launchAtLoginToggle");
    click(*behaviour, "launchAtLoginToggle");
    EXPECT_EQ(p.loginItem.changes, 1);
    EXPECT_FALSE(login->property("isOn").toBool());
    p.loginItem.refuse = false;
    click(*behaviour, "launchAtLoginToggle");
    EXPECT_TRUE(p.loginItem.enabled);
    EXPECT_TRUE(login->property("isOn").toBool());

    click(*behaviour, "previewToggle");
    EXPECT_TRUE(p.settings.preferences().switchPreviewDisabled());

    // A refused shortcut shows its reason under the card.
    EXPECT_FALSE(shown(*behaviour, "shortcutError"));
    click(*behaviour, "shortcutRecorder");
    EXPECT_TRUE(p.behaviour.recording());
    p.behaviour.record(45, 0);
    EXPECT_TRUE(shown(*behaviour, "shortcutError"));
    // Modifiers pressed and let go with no key between them make no shortcut.
    click(*behaviour, "shortcutRecorder"); // stops listening
    behaviour->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&behaviour->window()));
    click(*behaviour, "shortcutRecorder"); // listens again, the old reason gone
    ASSERT_TRUE(p.behaviour.recording());
    ASSERT_TRUE(find(*behaviour, "shortcutRecorder")->hasActiveFocus());
    EXPECT_FALSE(shown(*behaviour, "shortcutError"));
    // As X11 reports them: a modifier's own flag is set on its press, and still set on its release.
    key(behaviour->window(), QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(behaviour->window(), QEvent::KeyPress, Qt::Key_Meta, Qt::ControlModifier | Qt::MetaModifier);
    key(behaviour->window(), QEvent::KeyRelease, Qt::Key_Meta, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_FALSE(shown(*behaviour, "shortcutError"));
    key(behaviour->window(), QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(p.behaviour.shortcutError(), ShortcutBinding::onlyModifiersRefusal());
    QTest::keyClick(&behaviour->window(), Qt::Key_Escape);
    EXPECT_FALSE(p.behaviour.recording());
    EXPECT_EQ(p.behaviour.shortcutText(), QStringLiteral("Ctrl+Super+K"));

    p.settings.preferences().setSleepTriggerMicrophone(true);
    auto sleep = section("SleepPage", &p.sleep);
    ASSERT_TRUE(sleep->ok()) << sleep->error();
    EXPECT_TRUE(find(*sleep, "trigger0")->property("isOn").toBool());
    EXPECT_FALSE(find(*sleep, "trigger1")->property("isOn").toBool());
    click(*sleep, "trigger2");
    EXPECT_TRUE(p.settings.preferences().sleepTriggerHeadphones());
    EXPECT_FALSE(p.settings.preferences().sleepTriggerCamera());
    p.settings.preferences().setSleepTriggerHeadphones(false);
    EXPECT_FALSE(find(*sleep, "trigger2")->property("isOn").toBool());

    auto notifications = section("NotificationsPage", &p.notifications);
    click(*notifications, "notificationsToggle");
    EXPECT_TRUE(p.settings.preferences().notificationsEnabled());
    EXPECT_EQ(p.permission.requests, 1);

    auto stats = section("StatsPage", &p.stats);
    p.settings.typingStats().setInteger(TypingStats::Counter::keystrokeCount, 10);
    click(*stats, "resetButton");
    EXPECT_EQ(p.settings.typingStats().keystrokeCount(), 0);

    auto about = section("AboutPage", &p.about);
    click(*about, "emailButton");
    EXPECT_EQ(p.desktop.opened.size(), 1u);
}

TEST(PagesViewTest, TheSectionsShowInTheSettingsWindow)
{
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        StudioHarness h;
        MemoryLoginItem loginItem;
        StreamGlobalShortcut shortcut;
        RecordingDesktopServices desktop;
        RecordingNotificationPermission permission;
        AppServices services = *h.services;
        services.loginItem = &loginItem;
        services.shortcut = &shortcut;
        services.desktop = &desktop;
        services.notificationPermission = &permission;
        SettingsRootModel root(services);
        struct Page
        {
            const char* page;
            const char* probe;
        } pages[] = {{"behaviour", "hotkeyCard"}, {"about", "emailButton"}};
        for (const Page& page : pages) {
            SCOPED_TRACE(page.page);
            root.pick(QString::fromLatin1(page.page));
            auto scene = ScreenshotScene::fromUrl(QUrl(QStringLiteral("qrc:/Sonvyl/Settings/SettingsRoot.qml")),
                                                  {820, 680}, {{"model", QVariant::fromValue<QObject*>(&root)}});
            ASSERT_TRUE(scene->ok()) << scene->error();
            QCoreApplication::processEvents();
            EXPECT_NE(find(*scene, page.probe), nullptr);
            scene->save(QStringLiteral("settings-window-%1-%2").arg(page.page, theme));
        }
    }
}
