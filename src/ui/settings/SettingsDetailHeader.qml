import QtQuick
import Sonvyl.Shell

// The page's symbol on its tinted tile, its title and, when it has one, its subtitle.
Item {
    id: header

    required property var model
    property color accent: Theme.accent

    implicitHeight: row.implicitHeight + 6

    Row {
        id: row

        spacing: 10

        Rectangle {
            width: 30
            height: 30
            radius: 8
            anchors.verticalCenter: parent.verticalCenter
            color: Qt.rgba(header.accent.r, header.accent.g, header.accent.b, 0.14)
            Glyph {
                objectName: "pageSymbol"
                anchors.centerIn: parent
                name: header.model.pageSymbol
                color: header.accent
                size: 14
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                objectName: "pageTitle"
                text: header.model.pageTitle
                font.family: Fonts.rounded
                font.pixelSize: 24
                font.bold: true
                color: Theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "pageSubtitle"
                visible: text.length > 0
                text: header.model.pageSubtitle
                font.family: Fonts.sans
                font.pixelSize: 12
                color: Theme.text
                opacity: Theme.secondaryOpacity
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
