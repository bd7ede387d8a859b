#include "ui/shell/UiEngine.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {
QQmlEngine* g_engine = nullptr;
}

QQmlEngine& UiEngine::shared()
{
    if (!g_engine) {
        // A small window costs about 46 MB with the software renderer and 143 MB on Mesa's GL.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        g_engine = new QQmlEngine;
        g_engine->addImportPath(QStringLiteral("qrc:/"));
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
