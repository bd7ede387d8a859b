#include "ui/shell/style/UiEngine.h"
#include <QApplication>
#include <QLocale>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

// UI test binaries: a QApplication (the tray icon is a widget) on the offscreen platform, the
// software scene graph and a fixed locale, so models, views and screenshots need no display.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 0);
#ifdef SONVYL_TEST_SOURCE_DIR
    setenv("SONVYL_SOURCE_DIR", SONVYL_TEST_SOURCE_DIR, 0);
#endif
#ifdef SONVYL_TEST_BUILD_DIR
    setenv("SONVYL_BUILD_DIR", SONVYL_TEST_BUILD_DIR, 0);
#endif
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // The views' engine goes while the application still stands, so that what its script heap
    // holds is freed, not reported as leaked.
    UiEngine::destroy();
    return result;
}
