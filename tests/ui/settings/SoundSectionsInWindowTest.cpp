#include "ui/KitPageFixture.h"
#include "support/QtPrinters.h"

#include "support/Screenshot.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/settings/SoundPageModel.h"
#include "ui/studio/CreateViewModel.h"
#include "ui/studio/TuneViewModel.h"

#include <QQuickWindow>
#include <QTest>

namespace {

class SoundSectionsInWindowTest : public KitPageFixture
{
};

// The sound page with the tuner under it, and the designer, as the settings window lays them out.
TEST_F(SoundSectionsInWindowTest, SoundAndCreatePagesInTheWindow)
{
    addKit("c-cream", "novelkeys-cream", "Cream");
    devices.setDevices({{3, "alsa_output.usb", "USB Headset"}});
    start("novelkeys-cream");
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        SettingsWindowController controller(*services, nullptr);
        controller.show();
        controller.model().pick(QStringLiteral("sounds"));
        auto scene = ScreenshotScene::ofWindow(*controller.window());
        ASSERT_TRUE(scene->ok()) << scene->error();
        scene->save(QStringLiteral("settings-window-sounds-%1").arg(QLatin1String(theme)));
        // Showing the page read the devices.
        auto* sound = qobject_cast<SoundPageModel*>(controller.model().soundPage());
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->outputEntries()->rowCount(), 2);

        controller.model().pick(QStringLiteral("create"));
        QTest::qWait(20);
        scene->save(QStringLiteral("settings-window-create-%1").arg(QLatin1String(theme)));
    }
}

// Closing only hides the window: its next showing shows the page anew. The device list, the
// tuner's kit and the designer's draft are read again, as when the page is picked.
TEST_F(SoundSectionsInWindowTest, EachShowingOfTheWindowShowsItsPageAnew)
{
    addKit("c-cream", "novelkeys-cream", "Cream");
    addKit("velvet", "velvet", "Velvet");
    devices.setDevices({{3, "alsa_output.usb", "USB Headset"}});
    start("novelkeys-cream");
    SettingsWindowController controller(*services, nullptr);
    QQuickWindow& window = *controller.window();
    auto* sound = qobject_cast<SoundPageModel*>(controller.model().soundPage());
    auto* tuner = qobject_cast<TuneViewModel*>(controller.model().tuneView());
    auto* designer = qobject_cast<CreateViewModel*>(controller.model().createView());
    ASSERT_TRUE(sound && tuner && designer);

    controller.show();
    controller.model().pick(QStringLiteral("sounds"));
    EXPECT_EQ(sound->outputEntries()->rowCount(), 2);
    EXPECT_EQ(tuner->packName(), "Cream");
    window.close();
    // While the window is away a headset is plugged in and the tray panel picks another kit.
    devices.setDevices({{3, "alsa_output.usb", "USB Headset"}, {5, "bluez_sink.42", "Headphones"}});
    engine->setPack(packStore->packWithId("velvet"));
    controller.show();
    EXPECT_EQ(sound->outputEntries()->rowCount(), 3);
    EXPECT_EQ(tuner->packName(), "Velvet");

    controller.model().pick(QStringLiteral("create"));
    designer->setName(QStringLiteral("Half done"));
    window.close();
    controller.show();
    EXPECT_EQ(designer->name(), "My Switch");
}

} // namespace
