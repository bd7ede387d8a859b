import QtQuick
import QtQuick.Templates as T

// What every switch of ours shares: a Switch, so screen readers hear a check box and its state,
// with the focus ring and the accent. Bind `isOn` to the value and write it back on `toggled`.
T.Switch {
    id: root

    property color accent: Theme.accent
    property alias isOn: root.checked
    // A switch that only asks: a click reports `clicked` and the switch goes on showing what
    // `isOn` is bound to. It stays checkable, so screen readers still hear a check box. (A
    // programmatic toggle() emits no `toggled`.)
    property bool asks: false

    checkable: true
    onToggled: {
        if (asks)
            toggle()
    }
    padding: 0
    focusPolicy: Qt.StrongFocus
    indicator: null
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.checked

    FocusRing { radius: height / 2 }
}
