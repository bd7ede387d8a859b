#include "ui/KitPageFixture.h"

#include "support/Screenshot.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SoundPageModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The page as the settings window shows it: on its own at the window's content width.
const QByteArray kScene = R"(
import QtQuick
import Sonvyl.Settings
Item {
    id: scene
    property var pageModel
    property color pageAccent
    SoundPage {
        objectName: "page"
        x: 24; y: 16; width: scene.width - 48
        model: scene.pageModel
        accent: scene.pageAccent
    }
}
)";

class SoundPageViewTest : public KitPageFixture
{
protected:
    void SetUp() override
    {
        KitPageFixture::SetUp();
        addKit("a-retro", "ibm-buckling-spring", "Model M");
        addKit("c-cream", "novelkeys-cream", "Cream");
        addKit("orochi", "razer-orochi-v2", "Orochi", R"("category":"mouse")");
        addKit("a-mine", "mine-zulu", "Zulu <b>Deluxe</b> \U0001F3B9", {}, true);
        devices.setDevices({{3, "alsa_output.usb", "USB Headset"}});
        start("novelkeys-cream");
        model = std::make_unique<SoundPageModel>(*services);
    }

    std::unique_ptr<ScreenshotScene> show(QSize size = {560, 1260})
    {
        return ScreenshotScene::fromSource(
            kScene, size,
            {{"pageModel", QVariant::fromValue<QObject*>(model.get())}, {"pageAccent", Screenshot::accent(0)}});
    }

    static QQuickItem* find(QQuickItem* under, const char* name)
    {
        return Screenshot::findItem(under, QString::fromLatin1(name));
    }
    static QPoint centreOf(ScreenshotScene& scene, const char* name)
    {
        auto* item = find(scene.item(), name);
        EXPECT_NE(item, nullptr) << name;
        return item ? Screenshot::centreOf(*item) : QPoint();
    }

    // The rows the open popup shows, top to bottom: a heading as "# " and its text, an entry as
    // its label.
    static std::vector<std::string> popupRows(QObject& popup)
    {
        auto* list = popup.property("contentItem").value<QQuickItem*>();
        auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content)
            return {};
        const qreal top = list->property("contentY").toReal();
        std::vector<std::pair<qreal, std::string>> rows;
        for (QQuickItem* child : content->childItems()) {
            if (!child->isVisible() || child->height() <= 0 || child->y() + child->height() <= top ||
                child->y() >= top + list->height())
                continue;
            if (child->inherits("QQuickText"))
                rows.emplace_back(child->y(), "# " + child->property("text").toString().toStdString());
            else if (child->property("label").isValid())
                rows.emplace_back(child->y(), child->property("label").toString().toStdString());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& row : rows)
            out.push_back(std::move(row.second));
        return out;
    }

    // What the popup should show for the page's entries: a heading wherever the section changes.
    static std::vector<std::string> expectedRows(SoundPageModel& page)
    {
        std::vector<std::string> rows;
        const auto& entries = page.kitEntries()->entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i == 0 || entries[i].section != entries[i - 1].section)
                rows.push_back("# " + entries[i].section.toStdString());
            rows.push_back(entries[i].label.toStdString());
        }
        return rows;
    }
    static std::vector<std::string> headingsOf(const std::vector<std::string>& rows)
    {
        std::vector<std::string> out;
        for (const std::string& row : rows)
            if (row.starts_with("# "))
                out.push_back(row.substr(2));
        return out;
    }

    std::unique_ptr<SoundPageModel> model;
};

