import QtQuick
import Sonvyl.Shell

// The overlay's content: one row of keycaps in a corner or at the bottom centre of the screen
// area, springing in and fading out. It draws nothing while there is no keycap.
Item {
    id: root

    required property var model

    readonly property real capSize: model.capSize
    readonly property string position: model.position
    readonly property int padding: 24
    // Where the row is, for a window that must keep to the keycaps' band.
    readonly property rect rowRect: Qt.rect(row.x, row.y, row.width, row.height)

    ListView {
        id: row

        orientation: ListView.Horizontal
        interactive: false
        spacing: 7
        currentIndex: -1
        highlightFollowsCurrentItem: false
        model: root.model
        width: contentWidth
        height: root.capSize
        x: root.position === "bottomLeft" ? root.padding
                                          : root.position === "bottomCenter" ? Math.round((root.width - width) / 2)
                                                                             : root.width - width - root.padding
        y: root.position === "topRight" ? root.padding : root.height - height - root.padding

        delegate: VisualizerChip {
            required label
            required isShortcut
            capSize: root.capSize
        }

        add: Transition {
            NumberAnimation {
                property: "scale"
                from: 0.7
                to: 1
                duration: Motion.spring(0.25)
                easing.type: Motion.springEasing
                easing.overshoot: Motion.looseSpringOvershoot
            }
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: Motion.spring(0.25)
            }
            NumberAnimation {
                property: "y"
                from: 8
                to: 0
                duration: Motion.spring(0.25)
                easing.type: Motion.springEasing
                easing.overshoot: Motion.looseSpringOvershoot
            }
        }
        remove: Transition {
            NumberAnimation {
                property: "opacity"
                to: 0
                duration: 300
                easing.type: Easing.OutQuad
            }
            NumberAnimation {
                property: "scale"
                to: 0.9
                duration: 300
                easing.type: Easing.OutQuad
            }
        }
        displaced: Transition {
            NumberAnimation {
                property: "x"
                duration: Motion.spring(0.25)
                easing.type: Motion.springEasing
                easing.overshoot: Motion.looseSpringOvershoot
            }
        }
    }
}
