import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The main kit's tuning on four knobs, with test keys to hear it.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    spacing: 18

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 3
        PlainLabel {
            Layout.fillWidth: true
            text: root.model.title
            elide: Text.ElideRight
            font.family: Fonts.rounded
            font.pixelSize: 17
            font.weight: Font.Bold
            Accessible.role: Accessible.Heading
        }
        PlainLabel {
            text: "Applies live while you type. Remembered per pack."
            opacity: Theme.secondaryOpacity
            font.pixelSize: Fonts.caption
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 20
        columnSpacing: 8

        Repeater {
            model: root.model.knobs

            BoundKnob {
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.alignment: Qt.AlignHCenter
                target: root.model
                knob: modelData
                accent: root.accent
            }
        }
    }

    SectionHeader {
        title: "Try it"
        accent: root.accent
    }

    KeycapTestStrip {
        model: root.model.testStrip
        accent: root.accent
    }

    RowLayout {
        Layout.fillWidth: true
        QuietButton {
            text: "Reset"
            accent: root.accent
            onClicked: root.model.reset()
        }
        Item {
            Layout.fillWidth: true
        }
        PlainLabel {
            text: "Or type anywhere"
            opacity: Theme.dimOpacity
            font.pixelSize: Fonts.caption
        }
    }
}
