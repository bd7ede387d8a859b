import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A volume setting: its title and percentage, then a slider over 0 to 1 in the accent. Bind
// `value` and write it back on `moved`.
Item {
    id: root

    property color accent: Theme.accent
    property string title
    property alias value: slider.value
    signal moved

    Layout.fillWidth: true
    implicitWidth: 240
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            PlainLabel {
                text: root.title
                font.pixelSize: Fonts.body
            }
            Item {
                Layout.fillWidth: true
            }
            PercentBadge {
                accent: root.accent
                value: slider.value
            }
        }

        T.Slider {
            id: slider
            Layout.fillWidth: true
            from: 0
            to: 1
            // The names screen readers read a slider's range by.
            readonly property real minimumValue: from
            readonly property real maximumValue: to
            implicitHeight: 20
            Accessible.name: root.title
            onMoved: root.moved()

            FocusRing { radius: height / 2 }
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: Theme.tint(Theme.text, 0.12)
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: root.accent
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: 16
                height: 16
                radius: 8
                color: slider.pressed ? Qt.darker(Theme.text, 1.1) : Theme.text
            }
        }
    }
}
