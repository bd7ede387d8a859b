import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Sonvyl.Shell

// The switch designer: shape a click, preview it, name it and save it as a kit.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    spacing: 18

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 3
        PlainLabel {
            text: "Design your own switch"
            font.family: Fonts.rounded
            font.pixelSize: 17
            font.weight: Font.Bold
            Accessible.role: Accessible.Heading
        }
        PlainLabel {
            text: "Shape a keystroke, preview it, save it as a pack."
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

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        PlainLabel {
            text: "Clicky resonance"
            font.family: Fonts.rounded
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Item {
            Layout.fillWidth: true
        }
        BoundToggle {
            target: root.model
            key: "clicky"
            accent: root.accent
            Accessible.name: "Clicky resonance"
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        QuietButton {
            text: "Preview"
            accent: root.accent
            onClicked: root.model.preview()
        }
        Item {
            Layout.fillWidth: true
        }
        T.TextField {
            id: nameField
            objectName: "packNameField"
            Layout.preferredWidth: 150
            leftPadding: 12
            rightPadding: 12
            topPadding: 7
            bottomPadding: 7
            implicitHeight: contentHeight + topPadding + bottomPadding
            text: root.model.name
            placeholderText: "Pack name"
            placeholderTextColor: Theme.tint(Theme.text, Theme.dimOpacity)
            color: Theme.text
            selectionColor: Theme.tint(root.accent, 0.4)
            selectedTextColor: Theme.text
            font.family: Fonts.sans
            font.pixelSize: Fonts.body
            Accessible.name: "Pack name"
            onTextEdited: root.model.name = text
            // The template draws no placeholder of its own.
            PlainLabel {
                objectName: "packNamePlaceholder"
                x: nameField.leftPadding
                y: nameField.topPadding
                width: nameField.width - nameField.leftPadding - nameField.rightPadding
                visible: nameField.length === 0 && nameField.preeditText.length === 0
                text: nameField.placeholderText
                color: nameField.placeholderTextColor
                font: nameField.font
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            // Return saves, as the default button would.
            onAccepted: if (root.model.canSave) root.model.save()
            background: Rectangle {
                radius: 9
                color: Theme.tint(Theme.text, Theme.cardOpacity)
            }
        }
        AccentButton {
            objectName: "saveButton"
            text: "Save"
            accent: root.accent
            color: Theme.accentColor(0)
            enabled: root.model.canSave
            opacity: enabled ? 1 : Theme.dimOpacity
            onClicked: root.model.save()
        }
    }

    PlainLabel {
        Layout.fillWidth: true
        visible: root.model.hasStatus
        text: root.model.status
        wrapMode: Text.Wrap
        color: Theme.accentColor(0)
        font.pixelSize: Fonts.caption
    }
}
