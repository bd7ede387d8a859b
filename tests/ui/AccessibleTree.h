#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

// Reads a window's accessible tree as a screen reader gets it over AT-SPI (role, name, states,
// value) and lists what such a reader could not use: a control without a name, a checkable
// button that does not say so, a slider without its range.
namespace AccessibleTree {

inline bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

inline QString describe(QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    return QStringLiteral("%1 \"%2\" (role %3, %4)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             iface->text(QAccessible::Name))
        .arg(int(iface->role()))
        .arg(object ? object->objectName() : QString());
}

inline void visit(QAccessibleInterface* iface, QStringList& faults, int& controls)
{
    if (!iface || !iface->isValid())
        return;
    QObject* object = iface->object();
    auto* item = qobject_cast<QQuickItem*>(object);
    const bool shown = !item || item->isVisible();
    if (shown && !iface->state().invisible) {
        const QAccessible::Role role = iface->role();
        if (isControl(role)) {
            ++controls;
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("no name: ") + describe(iface);
        }
        const bool checkableObject = iface->state().checkable || (object && object->property("checkable").toBool());
        const bool switchRole = role == QAccessible::CheckBox || role == QAccessible::RadioButton;
        if (checkableObject && (!iface->state().checkable || !switchRole))
            faults << QStringLiteral("a switch that reads as a push button: ") + describe(iface);
        if (checkableObject && iface->state().checkable &&
            bool(iface->state().checked) != object->property("checked").toBool())
            faults << QStringLiteral("checked state wrong: ") + describe(iface);
        if (role == QAccessible::Dial)
            faults << QStringLiteral("a knob that is no slider: ") + describe(iface);
        if (role == QAccessible::Slider) {
            QAccessibleValueInterface* value = iface->valueInterface();
            bool numeric = false;
            const double current = value ? value->currentValue().toDouble(&numeric) : 0;
            if (!value || !numeric)
                faults << QStringLiteral("slider without a value: ") + describe(iface);
            else if (!(value->maximumValue().toDouble() > value->minimumValue().toDouble()) ||
                     current < value->minimumValue().toDouble() || current > value->maximumValue().toDouble())
                faults << QStringLiteral("slider without a range around its value: ") + describe(iface);
        }
    }
    for (int i = 0; i < iface->childCount(); ++i)
        visit(iface->child(i), faults, controls);
}

// The faults of `window`'s tree; `controls` counts the controls read, so a test can tell an
// empty tree from a sound one.
inline QStringList faults(QQuickWindow& window, int* controls = nullptr)
{
    QStringList out;
    int count = 0;
    visit(QAccessible::queryAccessibleInterface(&window), out, count);
    if (controls)
        *controls = count;
    return out;
}

} // namespace AccessibleTree
