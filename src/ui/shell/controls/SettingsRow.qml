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

            PlainLabel {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Fonts.body
                elide: Text.ElideRight
            }
            PlainLabel {
                Layout.fillWidth: true
                visible: root.subtitle.length > 0
                text: root.subtitle
                opacity: Theme.secondaryOpacity
                font.pixelSize: Fonts.caption
                wrapMode: Text.WordWrap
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
