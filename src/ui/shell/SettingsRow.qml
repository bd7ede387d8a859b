import QtQuick
import QtQuick.Layouts

// A row of a card: the title (and a subtitle when given) on the left, the trailing control on
// the right.
Item {
    id: root

    property color accent: Theme.accent
    property string title
    // No subtitle line when empty.
    property string subtitle
    default property alias trailing: trailingSlot.data

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 32
    implicitHeight: Math.max(48, row.implicitHeight + 26)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 13
        anchors.bottomMargin: 13
        spacing: 18

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            spacing: 3

            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Fonts.sans
                font.pixelSize: Fonts.body
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                visible: root.subtitle.length > 0
                text: root.subtitle
                textFormat: Text.PlainText
                color: Theme.text
                opacity: Theme.secondaryOpacity
                font.family: Fonts.sans
                font.pixelSize: Fonts.caption
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // The flexible space of at least 12 between the texts and the control.
        Item {
            Layout.minimumWidth: 12 - row.spacing
        }

        Item {
            id: trailingSlot
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
