import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The sleep section of the behaviour page: the switch and the volume while asleep, then the
// four triggers in the order the sleep monitor tests them.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    readonly property var settings: model.settings

    spacing: 12

    SettingsCard {
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Sleep automatically"
            subtitle: "Drop to the volume below when the moment calls for quiet"
            accent: root.accent
            AccentToggle {
                objectName: "sleepToggle"
                accent: root.accent
                asks: true
                isOn: root.settings.sleepEnabled
                onClicked: root.settings.sleepEnabled = !isOn
                Accessible.name: "Sleep automatically"
            }
        }
        CardDivider {}
        VolumeSliderRows {
            objectName: "sleepVolume"
            title: "Volume while sleeping"
            accent: root.accent
            value: root.settings.sleepVolume
            onMoved: root.settings.sleepVolume = value
        }
    }

    SectionHeader {
        title: "Sleep when…"
        accent: root.accent
    }

    SettingsCard {
        Layout.fillWidth: true
        accent: root.accent

        Repeater {
            model: root.model.triggers

            ColumnLayout {
                id: trigger
                required property int index
                required property string symbol
                required property string title
                required property bool checked

                Layout.fillWidth: true
                spacing: 0

                CardDivider {
                    visible: trigger.index > 0
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.minimumHeight: 44
                    spacing: 11

                    CheckDot {
                        objectName: "trigger" + trigger.index
                        accent: root.accent
                        asks: true
                        isOn: trigger.checked
                        onClicked: root.model.triggers.setChecked(trigger.index, !isOn)
                        Accessible.name: trigger.title
                    }
                    Item {
                        implicitWidth: 18
                        implicitHeight: 18
                        Glyph {
                            anchors.centerIn: parent
                            name: trigger.symbol
                            size: 12
                            color: Theme.tint(Theme.text, Theme.secondaryOpacity)
                        }
                    }
                    PlainLabel {
                        Layout.fillWidth: true
                        text: trigger.title
                        font.pixelSize: Fonts.body
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
