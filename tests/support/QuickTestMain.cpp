#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/ManualMainQueue.h"
#include "ui/shell/style/UiEngine.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

// Qt Quick Test suites (tests/quick/<room>/tst_*.qml): the offscreen platform, the software
// scene graph, a fixed locale, every QML module, and a settings store over in-memory defaults
// as the singleton TestSettings of the module SonvylTest.
class QuickTestSetup : public QObject
{
    Q_OBJECT

public:
    QuickTestSetup()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        qmlRegisterSingletonInstance("SonvylTest", 1, 0, "TestSettings", &m_settings.preferences());
    }

private:
    MemoryUserDefaults m_defaults;
    ManualMainQueue m_main;
    SettingsStore m_settings{m_defaults, m_main};
};

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 0);
    QTEST_SET_MAIN_SOURCE_PATH
    QuickTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "sonvyl", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "QuickTestMain.moc"
