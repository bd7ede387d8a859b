import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A quiet capsule with a symbol and a title, both faint: the footer's Settings and Quit.
T.AbstractButton {
    id: root

    property string symbol
    property string title

    leftPadding: 11
    rightPadding: 11
    topPadding: 7
    bottomPadding: 7
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    Accessible.name: title

    FocusRing { radius: height / 2 }
    background: Rectangle {
        radius: height / 2
        color: Theme.tint(Theme.text, 0.06)
    }
    contentItem: RowLayout {
        id: row
        spacing: 6
        Glyph {
            name: root.symbol
            size: 10
            weight: Font.DemiBold
            color: Theme.tint(Theme.text, Theme.secondaryOpacity)
        }
        Text {
            text: root.title
            font.family: Fonts.rounded
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Theme.tint(Theme.text, Theme.secondaryOpacity)
            textFormat: Text.PlainText
        }
    }
}
