import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sonvyl.Shell

// The naming dialog of the mix page: Return confirms, Escape cancels. It waits inside the
// window; nothing else stops while it is open.
Dialog {
    id: dialog

    required property var model
    property color accent: Theme.accentColor(2)
    readonly property color textColor: Theme.text

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 3 : 0
    modal: true
    padding: 20
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        color: Theme.background
        radius: 12
        border.color: Qt.rgba(dialog.textColor.r, dialog.textColor.g, dialog.textColor.b, 0.12)
    }

    function confirm() {
        const typed = field.text
        close()
        dialog.model.acceptMixName(typed)
    }

    contentItem: ColumnLayout {
        spacing: 10
        PlainLabel {
            text: dialog.model.namingTitle
            font.family: Fonts.rounded
            font.pixelSize: 13
            font.bold: true
            color: dialog.textColor
            Accessible.role: Accessible.Heading
        }
        PlainLabel {
            Layout.preferredWidth: 220
            text: dialog.model.namingMessage
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Qt.rgba(dialog.textColor.r, dialog.textColor.g, dialog.textColor.b, 0.55)
        }
        TextField {
            id: field
            objectName: "mixNameField"
            Layout.preferredWidth: 220
            Layout.preferredHeight: 24
            placeholderText: "Name"
            color: dialog.textColor
            placeholderTextColor: Qt.rgba(dialog.textColor.r, dialog.textColor.g, dialog.textColor.b, 0.3)
            font.pixelSize: 12
            leftPadding: 6
            topPadding: 2
            bottomPadding: 2
            selectByMouse: true
            // Bound here as well as in the window's palette: Qt 6.4 does not pass a later palette
            // change on to a control inside a popup made before it.
            selectionColor: Theme.accentColor(0)
            selectedTextColor: Theme.onAccent
            Accessible.name: "Name"
            background: Rectangle {
                radius: 5
                color: Qt.rgba(dialog.textColor.r, dialog.textColor.g, dialog.textColor.b, 0.06)
                border.color: field.activeFocus ? dialog.accent
                                                : Qt.rgba(dialog.textColor.r, dialog.textColor.g, dialog.textColor.b, 0.2)
            }
            onAccepted: dialog.confirm()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            QuietButton {
                text: "Cancel"
                onClicked: dialog.close()
            }
            AccentButton {
                text: dialog.model.namingConfirmText
                color: dialog.accent
                onClicked: dialog.confirm()
            }
        }
    }

    onOpened: {
        field.text = dialog.model.namingInitialText
        field.selectAll()
        field.forceActiveFocus()
    }
    onClosed: if (dialog.model.naming) dialog.model.cancelMixName()

    Connections {
        target: dialog.model
        function onNamingChanged() {
            if (dialog.model.naming)
                dialog.open()
        }
    }
}
