import QtQuick
import QtQuick.Templates as T

// The round check box: an accent dot with a check mark when on. Bind `isOn` to the value and
// write it back on `toggled`.
T.Switch {
    id: root

    property color accent: Theme.accent
    property alias isOn: root.checked
    property bool disabled: false

    checkable: true
    // A switch that only asks: a click reports `clicked` and the switch goes on showing what
    // `isOn` is bound to. It stays checkable, so screen readers still hear a check box.
    property bool asks: false
    property bool undoing: false
    onToggled: {
        if (asks && !undoing) {
            undoing = true
            toggle()
            undoing = false
        }
    }
    enabled: !disabled
    opacity: disabled ? 0.4 : 1
    implicitWidth: 20
    implicitHeight: 20
    padding: 0
    focusPolicy: Qt.StrongFocus
    indicator: null
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.checked

    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: width / 2
        color: root.checked ? root.accent : Theme.tint(Theme.text, 0.09)
        Behavior on color {
            ColorAnimation { duration: Motion.spring(0.2) }
        }
    }
    contentItem: Item {
        Glyph {
            anchors.centerIn: parent
            visible: root.checked
            name: "checkmark"
            size: 9
            weight: Font.Bold
            color: Theme.textOnAccent
        }
    }
}
