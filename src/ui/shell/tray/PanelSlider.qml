import QtQuick
import QtQuick.Templates as T

// The panel's volume slider over 0 to 1, filled in the accent up to the knob.
T.Slider {
    id: root

    property color accent: Theme.accent

    from: 0
    to: 1
    // The names screen readers read a slider's range by.
    readonly property real minimumValue: from
    readonly property real maximumValue: to
    implicitWidth: 160
    implicitHeight: 20
    padding: 0

    FocusRing { radius: height / 2 }
    background: Item {
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        width: root.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: Theme.tint(Theme.text, 0.12)
        }
        Rectangle {
            width: root.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: root.accent
        }
    }
    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + (root.availableHeight - height) / 2
        width: 14
        height: 14
        radius: 7
        color: Theme.light ? "#FFFFFF" : "#F2F2F3"
        border.color: Theme.tint("#000000", 0.15)
        border.width: 0.5
    }
}
