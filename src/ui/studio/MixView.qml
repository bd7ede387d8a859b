import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sonvyl.Shell
import Sonvyl.Studio

// The mix page: header, mix bar, then the keyboard map and "In this mix" while a mix plays,
// else the empty card. The naming and delete dialogs open inside the window.
Item {
    id: root

    required property var model
    property color accent: Theme.accentColor(2)
    objectName: "mixPage"
    readonly property color textColor: Theme.text

    function tint(o) {
        return Qt.rgba(textColor.r, textColor.g, textColor.b, o)
    }

    width: parent ? parent.width : 520
    implicitWidth: 520
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: root.width
        spacing: 14

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            PlainLabel {
                text: "Mix kits across the board"
                font.family: Fonts.rounded
                font.pixelSize: 17
                font.bold: true
                color: root.textColor
                Accessible.role: Accessible.Heading
            }
            PlainLabel {
                Layout.fillWidth: true
                text: root.model.headerCaption
                wrapMode: Text.WordWrap
                font.pixelSize: 10
                color: root.tint(0.55)
            }
        }

        // The mix bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 20
            radius: 14
            color: root.tint(0.05)

            RowLayout {
                id: bar
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 10

                AbstractButton {
                    id: picker
                    objectName: "mixPicker"
                    Layout.maximumWidth: 178
                    Layout.preferredWidth: Math.min(178, pickerLabel.implicitWidth + 36)
                    implicitHeight: 24
                    text: root.model.pickerText
                    Accessible.role: Accessible.ComboBox
                    Accessible.name: text
                    contentItem: RowLayout {
                        spacing: 6
                        Text {
                            id: pickerLabel
                            Layout.fillWidth: true
                            leftPadding: 8
                            text: picker.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 12
                            color: root.textColor
                        }
                        Text {
                            rightPadding: 8
                            text: "⌄"
                            font.pixelSize: 11
                            color: root.tint(0.55)
                        }
                    }
                    background: Rectangle {
                        radius: 6
                        color: root.tint(picker.pressed ? 0.14 : 0.08)
                    }
                    onClicked: pickerMenu.popup(picker, 0, picker.height + 2)

                    Menu {
                        id: pickerMenu
                        PlainMenuItem {
                            text: "Off — main kit only"
                            checkable: true
                            checked: !root.model.hasActiveMix
                            onTriggered: root.model.selectMix("")
                        }
                        MenuSeparator {
                            visible: root.model.hasMixes
                            height: visible ? implicitHeight : 0
                        }
                        Instantiator {
                            model: root.model.mixes
                            delegate: PlainMenuItem {
                                required property string mixId
                                required property string name
                                text: name
                                checkable: true
                                checked: root.model.activeMixId === mixId
                                onTriggered: root.model.selectMix(mixId)
                            }
                            onObjectAdded: (index, object) => pickerMenu.insertItem(index + 2, object)
                            onObjectRemoved: (index, object) => pickerMenu.removeItem(object)
                        }
                    }
                }

                PlainLabel {
                    visible: root.model.hasActiveMix
                    text: root.model.mixCaption
                    font.pixelSize: 10
                    color: root.tint(0.55)
                }

                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 4
                }

                AbstractButton {
                    id: menuButton
                    objectName: "mixActions"
                    implicitWidth: 26
                    implicitHeight: 26
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Mix actions"
                    contentItem: Item {
                        Glyph {
                            anchors.centerIn: parent
                            name: "ellipsis"
                            size: 12
                            weight: Font.DemiBold
                            color: root.textColor
                        }
                    }
                    background: Rectangle {
                        radius: 13
                        color: root.tint(menuButton.pressed ? 0.14 : 0.08)
                    }
                    onClicked: mixMenu.open()

                    Menu {
                        id: mixMenu

                        readonly property real widest: {
                            let widest = 0;
                            for (let i = 0; i < count; ++i) {
                                const item = itemAt(i);
                                if (item && item.visible)
                                    widest = Math.max(widest, item.implicitWidth);
                            }
                            return widest;
                        }
                        readonly property real room: menuButton.Window.width - leftMargin - rightMargin

                        // Hangs from the button's right end; its entries show only once it is open,
                        // so its width, and with it its place, settles then.
                        x: menuButton.width - width
                        y: menuButton.height + 2
                        margins: 8
                        width: Math.min(widest + leftPadding + rightPadding, room > 0 ? room : Infinity)
                        PlainMenuItem {
                            text: "New mix…"
                            onTriggered: root.model.promptMixName(false)
                        }
                        MenuSeparator {
                            visible: root.model.hasActiveMix
                            height: visible ? implicitHeight : 0
                        }
                        PlainMenuItem {
                            visible: root.model.hasActiveMix
                            height: visible ? implicitHeight : 0
                            text: "Rename…"
                            onTriggered: root.model.promptMixName(true)
                        }
                        PlainMenuItem {
                            visible: root.model.hasActiveMix
                            height: visible ? implicitHeight : 0
                            enabled: root.model.canResetAll
                            text: "Put every part back on the main kit"
                            onTriggered: root.model.resetAllGroups()
                        }
                        MenuSeparator {
                            visible: root.model.hasActiveMix
                            height: visible ? implicitHeight : 0
                        }
                        PlainMenuItem {
                            visible: root.model.hasActiveMix
                            height: visible ? implicitHeight : 0
                            text: root.model.deleteMenuText
                            onTriggered: root.model.confirmDelete()
                        }
                    }
                }
            }
        }

        // The keyboard map.
        Rectangle {
            Layout.fillWidth: true
            visible: root.model.hasActiveMix
            implicitHeight: keys.implicitHeight + 36
            radius: 16
            color: root.tint(0.05)

            Column {
                id: keys
                x: 18
                y: 18
                spacing: 4
                Repeater {
                    model: 6
                    Row {
                        id: keyRow
                        required property int index
                        spacing: 4
                        Repeater {
                            model: root.model.keyboardRow(keyRow.index)
                            MixKeyCap {
                                page: root.model
                                row: keyRow.index
                                accent: root.accent
                            }
                        }
                    }
                }
            }
        }

        // "In this mix".
        Rectangle {
            Layout.fillWidth: true
            visible: root.model.hasActiveMix
            implicitHeight: list.implicitHeight
            radius: 16
            color: root.tint(0.05)

            Column {
                id: list
                width: parent.width

                Item {
                    width: parent.width
                    implicitHeight: listHeader.implicitHeight + 13 + (assignedRows.count > 0 ? 6 : 13)
                    RowLayout {
                        id: listHeader
                        x: 16
                        y: 13
                        width: parent.width - 32
                        spacing: 8
                        PlainLabel {
                            text: "In this mix"
                            font.family: Fonts.rounded
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: root.tint(0.55)
                            Accessible.role: Accessible.Heading
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 6
                        }
                        PlainLabel {
                            visible: text.length > 0
                            Layout.maximumWidth: 260
                            text: root.model.followsText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 10
                            color: root.tint(0.3)
                        }
                    }
                }

                PlainLabel {
                    visible: assignedRows.count === 0
                    x: 16
                    width: parent.width - 32
                    bottomPadding: 14
                    text: "Nothing yet — click a key above to give it its own sound."
                    wrapMode: Text.WordWrap
                    font.pixelSize: 10
                    color: root.tint(0.3)
                }

                Repeater {
                    id: assignedRows
                    model: root.model.assigned
                    Rectangle {
                        id: row
                        required property int group
                        required property string title
                        required property string voiceText
                        required property string removeTooltip
                        readonly property bool isHovered: root.model.hovered === group

                        width: list.width
                        implicitHeight: rowContent.implicitHeight + 12
                        color: isHovered ? root.tint(0.05) : "transparent"

                        HoverHandler {
                            onHoveredChanged: hovered ? root.model.hoverEnter(row.group) : root.model.hoverLeave(row.group)
                        }
                        TapHandler {
                            onTapped: root.model.selectGroup(row.group)
                        }

                        RowLayout {
                            id: rowContent
                            x: 16
                            y: 6
                            width: parent.width - 32
                            spacing: 10
                            PlainLabel {
                                Layout.preferredWidth: 112
                                text: row.title
                                elide: Text.ElideRight
                                font.family: Fonts.rounded
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: root.textColor
                            }
                            PlainLabel {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                                text: row.voiceText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 10
                                color: root.tint(0.55)
                            }
                            AbstractButton {
                                id: removeButton
                                implicitWidth: 18
                                implicitHeight: 18
                                opacity: row.isHovered ? 1 : 0
                                Accessible.role: Accessible.Button
                                Accessible.name: row.removeTooltip
                                contentItem: Item {
                                    Glyph {
                                        anchors.centerIn: parent
                                        name: "xmark"
                                        size: 8
                                        weight: Font.Bold
                                        color: root.tint(0.55)
                                    }
                                }
                                background: Rectangle {
                                    radius: 9
                                    color: root.tint(0.1)
                                }
                                PlainToolTip {
                                    text: row.removeTooltip
                                }
                                onClicked: root.model.clearGroup(row.group)
                            }
                        }
                    }
                }

                Item {
                    visible: assignedRows.count > 0
                    width: 1
                    height: 7
                }
            }
        }

        // No mix plays.
        Rectangle {
            Layout.fillWidth: true
            visible: !root.model.hasActiveMix
            implicitHeight: empty.implicitHeight + 32
            radius: 14
            color: root.tint(0.05)

            ColumnLayout {
                id: empty
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                PlainLabel {
                    Layout.fillWidth: true
                    text: root.model.emptyText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: root.tint(0.55)
                }
                AccentButton {
                    visible: root.model.showsNewMixButton
                    text: "New mix"
                    color: Theme.accentColor(2)
                    onClicked: root.model.promptMixName(false)
                }
            }
        }
    }

    MixNameDialog {
        id: namingDialog
        model: root.model
        accent: root.accent
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 3 : 0
        modal: true
        padding: 20
        closePolicy: Popup.CloseOnEscape
        background: Rectangle {
            color: Theme.background
            radius: 12
            border.color: root.tint(0.12)
        }
        contentItem: ColumnLayout {
            spacing: 10
            PlainLabel {
                text: root.model.deleteTitle
                font.family: Fonts.rounded
                font.pixelSize: 13
                font.bold: true
                color: root.textColor
                Layout.maximumWidth: 280
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            PlainLabel {
                Layout.preferredWidth: 280
                text: "The kits themselves are untouched — only this set of assignments goes."
                wrapMode: Text.WordWrap
                font.pixelSize: 11
                color: root.tint(0.55)
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                QuietButton {
                    text: "Keep"
                    onClicked: deleteDialog.close()
                }
                AccentButton {
                    text: "Delete"
                    color: root.accent
                    onClicked: {
                        root.model.deleteActiveMix()
                        deleteDialog.close()
                    }
                }
            }
        }
        onClosed: if (root.model.confirmingDelete) root.model.keepActiveMix()
        Connections {
            target: root.model
            function onConfirmingDeleteChanged() {
                if (root.model.confirmingDelete)
                    deleteDialog.open()
                else
                    deleteDialog.close()
            }
        }
    }
}
