#include "ui/KitPageFixture.h"

#include "support/Screenshot.h"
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
        model = std::make_unique<SoundPageModel>(*context, services);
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

    std::unique_ptr<SoundPageModel> model;
};

TEST_F(SoundPageViewTest, DrawsInDarkAndLightThemes)
{
    settings->setMouseClickSounds(true);
    settings->setMouseSoundId("razer-orochi-v2");
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = show();
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("settings-sound-page-%1").arg(QLatin1String(theme)));
        EXPECT_TRUE(Screenshot::colorNear(image, {2, 2}, Screenshot::background(), 8));
        // "Keystroke sounds" is on: its switch is filled with the page accent.
        const QPoint on = centreOf(*scene, "isEnabled") + QPoint(-12, 0);
        EXPECT_TRUE(Screenshot::colorNear(image, on, Screenshot::accent(0), 40)) << theme;
        // "Spatial audio" is off: no accent there.
        const QPoint off = centreOf(*scene, "spatialAudio") + QPoint(12, 0);
        EXPECT_FALSE(Screenshot::colorNear(image, off, Screenshot::accent(0), 40)) << theme;
    }
}

TEST_F(SoundPageViewTest, KitPickerPopupListsTheFamiliesThenYours)
{
    addKit("b-mine", "mine-apple", "Apple", {}, true);
    packStore->reload();
    ScopedTheme scoped(QStringLiteral("mono"));
    auto scene = show({560, 520});
    ASSERT_TRUE(scene->ok()) << scene->error();
    QQuickItem* picker = find(scene->item(), "kitPicker");
    ASSERT_NE(picker, nullptr);
    auto* popup = picker->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    QTest::qWait(50);
    scene->save(QStringLiteral("settings-sound-page-kit-picker-mono"));
    EXPECT_TRUE(popup->property("visible").toBool());
    // Choosing the first entry of the list from the popup makes that kit current.
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
    EXPECT_EQ(currentKit(), model->kitEntries()->valueAt(0).toStdString());
}

// (The window reads the devices when the page comes on screen: SoundSectionsInWindowTest.)
TEST_F(SoundPageViewTest, TheClickSoundRowFollowsItsSwitch)
{
    auto scene = show();
    ASSERT_TRUE(scene->ok()) << scene->error();
    auto* row = find(scene->item(), "clickSoundRow");
    ASSERT_NE(row, nullptr);
    settings->setMouseClickSounds(false);
    EXPECT_FALSE(row->isVisible());

    // A click on the switch turns the setting on, and the row shows.
    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, centreOf(*scene, "mouseClickSounds"));
    EXPECT_TRUE(settings->mouseClickSounds());
    EXPECT_TRUE(row->isVisible());
    // Turned off elsewhere, the switch follows.
    settings->setMouseClickSounds(false);
    EXPECT_FALSE(find(scene->item(), "mouseClickSounds")->property("checked").toBool());
}

} // namespace
