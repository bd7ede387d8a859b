import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The overlay section of the look page: a still preview of three keycaps, the overlay's switch,
// the shortcuts-only filter, the keycap size and the screen position.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    readonly property var settings: model.settings

    spacing: 12

    Rectangle {
        objectName: "preview"
        Layout.fillWidth: true
        implicitHeight: previewRow.implicitHeight + 44
        radius: 14
        color: Theme.tint(Theme.text, 0.08)

        Row {
            id: previewRow
            anchors.centerIn: parent
            spacing: 7
            Repeater {
                model: root.model.previewChips
                VisualizerChip {
                    required property var modelData
                    label: modelData.label
                    isShortcut: modelData.isShortcut
                    capSize: 40
                }
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Cast my keys on screen"
            subtitle: "A floating, click-through overlay, made for demos and recordings"
            accent: root.accent
            AccentToggle {
                objectName: "enabledToggle"
                accent: root.accent
                isOn: root.settings.visualizerEnabled
                onToggled: root.settings.visualizerEnabled = checked
                Accessible.name: "Cast my keys on screen"
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Shortcuts only"
            subtitle: "Hide plain typing; show Ctrl and Super combos"
            accent: root.accent
            AccentToggle {
                objectName: "shortcutsOnlyToggle"
                accent: root.accent
                isOn: root.settings.visualizerShortcutsOnly
                onToggled: root.settings.visualizerShortcutsOnly = checked
                Accessible.name: "Shortcuts only"
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Size"
            accent: root.accent
            SectionPicker {
                objectName: "sizePicker"
                accent: root.accent
                maxWidth: 110
                implicitWidth: 110
                model: root.model.sizes
                currentIndex: root.model.sizeIndex
                onActivated: index => root.model.chooseSize(index)
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Position"
            accent: root.accent
            SectionPicker {
                objectName: "positionPicker"
                accent: root.accent
                maxWidth: 150
                implicitWidth: 150
                model: root.model.positions
                currentIndex: root.model.positionIndex
                onActivated: index => root.model.choosePosition(index)
            }
        }
    }

    PlainLabel {
        objectName: "hint"
        Layout.fillWidth: true
        visible: root.model.showsHint
        text: "Type anywhere to see it. The overlay floats above every app and never catches your clicks."
        wrapMode: Text.WordWrap
        opacity: Theme.secondaryOpacity
        font.pixelSize: Fonts.caption
    }
}
