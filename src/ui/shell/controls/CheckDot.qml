import QtQuick

// The round check box: an accent dot with a check mark when on.
SwitchBase {
    id: root

    property bool disabled: false

    enabled: !disabled
    opacity: disabled ? 0.4 : 1
    implicitWidth: 20
    implicitHeight: 20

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
