import QtQuick
import Sonvyl.Shell

// The pages in their two groups under the app mark; it does not scroll.
Item {
    id: sidebar

    required property var model

    width: 208

    // A faint veil of the text colour over the window background.
    Rectangle {
        anchors.fill: parent
        color: Theme.text
        opacity: 0.02
    }

    Column {
        id: column

        anchors.fill: parent
        leftPadding: 12
        rightPadding: 12
        topPadding: 44
        bottomPadding: 16
        spacing: 2

        Row {
            leftPadding: 10
            bottomPadding: 16
            spacing: 8

            AppMark {
                size: 26
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: "Sonvyl"
                font.family: Fonts.rounded
                font.pixelSize: 15
                font.bold: true
                color: Theme.text
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Repeater {
            model: sidebar.model.pages

            delegate: Column {
                id: entry

                required property string page
                required property string title
                required property string symbol
                required property string group
                required property int tintIndex
                required property bool groupStart

                readonly property bool selected: sidebar.model.page === entry.page
                readonly property color accent: Theme.accentColor(entry.tintIndex)

                width: column.width - column.leftPadding - column.rightPadding
                // The group's first row carries its header; the rows keep the column's 2 apart.
                spacing: 0

                Text {
                    visible: entry.groupStart
                    text: entry.group.toUpperCase()
                    leftPadding: 12
                    topPadding: entry.group === "Sound" ? 0 : 16
                    bottomPadding: 4 + 2
                    font.family: Fonts.rounded
                    font.pixelSize: 9
                    font.bold: true
                    color: Theme.text
                    opacity: Theme.dimOpacity
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                SettingsSidebarRow {
                    objectName: "sidebarRow-" + entry.page
                    width: parent.width
                    title: entry.title
                    symbol: entry.symbol
                    accent: entry.accent
                    selected: entry.selected
                    onClicked: sidebar.model.pick(entry.page)
                }
            }
        }
    }
}
