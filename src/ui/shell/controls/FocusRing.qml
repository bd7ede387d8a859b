import QtQuick

// The keyboard focus ring: an accent outline around `control` while it holds the focus that
// Tab gave it, never after a click. Declare it inside the control.
Rectangle {
    property Item control: parent
    property real gap: 3

    x: -gap
    y: -gap
    width: control ? control.width + 2 * gap : 0
    height: control ? control.height + 2 * gap : 0
    radius: 8
    z: 100
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    visible: control !== null && control.visualFocus === true
}
