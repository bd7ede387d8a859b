import QtQuick
import Sonvyl.Shell
import QtQuick.Controls
import QtQuick.Layouts

// A rotary dial for a value in `range` ([lower, upper]): drag up or down anywhere on the dial
// (Shift for fine steps), double-click to return to `defaultValue`. Bind
// `value` and write it back on `moved`.
Item {
    id: root

    property color accent: Theme.accent
    property string title
    property alias value: logic.value
    property var range: [0, 1]
    property alias defaultValue: logic.defaultValue
    // The names of the two ends, shown joined by " · ".
    property var caption: ["", ""]
    readonly property alias logic: logic
    signal moved

    implicitWidth: Math.max(78, titleLabel.implicitWidth, captionLabel.implicitWidth)
    implicitHeight: column.implicitHeight

    KnobLogic {
        id: logic
        lower: root.range[0]
        upper: root.range[1]
        onMoved: root.moved()
    }

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, implicitWidth)
        spacing: 9

        Item {
            id: dial
            // The shown position springs back on a reset and follows the pointer otherwise.
            property bool springing: false
            property real shownFraction: logic.fraction
            Behavior on shownFraction {
                enabled: dial.springing
                NumberAnimation {
                    duration: Motion.spring(0.3)
                    easing.type: Motion.springEasing
                    easing.overshoot: Motion.springOvershoot
                    onRunningChanged: if (!running) dial.springing = false
                }
            }

            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 78
            implicitHeight: 78
            // Read by screen readers as a slider with its value and range.
            readonly property real value: logic.value
            readonly property real minimumValue: root.range[0]
            readonly property real maximumValue: root.range[1]
            Accessible.role: Accessible.Slider
            Accessible.name: root.title
            Accessible.description: logic.percent + "%"

            // A canvas keeps its image from frame to frame; a Shape, and the layer it needs to stay
            // clipped when scrolled away, is painted anew with every frame of its window. `look`
            // holds every value the painting reads: a change to one paints it again.
            Canvas {
                anchors.fill: parent
                readonly property var look: [Theme.text, Theme.background, root.accent, dial.shownFraction]
                onLookChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const circle = (radius) => {
                        ctx.beginPath()
                        ctx.arc(39, 39, radius, 0, 2 * Math.PI)
                        ctx.fill()
                    }
                    // The face: a soft light from the top-left.
                    const light = ctx.createRadialGradient(0, 0, 2, 0, 0, 78)
                    light.addColorStop(0, Theme.tint(Theme.text, 0.085))
                    light.addColorStop(1, Theme.tint(Theme.text, 0.03))
                    ctx.fillStyle = light
                    circle(39)
                    // The well inside the grooves.
                    ctx.fillStyle = Theme.tint(Theme.background, 0.45)
                    circle(30)
                    // 36 grooves between radius r - 14 and r - 10 of the inset circle.
                    const r = 38, inner = r - 14, outer = r - 10
                    ctx.lineCap = "round"
                    ctx.lineWidth = 1.4
                    ctx.strokeStyle = Theme.tint(Theme.text, 0.13)
                    ctx.beginPath()
                    for (let i = 0; i < 36; ++i) {
                        const a = i / 36 * 2 * Math.PI
                        ctx.moveTo(39 + inner * Math.cos(a), 39 + inner * Math.sin(a))
                        ctx.lineTo(39 + outer * Math.cos(a), 39 + outer * Math.sin(a))
                    }
                    ctx.stroke()
                    // The track, three quarters of the rim from down-left clockwise, and the value
                    // along it.
                    const start = 0.75 * Math.PI
                    ctx.lineWidth = 5
                    ctx.strokeStyle = Theme.tint(Theme.text, 0.08)
                    ctx.beginPath()
                    ctx.arc(39, 39, 37, start, start + 1.5 * Math.PI)
                    ctx.stroke()
                    if (dial.shownFraction > 0) {
                        ctx.strokeStyle = root.accent
                        ctx.beginPath()
                        ctx.arc(39, 39, 37, start, start + 1.5 * Math.PI * dial.shownFraction)
                        ctx.stroke()
                    }
                }
            }

            // The pointer, turned about the dial's centre.
            Rectangle {
                x: 39 - width / 2
                y: 39 - 24.18 - height / 2
                width: 3
                height: 11
                radius: 1.5
                color: Theme.text
                antialiasing: true
                transform: Rotation {
                    origin.x: 1.5
                    origin.y: 5.5 + 24.18
                    angle: dial.shownFraction * 270 - 135
                }
            }

            Text {
                anchors.centerIn: parent
                text: logic.percent
                textFormat: Text.PlainText
                color: Theme.text
                opacity: Theme.secondaryOpacity
                font.family: Fonts.rounded
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }

            MouseArea {
                id: area
                property point start
                anchors.fill: parent
                hoverEnabled: true
                preventStealing: true
                containmentMask: QtObject {
                    function contains(point: point): bool {
                        const dx = point.x - 39, dy = point.y - 39
                        return dx * dx + dy * dy <= 39 * 39
                    }
                }
                onPressed: (mouse) => {
                    start = Qt.point(mouse.x, mouse.y)
                    logic.drag(start, 0, mouse.modifiers & Qt.ShiftModifier)
                }
                onPositionChanged: (mouse) => {
                    if (pressed)
                        logic.drag(start, mouse.y - start.y, mouse.modifiers & Qt.ShiftModifier)
                }
                onReleased: logic.endDrag()
                onCanceled: logic.endDrag()
                onDoubleClicked: {
                    dial.springing = true
                    logic.reset()
                }
                // The wheel scrolls the page the knob sits in; it must not turn the knob on its way.
                onWheel: (wheel) => wheel.accepted = false
                PlainToolTip {
                    active: parent.containsMouse && !parent.pressed
                    delay: 800
                    text: "Drag up or down to adjust · ⇧ for fine steps · double-click to reset"
                }
            }
        }

        PlainLabel {
            id: titleLabel
            Layout.alignment: Qt.AlignHCenter
            text: root.title
            font.family: Fonts.rounded
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        PlainLabel {
            id: captionLabel
            Layout.alignment: Qt.AlignHCenter
            text: root.caption[0] + " · " + root.caption[1]
            opacity: Theme.dimOpacity
            font.pixelSize: Fonts.caption2
        }
    }
}
