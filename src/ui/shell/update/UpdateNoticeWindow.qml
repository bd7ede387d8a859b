import QtQuick
import QtQuick.Layouts

// The result of an update check, as the desktop's own updaters show one: a newer version with a
// button to its release page, that Sonvyl is up to date, or why the check failed.
Window {
    id: window

    required property var model

    width: 420
    height: Math.max(150, content.implicitHeight + 40)
    title: "Software Update"
    color: Theme.background

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8

        PlainLabel {
            objectName: "noticeTitle"
            Layout.fillWidth: true
            text: window.model.title
            wrapMode: Text.WordWrap
            font.family: Fonts.rounded
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        PlainLabel {
            objectName: "noticeMessage"
            Layout.fillWidth: true
            text: window.model.message
            wrapMode: Text.WordWrap
            color: Theme.tint(Theme.text, Theme.secondaryOpacity)
            font.pixelSize: Fonts.body
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 6
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            focus: true
            Keys.onEscapePressed: window.model.dismiss()

            QuietButton {
                objectName: "dismissNotice"
                text: window.model.hasReleasePage ? "Remind Me Later" : "OK"
                focus: !window.model.hasReleasePage
                onClicked: window.model.dismiss()
            }
            AccentButton {
                objectName: "openReleasePage"
                visible: window.model.hasReleasePage
                text: "Open Release Page"
                focus: window.model.hasReleasePage
                onClicked: window.model.openReleasePage()
            }
        }
    }
}
