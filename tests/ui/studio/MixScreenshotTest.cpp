#include "MixFixture.h"

#include "support/Screenshot.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SettingsWindowController.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

// The mix page, its keyboard map with a few changed groups, the naming dialog and the group
// editor, each in the dark and the light theme.
using Screenshot::findItem;

class MixScreenshotTest : public MixFixture
{
protected:
    void SetUp() override
    {
        MixFixture::SetUp();
        addKit("novelkeys-cream", "NovelKeys Cream");
        addKit("velvet", "Velvet");
        addKit("ibm-buckling-spring", "Model M");
        addKit(
            "gun-pistol", "Pistol",
            R"("default":{"down":["s.wav"],"up":[]},"enter":{"down":["r.wav"],"up":[]},"space":{"down":["h.wav"],"up":[]})");
        addKit("gun-shotgun", "Shotgun");
        addKit("gun-suppressed", "Suppressed");
        addKit("my-switch", "My Switch <b>&</b> 🎹", kDefaultSound, "", "", true);
        start("novelkeys-cream");
    }

    void changeAFewGroups()
    {
        settings->mixLibrary().createMix("Desk & <i>Couch</i> 🎧");
        settings->mixLibrary().setVoice(MixVoice{"gun-pistol", "enter"}, "enter", "desk-i-couch-i");
        settings->mixLibrary().setVoice(MixVoice{"ibm-buckling-spring", std::nullopt}, "space", "desk-i-couch-i");
        settings->mixLibrary().setVoice(MixVoice{"my-switch", std::nullopt}, "functionRow", "desk-i-couch-i");
    }

    std::unique_ptr<ScreenshotScene> page(QSize size = {520, 600})
    {
        return ScreenshotScene::fromType("Sonvyl.Studio", "MixView", size,
                                         {{"model", QVariant::fromValue<QObject*>(model.get())}});
    }

    static QPoint capPoint(const ScreenshotScene& scene, int row, int cap)
    {
        QQuickItem* item = findItem(scene.window().contentItem(), QStringLiteral("cap-%1-%2").arg(row).arg(cap));
        if (!item)
            return {-1, -1};
        // Left of the centre, clear of the label.
        return item->mapToScene(QPointF(3, item->height() / 2)).toPoint();
    }

    // The visible items of QML type `type` in the scene, in tree order.
    static std::vector<QQuickItem*> shown(const ScreenshotScene& scene, const char* type)
    {
        std::vector<QQuickItem*> out;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            if (QByteArray(item->metaObject()->className()).startsWith(QByteArray(type) + "_QML"))
                out.push_back(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(scene.window().contentItem());
        return out;
    }
    // Just inside a capsule's left end, clear of its label.
    static QPoint leftInside(const QQuickItem& item)
    {
        return item.mapToScene(QPointF(8, item.height() / 2)).toPoint();
    }

    // A cap's body over the keyboard card over the background.
    static QColor capColour(double opacity)
    {
        const QColor card = Screenshot::blend(Screenshot::text(), 0.05, Screenshot::background());
        return Screenshot::blend(Screenshot::text(), opacity, card);
    }
};

TEST_F(MixScreenshotTest, ThePageWithoutAMix)
{
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = page({520, 260});
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("studio-mix-empty-%1").arg(QLatin1String(theme)));
        EXPECT_TRUE(Screenshot::colorNear(image, {2, 250}, Screenshot::background(), 8));
        // No keyboard map; the card that explains mixes, its "New mix" button in the mix page's accent.
        QQuickItem* cap = findItem(scene->window().contentItem(), QStringLiteral("cap-3-12"));
        EXPECT_TRUE(!cap || !cap->isVisible());
        const std::vector<QQuickItem*> buttons = shown(*scene, "AccentButton");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->property("text").toString(), "New mix");
        EXPECT_TRUE(Screenshot::colorNear(image, leftInside(*buttons[0]), Screenshot::accent(2), 3));
        const QPoint card = leftInside(*buttons[0]) - QPoint(16, 0);
        EXPECT_TRUE(Screenshot::colorNear(image, card, capColour(0), 2));
    }
}

