import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// One page in the sidebar: its symbol keeps the page accent; selection shows in the title's
// opacity and the tinted rounded fill.
AbstractButton {
    id: row

    required property string title
    required property string symbol
    property color accent: Theme.accent
    property bool selected: false

    implicitHeight: label.implicitHeight + 16
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.PageTab
    Accessible.name: row.title
    Accessible.selected: row.selected

    FocusRing { gap: 0; radius: 9 }
    background: Rectangle {
        radius: 9
        color: row.selected ? Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.13) : "transparent"
    }

    contentItem: Item {
        implicitHeight: label.implicitHeight

        Row {
            id: label

            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9

            Item {
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                Glyph {
                    anchors.centerIn: parent
                    name: row.symbol
                    color: row.accent
                    size: 13
                }
            }
            Text {
                text: row.title
                anchors.verticalCenter: parent.verticalCenter
                font.family: Fonts.rounded
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Theme.text
                opacity: row.selected ? 1 : Theme.secondaryOpacity
                elide: Text.ElideNone
            }
        }
    }

    padding: 0
}
