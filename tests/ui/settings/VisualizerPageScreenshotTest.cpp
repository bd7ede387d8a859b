#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/Screenshot.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "ui/settings/VisualizerPageModel.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void visualTree(QQuickItem* item, std::vector<QQuickItem*>& out)
{
    out.push_back(item);
    for (QQuickItem* child : item->childItems())
        visualTree(child, out);
}

TEST(VisualizerPageScreenshotTest, PreviewHintAndPickersInDarkAndLight)
{
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        FakeClock clock;
        ManualMainQueue queue{&clock};
        MemoryUserDefaults defaults;
        SettingsStore settings{defaults, queue};
        settings.preferences().setVisualizerSize("large");
        VisualizerPageModel model(settings);
        auto scene = ScreenshotScene::fromUrl(QUrl("qrc:/Sonvyl/Settings/VisualizerPage.qml"), {520, 400},
                                              {{"model", QVariant::fromValue<QObject*>(&model)}});
        ASSERT_TRUE(scene->ok()) << scene->error();
        auto* hint = scene->root()->findChild<QQuickItem*>("hint");
        ASSERT_TRUE(hint);
        EXPECT_FALSE(hint->isVisible());
        settings.preferences().setVisualizerEnabled(true);
        EXPECT_TRUE(hint->isVisible());

        // The preview stays at cap size 40 whatever the size setting.
        int chips = 0;
        std::vector<QQuickItem*> items;
        visualTree(scene->item(), items);
        for (QQuickItem* item : items) {
            if (item->property("capSize").isValid() && item->property("label").isValid()) {
                ++chips;
                EXPECT_EQ(item->height(), 40);
            }
        }
        EXPECT_EQ(chips, 3);

        // The pickers write what is chosen in them.
        auto* position = scene->root()->findChild<QObject*>("positionPicker");
        ASSERT_TRUE(position);
        QMetaObject::invokeMethod(position, "activated", Q_ARG(int, 3));
        EXPECT_EQ(settings.preferences().visualizerPosition(), "topRight");
        EXPECT_EQ(position->property("currentIndex").toInt(), 3);
        // Past the switch's spring.
        QTest::qWait(400);
        scene->save(QStringLiteral("settings-overlay-page-%1").arg(theme));
    }
}

} // namespace
