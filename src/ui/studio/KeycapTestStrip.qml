import QtQuick
import Sonvyl.Shell

// Seven keycaps that play their key's sound of the main kit when clicked.
Item {
    id: root

    required property var model
    property color accent: Theme.accent

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: 6

        Repeater {
            model: root.model

            Item {
                id: cap

                required property int index
                required property string label
                required property string spokenName
                required property real capWidth
                readonly property bool pressed: root.model.pressedIndex === cap.index
                readonly property real lift: cap.pressed ? 0.5 : -1.5

                width: cap.capWidth
                height: 40
                // Down at once; back up with a quick, bouncy spring.
                scale: cap.pressed ? 0.94 : 1
                Behavior on scale {
                    enabled: !cap.pressed
                    NumberAnimation {
                        duration: Motion.spring(0.18)
                        easing.type: Motion.springEasing
                        easing.overshoot: Motion.looseSpringOvershoot
                    }
                }
                Accessible.role: Accessible.Button
                Accessible.name: cap.spokenName
                Accessible.onPressAction: root.model.press(cap.index)

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: Theme.tint(Theme.text, 0.07)
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 3.5
                    anchors.topMargin: 3.5 + cap.lift
                    anchors.bottomMargin: 3.5 - cap.lift
                    radius: 8
                    color: Theme.tint(Theme.text, 0.1)
                }
                Text {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: cap.lift
                    text: cap.label
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Fonts.rounded
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                TapHandler {
                    onTapped: root.model.press(cap.index)
                }
            }
        }
    }
}
