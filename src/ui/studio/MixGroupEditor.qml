import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sonvyl.Shell
import Sonvyl.Studio

// The popover content for the group being edited: its voice, the kit source tabs, the kits of
// the browsed tab and the sounds of the group's kit. Every chip stores at once.
Item {
    id: editor

    required property var model
    property color accent: Theme.accentColor(2)
    readonly property color textColor: Theme.text

    function tint(o) {
        return Qt.rgba(textColor.r, textColor.g, textColor.b, o)
    }

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: 268
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            PlainLabel {
                text: editor.model.editorTitle
                font.family: Fonts.rounded
                font.pixelSize: 15
                font.bold: true
                color: editor.textColor
                Accessible.role: Accessible.Heading
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 6
            }
            AbstractButton {
                id: resetButton
                visible: editor.model.editorHasVoice
                text: "Reset"
                Accessible.role: Accessible.Button
                Accessible.name: text
                contentItem: Text {
                    text: resetButton.text
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: editor.tint(0.55)
                }
                onClicked: editor.model.resetGroup()
            }
        }

        PlainLabel {
            Layout.fillWidth: true
            text: editor.model.editorVoiceText
            elide: Text.ElideRight
            font.pixelSize: 10
            color: editor.tint(0.55)
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: editor.tint(0.08)
        }

        ChipFlow {
            Layout.fillWidth: true
            Repeater {
                model: editor.model.tabs
                MixChip {
                    text: model.text
                    selected: model.selected
                    tooltip: model.tooltip
                    accent: editor.accent
                    onClicked: editor.model.chooseSource(index)
                }
            }
        }

        ChipFlow {
            Layout.fillWidth: true
            visible: editor.model.showsKitChips
            Repeater {
                model: editor.model.kitChips
                MixChip {
                    text: model.text
                    selected: model.selected
                    tooltip: model.tooltip
                    accent: editor.accent
                    onClicked: editor.model.chooseKit(index)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: editor.model.showsSoundSection
            color: editor.tint(0.08)
        }
        PlainLabel {
            Layout.fillWidth: true
            visible: editor.model.showsSoundSection
            text: editor.model.soundHeader
            elide: Text.ElideRight
            font.pixelSize: 10
            color: editor.tint(0.3)
        }
        ChipFlow {
            Layout.fillWidth: true
            visible: editor.model.showsSoundSection
            Repeater {
                model: editor.model.soundChips
                MixChip {
                    text: model.text
                    selected: model.selected
                    tooltip: model.tooltip
                    accent: editor.accent
                    onClicked: editor.model.chooseSound(index)
                }
            }
        }
    }
}
