import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The notifications section of the behaviour page: a still picture of the notice Sonvyl posts
// when it falls asleep, and the switch that lets it post one.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    readonly property var settings: model.settings

    spacing: 12

    Rectangle {
        objectName: "preview"
        Layout.fillWidth: true
        implicitHeight: previewRow.implicitHeight + 28
        radius: 14
        color: Theme.tint(Theme.text, 0.08)

        RowLayout {
            id: previewRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12

            AppMark {
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                size: 38
                accent: root.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                PlainLabel {
                    Layout.fillWidth: true
                    text: "Sleeping"
                    font.family: Fonts.rounded
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                PlainLabel {
                    Layout.fillWidth: true
                    text: "The microphone is live"
                    opacity: Theme.secondaryOpacity
                    font.pixelSize: Fonts.caption
                }
            }
            PlainLabel {
                text: "now"
                opacity: Theme.dimOpacity
                font.pixelSize: Fonts.caption2
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Tell me when Sonvyl sleeps and wakes"
            accent: root.accent
            AccentToggle {
                objectName: "notificationsToggle"
                accent: root.accent
                asks: true
                isOn: root.settings.notificationsEnabled
                onClicked: root.settings.notificationsEnabled = !isOn
                Accessible.name: "Tell me when Sonvyl sleeps and wakes"
            }
        }
    }
}
