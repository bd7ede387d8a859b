import QtQuick
import QtQuick.Templates as T

// The accent switch: a 40 x 24 capsule whose knob springs to the right when on. Bind `isOn` to
// the value and write it back on `toggled`. A Switch, so screen readers hear a check box and its
// state.
T.Switch {
    id: root

    property color accent: Theme.accent
    property alias isOn: root.checked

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
    implicitWidth: 40
    implicitHeight: 24
    padding: 0
    focusPolicy: Qt.StrongFocus
    indicator: null
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.checked

    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: height / 2
        color: root.checked ? root.accent : Theme.tint(Theme.text, 0.1)
        Behavior on color {
            ColorAnimation { duration: Motion.spring(0.22) }
        }
    }
    contentItem: Item {
        Rectangle {
            id: knob
            width: 17
            height: 17
            radius: 8.5
            y: (parent.height - height) / 2
            x: (parent.width - width) / 2 + (root.checked ? 8 : -8)
            color: root.checked ? Theme.textOnAccent : Theme.tint(Theme.text, 0.8)
            Behavior on x {
                NumberAnimation {
                    duration: Motion.spring(0.22)
                    easing.type: Motion.springEasing
                    easing.overshoot: Motion.springOvershoot
                }
            }
        }
    }
}
