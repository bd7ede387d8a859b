import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A row that leads somewhere: a tinted symbol, a title, an optional value and a chevron. The
// whole row is the hit area.
T.AbstractButton {
    id: root

    property color accent: Theme.accent
    property string symbol
    property string title
    property string value

    implicitWidth: row.implicitWidth + 26
    implicitHeight: row.implicitHeight + 20
    leftPadding: 13
    rightPadding: 13
    topPadding: 10
    bottomPadding: 10
    Accessible.name: value.length > 0 ? title + ", " + value : title

    FocusRing { gap: 0 }
    background: Item {}
    contentItem: RowLayout {
        id: row
        spacing: 11

        Rectangle {
            implicitWidth: 26
            implicitHeight: 26
            radius: 8
            color: Theme.tint(root.accent, 0.14)
            Glyph {
                anchors.centerIn: parent
                name: root.symbol
                size: 12
                weight: Font.Medium
                color: root.accent
            }
        }
        PlainLabel {
            text: root.title
            font.family: Fonts.rounded
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 6
        }
        Rectangle {
            visible: root.value.length > 0
            Layout.maximumWidth: 150
            implicitWidth: valueText.implicitWidth + 16
            implicitHeight: valueText.implicitHeight + 6
            radius: height / 2
            color: Theme.tint(Theme.text, 0.08)
            PlainLabel {
                id: valueText
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                verticalAlignment: Text.AlignVCenter
                text: root.value
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Fonts.rounded
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Theme.tint(Theme.text, Theme.secondaryOpacity)
            }
        }
        Glyph {
            name: "chevron.right"
            size: 9
            weight: Font.Bold
            color: Theme.tint(Theme.text, Theme.dimOpacity)
        }
    }
}
