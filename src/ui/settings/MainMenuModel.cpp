#include "ui/settings/MainMenuModel.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QQuickItem>

namespace {
bool takesEdits(const QObject* object)
{
    return object && object->metaObject()->indexOfMethod("selectAll()") >= 0;
}

// In an open menu or the menu bar: the focus went there from the field it acts on.
bool inMenu(const QObject* object)
{
    for (auto* item = qobject_cast<const QQuickItem*>(object); item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickMenuBar"))
            return true;
    }
    return false;
}
} // namespace

MainMenuModel::MainMenuModel(Actions actions, QString version, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)), m_version(std::move(version))
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusObjectChanged, this, &MainMenuModel::focusMoved);
}

void MainMenuModel::focusMoved(QObject* focus)
{
    if (takesEdits(focus))
        m_editTarget = focus;
    else if (focus && !inMenu(focus))
        m_editTarget = nullptr;
}

void MainMenuModel::setAboutShown(bool shown)
{
    if (shown == m_aboutShown)
        return;
    m_aboutShown = shown;
    emit aboutShownChanged();
}

void MainMenuModel::edit(const char* method)
{
    QObject* target = QGuiApplication::focusObject();
    if (!takesEdits(target))
        target = m_editTarget;
    if (!target)
        return;
    const QMetaObject* meta = target->metaObject();
    const int index = meta->indexOfMethod(QByteArray(method) + "()");
    if (index >= 0)
        meta->method(index).invoke(target);
}
