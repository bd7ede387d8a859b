import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A small information button: hovering shows `text` as a tooltip, a click opens it in a popup
// above the dot (below when there is no room), a click outside closes it.
T.AbstractButton {
    id: root

    property color accent: Theme.accent
    property bool showing: false

    padding: 4
    implicitWidth: glyph.implicitWidth + leftPadding + rightPadding
    implicitHeight: glyph.implicitHeight + topPadding + bottomPadding
    hoverEnabled: true
    Accessible.name: text
    Accessible.description: text

    onClicked: showing = !showing

    FocusRing { radius: height / 2 }
    contentItem: Item {
        implicitWidth: glyph.implicitWidth
        implicitHeight: glyph.implicitHeight
        Glyph {
            id: glyph
            anchors.centerIn: parent
            name: "info.circle"
            size: 11
            weight: Font.DemiBold
            color: Theme.tint(Theme.text, Theme.dimOpacity)
        }
    }

    PlainToolTip {
        active: root.hovered && !root.showing
        text: root.text
    }

    Popup {
        id: popup
        readonly property point above: root.mapToItem(null, 0, 0)
        visible: root.showing
        width: 280
        padding: 16
        x: (root.width - width) / 2
        y: above.y - implicitHeight - 6 >= 0 ? -implicitHeight - 6 : root.height + 6
        // A press on the dot itself is left to its click, which closes the popup.
        closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
        onClosed: root.showing = false
        readonly property bool placedAbove: y < 0
        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Theme.background
                border.color: Theme.tint(Theme.text, 0.12)
            }
            // The arrow towards the dot, on the edge that faces it.
            Rectangle {
                width: 10
                height: 10
                rotation: 45
                x: (parent.width - width) / 2
                y: popup.placedAbove ? parent.height - height / 2 - 1 : -height / 2 + 1
                color: Theme.background
                border.color: Theme.tint(Theme.text, 0.12)
                z: -1
            }
        }
        contentItem: PlainLabel {
            text: root.text
            wrapMode: Text.WordWrap
        }
    }
}
