#include "ui/shell/UiEngine.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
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
