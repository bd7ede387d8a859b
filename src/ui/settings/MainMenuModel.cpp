#include "ui/settings/MainMenuModel.h"

#include <QGuiApplication>
#include <QMetaMethod>

MainMenuModel::MainMenuModel(Actions actions, QString version, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)), m_version(std::move(version))
{}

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
    if (!target)
        return;
    const QMetaObject* meta = target->metaObject();
    const int index = meta->indexOfMethod(QByteArray(method) + "()");
    if (index >= 0)
        meta->method(index).invoke(target);
}
