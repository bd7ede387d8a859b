#include "ui/shell/UiEngine.h"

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
