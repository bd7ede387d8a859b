import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// "About Sonvyl": the name and the version of this build.
Dialog {
    id: dialog

    required property var menu

    title: "About Sonvyl"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 280
    padding: 24
    background: Rectangle {
        color: Theme.background
        radius: 12
        border.color: Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.12)
    }
    header: Item {}
    // One of our own buttons, centred and clear of the edge like every other; it takes the focus,
    // so Return closes the dialog as Escape does.
    footer: Item {
        implicitHeight: okButton.implicitHeight + 20
        AccentButton {
            id: okButton
            objectName: "aboutOkButton"
            text: "OK"
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: dialog.accept()
        }
    }
    onOpened: okButton.forceActiveFocus()
    onClosed: if (dialog.menu) dialog.menu.aboutShown = false

    Connections {
        target: dialog.menu
        function onAboutShownChanged() {
            if (dialog.menu.aboutShown)
                dialog.open()
            else
                dialog.close()
        }
    }

    Column {
        width: dialog.availableWidth
        spacing: 8
        AppMark {
            size: 48
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            text: "Sonvyl"
            font.family: Fonts.rounded
            font.pixelSize: 18
            font.bold: true
            color: Theme.text
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "aboutVersion"
            text: "Version " + (dialog.menu ? dialog.menu.version : "")
            textFormat: Text.PlainText
            font.family: Fonts.sans
            font.pixelSize: 12
            color: Theme.text
            opacity: Theme.secondaryOpacity
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
