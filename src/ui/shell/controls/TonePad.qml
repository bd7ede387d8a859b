import QtQuick
import Sonvyl.Shell
import QtQuick.Controls
import QtQuick.Layouts

// A pad that sets the tone: across is the pitch over `pitchRange` ([lower, upper]), up is the
// brightness. It writes `settings.tonePitch` and `settings.toneBrightness` itself; a
// double-click sets both back to 1.
Rectangle {
    id: root

    property color accent: Theme.accent
    property QtObject settings: null
    property var pitchRange: [0.85, 1.15]
    readonly property alias logic: logic

    Layout.fillWidth: true
    implicitWidth: 320
    implicitHeight: 190
    radius: 14
    color: Theme.tint(Theme.text, 0.05)
    Accessible.role: Accessible.Grouping
    Accessible.name: "Tone"

    TonePadLogic {
        id: logic
        settings: root.settings
        lower: root.pitchRange[0]
        upper: root.pitchRange[1]
    }

    // 7 rows by 14 columns of dots from 12 to the far edge less 12.
    PathDrawing {
        anchors.fill: parent
        color: Theme.tint(Theme.text, 0.18)
        fill: {
            const w = root.width, h = root.height
            let d = ""
            for (let r = 0; r < 7; ++r) {
                for (let c = 0; c < 14; ++c) {
                    const x = (w - 24) * c / 13 + 12, y = (h - 24) * r / 6 + 12
                    d += "M" + (x - 1.25).toFixed(2) + " " + y.toFixed(2)
                    d += "a1.25 1.25 0 1 0 2.5 0a1.25 1.25 0 1 0 -2.5 0"
                }
            }
            return d
        }
    }

    Item {
        id: puck
        width: 18
        height: 18
        x: (root.width - 24) * logic.puckX + 12 - width / 2
        y: (root.height - 24) * logic.puckY + 12 - height / 2

        // The shadow: black at 0.4, blur 5, 2 down.
        Canvas {
            x: -8
            y: -8
            width: 34
            height: 36
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.shadowColor = Qt.rgba(0, 0, 0, 0.4)
                ctx.shadowBlur = 5
                ctx.shadowOffsetY = 2
                ctx.fillStyle = Qt.rgba(0, 0, 0, 0.4)
                ctx.beginPath()
                ctx.arc(17, 17, 8.5, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.accent
            antialiasing: true
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onPressed: (mouse) => logic.dragTo(mouse.x, mouse.y, width, height)
        onPositionChanged: (mouse) => {
            if (pressed)
                logic.dragTo(mouse.x, mouse.y, width, height)
        }
        onDoubleClicked: logic.reset()
        // The wheel scrolls the page the pad sits in; it must not move the voicing on its way.
        onWheel: (wheel) => wheel.accepted = false
        PlainToolTip {
            active: area.containsMouse && !area.pressed
            delay: 800
            text: "Drag to shape the sound. Left is deeper, up is brighter. Double-click to reset."
        }
    }
}
