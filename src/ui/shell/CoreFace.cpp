#include "ui/shell/CoreFace.h"

#include "core/model/SettingsStore.h"
#include "ui/shell/UiEngine.h"

#include <QJSEngine>

CoreFace* CoreFace::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    (void)qmlEngine;
    CoreFace* face = &UiEngine::core();
    jsEngine->setObjectOwnership(face, QJSEngine::CppOwnership);
    return face;
}

Preferences* CoreFace::preferences() const
{
    return m_parts.settings ? &m_parts.settings->preferences() : nullptr;
}
