import QtQuick
import Sonvyl.Shell
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes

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

            Shape {
                anchors.fill: parent
                antialiasing: true
                // Through a layer, as a Glyph is: a Shape scrolled out of view would paint unclipped.
                layer.enabled: true

                // The face: a soft light from the top-left.
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: 0
                        centerY: 0
                        centerRadius: 78
                        focalX: 0
                        focalY: 0
                        focalRadius: 2
                        GradientStop { position: 0; color: Theme.tint(Theme.text, 0.085) }
                        GradientStop { position: 1; color: Theme.tint(Theme.text, 0.03) }
                    }
                    PathAngleArc { centerX: 39; centerY: 39; radiusX: 39; radiusY: 39; startAngle: 0; sweepAngle: 360 }
                }
                // The well inside the grooves.
                ShapePath {
                    strokeColor: "transparent"
                    fillColor: Theme.tint(Theme.background, 0.45)
                    PathAngleArc { centerX: 39; centerY: 39; radiusX: 30; radiusY: 30; startAngle: 0; sweepAngle: 360 }
                }
                // 36 grooves between radius r - 14 and r - 10 of the inset circle.
                ShapePath {
                    strokeColor: Theme.tint(Theme.text, 0.13)
                    strokeWidth: 1.4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathSvg {
                        path: {
                            const r = 38, inner = r - 14, outer = r - 10
                            let d = ""
                            for (let i = 0; i < 36; ++i) {
                                const a = i / 36 * 2 * Math.PI
                                d += "M" + (39 + inner * Math.cos(a)).toFixed(3) + " " + (39 + inner * Math.sin(a)).toFixed(3)
                                d += "L" + (39 + outer * Math.cos(a)).toFixed(3) + " " + (39 + outer * Math.sin(a)).toFixed(3)
                            }
                            return d
                        }
                    }
                }
                // The track, three quarters of the rim from down-left clockwise.
                ShapePath {
                    strokeColor: Theme.tint(Theme.text, 0.08)
                    strokeWidth: 5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 10
                    PathAngleArc { centerX: 39; centerY: 39; radiusX: 37; radiusY: 37; startAngle: 135; sweepAngle: 270 }
                }
                // The value along the track.
                ShapePath {
                    strokeColor: dial.shownFraction > 0 ? root.accent : "transparent"
                    strokeWidth: 5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 10
                    PathAngleArc {
                        centerX: 39; centerY: 39; radiusX: 37; radiusY: 37
                        startAngle: 135
                        sweepAngle: 270 * Math.max(0, dial.shownFraction)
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
