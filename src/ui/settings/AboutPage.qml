import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell

// The about section: the mark, the name and version, the feedback mail link and the privacy
// statement.
ColumnLayout {
    id: root

    required property var model
    property color accent: Theme.accent

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        spacing: 16

        AppMark {
            size: 76
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                text: "Sonvyl"
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Fonts.rounded
                font.pixelSize: 30
                font.weight: Font.Bold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                text: "Give your keyboard a voice."
                textFormat: Text.PlainText
                color: Theme.text
                opacity: Theme.secondaryOpacity
                font.family: Fonts.sans
                font.pixelSize: Fonts.callout
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "version"
                text: "Version " + root.model.version
                textFormat: Text.PlainText
                color: Theme.text
                opacity: Theme.dimOpacity
                font.family: Fonts.sans
                font.pixelSize: Fonts.caption
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        accent: root.accent

        SettingsRow {
            title: "Feedback"
            subtitle: "Bugs, ideas, switch requests: all welcome"
            accent: root.accent
            // The theme's first accent, not the page's.
            AccentButton {
                objectName: "emailButton"
                text: "Email"
                color: Theme.accentColor(0)
                onClicked: root.model.sendFeedbackEmail()
            }
        }
        CardDivider {}
        SettingsRow {
            title: "Privacy"
            subtitle: "Sonvyl plays a sound when a key moves. It never reads what you type, and the only thing it ever sends is a check for a new version."
            accent: root.accent
        }
    }
}