TEST_F(MixScreenshotTest, TheKeyboardMapLightsTheChangedGroups)
{
    changeAFewGroups();
    model->hoverEnter(int(KeyGroup::arrows));
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = page();
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("studio-mix-page-%1").arg(QLatin1String(theme)));
        struct Probe
        {
            int row, cap;
            double opacity;
        };
        const Probe probes[] = {
            {3, 12, 0.26}, // Return, lit
            {5, 3, 0.26},  // the space bar, lit
            {0, 5, 0.26},  // F5, lit with its row
            {2, 4, 0.04},  // a letter, on the main kit
            {5, 7, 0.18},  // the arrows, pointed at
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(std::to_string(p.row) + "," + std::to_string(p.cap));
            EXPECT_TRUE(Screenshot::colorNear(image, capPoint(*scene, p.row, p.cap), capColour(p.opacity), 10));
        }
    }
}

TEST_F(MixScreenshotTest, TheNamingDialog)
{
    changeAFewGroups();
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = page();
        ASSERT_TRUE(scene->ok()) << scene->error();
        model->promptMixName(true);
        scene->grab();
        QQuickItem* field = findItem(scene->window().contentItem(), QStringLiteral("mixNameField"));
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->hasActiveFocus());
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("Desk & <i>Couch</i> 🎧"));
        scene->save(QStringLiteral("studio-mix-naming-%1").arg(QLatin1String(theme)));
        model->cancelMixName();
    }
}

TEST_F(MixScreenshotTest, TheGroupEditor)
{
    changeAFewGroups();
    model->selectGroup(int(KeyGroup::enter));
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = ScreenshotScene::fromType("Sonvyl.Studio", "MixGroupEditor", {300, 280},
                                               {{"model", QVariant::fromValue<QObject*>(model.get())}});
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("studio-mix-editor-%1").arg(QLatin1String(theme)));
        // The browsed family's tab is filled with the page's accent.
        auto chip = std::find_if(model->tabs()->rows().begin(), model->tabs()->rows().end(),
                                 [](const Chip& c) { return c.selected; });
        ASSERT_NE(chip, model->tabs()->rows().end());
        EXPECT_EQ(chip->text, QStringLiteral("Fun"));
        // The chosen family, kit and sound are filled with the accent, every other chip with text at 0.1.
        std::vector<QString> chosen;
        for (QQuickItem* c : shown(*scene, "MixChip")) {
            const bool selected = c->property("selected").toBool();
            if (selected)
                chosen.push_back(c->property("text").toString());
            const QColor fill =
                selected ? Screenshot::accent(2) : Screenshot::blend(Screenshot::text(), 0.1, Screenshot::background());
            EXPECT_TRUE(Screenshot::colorNear(image, leftInside(*c), fill, selected ? 3 : 4))
                << c->property("text").toString().toStdString();
        }
        EXPECT_EQ(chosen, (std::vector<QString>{"Fun", "Pistol", "Reload"}));
    }
    // The whole page with the popover open on Return.
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = page({520, 600});
    ASSERT_TRUE(scene->ok()) << scene->error();
    scene->save(QStringLiteral("studio-mix-popover-mono"));
}

TEST_F(MixScreenshotTest, ReturnConfirmsTheNamingDialogAndEscapeCancelsIt)
{
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = page();
    ASSERT_TRUE(scene->ok()) << scene->error();
    struct Case
    {
        Qt::Key key;
        std::size_t mixes;
    };
    for (const Case& c : {Case{Qt::Key_Escape, 0}, Case{Qt::Key_Return, 1}}) {
        SCOPED_TRACE(int(c.key));
        model->promptMixName(false);
        scene->grab();
        QQuickItem* field = findItem(scene->window().contentItem(), QStringLiteral("mixNameField"));
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->hasActiveFocus());
        for (char letter : std::string("Office"))
            QTest::keyClick(&scene->window(), letter);
        QTest::keyClick(&scene->window(), c.key);
        scene->grab();
        EXPECT_FALSE(model->naming());
        EXPECT_EQ(settings->mixLibrary().mixes().size(), c.mixes);
    }
    EXPECT_EQ(settings->mixLibrary().mixes().front().name, "Office");
}

