#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/Screenshot.h"
#include "support/doubles/ManualMainQueue.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

// The pad sits in scrolling pages: a wheel turned over it scrolls the page and leaves the voicing.
TEST(TonePadWheelTest, TheWheelOverThePadScrollsThePageAndKeepsTheVoicing)
{
    MemoryUserDefaults defaults;
    ManualMainQueue main;
    SettingsStore settings{defaults, main};
    auto scene =
        ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Shell
Flickable {
    required property QtObject store
    objectName: "page"
    contentHeight: 1200
    boundsBehavior: Flickable.StopAtBounds
    TonePad { y: 20; width: 320; height: 190; settings: store }
}
)",
                                    {320, 300}, {{"store", QVariant::fromValue<QObject*>(&settings.preferences())}});
    ASSERT_TRUE(scene->ok()) << scene->error();
    const float brightness = settings.preferences().toneBrightness();
    const float pitch = settings.preferences().tonePitch();
    const QPointF over(160, 100);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(over, scene->window().mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scene->window(), &wheel);
    }
    QTest::qWait(400);
    EXPECT_FLOAT_EQ(settings.preferences().toneBrightness(), brightness);
    EXPECT_FLOAT_EQ(settings.preferences().tonePitch(), pitch);
    EXPECT_GT(scene->item()->property("contentY").toDouble(), 0.0);
}

TEST(TonePadWheelTest, TheWheelOverAKnobScrollsThePageAndKeepsItsValue)
{
    auto scene = ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Shell
Flickable {
    objectName: "page"
    contentHeight: 1200
    boundsBehavior: Flickable.StopAtBounds
    Knob { objectName: "knob"; x: 100; y: 40; title: "Depth"; value: 0.5 }
}
)",
                                             {320, 300});
    ASSERT_TRUE(scene->ok()) << scene->error();
    auto* knob = scene->item()->findChild<QQuickItem*>(QStringLiteral("knob"));
    ASSERT_NE(knob, nullptr);
    const QPointF over = knob->mapToScene(QPointF(knob->width() / 2, 30));
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(over, scene->window().mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scene->window(), &wheel);
    }
    QTest::qWait(400);
    EXPECT_DOUBLE_EQ(knob->property("value").toDouble(), 0.5);
    EXPECT_GT(scene->item()->property("contentY").toDouble(), 0.0);
}
