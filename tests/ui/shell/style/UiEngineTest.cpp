#include "ui/shell/style/UiEngine.h"
#include "ui/shell/style/ThemeStore.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <gtest/gtest.h>

TEST(UiEngineTest, LoadsTheShellModuleFromResources)
{
    QQmlEngine& engine = UiEngine::shared();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Sonvyl.Shell\nItem {}", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(&UiEngine::shared(), &engine);
}

// Our controls are drawn for the Basic style whichever window loads first; the platform's default
// style would give the settings window's menus another size after some launches.
TEST(UiEngineTest, ControlsUseTheBasicStyle)
{
    QQmlComponent component(&UiEngine::shared());
    component.setData("import QtQuick\nimport QtQuick.Controls\nMenuBar { Menu { title: \"Sonvyl\" } }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(QQuickStyle::name().toStdString(), "Basic");
}

TEST(UiEngineTest, ThemeExposesThePalettesColours)
{
    QQmlComponent component(&UiEngine::shared());
    component.setData("import QtQuick\nimport Sonvyl.Shell\nQtObject {\n"
                      "  property color onAccentColour: Theme.onAccent\n"
                      "  property color textOnAccent: Theme.textOnAccent\n"
                      "  property color background: Theme.background\n"
                      "  property color third: Theme.accentColor(2)\n}",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    ThemeStore& store = UiEngine::themeStore();
    EXPECT_EQ(object->property("onAccentColour").value<QColor>(), store.onAccent());
    EXPECT_EQ(object->property("textOnAccent").value<QColor>(), store.onAccent());
    EXPECT_EQ(object->property("background").value<QColor>(), store.background());
    EXPECT_EQ(object->property("third").value<QColor>(), store.accentColor(2));
}
