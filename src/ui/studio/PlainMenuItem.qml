import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// A menu item that lays its text out as plain text: the style's own item reads markup, and a mix
// name such as "<img src=x>" is the user's text, not markup.
MenuItem {
    id: item

    Accessible.name: text

    indicator: Glyph {
        x: item.mirrored ? item.width - width - item.rightPadding : item.leftPadding
        y: item.topPadding + (item.availableHeight - height) / 2
        visible: item.checked
        name: "checkmark"
        size: 10
        color: item.palette.windowText
    }

    contentItem: Text {
        readonly property real indicatorPadding: item.checkable && item.indicator ? item.indicator.width + item.spacing : 0

        leftPadding: item.mirrored ? 0 : indicatorPadding
        rightPadding: item.mirrored ? indicatorPadding : 0
        text: item.text
        textFormat: Text.PlainText
        font: item.font
        color: item.palette.windowText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
