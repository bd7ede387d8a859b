#include "ui/shell/style/UiEngine.h"

#include "platform/MemoryUserDefaults.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/controls/ReturnActivatesButtons.h"
#include "ui/shell/style/ThemeStore.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <memory>

Q_LOGGING_CATEGORY(lcShell, "app.morvane.sonvyl.shell")

namespace {
QQmlEngine* g_engine = nullptr;
ThemeStore* g_themeStore = nullptr;

struct FallbackTheme
{
    MemoryUserDefaults defaults;
    ThemeStore store{defaults};
};
} // namespace

QQmlEngine& UiEngine::shared()
{
    if (!g_engine) {
        // A small window costs about 46 MB with the software renderer and 143 MB on Mesa's GL.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Our controls are themed over the Basic style; left alone, the style would be the
        // platform's unless a window importing the Basic controls happened to load first.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        g_engine = new QQmlEngine;
        g_engine->addImportPath(QStringLiteral("qrc:/"));
        ReturnActivatesButtons::install(*g_engine);
    }
    return *g_engine;
}

bool UiEngine::exists()
{
    return g_engine != nullptr;
}

void UiEngine::destroy()
{
    delete g_engine;
    g_engine = nullptr;
}

QObject* UiEngine::create(const QUrl& url, const QVariantMap& properties, const char* what, QString* error)
{
    QQmlComponent component(&shared(), url);
    // Qt 6.4 crashes creating from a component that failed to load.
    QObject* object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    if (!object) {
        qCCritical(lcShell, "the %s could not be made: %s", what, qPrintable(component.errorString()));
        if (error)
            *error = component.errorString();
    }
    return object;
}

void UiEngine::setThemeStore(ThemeStore* store)
{
    g_themeStore = store;
}

ThemeStore& UiEngine::themeStore()
{
    if (g_themeStore)
        return *g_themeStore;
    static const std::unique_ptr<FallbackTheme> fallback = std::make_unique<FallbackTheme>();
    return fallback->store;
}