TEST_F(MixScreenshotTest, ClickingACapOpensItsGroupAndAnotherCapMovesThePopover)
{
    changeAFewGroups();
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = page();
    ASSERT_TRUE(scene->ok()) << scene->error();
    scene->grab();
    player.clear();
    // The right-hand command key opens the modifiers, whose popover hangs from caps lock.
    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, capPoint(*scene, 5, 4));
    scene->grab();
    EXPECT_EQ(model->editing(), int(KeyGroup::modifier));
    EXPECT_EQ(player.plays().size(), 1u);
    auto popoverShown = [&] {
        QQuickItem* editor = nullptr;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (QByteArray(item->metaObject()->className()).startsWith("MixGroupEditor") && item->isVisible())
                editor = item;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(scene->window().contentItem());
        return editor;
    };
    QQuickItem* editor = popoverShown();
    ASSERT_TRUE(editor);
    QQuickItem* capsLock = findItem(scene->window().contentItem(), QStringLiteral("cap-3-0"));
    EXPECT_GT(editor->mapToScene({0, 0}).y(), capsLock->mapToScene({0, 0}).y());

    // A press on a cap the popover does not cover closes it; the click opens the F5 cap's group.
    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, capPoint(*scene, 0, 5));
    scene->grab();
    EXPECT_EQ(model->editing(), int(KeyGroup::functionRow));
    ASSERT_TRUE(popoverShown());

    // Escape dismisses it.
    QTest::keyClick(&scene->window(), Qt::Key_Escape);
    scene->grab();
    EXPECT_EQ(model->editing(), -1);
}

// The page as the settings window shows it, in the window's own column and accent.
TEST_F(MixScreenshotTest, ThePageInTheSettingsWindow)
{
    changeAFewGroups();
    SettingsRootModel root(*services);
    root.pick(QStringLiteral("mix"));
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = ScreenshotScene::fromType("Sonvyl.Settings", "SettingsRoot", {820, 680},
                                               {{"model", QVariant::fromValue<QObject*>(&root)}});
        ASSERT_TRUE(scene->ok()) << scene->error();
        scene->grab();
        const QImage image = scene->save(QStringLiteral("studio-mix-window-%1").arg(QLatin1String(theme)));
        // The lit Return cap, wherever the window's column puts it.
        EXPECT_TRUE(Screenshot::colorNear(image, capPoint(*scene, 3, 12), capColour(0.26), 10));
    }
}

// The "⋯" menu as wide as its longest entry, clear of the window's edge.
TEST_F(MixScreenshotTest, TheMixMenuShowsEveryEntryWholeInsideTheWindow)
{
    changeAFewGroups();
    SettingsRootModel root(*services);
    root.pick(QStringLiteral("mix"));
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = ScreenshotScene::fromType("Sonvyl.Settings", "SettingsRoot", {820, 680},
                                           {{"model", QVariant::fromValue<QObject*>(&root)}});
    ASSERT_TRUE(scene->ok()) << scene->error();
    scene->grab();
    QQuickItem* button = findItem(scene->window().contentItem(), QStringLiteral("mixActions"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, Screenshot::centreOf(*button));
    scene->grab();
    scene->save(QStringLiteral("studio-mix-actions-mono"));
    const std::vector<QQuickItem*> entries = shown(*scene, "PlainMenuItem");
    ASSERT_EQ(entries.size(), 4u);
    QQuickItem* menu = entries.front()->parentItem();
    while (menu && !menu->inherits("QQuickPopupItem"))
        menu = menu->parentItem();
    ASSERT_NE(menu, nullptr);
    for (QQuickItem* entry : entries) {
        const QString text = entry->property("text").toString();
        SCOPED_TRACE(text.toStdString());
        auto* label = entry->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->property("truncated").toBool());
    }
    const double right = menu->mapToScene(QPointF(menu->width(), 0)).x();
    EXPECT_LE(right, scene->window().width() - 8) << "the menu keeps clear of the window's edge";
    QTest::keyClick(&scene->window(), Qt::Key_Escape);
    scene->grab();
}