TEST_F(SoundPageViewTest, DrawsInDarkAndLightThemes)
{
    settings->preferences().setMouseClickSounds(true);
    settings->preferences().setMouseSoundId("razer-orochi-v2");
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = show();
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("settings-sound-page-%1").arg(QLatin1String(theme)));
        // The first card, left of the "Keystroke sounds" switch: text at 0.05 over the background.
        const QPoint card = centreOf(*scene, "isEnabled") + QPoint(-60, 0);
        EXPECT_TRUE(Screenshot::colorNear(image, card,
                                          Screenshot::blend(Screenshot::text(), 0.05, Screenshot::background()), 2));
        // "Keystroke sounds" is on: its switch is filled with the page accent.
        const QPoint on = centreOf(*scene, "isEnabled") + QPoint(-12, 0);
        EXPECT_TRUE(Screenshot::colorNear(image, on, Screenshot::accent(0), 40)) << theme;
        // "Spatial audio" is off: no accent there.
        const QPoint off = centreOf(*scene, "spatialAudio") + QPoint(12, 0);
        EXPECT_FALSE(Screenshot::colorNear(image, off, Screenshot::accent(0), 40)) << theme;
    }
}

// In the settings window's own page column: each heading over the kits of its family, also
// after the kit list changes under the open popup and the list reuses its headings.
TEST_F(SoundPageViewTest, KitPickerPopupListsTheFamiliesThenYours)
{
    addKit("b-mine", "mine-apple", "Apple", {}, true);
    addKit("b-panda", "drop-holy-panda", "Holy Panda");
    addKit("d-blue", "cherry-mx-blue-abs", "MX Blue");
    packStore->reload();
    ScopedTheme scoped(QStringLiteral("mono"));
    SettingsRootModel root(*services);
    root.pick(QStringLiteral("sounds"));
    auto scene = ScreenshotScene::fromType("Sonvyl.Settings", "SettingsRoot", {820, 680},
                                           {{"model", QVariant::fromValue<QObject*>(&root)}});
    ASSERT_TRUE(scene->ok()) << scene->error();
    auto* page = qobject_cast<SoundPageModel*>(root.soundPage());
    ASSERT_NE(page, nullptr);
    QQuickItem* picker = find(scene->item(), "kitPicker");
    ASSERT_NE(picker, nullptr);
    auto* popup = picker->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    QTest::qWait(50);
    EXPECT_TRUE(popup->property("visible").toBool());
    scene->save(QStringLiteral("settings-sound-page-kit-picker-mono"));

    const std::vector<std::string> headings{"Tactile", "Linear", "Clicky", "Retro", "Yours"};
    EXPECT_EQ(popupRows(*popup), expectedRows(*page));
    EXPECT_EQ(headingsOf(expectedRows(*page)), headings);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        addKit(QStringLiteral("n-%1").arg(k), QStringLiteral("new-%1").arg(k), QStringLiteral("New %1").arg(k), {},
               true);
        packStore->reload();
        QCoreApplication::processEvents();
        EXPECT_EQ(popupRows(*popup), expectedRows(*page));
    }
    EXPECT_EQ(headingsOf(popupRows(*popup)), headings);
    scene->save(QStringLiteral("settings-sound-page-kit-picker-changed-mono"));

    // Choosing the first entry of the list from the popup makes that kit current.
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
    EXPECT_EQ(currentKit(), page->kitEntries()->valueAt(0).toStdString());
}

// (The window reads the devices when the page comes on screen: SoundSectionsInWindowTest.)
TEST_F(SoundPageViewTest, TheClickSoundRowFollowsItsSwitch)
{
    auto scene = show();
    ASSERT_TRUE(scene->ok()) << scene->error();
    auto* row = find(scene->item(), "clickSoundRow");
    ASSERT_NE(row, nullptr);
    settings->preferences().setMouseClickSounds(false);
    EXPECT_FALSE(row->isVisible());

    // A click on the switch turns the setting on, and the row shows.
    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, centreOf(*scene, "mouseClickSounds"));
    EXPECT_TRUE(settings->preferences().mouseClickSounds());
    EXPECT_TRUE(row->isVisible());
    // Turned off elsewhere, the switch follows.
    settings->preferences().setMouseClickSounds(false);
    EXPECT_FALSE(find(scene->item(), "mouseClickSounds")->property("checked").toBool());
}

} // namespace
