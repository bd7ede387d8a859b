import QtQuick
import QtQuick.Templates as T

// The tooltip of every control: its text as written (a PlainLabel), in the theme's colours.
// It shows while `active` (the parent is hovered), but not for a page that opens under a
// resting pointer.
T.ToolTip {
    id: tip

    property bool active: parent && parent.hovered !== undefined ? parent.hovered : false

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4
    margins: 6
    padding: 6
    leftPadding: 8
    rightPadding: 8
    delay: 600
    implicitWidth: Math.min(320, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    visible: active && text.length > 0 && tracker.moved

    contentItem: PlainLabel {
        text: tip.text
        wrapMode: Text.Wrap
        font.pixelSize: Fonts.caption
    }
    background: Rectangle {
        radius: 6
        color: Theme.background
        border.color: Theme.tint(Theme.text, 0.16)
    }

    // A hover that starts as the parent comes on screen is the pointer resting where a page
    // opened, not a user pointing: it shows no tooltip until the pointer leaves and comes back.
    QtObject {
        id: tracker
        property real shownAt: 0
        property bool resting: false
        readonly property bool moved: !resting
    }
    Connections {
        target: tip.parent
        function onVisibleChanged() {
            if (tip.parent.visible)
                tracker.shownAt = Date.now()
        }
    }
    Component.onCompleted: tracker.shownAt = Date.now()
    onActiveChanged: tracker.resting = active && Date.now() - tracker.shownAt < 250
}
