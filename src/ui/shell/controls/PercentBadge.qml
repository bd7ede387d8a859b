import QtQuick
import Sonvyl.Shell

// A value from 0 to 1 as a whole percentage, in the accent on a faint capsule.
Rectangle {
    id: root

    property color accent: Theme.accent
    property real value

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: Theme.tint(Theme.text, 0.06)

    PlainLabel {
        id: label
        anchors.centerIn: parent
        text: ControlMath.percentText(root.value)
        color: root.accent
        font.family: Fonts.rounded
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