// The page's view state starts again whenever the page is shown anew: a page replaced while its
// delete dialog was open (the tray panel's "Design a switch") never heard the dialog close, and
// Delete did nothing for the rest of the run. A group editor closes with the map it hung from.
TEST_F(MixScreenshotTest, ThePageStartsAfreshWhenShownAnewAndTheEditorClosesWithTheMap)
{
    changeAFewGroups();
    SettingsWindowController controller(*services, nullptr);
    ASSERT_NE(controller.window(), nullptr);
    QQuickWindow& window = *controller.window();
    auto* mix = qobject_cast<MixViewModel*>(controller.model().mixView());
    ASSERT_NE(mix, nullptr);
    ScopedTheme scoped(QStringLiteral("mono"));
    controller.show();
    controller.model().pick(QStringLiteral("mix"));
    auto scene = ScreenshotScene::ofWindow(window);
    ASSERT_TRUE(scene->ok()) << scene->error();
    const auto deleteDialogOpen = [&] {
        QQuickItem* page = findItem(window.contentItem(), QStringLiteral("mixPage"));
        QObject* dialog = page ? page->findChild<QObject*>(QStringLiteral("deleteDialog")) : nullptr;
        return dialog && dialog->property("visible").toBool();
    };

    // "Delete …" open, then the panel asks for the designer and the page is replaced.
    mix->hoverEnter(int(KeyGroup::arrows));
    mix->confirmDelete();
    scene->grab();
    ASSERT_TRUE(deleteDialogOpen());
    settings->preferences().setLastSettingsPage(QStringLiteral("create"));
    scene->grab();
    controller.model().pick(QStringLiteral("mix"));
    scene->grab();
    EXPECT_FALSE(mix->confirmingDelete());
    EXPECT_EQ(mix->hovered(), -1);
    mix->confirmDelete();
    scene->grab();
    EXPECT_TRUE(deleteDialogOpen());
    mix->keepActiveMix();

    // The naming dialog left open when the window was closed is gone at the next showing.
    mix->promptMixName(false);
    window.close();
    controller.show();
    EXPECT_FALSE(mix->naming());

    // The tray turns the mix off while Return's editor is open.
    mix->selectGroup(int(KeyGroup::enter));
    scene->grab();
    ASSERT_EQ(mix->editing(), int(KeyGroup::enter));
    settings->mixLibrary().setActiveMix(std::nullopt);
    scene->grab();
    EXPECT_EQ(mix->editing(), -1);
    EXPECT_EQ(mix->editorTitle(), QString());
}

// Mix names are the user's text, shown as typed in the picker's menu and the delete entry. A name
// holding an image tag crashed the page as soon as its menu item was laid out.
TEST_F(MixScreenshotTest, MarkupInAMixNameShowsAsTypedInTheMenus)
{
    settings->mixLibrary().createMix("<img src=x>");
    settings->mixLibrary().createMix("<b>bold</b>");
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = page();
    ASSERT_TRUE(scene->ok()) << scene->error();
    scene->grab();
    // Every text item that shows a name, with the format it lays the name out in.
    const auto shown = [&](const QString& name) {
        std::vector<int> formats;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->isVisible() && item->inherits("QQuickText") && item->property("text").toString().contains(name))
                formats.push_back(item->property("textFormat").toInt());
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(scene->window().contentItem());
        return formats;
    };
    const int plain = 0; // Text.PlainText
    for (const char* button : {"mixPicker", "mixActions"}) {
        SCOPED_TRACE(button);
        QQuickItem* item = findItem(scene->window().contentItem(), QString::fromLatin1(button));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, Screenshot::centreOf(*item));
        scene->save(QStringLiteral("studio-mix-%1-markup-mono").arg(QLatin1String(button)));
        for (const char* name : {"<img src=x>", "<b>bold</b>"}) {
            if (QLatin1String(button) == QLatin1String("mixActions") &&
                QLatin1String(name) != QLatin1String("<b>bold</b>"))
                continue; // the actions name only the mix playing
            const std::vector<int> formats = shown(QString::fromLatin1(name));
            ASSERT_FALSE(formats.empty()) << name;
            EXPECT_EQ(formats, std::vector<int>(formats.size(), plain)) << name;
        }
        QTest::keyClick(&scene->window(), Qt::Key_Escape);
        scene->grab();
    }
}
