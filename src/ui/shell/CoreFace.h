#pragma once

#include "ui/shell/CoreKitList.h"
#include "ui/shell/CoreMixes.h"
#include "ui/shell/CoreSound.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Preferences;
class SettingsStore;

// The core as QML reaches it, exposed once as the singleton Core: the settings store, the kit
// lists, the mixes and the engine's operations. Each is null until the desktop shell has the
// delegate's services (and in tests that make none).
class CoreFace final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Core)
    QML_SINGLETON
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(CoreKitList* kits READ kits CONSTANT)
    Q_PROPERTY(CoreKitList* keyboardKits READ keyboardKits CONSTANT)
    Q_PROPERTY(CoreKitList* mouseKits READ mouseKits CONSTANT)
    Q_PROPERTY(CoreMixes* mixes READ mixes CONSTANT)
    Q_PROPERTY(CoreSound* sound READ sound CONSTANT)

public:
    struct Parts
    {
        SettingsStore* settings = nullptr;
        CoreKitList* kits = nullptr;
        CoreKitList* keyboardKits = nullptr;
        CoreKitList* mouseKits = nullptr;
        CoreMixes* mixes = nullptr;
        CoreSound* sound = nullptr;
    };

    explicit CoreFace(const Parts& parts, QObject* parent = nullptr) : QObject(parent), m_parts(parts) {}

    // QML's instance: the one the UI engine holds. (No default constructor, or QML would make
    // its own.)
    static CoreFace* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    SettingsStore* settings() const { return m_parts.settings; }
    Preferences* preferences() const;
    CoreKitList* kits() const { return m_parts.kits; }
    CoreKitList* keyboardKits() const { return m_parts.keyboardKits; }
    CoreKitList* mouseKits() const { return m_parts.mouseKits; }
    CoreMixes* mixes() const { return m_parts.mixes; }
    CoreSound* sound() const { return m_parts.sound; }

private:
    Parts m_parts;
};
