#include "ui/KitPageFixture.h"

#include "support/Screenshot.h"
#include "ui/settings/SettingsRootModel.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/settings/SoundPageModel.h"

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
        SettingsWindowController controller(*context, services, nullptr);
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

} // namespace
