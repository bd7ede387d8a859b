import QtQuick
import QtQuick.Controls
import Sonvyl.Shell

// One cap of the keyboard map. Pointing at it lights every cap of its group; a click opens the
// group's editor, which hangs from the group's first cap.
Item {
    id: cap

    required property var page
    required property int index
    property int row: 0
    required property string label
    required property int group
    required property real capWidth
    required property bool isFirstCap
    required property string tooltip
    property color accent: Theme.accentColor(2)

    readonly property bool lit: (page.litMask & (1 << group)) !== 0
    readonly property bool isEditing: page.editing === group
    readonly property bool isHovered: page.hovered === group
    readonly property color textColor: Theme.text

    objectName: "cap-" + row + "-" + index
    width: capWidth
    height: 24
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.rgba(cap.textColor.r, cap.textColor.g, cap.textColor.b,
                       cap.page.capFillOpacity(cap.lit, cap.isHovered, cap.isEditing))
    }
    Text {
        anchors.centerIn: parent
        visible: cap.label.length > 0
        text: cap.label
        textFormat: Text.PlainText
        font.family: Fonts.rounded
        font.pixelSize: 8
        font.weight: Font.DemiBold
        color: cap.isEditing ? Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.8)
                             : Qt.rgba(cap.textColor.r, cap.textColor.g, cap.textColor.b, cap.lit ? 0.7 : 0.25)
    }

    HoverHandler {
        id: hover
        onHoveredChanged: hovered ? cap.page.hoverEnter(cap.group) : cap.page.hoverLeave(cap.group)
    }
    TapHandler {
        onTapped: cap.page.selectGroup(cap.group)
    }
    PlainToolTip {
        active: hover.hovered
        text: cap.tooltip
    }

    Loader {
        active: cap.isFirstCap
        sourceComponent: Popup {
            id: popover
            parent: cap
            x: (cap.width - width) / 2
            y: cap.height + 6
            padding: 0
            // Kept inside the window when the cap sits near its edge.
            margins: 8
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            visible: false
            background: Rectangle {
                color: Theme.background
                radius: 12
                border.color: Qt.rgba(cap.textColor.r, cap.textColor.g, cap.textColor.b, 0.12)
            }
            contentItem: MixGroupEditor {
                model: cap.page
                accent: cap.accent
            }
            // A press on another cap closes this one before that cap's click opens its own.
            onClosed: if (cap.page.editing === cap.group) cap.page.dismissEditor()
            // Opened once the cap stands in a window.
            Component.onCompleted: if (cap.isEditing) Qt.callLater(() => { if (cap.isEditing) popover.open() })
            Connections {
                target: cap.page
                function onEditingChanged() {
                    if (cap.isEditing)
                        popover.open()
                    else
                        popover.close()
                }
            }
        }
    }
}
