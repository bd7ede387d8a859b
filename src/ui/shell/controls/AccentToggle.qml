import QtQuick

// The accent switch: a 40 x 24 capsule whose knob springs to the right when on.
SwitchBase {
    id: root

    implicitWidth: 40
    implicitHeight: 24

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
